// dlgPrestamosFinanciera: the "Reporte de préstamos para financiera" window: the loans funded by a financier,
// disbursed in a range of dates, narrowed by client keys, promoter, product and status, from
// rprestamosfinanciera, with dates shown day first and amounts with thousands separators, in the grid and in
// "prestamosfinanciera.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgPrestamosFinanciera : public wxDialog, public ContractReportParts
{
public:
    explicit dlgPrestamosFinanciera(wxWindow* parent);

private:
    std::string Query() const;
};
