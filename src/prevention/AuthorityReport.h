// The one design of the three authority report windows (relevant, unusual and worrying operations): the
// branch and period filters, the 36 columns and the CSV file on the report frame, and the authority's layout
// file written from the rows of the last refresh.
#pragma once
#include <functional>
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/string.h>
#include "common/cFecha.h"
#include "common/report/ReportDialogFrame.h"
#include "common/report/ReportWindowParts.h"

// What tells the three windows apart.
struct AuthorityReportKind
{
    const char* title;    // the window's title
    const char* function; // the report's stored function
    const char* csvFile;  // the CSV file
    int digit;            // the layout file name's first digit
    bool dayInName;       // the layout file name carries the final day
};

extern const AuthorityReportKind kReporteRelevantes;
extern const AuthorityReportKind kReporteInusuales;
extern const AuthorityReportKind kReportePreocupantes;

// The filter controls of a window and the final date of the refresh that produced its rows (the authority
// reports' layout file takes it).
struct AuthorityFilters
{
    wxOwnerDrawnComboBox* sucursal = nullptr;
    wxDatePickerCtrl* desde = nullptr;
    wxDatePickerCtrl* hasta = nullptr;
    cFecha hastaRefresco; // its final date
};

// A prevention report window: the report frame over the dialog and the filters the window lays out on it
// (its branch choice is the frame's).
class PreventionReportDialog : public wxDialog, public ReportWindowParts
{
public:
    // F2 and the refresh tool: the report for the chosen branch and period into the grid and the rows.
    void FillGrid() { m_report.Fill(); }
    // The CSV tool: the window's CSV file from the rows of the last refresh.
    bool OnCSV() { return m_report.ExportCsv(); }

    AuthorityFilters& Filters() { return m_filtros; }

protected:
    PreventionReportDialog(wxWindow* parent, const wxString& title, const ReportFrameLayout& layout)
        : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
          ReportWindowParts(this, layout)
    {
    }

    AuthorityFilters m_filtros;
};

// The branch and period filters of the prevention reports: "Sucursal:" and the branch choice, then
// "     Fecha Inicial:" and "     Fecha Final:" with their pickers (ids desdeId and desdeId + 1).
void AddBranchAndPeriod(ReportDialogFrame& report, AuthorityFilters& filters, int desdeId);
// A report function's call on the branch and period the filters show: "select * from <function>(%i,'%s', '%s');".
std::string PeriodCall(const char* function, const ReportDialogFrame& report, const AuthorityFilters& filters);
// A PDF title on the period and branch the filters show: "<title> DEL dd/mm/yyyy AL dd/mm/yyyy - <branch>".
wxString PeriodTitle(const char* title, const AuthorityFilters& filters);

// The frame's layout of these windows: refresh 10007, CSV 10005, no PDF, help F1 10011 on topic 261, and a
// grid of 1180 x 400.
ReportFrameLayout AuthorityFrameLayout();

// Lays out the filters, the columns, the call, the CSV file and the " LAYOUT" tool (command 10006, which runs
// writeLayout), and finishes the window.
void BuildAuthorityReport(ReportDialogFrame& report, AuthorityFilters& filters, const AuthorityReportKind& kind,
                          std::function<void()> writeLayout);

// The layout file's name: the report digit, the entity key as stored, the final date's year less 2000, its
// month (and day), '.', and the supervisor key's characters 2 to 4.
wxString AuthorityLayoutName(const AuthorityReportKind& kind, const char* claveEntidad,
                             const char* claveOrganoSupervisor, const cFecha& fechaFinal);

// The layout file's content: per row its texts each followed by ';', CR LF, UTF-8 without byte-order mark.
std::string AuthorityLayoutBytes(const ReportRowStore& rows);

// The LAYOUT command: refuses with an "Error" box when the last refresh failed or a key of parameter record 1
// is empty; otherwise writes the rows of the last refresh under the name of its final date (the final date
// shown when there was no refresh) and opens the file. True when the file was written.
bool WriteAuthorityLayout(const ReportDialogFrame& report, const AuthorityFilters& filters,
                          const AuthorityReportKind& kind);
