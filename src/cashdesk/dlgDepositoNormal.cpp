// dlgDepositoNormal: the normal deposit of the cash desk.
#include "cashdesk/dlgDepositoNormal.h"
#include <cstdlib>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "cashdesk/MovimientosPendientes.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/cProductoP.h"

namespace {
enum { kCantidadId = 10005, kContratoId = 10006, kGuardarId = 10009 };
const char* const kSinContrato = "Seleccione el contrato, Verifique !!!";
const char* const kImporteNoPositivo = "El importe debe ser mayor a cero, Verifique !!!";
} // namespace

wxBEGIN_EVENT_TABLE(dlgDepositoNormal, wxDialog)
    EVT_COMBOBOX(kContratoId, dlgDepositoNormal::OnAplicarA)
    EVT_TOOL(kGuardarId, dlgDepositoNormal::OnGuardar)
wxEND_EVENT_TABLE()

std::string ProductoDeEntrada(const wxString& entrada)
{
    const std::string texto = ToLatin1CString(entrada);
    return texto.substr(0, texto.find(' '));
}

long NumeroDeEntrada(const wxString& entrada)
{
    const std::string texto = ToLatin1CString(entrada);
    const size_t blanco = texto.find(' ');
    return blanco == std::string::npos ? 0 : std::strtol(texto.c_str() + blanco + 1, nullptr, 10);
}

dlgDepositoNormal::dlgDepositoNormal(wxWindow* parent, long clienteID, cTransaccion* transaccion,
                                     const wxString& clave)
    : wxDialog(parent, wxID_ANY, "Deposito", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_clienteID(clienteID), m_transaccion(transaccion)
{
    BuildLayout();
    std::string failure;
    try {
        FillContratos();
    } catch (const ZelvoError& e) {
        failure = e.Text();
    }
    SetSessionResult(nullptr);
    // Every id and amount starts at 0 (the record's own defaults).
    m_deposito.ClienteID = static_cast<int32_t>(clienteID);
    m_deposito.ReferenciaID = 0;
    CopyBounded(m_deposito.Clave, ToLatin1CString(clave));
    CopyBounded(m_deposito.Serie, ToLatin1CString(gSerie));
    m_deposito.SetFecha(cFecha().Today());
    m_cantidad->SetFocus();
    if (!failure.empty()) ShowErrorBox(failure);
}

void dlgDepositoNormal::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeReportToolBar(this);
    AddReportTool(m_toolbar, kGuardarId, " F10-Guardar", " Guardar", "guardar");
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags().Expand());

    auto* libro = new wxNotebook(this, wxID_ANY);
    auto* pagina = new wxPanel(libro);
    auto* caja = new wxStaticBoxSizer(wxVERTICAL, pagina, wxEmptyString);
    wxWindow* area = caja->GetStaticBox();
    auto* celdas = new wxFlexGridSizer(2, 5, 5);
    const wxSizerFlags etiqueta = wxSizerFlags().Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    const wxSizerFlags campo = wxSizerFlags().Align(wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);

    celdas->Add(new wxStaticText(area, wxID_ANY, " "));
    celdas->Add(new wxStaticText(area, wxID_ANY, " "));

    celdas->Add(new wxStaticText(area, wxID_ANY, "Cantidad:"), etiqueta);
    m_cantidad = new wxTextCtrl(area, kCantidadId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    m_cantidad->SetMaxLength(15);
    SetWidthInUnits(m_cantidad, 16);
    celdas->Add(m_cantidad, campo);

    celdas->Add(new wxStaticText(area, wxID_ANY, "Aplicar A:"), etiqueta);
    m_contratos = new wxPenStyleComboBox(area, kContratoId, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                         wxArrayString(), wxCB_READONLY);
    SetReportChoiceButtons(m_contratos);
    celdas->Add(m_contratos, campo);

    const wxColour gris(180, 180, 180), azul(0, 0, 150);
    m_producto = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_producto->SetMaxLength(4);
    SetWidthInUnits(m_producto, 5);
    m_descripcion = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_descripcion->SetMaxLength(40);
    SetWidthInUnits(m_descripcion, 41);
    for (wxTextCtrl* t : {m_producto, m_descripcion}) {
        t->SetBackgroundColour(gris);
        t->SetForegroundColour(azul);
    }
    celdas->Add(m_producto, etiqueta);
    celdas->Add(m_descripcion, campo);

    celdas->Add(new wxStaticText(area, wxID_ANY, "Concepto:"), etiqueta);
    m_concepto = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1), wxTE_MULTILINE);
    LimitTextLength(m_concepto, 120);
    celdas->Add(m_concepto, campo);

    celdas->Add(new wxStaticText(area, wxID_ANY, "Costo:"), etiqueta);
    m_costo = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    m_costo->SetMaxLength(15);
    SetWidthInUnits(m_costo, 16);
    celdas->Add(m_costo, campo);

    caja->Add(celdas, wxSizerFlags().Border(wxALL, 5));
    auto* paginaSizer = new wxBoxSizer(wxVERTICAL);
    paginaSizer->Add(caja, wxSizerFlags(1).Expand().Border(wxALL, 5));
    pagina->SetSizer(paginaSizer);
    libro->AddPage(pagina, "Deposito");
    top->Add(libro, wxSizerFlags(1).Expand().Border(wxALL, 5));

    wxAcceleratorEntry keys[1];
    keys[0].Set(wxACCEL_NORMAL, WXK_F10, kGuardarId);
    SetAcceleratorTable(wxAcceleratorTable(1, keys));
    SetSizerAndFit(top);
    Centre(wxBOTH);
}

void dlgDepositoNormal::FillContratos()
{
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li);", m_clienteID), Echo::Bare);
    for (int r = 0; r < ResultRows(); ++r) {
        const cProductoP* producto = ProductoPorCodigo(ResultValue(r, 3));
        // Investments are funded through their own window; a product the catalogue does not know yet
        // cannot be told from one.
        if (!producto || producto->ClasificacionProductoID == 2) continue;
        m_contratos->Append(
            wxString::Format("%s %06ld", FromLatin1(ResultValue(r, 3)), static_cast<long>(ResultInt(r, 8))));
    }
}

int32_t dlgDepositoNormal::ContratoDelNumero(long numero)
{
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li);", m_clienteID), Echo::Bare);
    int32_t contrato = 0;
    for (int r = 0; r < ResultRows(); ++r)
        if (ResultInt(r, 8) == numero) {
            contrato = ResultInt(r, 0);
            break;
        }
    SetSessionResult(nullptr);
    return contrato;
}

void dlgDepositoNormal::OnAplicarA(wxCommandEvent&)
{
    const wxString entrada = m_contratos->GetValue();
    LogLine(ToLatin1CString(entrada));
    const std::string codigo = ProductoDeEntrada(entrada);
    m_producto->ChangeValue(FromLatin1(codigo));
    const cProductoP* producto = ProductoPorCodigo(codigo.c_str());
    m_descripcion->ChangeValue(producto ? FromLatin1(producto->Descripcion) : wxString());
}

void dlgDepositoNormal::OnGuardar(wxCommandEvent&)
{
    RunGuarded([this] {
        const int elegido = m_contratos->GetSelection();
        if (elegido == wxNOT_FOUND) ::Raise(Latin1(kSinContrato));
        const wxString entrada = m_contratos->GetString(elegido);
        const double importe = ParseAmount(m_cantidad->GetValue()).Valor;
        const double costo = ParseAmount(m_costo->GetValue()).Valor;
        if (!(importe > 0) || costo < 0) ::Raise(Latin1(kImporteNoPositivo));

        const std::string codigo = ProductoDeEntrada(entrada);
        const long numero = NumeroDeEntrada(entrada);
        LogLine("Contrato --> " + std::to_string(numero));
        const int32_t contrato = ContratoDelNumero(numero);
        // The contract went away since the list was filled.
        if (contrato == 0) ::Raise(Latin1(kSinContrato));

        cDeposito deposito(m_deposito);
        CopyBounded(deposito.Producto, codigo);
        deposito.ContratoID = contrato;
        deposito.Importe = importe;
        deposito.Efectivo = 0;
        wxString concepto = m_concepto->GetValue();
        concepto.Trim(true);
        CopyBounded(deposito.Concepto, ToLatin1CString(concepto));
        deposito.Costo = costo;
        LogLine(wxString::Format("%f", importe).ToStdString());
        PendingDeposits[static_cast<int>(PendingDeposits.size()) + 1] = deposito;
        m_deposito = deposito;
        EndDialog(wxID_OK);
    });
}
