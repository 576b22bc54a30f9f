// dlgR21A2111: the regulatory form R21 A-2111, the capital requirement for risks, filled into "r21a2111t.pdf".
#pragma once
#include "common/report/ReportWindowParts.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR21A2111 : public wxDialog, public FormReportParts
{
public:
    explicit dlgR21A2111(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

private:
    wxDECLARE_EVENT_TABLE();
};
