// The windows of the financial statements that the database fills into a printed form: a " PDF" tool above a
// box with the branch, "Ejercicio:", "Periodo:" and "En Miles:"; the tool sends the statement's function and
// has pdftk fill the blank form.
#pragma once
#include <string>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

struct FormStatementControls
{
    enum { kPDF = 0, kTexto = 1, kSucursal = 2, kMiles = 4 };

    wxToolBar* toolbar = nullptr;
    wxOwnerDrawnComboBox* sucursal = nullptr;
    wxTextCtrl* ejercicio = nullptr;
    wxTextCtrl* periodo = nullptr;
    wxCheckBox* miles = nullptr;
};

// Lays the window out (toolbar first, then the box), presets the login branch and the clock's year and month,
// fits and centres it.
FormStatementControls BuildFormStatementWindow(wxDialog* dialog);

// The statement's call, "SELECT * FROM f(%i,%i,%i,%i);": the branch of the combo (0 for "<CONSOLIDADO>"), the
// year and the month as atoi reads them, and 1 when "En Miles:" is ticked.
std::string FormStatementCommand(const char* format, const FormStatementControls& controls);

// One run: removes the output of an earlier run, then fills form (whose data file is dataFile) with the
// function's FDF and opens output; a failure is shown and opens nothing.
bool PrintFormStatement(const wxString& form, const wxString& dataFile, const std::string& command,
                        const wxString& output);
