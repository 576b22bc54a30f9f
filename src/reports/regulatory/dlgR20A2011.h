// dlgR20A2011: the regulatory form R20 A-2011, the liquidity coefficient, filled into "r20a2011t.pdf".
#pragma once
#include "common/report/FormReport.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR20A2011 : public wxDialog
{
public:
    explicit dlgR20A2011(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

    const FormReportControls &Controls() const { return m_controls; }
    int32_t SucursalID() const { return m_sucursalId; }

private:
    FormReportControls m_controls;
    int32_t m_sucursalId = 0;

    wxDECLARE_EVENT_TABLE();
};
