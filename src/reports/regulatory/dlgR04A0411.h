// dlgR04A0411: the regulatory form R04 A-0411, the loan portfolio by credit type, filled into "r04a0411t.pdf".
#pragma once
#include "common/report/ReportWindowParts.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR04A0411 : public wxDialog, public FormReportParts
{
public:
    explicit dlgR04A0411(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

private:
    wxDECLARE_EVENT_TABLE();
};
