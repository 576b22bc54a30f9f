// dlgDepositoi: the deposit chooser of the cash desk.
#include "cashdesk/dlgDepositoi.h"
#include <wx/sizer.h>
#include "cashdesk/dlgCargaDepositos.h"
#include "cashdesk/dlgDepositoNormal.h"
#include "cashdesk/dlgDispercionGrupal.h"
#include "cashdesk/dlgDispercionIndividual.h"
#include "common/EditorKeys.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "savings/dlgInversion.h"
#include "servicing/dlgAbonoGrupal.h"
#include "servicing/dlgAbonoI.h"
#include "servicing/dlgAbonosAut.h"

// Shows four toolbars of two tools each and sends every tool to a handler that creates one
// operation window. The handlers pass on the client and, as the operation needs, the transaction,
// the key text and the date, then leave the rest to Run, which ends the chooser after that single
// operation. A tool id is also the index of its texts and decides its toolbar, so the enum,
// kHerramientas and ToolBarOf depend on the same order.
wxBEGIN_EVENT_TABLE(dlgDepositoi, wxDialog)
    EVT_TOOL(dlgDepositoi::kNormal, dlgDepositoi::OnNormal)
    EVT_TOOL(dlgDepositoi::kInversion, dlgDepositoi::OnInversion)
    EVT_TOOL(dlgDepositoi::kDispersionIndividual, dlgDepositoi::OnDispersionIndividual)
    EVT_TOOL(dlgDepositoi::kDispersionGrupal, dlgDepositoi::OnDispersionGrupal)
    EVT_TOOL(dlgDepositoi::kAbonoIndividual, dlgDepositoi::OnAbonoIndividual)
    EVT_TOOL(dlgDepositoi::kAbonoGrupal, dlgDepositoi::OnAbonoGrupal)
    EVT_TOOL(dlgDepositoi::kCargaDepositos, dlgDepositoi::OnCargaDepositos)
    EVT_TOOL(dlgDepositoi::kAbonosAutomaticos, dlgDepositoi::OnAbonosAutomaticos)
wxEND_EVENT_TABLE()

namespace {

// The texts of one tool. The length counts characters of the decoded label, not UTF-8 bytes, so an
// accented letter counts once.
struct Herramienta
{
    const char* etiqueta; // UTF-8, before its trailing blanks
    size_t largo;         // with them
    const char* ayuda;
};

// Indexed by tool id: a row moved here without moving its enum value would put the wrong label on
// a tool.
const Herramienta kHerramientas[dlgDepositoi::kNumHerramientas] = {
    {" F2-Normal", 32, " Realizar Depósito Normal"},
    {" F3-Inversión", 27, " Realizar Depósito de Inversión"},
    {" F6-Dispersión Individual", 27, " Realizar Dispersión Individual de Crédito"},
    {" F7-Dispersión Grupal", 27, " Realizar Dispersión de Crédito Grupal"},
    {" F11-Abono Individual", 27, " Realizar Abono a Crédito Individual"},
    {" F12-Abono Grupal", 27, " Realizar Abono a Crédito Grupal"},
    {" Cargar Depositos", 23, " Realizar Carga Masiva de Depositos"},
    {" Abonos Automaticos", 29, " Realizar Abonos Automaticos"},
};

} // namespace

dlgDepositoi::dlgDepositoi(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave,
                           int anio, int mes, int dia)
    : wxDialog(parent, wxID_ANY, "Deposito", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_clienteID(clienteID), m_transaccion(transaccion), m_clave(clave)
{
    // The date comes from the caller, not from the clock, and is handed on to the loan payment and
    // automatic payment windows.
    m_fecha.Set(anio, mes, dia);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(20);
    for (int b = 0; b < 4; ++b) {
        m_barras[b] = MakeReportToolBar(this);
        // Toolbar b holds tools 2b and 2b + 1: for b = 2 these are 4 and 5, the two loan payments.
        // ToolBarOf reverses this with tool / 2.
        for (int t = 2 * b; t < 2 * b + 2; ++t) {
            if (t % 2 == 1) m_barras[b]->AddSeparator();
            wxString etiqueta = wxString::FromUTF8(kHerramientas[t].etiqueta);
            // Pads the label with blanks up to its set length: " F2-Normal" has 10 characters, so
            // 22 are added to reach 32. The test also keeps the unsigned subtraction from wrapping
            // round if a label is longer than its length.
            if (etiqueta.length() < kHerramientas[t].largo)
                etiqueta.append(kHerramientas[t].largo - etiqueta.length(), ' ');
            AddReportTool(m_barras[b], t, etiqueta, wxString::FromUTF8(kHerramientas[t].ayuda), "nuevo");
        }
        // wxToolBar needs Realize after its tools are added, or they may not appear.
        m_barras[b]->Realize();
        top->Add(m_barras[b], wxSizerFlags().Expand());
        top->AddSpacer(20);
    }
    // The keys the first six tools name.
    SetFunctionKeys(this, {{WXK_F2, 0}, {WXK_F3, 1}, {WXK_F6, 2}, {WXK_F7, 3}, {WXK_F11, 4}, {WXK_F12, 5}});
    // Fitted before centring, because the centred position depends on the final size.
    SetSizerAndFit(top);
    Centre(wxBOTH);
}

// The window must come from new, since Destroy is what frees it. ShowModal's result is not read,
// so cancelling the operation closes the chooser just as saving does, and Close(true) does not let
// a handler veto that.
void dlgDepositoi::Run(wxDialog* operacion)
{
    operacion->ShowModal();
    operacion->Destroy();
    Close(true);
}

void dlgDepositoi::OnNormal(wxCommandEvent&)
{
    LogLine("Dep. Normal");
    Run(new dlgDepositoNormal(this, m_clienteID, m_transaccion, m_clave));
}

void dlgDepositoi::OnInversion(wxCommandEvent&)
{
    LogLine("Dep. Inversion");
    Run(new dlgInversion(this, m_clienteID, m_transaccion, m_clave));
}

void dlgDepositoi::OnDispersionIndividual(wxCommandEvent&)
{
    LogLine("Dispercion individual");
    Run(new dlgDispercionIndividual(this, m_clienteID, m_transaccion, m_clave));
}

void dlgDepositoi::OnDispersionGrupal(wxCommandEvent&)
{
    LogLine("Dispercion Grupal");
    Run(new dlgDispercionGrupal(this, m_clienteID, m_transaccion, m_clave));
}

void dlgDepositoi::OnAbonoIndividual(wxCommandEvent&)
{
    LogLine("Abono Individual");
    LogLine(ToLatin1CString(m_clave));
    // The loan payment windows receive the date but not the transaction, unlike the deposit and
    // disbursement windows.
    Run(new dlgAbonoI(this, m_clienteID, m_clave, m_fecha));
}

void dlgDepositoi::OnAbonoGrupal(wxCommandEvent&)
{
    LogLine("Abono Grupal");
    Run(new dlgAbonoGrupal(this, m_clienteID, m_clave, m_fecha));
}

void dlgDepositoi::OnCargaDepositos(wxCommandEvent&)
{
    LogLine("Carga de depositos masivos");
    // The file load takes neither the transaction nor the date, only the client and the key text.
    Run(new dlgCargaDepositos(this, m_clienteID, m_clave));
}

void dlgDepositoi::OnAbonosAutomaticos(wxCommandEvent&)
{
    LogLine("Abonos Automaticos");
    Run(new dlgAbonosAut(this, m_clienteID, m_clave, m_fecha));
}
