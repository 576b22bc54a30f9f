// dlgRazonesFinancieras: "Razones Financieras", the financial ratios, for a branch (or all of them), a year and a
// period, filled by the database (rrazones) into its printed form and opened. It only reads.
#pragma once
#include "reports/financial/FormStatement.h"
#include <wx/dialog.h>

class dlgRazonesFinancieras : public wxDialog
{
public:
    explicit dlgRazonesFinancieras(wxWindow* parent);

    void OnPDF(wxCommandEvent& event);

    const FormStatementControls& Controls() const { return m_controls; }

private:
    FormStatementControls m_controls;

    wxDECLARE_EVENT_TABLE();
};
