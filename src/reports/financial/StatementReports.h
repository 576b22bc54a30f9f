// What the financial statements laid out in columns share: the month columns of the statements through a year,
// and the branch columns of the statements by branch, with their PDF and CSV layouts.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include "common/report/ReportWindowParts.h"
#include <cstdint>
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

// The frame of a statement in columns, on the small-id layout or the numbered one: F1 sends helpId to open
// helpTopic, the refresh writes its line before the fill, the grid is gridSize.
ReportFrameLayout StatementLayout(bool smallIds, int helpId, int helpTopic, const wxSize &gridSize);

// " ", "ENERO" to "DICIEMBRE" and "CIERRE": the columns of a statement through a year (captionWidth for the
// lines' captions, width for each month, lastWidth for "CIERRE"), their PDF on pdfReporteL2 and their CSV
// header " |ENERO|...|CIERRE".
std::vector<ReportColumn> MonthStatementColumns(int captionWidth, int width, int lastWidth);
void SetMonthStatementFiles(ReportDialogFrame &report, const wxString &pdfFile, const wxString &csvFile);

// A statement of a branch (or all) through the months of a year: the frame and the branch, the "Ejercicio"
// and "En Miles" fields.
class YearStatementParts : public ReportWindowParts
{
public:
    wxTextCtrl *Ejercicio() const { return m_ejercicio; }
    wxCheckBox *Miles() const { return m_miles; }

protected:
    using ReportWindowParts::ReportWindowParts;

    // "<what> x EJERCICIO <year> - <branch>", the year read as atoi reads it.
    wxString YearTitle(const wxString &what) const;

    wxTextCtrl *m_ejercicio = nullptr;
    wxCheckBox *m_miles = nullptr;
};

// A statement of every active branch side by side for a period, held as a second base beside wxDialog (which
// stays first): the frame, the "Ejercicio", period and "En Miles" fields, and the branches of the columns.
class BranchStatementParts
{
public:
    ReportDialogFrame &Report() { return m_report; }
    wxTextCtrl *Ejercicio() const { return m_ejercicio; }
    wxTextCtrl *Periodo() const { return m_periodo; }
    wxCheckBox *Miles() const { return m_miles; }
    // The branches of the columns, in column order.
    const std::vector<int32_t> &BranchIds() const { return m_sucursales; }

protected:
    BranchStatementParts(wxDialog *dialog, const ReportFrameLayout &layout) : m_report(dialog, layout) {}

    // After the filters: echoes the number of columns, then takes " " and each active branch's name as the
    // columns, with the PDF and CSV that carry those same names ("|" and each name followed by "|"). A refresh
    // sends call (year, period, 1 in thousands else 0) and deals its blocks out under their branches; the title
    // is titleHead followed by " EJERCICIO <year> PERIODO <period>".
    void SetStatement(const wxString &pdfFile, const wxString &csvFile, const char *call, const wxString &titleHead);

    ReportDialogFrame m_report;
    wxTextCtrl *m_ejercicio = nullptr;
    wxTextCtrl *m_periodo = nullptr;
    wxCheckBox *m_miles = nullptr;
    std::vector<int32_t> m_sucursales;
};
