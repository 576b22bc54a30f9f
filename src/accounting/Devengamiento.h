// What the three accrual windows ("Devengamiento": savings, investments, loans) share on the report frame:
// their ids, their layout, the "F10-Guardar" tool, and the month filters of the savings and investment ones.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

namespace devengamiento {

enum
{
    kPdf = 10005,
    kCsv = 10006,
    kGuardar = 10007,
    kActualizar = 10008,
    kSucursal = 10009,   // the savings and investment windows' branch
    kFecha = 10009,      // the loan window's two dates
    kFechaFinal = 10010,
    kAyudaMes = 10010,   // F1 of the savings and investment windows
    kAyudaPrestamo = 10011
};

// The frame of an accrual window: refresh, CSV and (loans only) PDF under their ids, F1 sending helpId, and
// a grid of 1130 x 400 pixels that grows with the window.
ReportFrameLayout FrameLayout(int helpId, bool pdf);

// The " F10-Guardar" tool after the others; no key is bound to it.
void AddGuardarTool(ReportDialogFrame& report, std::function<void()> handler);

// The month filters: the branch choice, "     Ejercicio:" (the current year) and "     Periodo:" (the
// current month), then a blank label.
struct MonthFilters
{
    wxTextCtrl* ejercicio = nullptr;
    wxTextCtrl* periodo = nullptr;
};

// A month window (savings, investments): its columns, its call (a format taking the branch the fill worked
// out and the year and month texts read as whole numbers, in this order), its CSV file and header.
struct MonthWindow
{
    std::vector<ReportColumn> columns;
    const char* query;
    const char* csvFile;
    const char* csvHeader;
};
// Lays the window out on its frame: the month filters, the grid, the tools, and a "F10-Guardar" that only
// writes its line to the echo (these accruals are listed, not posted).
MonthFilters BuildMonthWindow(ReportDialogFrame& report, const MonthWindow& window);

// The savings and investment windows: a month window titled so, F1 sending kAyudaMes, no PDF.
class MonthDialog : public wxDialog
{
public:
    ReportDialogFrame& Report() { return m_report; }
    wxTextCtrl* Ejercicio() const { return m_mes.ejercicio; }
    wxTextCtrl* Periodo() const { return m_mes.periodo; }

protected:
    MonthDialog(wxWindow* parent, const wxString& title, const MonthWindow& window);

private:
    ReportDialogFrame m_report;
    MonthFilters m_mes;
};

} // namespace devengamiento
