// dlgR08A0811: the regulatory form R08 A-0811, deposits and bank borrowings, filled into "r08a0811t.pdf".
#pragma once
#include "common/report/FormReport.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR08A0811 : public wxDialog
{
public:
    explicit dlgR08A0811(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

    const FormReportControls &Controls() const { return m_controls; }
    int32_t SucursalID() const { return m_sucursalId; }

private:
    FormReportControls m_controls;
    int32_t m_sucursalId = 0;

    wxDECLARE_EVENT_TABLE();
};
