// dlgRecuperacionFecha on rrecuperacionfecha, composed on the shared report frame.
#include "reports/portfolio/dlgRecuperacionFecha.h"
#include "common/Command.h"
#include "common/Session.h"
#include "common/Text.h"

// Composes a payments report window on top of PagosReportDialog, adding a company choice to the
// controls the base supplies. The constructor only describes the report: grid columns, PDF and CSV
// layouts, and two callbacks, and ends with Finish. Query and Title run later through those
// callbacks, so they read the filters as they stand then, not as they were at construction. The
// grid, the PDF and the CSV each list the same seventeen columns in one order, so a column added
// to one must be added to the others.
dlgRecuperacionFecha::dlgRecuperacionFecha(wxWindow* parent)
    : PagosReportDialog(parent, wxString::FromUTF8("Recuperación por Fecha"))
{
    m_report.AddLabel("Empresa:", false);
    // The frame gets the address of m_empresaId and writes the chosen company there; Query reads
    // the member, not the list, and it stays 0 until a choice is made.
    m_empresa = m_report.AddCompanyChoice(IdEmpresa, &m_empresaId);

    const ReportCell money = ReportCell::Amount;
    m_report.SetColumns({{"Clave", 100},
                         {"Nombre", 100},
                         {"Grupo", 100},
                         {"RFC", 100},
                         {"Prestamo", 100},
                         {"Monto", 100, money},
                         {"Tipo", 100},
                         {"Fecha", 100, ReportCell::Date},
                         {"Folio", 100},
                         {"Serie", 100},
                         {"Capital", 100, money},
                         {"Interes", 100, money},
                         {"Moratorio", 100, money},
                         {"IVA", 100, money},
                         {"Otros", 100, money},
                         {"IVA Otros", 100, money},
                         {"Total", 100, money}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    ReportPdfLayout pdf;
    pdf.fileName = "recuperacionfecha.pdf";
    pdf.page = ReportPage::Landscape;
    pdf.writer = ReportWriter::TableL;
    pdf.titles = {"CLAVE", "NOMBRE",  "GRUPO",   "RFC",       "PRESTAMO", "MONTO", "TIPO",   "FECHA", "FOLIO",
                  "SERIE", "CAPITAL", "INTERES", "MORATORIO", "IVA",      "OTROS", "O. IVA", "TOTAL"};
    pdf.widths = {15, 50, 30, 20, 15, 15, 8, 15, 10, 8, 13, 13, 12, 10, 10, 10, 13};
    // The 2s stand at positions 5 and 10 to 16, counted from zero: the same eight columns the grid
    // declares as money.
    pdf.aligns = {0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2};
    m_report.SetPdf(pdf);
    m_report.SetCsv("recuperacionfecha.csv", "CLAVE|NOMBRE|GRUPO|RFC|PRESTAMO|MONTO|TIPO|FECHA|FOLIO|SERIE|CAPITAL|"
                                             "INTERES|MORATORIO|IVA|OTROS|OTROS IVA|TOTAL");
    m_report.Finish();
}

// The keys as typed; the collector's serie ("<TODOS>", or '' while none is chosen); the grouping flag; the
// company of the last choice.
std::string dlgRecuperacionFecha::Query() const
{
    // Arguments match the placeholders by position: the branch, five quoted texts, then the flag
    // and the company. With branch 3, grouping ticked and no company, the call starts with 3 and
    // ends in "1, 0".
    return FormatCommand("select * from rrecuperacionfecha(%i, '%s', '%s', '%s', '%s', '%s', %i, %i);",
                         m_report.BranchId(), ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL,
                         m_claveDesde->GetValue(), m_claveHasta->GetValue(), UserChoiceSerie(m_gestor),
                         m_agrupar->GetValue() ? 1 : 0, m_empresaId);
}

wxString dlgRecuperacionFecha::Title() const
{
    return DateRangeTitle(wxString::FromUTF8("RECUPERACIÓN POR FECHA DEL "));
}
