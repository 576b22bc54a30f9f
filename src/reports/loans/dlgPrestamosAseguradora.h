// dlgPrestamosAseguradora: the "Reporte de préstamos para aseguradora" window: the insured loans and the
// beneficiaries of their borrowers at a date, for loans of at least a minimum amount, from
// rprestamosaseguradora, written unchanged to "prestamosaseguradora.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgPrestamosAseguradora : public wxDialog, public DateReportParts
{
public:
    explicit dlgPrestamosAseguradora(wxWindow* parent);

    wxTextCtrl* Monto() const { return m_monto; }

private:
    std::string Query() const;

    wxTextCtrl* m_monto;
};
