// dlgCatalogoGrid: the chart of accounts from CatalogoCuentas; deletes through dcatalogoc.
#include "accounting/dlgCatalogoGrid.h"
#include <algorithm>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include "accounting/dlgCatalogo.h"
#include "common/GridRow.h"
#include "common/EditorKeys.h"
#include "common/Latin1GridTable.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ListWindowParts.h"
#include "model/Catalogs.h"
#include "shell/Help.h"

namespace {
// Lists the accounts of CatalogoCuentas and starts the work on them. New and edit open dlgCatalogo
// and then refill the whole grid from the map; delete goes to the database first and then takes
// the account out of the map, the count and its one grid row. SelectedRow ties these paths
// together: clicks and cursor moves set it, and the tools act on it. It is passed to the editor as
// a position in the map, so grid rows and map entries have to stay in the same order.
enum { kNuevoId = 0, kEditarId = 1, kEliminarId = 2, kAyudaId = 3 };
const int kHelpTopic = 601;
const int kCatalogSlot = 1; // CatalogRowCounts slot of CatalogoCuentas
} // namespace

// Tool clicks arrive through EVT_MENU because wxWidgets uses one event type for tools and menu
// items.
wxBEGIN_EVENT_TABLE(dlgCatalogoGrid, wxDialog)
    EVT_MENU(kNuevoId, dlgCatalogoGrid::OnNuevo)
    EVT_MENU(kEditarId, dlgCatalogoGrid::OnEditar)
    EVT_MENU(kEliminarId, dlgCatalogoGrid::OnEliminar)
    EVT_MENU(kAyudaId, dlgCatalogoGrid::OnAyuda)
    EVT_GRID_CELL_LEFT_CLICK(dlgCatalogoGrid::OnCellLeftClick)
    EVT_GRID_CELL_LEFT_DCLICK(dlgCatalogoGrid::OnCellDoubleClick)
wxEND_EVENT_TABLE()

dlgCatalogoGrid::dlgCatalogoGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Cuentas", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_HORIZONTAL | wxTB_TEXT | wxTB_NODIVIDER);
    toolbar->SetToolBitmapSize(wxSize(27, 27));
    AddSeparatedTools(toolbar, {{kNuevoId, "Nuevo", "Nuevo", "nuevo"},
                                {kEditarId, "Editar", "Editar", "editar"},
                                {kEliminarId, "Eliminar", "Eliminar", "borrar"}});
    top->Add(toolbar, wxSizerFlags().Expand());

    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(800, 400), wxWANTS_CHARS);
    FollowGridRow(m_grid, [this](int row) { SelectedRow = row; });
    // Thousands of accounts: the cells keep the map's bytes and are converted only when drawn.
    m_table = new Latin1GridTable;
    // AppendCols works on the table the grid holds, so the table has to be set before the columns
    // are added.
    SetLatin1Table(m_grid, m_table);
    m_grid->AppendCols(3);
    const char* captions[] = {"Cuenta", "A", "Nombre"};
    const int widths[] = {200, 20, 560};
    for (int c = 0; c < 3; ++c) {
        m_grid->SetColLabelValue(c, captions[c]);
        m_grid->SetColSize(c, widths[c]);
    }
    // Key events do not climb to the parent window as command events do, so this handler is bound
    // to the grid itself and not listed in the dialog's event table.
    m_grid->Bind(wxEVT_KEY_DOWN, &dlgCatalogoGrid::OnKeyDown, this);
    top->Add(m_grid, wxSizerFlags(1).Expand());

    SetFunctionKeys(this, {{WXK_F1, kAyudaId}});

    SetSizerAndFit(top);
    Centre(wxBOTH);
    // Needs the table and its three columns in place, since it writes columns 0 to 2 of each
    // account.
    LlenaGrid();
    m_grid->SetFocus();
}

dlgCatalogoGrid::~dlgCatalogoGrid() = default;

// Drops all rows and writes them again in map order, which is what lets a row number serve as a
// position in CatalogoCuentas. SelectedRow is -1 on return, so a caller that wants its row back
// must keep it and set it again.
void dlgCatalogoGrid::LlenaGrid()
{
    LogLine("Llena Grid");
    // Painting is held back until EndBatch, so the emptied and half-filled grid is not drawn; the
    // two calls must stay paired.
    m_grid->BeginBatch();
    if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    // As many rows as the count says; should the map ever hold more, no account is left out.
    const int rows = std::max<int>({0, CatalogRowCounts[kCatalogSlot], static_cast<int>(CatalogoCuentas.size())});
    // With a count of 12 and 10 accounts in the map, the last two rows stay blank; with a count of
    // 8 and 10 accounts there are 10 rows, so the loop below never writes past the end.
    if (rows > 0) m_grid->AppendRows(rows);
    int i = 0;
    for (const auto& entry : CatalogoCuentas) {
        const cCuentaContable& c = entry.second;
        m_table->SetLatin1Value(i, 0, c.Cuenta);
        m_table->SetLatin1Value(i, 1, c.Tipo == 1 ? "*" : " ");
        m_table->SetLatin1Value(i, 2, c.Nombre);
        ++i;
    }
    m_grid->EnableEditing(false);
    m_grid->EndBatch();
    // The grid moved its cursor by itself while rows came and went: that picks no account.
    SelectedRow = -1;
    m_grid->ForceRefresh();
}

void dlgCatalogoGrid::ResetSelection()
{
    SelectedRow = -1;
    m_grid->ClearSelection();
}

void dlgCatalogoGrid::OnNuevo(wxCommandEvent&)
{
    {
        // The position -1 asks for a new account. The outcome of ShowModal is not looked at: the
        // grid is refilled after a cancelled editor too.
        dlgCatalogo editor(this, -1);
        editor.ShowModal();
    }
    LlenaGrid();
    // A new account moves the rows after it: the row clicked before now holds another account.
    ResetSelection();
}

void dlgCatalogoGrid::OnEditar(wxCommandEvent&)
{
    LogLine(std::to_string(SelectedRow));
    if (SelectedRow < 0 || SelectedRow >= m_grid->GetNumberRows()) {
        wxMessageDialog box(this, "Seleccione el registro a Editar", "Error", wxOK | wxICON_ERROR);
        box.ShowModal();
        return;
    }
    EditSelected();
}

// Takes the row from the event, so the check and message of OnEditar are not needed. The event is
// not skipped, so the grid does not add its own double-click handling.
void dlgCatalogoGrid::OnCellDoubleClick(wxGridEvent& event)
{
    SelectedRow = event.GetRow();
    EditSelected();
}

void dlgCatalogoGrid::EditSelected()
{
    // Copied because LlenaGrid sets SelectedRow back to -1.
    const int row = SelectedRow;
    {
        dlgCatalogo editor(this, row);
        editor.ShowModal();
    }
    LlenaGrid();
    // The code of an existing account cannot change, so the row still holds the account just edited.
    if (row >= 0 && row < m_grid->GetNumberRows()) {
        SelectedRow = row;
        m_grid->MakeCellVisible(row, 0);
        m_grid->SetGridCursor(row, 0);
    }
}

// The map, the count and the grid are touched only after the guarded delete reports success, so a
// refused delete leaves the list as it was. Without a selected row it returns silently, unlike
// OnEditar.
void dlgCatalogoGrid::OnEliminar(wxCommandEvent&)
{
    if (SelectedRow < 0 || SelectedRow >= m_grid->GetNumberRows()) return;
    const std::string codigo = m_table->Latin1Value(SelectedRow, 0);
    LogLine("Borrra la cuenta--> " + codigo);
    wxMessageDialog ask(this, "Esta Usted Seguro de Borrar la Cuenta Contable", "Borrar",
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (ask.ShowModal() != wxID_YES) return;
    LogLine("Borrando cuenta ");
    bool deleted = RunGuarded([&] {
        cCuentaContable cuenta;
        cuenta.SetCuenta(codigo.c_str());
        cuenta.Load();
        cuenta.Delete();
    });
    if (!deleted) return;

    auto it = CatalogoCuentas.find(CuentaKey(codigo.c_str()));
    if (it != CatalogoCuentas.end()) {
        LogLine("Borrando la cuenta " + codigo);
        CatalogoCuentas.erase(it);
        LogLine("borre de map ok");
        // Lowered only when an entry really left the map, so the two keep in step; a count left
        // too high would show a blank row at the next fill.
        --CatalogRowCounts[kCatalogSlot];
    }
    // The rows below move up by one as the later entries of the map do: after row 4 goes, the old
    // row 5 is row 4 in both, and no refill is needed.
    m_grid->DeleteRows(SelectedRow, 1);
    m_grid->ForceRefresh();
    // The row now holds the next account: nothing stays selected.
    ResetSelection();
}

// Skip hands the click on to the grid, which still has to move its cursor.
void dlgCatalogoGrid::OnCellLeftClick(wxGridEvent& event)
{
    SelectedRow = event.GetRow();
    event.Skip();
}

void dlgCatalogoGrid::OnKeyDown(wxKeyEvent& event) { EchoReturnKey(event); }

void dlgCatalogoGrid::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
