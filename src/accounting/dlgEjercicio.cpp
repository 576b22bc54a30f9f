// dlgEjercicio on speriodocierreejercicio and pcierraejercicio.
#include "accounting/dlgEjercicio.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/AccountChoice.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"

namespace {
// Shows the closing period of a fiscal year and closes that year through pcierraejercicio.
// LlenaGrid remembers the year it listed in m_ejercicioMostrado, and OnCerrar refuses to go on
// when the year typed is a different one. The marked rows only have to exist: which ones they are
// is not sent, as the call takes just the account, the serie and the year. A successful close also
// closes the window; a refusal or failure leaves it open as it was.
enum {
    kActualizarId = 10005,
    kCerrarId = 10006,
    kEjercicioId = 10007,
    kCuentaId = 10008,
    kBuscarId = 10009,
    kAyudaId = 10010
};
const int kHelpTopic = 22;
} // namespace

wxBEGIN_EVENT_TABLE(dlgEjercicio, wxDialog)
    EVT_MENU(kActualizarId, dlgEjercicio::OnActualizar)
    EVT_MENU(kCerrarId, dlgEjercicio::OnCerrar)
    EVT_MENU(kBuscarId, dlgEjercicio::OnBuscar)
    EVT_MENU(kAyudaId, dlgEjercicio::OnAyuda)
    EVT_COMBOBOX(kCuentaId, dlgEjercicio::OnCuenta)
wxEND_EVENT_TABLE()

dlgEjercicio::dlgEjercicio(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Ejercicio", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_table(this)
{
    wxStaticBoxSizer* box = m_table.StartWindow(this, kActualizarId, {{kCerrarId, " Cerrar"}});
    wxWindow* area = box->GetStaticBox();
    box->Add(new wxStaticText(area, wxID_ANY, "Cuenta:", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
             FilterCell());
    AccountChoiceField cuenta = MakeAccountChoiceField(area, kCuentaId, kBuscarId, AccountChoiceEntries(), -1);
    m_cuenta = cuenta.choice;
    box->Add(cuenta.cell, wxSizerFlags().CentreVertical());
    m_ejercicio = AddFilterField(box, area, wxID_ANY, "     Ejercicio:", kEjercicioId, 10, 11, CurrentYearText());
    m_table.FinishWindow(this, kActualizarId, kAyudaId);
    // Comes last because it reads m_ejercicio and fills m_table; the window so opens with the
    // current year listed.
    LlenaGrid();
}

dlgEjercicio::~dlgEjercicio() = default;

void dlgEjercicio::LlenaGrid()
{
    // Kept as a number, through the same conversion OnCerrar uses, so the two years are compared
    // by value and not as typed text.
    m_ejercicioMostrado = ReportNumber(m_ejercicio->GetValue());
    m_table.Fill(FormatCommand("select * from speriodocierreejercicio(%i);", m_ejercicioMostrado));
}

void dlgEjercicio::OnActualizar(wxCommandEvent&) { LlenaGrid(); }

// Checks the year, the marks and the account in that order and stops at the first that fails, with
// its own message.
void dlgEjercicio::OnCerrar(wxCommandEvent&)
{
    LogLine("Cerrando ejercicio");
    const int32_t ejercicio = ReportNumber(m_ejercicio->GetValue());
    // Everything the close needs is checked before the question; nothing is sent for a refusal.
    if (ejercicio != m_ejercicioMostrado) {
        ShowErrorBox(wxString("Actualice primero"));
        return;
    }
    // One marked row or twelve lead to the same single call; with none marked the close is
    // refused.
    if (!m_table.AnyMarked()) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return;
    }
    // Just the code taken from the combo's text goes to the database; when that is empty, the
    // close stops before the question is asked.
    const std::string cuenta = AccountCodeOf(m_cuenta->GetValue());
    if (cuenta.empty()) {
        ShowErrorBox(wxString("No ha especificado la cuenta"));
        return;
    }
    if (!AskPregunta("Cerrar ejercicio ?")) return;
    // The call closes the year in every branch: it is sent once, however many rows are marked, and either
    // all of it stands or nothing does.
    bool done = RunGuarded([&] {
        LogLine("Cerrando ejercicio de sucursal");
        WriteRecord(FormatCommand("select * from pcierraejercicio('%s', '%s', %i);", cuenta, gSerie, ejercicio),
                    Echo::Bare);
    });
    // After a failure the year, account and marks stay in place for another try.
    if (!done) return;
    ShowRegistroExitoso(wxString::FromUTF8("Información"));
    // The rows shown date from before the close, and the window goes away instead of filling them
    // again. With true, a close handler cannot veto it.
    Close(true);
}

// A search closed without a choice changes nothing.
void dlgEjercicio::OnBuscar(wxCommandEvent&) { SearchAccountInto(this, m_cuenta); }

void dlgEjercicio::OnCuenta(wxCommandEvent&) { LogLine("Cuenta"); }

void dlgEjercicio::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
