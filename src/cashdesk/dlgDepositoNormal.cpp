// dlgDepositoNormal: the normal deposit of the cash desk.
#include "cashdesk/dlgDepositoNormal.h"
#include <wx/sizer.h>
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
} // namespace

wxBEGIN_EVENT_TABLE(dlgDepositoNormal, wxDialog)
    EVT_COMBOBOX(kContratoId, dlgDepositoNormal::OnAplicarA)
    EVT_TOOL(kGuardarId, dlgDepositoNormal::OnGuardar)
wxEND_EVENT_TABLE()

dlgDepositoNormal::dlgDepositoNormal(wxWindow* parent, long clienteID, cTransaccion* transaccion,
                                     const wxString& clave)
    : wxDialog(parent, wxID_ANY, "Deposito", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_clienteID(clienteID), m_transaccion(transaccion)
{
    BuildLayout();
    OpenItemWindow([this] { FillContratos(); }, m_deposito, clienteID, clave, m_cantidad);
}

void dlgDepositoNormal::BuildLayout()
{
    ItemWindowLayout layout = BeginItemWindow(this, kGuardarId);
    m_toolbar = layout.toolbar;
    wxWindow* area = layout.area;
    m_cantidad = new wxTextCtrl(area, kCantidadId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    m_cantidad->SetMaxLength(15);
    SetWidthInUnits(m_cantidad, 16);
    AddItemRow(layout, "Cantidad:", m_cantidad);

    m_contratos = new wxPenStyleComboBox(area, kContratoId, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                         wxArrayString(), wxCB_READONLY);
    SetReportChoiceButtons(m_contratos);
    AddItemRow(layout, "Aplicar A:", m_contratos);

    m_producto = MakeShownBox(area, wxID_ANY, 0, 4, 5);
    m_descripcion = MakeShownBox(area, wxID_ANY, 0, 40, 41);
    AddItemRow(layout, m_producto, m_descripcion);

    m_concepto = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1), wxTE_MULTILINE);
    LimitTextLength(m_concepto, 120);
    AddItemRow(layout, "Concepto:", m_concepto);

    m_costo = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    m_costo->SetMaxLength(15);
    SetWidthInUnits(m_costo, 16);
    AddItemRow(layout, "Costo:", m_costo);
    EndItemWindow(this, layout, "Deposito");
}

void dlgDepositoNormal::FillContratos()
{
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li);", m_clienteID), Echo::Bare);
    for (int r = 0; r < ResultRows(); ++r) {
        const cProductoP* producto = ProductoPorCodigo(ResultValue(r, 3));
        // Investments are funded through their own window; a product the catalogue does not know yet
        // cannot be told from one.
        if (!producto || producto->ClasificacionProductoID == 2) continue;
        m_contratos->Append(ContractEntry(ResultValue(r, 3), ResultInt(r, 8)));
    }
}

int32_t dlgDepositoNormal::ContratoDelNumero(long numero)
{
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li);", m_clienteID), Echo::Bare);
    const int fila = ContractRowOfNumber(numero);
    const int32_t contrato = fila < 0 ? 0 : ResultInt(fila, 0);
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
        if (elegido == wxNOT_FOUND) ::Raise(Latin1(kSeleccioneContrato));
        const wxString entrada = m_contratos->GetString(elegido);
        const double importe = ParseAmount(m_cantidad->GetValue()).Valor;
        const double costo = ParseAmount(m_costo->GetValue()).Valor;
        if (!(importe > 0) || costo < 0) ::Raise(Latin1(kImporteNoPositivo));

        const std::string codigo = ProductoDeEntrada(entrada);
        const long numero = NumeroDeEntrada(entrada);
        LogLine("Contrato --> " + std::to_string(numero));
        const int32_t contrato = ContratoDelNumero(numero);
        // The contract went away since the list was filled.
        if (contrato == 0) ::Raise(Latin1(kSeleccioneContrato));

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
