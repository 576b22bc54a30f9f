// dlgAbonoGrupal: the group loan payment window of the cash desk.
#include "servicing/dlgAbonoGrupal.h"
#include <vector>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"

namespace {

// The label and the amount field share kTextoId because no entry of the event table below listens
// to it. The other ids pair a tool or the loan list with its handler there, so a control created
// with an id that has no entry does nothing when used.
const int kTextoId = 10004;
const int kPrestamoId = 10005;
const int kDistribuirId = kPagoDistribuirId;
const int kGuardarId = kPagoGuardarId;
const int kLiquidarId = 10008;

// The payment grid as the window shows it; width 0 hides a column.
const std::vector<ColumnaPago>& Columnas()
{
    // Entries stand in the order of the database function's result columns, so hide one with width
    // 0 rather than removing or moving it, or the values after it land under the wrong heading.
    // The hidden loan, client and contract columns hold the keys of the row. The table is built on
    // the first call and lives until the program ends, so the returned reference stays valid.
    static const std::vector<ColumnaPago> columnas = {
        {"", 0, DatoPago::PrestamoID, false, wxALIGN_CENTRE, false, nullptr},
        {"#", 25, DatoPago::Referencia, false, wxALIGN_CENTRE, false, nullptr},
        {"Clave", 100, DatoPago::Clave, false, wxALIGN_LEFT, false, nullptr},
        {"Nombre", 150, DatoPago::Otro, false, wxALIGN_LEFT, false, nullptr},
        {"No", 25, DatoPago::No, false, wxALIGN_RIGHT, false, nullptr},
        {"Capital", 75, DatoPago::Capital, true, wxALIGN_RIGHT, false, nullptr},
        {"Interes", 75, DatoPago::Interes, true, wxALIGN_RIGHT, false, nullptr},
        {"Moratorio", 75, DatoPago::Moratorio, true, wxALIGN_RIGHT, false, nullptr},
        {"Otros", 75, DatoPago::Otros, true, wxALIGN_RIGHT, false, nullptr},
        {"IVA", 75, DatoPago::Iva, true, wxALIGN_RIGHT, false, nullptr},
        {"SubTotal", 75, DatoPago::SubTotal, true, wxALIGN_RIGHT, false, nullptr},
        {"Pago", 75, DatoPago::Pago, true, wxALIGN_RIGHT, true, &kFondoCaptura},
        {"Mov1", 75, DatoPago::Mov1, true, wxALIGN_RIGHT, true, &kFondoCaptura},
        {"Mov2", 75, DatoPago::Mov2, true, wxALIGN_RIGHT, true, &kFondoCaptura},
        {"TOTAL", 75, DatoPago::Total, true, wxALIGN_RIGHT, false, nullptr},
        {"Clienteid", 0, DatoPago::ClienteID, false, wxALIGN_LEFT, false, nullptr},
        {"Contratoid1", 0, DatoPago::Contrato1, false, wxALIGN_LEFT, false, nullptr},
        {"Atraso", 50, DatoPago::Otro, false, wxALIGN_RIGHT, false, nullptr},
        {"Contratoid2", 0, DatoPago::Contrato2, false, wxALIGN_LEFT, false, nullptr},
        {"Saldo", 75, DatoPago::Saldo, true, wxALIGN_RIGHT, false, &kFondoSaldo},
        {"Prod1", 50, DatoPago::Producto1, false, wxALIGN_CENTRE, false, nullptr},
        {"Prod2", 50, DatoPago::Producto2, false, wxALIGN_CENTRE, false, nullptr},
    };
    return columnas;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgAbonoGrupal, AbonoPrestamoDialog)
    EVT_TOOL(kGuardarId, dlgAbonoGrupal::OnGuardar)
    EVT_TOOL(kDistribuirId, dlgAbonoGrupal::OnDistribuir)
    EVT_TOOL(kLiquidarId, dlgAbonoGrupal::OnLiquidar)
    EVT_COMBOBOX(kPrestamoId, dlgAbonoGrupal::OnPrestamo)
    EVT_GRID_CELL_CHANGED(dlgAbonoGrupal::OnCellChange)
wxEND_EVENT_TABLE()
// clang-format on

dlgAbonoGrupal::dlgAbonoGrupal(wxWindow* parent, long clienteID, const wxString& clave, cFecha fecha)
    : AbonoPrestamoDialog(parent, "Abono Grupal", clienteID, clave, fecha)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    // The vertical sizer stacks in the order of the Add calls: this toolbar, then the amount box,
    // then the grid.
    wxToolBar* toolbar = MakeReportToolBar(this);
    AddReportTool(toolbar, kGuardarId, " F10-Guardar", " Guardar", "guardar");
    // The loan list is a child of the toolbar, so it goes in through AddControl and before
    // Realize, which lays out what has been added so far.
    toolbar->AddControl(MakePrestamoChoice(toolbar, kPrestamoId));
    toolbar->AddSeparator();
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    // Controls inside the box take the static box as their parent, not the dialog, as
    // wxStaticBoxSizer expects.
    wxWindow* area = box->GetStaticBox();
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    box->Add(new wxStaticText(area, kTextoId, "Abono: ", wxDefaultPosition, wxSize(100, -1), wxALIGN_RIGHT), cell);
    // m_abono is inherited; the base class declares it and each window creates it where its own
    // layout wants it.
    m_abono = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(120, -1), wxTE_RIGHT);
    box->Add(m_abono, cell);
    // A second toolbar, placed beside the amount. Tool events climb from child to parent, so the
    // dialog's one event table serves both toolbars.
    wxToolBar* tools = MakeReportToolBar(area);
    AddReportTool(tools, kDistribuirId, " F5-Distribuir", " Distribuir", "distribuir");
    AddReportTool(tools, kLiquidarId, " Liquidar", " Liquidar", "liquidar");
    tools->Realize();
    box->Add(tools, cell);
    top->Add(box, wxSizerFlags().Expand());

    AddPagos(top, wxSize(1230, 500), Columnas());
}

void dlgAbonoGrupal::LlenaGrid()
{
    Llena(FormatCommand("select * from scalculopagogrupo(%li,'%s', '%s');", ClienteID, ClavePrestamo(),
                        Fecha.TextoSQL));
}

// The result goes through the same Llena into the same grid as LlenaGrid's, so this function must
// return its columns in the same order.
void dlgAbonoGrupal::LlenaGridLiquidar()
{
    Llena(FormatCommand("select * from scalculopagogrupoliquidar(%li,'%s', '%s');", ClienteID, ClavePrestamo(),
                        Fecha.TextoSQL));
}

// The group window has no concept: its lines carry none.
void dlgAbonoGrupal::OnGuardar(wxCommandEvent&)
{
    // The final true lets Mov1 and Mov2 be queued as deposits. Under the group rule, take a row
    // with Otros 50.00, Moratorio 10.00, Interes 100.00 and VAT 17.60 at 16 %, paid with 100.00:
    // Otros takes 50.00 without VAT, Moratorio 10.00 plus 1.60, and the 38.40 left splits into
    // 33.10 of interest and 5.30 of VAT, with nothing for the capital.
    Encola(ReglaGrupal(), "", true);
}
