// dlgRInteresDev: the "Reporte de interes devengado de prestamos" window: the loans' accrued interest day by
// day between two dates, filled as it opens (today to today), with "interesdev.csv" in UTF-8.
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include "common/report/ReportDialogFrame.h"

class dlgRInteresDev : public wxDialog
{
public:
    explicit dlgRInteresDev(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxDatePickerCtrl* A() const { return m_a; }

    static constexpr int kActualizar = 10006;
    static constexpr int kCsv = 10005;
    static constexpr int kAyuda = 10009;

private:
    std::string Query() const;

    ReportDialogFrame m_report;
    wxDatePickerCtrl* m_fecha;
    wxDatePickerCtrl* m_a;
};
