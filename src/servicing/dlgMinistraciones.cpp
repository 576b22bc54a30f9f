// dlgMinistraciones on PrestamoMinistraciones and the loan record of the loan dialog.
#include "servicing/dlgMinistraciones.h"
#include <iterator>
#include <string>
#include <wx/accel.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include "common/EditorKeys.h"
#include "common/GridRow.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/cPrestamo.h"
#include "servicing/dlgMinistracion.h"
#include "shell/Help.h"

namespace {

// Lists the tranches held in PrestamoMinistraciones and opens dlgMinistracion to add or change
// one. Row r stands for the r-th entry of the map in key order, and the editor gets r + 1, so
// LlenaGrid has to show removed tranches too. m_selectedRow carries the choice from the grid
// events to the tools and goes back to -1 with each refill. Removing a tranche just flags it and
// marks the loan as modified.
const int kNuevoId = 0, kEditarId = 1, kEliminarId = 2, kAyudaId = 4;
const int kHelpTopic = 41;
const char* const kEliminada = "ELIMINADA";

// The tranche a row shows: the row-th entry in key order, or nullptr.
cMinistracion* TrancheOfRow(int row)
{
    // The lookup gives a read-only entry, so its key is used to reach the writable record in the
    // map. The pointer dies when the editor replaces that entry on save: fetch it again
    // afterwards.
    const auto* entry = CatalogEntryAt(PrestamoMinistraciones, row);
    return entry ? &PrestamoMinistraciones.at(entry->first) : nullptr;
}

} // namespace

wxBEGIN_EVENT_TABLE(dlgMinistraciones, wxDialog)
    EVT_TOOL(kNuevoId, dlgMinistraciones::OnNuevo)
    EVT_TOOL(kEditarId, dlgMinistraciones::OnEditar)
    EVT_TOOL(kEliminarId, dlgMinistraciones::OnEliminar)
    EVT_MENU(kAyudaId, dlgMinistraciones::OnAyuda)
    EVT_GRID_CELL_LEFT_CLICK(dlgMinistraciones::OnCellClick)
    EVT_GRID_CELL_LEFT_DCLICK(dlgMinistraciones::OnCellDClick)
    EVT_GRID_LABEL_LEFT_CLICK(dlgMinistraciones::OnGridEvent)
    EVT_GRID_CELL_RIGHT_CLICK(dlgMinistraciones::OnGridEvent)
wxEND_EVENT_TABLE()

dlgMinistraciones::dlgMinistraciones(wxWindow* parent, cPrestamo* prestamo)
    : wxDialog(parent, wxID_ANY, "Ministraciones", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_prestamo(prestamo)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeReportToolBar(this);
    AddSeparatedTools(m_toolbar, {{kNuevoId, "Nuevo", "Nuevo", "nuevo"},
                                  {kEditarId, "Editar", "Editar", "editar"},
                                  {kEliminarId, "Eliminar", "Eliminar", "borrar"}});
    top->Add(m_toolbar, wxSizerFlags().Expand());

    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(450, 300), wxWANTS_CHARS);
    m_grid->CreateGrid(0, 5, wxGrid::wxGridSelectRows);
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    // Lets the "ID" column take the width 0 set below, which hides it; LlenaGrid writes nothing
    // into it.
    m_grid->SetColMinimalAcceptableWidth(0);
    const char* const captions[] = {"No", "Fecha", "Monto", "Estatus", "ID"};
    const int widths[] = {50, 120, 120, 150, 0};
    for (int c = 0; c < 5; ++c) {
        m_grid->SetColLabelValue(c, captions[c]);
        m_grid->SetColSize(c, widths[c]);
    }
    // Bound on the grid itself, since key events do not travel up to the dialog and its event
    // table.
    m_grid->Bind(wxEVT_KEY_DOWN, &dlgMinistraciones::OnKeyDown, this);
    FollowGridRow(m_grid, [this](int row) { m_selectedRow = row; });
    top->Add(m_grid, wxSizerFlags(1).Expand());
    LlenaGrid();

    SetSizerAndFit(top);
    Centre(wxBOTH);
    // Repeated after filling and layout, so the window opens with no row chosen whatever the row
    // callback stored meanwhile.
    m_selectedRow = -1;
    SetFunctionKeys(this, {{WXK_F1, kAyudaId}});
    m_grid->SetFocus();
}

void dlgMinistraciones::LlenaGrid()
{
    LogLine("Llena grid");
    const int rows = static_cast<int>(PrestamoMinistraciones.size());
    const int have = m_grid->GetNumberRows();
    // Existing rows are reused and the difference made up at the end: 5 rows for 3 tranches drop
    // the 2 from row 3 on, 1 row for 3 tranches gains 2.
    if (have > rows) m_grid->DeleteRows(rows, have - rows);
    if (have < rows) m_grid->AppendRows(rows - have);
    int r = 0;
    // The walk skips no entry. Leaving one out would shift the rows below it, and TrancheOfRow
    // would then return a different tranche from the one shown.
    for (const auto& entry : PrestamoMinistraciones) {
        const cMinistracion& m = entry.second;
        m_grid->SetCellValue(r, 0, wxString::Format("%i", static_cast<int>(m.NoMinistracion)));
        m_grid->SetCellValue(r, 1, DisplayDate(m.Fecha));
        m_grid->SetCellValue(r, 2, AmountToText(RoundAmount(m.Monto)));
        // A removed tranche keeps its row, so the keys stay without gaps until the loan is saved.
        m_grid->SetCellValue(r, 3, m.Deleted ? wxString(kEliminada)
                                             : wxString::Format("%i", static_cast<int>(m.EstatusID)));
        for (int c = 0; c < 4; ++c) m_grid->SetReadOnly(r, c);
        ++r;
    }
    // The old row may now show another tranche or be gone, so editing or removing needs a new
    // choice.
    m_selectedRow = -1;
    m_grid->ClearSelection();
    m_grid->EnableEditing(false);
    m_grid->ForceRefresh();
}

void dlgMinistraciones::Edit(int row)
{
    const cMinistracion* tranche = TrancheOfRow(row);
    // Covers a row that has no entry in the map, such as one beyond the last tranche.
    if (!tranche) {
        ShowErrorBox(wxString("Seleccione el registro a Editar"));
        return;
    }
    if (tranche->Deleted) {
        ShowErrorBox(wxString::FromUTF8("La ministración está eliminada"));
        return;
    }
    {
        // Row 2 becomes key 3 for the editor, which counts from 1. The inner block destroys the
        // editor before the list is filled again.
        dlgMinistracion editor(this, m_prestamo, row + 1);
        editor.ShowModal();
    }
    LlenaGrid();
}

void dlgMinistraciones::OnNuevo(wxCommandEvent&)
{
    {
        // The key -1 asks the editor for a new tranche; a cancelled one adds nothing, and the
        // refill then shows the same rows.
        dlgMinistracion editor(this, m_prestamo, -1);
        editor.ShowModal();
    }
    LlenaGrid();
}

void dlgMinistraciones::OnEditar(wxCommandEvent&)
{
    LogLine(std::to_string(m_selectedRow));
    if (m_selectedRow < 0) {
        ShowErrorBox(wxString("Seleccione el registro a Editar"));
        return;
    }
    Edit(m_selectedRow);
}

void dlgMinistraciones::OnEliminar(wxCommandEvent&)
{
    cMinistracion* tranche = TrancheOfRow(m_selectedRow);
    // Without a tranche nothing happens and no message appears, unlike in OnEditar.
    if (!tranche) return;
    LogLine("Eliminando la Ministracion--> " + ToLatin1CString(m_grid->GetCellValue(m_selectedRow, 0)));
    // "No" is the default button, so pressing Enter at once removes nothing.
    wxMessageDialog ask(nullptr, wxString::FromUTF8("Esta Usted Seguro de Eliminar la Ministración"), "Eliminar",
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (ask.ShowModal() != wxID_YES) return;
    // The loan's save deletes a stored tranche with its tranche loan, and skips one never stored.
    tranche->Deleted = 1;
    // Marks the loan as changed, as the editor does after a save, since the removal itself reaches
    // the database only when the loan is saved.
    if (m_prestamo) m_prestamo->Modified = 1;
    LlenaGrid();
}

void dlgMinistraciones::OnCellClick(wxGridEvent& event)
{
    m_selectedRow = event.GetRow();
    // Skip lets the grid go on with its own handling of the click, such as moving the cursor.
    event.Skip();
}

void dlgMinistraciones::OnCellDClick(wxGridEvent& event)
{
    // The row comes from the event, so a double click edits the row under the mouse whatever was
    // chosen before.
    m_selectedRow = event.GetRow();
    Edit(m_selectedRow);
}

void dlgMinistraciones::OnGridEvent(wxGridEvent& event) { event.Skip(); }

void dlgMinistraciones::OnKeyDown(wxKeyEvent& event) { EchoReturnKey(event); }

void dlgMinistraciones::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
