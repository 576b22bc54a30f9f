// dlgAutorizacionGrid: the list of authorisations.
#include "cashdesk/dlgAutorizacionGrid.h"
#include "common/EditorKeys.h"
#include "common/report/ListWindowParts.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "cashdesk/dlgAutorizacion.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "common/report/ResultGridTable.h"
#include "model/Catalogs.h"
#include "shell/Help.h"

// Lists the authorisations of one branch, year and month, and opens the editor for a new one. The
// constructor sets the filters to the current year and month, builds the grid and ends with a
// first FillAutorizaciones. F2, the toolbar and the return from the editor lead to that same
// method, which reads the filters, runs the query and hands its result to m_table, from which the
// grid draws.
wxBEGIN_EVENT_TABLE(dlgAutorizacionGrid, wxDialog)
    EVT_TOOL(dlgAutorizacionGrid::kActualizar, dlgAutorizacionGrid::OnActualizar)
    EVT_TOOL(dlgAutorizacionGrid::kNuevo, dlgAutorizacionGrid::OnNuevo)
    EVT_MENU(dlgAutorizacionGrid::kAyuda, dlgAutorizacionGrid::OnAyuda)
wxEND_EVENT_TABLE()

dlgAutorizacionGrid::dlgAutorizacionGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Autorizaciones", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    const wxDateTime hoy = CurrentTime();
    // wxDateTime counts months from 0, so March comes as 2 and becomes 3, the form shown in the
    // filter and passed to the query.
    const int anio = hoy.GetYear(), mes = static_cast<int>(hoy.GetMonth()) + 1;
    // The loans of the month, as the loan numbers of the list are read.
    LoadCatalogPrestamos(anio, mes);

    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeReportToolBar(this, true);
    AddListTools(m_toolbar, {{kActualizar, " F2-Actualizar", "Actualizar", "actualizar"},
                             {kNuevo, "Nuevo", u8"Nueva Autorización", "nuevo"}});
    top->Add(m_toolbar, wxSizerFlags().Expand());

    auto* caja = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = caja->GetStaticBox();
    m_sucursal = AddBranchFilter(caja, area, wxID_ANY, "Sucursal:", 10008);
    caja->Add(new wxStaticText(area, wxID_ANY, " "), FilterCell());
    caja->Add(new wxStaticText(area, wxID_ANY, " "), FilterCell());
    m_ejercicio = AddFilterField(caja, area, wxID_ANY, "Ejercicio:", wxID_ANY, 5, 6, wxString::Format("%i", anio));
    m_periodo = AddFilterField(caja, area, wxID_ANY, "Periodo:", wxID_ANY, 3, 4, wxString::Format("%i", mes));
    top->Add(caja, wxSizerFlags().Border(wxALL, 5));

    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(1180, 300), wxWANTS_CHARS);
    // Column 0 carries the ID at width 0, out of sight but still there for OnCellLeftClick to
    // read.
    m_columns = {{"ID", 0},
                 {"Fecha", 100, ReportCell::Date},
                 {"Autorizacion", 150},
                 {"Estatus", 100},
                 {"Bon. Normal", 150, ReportCell::Amount},
                 {"Bon. Moratorio", 150, ReportCell::Amount},
                 {"Motivo", 200},
                 {"Clave", 150},
                 {"Prestamo", 150}};
    // A month may hold thousands of codes: the grid shows the last refresh's result as it draws.
    m_table = new ResultGridTable(m_columns);
    // The true makes the grid delete the table. The table goes in before the column set-up below,
    // which needs the grid's columns to exist.
    m_grid->SetTable(m_table, true, wxGrid::wxGridSelectRows);
    m_grid->SetColMinimalAcceptableWidth(0);
    SetUpReportGrid(m_grid, m_columns);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &dlgAutorizacionGrid::OnCellLeftClick, this);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &dlgAutorizacionGrid::OnCellLeftDClick, this);
    m_grid->Bind(wxEVT_KEY_DOWN, &dlgAutorizacionGrid::OnKeyDown, this);
    top->Add(m_grid, wxSizerFlags(1).Expand());

    SetFunctionKeys(this, {{WXK_F2, kActualizar}, {WXK_F1, kAyuda}});
    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);
    m_grid->SetFocus();
    // Comes last because it reads the three filters and fills m_table, which have to exist by
    // then.
    FillAutorizaciones();
}

void dlgAutorizacionGrid::FillAutorizaciones()
{
    LogLine("Llena Grid de autorizaciones");
    const int32_t sucursal = SucursalIDFromName(m_sucursal->GetValue());
    const int32_t anio = ReportNumber(m_ejercicio->GetValue());
    const int32_t mes = ReportNumber(m_periodo->GetValue());
    // An error is kept as text here and shown only after the locker has gone out of scope, so the
    // message box does not wait over a frozen grid.
    std::string failure;
    {
        wxGridUpdateLocker batch(m_grid);
        try {
            RunCommand(FormatCommand("select * from sautorizaciongrid(%i, %i, %i);", sucursal, anio, mes), Echo::Bare);
            m_table->SetResult(OwnedResult::TakeSessionResult());
        } catch (const ZelvoError& e) {
            failure = e.Text();
            // Drops the rows of the previous query; left in place they would look like the answer
            // to the new filters.
            m_table->SetResult(nullptr);
        }
        m_grid->ClearSelection();
    }
    m_grid->ForceRefresh();
    if (!failure.empty()) ShowErrorBox(failure);
}

void dlgAutorizacionGrid::OnActualizar(wxCommandEvent&)
{
    FillAutorizaciones();
}

// The inner block destroys the editor before the list is read again. The editor's return code is
// not looked at, so closing it without saving refreshes the list too.
void dlgAutorizacionGrid::OnNuevo(wxCommandEvent&)
{
    {
        dlgAutorizacion editor(this);
        editor.ShowModal();
    }
    FillAutorizaciones();
}

void dlgAutorizacionGrid::OnAyuda(wxCommandEvent&)
{
    ShowHelpTopic(52);
}

void dlgAutorizacionGrid::OnCellLeftClick(wxGridEvent& event)
{
    LogLine(std::string("AutorizacionID ") + m_table->RawValue(event.GetRow(), 0));
    // Skip lets the grid handle the click itself, so its cursor and selection still move.
    event.Skip();
}

// A double click edits nothing: codes are never changed.
void dlgAutorizacionGrid::OnCellLeftDClick(wxGridEvent&) {}

void dlgAutorizacionGrid::OnKeyDown(wxKeyEvent& event)
{
    EchoReturnKey(event);
}
