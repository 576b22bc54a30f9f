// dlgLogAccesoGrid on rlogacceso, composed on the shared report frame.
#include "admin/dlgLogAccesoGrid.h"
#include "common/Command.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/report/ReportFilters.h"
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Sets up the access log of one user on the shared report frame, which does the running, drawing
// and exporting. The helpers here give the frame its layout and turn raw column texts into what
// the grid shows. The constructor adds the two date pickers, then hands over the columns, the
// query, the title and the file formats. Query and title are lambdas that read the pickers when
// called, so they follow the dates chosen by then.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.refreshKey = false;
    layout.helpId = 10010;
    layout.helpTopic = -1; // F1 does nothing here
    layout.gridSize = wxSize(1100, 400);
    layout.refreshLabel = "Actualizar";
    layout.pdfLabel = "PDF";
    layout.csvLabel = "CSV";
    return layout;
}

// The date and time as the log shows it: its first 16 characters ("yyyy-mm-dd hh:mi").
wxString LogTime(const char *raw)
{
    // strnlen stops at 16 or at the text's end, whichever comes first. A 19-character text with
    // seconds loses its last three characters, and a shorter one is kept whole.
    return FromLatin1(std::string(raw, strnlen(raw, 16)));
}

// Granted only when the text reads as the whole number 1 (as atoi reads it).
wxString Granted(const char *raw)
{
    static const wxString si("Si"), no("No");
    // "1" gives "Si"; "0", an empty text or one that does not start with a number gives "No",
    // since atoi returns 0 for the last two.
    return std::atoi(raw) == 1 ? si : no;
}

wxString DisplayText(const wxDatePickerCtrl *picker)
{
    return FromLatin1(DisplayDate(ReportDate(picker)));
}

} // namespace

dlgLogAccesoGrid::dlgLogAccesoGrid(wxWindow *parent, const wxString &serie)
    : wxDialog(parent, wxID_ANY, "Log de Accesos al Sistema", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_serie(serie), m_report(this, FrameLayout())
{
    m_report.AddLabel("     Fecha Inicial:");
    m_desde = m_report.AddDatePicker(10008);
    m_report.AddLabel("    Fecha Final:");
    m_hasta = m_report.AddDatePicker(10009);

    // This first column has no title or width and stays out of the store, so the four titles of
    // the PDF and the CSV match the columns after it.
    ReportColumn hidden{"", 0};
    hidden.inStore = false;
    ReportColumn fecha{"Fecha", 150, ReportCell::Text, 1};
    fecha.format = LogTime;
    ReportColumn acceso{"Acceso", 80, ReportCell::Text, 3};
    acceso.format = Granted;
    m_report.SetColumns(
        {hidden, {"Usuario", 260, ReportCell::Text, 0}, fecha, {"Modulo", 550, ReportCell::Text, 2}, acceso});
    m_report.SetQuery([this] {
        return FormatCommand("select * from rlogacceso('%s', '%s', '%s' );", ToLatin1CString(m_serie),
                             ReportDate(m_desde).TextoSQL, ReportDate(m_hasta).TextoSQL);
    });
    m_report.SetTitle([this] {
        return wxString::Format("BITACORA DE ACCESOS DEL %s AL %s", DisplayText(m_desde), DisplayText(m_hasta));
    });
    // The lists run in parallel, one item for each printed column: MODULO, the third title, takes
    // the third width, 100.
    m_report.SetPdf({"logacceso.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"USUARIO", "FECHA", "MODULO", "ACCESO"},
                     {60, 25, 100, 10},
                     {0, 0, 0, 0}});
    m_report.SetCsv("logacceso.csv", "USUARIO|FECHA|MODULO|ACCESO");
    m_report.Finish();
}
