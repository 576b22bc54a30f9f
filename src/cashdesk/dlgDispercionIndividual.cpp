// dlgDispercionIndividual: the individual loan disbursement of the cash desk.
#include "cashdesk/dlgDispercionIndividual.h"
#include "cashdesk/ItemWindow.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"

// Queues the disbursement of one loan into one contract of the client. Opening fills both lists
// through OpenItemWindow, and choosing a loan shows the amount carried in its entry. Saving does
// not rely on those texts for ids or amounts: it takes only the two numbers from the chosen
// entries, finds their rows in fresh queries, and adds to PendingDisbursements once every check
// has passed. Both lookups share the one session result, so each must be read before the next
// command runs.
wxBEGIN_EVENT_TABLE(dlgDispercionIndividual, wxDialog)
    EVT_COMBOBOX(dlgDispercionIndividual::kPrestamoId, dlgDispercionIndividual::OnPrestamo)
    EVT_COMBOBOX(dlgDispercionIndividual::kContratoId, dlgDispercionIndividual::OnContrato)
    EVT_TOOL(dlgDispercionIndividual::kGuardarId, dlgDispercionIndividual::OnGuardar)
wxEND_EVENT_TABLE()

dlgDispercionIndividual::dlgDispercionIndividual(wxWindow* parent, long clienteID, cTransaccion* transaccion,
                                                 const wxString& clave)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Dispersión Individual"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_clienteID(clienteID), m_transaccion(transaccion)
{
    // Must come before OpenItemWindow: FillListas appends to the lists, and m_cantidad is passed
    // by its current value.
    BuildLayout();
    OpenItemWindow([this] { FillListas(); }, m_dispersion, clienteID, clave, m_cantidad);
}

void dlgDispercionIndividual::BuildLayout()
{
    ItemWindowLayout layout = BeginItemWindow(this, kGuardarId);
    m_toolbar = layout.toolbar;
    m_prestamos = MakeReportChoice(layout.area, kPrestamoId, kAnchoLista, wxArrayString());
    AddItemRow(layout, "Prestamo:", m_prestamos);
    m_cantidad = MakeShownBox(layout.area, kCantidadId, wxTE_RIGHT, 30, 16);
    AddItemRow(layout, "Cantidad:", m_cantidad);
    m_contratos = MakeReportChoice(layout.area, kContratoId, kAnchoLista, wxArrayString());
    AddItemRow(layout, "Aplicar A:", m_contratos);
    EndItemWindow(this, layout, wxString::FromUTF8("Depósito"));
}

// Fills both lists, one after the other, because the second command replaces the result that the
// loan loop reads. A loan entry is its number, a blank and its amount, the form OnPrestamo takes
// apart again.
void dlgDispercionIndividual::FillListas()
{
    RunCommand(FormatCommand("SELECT * from sprestamosxdispersar(%li);", m_clienteID), Echo::Bare);
    for (int r = 0; r < ResultRows(); ++r)
        m_prestamos->Append(FromLatin1(ResultValue(r, 1)) + " " + AmountToText(ParseAmount(ResultValue(r, 2))));
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li) where rtrim(productopid)='AA';", m_clienteID),
               Echo::Bare);
    // The loan goes only into an active account: a cancelled or matured one is not offered.
    for (int r = 0; r < ResultRows(); ++r)
        if (ResultInt(r, 18) == 1) m_contratos->Append(ContractEntry(ResultValue(r, 3), ResultInt(r, 8)));
}

void dlgDispercionIndividual::OnPrestamo(wxCommandEvent&)
{
    const wxString entrada = m_prestamos->GetValue();
    // Splits at the first blank: in "1234 500.00" it is at position 4, and the text from position
    // 5, "500.00", is shown. An entry without a blank empties the box.
    const int blanco = entrada.Find(' ');
    wxString cantidad = blanco == wxNOT_FOUND ? wxString() : entrada.Mid(static_cast<size_t>(blanco) + 1);
    // ChangeValue sets the text without sending a text event, which SetValue would do.
    m_cantidad->ChangeValue(cantidad.Trim(true));
}

void dlgDispercionIndividual::OnContrato(wxCommandEvent&)
{
    LogLine(ToLatin1CString(m_contratos->GetValue()));
}

void dlgDispercionIndividual::OnGuardar(wxCommandEvent&)
{
    // Each refusal is raised inside the guarded block and before EndDialog, so the window stays
    // open for another choice.
    RunGuarded([this] {
        const int prestamoElegido = m_prestamos->GetSelection();
        if (prestamoElegido == wxNOT_FOUND) ::Raise(Latin1(kSeleccionePrestamo));
        const int contratoElegido = m_contratos->GetSelection();
        if (contratoElegido == wxNOT_FOUND) ::Raise(Latin1(kSeleccioneContrato));
        // A copy of the opening record, stored back in m_dispersion only after the entry has been
        // queued.
        cDispersaCredito dispersion(m_dispersion);
        CopyBounded(dispersion.Producto, "00");

        const long numero = NumeroDeEntrada(m_contratos->GetString(contratoElegido));
        LogLine("Contrato --> " + std::to_string(numero));
        RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li);", m_clienteID), Echo::Bare);
        // The query here has no product filter, so the row is found by contract number. A negative
        // row means no match and must be tested before any column is read.
        const int fila = ContractRowOfNumber(numero);
        // The account was closed since the list was filled.
        if (fila < 0 || ResultInt(fila, 18) != 1) ::Raise(Latin1(kSeleccioneContrato));
        // Read now, because the loan query below replaces this result.
        dispersion.ContratoID = ResultInt(fila, 0);
        LogLine("contratoid encontrado ");

        const std::string noPrestamo = CodigoDeEntrada(m_prestamos->GetString(prestamoElegido));
        LogLine("Buscar -" + noPrestamo + "-");
        RunCommand(FormatCommand("SELECT * from sprestamosxdispersar(%li);", m_clienteID), Echo::Bare);
        bool encontrado = false;
        // Stops at the first row with the chosen number and takes the loan id and amount from it,
        // not from the text on display.
        for (int r = 0; r < ResultRows() && !encontrado; ++r) {
            std::string numeroFila = ResultValue(r, 1);
            LogLine("-" + numeroFila + "-");
            // Trailing blanks would make the comparison fail. For "1234  " the last other
            // character is at 3, so the text is erased from 4 on; for an all-blank value npos + 1
            // wraps to 0 and everything is erased.
            numeroFila.erase(numeroFila.find_last_not_of(" \t\r\n") + 1);
            if (numeroFila != noPrestamo) continue;
            LogLine("Prestamo encontrado");
            dispersion.PrestamoID = ResultInt(r, 0);
            dispersion.ImporteDispersado = ParseAmount(ResultValue(r, 2)).Valor;
            encontrado = true;
        }
        SetSessionResult(nullptr);
        // Disbursed since the list was filled.
        if (!encontrado) ::Raise(Latin1(kSeleccionePrestamo));
        if (DisbursementPending(dispersion.PrestamoID)) ::Raise(PrestamoPendienteText(noPrestamo));
        LogLine(wxString::Format("%f", dispersion.ImporteDispersado).ToStdString());
        // The next key is the size plus one, the same numbering as in the group window: after one
        // pending disbursement this is key 2.
        PendingDisbursements[static_cast<int>(PendingDisbursements.size()) + 1] = dispersion;
        m_dispersion = dispersion;
        EndDialog(wxID_OK);
    });
}
