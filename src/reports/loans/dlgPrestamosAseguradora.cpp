// dlgPrestamosAseguradora on rprestamosaseguradora, composed on the shared report frame.
#include "reports/loans/dlgPrestamosAseguradora.h"
#include "common/Command.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/cImporte.h"
#include "reports/loans/LoanReportLayout.h"

// Lists insured loans for a branch, a date and a minimum amount, in the grid and in a CSV file.
// The constructor registers the filters, the columns and the file; at a refresh the frame calls
// Query, which checks the amount before it formats the command. A bad amount leaves Query by
// exception, so no command text is made. The grid captions and the file's header are separate
// lists over the same row and must keep the same order.
dlgPrestamosAseguradora::dlgPrestamosAseguradora(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de préstamos para aseguradora", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      DateReportParts(this, NoPdfLayout(10010, 263))
{
    m_fecha = m_report.AddBranchDate(10009, "    Fecha:");
    m_report.AddLabel("Monto >=:");
    // Starts as the text of a zero amount, so an untouched field passes the check in Query and
    // sends 0 as the minimum.
    m_monto = m_report.AddTextField(15, 16, AmountToText(RoundAmount(0)), wxTE_RIGHT);

    m_report.SetColumns({{"Folio Poliza", 100},
                         {"No. Socio", 100},
                         {"Nombre", 150},
                         {"Paterno", 100},
                         {"Materno", 100},
                         {"Genero", 80},
                         {"Fecha de nacimiento", 100},
                         {"Fecha credito", 100},
                         {"Monto Otorgado", 100},
                         {"Plazo", 60},
                         {"Saldo", 100},
                         {"Empresa", 80},
                         {"Sucursal", 80},
                         {"Nombre Beneficiario", 150},
                         {"Paterno Beneficiario", 100},
                         {"Materno Beneficiario", 100},
                         {"Parentesco", 100},
                         {"Porcentaje", 80}});
    m_report.SetQuery([this] { return Query(); });
    CsvLayout csv;
    // Eighteen names for the eighteen grid columns: a column added to one list must be added to
    // the other. FromUTF8 decodes the accented letters whatever the locale.
    csv.header = wxString::FromUTF8(
        "FOLIO PÓLIZA|NO. SOCIO|NOMBRE ASEGURADO|APELLIDO PATERNO ASEGURADO|APELLIDO MATERNO ASEGURADO|GÉNERO|"
        "FECHA NACIMIENTO|FECHA DE REGISTRO DEL CÉDITO|MONTO OTORGADO|PLAZO|SALDO DE CRÉDITO|CLAVE DE EMPRESA|"
        "CLAVE DE SUCURSAL|NOMBRE BENEFICIARIO CRÉDITO|APELLIDO PATERNO BENEFICIARIO|APELLIDO MATERNO BENEFICIARIO|"
        "PARENTESCO|PORCENTAJE");
    csv.echo = false;
    m_report.SetCsv("prestamosaseguradora.csv", csv);
    m_report.Finish();
}

// The minimum amount must read whole as an amount: a text it does not would otherwise become 0 and drop
// the filter, so the refresh is refused (the frame shows the message) and nothing is queried.
std::string dlgPrestamosAseguradora::Query() const
{
    if (!IsAmountText(m_monto->GetValue()))
        throw ZelvoError(ToLatin1CString(wxString::FromUTF8("El monto mínimo \"") + m_monto->GetValue() +
                                         wxString::FromUTF8("\" no es un importe válido")));
    // The amount is parsed from the same text that passed the check and goes out as an unquoted
    // number, unlike the date.
    return FormatCommand("select * from rprestamosaseguradora(%i, '%s', %f);", m_report.BranchId(),
                         ReportDate(m_fecha).TextoSQL, ParseAmount(m_monto->GetValue()).Valor);
}
