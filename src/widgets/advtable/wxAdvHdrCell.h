// Header cells of wxAdvTable: a forest of labelled cells whose leaves are the table's rows or columns.
#pragma once
#include <memory>
#include <vector>
#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxAdvTable;
class wxAdvHdrCellRenderer;

class wxAdvHdrCell
{
public:
    wxAdvHdrCell(const wxString& label = wxEmptyString);
    // Label with a fixed size along the list's axis (0: from the label, -1: hidden) and a horizontal alignment.
    wxAdvHdrCell(const wxString& label, int size, int align);
    wxAdvHdrCell(const wxAdvHdrCell& other);
    wxAdvHdrCell& operator=(const wxAdvHdrCell& other);
    virtual ~wxAdvHdrCell();

    int GetDepth() const;
    int CountLeaves() const;
    void SetRowCell(bool rowCell);
    void AdoptSubCells();

    // Appends a copy of sub as the last sub-cell and returns the copy.
    wxAdvHdrCell* AddSubCell(const wxAdvHdrCell& sub);
    bool IsLeaf() const { return m_subCells.empty(); }
    // The leaf that a drag of this cell's far edge resizes: down the last sub-cell each time.
    wxAdvHdrCell* LastLeaf();
    // Whether cell is this one or lies below it.
    bool Holds(const wxAdvHdrCell* cell) const;

    std::vector<std::unique_ptr<wxAdvHdrCell>> m_subCells;
    wxString m_label;
    int m_sizeHint;
    int m_minSize;
    int m_maxSize;
    int m_verticalAlign;
    int m_horizontalAlign;
    int m_margin;
    bool m_verticalText;
    bool m_sortable;
    bool m_resizable;
    wxAdvHdrCellRenderer* m_renderer; // owned
    wxAdvHdrCell* m_parent;
    int m_index;
    wxRect m_rect;
    int m_leafIndex;
    bool m_isRowCell;
    wxAdvTable* m_table;

private:
    void CopyFrom(const wxAdvHdrCell& other);
};

typedef std::vector<std::unique_ptr<wxAdvHdrCell>> wxAdvHdrCellArray;

// Number of leaves under count consecutive cells starting at cells.
int CountLeafHeaderCells(int count, const wxAdvHdrCell* cells);
