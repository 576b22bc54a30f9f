// dlgAbonoI: the individual loan payment window of the cash desk.
#include "servicing/dlgAbonoI.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/cSucursal.h"
#include "model/cTransaccion.h"
#include "servicing/PagoPrestamo.h"
#include <cstdio>
#include <vector>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace {

const int kTextoId = 10004;
const int kPrestamoId = 10005;
const int kDistribuirId = 10006;
const int kGuardarId = 10007;
const int kLiquidarId = 10008;
const int kLiquidarInteresId = 10009;

const wxColour kAmarillo(255, 255, 200);
const wxColour kRojo(255, 0, 0);
const wxColour kFondoTotal(237, 236, 235);
const wxColour kAzul(0, 0, 255);

enum class Celda { Texto, Importe };

struct ColumnaGrid
{
    const char* titulo;
    int ancho;
    Celda celda;
    int alineacion;
    bool editable;
    const wxColour* fondo;
};

// The payment grid as the window shows it; width 0 hides a column.
const ColumnaGrid kColumnas[dlgAbonoI::NumColumnas] = {
    {"", 0, Celda::Texto, wxALIGN_CENTRE, false, nullptr},
    {"#", 50, Celda::Texto, wxALIGN_CENTRE, false, nullptr},
    {"Clave", 100, Celda::Texto, wxALIGN_LEFT, false, nullptr},
    {"Nombre", 150, Celda::Texto, wxALIGN_LEFT, false, nullptr},
    {"No", 50, Celda::Texto, wxALIGN_RIGHT, false, nullptr},
    {"Capital", 100, Celda::Importe, wxALIGN_RIGHT, false, nullptr},
    {"Interes", 100, Celda::Importe, wxALIGN_RIGHT, false, nullptr},
    {"Moratorio", 75, Celda::Importe, wxALIGN_RIGHT, false, nullptr},
    {"Otros", 75, Celda::Importe, wxALIGN_RIGHT, false, nullptr},
    {"IVA", 75, Celda::Importe, wxALIGN_RIGHT, false, nullptr},
    {"SubTotal", 100, Celda::Importe, wxALIGN_RIGHT, false, nullptr},
    {"Pago", 100, Celda::Importe, wxALIGN_RIGHT, true, &kAmarillo},
    {"Mov1", 0, Celda::Importe, wxALIGN_RIGHT, true, &kAmarillo},
    {"Mov2", 0, Celda::Importe, wxALIGN_RIGHT, true, &kAmarillo},
    {"TOTAL", 0, Celda::Importe, wxALIGN_RIGHT, false, nullptr},
    {"Clienteid", 0, Celda::Texto, wxALIGN_LEFT, true, nullptr},
    {"Contratoid1", 0, Celda::Texto, wxALIGN_LEFT, true, nullptr},
    {"Atraso", 0, Celda::Texto, wxALIGN_RIGHT, true, nullptr},
    {"Contratoid2", 0, Celda::Texto, wxALIGN_LEFT, true, nullptr},
    {"Saldo", 0, Celda::Importe, wxALIGN_RIGHT, false, &kRojo},
    {"Prod1", 0, Celda::Texto, wxALIGN_CENTRE, false, nullptr},
    {"Prod2", 0, Celda::Texto, wxALIGN_CENTRE, false, nullptr},
    {"Bonif. Int.", 75, Celda::Texto, wxALIGN_RIGHT, false, nullptr},
    {"Bonif. Mor.", 75, Celda::Texto, wxALIGN_RIGHT, false, nullptr},
};

std::string Numero(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

wxStaticText* Etiqueta(wxWindow* parent, const char* text, int width, long style = wxALIGN_RIGHT)
{
    return new wxStaticText(parent, kTextoId, text, wxDefaultPosition, wxSize(width, -1), style);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgAbonoI, wxDialog)
    EVT_TOOL(kGuardarId, dlgAbonoI::OnGuardar)
    EVT_TOOL(kDistribuirId, dlgAbonoI::OnDistribuir)
    EVT_TOOL(kLiquidarId, dlgAbonoI::OnLiquidar)
    EVT_TOOL(kLiquidarInteresId, dlgAbonoI::OnLiquidarInteres)
    EVT_COMBOBOX(kPrestamoId, dlgAbonoI::OnPrestamo)
    EVT_GRID_CELL_CHANGED(dlgAbonoI::OnCellChange)
wxEND_EVENT_TABLE()
// clang-format on

dlgAbonoI::dlgAbonoI(wxWindow* parent, long clienteID, const wxString& clave, cFecha fecha)
    : wxDialog(parent, wxID_ANY, "Abono Individual", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      ClienteID(clienteID)
{
    CopyBounded(Clave, ToLatin1CString(clave));
    Fecha.CopyFrom(fecha);
    LogLine(Clave);

    // The client's loans in force: number and unpaid capital. A failed list leaves the combo empty.
    Prestamos = new wxArrayString;
    const std::string command = FormatCommand("SELECT * from sprestamosvigentes(%li);", ClienteID);
    std::string failure;
    try {
        RunCommand(command, Echo::Bare);
        for (int r = 0; r < ResultRows(); ++r)
            Prestamos->Add(ResultString(r, 1) + " " + AmountToText(ResultAmount(r, 2)));
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        failure = e.Text();
        Prestamos->Clear();
    }

    auto* top = new wxBoxSizer(wxVERTICAL);

    wxToolBar* toolbar = MakeReportToolBar(this);
    AddReportTool(toolbar, kGuardarId, " F10-Guardar", " Guardar", "guardar");
    toolbar->AddSeparator();
    AddReportTool(toolbar, kDistribuirId, " F5-Distribuir", " Distribuir", "distribuir");
    toolbar->AddSeparator();
    AddReportTool(toolbar, kLiquidarId, " Liquidar", " Liquidar", "liquidar");
    AddReportTool(toolbar, kLiquidarInteresId, " Liquidar Interes", " Liquidar Interes", "liquidar");
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* fields = new wxFlexGridSizer(6, 0, 0);
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    fields->Add(new wxStaticText(area, kTextoId, "Prestamo:"), cell);
    m_prestamo = MakeReportChoice(area, kPrestamoId, 300, *Prestamos);
    fields->Add(m_prestamo, cell);
    fields->Add(Etiqueta(area, "Concepto: ", 100), cell);
    m_concepto = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_RIGHT);
    m_concepto->SetMaxLength(sizeof AbonoPrestamo.Concepto - 1);
    m_concepto->SetBackgroundColour(kAmarillo);
    fields->Add(m_concepto, cell);
    fields->Add(Etiqueta(area, "Abono: ", 100), cell);
    m_abono = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(120, -1), wxTE_RIGHT);
    fields->Add(m_abono, cell);
    fields->Add(Etiqueta(area, "Dias: ", 100), cell);
    m_dias = new wxTextCtrl(area, kTextoId, "0", wxDefaultPosition, wxSize(70, -1), wxTE_RIGHT);
    m_dias->SetMaxLength(6);
    fields->Add(m_dias, cell);
    box->Add(fields);
    top->Add(box, wxSizerFlags().Expand());

    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(1130, 500), wxWANTS_CHARS);
    m_grid->CreateGrid(21, NumColumnas);
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetColMinimalAcceptableWidth(0);
    for (int c = 0; c < NumColumnas; ++c) {
        const ColumnaGrid& col = kColumnas[c];
        if (*col.titulo)
            m_grid->SetColLabelValue(c, col.titulo);
        else
            m_grid->SetColLabelValue(c, wxEmptyString);
        m_grid->SetColSize(c, col.ancho);
        auto* attr = new wxGridCellAttr;
        attr->SetAlignment(col.alineacion, wxALIGN_CENTRE);
        attr->SetReadOnly(!col.editable);
        if (col.fondo)
            attr->SetBackgroundColour(*col.fondo);
        m_grid->SetColAttr(c, attr);
    }
    top->Add(m_grid, wxSizerFlags(0));

    auto* totals = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* totalsArea = totals->GetStaticBox();
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(Etiqueta(totalsArea, " ", 650, wxALIGN_LEFT), cell);
    line->Add(Etiqueta(totalsArea, "TOTALES:", 70, wxALIGN_LEFT), cell);
    const int widths[4] = {90, 90, 90, 100};
    for (int i = 0; i < 4; ++i) {
        m_totales[i] = new wxTextCtrl(totalsArea, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(widths[i], -1),
                                      wxTE_RIGHT | wxTE_READONLY);
        m_totales[i]->SetBackgroundColour(kFondoTotal);
        m_totales[i]->SetForegroundColour(kAzul);
        line->Add(m_totales[i], cell);
    }
    totals->Add(line);
    top->Add(totals, wxSizerFlags().Expand().Border(wxALL, 5));

    wxAcceleratorEntry keys[2];
    keys[0].Set(wxACCEL_NORMAL, WXK_F10, kGuardarId);
    keys[1].Set(wxACCEL_NORMAL, WXK_F5, kDistribuirId);
    SetAcceleratorTable(wxAcceleratorTable(2, keys));

    SetSizerAndFit(top);
    Centre(wxBOTH);

    if (!failure.empty())
        ShowErrorBox(failure);
}

dlgAbonoI::~dlgAbonoI() { delete Prestamos; }

std::string dlgAbonoI::ClavePrestamo() const
{
    const std::string text = ToLatin1CString(m_prestamo->GetValue());
    return text.substr(0, text.find(' '));
}

void dlgAbonoI::OnPrestamo(wxCommandEvent&)
{
    LogLine(std::to_string(m_prestamo->GetSelection()));
    LlenaGrid();
}

void dlgAbonoI::OnLiquidar(wxCommandEvent&) { LlenaGridLiquidar(); }

void dlgAbonoI::OnLiquidarInteres(wxCommandEvent&) { LlenaGridLiquidarInteres(); }

void dlgAbonoI::LlenaGrid()
{
    LlenaGridCon(FormatCommand("select * from scalculopagoindividual(%li,'%s', '%s');", ClienteID, ClavePrestamo(),
                               Fecha.TextoSQL));
}

void dlgAbonoI::LlenaGridLiquidar()
{
    LlenaGridCon(FormatCommand("select * from scalculopagoindividualliquidar(%li,'%s', '%s');", ClienteID,
                               ClavePrestamo(), Fecha.TextoSQL));
}

void dlgAbonoI::LlenaGridLiquidarInteres()
{
    LlenaGridCon(FormatCommand("select * from scalculopagoindividualliquidari(%li,'%s', '%s', %i);", ClienteID,
                               ClavePrestamo(), Fecha.TextoSQL, ReportNumber(m_dias->GetValue())));
}

void dlgAbonoI::LlenaGridCon(const std::string& command)
{
    LogLine("Llena Grid cuando es Edicion de prestamo");
    // Rows of an earlier fill never outlive a failed one.
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    Centavos sumas[4] = {0, 0, 0, 0};
    std::string failure;
    try {
        RunCommand(command, Echo::Bare);
        const int n = ResultRows();
        m_grid->AppendRows(n + 1);
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < NumColumnas; ++c) {
                if (kColumnas[c].celda == Celda::Importe)
                    m_grid->SetCellValue(r, c, AmountToText(ResultAmount(r, c)));
                else
                    m_grid->SetCellValue(r, c, ResultString(r, c));
            }
            sumas[0] += ACentavos(ResultAmount(r, ColPago));
            sumas[1] += ACentavos(ResultAmount(r, ColMov1));
            sumas[2] += ACentavos(ResultAmount(r, ColMov2));
            sumas[3] += ACentavos(ResultAmount(r, ColTotal));
        }
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        failure = e.Text();
        if (m_grid->GetNumberRows() > 0)
            m_grid->DeleteRows(0, m_grid->GetNumberRows());
        m_grid->AppendRows(1);
        for (Centavos& s : sumas)
            s = 0;
    }
    TotalPago = DeCentavos(sumas[0]);
    for (int i = 0; i < 4; ++i)
        m_totales[i]->SetValue(AmountToText(DeCentavos(sumas[i])));
    m_grid->ForceRefresh();
    if (!failure.empty())
        ShowErrorBox(failure);
}

void dlgAbonoI::OnCellChange(wxGridEvent& event)
{
    CalculaTotales();
    event.Skip();
}

void dlgAbonoI::CalculaTotales()
{
    Centavos sumas[4] = {0, 0, 0, 0};
    for (int r = 0; r + 1 < m_grid->GetNumberRows(); ++r) {
        const Centavos p = ACentavos(ParseAmount(m_grid->GetCellValue(r, ColPago)).Valor);
        const Centavos m1 = ACentavos(ParseAmount(m_grid->GetCellValue(r, ColMov1)).Valor);
        const Centavos m2 = ACentavos(ParseAmount(m_grid->GetCellValue(r, ColMov2)).Valor);
        const Centavos t = p + m1 + m2;
        sumas[0] += p;
        sumas[1] += m1;
        sumas[2] += m2;
        sumas[3] += t;
        if (t > 0) {
            m_grid->SetCellValue(r, ColPago, AmountToText(DeCentavos(p)));
            m_grid->SetCellValue(r, ColMov1, AmountToText(DeCentavos(m1)));
            m_grid->SetCellValue(r, ColMov2, AmountToText(DeCentavos(m2)));
            m_grid->SetCellValue(r, ColTotal, AmountToText(DeCentavos(t)));
        } else {
            m_grid->SetCellValue(r, ColTotal, wxEmptyString);
        }
    }
    for (int i = 0; i < 4; ++i)
        m_totales[i]->SetValue(AmountToText(DeCentavos(sumas[i])));
    m_grid->ForceRefresh();
}

void dlgAbonoI::OnDistribuir(wxCommandEvent&)
{
    LogLine("Distribuir");
    const Centavos monto = ACentavos(ParseAmount(m_abono->GetValue()).Valor);
    if (ACentavos(TotalPago) < monto) {
        ShowErrorBox(wxString("La cantidad capturada es mayor que el pago, Verifique !!!"));
        return;
    }
    const int rows = m_grid->GetNumberRows() - 1;
    std::vector<Centavos> subtotales;
    for (int r = 0; r < rows; ++r)
        subtotales.push_back(ACentavos(ParseAmount(m_grid->GetCellValue(r, ColSubTotal)).Valor));
    const std::vector<std::optional<Centavos>> pagos = DistribuyePago(monto, subtotales);
    for (int r = 0; r < rows; ++r) {
        if (pagos[r]) {
            m_grid->SetCellValue(r, ColPago, AmountToText(DeCentavos(*pagos[r])));
        } else {
            m_grid->SetCellValue(r, ColSubTotal, wxEmptyString);
            m_grid->SetCellValue(r, ColPago, wxEmptyString);
        }
    }
    CalculaTotales();
}

void dlgAbonoI::OnGuardar(wxCommandEvent&)
{
    LogLine("deposito");
    cSucursal sucursal;
    if (!RunGuarded([&] {
            sucursal.Clear();
            sucursal.SucursalID = gSucursalID;
            sucursal.Load();
        }))
        return;
    const int64_t tasa = ACentavos(sucursal.TasaIVA); // hundredths of a percent
    LogLine("Tasa IVA " + Numero(RoundAmount(sucursal.TasaIVA).Valor / 100));

    auto texto = [this](int r, int c) { return ToLatin1CString(m_grid->GetCellValue(r, c)); };
    auto importe = [this](int r, int c) { return ACentavos(ParseAmount(m_grid->GetCellValue(r, c)).Valor); };
    auto entero = [this](int r, int c) { return ReportNumber(m_grid->GetCellValue(r, c)); };

    const int rows = m_grid->GetNumberRows() - 1;
    std::vector<RenglonCaptura> renglones;
    for (int r = 0; r < rows; ++r) {
        RenglonCaptura rc;
        rc.referencia = texto(r, ColReferencia);
        rc.prestamoID = entero(r, ColPrestamoID);
        rc.adeudo.capital = importe(r, ColCapital);
        rc.adeudo.interes = importe(r, ColInteres);
        rc.adeudo.moratorio = importe(r, ColMoratorio);
        rc.adeudo.otros = importe(r, ColOtros);
        rc.adeudo.iva = importe(r, ColIva);
        rc.adeudo.subtotal = importe(r, ColSubTotal);
        rc.adeudo.saldo = importe(r, ColSaldo);
        rc.pago = importe(r, ColPago);
        rc.mov1 = importe(r, ColMov1);
        rc.mov2 = importe(r, ColMov2);
        renglones.push_back(rc);
    }
    // Every row is checked before anything is queued: a refusal leaves the maps and the window as they were.
    std::vector<std::optional<LineaPago>> lineas;
    const std::string refusal = PreparaPagos(renglones, tasa, ReglaIndividual(), lineas);
    if (!refusal.empty()) {
        ShowErrorBox(refusal);
        return;
    }

    const std::string concepto = ToLatin1CString(m_concepto->GetValue().Upper());
    const std::string serie = ToLatin1CString(gSerie);
    for (int r = 0; r < rows; ++r) {
        if (lineas[r]) {
            const LineaPago& linea = *lineas[r];
            const PartesPago& p = linea.partes;
            if (linea.completo) {
                LogLine(Numero(DeCentavos(renglones[r].adeudo.subtotal)));
            } else {
                LogLine("Aplicando pago incompleto ....");
                LogLine("Abono " + Numero(DeCentavos(renglones[r].pago)));
                std::vector<std::string> eco;
                RepartePago(renglones[r].adeudo, renglones[r].pago, tasa, ReglaIndividual(), &eco);
                for (const std::string& l : eco)
                    LogLine(l);
            }
            AbonoPrestamo.TransaccionID = 0;
            AbonoPrestamo.ClienteID = entero(r, ColClienteID);
            AbonoPrestamo.Numero = entero(r, ColReferencia);
            AbonoPrestamo.ReferenciaA = 0;
            AbonoPrestamo.IdRenglon = entero(r, ColPrestamoID);
            CopyBounded(AbonoPrestamo.Serie, serie);
            AbonoPrestamo.SetFecha(linea.completo ? Fecha : cFecha().Today());
            AbonoPrestamo.Capital = DeCentavos(p.capital);
            AbonoPrestamo.Interes = DeCentavos(p.interes);
            AbonoPrestamo.Moratorio = DeCentavos(p.moratorio);
            AbonoPrestamo.IVA = DeCentavos(p.iva);
            AbonoPrestamo.SubTotal = DeCentavos(p.importe);
            AbonoPrestamo.BonificacionInteres = ParseAmount(m_grid->GetCellValue(r, ColBonificacionInteres)).Valor;
            AbonoPrestamo.BonificacionMoratorio = ParseAmount(m_grid->GetCellValue(r, ColBonificacionMoratorio)).Valor;
            CopyBounded(AbonoPrestamo.Clave, texto(r, ColClave));
            AbonoPrestamo.Factura = 0;
            AbonoPrestamo.ReferenciaB = 0;
            AbonoPrestamo.Otros = DeCentavos(p.otros);
            CopyBounded(AbonoPrestamo.Concepto, concepto);
            AbonoPrestamo.NoPago = entero(r, ColNo);
            PendingLoanPayments[static_cast<int>(PendingLoanPayments.size()) + 1] = AbonoPrestamo;
        }
        const struct
        {
            int importe, contrato, producto;
        } depositos[] = {{ColMov1, ColContrato1, ColProducto1}, {ColMov2, ColContrato2, ColProducto2}};
        for (const auto& d : depositos) {
            const Centavos monto = importe(r, d.importe);
            if (monto <= 0 || entero(r, d.contrato) < 1)
                continue;
            cDeposito deposito;
            deposito.ClienteID = entero(r, ColClienteID);
            deposito.ReferenciaID = entero(r, ColReferencia);
            deposito.ContratoID = entero(r, d.contrato);
            CopyBounded(deposito.Serie, serie);
            deposito.SetFecha(cFecha().Today());
            CopyBounded(deposito.Producto, texto(r, d.producto));
            deposito.Importe = DeCentavos(monto);
            deposito.Efectivo = 0;
            CopyBounded(deposito.Clave, texto(r, ColClave));
            deposito.Concepto[0] = '\0';
            deposito.Costo = 0;
            PendingDeposits[static_cast<int>(PendingDeposits.size()) + 1] = deposito;
        }
    }
    EndModal(1);
}
