// dlgRazonesFinancieras: "Razones Financieras", the financial ratios of a branch (or all of them) for a year and a
// period, filled by the database into its printed form and opened. It only reads.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgRazonesFinancieras : public wxDialog, public FormReportParts
{
public:
    explicit dlgRazonesFinancieras(wxWindow* parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
