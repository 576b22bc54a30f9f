// The balance enquiry's guarantor and accrual windows driven under the display: a loan's guarantors and the
// read-only guarantor form of each row, the loans a client guarantees, a loan's daily accrual with its CSV and
// PDF, and a savings account's monthly accrual with its colours. Stand-in functions give rows of a known shape
// where the formats are checked.
#include "common/pdf/PdfTestTools.h"
#include "loans/dlgAval.h"
#include "model/cPrestamo.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "reports/portfolio/dlgAvaladosConsultaSaldos.h"
#include "reports/portfolio/dlgAvalesConsultaSaldos.h"
#include "reports/portfolio/dlgConsultaDev.h"
#include "reports/portfolio/dlgDevengaCapConsultaSaldos.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/testing.h>

namespace {

const wxColour kRed(255, 0, 0);

// The guarantor form's save tool.
const int kGuardarAval = 1002;

class ConsultaDetalleTest : public ConsultaTest
{
protected:
    // A client guarantor of the loan, with the client's own data, as the loan window's save enters it.
    void AddGuarantor(int32_t prestamo, int32_t cliente) const
    {
        AdminExec(FormatCommand(
            "SELECT iaval(1, %li, c.clienteid, c.tipoviviendaid, c.nombre, c.paterno, c.materno, c.calle, "
            "c.noexterior, c.nointerior, c.entrecalles, c.referenciadomicilio, c.codigopostal, c.telefonocasa, '', "
            "c.celular, '', 1, c.negociopropio, '', '', c.ingresomensual, 0, c.gastomensual, '', 'AMIGO', "
            "c.coloniaid, c.municipioid, c.estadoid) FROM cliente c WHERE c.clienteid = %li;",
            static_cast<long>(prestamo), static_cast<long>(cliente)));
    }
};

} // namespace

// Three client guarantors entered in an order their keys do not sort in: the window lists them as entered,
// and a double click on row k opens guarantor k of the loan's list, with its save tool off; nothing of the
// form is saved, and each double click loads the loan afresh.
TEST_F(ConsultaDetalleTest, EachGuarantorRowOpensThatGuarantorReadOnly)
{
    const int32_t prestamo = LoanWithInstalments(DemoClient(), 12);
    const std::vector<int32_t> entered = {7, 2, 5};
    for (int32_t cliente : entered) AddGuarantor(prestamo, cliente);

    EchoCapture echo;
    WindowPtr<dlgAvalesConsultaSaldos> d(new dlgAvalesConsultaSaldos(nullptr, prestamo));
    EXPECT_EQ(echo.Lines(), (Strings{"Llena Grid", "select * from savalesconsultasaldos(" +
                                                        std::to_string(prestamo) + ");"}));
    EXPECT_EQ(Utf8(d->GetTitle()), "Avales de prestamo");
    wxGrid* grid = d->Grid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    const Strings captions = {"No.", "Clave", "Nombre"};
    const std::vector<int> widths = {100, 200, 400};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(Utf8(grid->GetColLabelValue(c)), captions[c]);
        EXPECT_EQ(grid->GetColSize(c), widths[c]);
    }
    EXPECT_EQ(grid->GetSelectionMode(), wxGrid::wxGridSelectRows);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(GridRow(grid, r)[0], std::to_string(r + 1));
        EXPECT_EQ(GridRow(grid, r)[1], Clave(entered[r])) << "row " << r;
    }
    ASSERT_NE(Clave(2) < Clave(5), Clave(7) < Clave(2)) << "the keys sort otherwise than the entry order";

    for (int r = 0; r < 3; ++r) {
        int32_t shown = -1;
        bool saveOn = true;
        echo.Clear();
        wxTEST_DIALOG(ClickCell(grid, r, wxEVT_GRID_CELL_LEFT_DCLICK), DriveDialog<dlgAval>([&](dlgAval* aval) {
                          shown = aval->Aval().ClienteID;
                          saveOn = aval->ToolBar()->GetToolEnabled(kGuardarAval);
                          // Pressed anyway: nothing is asked and nothing is saved.
                          aval->Parentesco()->ChangeValue("OTRO");
                          SendCommand(aval, kGuardarAval);
                          return wxID_CANCEL;
                      }));
        EXPECT_EQ(shown, entered[r]) << "row " << r;
        EXPECT_FALSE(saveOn);
        EXPECT_NE(echo.Text().find("SELECT * FROM sprestamo(" + std::to_string(prestamo) + ");\n"),
                  std::string::npos)
            << "the loan is loaded at each double click";
        EXPECT_NE(echo.Text().find("Editar" + std::to_string(r) + "\n"), std::string::npos) << echo.Text();
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM aval WHERE prestamoid = " + std::to_string(prestamo) +
                          " AND parentesco = 'OTRO'"),
              "0");

    // A row without a number refuses the double click.
    Stub("savalesconsultasaldos(bigint) RETURNS TABLE (a text, b text, c text) LANGUAGE sql AS "
         "$$ VALUES ('', 'MTZ000002', 'SIN NUMERO') $$;");
    WindowPtr<dlgAvalesConsultaSaldos> sin(new dlgAvalesConsultaSaldos(nullptr, prestamo));
    ASSERT_EQ(sin->Grid()->GetNumberRows(), 1);
    wxTEST_DIALOG(ClickCell(sin->Grid(), 0, wxEVT_GRID_CELL_LEFT_DCLICK),
                  ExpectMessage("Error", "Seleccione el registro"));
}

// The loans a client guarantees: number, the borrower's key and name, the balance with thousands and two
// decimals kept to the left; the real rows of the demo's guarantor, then a stand-in for the format.
TEST_F(ConsultaDetalleTest, GuaranteedLoansWithTheirBalances)
{
    const std::vector<Strings> rows = Rows("select * from savaladosconsultasaldos(3);");
    ASSERT_FALSE(rows.empty()) << "client 3 guarantees the first client's loan";
    WindowPtr<dlgAvaladosConsultaSaldos> d(new dlgAvaladosConsultaSaldos(nullptr, 3));
    EXPECT_EQ(Utf8(d->GetTitle()), "Avalados de prestamos");
    ASSERT_EQ(d->Grid()->GetNumberRows(), static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(GridRow(d->Grid(), static_cast<int>(r)),
                  (Strings{rows[r][0], rows[r][1], Utf8(FromLatin1(rows[r][2])),
                           Utf8(AmountToText(ParseAmount(rows[r][3].c_str())))}));
    const std::string deudora = AdminScalar("SELECT btrim(c.clave) FROM prestamo p JOIN cliente c ON c.clienteid = "
                                            "p.clienteid WHERE p.prestamoid = (SELECT min(prestamoid) FROM aval "
                                            "WHERE clienteid = 3)");
    EXPECT_EQ(rows[0][1], deudora);

    Stub("savaladosconsultasaldos(bigint) RETURNS TABLE (a text, b text, c text, d text) LANGUAGE sql AS "
         "$$ VALUES ('PI00077', 'MTZ000001', 'PÉREZ', '1234567.5') $$;");
    WindowPtr<dlgAvaladosConsultaSaldos> f(new dlgAvaladosConsultaSaldos(nullptr, 3));
    ASSERT_EQ(f->Grid()->GetNumberRows(), 1);
    EXPECT_EQ(GridRow(f->Grid(), 0), (Strings{"PI00077", "MTZ000001", "PÉREZ", "1,234,567.50"}));
    EXPECT_EQ(HorizontalAlignment(f->Grid(), 0, 3), wxALIGN_LEFT);
}

// A loan's daily accrual as the window shows it: the rows of sconsultadevengamiento, the date centred and
// every other column right-aligned; its CSV byte for byte (eight cells, UTF-8) and its PDF of seven columns.
TEST_F(ConsultaDetalleTest, LoanAccrualRowsAndFiles)
{
    // The loan in arrears, paid out 40 days back: the loan of this month may be paid out today, with no day
    // accrued yet.
    const int32_t prestamo = LoanWithInstalments(DemoClient(), 4);
    const std::vector<Strings> rows = Rows("select * from sconsultadevengamiento(" + std::to_string(prestamo) + ");");
    ASSERT_FALSE(rows.empty());
    WindowPtr<dlgConsultaDev> d(new dlgConsultaDev(nullptr, prestamo));
    EXPECT_EQ(Utf8(d->GetTitle()), "Consulta de Devengamiento de Prestamo");
    ASSERT_EQ(d->Grid()->GetNumberRows(), static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); r += rows.size() - 1) {
        const Strings& x = rows[r];
        cFecha f;
        f.Parse(x[2].c_str());
        Strings expected = {x[0], x[1], DisplayDate(f)};
        for (int c = 3; c <= 6; ++c) expected.push_back(Utf8(AmountToText(ParseAmount(x[c].c_str()))));
        expected.push_back(x[7]);
        EXPECT_EQ(GridRow(d->Grid(), static_cast<int>(r)), expected);
        if (rows.size() == 1) break;
    }
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(HorizontalAlignment(d->Grid(), 0, c), c == 2 ? wxALIGN_CENTRE : wxALIGN_RIGHT) << c;

    Stub("sconsultadevengamiento(bigint) RETURNS TABLE (a text, b text, c text, d text, e text, f text, g text, "
         "h text) LANGUAGE sql AS $$ VALUES ('1', '1', '2026-03-06', '12000', '12000', '0', '11.84', '0'),"
         " ('2', '1', '', '11500.5', '0', '11500.5', '-0.5', '987') $$;");
    WindowPtr<dlgConsultaDev> s(new dlgConsultaDev(nullptr, prestamo));
    ASSERT_EQ(s->Grid()->GetNumberRows(), 2);
    EchoCapture echo;
    SendCommand(s.get(), EnquiryGridWindow::kCsvTool);
    EXPECT_EQ(FileBytes("devengadoprestamos.csv"),
              "DIA|NOAMORTIZACION|FECHA|SALDO INSOLUTO|SALDO VIGENTE|SALDO VENCIDO|INT. DEVENGADO|ATRASO\r\n"
              "1|1|06/03/2026|12,000.00|12,000.00|0.00|11.84|0\r\n"
              "2|1| |11,500.50|0.00|11,500.50|-0.50|987\r\n");
    SendCommand(s.get(), EnquiryGridWindow::kPdfTool);
    EXPECT_EQ(echo.Lines(), (Strings{"Generar Archivo CSV", "Generar Archivo PDF"}));
    const std::string text = PdfText("devengadoprestamos.pdf");
    for (const char* part : {"ANALITICO DEVENGAMIENTO DE PRESTAMO", "DIA", "NO AMORT", "FECHA", "SDO INSOLUTO",
                             "SDO VIGENTE", "SDO VENCIDO", "INT. DEV.", "06/03/2026", "11,500.50", "-0.50"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(text.find("ATRASO"), std::string::npos) << "the days late are not printed";
    EXPECT_EQ(text.find("987"), std::string::npos) << text;

    // No accrual rows: the header line alone.
    AdminExec("DROP FUNCTION zt_stub.sconsultadevengamiento(bigint);");
    WindowPtr<dlgConsultaDev> none(new dlgConsultaDev(nullptr, 999999));
    EXPECT_EQ(none->Grid()->GetNumberRows(), 0);
    SendCommand(none.get(), EnquiryGridWindow::kCsvTool);
    EXPECT_EQ(FileBytes("devengadoprestamos.csv"),
              "DIA|NOAMORTIZACION|FECHA|SALDO INSOLUTO|SALDO VIGENTE|SALDO VENCIDO|INT. DEVENGADO|ATRASO\r\n");
}

// A savings account's accrual month by month: the demo account's rows, then the colours: an amount that reads
// -0.004 is 0.00 and not red, -0.006 is -0.01 and red; both amount columns right and top by their column.
TEST_F(ConsultaDetalleTest, SavingsAccrualRowsAndTheirColours)
{
    const std::string aa = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 10 AND productopid = 'AA'");
    const std::vector<Strings> rows = Rows("select * from sdevengacapconsultasaldos(" + aa + ");");
    ASSERT_FALSE(rows.empty());
    WindowPtr<dlgDevengaCapConsultaSaldos> d(new dlgDevengaCapConsultaSaldos(nullptr, std::stol(aa)));
    EXPECT_EQ(Utf8(d->GetTitle()), "Devengamiento de captación");
    ASSERT_EQ(d->Grid()->GetNumberRows(), static_cast<int>(rows.size()));
    const Strings& last = rows.back();
    cFecha f;
    f.Parse(last[0].c_str());
    EXPECT_EQ(GridRow(d->Grid(), d->Grid()->GetNumberRows() - 1),
              (Strings{DisplayDate(f), Utf8(AmountToText(ParseAmount(last[1].c_str()))),
                       Utf8(AmountToText(ParseAmount(last[2].c_str())))}));

    Stub("sdevengacapconsultasaldos(bigint) RETURNS TABLE (a text, b text, c text) LANGUAGE sql AS "
         "$$ VALUES ('2026-01-31', '-0.004', '-0.006'), ('2026-02-28', '-1500', '2.5') $$;");
    WindowPtr<dlgDevengaCapConsultaSaldos> s(new dlgDevengaCapConsultaSaldos(nullptr, 1));
    wxGrid* grid = s->Grid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(GridRow(grid, 0), (Strings{"31/01/2026", "0.00", "-0.01"}));
    EXPECT_EQ(GridRow(grid, 1), (Strings{"28/02/2026", "-1,500.00", "2.50"}));
    EXPECT_NE(grid->GetCellTextColour(0, 1), kRed);
    EXPECT_EQ(grid->GetCellTextColour(0, 2), kRed);
    EXPECT_EQ(grid->GetCellTextColour(1, 1), kRed);
    EXPECT_NE(grid->GetCellTextColour(1, 2), kRed);
    EXPECT_NE(grid->GetCellTextColour(0, 0), kRed);
    for (int c = 1; c <= 2; ++c) {
        int h = 0, v = 0;
        grid->GetCellAlignment(0, c, &h, &v);
        EXPECT_EQ(h, wxALIGN_RIGHT) << c;
        EXPECT_EQ(v, wxALIGN_TOP) << c;
    }
}
