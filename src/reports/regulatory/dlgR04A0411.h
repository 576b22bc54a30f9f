// dlgR04A0411: the regulatory form R04 A-0411, the loan portfolio by credit type, filled into "r04a0411t.pdf".
#pragma once
#include "common/report/FormReport.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR04A0411 : public wxDialog
{
public:
    explicit dlgR04A0411(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

    const FormReportControls &Controls() const { return m_controls; }
    int32_t SucursalID() const { return m_sucursalId; }

private:
    FormReportControls m_controls;
    int32_t m_sucursalId = 0;

    wxDECLARE_EVENT_TABLE();
};
