// dlgR04B0417: the regulatory form R04 B-0417, the portfolio's rating grades and preventive estimates, filled into
// "r04b0417t.pdf". It always reports on the session's branch, which its branch choice shows disabled.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR04B0417 : public wxDialog, public FormReportParts
{
public:
    explicit dlgR04B0417(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

private:
    wxDECLARE_EVENT_TABLE();
};
