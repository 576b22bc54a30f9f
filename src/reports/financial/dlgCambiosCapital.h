// dlgCambiosCapital: "Cambios en el Capital", the changes in capital, for a branch (or all of them), a year and a
// period, filled by the database (rcambioscapital) into its printed form and opened. It only reads.
#pragma once
#include "reports/financial/FormStatement.h"
#include <wx/dialog.h>

class dlgCambiosCapital : public wxDialog
{
public:
    explicit dlgCambiosCapital(wxWindow* parent);

    void OnPDF(wxCommandEvent& event);

    const FormStatementControls& Controls() const { return m_controls; }

private:
    FormStatementControls m_controls;

    wxDECLARE_EVENT_TABLE();
};
