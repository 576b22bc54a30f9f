// The contract form of the normal deposit and the withdrawal.
#include "cashdesk/FormaContrato.h"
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
#include "common/ZelvoError.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/cProductoP.h"
#include "model/cTransaccion.h"

namespace {
const char* const kSinContrato = "Seleccione el contrato, Verifique !!!";
const char* const kImporteNoPositivo = "El importe debe ser mayor a cero, Verifique !!!";

// The contract id of a number among the client's contracts, asked again; 0 when none has it.
int32_t ContratoDelNumero(long clienteID, long numero)
{
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li);", clienteID), Echo::Bare);
    int32_t contrato = 0;
    for (int r = 0; r < ResultRows(); ++r)
        if (ResultInt(r, 8) == numero) {
            contrato = ResultInt(r, 0);
            break;
        }
    SetSessionResult(nullptr);
    return contrato;
}
} // namespace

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

void FormaContrato::Build(wxDialog* dialog, const wxString& pagina, bool conCosto)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    toolbar = MakeReportToolBar(dialog);
    AddReportTool(toolbar, kGuardarId, " F10-Guardar", " Guardar", "guardar");
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    auto* libro = new wxNotebook(dialog, wxID_ANY);
    auto* panel = new wxPanel(libro);
    auto* caja = new wxStaticBoxSizer(wxVERTICAL, panel, wxEmptyString);
    wxWindow* area = caja->GetStaticBox();
    auto* celdas = new wxFlexGridSizer(2, 5, 5);
    const wxSizerFlags etiqueta = wxSizerFlags().Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    const wxSizerFlags campo = wxSizerFlags().Align(wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);

    celdas->Add(new wxStaticText(area, wxID_ANY, " "));
    celdas->Add(new wxStaticText(area, wxID_ANY, " "));

    celdas->Add(new wxStaticText(area, wxID_ANY, "Cantidad:"), etiqueta);
    cantidad = new wxTextCtrl(area, kCantidadId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    cantidad->SetMaxLength(15);
    SetWidthInUnits(cantidad, 16);
    celdas->Add(cantidad, campo);

    celdas->Add(new wxStaticText(area, wxID_ANY, "Aplicar A:"), etiqueta);
    contratos = new wxPenStyleComboBox(area, kContratoId, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                       wxArrayString(), wxCB_READONLY);
    SetReportChoiceButtons(contratos);
    celdas->Add(contratos, campo);

    const wxColour gris(180, 180, 180), azul(0, 0, 150);
    producto = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    producto->SetMaxLength(4);
    SetWidthInUnits(producto, 5);
    descripcion = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    descripcion->SetMaxLength(40);
    SetWidthInUnits(descripcion, 41);
    for (wxTextCtrl* t : {producto, descripcion}) {
        t->SetBackgroundColour(gris);
        t->SetForegroundColour(azul);
    }
    celdas->Add(producto, etiqueta);
    celdas->Add(descripcion, campo);

    celdas->Add(new wxStaticText(area, wxID_ANY, "Concepto:"), etiqueta);
    concepto = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1), wxTE_MULTILINE);
    LimitTextLength(concepto, 120);
    celdas->Add(concepto, campo);

    if (conCosto) {
        celdas->Add(new wxStaticText(area, wxID_ANY, "Costo:"), etiqueta);
        costo = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
        costo->SetMaxLength(15);
        SetWidthInUnits(costo, 16);
        celdas->Add(costo, campo);
    }

    caja->Add(celdas, wxSizerFlags().Border(wxALL, 5));
    auto* paginaSizer = new wxBoxSizer(wxVERTICAL);
    paginaSizer->Add(caja, wxSizerFlags(1).Expand().Border(wxALL, 5));
    panel->SetSizer(paginaSizer);
    libro->AddPage(panel, pagina);
    top->Add(libro, wxSizerFlags(1).Expand().Border(wxALL, 5));

    wxAcceleratorEntry keys[1];
    keys[0].Set(wxACCEL_NORMAL, WXK_F10, kGuardarId);
    dialog->SetAcceleratorTable(wxAcceleratorTable(1, keys));
    dialog->SetSizerAndFit(top);
    dialog->Centre(wxBOTH);
}

void FormaContrato::FillContratos(long clienteID)
{
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li);", clienteID), Echo::Bare);
    for (int r = 0; r < ResultRows(); ++r) {
        const cProductoP* p = ProductoPorCodigo(ResultValue(r, 3));
        // Investments are funded through their own window; a product the catalogue does not know yet
        // cannot be told from one.
        if (!p || p->ClasificacionProductoID == 2) continue;
        contratos->Append(
            wxString::Format("%s %06ld", FromLatin1(ResultValue(r, 3)), static_cast<long>(ResultInt(r, 8))));
    }
}

void FormaContrato::Open(wxDialog* dialog, const wxString& pagina, bool conCosto, long clienteID, cLineaCaja& linea)
{
    Build(dialog, pagina, conCosto);
    std::string failure;
    try {
        FillContratos(clienteID);
    } catch (const ZelvoError& e) {
        failure = e.Text();
    }
    SetSessionResult(nullptr);
    linea.ClienteID = static_cast<int32_t>(clienteID);
    linea.ReferenciaID = 0;
    CopyBounded(linea.Serie, ToLatin1CString(gSerie));
    linea.SetFecha(cFecha().Today());
    cantidad->SetFocus();
    if (!failure.empty()) ShowErrorBox(failure);
}

void FormaContrato::ShowProducto()
{
    const wxString entrada = contratos->GetValue();
    LogLine(ToLatin1CString(entrada));
    const std::string codigo = ProductoDeEntrada(entrada);
    producto->ChangeValue(FromLatin1(codigo));
    const cProductoP* p = ProductoPorCodigo(codigo.c_str());
    descripcion->ChangeValue(p ? FromLatin1(p->Descripcion) : wxString());
}

FormaContrato::Captura FormaContrato::Take(long clienteID) const
{
    const int elegido = contratos->GetSelection();
    if (elegido == wxNOT_FOUND) Raise(Latin1(kSinContrato));
    const wxString entrada = contratos->GetString(elegido);
    Captura captura;
    captura.importe = ParseAmount(cantidad->GetValue()).Valor;
    captura.costo = costo ? ParseAmount(costo->GetValue()).Valor : 0;
    if (!(captura.importe > 0) || captura.costo < 0) Raise(Latin1(kImporteNoPositivo));

    captura.producto = ProductoDeEntrada(entrada);
    const long numero = NumeroDeEntrada(entrada);
    LogLine("Contrato --> " + std::to_string(numero));
    captura.contratoID = ContratoDelNumero(clienteID, numero);
    // The contract went away since the list was filled.
    if (captura.contratoID == 0) Raise(Latin1(kSinContrato));
    wxString texto = concepto->GetValue();
    texto.Trim(true);
    captura.concepto = ToLatin1CString(texto);
    return captura;
}
