// dlgAbonosAut: the employer loan payment window of the cash desk.
#include "servicing/dlgAbonosAut.h"
#include <string>
#include <vector>
#include <wx/dateevt.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"

namespace {

// These numbers are private to this window: 10008 and 10009 are the date pickers here, while the
// other payment windows give them to settling tools. The ids for F5 and F10 come from the shared
// constants instead.
const int kTextoId = 10004;
const int kEmpresaId = 10005;
const int kDistribuirId = kPagoDistribuirId;
const int kGuardarId = kPagoGuardarId;
const int kDesdeId = 10008;
const int kHastaId = 10009;
const int kLiquidarId = 10010;

// The payment grid as the window shows it; width 0 hides a column.
const std::vector<ColumnaPago>& Columnas()
{
    // Up to Pago the columns follow the order of the other payment grids. After it there are no
    // deposit, contract or Saldo columns, which agrees with what OnGuardar passes: no deposits,
    // and a rule that bounds the capital by the row's capital due rather than by the balance.
    static const std::vector<ColumnaPago> columnas = {
        {"", 0, DatoPago::PrestamoID, false, wxALIGN_CENTRE, false, nullptr},
        {"#", 50, DatoPago::Referencia, false, wxALIGN_CENTRE, false, nullptr},
        {"Clave", 100, DatoPago::Clave, false, wxALIGN_LEFT, false, nullptr},
        {"Nombre", 200, DatoPago::Otro, false, wxALIGN_LEFT, false, nullptr},
        {"No Pago", 50, DatoPago::No, false, wxALIGN_RIGHT, false, nullptr},
        {"Capital", 100, DatoPago::Capital, true, wxALIGN_RIGHT, false, nullptr},
        {"Interes", 100, DatoPago::Interes, true, wxALIGN_RIGHT, false, nullptr},
        {"Moratorio", 100, DatoPago::Moratorio, true, wxALIGN_RIGHT, false, nullptr},
        {"Otros", 100, DatoPago::Otros, true, wxALIGN_RIGHT, false, nullptr},
        {"IVA", 100, DatoPago::Iva, true, wxALIGN_RIGHT, false, nullptr},
        {"SubTotal", 100, DatoPago::SubTotal, true, wxALIGN_RIGHT, false, nullptr},
        {"Pago", 100, DatoPago::Pago, true, wxALIGN_RIGHT, true, &kFondoCaptura},
        {"Clienteid", 0, DatoPago::ClienteID, false, wxALIGN_LEFT, false, nullptr},
    };
    return columnas;
}

// By default the label takes its natural width and left alignment; the second row of fields passes
// a width and right alignment instead.
wxStaticText* Etiqueta(wxWindow* parent, const char* text, int width = -1, long style = 0)
{
    return new wxStaticText(parent, kTextoId, text, wxDefaultPosition, wxSize(width, -1), style);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgAbonosAut, AbonoDialog)
    EVT_TOOL(kGuardarId, dlgAbonosAut::OnGuardar)
    EVT_TOOL(kDistribuirId, dlgAbonosAut::OnDistribuir)
    EVT_TOOL(kLiquidarId, dlgAbonosAut::OnLiquidar)
    EVT_COMBOBOX(kEmpresaId, dlgAbonosAut::OnEmpresa)
    EVT_DATE_CHANGED(kDesdeId, dlgAbonosAut::OnFechaInicial)
    EVT_DATE_CHANGED(kHastaId, dlgAbonosAut::OnFechaFinal)
    EVT_GRID_CELL_CHANGED(dlgAbonosAut::OnCellChange)
wxEND_EVENT_TABLE()
// clang-format on

dlgAbonosAut::dlgAbonosAut(wxWindow* parent, long clienteID, const wxString& clave, cFecha fecha)
    : AbonoDialog(parent, "Abonos Automaticos", clienteID, clave, fecha)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxToolBar* toolbar = MakeReportToolBar(this);
    AddReportTool(toolbar, kGuardarId, " F10-Guardar", " Guardar", "guardar");
    AddReportTool(toolbar, kDistribuirId, "Distribuir", " Distribuir", "distribuir");
    AddReportTool(toolbar, kLiquidarId, "Liquidar", " Liquidar", "liquidar");
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);

    // "<TODOS>" and every company in key order.
    const wxArrayString empresas = ReportCompanyEntries();
    // The box is vertical and holds two horizontal rows: the filters that choose which payments
    // are listed, then what is typed for the payment itself.
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    first->Add(Etiqueta(area, "Empresa:"), cell);
    m_empresa = MakeReportChoice(area, kEmpresaId, 250, empresas);
    first->Add(m_empresa, cell);
    first->Add(Etiqueta(area, " De la Fecha :"), cell);
    // LlenaGridCon reads both pickers, so nothing may fill the grid before the two exist.
    m_desde = MakeReportDatePicker(area, kDesdeId);
    first->Add(m_desde, cell);
    first->Add(Etiqueta(area, " A la Fecha :"), cell);
    m_hasta = MakeReportDatePicker(area, kHastaId);
    first->Add(m_hasta, cell);
    box->Add(first);

    auto* second = new wxBoxSizer(wxHORIZONTAL);
    second->Add(Etiqueta(area, "Concepto: ", 100, wxALIGN_RIGHT), cell);
    m_concepto = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_RIGHT);
    // The limit follows the Concepto buffer of the payment line less its terminating null, so a
    // change of the buffer's size carries over to the field.
    m_concepto->SetMaxLength(sizeof AbonoPrestamo.Concepto - 1);
    m_concepto->SetBackgroundColour(kFondoCaptura);
    second->Add(m_concepto, cell);
    second->Add(Etiqueta(area, "Abono: ", 100, wxALIGN_RIGHT), cell);
    m_abono = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(120, -1), wxTE_RIGHT);
    second->Add(m_abono, cell);
    box->Add(second);
    top->Add(box, wxSizerFlags().Expand());

    AddPagos(top, wxSize(1130, 500), Columnas(), {90}, wxSizerFlags().Expand());
}

void dlgAbonosAut::OnEmpresa(wxCommandEvent&)
{
    LogLine(std::to_string(m_empresa->GetSelection()));
    // EmpresaID is kept as state and read later by LlenaGridCon, so it must be set before the grid
    // is refilled. An id of 0 is left out of the log but still goes to the query.
    EmpresaID = EmpresaIDFromName(m_empresa->GetValue());
    if (EmpresaID != 0) LogLine("Empresa " + std::to_string(EmpresaID));
    LlenaGrid();
}

// Each date change queries again at once with both dates, so moving both ends of the range runs
// two queries. The refill goes through LlenaGrid, so after Liquidar a new date brings back the
// ordinary amounts.
void dlgAbonosAut::OnFechaInicial(wxDateEvent&)
{
    LogLine("Fechainicial");
    LlenaGrid();
}

void dlgAbonosAut::OnFechaFinal(wxDateEvent&)
{
    LogLine("Fecha final");
    LlenaGrid();
}

// The settling amounts use the company and dates in force when the tool is pressed; no mode is
// remembered for later refills.
void dlgAbonosAut::OnLiquidar(wxCommandEvent&)
{
    LogLine("Liquidar");
    LlenaGridLiquidar();
}

void dlgAbonosAut::LlenaGrid() { LlenaGridCon("scalculopagoempresa"); }

void dlgAbonosAut::LlenaGridLiquidar() { LlenaGridCon("scalculopagoempresaliquidar"); }

// Both callers pass a literal name. It becomes part of the format string itself, so it must hold
// no percent sign, which would be taken as a conversion.
void dlgAbonosAut::LlenaGridCon(const char* funcion)
{
    // The dates are read from the pickers on every call, unlike the company, which comes from the
    // stored EmpresaID.
    const cFecha desde = ReportDate(m_desde), hasta = ReportDate(m_hasta);
    // Only the function name is joined here; the conversions stay for FormatCommand. LlenaGrid,
    // for example, yields "select * from scalculopagoempresa(%i, '%s', '%s', '%s');".
    const std::string command = std::string("select * from ") + funcion + "(%i, '%s', '%s', '%s');";
    // The arguments go by position: company, the window's own Fecha, then the start and end of the
    // range. All three dates are text in quotes, so swapping two of them would raise no error.
    Llena(FormatCommand(command.c_str(), EmpresaID, Fecha.TextoSQL, desde.TextoSQL, hasta.TextoSQL));
}

// The employer's lines carry no deposits; its split bounds the capital by the capital due.
void dlgAbonosAut::OnGuardar(wxCommandEvent&)
{
    // With 500.00 of capital due, a Saldo of 3000.00 and charges with VAT of 200.00, a row takes
    // at most 700.00 here, and a larger Pago is refused; a rule bounded by the balance would
    // accept up to 3200.00.
    Encola(ReglaEmpresa(), ToLatin1Upper(m_concepto->GetValue()), false);
}
