// dlgParteSocialGrid on rpartesocial, composed on the shared report frame: the movement balances window's
// twin without keys, client type, product or balance range.
#include "reports/cash/dlgParteSocialGrid.h"
#include <tuple>
#include "common/Command.h"

namespace {

// Sets up a month report on the shared frame m_report and supplies the two texts it asks for
// later. The constructor adds the filters, then hands over the columns, the files and two
// callbacks. Query turns the filters into one select on rpartesocial, and Title names the year,
// period and branch. The callbacks read the controls when called, so a changed filter counts from
// the next call on.
wxArrayString Entries(std::initializer_list<const char*> texts)
{
    wxArrayString entries;
    for (const char* t : texts) entries.Add(t);
    return entries;
}

} // namespace

dlgParteSocialGrid::dlgParteSocialGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de parte social", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, HelpReportLayout(10013, 262, wxSize(820, 400)))
{
    std::tie(m_ejercicio, m_periodo) = m_report.AddBranchYearPeriod();
    m_report.AddLabel("Parte Social:");
    // The order of the entries is part of the query: Query sends the position, not the text. With
    // "COMPLETA" and "RETIROS" chosen the last two arguments are 1 and 2, so a new entry belongs
    // at the end.
    m_estatus = m_report.AddChoice(10009, 200, Entries({"<TODOS>", "COMPLETA", "INCOMPLETA"}), "ParteSocial");
    m_report.AddLabel("     Movimiento:");
    m_movimiento = m_report.AddChoice(10010, 200, Entries({"<TODOS>", "DEPOSITOS", "RETIROS"}), "Movimiento");
    m_report.AddLabel(wxEmptyString);
    m_report.AddLabel(wxEmptyString);

    m_report.SetColumns({{"Clave", 100},
                         {"Nombre", 250},
                         {"Saldo Inicial", 110, ReportCell::Amount},
                         {"Depositos", 110, ReportCell::Amount},
                         {"Retiros", 110, ReportCell::Amount},
                         {"Saldo Final", 110, ReportCell::Amount}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // Titles, widths and alignments run in parallel, one entry for each of the six columns above;
    // a column added there needs one in each list and in the CSV header.
    m_report.SetPdf({"partesocial.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"CLAVE", "NOMBRE", "SALDO INICIAL", "DEPOSITOS", "RETIROS", "SALDO FINAL"},
                     {20, 60, 35, 25, 25, 35},
                     {0, 0, 2, 2, 2, 2}});
    m_report.SetCsv("partesocial.csv", "CLAVE|NOMBRE|SALDO INCIIAL|DEPOSITOS|RETIROS|SALDO FINAL");
    m_report.Finish();
}

// Both lists by their position: 0 "<TODOS>", then 1 and 2; -1 while nothing is chosen.
std::string dlgParteSocialGrid::Query() const
{
    return FormatCommand("select * from rpartesocial(%i,%i, %i,%i,%i);", m_report.BranchId(),
                         ReportNumber(m_ejercicio->GetValue()), ReportNumber(m_periodo->GetValue()),
                         m_estatus->GetSelection(), m_movimiento->GetSelection());
}

wxString dlgParteSocialGrid::Title() const
{
    return YearPeriodTitle("PARTE SOCIAL", m_ejercicio, m_periodo, Sucursal());
}
