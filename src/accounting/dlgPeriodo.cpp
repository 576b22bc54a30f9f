// dlgPeriodo on speriodos, pabreperiodo and pcierraperiodo.
#include "accounting/dlgPeriodo.h"
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/toolbar.h>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"

namespace {
enum { kActualizarId = 10005, kAbrirId = 10006, kCerrarId = 10007, kTextoId = 10008, kAyudaId = 10009 };
const int kHelpTopic = 22;
} // namespace

// Update refills the table, while open and close share RunMarked and differ only in its flag.
wxBEGIN_EVENT_TABLE(dlgPeriodo, wxDialog)
    EVT_MENU(kActualizarId, dlgPeriodo::OnActualizar)
    EVT_MENU(kAbrirId, dlgPeriodo::OnAbrir)
    EVT_MENU(kCerrarId, dlgPeriodo::OnCerrar)
    EVT_MENU(kAyudaId, dlgPeriodo::OnAyuda)
wxEND_EVENT_TABLE()

dlgPeriodo::dlgPeriodo(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Periodos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_table(this)
{
    wxStaticBoxSizer* box = m_table.StartWindow(this, kActualizarId, {{kAbrirId, " Abrir"}, {kCerrarId, " Cerrar"}});
    wxWindow* area = box->GetStaticBox();
    m_ejercicio = AddFilterField(box, area, wxID_ANY, "     Ejercicio:", kTextoId, 10, 11, CurrentYearText());
    // Both fields get the same id. No event entry uses it; the code reaches them through their
    // pointers.
    m_periodo = AddFilterField(box, area, wxID_ANY, "     Periodo:", kTextoId, 5, 6, CurrentMonthText());
    m_table.FinishWindow(this, kActualizarId, kAyudaId);
    // Comes last because it reads both fields; they start with the current year and month, so the
    // window opens on that period.
    LlenaGrid();
}

dlgPeriodo::~dlgPeriodo() = default;

void dlgPeriodo::LlenaGrid()
{
    // The numbers are kept as parsed and the query uses these same values, so RunMarked can tell
    // which period the rows belong to.
    m_ejercicioMostrado = ReportNumber(m_ejercicio->GetValue());
    m_periodoMostrado = ReportNumber(m_periodo->GetValue());
    m_table.Fill(FormatCommand("select * from speriodos(%i, %i);", m_ejercicioMostrado, m_periodoMostrado));
}

void dlgPeriodo::OnActualizar(wxCommandEvent&) { LlenaGrid(); }

void dlgPeriodo::OnAbrir(wxCommandEvent&) { RunMarked(true); }

void dlgPeriodo::OnCerrar(wxCommandEvent&) { RunMarked(false); }

void dlgPeriodo::RunMarked(bool abrir)
{
    LogLine(abrir ? "Abriendo periodo" : "Cerrando periodo");
    const int32_t ejercicio = ReportNumber(m_ejercicio->GetValue());
    const int32_t periodo = ReportNumber(m_periodo->GetValue());
    // The rows shown belong to the year and month of the last fill; another typed pair must be shown first.
    if (ejercicio != m_ejercicioMostrado || periodo != m_periodoMostrado) {
        ShowErrorBox(wxString("Actualice primero"));
        return;
    }
    wxMessageDialog ask(nullptr, abrir ? "Abrir periodos ?" : "Cerrar periodos ?", "Pregunta",
                        wxYES_NO | wxICON_QUESTION);
    if (ask.ShowModal() != wxID_YES) return;
    // Tested after the question, so the user may answer yes and still be told to mark a row.
    if (!m_table.AnyMarked()) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return;
    }
    // Each branch commits on its own: a refusal stops the walk and keeps the branches already done.
    bool done = RunGuarded([&] {
        // With rows 0, 2 and 4 marked and a refusal at row 2, row 0 stays done and row 4 is not
        // tried.
        for (int r = 0; r < m_table.RowCount(); ++r) {
            const int mark = m_table.Mark(r);
            LogLine(std::to_string(mark));
            if (mark != 1) continue;
            // One record serves every marked row, so its branch, year, period and series are set
            // before each command.
            AssignField(m_record.SucursalID, m_table.SucursalID(r), m_record.Modified);
            AssignField(m_record.Ejercicio, ejercicio, m_record.Modified);
            AssignField(m_record.Periodo, periodo, m_record.Modified);
            m_record.SetSerie(ToLatin1CString(gSerie).c_str());
            if (abrir) m_record.Open();
            else m_record.Close();
        }
    });
    // After a refusal the window stays open, without the success message. The table is not
    // refilled here, so the rows still show the state of the last fill, even for branches already
    // done.
    if (!done) return;
    ShowRegistroExitoso();
    Close(true);
}

void dlgPeriodo::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
