// dlgR03C0331: the regulatory form R03 C-0331, results of securities at fair value and held to maturity, filled into
// "r03c0331t.pdf". It runs pdftk on whatever the call returns (no ready test).
#pragma once
#include "common/report/FormReport.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgR03C0331 : public wxDialog
{
public:
    explicit dlgR03C0331(wxWindow *parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent &event);

    const FormReportControls &Controls() const { return m_controls; }
    int32_t SucursalID() const { return m_sucursalId; }

private:
    FormReportControls m_controls;
    int32_t m_sucursalId = 0;

    wxDECLARE_EVENT_TABLE();
};
