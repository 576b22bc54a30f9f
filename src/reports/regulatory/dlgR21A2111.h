// dlgR21A2111: the regulatory form R21 A-2111, the capital requirement for risks, filled into "r21a2111t.pdf".
#pragma once
#include "common/report/FormReport.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR21A2111 : public wxDialog
{
public:
    explicit dlgR21A2111(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

    const FormReportControls &Controls() const { return m_controls; }
    int32_t SucursalID() const { return m_sucursalId; }

private:
    FormReportControls m_controls;
    int32_t m_sucursalId = 0;

    wxDECLARE_EVENT_TABLE();
};
