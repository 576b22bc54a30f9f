// The printed-form statements' window and run.
#include "reports/financial/FormStatement.h"
#include "common/Command.h"
#include "common/pdf/FormPrinter.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportFilters.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

// Builds the window of a printed-form statement, turns its filters into a command and prints the
// form. BuildFormStatementWindow returns pointers to the controls, FormStatementCommand reads them
// afresh for each command, and PrintFormStatement takes that text with the form, data file and
// output names. The dialog owns the controls, so the returned struct is usable only while the
// dialog exists.
FormStatementControls BuildFormStatementWindow(wxDialog* dialog)
{
    FormStatementControls c;
    auto* top = new wxBoxSizer(wxVERTICAL);
    c.toolbar = MakeReportToolBar(dialog);
    AddReportTool(c.toolbar, FormStatementControls::kPDF, " PDF", "PDF", "pdf");
    c.toolbar->Realize();
    top->Add(c.toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, dialog, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    // The labels and both text fields share the id kTexto, so a field is reached through its
    // pointer in the struct, not by its id.
    auto label = [&](const char* text) {
        grid->Add(new wxStaticText(area, FormStatementControls::kTexto, wxString::FromUTF8(text)), cell);
    };
    label("Sucursal:");
    c.sucursal = MakeBranchChoice(area, FormStatementControls::kSucursal);
    grid->Add(c.sucursal, cell);
    label("Ejercicio:");
    c.ejercicio = MakeReportTextField(area, FormStatementControls::kTexto, 5, 6, CurrentYearText());
    grid->Add(c.ejercicio, cell);
    label("Periodo:");
    c.periodo = MakeReportTextField(area, FormStatementControls::kTexto, 3, 4, CurrentMonthText());
    grid->Add(c.periodo, cell);
    label("En Miles:");
    c.miles = new wxCheckBox(area, FormStatementControls::kMiles, wxEmptyString);
    grid->Add(c.miles, wxSizerFlags().CentreVertical().Border(wxALL, 5));
    box->Add(grid);
    top->Add(box, wxSizerFlags().CentreHorizontal().Border(wxALL, 2));
    // Fitting measures the controls already in the sizer, so it comes after the last Add; centring
    // follows because it depends on the final size.
    dialog->SetSizerAndFit(top);
    dialog->Centre(wxBOTH);
    return c;
}

// The format takes four integers: branch, year, month and 1 or 0 for thousands. March 2020 with
// the box ticked ends in 2020, 3, 1.
std::string FormStatementCommand(const char* format, const FormStatementControls& c)
{
    return FormatCommand(format, SucursalIDFromName(c.sucursal->GetValue()), ReportNumber(c.ejercicio->GetValue()),
                         ReportNumber(c.periodo->GetValue()), c.miles->GetValue() ? 1 : 0);
}

// False means either that the old output could not be removed, in which case the command is never
// handed to the printer, or that PrintForm itself failed.
bool PrintFormStatement(const wxString& form, const wxString& dataFile, const std::string& command,
                        const wxString& output)
{
    FormPrinter printer(form, Echo::Bare);
    printer.SetDataFile(dataFile);
    // An earlier run's form is never the one opened after a failed run.
    if (!RemoveReportFile(output))
        return false;
    return printer.PrintForm(command, output);
}
