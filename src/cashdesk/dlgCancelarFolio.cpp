// dlgCancelarFolio on the shared folio look-up (common/FolioReceipts.h). A refusal of the cancel command
// raises: the transaction is rolled back, the message shown and the dialog stays open.
#include "cashdesk/dlgCancelarFolio.h"
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include "common/FolioReceipts.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "model/EntityRecord.h"

namespace {
// Cancels one registered folio, found by number, series and date, through the SQL function that
// suits its type. The constructor builds the key fields and keeps pointers to them; they are read
// afresh on each press of the tool, so a corrected entry takes effect on the next try. Cancel
// works in a fixed order: look-up, choice of command, question, write. Nothing is sent to cancel
// the folio until the teller has answered yes.
const int kCancelarId = 1;
} // namespace

wxBEGIN_EVENT_TABLE(dlgCancelarFolio, wxDialog)
    EVT_TOOL(kCancelarId, dlgCancelarFolio::OnCancelar)
wxEND_EVENT_TABLE()

dlgCancelarFolio::dlgCancelarFolio(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Cancelar Folio")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* toolbar = MakeReportToolBar(this);
    AddReportTool(toolbar, kCancelarId, " Cancelar", " Cancelar", "borrar");
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    FolioKeyForm form = AddFolioKeyForm(this, top, wxEmptyString, false);
    m_fecha = form.Fecha;
    m_folio = form.Folio;
    m_serie = form.Serie;
    m_concepto = new wxTextCtrl(form.Area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1), wxTE_MULTILINE);
    LimitTextLength(m_concepto, 120);
    form.AddRow("Concepto:", m_concepto);

    SetSizerAndFit(top);
    Centre(wxBOTH);
}

void dlgCancelarFolio::OnCancelar(wxCommandEvent&) { RunGuarded([&] { Cancel(); }); }

void dlgCancelarFolio::Cancel()
{
    LogLine("Cancelando folio");
    const cFecha fecha = ReportDate(m_fecha);
    const int32_t folio = ReportNumber(m_folio->GetValue());
    const wxString serie = m_serie->GetValue();
    const FolioType type = LookUpFolio(folio, serie, fecha);
    // Loan payments go to the disbursement's command too; the database cancels each folio by its own type.
    const char* command = nullptr;
    // The commands take the same five arguments in the same order, so the single FormatCommand
    // call below serves whichever is chosen. A new type must keep that order.
    switch (type.Tipo) {
    case 1:
        LogLine("Cancelando dispercion ");
        command = "select * from fcanceladispercion( '%s', '%s', %li, '%s', '%s');";
        break;
    case 2:
        LogLine("Cancelando recibo normal ");
        command = "select * from fcancelafolio( '%s', '%s', %li, '%s', '%s');";
        break;
    case 3:
        LogLine("Cancelando abono a prestamo grupal ");
        command = "select * from fcanceladispercion( '%s', '%s', %li, '%s', '%s');";
        break;
    // command is still null here, so the return has to come before the question and the
    // formatting.
    default:
        return;
    }
    if (!AskPregunta("Cancelar Folio ?")) return;
    // The second argument is the series typed for the folio, the last one the global gSerie; they
    // may differ. The cast matches %li, as folio is an int32_t.
    WriteRecord(FormatCommand(command, fecha.TextoSQL, serie, static_cast<long>(folio), m_concepto->GetValue(), gSerie),
                Echo::Bare);
    // Reached only when WriteRecord has returned without raising.
    ShowRegistroExitoso();
    Close(true);
}
