// dlgCopiarPoliza through CopyPoliza (pcopiapoliza) in one transaction.
#include "accounting/dlgCopiarPoliza.h"
#include <string>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/cFecha.h"
#include "common/report/ReportFilters.h"
#include "model/cPoliza.h"

namespace {
// Copies the journal entry PolizaID to the date picked, under the serie in gSerie. OnGuardar works
// in two guarded steps: CopyPoliza makes the copy, then the new entry is loaded to show its serie
// and number. A failure in the first step leaves the window open for another try, while one in the
// second no longer changes the outcome. The serie box is display only; the value sent comes from
// gSerie.
enum { kGuardarId = 2, kFechaId = 3, kSerieId = 4 };
const wxColour kDisplayBackground(237, 236, 235);
const wxColour kDisplayText(0, 0, 255);
} // namespace

wxBEGIN_EVENT_TABLE(dlgCopiarPoliza, wxDialog)
    EVT_TOOL(kGuardarId, dlgCopiarPoliza::OnGuardar)
wxEND_EVENT_TABLE()

dlgCopiarPoliza::dlgCopiarPoliza(wxWindow* parent, long polizaID)
    : wxDialog(parent, wxID_ANY, "Copiar poliza", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      PolizaID(polizaID)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* toolbar = MakeReportToolBar(this);
    AddReportTool(toolbar, kGuardarId, "  F10-Guardar", "  F10-Guardar", "guardar");
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* rows = new wxFlexGridSizer(2, 2, 2);
    const wxSizerFlags label = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    // The sizer fills its two columns cell by cell, so spacers come in pairs: a single one would
    // push every label into the column of the fields.
    rows->AddSpacer(1);
    rows->AddSpacer(1);
    rows->Add(new wxStaticText(area, wxID_ANY, "Fecha:"), label);
    m_fecha = MakeReportDatePicker(area, kFechaId);
    rows->Add(m_fecha, label);
    rows->AddSpacer(1);
    rows->AddSpacer(1);
    rows->Add(new wxStaticText(area, wxID_ANY, "Serie:"), label);
    m_serie = new wxTextCtrl(area, kSerieId, gSerie, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_serie->SetMaxLength(5);
    SetWidthInUnits(m_serie, 6);
    m_serie->SetBackgroundColour(kDisplayBackground);
    m_serie->SetForegroundColour(kDisplayText);
    rows->Add(m_serie, label);
    box->Add(rows, wxSizerFlags().Border(wxALL, 5));
    top->Add(box, wxSizerFlags(1).Expand().Border(wxALL, 5));

    SetSizerAndFit(top);
    CentreOnParent();
}

void dlgCopiarPoliza::OnGuardar(wxCommandEvent&)
{
    LogLine(std::to_string(PolizaID));
    if (!AskRegistrar()) return;
    // Lives outside both guarded steps because the first hands it to CopyPoliza and the second
    // loads it.
    cPoliza nueva;
    nueva.Clear();
    if (!RunGuarded([&] {
            CopyPoliza(static_cast<int32_t>(PolizaID), ToLatin1CString(gSerie), ReportDate(m_fecha), nueva);
        }))
        return;
    // The copy is committed: the window closes as copied even when its number cannot be read back, so a second
    // F10 never posts the entry twice.
    RunGuarded([&] {
        nueva.Load();
        // Raising here skips the success message, but the code after this guarded step runs all
        // the same, as its result is not looked at.
        if (nueva.PolizaID < 1 || nueva.NotFound) ::Raise(Latin1("¡¡¡ No se pudo copiar la poliza !!!"));
        // Serie "A" and Numero 15 give "A-15".
        const std::string text = std::string(nueva.Serie) + "-" + std::to_string(nueva.Numero);
        wxMessageDialog done(nullptr, FromLatin1(text), "Copia Exito", wxOK);
        done.ShowModal();
    });
    // EndModal is valid only for a dialog run with ShowModal; otherwise 1 is just stored as the
    // return code.
    if (IsModal()) EndModal(1);
    else SetReturnCode(1);
}
