// The form reports: a window with one " PDF" tool above one parameter box (branch, "Ejercicio", "Periodo",
// "En Miles"), whose command fills a blank form from the FDF text a report function returns. The regulatory
// forms and the financial-statement forms are built on it; each window keeps only its strings.
#pragma once
#include <cstdint>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/string.h>
#include <wx/textctrl.h>

// The controls of a form report's parameter box.
struct FormReportControls
{
    wxOwnerDrawnComboBox *sucursal = nullptr; // "<CONSOLIDADO>" and the branches (id 2)
    wxTextCtrl *ejercicio = nullptr;          // the year, the clock's (id 1)
    wxTextCtrl *periodo = nullptr;            // the month, the clock's (id 1)
    wxCheckBox *miles = nullptr;              // "En Miles:" (id 4)
};

// What one form report is.
struct FormReportDefinition
{
    const char *stem;       // the form: blank form <stem>.pdf in the resource folder, data file <stem>.fdf
    const char *call;       // the report call, four integers: branch, year, period, thousands (1 or 0)
    const char *outputTail; // the filled form is <stem><outputTail>: "t.pdf", "f.pdf"
    bool checkReady;        // false: pdftk runs whatever came back (the form without the ready test)
    const char *dataFile = nullptr; // a data file of another name than <stem>.fdf ("cambioscapitalf.fdf")
};

// The id of the " PDF" tool, which sends a menu command.
constexpr int kFormReportPdfId = 0;

// Lays the window out: the toolbar with " PDF", then the parameter box, sized and centred. With
// sessionBranch the branch choice shows the session's branch disabled: such a report always runs on it.
FormReportControls BuildFormReport(wxDialog *dialog, bool sessionBranch);

// The branch a report runs on: the session's for a sessionBranch report, else the choice's (0 for
// "<CONSOLIDADO>").
int32_t FormReportBranch(const FormReportControls &controls, bool sessionBranch);

// The PDF command: removes the earlier output, writes <stem>.fdf from row 0, column 0 of the call (echoed
// bare), runs pdftk on the blank form and opens the output. A failed call shows the server's message; a form
// not ready (no row, an empty text, no blank form) or a failed pdftk run shows "Error al generar formato,
// Verifique !!!", and nothing is opened.
bool RunFormReport(const FormReportDefinition &report, const FormReportControls &controls, int32_t sucursalId);
