// dlgRBonificaciones on rbonificaciones, composed on the shared report frame.
#include "collections/dlgRBonificaciones.h"
#include "common/Command.h"
#include "common/Text.h"

// Sets up a report of waivers on loan payments over the frame inherited from PagosReportDialog:
// grid columns, query, title and the PDF and CSV layouts all go into m_report, and Finish comes
// last, once everything is set. The query and the title are lambdas that read the controls when
// they run, so they follow what the user has chosen by then and not what stood at construction.
dlgRBonificaciones::dlgRBonificaciones(wxWindow* parent) : PagosReportDialog(parent, "Reporte de bonificaciones")
{
    m_report.SetColumns({{"Clave", 100},
                         {"Nombre", 100},
                         {"Grupo", 100},
                         {"Prestamo", 100},
                         {"Fecha", 100, ReportCell::Date},
                         {"Folio", 100},
                         {"Serie", 100},
                         {"Capital", 100, ReportCell::Amount},
                         {"Interes", 100, ReportCell::Amount},
                         {"Int. Bonif.", 100, ReportCell::Amount},
                         {"Moratorio", 100, ReportCell::Amount},
                         {"Mor. Bonif.", 100, ReportCell::Amount},
                         {"IVA", 100, ReportCell::Amount},
                         {"Total", 100, ReportCell::Amount},
                         {"Forma de pago", 100}});
    m_report.SetQuery([this] {
        // The arguments follow the order branch, first and last date, first and last client key,
        // collector, grouping; the tick box goes out as 1 or 0.
        return FormatCommand("select * from rbonificaciones(%i, '%s', '%s', '%s', '%s', '%s', %i);", m_report.BranchId(),
                             ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL,
                             ToLatin1CString(m_claveDesde->GetValue()), ToLatin1CString(m_claveHasta->GetValue()),
                             ToLatin1CString(Gestor()), m_agrupar->GetValue() ? 1 : 0);
    });
    m_report.SetTitle([this] { return DateRangeTitle("REPORTE DE BONIFICACIONES DEL "); });
    ReportPdfLayout pdf;
    pdf.fileName = "bonificaciones.pdf";
    pdf.page = ReportPage::Landscape;
    pdf.writer = ReportWriter::TableL;
    // Titles, widths and aligns are matched by position and hold 15 values each, like the grid
    // columns and the CSV header. A column added or moved in one has to change in all of them, or
    // the headings stop matching the data below them.
    pdf.titles = {"CLAVE",   "NOMBRE",      "GRUPO",     "PRESTAMO",    "FECHA", "FOLIO", "SERIE",        "CAPITAL",
                  "INTERES", "INT. BONIF.", "MORATORIO", "MOR. BONIF.", "IVA",   "TOTAL", "FORMA DE PAGO"};
    pdf.widths = {18, 50, 30, 20, 15, 10, 8, 15, 10, 8, 15, 15, 15, 15, 20};
    pdf.aligns = {0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 2, 2, 2, 0};
    m_report.SetPdf(pdf);
    m_report.SetCsv("bonificaciones.csv", "CLAVE|NOMBRE|GRUPO|PRESTAMO|FECHA|FOLIO|SERIE|CAPITAL|INTERES|INT. BONIF|"
                                          "MORATORIO|MOR. BONIF|IVA|TOTAL|FORMA DE PAGO");
    m_report.Finish();
}

wxString dlgRBonificaciones::Gestor() const { return UserChoiceSerie(m_gestor); }
