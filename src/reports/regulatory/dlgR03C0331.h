// dlgR03C0331: the regulatory form R03 C-0331, results of securities at fair value and held to maturity, filled into
// "r03c0331t.pdf". It runs pdftk on whatever the call returns (no ready test).
#pragma once
#include "common/report/ReportWindowParts.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR03C0331 : public wxDialog, public FormReportParts
{
public:
    explicit dlgR03C0331(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

private:
    wxDECLARE_EVENT_TABLE();
};
