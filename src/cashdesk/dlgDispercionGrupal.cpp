// dlgDispercionGrupal: the group loan disbursement of the cash desk.
#include "cashdesk/dlgDispercionGrupal.h"
#include <vector>
#include "cashdesk/ItemWindow.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"

// Offers the client's loans awaiting disbursement and turns the chosen one into a pending
// disbursement for each row its group query returns. The constructor fills the list; saving asks
// for confirmation, queries the group again, collects the checked members in a local vector and
// only then touches PendingDisbursements. Both queries leave their rows in the session result,
// which the Result functions read and which is reset after use.
wxBEGIN_EVENT_TABLE(dlgDispercionGrupal, wxDialog)
    EVT_COMBOBOX(dlgDispercionGrupal::kPrestamoId, dlgDispercionGrupal::OnPrestamo)
    EVT_TOOL(dlgDispercionGrupal::kGuardarId, dlgDispercionGrupal::OnGuardar)
wxEND_EVENT_TABLE()

dlgDispercionGrupal::dlgDispercionGrupal(wxWindow* parent, long clienteID, cTransaccion* transaccion,
                                         const wxString& /*clave*/)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Dispersión Grupal"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_clienteID(clienteID), m_transaccion(transaccion)
{
    // The layout comes first because the guarded block appends to m_prestamos, which is created
    // there.
    BuildLayout();
    RunGuarded([this] {
        RunCommand(FormatCommand("SELECT * from sprestamosxdispersar(%li);", m_clienteID), Echo::Bare);
        for (int r = 0; r < ResultRows(); ++r) m_prestamos->Append(FromLatin1(ResultValue(r, 1)));
        SetSessionResult(nullptr);
    });
}

void dlgDispercionGrupal::BuildLayout()
{
    ItemWindowLayout layout = BeginItemWindow(this, kGuardarId);
    m_toolbar = layout.toolbar;
    m_prestamos = MakeReportChoice(layout.area, kPrestamoId, kAnchoLista, wxArrayString());
    AddItemRow(layout, wxString::FromUTF8("Préstamo:"), m_prestamos);
    EndItemWindow(this, layout, "Deposito");
}

void dlgDispercionGrupal::OnPrestamo(wxCommandEvent&)
{
    LogLine(ToLatin1CString(m_prestamos->GetValue()));
}

void dlgDispercionGrupal::OnGuardar(wxCommandEvent&)
{
    const int elegido = m_prestamos->GetSelection();
    // Checked before the question, so the teller is not asked to confirm an empty choice. This
    // runs outside the guarded block, hence the box and return instead of a Raise.
    if (elegido == wxNOT_FOUND) {
        ShowErrorBox(Latin1(kSeleccionePrestamo));
        return;
    }
    if (!AskPregunta("Dispersar Prestamos ?")) return;
    RunGuarded([&] {
        const std::string noPrestamo = CodigoDeEntrada(m_prestamos->GetString(elegido));
        LogLine("Buscar -" + noPrestamo + "-");
        // The members are read at the moment of saving, so their amounts and contracts do not come
        // from the list filled on opening.
        RunCommand(FormatCommand("SELECT * from sprestamosxdispersarg('%s');", noPrestamo), Echo::Bare);
        // Every member is checked before any is added: the group goes whole or not at all.
        std::vector<cDispersaCredito> integrantes;
        for (int r = 0; r < ResultRows(); ++r) {
            cDispersaCredito d;
            d.PrestamoID = ResultInt(r, 0);
            d.ClienteID = ResultInt(r, 1);
            CopyBounded(d.Clave, ResultValue(r, 2));
            d.ReferenciaID = ResultInt(r, 3);
            d.ImporteDispersado = ParseAmount(ResultValue(r, 5)).Valor;
            d.ContratoID = ResultInt(r, 6);
            CopyBounded(d.Serie, ToLatin1CString(gSerie));
            d.SetFecha(cFecha().Today());
            CopyBounded(d.Producto, "00");
            // A contract id of 0 refuses the whole group. The message names the member by Clave
            // or, when that is empty, by id: client 57 appears as "del cliente 57".
            if (d.ContratoID == 0) {
                const std::string clave = d.Clave[0] ? d.Clave : "del cliente " + std::to_string(d.ClienteID);
                ::Raise(Latin1("El integrante ") + clave + Latin1(" no tiene una cuenta AA activa, Verifique !!!"));
            }
            // A loan already waiting in the pending disbursements is refused here, so that saving
            // the same group twice does not queue it twice.
            if (DisbursementPending(d.PrestamoID)) ::Raise(PrestamoPendienteText(ResultValue(r, 4)));
            integrantes.push_back(d);
        }
        // Reset only after the loop, which reads its rows from this result.
        SetSessionResult(nullptr);
        // Not a group loan, or disbursed since the list was filled.
        if (integrantes.empty()) ::Raise(Latin1(kSeleccionePrestamo));
        // The size is read again on each pass, so the keys follow on: with two disbursements
        // pending, three members get keys 3, 4 and 5.
        for (const cDispersaCredito& d : integrantes) {
            LogLine(wxString::Format("%f", d.ImporteDispersado).ToStdString());
            PendingDisbursements[static_cast<int>(PendingDisbursements.size()) + 1] = d;
        }
        EndDialog(wxID_OK);
    });
}
