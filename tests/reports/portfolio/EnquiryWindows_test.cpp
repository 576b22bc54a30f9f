// The enquiry windows driven under the display: the loan and savings balances of a client, the movements of a
// loan, a group loan and a savings account with their PDF and CSV files, the double clicks between them, and
// the client's photo. Stand-in functions give rows of a known shape where the formats are checked.
#include "common/Seams.h"
#include "common/cFecha.h"
#include "common/pdf/PdfTestTools.h"
#include "model/cCliente.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "reports/portfolio/dlgConsultaFoto.h"
#include "reports/portfolio/dlgConsultaH.h"
#include "reports/portfolio/dlgConsultaHD.h"
#include "reports/portfolio/dlgConsultaPR.h"
#include "reports/portfolio/dlgConsultaPRD.h"
#include "reports/portfolio/dlgConsultaPRDGrupal.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/filefn.h>
#include <wx/imagjpeg.h>
#include <wx/testing.h>

namespace {

const wxColour kRed(255, 0, 0), kYellow(255, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);

// The bytes of a text in hexadecimal digits.
std::string FromHex(const std::string& hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Where a text stands in another, npos when it is not there.
size_t At(const std::string& text, const std::string& part)
{
    return text.find(part);
}

// The movements a loan window shows, in the shape of sconsultasaldoprestamosd: an accented series and an empty date.
const char* const kLoanRows =
    "RETURNS TABLE (a text, b text, c text, d text, e text, f text, g text, h text, i text, j text) LANGUAGE sql AS "
    "$$ VALUES ('2026-03-05', 'CJA', '17', '1000', '360', '0', '57.6', '0', '1417.6', '11000'),"
    " ('', 'ÑAN', '18', '1234.5', '0', '3.25', '0.52', '10', '1248.27', '9765.5') $$;";

class EnquiryWindowsTest : public ConsultaTest
{
protected:
    void SetUp() override
    {
        ConsultaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
        gRazonSocial = "CAJA POPULAR DE PRUEBA";
    }
    int32_t Contract(int32_t cliente, const char* producto) const
    {
        return std::stoi(AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = " + std::to_string(cliente) +
                                     " AND productopid = '" + producto + "'"));
    }
    std::string Jpeg(const char* name, int width, int height, unsigned char shade) const
    {
        wxImage image(width, height);
        image.SetRGB(wxRect(0, 0, width, height), shade, 120, 200);
        EXPECT_TRUE(image.SaveFile(name, wxBITMAP_TYPE_JPEG));
        return FileBytes(name);
    }
};

} // namespace

// Loan balances of a client: text, dates (a missing one blank, "Vencimiento" to the right), amounts with
// thousands, yellow on red, zero included; the "ID" column there but unseen; today sent day first.
TEST_F(EnquiryWindowsTest, LoanBalancesFormatAndColourTheirCells)
{
    Stub("sconsultasaldoprestamos(bigint, text) RETURNS TABLE (a text, b text, c text, d text, e text, f text, "
         "g text, h text, i text, j text, k text) LANGUAGE sql AS $$ VALUES ('101', 'PI000101', '2026-01-05', '', "
         "'PI', 'CRÉDITO ÑANDÚ', '1234.56', '0', '0.5', '12', '1247.06'), ('102', '', '', '2027-02-01', 'PG', 'X', "
         "'-1', '0', '0', '0', '-1') $$;");
    SetTestClock(2027, 1, 25);
    EchoCapture echo;
    WindowPtr<dlgConsultaPR> d(new dlgConsultaPR(nullptr, DemoClient()));
    EXPECT_EQ(echo.Lines(), (Strings{"Llena Grid", "select * from sconsultasaldoprestamos(10,'25/01/2027');"}));
    EXPECT_EQ(Utf8(d->GetTitle()), "Consulta de Saldos de Prestamos");
    wxGrid* g = d->Grid();
    ASSERT_EQ(g->GetNumberRows(), 2);
    EXPECT_EQ(GridRow(g, 0), (Strings{"101", "PI000101", "05/01/2026", " ", "PI", "CRÉDITO ÑANDÚ", "1,234.56", "0.00",
                                      "0.50", "12.00", "1,247.06"}));
    EXPECT_EQ(GridRow(g, 1),
              (Strings{"102", "", " ", "01/02/2027", "PG", "X", "-1.00", "0.00", "0.00", "0.00", "-1.00"}));
    const Strings captions = {"ID",      "Referencia", "Entrega",   "Vencimiento", "TP",   "Descripción",
                              "Capital", "Interes",    "Moratorio", "Iva",         "Total"};
    for (int c = 0; c < 11; ++c) EXPECT_EQ(Utf8(g->GetColLabelValue(c)), captions[c]);
    EXPECT_EQ(g->GetColSize(0), 0) << "the id is there for the double click, not to be seen";
    EXPECT_EQ(g->GetRowLabelSize(), 0);
    EXPECT_EQ(HorizontalAlignment(g, 0, 3), wxALIGN_RIGHT);
    EXPECT_NE(HorizontalAlignment(g, 0, 2), wxALIGN_RIGHT);
    for (int r = 0; r < 2; ++r)
        for (int c = 6; c <= 10; ++c) {
            EXPECT_EQ(g->GetCellBackgroundColour(r, c), kRed) << r << "," << c;
            EXPECT_EQ(g->GetCellTextColour(r, c), kYellow) << r << "," << c;
            EXPECT_EQ(HorizontalAlignment(g, r, c), wxALIGN_RIGHT);
        }
    EXPECT_NE(g->GetCellBackgroundColour(0, 5), kRed);
    EXPECT_FALSE(g->IsEditable());
}

// On the real functions, a day above twelve: the loans owe what the engine says at that day; a client without
// loans in force shows one empty row.
TEST_F(EnquiryWindowsTest, LoanBalancesAtADayAboveTwelve)
{
    SetTestClock(2027, 1, 25);
    WindowPtr<dlgConsultaPR> d(new dlgConsultaPR(nullptr, DemoClient()));
    const std::vector<Strings> rows = Rows("select * from sconsultasaldoprestamos(10,'25/01/2027');");
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(d->Grid()->GetNumberRows(), 2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(Utf8(d->Grid()->GetCellValue(r, 0)), rows[r][0]);
        EXPECT_EQ(Utf8(d->Grid()->GetCellValue(r, 10)), Utf8(AmountToText(ParseAmount(rows[r][10].c_str()))));
    }
    WindowPtr<dlgConsultaPR> none(new dlgConsultaPR(nullptr, ClientWithoutLoansInForce()));
    ASSERT_EQ(none->Grid()->GetNumberRows(), 1);
    EXPECT_EQ(GridRow(none->Grid(), 0), Strings(11, ""));
}

// Savings balances: white on blue in every row; the real balances at a day above twelve; a client without
// accounts shows one empty row.
TEST_F(EnquiryWindowsTest, SavingsBalancesColourTheirAmountsAndAnswerForADayAboveTwelve)
{
    SetTestClock(2027, 1, 25);
    EchoCapture echo;
    WindowPtr<dlgConsultaH> d(new dlgConsultaH(nullptr, DemoClient()));
    EXPECT_EQ(echo.Lines(), (Strings{"Llena Grid", "select * from sconsultasaldo(10,'25/01/2027');"}));
    EXPECT_EQ(Utf8(d->GetTitle()), "Consulta de Haberes");
    wxGrid* g = d->Grid();
    ASSERT_EQ(g->GetNumberRows(), 2);
    EXPECT_EQ(g->GetColSize(0), 0);
    for (int r = 0; r < 2; ++r) {
        const std::string contrato = Utf8(g->GetCellValue(r, 0));
        EXPECT_EQ(Utf8(g->GetCellValue(r, 3)),
                  Utf8(AmountToText(ParseAmount(AdminScalar("SELECT coalesce(sum(importe), 0) FROM movimientocontrato "
                                                            "WHERE contratoid = " +
                                                            contrato + " AND fecha <= '2027-01-25'")
                                                    .c_str()))));
        EXPECT_EQ(g->GetCellBackgroundColour(r, 3), kBlue);
        EXPECT_EQ(g->GetCellTextColour(r, 3), kWhite);
        EXPECT_EQ(HorizontalAlignment(g, r, 3), wxALIGN_RIGHT);
    }
    EXPECT_EQ(Utf8(g->GetCellValue(0, 1)), "AA");
    EXPECT_EQ(Utf8(g->GetCellValue(0, 2)), "AHORRO ORDINARIO");

    WindowPtr<dlgConsultaH> none(new dlgConsultaH(nullptr, 999999));
    ASSERT_EQ(none->Grid()->GetNumberRows(), 1);
    EXPECT_EQ(GridRow(none->Grid(), 0), Strings(4, ""));
}

// A double click opens the movements of the row: the loan by its hidden id; the account by its hidden id and
// its product type. The empty row of a client without loans opens loan 0, whose header has no values.
TEST_F(EnquiryWindowsTest, DoubleClicksOpenTheMovementsOfTheRow)
{
    WindowPtr<dlgConsultaPR> pr(new dlgConsultaPR(nullptr, DemoClient()));
    ASSERT_EQ(pr->Grid()->GetNumberRows(), 2);
    const std::string prestamo = Utf8(pr->Grid()->GetCellValue(1, 0));
    int movements = -1;
    EchoCapture echo;
    wxTEST_DIALOG(ClickCell(pr->Grid(), 1, wxEVT_GRID_CELL_LEFT_DCLICK),
                  DriveDialog<dlgConsultaPRD>([&](dlgConsultaPRD* prd) {
                      movements = prd->Grid()->GetNumberRows();
                      EXPECT_EQ(Utf8(prd->GetTitle()), "Analitico de Prestamo");
                      return wxID_OK;
                  }));
    EXPECT_EQ(pr->PrestamoID(), std::stol(prestamo));
    EXPECT_EQ(movements, std::stoi(AdminScalar("SELECT count(*) FROM abonoprestamo WHERE prestamoid = " + prestamo)));
    const Strings lines = echo.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + 2),
              (Strings{"tipo de movimiento " + prestamo, "prestamoid " + prestamo}));
    EXPECT_NE(echo.Text().find("select * from sconsultasaldoprestamosd(" + prestamo + ");\n"), std::string::npos);

    WindowPtr<dlgConsultaPR> none(new dlgConsultaPR(nullptr, ClientWithoutLoansInForce()));
    wxTEST_DIALOG(ClickCell(none->Grid(), 0, wxEVT_GRID_CELL_LEFT_DCLICK),
                  DriveDialog<dlgConsultaPRD>([](dlgConsultaPRD* prd) {
                      EXPECT_EQ(prd->Header().Rows()[1], (ReportRow{"CLAVE:", ""}));
                      EXPECT_EQ(prd->Header().Rows()[5], (ReportRow{"PRESTAMO:", ""}));
                      EXPECT_EQ(prd->Grid()->GetNumberRows(), 0);
                      return wxID_OK;
                  }));
    EXPECT_EQ(none->PrestamoID(), 0);

    WindowPtr<dlgConsultaH> h(new dlgConsultaH(nullptr, DemoClient()));
    const int32_t aa = Contract(DemoClient(), "AA");
    echo.Clear();
    wxTEST_DIALOG(ClickCell(h->Grid(), 0, wxEVT_GRID_CELL_LEFT_DCLICK),
                  DriveDialog<dlgConsultaHD>([&](dlgConsultaHD* hd) {
                      movements = hd->Grid()->GetNumberRows();
                      EXPECT_EQ(hd->Header().Rows()[5], (ReportRow{"PRODUCTO:", "AHORRO ORDINARIO"}));
                      return wxID_OK;
                  }));
    EXPECT_EQ(movements, std::stoi(AdminScalar("SELECT count(*) FROM movimientocontrato WHERE contratoid = " +
                                               std::to_string(aa))));
    EXPECT_NE(echo.Text().find("tipo de movimiento AA\nclienteid 10\n"), std::string::npos) << echo.Text();
    EXPECT_NE(echo.Text().find("select * from sconsultasaldod(10,'AA', " + std::to_string(aa) + ");\n"),
              std::string::npos);
}

// Both loan windows write "detalleprestamos.csv" byte for byte in UTF-8 and "detalleprestamos.pdf"; the
// individual one prints its header block above the table, and the last movement comes last, after the rule.
TEST_F(EnquiryWindowsTest, LoanMovementFilesOfBothWindows)
{
    Stub(std::string("sconsultasaldoprestamosd(bigint) ") + kLoanRows);
    Stub(std::string("sconsultasaldoprestamosdgrupales(bigint) ") + kLoanRows);
    const int32_t prestamo = LoanWithInstalments(DemoClient(), 12);
    WindowPtr<dlgConsultaPRD> prd(new dlgConsultaPRD(nullptr, prestamo));
    EXPECT_EQ(Utf8(prd->GetTitle()), "Analitico de Prestamo");
    ASSERT_EQ(prd->Grid()->GetNumberRows(), 2);
    EXPECT_EQ(prd->Grid()->GetSelectionMode(), wxGrid::wxGridSelectCells);
    EXPECT_EQ(Utf8(prd->ToolBar()->FindById(EnquiryGridWindow::kPdfTool)->GetLabel()), " PDF");
    EXPECT_EQ(Utf8(prd->ToolBar()->FindById(EnquiryGridWindow::kCsvTool)->GetLabel()), " CSV");

    EchoCapture echo;
    SendCommand(prd.get(), EnquiryGridWindow::kCsvTool);
    EXPECT_EQ(FileBytes("detalleprestamos.csv"), Golden("detalleprestamos.csv", "reports/portfolio"));
    SendCommand(prd.get(), EnquiryGridWindow::kPdfTool);
    EXPECT_EQ(echo.Lines(), (Strings{"Generar Archivo CSV", "Generar Archivo PDF"}));
    std::string text = PdfText("detalleprestamos.pdf");
    const std::string clave = Clave(DemoClient());
    const std::string numero =
        AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + std::to_string(prestamo));
    const size_t title = At(text, "ANALITICO DE MOVIMIENTOS DE PRESTAMOS"), claveAt = At(text, "CLAVE:"),
                 nombre = At(text, "FRANCESCA D'ANGELO RUIZ"), numeroAt = At(text, numero),
                 producto = At(text, "CREDITO INDIVIDUAL"), fecha = At(text, "FECHA"), first = At(text, "11,000.00"),
                 last = At(text, "9,765.50");
    for (size_t p : {title, claveAt, nombre, numeroAt, producto, fecha, first, last})
        ASSERT_NE(p, std::string::npos) << text;
    EXPECT_NE(At(text, clave), std::string::npos);
    for (const char* label : {"NOMBRE:", "PRESTAMO:", "PRODUCTO:"}) EXPECT_LT(At(text, label), fecha) << label;
    EXPECT_LT(producto, fecha) << "the header block stands above the table";
    EXPECT_LT(first, last);

    WindowPtr<dlgConsultaPRDGrupal> grupal(new dlgConsultaPRDGrupal(nullptr, prestamo));
    EXPECT_EQ(Utf8(grupal->GetTitle()), "Analitico de Abonos de Prestamo Grupales");
    EXPECT_EQ(grupal->Grid()->GetSelectionMode(), wxGrid::wxGridSelectRows);
    ASSERT_TRUE(wxRemoveFile("detalleprestamos.csv"));
    SendCommand(grupal.get(), EnquiryGridWindow::kCsvTool);
    EXPECT_EQ(FileBytes("detalleprestamos.csv"), Golden("detalleprestamos.csv", "reports/portfolio"));
    SendCommand(grupal.get(), EnquiryGridWindow::kPdfTool);
    text = PdfText("detalleprestamos.pdf");
    EXPECT_NE(At(text, "ANALITICO DE MOVIMIENTOS DE PRESTAMOS GRUPALES"), std::string::npos) << text;
    EXPECT_EQ(At(text, "CLAVE:"), std::string::npos);
    EXPECT_LT(At(text, "11,000.00"), At(text, "9,765.50"));

    // No movements: the header line alone.
    AdminExec("DROP FUNCTION zt_stub.sconsultasaldoprestamosd(bigint);");
    WindowPtr<dlgConsultaPRD> empty(new dlgConsultaPRD(nullptr, 999999));
    EXPECT_EQ(empty->Grid()->GetNumberRows(), 0);
    SendCommand(empty.get(), EnquiryGridWindow::kCsvTool);
    EXPECT_EQ(FileBytes("detalleprestamos.csv"),
              "FECHA|SERIE|FOLIO|CAPITAL|INTERES|MORATORIO|IVA|OTROS|TOTAL|SALDO\r\n");
}

// The savings account's movements: "detallemovimientos.csv" byte for byte in UTF-8, and a PDF whose header names
// the client and the product above the table; nothing echoed for the PDF.
TEST_F(EnquiryWindowsTest, SavingsMovementFiles)
{
    Stub("sconsultasaldod(bigint, text, bigint) RETURNS TABLE (a text, b text, c text, d text, e text, f text, "
         "g text) LANGUAGE sql AS $$ VALUES ('2026-01-13', 'ADM', '41', '1500', '0', '1500', 'DEPÓSITO DE NÓMINA'),"
         " ('', 'CJA', ' ', '0', '234.56', '1265.44', 'RETIRO ÑANDÚ') $$;");
    WindowPtr<dlgConsultaHD> d(new dlgConsultaHD(nullptr, DemoClient(), "AA", Contract(DemoClient(), "AA")));
    EXPECT_EQ(Utf8(d->GetTitle()), "Analitico de Haberes");
    ASSERT_EQ(d->Grid()->GetNumberRows(), 2);
    EXPECT_EQ(GridRow(d->Grid(), 1), (Strings{" ", "CJA", " ", "0.00", "234.56", "1,265.44", "RETIRO ÑANDÚ"}));
    EchoCapture echo;
    SendCommand(d.get(), EnquiryGridWindow::kCsvTool);
    EXPECT_EQ(FileBytes("detallemovimientos.csv"), Golden("detallemovimientos.csv", "reports/portfolio"));
    SendCommand(d.get(), EnquiryGridWindow::kPdfTool);
    EXPECT_EQ(echo.Lines(), Strings{"Generar Archivo CSV"});
    const std::string text = PdfText("detallemovimientos.pdf");
    const size_t title = At(text, "ANALITICO DE MOVIMIENTOS DE HABERES"), clave = At(text, "CLAVE:"),
                 producto = At(text, "AHORRO ORDINARIO"), fecha = At(text, "FECHA"), last = At(text, "1,265.44");
    for (size_t p : {title, clave, producto, fecha, last}) ASSERT_NE(p, std::string::npos) << text;
    EXPECT_NE(At(text, "FRANCESCA D'ANGELO RUIZ"), std::string::npos);
    EXPECT_EQ(At(text, "PRESTAMO:"), std::string::npos);
    EXPECT_LT(producto, fecha);
    EXPECT_LT(At(text, "1,500.00"), last);
}

// An export whose old file cannot be removed names it and opens nothing.
TEST_F(EnquiryWindowsTest, AnExportThatCannotReplaceItsFileSaysSo)
{
    WindowPtr<dlgConsultaHD> d(new dlgConsultaHD(nullptr, DemoClient(), "AA", Contract(DemoClient(), "AA")));
    ASSERT_TRUE(wxMkdir("detallemovimientos.csv"));
    ASSERT_TRUE(wxMkdir("detallemovimientos.pdf"));
    ClearOpenedDocuments();
    wxTEST_DIALOG(SendCommand(d.get(), EnquiryGridWindow::kCsvTool),
                  ExpectMessage("Error", "No se pudo borrar el archivo detallemovimientos.csv"));
    wxTEST_DIALOG(SendCommand(d.get(), EnquiryGridWindow::kPdfTool),
                  ExpectMessage("Error", "No se pudo borrar el archivo detallemovimientos.pdf"));
    EXPECT_TRUE(OpenedDocuments().empty());
}

// The photo: any size stretched to 320 x 240, the empty frame without one, "foto.jpg" replaced by every
// window, and a photo that cannot be read shows the server's message and the empty frame.
TEST_F(EnquiryWindowsTest, ThePhotoOfAClient)
{
    const std::string wide = Jpeg("ancha.jpg", 1000, 600, 40);
    cCliente::SavePhoto("ancha.jpg", 5);
    const std::string oid = AdminScalar("SELECT loid FROM clientefoto WHERE clienteid = 5");
    EchoCapture echo;
    WindowPtr<dlgConsultaFoto> d(new dlgConsultaFoto(nullptr, 5));
    EXPECT_EQ(Utf8(d->GetTitle()), "Consulta de Foto");
    EXPECT_EQ(echo.Lines(), (Strings{"query select * from sfoto(5);", "Resultado i ", "ID " + oid}));
    ASSERT_TRUE(d->Photo()->GetBitmap().IsOk());
    EXPECT_EQ(d->Photo()->GetBitmap().GetWidth(), 320);
    EXPECT_EQ(d->Photo()->GetBitmap().GetHeight(), 240);
    EXPECT_EQ(d->Photo()->GetId(), 5105);
    EXPECT_EQ(FileBytes("foto.jpg"), wide);

    // The demo client's own photo replaces the file.
    WindowPtr<dlgConsultaFoto> demo(new dlgConsultaFoto(nullptr, DemoClient()));
    EXPECT_TRUE(demo->Photo()->GetBitmap().IsOk());
    EXPECT_EQ(FileBytes("foto.jpg"),
              FromHex(AdminScalar("SELECT encode(lo_get(loid), 'hex') FROM clientefoto WHERE clienteid = 10")));

    // Without a photo: the empty frame, and no file left.
    WindowPtr<dlgConsultaFoto> none(new dlgConsultaFoto(nullptr, 3));
    EXPECT_FALSE(none->Photo()->GetBitmap().IsOk());
    EXPECT_EQ(none->Photo()->GetSize(), wxSize(320, 240));
    EXPECT_FALSE(wxFileExists("foto.jpg"));

    Stub("sfoto(integer) RETURNS SETOF oid LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Foto no disponible'; END $$;");
    WindowPtr<dlgConsultaFoto> failed;
    wxTEST_DIALOG(failed.reset(new dlgConsultaFoto(nullptr, 5)), ExpectMessage("Error", "Foto no disponible"));
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->Photo()->GetBitmap().IsOk());
}
