// dlgRMovsTesoreria on rmovstesoreria, composed on the shared report frame.
#include "treasury/dlgRMovsTesoreria.h"
#include "common/report/ReportWindowParts.h"
#include "common/Command.h"
#include "common/AccountChoice.h"
#include "common/Text.h"
#include "model/Catalogs.h"

// Builds the filters, columns, query and the PDF and CSV exports of the bank movements report on
// the shared frame m_report. The query and the title are handed over as lambdas that read the
// controls when they are called, so a later change of year, period or account needs no new set-up.
// The query takes its ledger account from CuentaContable, which looks the chosen account number up
// in the checkbook catalogue.
dlgRMovsTesoreria::dlgRMovsTesoreria(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de movimientos bancarios", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      m_report(this, HelpReportLayout(10010, 263, wxSize(980, 400)))
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice();
    m_report.AddLabel("     Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddLabel("     Periodo:", false);
    m_periodo = m_report.AddPeriodField();
    m_report.AddLabel("Cuenta:");
    m_cuenta = m_report.AddChoice(10009, 200, ReportChequeraEntries(), "Cuenta");
    m_report.AddLabel("Ordenar x Cheque:", false);
    m_ordenCheque = new wxCheckBox(m_report.FilterParent(), 10011, wxEmptyString);
    m_report.AddControl(m_ordenCheque);
    m_report.AddBlank();
    m_report.AddBlank();

    m_report.SetColumns({{"Fecha", 100, ReportCell::Date},
                         {"Movimiento", 300},
                         {"Tipo Movimiento", 150},
                         {"Saldo Inicial", 100, ReportCell::Amount},
                         {"Depositos", 100, ReportCell::Amount},
                         {"Retiros", 100, ReportCell::Amount},
                         {"Saldo Final", 100, ReportCell::Amount}});
    m_report.SetQuery([this] {
        return FormatCommand("select * from rmovstesoreria(%i, %i, '%s', %i, %i);", ReportNumber(m_ejercicio->GetValue()),
                             ReportNumber(m_periodo->GetValue()), CuentaContable(), m_report.BranchId(),
                             m_ordenCheque->GetValue() ? 1 : 0);
    });
    m_report.SetTitle([this] {
        return wxString::Format("MOVIMIENTOS BANCARIOS EJERCICIO %i PERIODO %i - %s",
                                static_cast<int>(ReportNumber(m_ejercicio->GetValue())),
                                static_cast<int>(ReportNumber(m_periodo->GetValue())),
                                m_report.BranchChoice()->GetValue());
    });
    ReportPdfLayout pdf;
    pdf.fileName = "movstesoreria.pdf";
    pdf.page = ReportPage::Portrait;
    pdf.writer = ReportWriter::Table;
    // Titles, widths and aligns go by position and follow SetColumns, as does the CSV heading
    // below: a column added or moved there needs the same change in all four. The 2s fall on the
    // four amount columns, and the widths add up to 20 + 60 + 40 + 4 x 20 = 200.
    pdf.titles = {"FECHA", "MOVIMIENTO", "TIPO MOVIMIENTO", "SALDO INICIAL", "DEPOSITOS", "RETIROS", "SALDO FINAL"};
    pdf.widths = {20, 60, 40, 20, 20, 20, 20};
    pdf.aligns = {0, 0, 0, 2, 2, 2, 2};
    m_report.SetPdf(pdf);
    m_report.SetCsv("movstesoreria.csv",
                    "FECHA|MOVIMIENTO|TIPO MOVIMIENTO|SALDO INICIAL|DEPOSITOS|RETIROS|SALDO FINAL");
    m_report.Finish();
}

// The result is kept in m_cuentaContable, so the reference returned shows whatever a later call
// stores there.
const std::string& dlgRMovsTesoreria::CuentaContable()
{
    const std::string numero = ToLatin1CString(m_cuenta->GetValue());
    // Stopping at the first match would change the account reported when two checkbooks share a
    // number, since here the later entry overwrites the earlier one.
    for (const auto& entry : CatalogoChequeras)
        if (numero == entry.second.NoCuenta) m_cuentaContable = AccountCodeOf(FromLatin1(entry.second.Cuenta));
    return m_cuentaContable;
}
