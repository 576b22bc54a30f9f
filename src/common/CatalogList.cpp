// The catalogue list helper.
#include "common/CatalogList.h"
#include "common/EditorKeys.h"
#include "common/GridRow.h"
#include "common/Guarded.h"
#include "common/Latin1GridTable.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Help.h"
#include "common/Pictures.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportGrid.h"
#include "common/report/ReportFilters.h"
#include <utility>
#include <wx/accel.h>
#include <wx/statbox.h>
#include <wx/string.h>

// Runs the toolbar and grid of a catalogue dialog: tool clicks arrive as menu events of the dialog
// and go on to the owner's callbacks, with the picked row kept in m_selected. One constructor
// makes a fixed tool set, the other takes tools, keys and a filter box from a layout; both build
// the grid through MakeGrid. Rows come from SetRows as a flat list, row after row, or from
// FillFromQuery. Every change of rows sets m_selected back to -1, so an action cannot hit a record
// that has moved into the old row.
CatalogList::CatalogList(wxDialog* dialog, wxSizer* top, const std::vector<CatalogListColumn>& columns, int rows,
                         int helpTopic, Tools tools, const wxSize& gridSize)
    : m_dialog(dialog), m_helpTopic(helpTopic)
{
    m_toolbar =
        new wxToolBar(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_TEXT | wxNO_BORDER);
    m_toolbar->SetToolBitmapSize(wxSize(27, 27));
    const bool search = tools == Tools::BuscarNuevoEditar;
    // The set with the search tool has ids of its own; they are chosen once here, so that the
    // tools and the bindings below agree.
    const int nuevo = search ? static_cast<int>(kSearchNuevo) : static_cast<int>(kNuevo);
    const int editar = search ? static_cast<int>(kSearchEditar) : static_cast<int>(kEditar);
    if (search) {
        m_toolbar->AddTool(kSearchBuscar, "F3-Buscar", ToolPicture("buscar"), "F3-Buscar");
        m_toolbar->AddSeparator();
    }
    m_toolbar->AddTool(nuevo, "Nuevo", ToolPicture("nuevo"), "Nuevo");
    m_toolbar->AddSeparator();
    m_toolbar->AddTool(editar, "Editar", ToolPicture("editar"), "Editar");
    if (tools == Tools::NuevoEditarEliminar) {
        m_toolbar->AddSeparator();
        m_toolbar->AddTool(kEliminar, "Eliminar", ToolPicture("borrar"), "Eliminar");
    }
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags());

    MakeGrid(dialog, top, columns, rows, gridSize);

    SetFunctionKeys(dialog, {{WXK_F1, kAyuda}});

    dialog->Bind(wxEVT_MENU, &CatalogList::OnNuevo, this, nuevo);
    dialog->Bind(wxEVT_MENU, &CatalogList::OnEditar, this, editar);
    if (search)
        dialog->Bind(wxEVT_MENU, &CatalogList::OnBuscar, this, kSearchBuscar);
    else
        dialog->Bind(wxEVT_MENU, &CatalogList::OnEliminar, this, kEliminar);
    dialog->Bind(wxEVT_MENU, &CatalogList::OnAyuda, this, kAyuda);
}

// Adds a tool beyond the built-in ones. The handler is copied into the binding and may be empty,
// in which case a click does nothing; afterEach is not run for these tools.
void CatalogList::AddTool(int id, const wxString& label, const wxString& help, const char* picture,
                          std::function<void()> handler)
{
    m_toolbar->AddSeparator();
    m_toolbar->AddTool(id, label, ToolPicture(picture), help);
    // A toolbar already realized has to be realized again before a new tool shows.
    m_toolbar->Realize();
    m_dialog->Bind(wxEVT_MENU, [handler](wxCommandEvent&) {
        if (handler)
            handler();
    }, id);
}

// Brings the grid to the number of rows the cells need and drops the selection. Rows are added and
// removed at the end, so the others keep their texts for SetRows to compare with.
int CatalogList::ResizeRows(size_t cellCount)
{
    m_grid->ClearSelection();
    const size_t cols = static_cast<size_t>(m_grid->GetNumberCols());
    // Rounds up, so a short last row still gets its place: 7 cells in 3 columns give (7 + 2) / 3 =
    // 3 rows. A grid without columns gets none.
    const int want = cols == 0 ? 0 : static_cast<int>((cellCount + cols - 1) / cols);
    const int have = m_grid->GetNumberRows();
    if (have > want)
        m_grid->DeleteRows(want, have - want);
    else if (have < want)
        m_grid->AppendRows(want - have);
    // After the rows change, which moves the grid's cursor by itself.
    m_selected = -1;
    return want;
}

// Compares the cells with what the table holds, stopping at the first difference. A null cell or
// one past the end counts as blank, exactly as SetRows writes it; the two rules have to stay the
// same or an unchanged list would be laid out again.
bool CatalogList::ShowsAlready(const std::vector<const char*>& cells) const
{
    const size_t cols = static_cast<size_t>(m_grid->GetNumberCols());
    const size_t rows = cols == 0 ? 0 : (cells.size() + cols - 1) / cols;
    if (rows != static_cast<size_t>(m_grid->GetNumberRows())) return false;
    for (size_t at = 0; at < rows * cols; ++at) {
        const char* text = at < cells.size() && cells[at] ? cells[at] : "";
        if (m_table->Latin1Value(static_cast<int>(at / cols), static_cast<int>(at % cols)) != text) return false;
    }
    return true;
}

// Passes pointers into the caller's strings, which stay alive for the whole call.
void CatalogList::SetRows(const std::vector<std::string>& cells)
{
    std::vector<const char*> texts;
    texts.reserve(cells.size());
    for (const std::string& text : cells) texts.push_back(text.c_str());
    SetRows(texts);
}

void CatalogList::SetRows(const std::vector<const char*>& cells)
{
    // The same rows again (a refresh of an unchanged catalogue): nothing to lay out or paint anew.
    if (ShowsAlready(cells)) {
        // The row count already fits; the call is here to clear the selection and m_selected, as
        // any other refill does.
        ResizeRows(cells.size());
        return;
    }
    wxGridUpdateLocker batch(m_grid);
    const int want = ResizeRows(cells.size());
    const size_t cols = static_cast<size_t>(m_grid->GetNumberCols());
    for (int r = 0; r < want; ++r)
        for (size_t c = 0; c < cols; ++c) {
            // Row 2, column 1 of a 3-column grid is cell 7 of the flat list.
            const size_t at = static_cast<size_t>(r) * cols + c;
            const char* text = at < cells.size() && cells[at] ? cells[at] : "";
            if (m_table->Latin1Value(r, static_cast<int>(c)) != text)
                m_table->AssignLatin1Value(r, static_cast<int>(c), text);
        }
    // The texts went into the table and not through the grid, so the grid has to be told to
    // repaint.
    m_grid->ForceRefresh();
}

// The first column holds the record's id as text, which is why it must stay first even when
// hidden. A row that IsRow refuses gives 0.
int32_t CatalogList::IdAt(int row) const { return IsRow(row) ? ReportNumber(m_grid->GetCellValue(row, 0)) : 0; }

// Takes one row out without a refill. The selection is dropped even when the row is not valid and
// nothing is deleted.
void CatalogList::RemoveRow(int row)
{
    m_grid->ClearSelection();
    if (IsRow(row))
        m_grid->DeleteRows(row, 1);
    // After the delete, which may move the grid's cursor.
    m_selected = -1;
    m_grid->ForceRefresh();
}

void CatalogList::OnNuevo(wxCommandEvent&)
{
    if (onNew)
        onNew();
    RunAfterEach();
}

// Without a valid row the user gets m_noRowText instead of the editor; afterEach runs in both
// cases.
void CatalogList::OnEditar(wxCommandEvent&)
{
    LogLine(std::to_string(m_selected));
    if (!IsRow(m_selected))
        ShowErrorBox(m_noRowText);
    else if (onEdit)
        onEdit(m_selected);
    RunAfterEach();
}

// Unlike Editar, a click with no row picked passes without a message.
void CatalogList::OnEliminar(wxCommandEvent&)
{
    if (IsRow(m_selected) && onDelete)
        onDelete(m_selected);
    RunAfterEach();
}

void CatalogList::OnBuscar(wxCommandEvent&)
{
    if (onSearch)
        onSearch();
}

void CatalogList::OnAyuda(wxCommandEvent&)
{
    ShowHelpTopic(m_helpTopic);
}

// The row is noted first and the event skipped, so that the grid still does its own work on the
// click, such as moving the cursor.
void CatalogList::OnCellLeftClick(wxGridEvent& event)
{
    m_selected = event.GetRow();
    event.Skip();
}

// A double click edits the row under the mouse. Outside a valid row it ends early, without a
// message and without afterEach.
void CatalogList::OnCellLeftDClick(wxGridEvent& event)
{
    m_selected = event.GetRow();
    if (!IsRow(m_selected))
        return;
    if (onEdit) {
        // Set only around this call, so that onEdit can tell a double click from the Editar tool.
        m_doubleClick = true;
        onEdit(m_selected);
        m_doubleClick = false;
    }
    RunAfterEach();
}

void CatalogList::OnKeyDown(wxKeyEvent& event)
{
    EchoReturnKey(event);
}

// To be called once top is complete: the dialog takes its size from the sizer, and only then can
// it be centred by that size.
void CatalogList::FitAndFocus(wxSizer* top)
{
    m_dialog->SetSizerAndFit(top);
    m_dialog->Centre(wxBOTH);
    m_grid->SetFocus();
}

// ---- Lists of their own shape, the grid, and the refills

std::vector<CatalogListTool> StandardListTools(std::initializer_list<std::pair<CatalogListTool::Role, int>> tools)
{
    // The tools keep the order of the request, which becomes the toolbar's order. Only Actualizar
    // and Buscar name a key here, F2 and F3.
    std::vector<CatalogListTool> made;
    for (const auto& [role, id] : tools) {
        switch (role) {
        case CatalogListTool::Actualizar:
            made.push_back({role, id, " F2-Actualizar", "Actualizar", "actualizar", WXK_F2});
            break;
        case CatalogListTool::Buscar: made.push_back({role, id, "F3-Buscar", "Buscar", "buscar", WXK_F3}); break;
        case CatalogListTool::Nuevo: made.push_back({role, id, "Nuevo", "Nuevo", "nuevo"}); break;
        case CatalogListTool::Editar: made.push_back({role, id, "Editar", "Editar", "editar"}); break;
        case CatalogListTool::Eliminar: made.push_back({role, id, "Eliminar", "Eliminar", "borrar"}); break;
        }
    }
    return made;
}

// Builds a list from its layout. Keys are gathered along with the tools because the dialog takes
// one accelerator table, and a later one would replace it. What is added to top first stands
// higher: toolbar, optional filter box, grid.
CatalogList::CatalogList(wxDialog* dialog, wxSizer* top, const std::vector<CatalogListColumn>& columns, int rows,
                         int helpTopic, const CatalogListLayout& layout)
    : m_dialog(dialog), m_noRowText(layout.noRowText), m_helpTopic(helpTopic)
{
    m_toolbar =
        new wxToolBar(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_TEXT | wxNO_BORDER);
    m_toolbar->SetToolBitmapSize(wxSize(27, 27));
    std::vector<wxAcceleratorEntry> keys;
    keys.emplace_back(wxACCEL_NORMAL, WXK_F1, layout.helpId);
    for (const CatalogListTool& tool : layout.tools) {
        m_toolbar->AddTool(tool.id, tool.label, ToolPicture(tool.picture), tool.help);
        m_toolbar->AddSeparator();
        // A tool with key 0 is reached from the toolbar only.
        if (tool.key != 0)
            keys.emplace_back(wxACCEL_NORMAL, tool.key, tool.id);
        void (CatalogList::*handler)(wxCommandEvent&) = nullptr;
        // Each role needs its case here: the pointer starts as null, and it is bound right below.
        switch (tool.role) {
        case CatalogListTool::Buscar: handler = &CatalogList::OnBuscar; break;
        case CatalogListTool::Actualizar: handler = &CatalogList::OnActualizar; break;
        case CatalogListTool::Nuevo: handler = &CatalogList::OnNuevo; break;
        case CatalogListTool::Editar: handler = &CatalogList::OnEditar; break;
        case CatalogListTool::Eliminar: handler = &CatalogList::OnEliminar; break;
        }
        dialog->Bind(wxEVT_MENU, handler, this, tool.id);
    }
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags());
    // With no filter columns the box is not made. Otherwise the box and the sizer inside it are
    // kept, so that filter controls can be placed there later.
    if (layout.filterColumns > 0) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, dialog, wxEmptyString);
        m_filterArea = box->GetStaticBox();
        m_filterGrid = new wxFlexGridSizer(layout.filterColumns, 0, 0);
        box->Add(m_filterGrid);
        top->Add(box, wxSizerFlags().CentreHorizontal().Border(wxALL, 5));
    }
    MakeGrid(dialog, top, columns, rows, layout.gridSize);
    dialog->SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
    dialog->Bind(wxEVT_MENU, &CatalogList::OnAyuda, this, layout.helpId);
}

// The table goes in before rows and columns are set up, since those steps work on the table the
// grid has at that moment.
void CatalogList::MakeGrid(wxDialog* dialog, wxSizer* top, const std::vector<CatalogListColumn>& columns, int rows,
                           const wxSize& gridSize)
{
    m_grid = new wxGrid(dialog, wxID_ANY, wxDefaultPosition, gridSize, wxWANTS_CHARS);
    // The records' Latin-1 texts are kept as they are and converted only when a cell is drawn.
    m_table = new Latin1GridTable(static_cast<int>(columns.size()));
    SetLatin1Table(m_grid, m_table);
    UseReportRenderers(m_grid);
    if (rows > 0)
        m_grid->AppendRows(rows);
    for (size_t c = 0; c < columns.size(); ++c) {
        // A width of 0 hides a column, such as an id. The limit is lowered beforehand, and it
        // holds for the whole grid, not for this column alone.
        if (columns[c].width == 0)
            m_grid->SetColMinimalAcceptableWidth(0);
        SetListColumn(m_grid, static_cast<int>(c), columns[c].caption, columns[c].width,
                      columns[c].align != wxALIGN_LEFT ? columns[c].align : -1);
    }
    top->Add(m_grid, wxSizerFlags(1).Expand());
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CatalogList::OnCellLeftClick, this);
    // m_selected follows the grid's cursor as well as clicks, which is why code that changes rows
    // resets it afterwards and not before.
    FollowGridRow(m_grid, [this](int row) { m_selected = row; });
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &CatalogList::OnCellLeftDClick, this);
    m_grid->Bind(wxEVT_KEY_DOWN, &CatalogList::OnKeyDown, this);
}

void CatalogList::OnActualizar(wxCommandEvent&)
{
    if (onRefresh)
        onRefresh();
}

// Runs after Nuevo, Editar, Eliminar and a double click on a row, but not after a search or a
// refresh.
void CatalogList::RunAfterEach()
{
    if (afterEach)
        afterEach();
}

// Refills the grid from a query; false means it failed and the error was shown. resultColumns
// gives the result column for each grid column, and columns past its end take their own number:
// with {0, 2} and four grid columns, the cells come from 0, 2, 2 and 3.
bool CatalogList::FillFromQuery(const std::string& command, const std::vector<int>& resultColumns)
{
    // The error is kept until the block has ended, so that the message box opens after the grid's
    // updates are released.
    std::string failure;
    {
        wxGridUpdateLocker batch(m_grid);
        m_grid->ClearSelection();
        int rows = 0;
        const int cols = m_grid->GetNumberCols();
        try {
            RunCommand(command, Echo::Bare);
            rows = ResultRows();
            const int have = m_grid->GetNumberRows();
            if (have > rows)
                m_grid->DeleteRows(rows, have - rows);
            else if (have < rows)
                m_grid->AppendRows(rows - have);
            // Each cell overwritten in place: a refill of as many rows allocates nothing more.
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    m_table->AssignLatin1Value(
                        r, c, ResultValue(r, static_cast<size_t>(c) < resultColumns.size() ? resultColumns[c] : c));
            // Dropped only now, since ResultValue reads from it up to the last cell.
            SetSessionResult(nullptr);
        } catch (const ZelvoError& e) {
            failure = e.Text();
            // After a failure the grid is emptied, so that old or half-filled rows do not pass for
            // the new result.
            if (m_grid->GetNumberRows() > 0)
                m_grid->DeleteRows(0, m_grid->GetNumberRows());
        }
    }
    // After the rows change, which moves the grid's cursor by itself: a row picked before may hold another
    // record now.
    m_selected = -1;
    m_grid->ForceRefresh();
    if (failure.empty())
        return true;
    ShowErrorBox(failure);
    return false;
}
