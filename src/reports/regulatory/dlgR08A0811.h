// dlgR08A0811: the regulatory form R08 A-0811, deposits and bank borrowings, filled into "r08a0811t.pdf".
#pragma once
#include "common/report/ReportWindowParts.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR08A0811 : public wxDialog, public FormReportParts
{
public:
    explicit dlgR08A0811(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

private:
    wxDECLARE_EVENT_TABLE();
};
