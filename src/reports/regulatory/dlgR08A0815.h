// dlgR08A0815: the regulatory form R08 A-0815, deposits and bank borrowings by days to maturity, filled into
// "r08a0815t.pdf". It always reports on the session's branch, which its branch choice shows disabled.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR08A0815 : public wxDialog, public FormReportParts
{
public:
    explicit dlgR08A0815(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

private:
    wxDECLARE_EVENT_TABLE();
};
