// The form reports' window layout and PDF command.
#include "common/report/FormReport.h"
#include "common/Globals.h"
#include "common/Session.h"
#include "common/pdf/FormPrinter.h"
#include "common/pdf/pdfxml.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportFilters.h"
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace {

// The captions and both text fields share id 1, so a control is reached through
// FormReportControls, not by its id.
const int kLabelId = 1;
const int kBranchId = 2;
const int kMilesId = 4;

void AddLabel(wxWindow *parent, wxSizer *grid, const wxString &text)
{
    grid->Add(new wxStaticText(parent, kLabelId, text, wxDefaultPosition, wxDefaultSize, 0, "staticText"),
              wxSizerFlags().Align(wxALIGN_CENTER_VERTICAL).Border(wxALL, 2));
}

} // namespace

// The controls returned are children of the parameter box, so the window destroys them: the
// pointers are borrowed and hold only while the dialog lives.
FormReportControls BuildFormReport(wxDialog *dialog, bool sessionBranch)
{
    FormReportControls c;
    auto *top = new wxBoxSizer(wxVERTICAL);
    dialog->SetSizer(top);

    wxToolBar *toolbar = MakeReportToolBar(dialog);
    AddReportTool(toolbar, kFormReportPdfId, " PDF", "PDF", "pdf");
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    auto *box = new wxStaticBoxSizer(
        new wxStaticBox(dialog, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "groupBox"), wxVERTICAL);
    top->Add(box, wxSizerFlags().Center().Border(wxALL, 2));
    wxWindow *parent = box->GetStaticBox();
    // Two columns filled left to right: each caption must be added just before its control, or the
    // pairs below it shift.
    auto *grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    box->Add(grid);

    const wxSizerFlags cell = wxSizerFlags().Align(wxALIGN_CENTER_VERTICAL).Border(wxALL, 2);
    AddLabel(parent, grid, "Sucursal:");
    c.sucursal = MakeBranchChoice(parent, kBranchId);
    // The disabled choice only shows the branch; for such a report FormReportBranch reads
    // gSucursalID, not this text.
    if (sessionBranch) {
        ShowChoiceText(c.sucursal, gNombreSucursal.Upper());
        c.sucursal->Disable();
    }
    grid->Add(c.sucursal, cell);
    AddLabel(parent, grid, "Ejercicio:");
    // At most 5 characters, in a field 6 character units wide.
    c.ejercicio = MakeReportTextField(parent, kLabelId, 5, 6, CurrentYearText());
    grid->Add(c.ejercicio, cell);
    AddLabel(parent, grid, "Periodo:");
    c.periodo = MakeReportTextField(parent, kLabelId, 3, 4, CurrentMonthText());
    grid->Add(c.periodo, cell);
    AddLabel(parent, grid, "En Miles:");
    c.miles =
        new wxCheckBox(parent, kMilesId, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    grid->Add(c.miles, wxSizerFlags().Align(wxALIGN_CENTER_VERTICAL).Border(wxALL, 5));

    // Sizing waits for the last control, since the minimum size is computed from what the sizer
    // holds, and centring waits for sizing, since it uses the final size.
    top->SetSizeHints(dialog);
    dialog->Fit();
    dialog->Centre(wxBOTH);
    return c;
}

int32_t FormReportBranch(const FormReportControls &controls, bool sessionBranch)
{
    return sessionBranch ? gSucursalID : SucursalIDFromName(controls.sucursal->GetValue());
}

bool RunFormReport(const FormReportDefinition &report, const FormReportControls &controls, int32_t sucursalId)
{
    // An output left by an earlier run goes first, so a failed run never leaves it to be taken for its own.
    const wxString output = wxString(report.stem) + report.outputTail;
    // A file that cannot be removed ends the run here, before any command is sent.
    if (!RemoveReportFile(output)) return false;
    FormPrinter form(report.stem, Echo::Bare);
    form.SetCheckReady(report.checkReady);
    if (report.dataFile) form.SetDataFile(report.dataFile);
    // The arguments follow the call's order of branch, year, period and thousands: the
    // consolidated branch for 2024, period 3, with the box ticked, sends 0, 2024, 3, 1.
    return form.PrintForm(FormatCommand(report.call, sucursalId, ReportNumber(controls.ejercicio->GetValue()),
                                        ReportNumber(controls.periodo->GetValue()),
                                        static_cast<int32_t>(controls.miles->IsChecked() ? 1 : 0)),
                          output);
}
