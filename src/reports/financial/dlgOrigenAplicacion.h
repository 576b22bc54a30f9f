// dlgOrigenAplicacion: "Origen - Aplicación", the sources and uses of funds of a branch (or all of them) for a year and
// a period, filled by the database into its printed form and opened. It only reads.
#pragma once
#include "common/report/FormReport.h"
#include <cstdint>
#include <wx/dialog.h>

class dlgOrigenAplicacion : public wxDialog
{
public:
    explicit dlgOrigenAplicacion(wxWindow* parent);

    // The " PDF" tool.
    void OnPDF(wxCommandEvent& event);

    const FormReportControls& Controls() const { return m_controls; }
    int32_t SucursalID() const { return m_sucursalId; }

private:
    FormReportControls m_controls;
    int32_t m_sucursalId = 0;

    wxDECLARE_EVENT_TABLE();
};
