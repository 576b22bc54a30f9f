// dlgOrigenAplicacion: "Origen - Aplicación", the sources and uses of funds, for a branch (or all of them), a year and
// a period, filled by the database (rorigen_aplicacion) into its printed form and opened. It only reads.
#pragma once
#include "reports/financial/FormStatement.h"
#include <wx/dialog.h>

class dlgOrigenAplicacion : public wxDialog
{
public:
    explicit dlgOrigenAplicacion(wxWindow* parent);

    void OnPDF(wxCommandEvent& event);

    const FormStatementControls& Controls() const { return m_controls; }

private:
    FormStatementControls m_controls;

    wxDECLARE_EVENT_TABLE();
};
