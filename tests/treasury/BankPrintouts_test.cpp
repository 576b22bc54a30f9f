// The printouts of the bank movements window against the database: the journal entry over two pages with its
// heading, totals and preparer; a movement gone or without its entry prints nothing; the cheque's lines and
// the questions before printing, a payee typed on two lines; the entry-and-cheque form by both routes and when
// pdftk fails; the receipt by the movement's cost. Nothing is cut: an entry longer than the form's rows folds its
// last ones into one, the amount in words goes on in the free line under it, a payee longer than the cheque's
// line is refused when stored; a cancelled movement or a deposit prints no cheque and the other printouts of a
// cancelled one say so.
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <wx/filefn.h>
#include "common/Printing.h"
#include "common/Resources.h"
#include "common/Seams.h"
#include "common/ZelvoError.h"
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
    // A cheque of one expense line of an amount (text, as "1474474.00").
    long ChequeFor(const char* amount, const char* tipo = "CH", const char* beneficiario = "PROVEEDOR")
    {
        MovimientosPoliza.clear();
        MovimientosPoliza[0] = Line("110201", 0, std::stod(amount), "", "CHEQUE");
        MovimientosPoliza[1] = Line("540103", std::stod(amount), 0, "R001", "GASTO");
        const long id = Withdrawal(ChequeraOf(kBanorte), 2026, 11, 16, tipo, "", beneficiario, "PAGO A PROVEEDOR")
                            .MoviBancoID;
        MovimientosPoliza.clear();
        return id;
    }
    // The lines rformatocheque prints.
    std::vector<std::string> ChequeLines(long id) const
    {
        std::vector<std::string> lines;
        for (const auto& row : AdminRows("SELECT * FROM rformatocheque(" + std::to_string(id) + ")"))
            lines.push_back(row[0]);
        return lines;
    }
    // The fields of an FDF text, name to value as written (numbers and plain capitals read as they are).
    static std::map<std::string, std::string> FdfFields(const std::string& fdf)
    {
        std::map<std::string, std::string> fields;
        for (size_t at = fdf.find("<< /T ("); at != std::string::npos; at = fdf.find("<< /T (", at + 1)) {
            const size_t name = at + 7, value = fdf.find(") /V (", name);
            fields[fdf.substr(name, value - name)] = fdf.substr(value + 6, fdf.find(") >>", value) - value - 6);
        }
        return fields;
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

// The amount in words is never cut: what does not fit the 90 columns of the words line goes on, broken at a
// blank, in the free line under it (line 7), and the page then prints four lines; a short amount keeps its one
// line and the page its three (an accent above a capital would count as a band of its own).
TEST_F(ImpresosTest, TheAmountInWordsIsPrintedWholeOnTheWordsLineAndTheOneUnderIt)
{
    const struct
    {
        const char* amount;
        const char* words;  // line 6, from column 7
        const char* more;   // line 7, from column 7 (nullptr: no line 7)
        int bands;          // lines on the page (0: not counted)
    } cases[] = {
        {"2454454.54",
         "DOS MILLONES CUATROCIENTOS CINCUENTA Y CUATRO MIL CUATROCIENTOS CINCUENTA Y CUATRO PESOS", "54/100 M.N.", 4},
        {"1474474.00",
         u8"UN MILLÓN CUATROCIENTOS SETENTA Y CUATRO MIL CUATROCIENTOS SETENTA Y CUATRO PESOS 00/100", "M.N.", 0},
        {"20.00", "VEINTE PESOS 00/100 M.N.", nullptr, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const long id = ChequeFor(c.amount);
        const std::vector<std::string> lines = ChequeLines(id);
        ASSERT_EQ(lines.size(), c.more ? 7u : 6u);
        EXPECT_EQ(lines[5], "      " + Latin1(c.words));
        if (c.more) {
            EXPECT_EQ(lines[6], std::string("      ") + c.more);
        }
        std::string words = lines[5].substr(6) + (c.more ? " " + lines[6].substr(6) : "");
        EXPECT_EQ(words, Q(std::string("SELECT zimporteletra(") + c.amount + ")")) << "the words whole";
        for (const std::string& line : lines) EXPECT_LE(line.size(), 96u) << line;
        if (c.bands) {
            QuickPrint cheque(wxString::FromUTF8("Impresión de Movimiento"),
                              "select * from rformatocheque(" + std::to_string(id) + ");", 30);
            EXPECT_EQ(TextBands(DrawQuickPrintPage(cheque)), c.bands);
        }
    }
}

// The stock gives the payee one line of 56 columns (the lines around it lie on its printed headings), so a
// cheque's payee that does not fit is refused when it is stored, whether typed so or edited to it; a payee of
// 56 prints whole. A withdrawal of another kind may keep a longer payee, but no cheque prints it cut.
TEST_F(ImpresosTest, APayeeLongerThanTheChequesLineIsRefusedWhenStoredAndNeverPrintedCut)
{
    const std::string fits(56, 'B'), over = std::string(48, 'C') + "\r\n SA DE CV"; // 57 once its blanks fold
    const std::string refusal =
        Latin1(u8"El beneficiario del cheque tiene 57 caracteres y en el cheque caben 56: abrévielo");
    {
        SCOPED_TRACE("stored as a cheque");
        std::string refused;
        try {
            ChequeFor("10.00", "CH", over.c_str());
        } catch (const ZelvoError& e) {
            refused = e.Text();
        }
        RollbackTransaction();
        MovimientosPoliza.clear();
        EXPECT_EQ(refused, refusal);
        EXPECT_EQ(Q("SELECT count(*) FROM movibanco WHERE beneficiario LIKE 'CCCCC%'"), "0");
    }
    const long id = ChequeFor("10.00", "CH", fits.c_str());
    EXPECT_EQ(ChequeLines(id)[3], "      " + fits + "   **10.00**");
    {
        SCOPED_TRACE("edited on a stored cheque");
        cMoviBancoR r;
        r.MoviBancoID = static_cast<int32_t>(id);
        r.Load();
        r.SetBeneficiario((fits + "X").c_str());
        std::string refused;
        BeginTransaction();
        try {
            r.Update();
        } catch (const ZelvoError& e) {
            refused = e.Text();
        }
        if (TransactionDepth > 0) RollbackTransaction();
        EXPECT_EQ(refused, refusal);
        EXPECT_EQ(Q("SELECT beneficiario FROM movibanco WHERE movibancoid = " + std::to_string(id)), fits);
    }
    PGconn* admin = OpenConnection(true);
    {
        SCOPED_TRACE("a transfer's payee");
        const long transfer = ChequeFor("10.00", "TR", over.c_str());
        const SqlOutcome printed = RunOn(admin, "SELECT * FROM rformatocheque(" + std::to_string(transfer) + ")");
        EXPECT_FALSE(printed.ok);
        EXPECT_EQ(printed.text, Latin1(u8"El beneficiario del cheque tiene 57 caracteres y en el cheque caben 56: "
                                       u8"abrévielo en el movimiento"));
        List l = Selected(transfer);
        wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kCheque),
                      ExpectMessage("Error", u8"El beneficiario del cheque tiene 57 caracteres y en el cheque "
                                             u8"caben 56: abrévielo en el movimiento"));
    }
    PQfinish(admin);
}

// The entry-and-cheque form has 12 rows for the entry: a longer entry shows its first 11 lines and folds the
// rest into the last row, "N MOVIMIENTOS MAS" with their debits and credits, so the rows add up to the sums
// printed under them; an entry that fits prints line by line.
TEST_F(ImpresosTest, TheEntryAndChequeFormFoldsTheLinesItsRowsCannotHold)
{
    const struct
    {
        int expenses;          // expense lines of 10.00 besides the bank line
        const char* lastName;  // the name in row 12 ("" when the row stays empty)
        const char* lastDebit; // the debit in row 12
    } cases[] = {{11, "", "10.00"}, {12, "2 MOVIMIENTOS MAS", "20.00"}, {20, "10 MOVIMIENTOS MAS", "100.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expenses);
        const long id = Cheque(c.expenses);
        std::map<std::string, std::string> fields =
            FdfFields(Q("SELECT * FROM rpolizacheque(" + std::to_string(id) + ")"));
        double cargos = 0, abonos = 0;
        for (int row = 1; row <= 12; ++row) {
            const std::string key = "movimiento_" + std::to_string(row);
            ASSERT_TRUE(fields.count(key + "_3")) << row;
            cargos += std::stod(fields[key + "_3"]);
            abonos += std::stod(fields[key + "_4"]);
        }
        EXPECT_FALSE(fields.count("movimiento_13_1"));
        if (*c.lastName) {
            EXPECT_EQ(fields["movimiento_12_2"], c.lastName);
            EXPECT_EQ(fields["movimiento_12_1"], "");
        }
        EXPECT_EQ(fields["movimiento_12_3"], c.lastDebit);
        const double total = 10.0 * c.expenses;
        EXPECT_DOUBLE_EQ(cargos, total) << "the rows add up to the sums";
        EXPECT_DOUBLE_EQ(abonos, total);
        EXPECT_EQ(std::stod(fields["sumacargos"]), total);
    }
}

// A cancelled movement or a deposit prints no cheque: the reason is shown before anything is asked, and no page
// goes to the printer. The entry, the entry-and-cheque form by either route and the receipt of a cancelled
// movement say "CANCELADO"; those of a movement in force do not. The list leaves cancelled movements out, so
// they are printed from a list filled before the cancellation (another user's, say).
TEST_F(ImpresosTest, NoChequeForACancelledMovementOrADepositAndTheOtherPrintoutsMarkTheCancellation)
{
    auto id = [](long v) { return std::to_string(v); };
    const long retiro = Cheque(1);
    const long deposito = Deposit(ChequeraOf(kBanorte), 2026, 11, 18, 300, "D-1", "CAJA").MoviBancoID;
    const long cancelado = Cheque(2);
    const long depositoCancelado = Deposit(ChequeraOf(kBanorte), 2026, 11, 19, 400, "D-2", "CAJA").MoviBancoID;
    const struct
    {
        long movement;
        std::string refusal; // the cheque's ("" asks to print it)
        bool cancelled;
    } cases[] = {
        {retiro, "", false},
        {deposito, u8"El movimiento " + id(deposito) + u8" es un depósito: no tiene cheque que imprimir", false},
        {cancelado, u8"El movimiento " + id(cancelado) + u8" está cancelado: no se imprime su cheque", true},
        {depositoCancelado, u8"El movimiento " + id(depositoCancelado) + u8" está cancelado: no se imprime su cheque",
         true},
    };
    std::vector<List> lists;
    for (const auto& c : cases) lists.push_back(Selected(c.movement));
    CancelMoviBanco(static_cast<int32_t>(cancelado));
    CancelMoviBanco(static_cast<int32_t>(depositoCancelado));

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.movement);
        dlgGMoviBanco* l = lists[i].get();
        EchoCapture echo;
        if (c.refusal.empty()) {
            wxTEST_DIALOG(SendCommand(l, dlgGMoviBanco::kCheque),
                          ExpectMessage("Pregunta", "Imprimir el Movimiento ?", wxID_NO));
        } else {
            wxTEST_DIALOG(SendCommand(l, dlgGMoviBanco::kCheque), ExpectMessage("Error", c.refusal.c_str()));
        }
        EXPECT_EQ(echo.Text().find("printing page"), std::string::npos);

        // The entry.
        SendCommand(l, dlgGMoviBanco::kPoliza);
        ASSERT_EQ(l->Encabezado().size(), 6u);
        EXPECT_EQ(Utf8(l->Encabezado()[5][1]), c.cancelled ? "CANCELADO" : "");
        EXPECT_EQ(PdfText("poliza.pdf").find("CANCELADO") != std::string::npos, c.cancelled);
        // The entry-and-cheque form filled (the concept names the entry that cancelled it), then drawn.
        AdminExec("UPDATE formatoimpreso SET fdf = 1 WHERE formato = 'polizacheque'");
        SendCommand(l, dlgGMoviBanco::kPolizaCheque);
        ASSERT_TRUE(wxFileExists("polizachequef.pdf"));
        const std::string fields = CommandOutput("pdftk polizachequef.pdf dump_data_fields_utf8");
        const std::string reversal =
            Q("SELECT lpad(z.numero::text, 6, '0') || ' DEL ' || to_char(z.fecha, 'DD/MM/YYYY') FROM movibanco b "
              "JOIN poliza z ON z.polizaid = b.polizacancelacionid WHERE b.movibancoid = " + id(c.movement));
        EXPECT_EQ(reversal.empty(), !c.cancelled);
        EXPECT_EQ(fields.find(u8"FieldValue: CANCELADO CON LA PÓLIZA ") != std::string::npos, c.cancelled) << fields;
        if (c.cancelled) {
            EXPECT_NE(fields.find(reversal), std::string::npos) << fields;
        }
        EXPECT_EQ(fields.find(" - CANCELADA") != std::string::npos, c.cancelled);
        AdminExec("UPDATE formatoimpreso SET fdf = 0 WHERE formato = 'polizacheque'");
        SendCommand(l, dlgGMoviBanco::kPolizaCheque);
        EXPECT_EQ(PdfText("polizachequef.pdf").find("CANCELADO") != std::string::npos, c.cancelled);
        // The receipt.
        SendCommand(l, dlgGMoviBanco::kRecibo);
        const std::string recibo = PdfText("recibobanco.pdf");
        EXPECT_EQ(recibo.find("RECIBO DE MOVIMIENTO BANCARIO - CANCELADO") != std::string::npos, c.cancelled) << recibo;
        EXPECT_EQ(recibo.find(u8"Póliza de cancelación") != std::string::npos, c.cancelled);
    }
}
