// The printouts of the bank movements window against the database: the journal entry over two pages with its
// heading, totals and preparer; a movement gone or without its entry prints nothing; the cheque's lines and
// the questions before printing, a payee typed on two lines; the entry-and-cheque form by both routes and when
// pdftk fails; the receipt by the movement's cost.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <wx/filefn.h>
#include "common/Printing.h"
#include "common/Resources.h"
#include "common/Seams.h"
#include "common/pdf/PdfTestTools.h"
#include "support/Capture.h"
#include "treasury/RetiroBancoTestSupport.h"
#include "treasury/dlgGMoviBanco.h"

using namespace retiro;

namespace {

using List = WindowPtr<dlgGMoviBanco>;

class ImpresosTest : public RetiroBancoTest
{
protected:
    void SetUp() override
    {
        RetiroBancoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogCuentas();
    }
    void TearDown() override
    {
        SetRunExternalProgramHook(nullptr);
        CatalogoCuentas.clear();
        RetiroBancoTest::TearDown();
    }
    // A cheque of `lines` expense lines of 10.00 each (references R001 ...) and its bank line, numbered 42 in its
    // month, as the withdrawal window writes it; returns its id.
    long Cheque(int lines, const char* beneficiario = "PAPELERIA EL LAPIZ")
    {
        AdminExec("INSERT INTO polizanumero (periodoid, tipo, ultimo) SELECT periodoid, 'E', 41 FROM periodo WHERE "
                  "sucursalid = 1 AND ejercicio = 2026 AND periodo = 11 ON CONFLICT (periodoid, tipo) DO UPDATE SET "
                  "ultimo = greatest(polizanumero.ultimo, 41)");
        MovimientosPoliza.clear();
        MovimientosPoliza[0] = Line("110201", 0, 10.0 * lines, "", "CHEQUE");
        for (int i = 1; i <= lines; ++i)
            MovimientosPoliza[i] = Line("540103", 10, 0, wxString::Format("R%03d", i).c_str(),
                                        i == 1 ? kConceptoLargo : "GASTO");
        const long id = Withdrawal(ChequeraOf(kBanorte), 2026, 11, 16, "CH", "", Latin1(beneficiario).c_str(),
                                   "PAGO A PROVEEDOR").MoviBancoID;
        MovimientosPoliza.clear();
        return id;
    }
    // The window on November 2026 of the BANORTE account with the movement's row clicked.
    static List Selected(long id)
    {
        List l(new dlgGMoviBanco(nullptr));
        l->Ejercicio()->SetValue("2026");
        l->Periodo()->SetValue("11");
        l->Serie()->SetValue("");
        PickEntry(l->Cuenta(), EntryStartingWith(l->Cuenta(), kBanorte));
        SendCommand(l.get(), dlgGMoviBanco::kActualizar);
        wxGrid* grid = l->Report().Grid();
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            if (grid->GetCellValue(r, 0) == std::to_string(id)) ClickCell(grid, r);
        EXPECT_GE(l->SelectedRow(), 0);
        return l;
    }

    static constexpr const char* kConceptoLargo =
        "CONCEPTO LARGO DE UNA PARTIDA QUE NUNCA SE CORTA EN LA POLIZA IMPRESA AUNQUE PASE DE SU COLUMNA";
};

} // namespace

TEST_F(ImpresosTest, EntryPrintPutsSeventyFourLinesOnTheFirstPageAndTheRestOnTheSecond)
{
    const long id = Cheque(74);
    List l = Selected(id);
    SendCommand(l.get(), dlgGMoviBanco::kPoliza);
    ASSERT_TRUE(wxFileExists("poliza.pdf"));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(l->Renglones().size(), 76u) << "75 lines and the totals";
    EXPECT_EQ(l->Encabezado()[1][1], "EGRESO");
    EXPECT_EQ(l->Encabezado()[3][1], "000042");
    EXPECT_EQ(Utf8(l->Renglones()[1][3]), kConceptoLargo) << "a line's concept is never cut";

    const std::string first = PdfText("poliza.pdf", 1), second = PdfText("poliza.pdf", 2);
    EXPECT_NE(first.find("EGRESO"), std::string::npos);
    EXPECT_NE(first.find("000042"), std::string::npos);
    EXPECT_NE(first.find("R073"), std::string::npos);
    EXPECT_EQ(first.find("R074"), std::string::npos) << "the bank line and 73 expense lines fill page 1";
    EXPECT_NE(second.find("R074"), std::string::npos);
    EXPECT_NE(second.find("Nombre de Cuenta"), std::string::npos) << "the caption row again";
    EXPECT_NE(second.find("TOTALES"), std::string::npos);
    EXPECT_NE(second.find("740.00"), std::string::npos);
    EXPECT_NE(second.find("ELABORO:"), std::string::npos);
    const std::string preparer = Q("SELECT nombre FROM usuario WHERE usuarioid = (SELECT usuarioid FROM usuario "
                                   "WHERE serie = 'ADM')");
    EXPECT_NE(second.find(Utf8(FromLatin1(preparer))), std::string::npos) << second;
    EXPECT_EQ(PdfText("poliza.pdf", 3), "") << "two pages";

    // A deposit's entry prints as an income.
    const long deposito = TesoreriaTest::Deposit(ChequeraOf(kBanorte), 2026, 11, 18, 300, "D-1", "CAJA").MoviBancoID;
    List d = Selected(deposito);
    SendCommand(d.get(), dlgGMoviBanco::kPoliza);
    EXPECT_EQ(d->Encabezado()[1][1], "INGRESO");
    EXPECT_EQ(d->Renglones().size(), 3u);
    EXPECT_NE(PdfText("poliza.pdf", 1).find("INGRESO"), std::string::npos);
}

TEST_F(ImpresosTest, AMovementGoneOrWithoutItsEntryPrintsNothing)
{
    const long id = Cheque(1);
    List l = Selected(id);
    // An earlier entry's lines are still in the shared map.
    MovimientosPoliza[0] = Line("999999", 1, 0, "OTRA");
    const std::string poliza = Q("SELECT polizaid FROM movibanco WHERE movibancoid = " + std::to_string(id));
    AdminExec("SET session_replication_role = replica; CREATE TABLE guardadas AS SELECT * FROM movipoliza WHERE "
              "polizaid = " + poliza + "; DELETE FROM movipoliza WHERE polizaid = " + poliza);
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kPoliza),
                  ExpectMessage("Error", "Movimiento sin poliza, Verifique !!!"));
    EXPECT_FALSE(wxFileExists("poliza.pdf"));
    EXPECT_TRUE(MovimientosPoliza.empty());

    AdminExec("SET session_replication_role = replica; INSERT INTO movipoliza SELECT * FROM guardadas; "
              "CREATE TABLE guardado AS SELECT * FROM movibanco WHERE movibancoid = " + std::to_string(id) +
              "; DELETE FROM movibanco WHERE movibancoid = " + std::to_string(id));
    for (int command : {dlgGMoviBanco::kPoliza, dlgGMoviBanco::kCheque, dlgGMoviBanco::kPolizaCheque,
                        dlgGMoviBanco::kRecibo}) {
        SCOPED_TRACE(command);
        wxTEST_DIALOG(SendCommand(l.get(), command), ExpectMessage("Error", "Movimiento sin poliza, Verifique !!!"));
    }
    EXPECT_TRUE(OpenedDocuments().empty());
    AdminExec("SET session_replication_role = replica; INSERT INTO movibanco SELECT * FROM guardado");
}

TEST_F(ImpresosTest, ChequeLinesAndTheQuestionsBeforePrinting)
{
    const long id = Cheque(2, u8"JOSÉ PEÑA O'BRIEN");
    EXPECT_EQ(Q("SELECT string_agg(linea, '|') FROM rformatocheque(" + std::to_string(id) + ")"),
              "|" + std::string(61, ' ') + "16/11/2026||      " + Latin1(u8"JOSÉ PEÑA O'BRIEN") +
                  std::string(59 - 17, ' ') + "**20.00**||      VEINTE PESOS 00/100 M.N.");
    List l = Selected(id);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kCheque),
                  ExpectMessage("Pregunta", "Imprimir el Movimiento ?", wxID_NO));
    EXPECT_EQ(echo.Text().find("rformatocheque"), std::string::npos);
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kCheque),
                  ExpectMessage("Pregunta", "Imprimir el Movimiento ?", wxID_YES), AnswerPrintDialog(wxID_CANCEL));
    EXPECT_NE(echo.Text().find("user canceled at first dialog"), std::string::npos);
    EXPECT_EQ(echo.Text().find("impresion desactivada"), std::string::npos);
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kCheque),
                  ExpectMessage("Pregunta", "Imprimir el Movimiento ?", wxID_YES), AnswerPrintDialog(wxID_OK));
    EXPECT_NE(echo.Text().find("impresion desactivada"), std::string::npos);

    // The page: the three printed lines of a cheque, one band each (no accent above them), in a monospaced face.
    const std::string command = "select * from rformatocheque(" + std::to_string(Cheque(1, "PROVEEDOR")) + ");";
    QuickPrint cheque(wxString::FromUTF8("Impresión de Movimiento"), command, 30);
    wxFont font;
    const wxImage page = DrawQuickPrintPage(cheque, &font);
    EXPECT_TRUE(font.IsFixedWidth());
    EXPECT_FALSE(cheque.HasPage(2));
    EXPECT_EQ(TextBands(page), 3);
}

// The payee field takes line breaks: a payee typed on two lines (or with runs of blanks) prints on the payee's
// one line, its amount at column 66 in its box, and the page keeps its three printed lines.
TEST_F(ImpresosTest, APayeeTypedOnTwoLinesPrintsOnItsOneLine)
{
    const struct
    {
        const char* typed;
        const char* printed;
    } cases[] = {{"COMERCIALIZADORA DEL\r\nCENTRO SA DE CV", "COMERCIALIZADORA DEL CENTRO SA DE CV"},
                 {"COMERCIALIZADORA DEL\nCENTRO  SA\tDE CV", "COMERCIALIZADORA DEL CENTRO SA DE CV"},
                 {"\r\nPAPELERIA EL LAPIZ", "PAPELERIA EL LAPIZ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string id = std::to_string(Cheque(1, c.typed));
        const std::string line = Q("SELECT linea FROM rformatocheque(" + id + ") WITH ORDINALITY AS l(linea, n) "
                                   "WHERE n = 4");
        EXPECT_EQ(line, std::string(6, ' ') + c.printed + std::string(59 - std::string(c.printed).size(), ' ') +
                            "**10.00**");
        QuickPrint cheque(wxString::FromUTF8("Impresión de Movimiento"), "select * from rformatocheque(" + id + ");",
                          30);
        EXPECT_EQ(TextBands(DrawQuickPrintPage(cheque)), 3);
    }
}

TEST_F(ImpresosTest, EntryAndChequeFormByEitherRoute)
{
    const long id = Cheque(3, u8"JOSÉ PEÑA");
    List l = Selected(id);
    {
        SCOPED_TRACE("the blank form filled by pdftk");
        EchoCapture echo;
        SendCommand(l.get(), dlgGMoviBanco::kPolizaCheque);
        EXPECT_NE(echo.Text().find("pdftk polizacheque.pdf fill_form polizacheque.fdf output polizachequef.pdf dont_ask"),
                  std::string::npos);
        ASSERT_TRUE(wxFileExists("polizachequef.pdf"));
        const std::string fields = CommandOutput("pdftk polizachequef.pdf dump_data_fields_utf8");
        EXPECT_NE(fields.find(u8"FieldValue: JOSÉ PEÑA"), std::string::npos) << fields;
        EXPECT_NE(fields.find("FieldValue: 30.00"), std::string::npos);
        EXPECT_NE(fields.find("FieldValue: TREINTA PESOS 00/100 M.N."), std::string::npos);
        EXPECT_NE(fields.find("FieldValue: 540103"), std::string::npos);
        // Every field the data names is a field of the blank form.
        std::set<std::string> blank;
        const std::string dump = CommandOutput("pdftk '" + std::string(ResourcePath("forms/polizacheque.pdf").utf8_str()) +
                                               "' dump_data_fields_utf8");
        for (size_t at = dump.find("FieldName: "); at != std::string::npos; at = dump.find("FieldName: ", at + 1))
            blank.insert(dump.substr(at + 11, dump.find('\n', at) - at - 11));
        const std::string fdf = Q("SELECT * FROM rpolizacheque(" + std::to_string(id) + ")");
        int named = 0;
        for (size_t at = fdf.find("/T ("); at != std::string::npos; at = fdf.find("/T (", at + 1), ++named)
            EXPECT_TRUE(blank.count(fdf.substr(at + 4, fdf.find(')', at) - at - 4))) << fdf.substr(at, 30);
        EXPECT_GE(named, 20);
        EXPECT_EQ(fdf.find_first_of("\x80\xff"), std::string::npos) << "ASCII only";
    }
    {
        SCOPED_TRACE("pdftk fails");
        ClearOpenedDocuments();
        SetRunExternalProgramHook([](const std::vector<wxString>&) { return 1; });
        wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kPolizaCheque),
                      ExpectMessage("Error", "Error al generar formato, Verifique !!!"));
        SetRunExternalProgramHook(nullptr);
        EXPECT_FALSE(wxFileExists("polizachequef.pdf")) << "the last form never stays behind";
        EXPECT_TRUE(OpenedDocuments().empty());
    }
    {
        SCOPED_TRACE("the markup route");
        AdminExec("UPDATE formatoimpreso SET fdf = 0 WHERE formato = 'polizacheque'");
        SendCommand(l.get(), dlgGMoviBanco::kPolizaCheque);
        ASSERT_TRUE(wxFileExists("polizachequef.pdf"));
        const std::string text = PdfText("polizachequef.pdf");
        EXPECT_NE(text.find(u8"PÓLIZA CHEQUE"), std::string::npos) << text;
        EXPECT_NE(text.find(u8"JOSÉ PEÑA"), std::string::npos);
        EXPECT_NE(text.find("TREINTA PESOS 00/100 M.N."), std::string::npos);
        EXPECT_NE(text.find("REGISTRO CONTABLE"), std::string::npos);
    }
}

TEST_F(ImpresosTest, ReceiptOnlyForACostOfZeroOrMore)
{
    const long id = Cheque(1);
    List l = Selected(id);
    AdminExec("UPDATE movibanco SET costo = -1 WHERE movibancoid = " + std::to_string(id));
    SendCommand(l.get(), dlgGMoviBanco::kRecibo);
    EXPECT_FALSE(wxFileExists("recibobanco.pdf"));
    EXPECT_TRUE(OpenedDocuments().empty());

    AdminExec("UPDATE movibanco SET costo = -0.50 WHERE movibancoid = " + std::to_string(id));
    SendCommand(l.get(), dlgGMoviBanco::kRecibo);
    ASSERT_TRUE(wxFileExists("recibobanco.pdf")) << "a cost of -0.50 reads 0";
    const std::string text = PdfText("recibobanco.pdf");
    EXPECT_NE(text.find("RECIBO DE MOVIMIENTO BANCARIO"), std::string::npos) << text;
    EXPECT_NE(text.find(u8"Página 1/1"), std::string::npos);
    EXPECT_NE(text.find("DIEZ PESOS 00/100 M.N."), std::string::npos);
}
