// dlgR20A2011: the regulatory form R20 A-2011, the liquidity coefficient, filled into "r20a2011t.pdf".
#pragma once
#include "common/report/ReportWindowParts.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR20A2011 : public wxDialog, public FormReportParts
{
public:
    explicit dlgR20A2011(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

private:
    wxDECLARE_EVENT_TABLE();
};
