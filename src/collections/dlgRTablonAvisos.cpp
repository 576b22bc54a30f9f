// dlgRTablonAvisos on rtablonavisos, composed on the shared report frame.
#include "collections/dlgRTablonAvisos.h"
#include "common/report/ReportWindowParts.h"
#include <tuple>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Text.h"
#include "model/Catalogs.h"

// Builds the filter row of a notice report and hands m_report the columns, query, title and the
// PDF and CSV layouts, with Finish as the last step. The filters are added in the order they
// appear in the row, and the controls returned are kept in members. The query and title lambdas
// read those members when they run, so they use the user's current choices.
dlgRTablonAvisos::dlgRTablonAvisos(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de tablon de avisos", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_report(this, HelpReportLayout(10014, 263, wxSize(1200, 400)))
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice();
    m_report.AddLabel("     Fecha Inicial:");
    m_desde = m_report.AddDatePicker(10010);
    m_report.AddLabel("    Fecha Final:");
    m_hasta = m_report.AddDatePicker(10011);
    std::tie(m_claveDesde, m_claveHasta) = m_report.AddClientKeyRange(10012, 10013, &m_clienteId);
    m_report.AddLabel("Promotor:");
    // The promoters of the login branch.
    m_promotor = m_report.AddChoice(10009, 300, UserChoiceEntries(true, gSucursalID), "Promotores");
    for (int i = 0; i < 4; ++i) m_report.AddBlank();

    m_report.SetColumns({{"Promotor", 150},
                         {"Clave", 150},
                         {"Nombre", 150},
                         {"Fecha Tablon", 120, ReportCell::Date},
                         {"Fecha Vigencia", 120, ReportCell::Date},
                         {"Estatus", 100},
                         {"Texto", 380}});
    m_report.SetQuery([this] {
        // Six arguments: branch, two dates, two client keys and the promoter's serie. The dates go
        // out as TextoSQL, while the title below uses the Texto form of the same pickers.
        return FormatCommand("select * from rtablonavisos(%i, '%s', '%s', '%s', '%s', '%s' );", m_report.BranchId(),
                             ReportDate(m_desde).TextoSQL, ReportDate(m_hasta).TextoSQL,
                             ToLatin1CString(m_claveDesde->GetValue()), ToLatin1CString(m_claveHasta->GetValue()),
                             ToLatin1CString(Promotor()));
    });
    m_report.SetTitle([this] {
        return wxString::Format("TABLON DE AVISOS DEL  %s AL %s", ReportDate(m_desde).Texto, ReportDate(m_hasta).Texto);
    });
    // The text column wraps within what is left of the page's width.
    ReportPdfLayout pdf;
    pdf.fileName = "tablonavisos.pdf";
    pdf.page = ReportPage::Portrait;
    pdf.writer = ReportWriter::TableWrapped;
    pdf.titles = {"PROMOTOR", "CLAVE", "NOMBRE", "FECHA TABLON", "FECHA VIGENCIA", "ESTATUS", "TEXTO"};
    // One width per title, in the same order: seven of each, as in the grid columns and the CSV
    // header.
    pdf.widths = {20, 20, 40, 20, 20, 20, 59};
    pdf.aligns = {0, 0, 0, 0, 0, 0, 0};
    // Counted from 0, so 6 is the seventh and last column, TEXTO, the widest at 59. Moving that
    // column means changing this number too.
    pdf.wrapColumn = 6;
    m_report.SetPdf(pdf);
    m_report.SetCsv("tablonavisos.csv", "PROMOTOR|CLAVE|NOMBRE|FECHA TABLON|FECHA VIGENCIA|ESTATUS|TEXTO");
    m_report.Finish();
}

wxString dlgRTablonAvisos::Promotor() const { return UserChoiceSerie(m_promotor); }
