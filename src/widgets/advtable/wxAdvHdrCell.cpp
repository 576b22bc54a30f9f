// Header cells of wxAdvTable: construction, copying and tree operations.
#include "widgets/advtable/wxAdvHdrCell.h"
#include <algorithm>
#include "widgets/advtable/wxAdvCellRenderers.h"

// Builds, copies and searches trees of header cells in which a cell owns its sub-cells and points
// back at its parent. The copy constructor and assignment both go through CopyFrom, which
// duplicates the whole subtree, so a copy can outlive its source. The root of a copy still carries
// the parent, index and table of its source; whoever stores it sets these anew, as AddSubCell does
// with the parent. The counting and searching methods recurse over the sub-cells and take a cell
// without any as a leaf.
wxAdvHdrCell::wxAdvHdrCell(const wxString& label)
    : m_label(label), m_sizeHint(0), m_minSize(0), m_maxSize(-1), m_verticalAlign(wxALIGN_CENTRE_VERTICAL),
      m_horizontalAlign(wxALIGN_CENTRE_HORIZONTAL), m_margin(5), m_verticalText(false), m_sortable(false),
      m_resizable(false), m_renderer(nullptr), m_parent(nullptr), m_index(-1), m_rect(0, 0, 0, 0),
      m_leafIndex(-1), m_isRowCell(false), m_table(nullptr)
{
}

wxAdvHdrCell::wxAdvHdrCell(const wxString& label, int size, int align) : wxAdvHdrCell(label)
{
    m_sizeHint = size;
    m_horizontalAlign = align;
}

wxAdvHdrCell::wxAdvHdrCell(const wxAdvHdrCell& other) : m_renderer(nullptr)
{
    CopyFrom(other);
}

wxAdvHdrCell& wxAdvHdrCell::operator=(const wxAdvHdrCell& other)
{
    if (this != &other) {
        // other may sit below this cell; copy it before our own sub-cells go.
        wxAdvHdrCell source(other);
        m_subCells.clear();
        delete m_renderer;
        m_renderer = nullptr;
        CopyFrom(source);
    }
    return *this;
}

wxAdvHdrCell::~wxAdvHdrCell()
{
    delete m_renderer;
}

void wxAdvHdrCell::CopyFrom(const wxAdvHdrCell& other)
{
    m_label = other.m_label;
    m_sizeHint = other.m_sizeHint;
    m_minSize = other.m_minSize;
    m_maxSize = other.m_maxSize;
    m_verticalAlign = other.m_verticalAlign;
    m_horizontalAlign = other.m_horizontalAlign;
    m_margin = other.m_margin;
    m_verticalText = other.m_verticalText;
    m_sortable = other.m_sortable;
    m_resizable = other.m_resizable;
    // The destructor deletes the renderer, so two cells holding one pointer would delete it twice;
    // the copy takes a clone. The old pointer is overwritten here, which is why assignment deletes
    // it beforehand.
    m_renderer = other.m_renderer ? other.m_renderer->Clone() : nullptr;
    m_parent = other.m_parent;
    m_index = other.m_index;
    m_rect = other.m_rect;
    m_leafIndex = other.m_leafIndex;
    m_isRowCell = other.m_isRowCell;
    m_table = other.m_table;
    m_subCells.clear();
    m_subCells.reserve(other.m_subCells.size());
    for (const auto& sub : other.m_subCells) {
        m_subCells.push_back(std::make_unique<wxAdvHdrCell>(*sub));
        // The recursive copy brought along the source's parent pointer, which names a cell of the
        // other tree.
        m_subCells.back()->m_parent = this;
    }
}

int wxAdvHdrCell::GetDepth() const
{
    int below = 0;
    for (const auto& sub : m_subCells) below = std::max(below, sub->GetDepth());
    return 1 + below;
}

int wxAdvHdrCell::CountLeaves() const
{
    // A leaf counts itself: a cell over two leaves and a group of three gives 1 + 1 + 3 = 5.
    if (m_subCells.empty()) return 1;
    int n = 0;
    for (const auto& sub : m_subCells) n += sub->CountLeaves();
    return n;
}

void wxAdvHdrCell::SetRowCell(bool rowCell)
{
    m_isRowCell = rowCell;
    for (auto& sub : m_subCells) sub->SetRowCell(rowCell);
}

void wxAdvHdrCell::AdoptSubCells()
{
    for (auto& sub : m_subCells) {
        sub->m_parent = this;
        sub->AdoptSubCells();
    }
}

wxAdvHdrCell* wxAdvHdrCell::AddSubCell(const wxAdvHdrCell& sub)
{
    m_subCells.push_back(std::make_unique<wxAdvHdrCell>(sub));
    wxAdvHdrCell* copy = m_subCells.back().get();
    copy->m_parent = this;
    copy->AdoptSubCells();
    return copy;
}

wxAdvHdrCell* wxAdvHdrCell::LastLeaf()
{
    wxAdvHdrCell* cell = this;
    while (!cell->m_subCells.empty()) cell = cell->m_subCells.back().get();
    return cell;
}

bool wxAdvHdrCell::Holds(const wxAdvHdrCell* cell) const
{
    if (cell == this) return true;
    for (const auto& sub : m_subCells)
        if (sub->Holds(cell)) return true;
    return false;
}

int CountLeafHeaderCells(int count, const wxAdvHdrCell* cells)
{
    int n = 0;
    // A null cells pointer ends the loop at once and gives 0, whatever count says.
    for (int i = 0; cells && i < count; ++i) n += cells[i].CountLeaves();
    return n;
}
