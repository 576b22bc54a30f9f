// dlgAbonoI: the individual loan payment window of the cash desk.
#include "servicing/dlgAbonoI.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include <vector>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace {

// kTextoId is shared by the labels and text fields, none of which has an entry in the event table.
// The tools for saving and for settling interest go to handlers of this class; the other entries
// reach handlers inherited from the base class.
const int kTextoId = 10004;
const int kPrestamoId = 10005;
const int kDistribuirId = kPagoDistribuirId;
const int kGuardarId = kPagoGuardarId;
const int kLiquidarId = 10008;
const int kLiquidarInteresId = 10009;

// The payment grid as the window shows it; width 0 hides a column.
const std::vector<ColumnaPago>& Columnas()
{
    // The first 22 entries keep the same order as the group window's grid, and the two waiver
    // columns follow at indexes 22 and 23. ColumnaBonificacion counts on from NumColumnas, so a
    // column inserted before them would break that match. Columns this window does not show stay
    // in the table with width 0: Saldo, for one, is the bound of the capital under the individual
    // rule.
    static const std::vector<ColumnaPago> columnas = {
        {"", 0, DatoPago::PrestamoID, false, wxALIGN_CENTRE, false, nullptr},
        {"#", 50, DatoPago::Referencia, false, wxALIGN_CENTRE, false, nullptr},
        {"Clave", 100, DatoPago::Clave, false, wxALIGN_LEFT, false, nullptr},
        {"Nombre", 150, DatoPago::Otro, false, wxALIGN_LEFT, false, nullptr},
        {"No", 50, DatoPago::No, false, wxALIGN_RIGHT, false, nullptr},
        {"Capital", 100, DatoPago::Capital, true, wxALIGN_RIGHT, false, nullptr},
        {"Interes", 100, DatoPago::Interes, true, wxALIGN_RIGHT, false, nullptr},
        {"Moratorio", 75, DatoPago::Moratorio, true, wxALIGN_RIGHT, false, nullptr},
        {"Otros", 75, DatoPago::Otros, true, wxALIGN_RIGHT, false, nullptr},
        {"IVA", 75, DatoPago::Iva, true, wxALIGN_RIGHT, false, nullptr},
        {"SubTotal", 100, DatoPago::SubTotal, true, wxALIGN_RIGHT, false, nullptr},
        {"Pago", 100, DatoPago::Pago, true, wxALIGN_RIGHT, true, &kFondoCaptura},
        {"Mov1", 0, DatoPago::Mov1, true, wxALIGN_RIGHT, true, &kFondoCaptura},
        {"Mov2", 0, DatoPago::Mov2, true, wxALIGN_RIGHT, true, &kFondoCaptura},
        {"TOTAL", 0, DatoPago::Total, true, wxALIGN_RIGHT, false, nullptr},
        {"Clienteid", 0, DatoPago::ClienteID, false, wxALIGN_LEFT, true, nullptr},
        {"Contratoid1", 0, DatoPago::Contrato1, false, wxALIGN_LEFT, true, nullptr},
        {"Atraso", 0, DatoPago::Otro, false, wxALIGN_RIGHT, true, nullptr},
        {"Contratoid2", 0, DatoPago::Contrato2, false, wxALIGN_LEFT, true, nullptr},
        {"Saldo", 0, DatoPago::Saldo, true, wxALIGN_RIGHT, false, &kFondoSaldo},
        {"Prod1", 0, DatoPago::Producto1, false, wxALIGN_CENTRE, false, nullptr},
        {"Prod2", 0, DatoPago::Producto2, false, wxALIGN_CENTRE, false, nullptr},
        {"Bonif. Int.", 75, DatoPago::BonificacionInteres, false, wxALIGN_RIGHT, false, nullptr},
        {"Bonif. Mor.", 75, DatoPago::BonificacionMoratorio, false, wxALIGN_RIGHT, false, nullptr},
    };
    return columnas;
}

// Right-aligned in a fixed width, so that the text ends next to the field it names; the height of
// -1 leaves the default.
wxStaticText* Etiqueta(wxWindow* parent, const char* text, int width)
{
    return new wxStaticText(parent, kTextoId, text, wxDefaultPosition, wxSize(width, -1), wxALIGN_RIGHT);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgAbonoI, AbonoPrestamoDialog)
    EVT_TOOL(kGuardarId, dlgAbonoI::OnGuardar)
    EVT_TOOL(kDistribuirId, dlgAbonoI::OnDistribuir)
    EVT_TOOL(kLiquidarId, dlgAbonoI::OnLiquidar)
    EVT_TOOL(kLiquidarInteresId, dlgAbonoI::OnLiquidarInteres)
    EVT_COMBOBOX(kPrestamoId, dlgAbonoI::OnPrestamo)
    EVT_GRID_CELL_CHANGED(dlgAbonoI::OnCellChange)
wxEND_EVENT_TABLE()
// clang-format on

dlgAbonoI::dlgAbonoI(wxWindow* parent, long clienteID, const wxString& clave, cFecha fecha)
    : AbonoPrestamoDialog(parent, "Abono Individual", clienteID, clave, fecha)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxToolBar* toolbar = MakeReportToolBar(this);
    AddReportTool(toolbar, kGuardarId, " F10-Guardar", " Guardar", "guardar");
    toolbar->AddSeparator();
    AddReportTool(toolbar, kDistribuirId, " F5-Distribuir", " Distribuir", "distribuir");
    toolbar->AddSeparator();
    AddReportTool(toolbar, kLiquidarId, " Liquidar", " Liquidar", "liquidar");
    AddReportTool(toolbar, kLiquidarInteresId, " Liquidar Interes", " Liquidar Interes", "liquidar");
    // Realize comes after the last tool, since it lays out what has been added so far.
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    // Six columns hold three pairs of label and field, so the fourth pair, Dias, wraps to a second
    // row. Cells fill in the order of the Add calls: a single control added without its partner
    // would shift every pair after it.
    auto* fields = new wxFlexGridSizer(6, 0, 0);
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    fields->Add(new wxStaticText(area, kTextoId, "Prestamo:"), cell);
    fields->Add(MakePrestamoChoice(area, kPrestamoId), cell);
    fields->Add(Etiqueta(area, "Concepto: ", 100), cell);
    m_concepto = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_RIGHT);
    // One less than the size of the Concepto buffer, which leaves room for the terminating null: a
    // buffer of 50 bytes would allow 49 characters. sizeof works on the type alone, so nothing is
    // read from AbonoPrestamo here.
    m_concepto->SetMaxLength(sizeof AbonoPrestamo.Concepto - 1);
    m_concepto->SetBackgroundColour(kFondoCaptura);
    fields->Add(m_concepto, cell);
    fields->Add(Etiqueta(area, "Abono: ", 100), cell);
    m_abono = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(120, -1), wxTE_RIGHT);
    fields->Add(m_abono, cell);
    fields->Add(Etiqueta(area, "Dias: ", 100), cell);
    // Starts at "0", so that settling interest with the field untouched sends 0 days. Six digits
    // reach at most 999999, well within the int that the query's %i takes.
    m_dias = new wxTextCtrl(area, kTextoId, "0", wxDefaultPosition, wxSize(70, -1), wxTE_RIGHT);
    m_dias->SetMaxLength(6);
    fields->Add(m_dias, cell);
    box->Add(fields);
    top->Add(box, wxSizerFlags().Expand());

    AddPagos(top, wxSize(1130, 500), Columnas());
}

// Dias has no entry in the event table, so changing it refills nothing by itself; the days are
// read when this tool is pressed.
void dlgAbonoI::OnLiquidarInteres(wxCommandEvent&) { LlenaGridLiquidarInteres(); }

void dlgAbonoI::LlenaGrid()
{
    Llena(FormatCommand("select * from scalculopagoindividual(%li,'%s', '%s');", ClienteID, ClavePrestamo(),
                        Fecha.TextoSQL));
}

// Takes the same three arguments as LlenaGrid and replaces only the function asked, so both
// answers must fit the one column table.
void dlgAbonoI::LlenaGridLiquidar()
{
    Llena(FormatCommand("select * from scalculopagoindividualliquidar(%li,'%s', '%s');", ClienteID,
                        ClavePrestamo(), Fecha.TextoSQL));
}

// Not an override: the base class knows nothing of it, and this window's own tool is what calls
// it. It is also the one query here that takes the days as a fourth argument.
void dlgAbonoI::LlenaGridLiquidarInteres()
{
    Llena(FormatCommand("select * from scalculopagoindividualliquidari(%li,'%s', '%s', %i);", ClienteID,
                        ClavePrestamo(), Fecha.TextoSQL, ReportNumber(m_dias->GetValue())));
}

void dlgAbonoI::OnGuardar(wxCommandEvent&)
{
    // The concept is read at the moment of saving. Under the individual rule, take a row with
    // Moratorio 10.00, Otros 50.00, Interes 100.00 and VAT 25.60 at 16 %, paid with 100.00:
    // Moratorio takes 11.60 with its VAT, Otros 58.00, and the 30.40 left splits into 26.21 of
    // interest and 4.19 of VAT. The capital gets money only once all three concepts and their VAT
    // are covered.
    Encola(ReglaIndividual(), ToLatin1Upper(m_concepto->GetValue()), true);
}
