// The folio print window on a real posting: one transaction with two deposits, a withdrawal, a loan
// disbursement and a loan payment (three receipts of folio types 2, 1 and 3), printed as raw text jobs and as
// one PDF filled from the receipt form; twelve receipts joined in order; a payment with insurance and its tax,
// whose receipt lines add up to its total in every drawing; the cash received and change, of notes and coins
// only; and every failure.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <wx/filefn.h>
#include <wx/toolbar.h>
#include "cashdesk/dlgImprimirF.h"
#include "common/FolioReceipts.h"
#include "FolioTestSupport.h"

namespace {

class FolioPrintTest : public FolioTest
{
protected:
    void Texto(dlgImprimirF& dlg) { Tool(dlg, &dlgImprimirF::OnTexto, 1); }
    void Pdf(dlgImprimirF& dlg) { Tool(dlg, &dlgImprimirF::OnPdf, 2); }
};

TEST_F(FolioPrintTest, TheWindowShowsTheFolioKeyReadOnly)
{
    gSerie = "ADM";
    dlgImprimirF dlg(nullptr, 4202, Day());
    EXPECT_EQ(dlg.GetTitle(), "Impresion de folio");
    wxToolBar* tools = ToolBarOf(dlg);
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(tools->FindById(1), nullptr);
    EXPECT_EQ(tools->FindById(1)->GetLabel(), " Texto");
    EXPECT_EQ(tools->FindById(1)->GetShortHelp(), " Imprimir en texto");
    ASSERT_NE(tools->FindById(2), nullptr);
    EXPECT_EQ(tools->FindById(2)->GetLabel(), " PDF");
    EXPECT_EQ(tools->FindById(2)->GetShortHelp(), " Imprimir en pdf");
    EXPECT_EQ(dlg.Folio()->GetValue(), "4202");
    EXPECT_EQ(dlg.Serie()->GetValue(), "ADM");
    EXPECT_FALSE(dlg.Folio()->IsEditable());
    EXPECT_FALSE(dlg.Serie()->IsEditable());
    EXPECT_EQ(dlg.Folio()->GetBackgroundColour(), wxColour(237, 236, 235));
    EXPECT_EQ(dlg.Serie()->GetForegroundColour(), wxColour(0, 0, 255));
    EXPECT_FALSE(dlg.Fecha()->IsEnabled());
    const wxDateTime shown = dlg.Fecha()->GetValue();
    EXPECT_EQ(shown.Format("%Y-%m-%d"), "2026-06-15");
}

TEST_F(FolioPrintTest, TheTextRouteSendsEachReceiptInItsOwnLayout)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    cTransaccion t = RegisterMixed();
    ASSERT_EQ(t.TransaccionID, 9002);
    ASSERT_EQ(t.FolioInicial, 4202);

    // One ordinary folio, one per disbursement and one per loan payment, which keeps its per-loan number.
    EXPECT_EQ(AdminScalar("SELECT string_agg(folio || ':' || tipo, ',' ORDER BY folio) FROM folio "
                          "WHERE transaccionid = 9002"),
              "4202:2,4203:1,4204:3");
    EXPECT_EQ(AdminScalar("SELECT b.folio || '/' || f.folio FROM abonoprestamo b JOIN folio f ON f.folioid = b.folioid "
                          "WHERE b.prestamoid = " + Str(prestamoA)),
              "1/4204");
    EXPECT_STREQ(t.LoadFolio(t.TransaccionID), "ADM-4202,4203,4204");
    EXPECT_EQ(AdminScalar("SELECT string_agg(concat_ws(':', movimiento, producto, referencia, importe, folio), ',') "
                          "FROM smovimiento(9002, 'ADM')"),
              "DEP:AA:000005:1500.55:4202,DEP:PS:000006:500.00:4202,RET:AA:000005:-250.00:4202,"
              "DIS:AA:000005:5000.00:4203,ABO:PI:PI90001:1263.15:4204");

    gSerie = "ADM";
    dlgImprimirF dlg(nullptr, t.FolioInicial, Day());
    EchoCapture echo;
    wxTEST_DIALOG(Texto(dlg), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_OK));
    ASSERT_EQ(jobs.size(), 3u);
    const char* goldens[] = {"recibo-ordinario.prn", "recibo-dispersion.prn", "recibo-abono.prn"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(goldens[i]);
        EXPECT_EQ(jobs[i].name, "Recibo");
        EXPECT_EQ(jobs[i].queue, "CAJA1");
        ASSERT_FALSE(jobs[i].bytes.empty());
        EXPECT_EQ(jobs[i].bytes.back(), '\0');
        EXPECT_EQ(jobs[i].bytes.find('\0'), jobs[i].bytes.size() - 1) << "one NUL, at the end";
        ExpectGolden(jobs[i].bytes, goldens[i]);
        // Fixed width: no line passes 40 columns.
        std::istringstream lines(jobs[i].bytes.substr(0, jobs[i].bytes.size() - 1));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            EXPECT_LE(line.size(), 40u) << line;
        }
    }
    EXPECT_NE(jobs[0].bytes.find(Latin1("JOSÉ LUIS PEÑA RAMÍREZ")), std::string::npos);
    // The commands of the first folio's type, each receipt drawn by its own.
    auto lines = echo.Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Reimprimiendo folio");
    EXPECT_EQ(lines[1], "select * from ftipodefolio(4202,'ADM', '2026-06-15');");
    EXPECT_EQ(lines[2], "select * from smovimiento(9002, 'ADM' );");
    EXPECT_EQ(lines[3], "select * from rfoliot(9002,'ADM', 4202);");
    EXPECT_TRUE(Contains(lines, "select * from rfoliot(9002,'ADM', 4203);"));
    EXPECT_TRUE(Contains(lines, "select * from rfoliot(9002,'ADM', 4204);"));
    EXPECT_EQ(SecondResult, nullptr) << "the movement list is freed";

    // The same receipts from the disbursement's folio: rfichadisperciont draws the same three.
    dlgImprimirF fromDisbursement(nullptr, 4203, Day());
    const std::vector<ReceiptJob> first = jobs;
    jobs.clear();
    wxTEST_DIALOG(Texto(fromDisbursement), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_OK),
                  PrintDialogAnswer(wxID_OK));
    ASSERT_EQ(jobs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(jobs[i].bytes, first[i].bytes);

    // Cancelling the print dialog of the second receipt skips only that one.
    jobs.clear();
    wxTEST_DIALOG(Texto(dlg), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_CANCEL), PrintDialogAnswer(wxID_OK));
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].bytes, first[0].bytes);
    EXPECT_EQ(jobs[1].bytes, first[2].bytes);
}

TEST_F(FolioPrintTest, ACancelledFolioSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    RegisterMixed();
    AdminExec("UPDATE folio SET cancelado = 1 WHERE serie = 'ADM' AND folio = 4203");
    RunCommand("select * from rfoliot(9002,'ADM', 4203);", Echo::None);
    std::string text = ResultValue(0, 0);
    SetSessionResult(nullptr);
    EXPECT_NE(text.find("*** CANCELADO ***"), std::string::npos) << text;
    RunCommand("select * from rfolio(9002,'ADM', 4203);", Echo::None);
    text = ResultValue(0, 0);
    SetSessionResult(nullptr);
    EXPECT_NE(text.find("/T (tipooperacion) /V (DISPERSION DE CREDITO - CANCELADO)"), std::string::npos) << text;
    RunCommand("select * from rfoliot(9002,'ADM', 4202);", Echo::None);
    EXPECT_EQ(std::string(ResultValue(0, 0)).find("CANCELADO"), std::string::npos);
    SetSessionResult(nullptr);
    // A key that is not a folio of that transaction and serie is no receipt.
    for (const char* command : {"select * from rfoliot(9002,'ADM', 4201);", "select * from rfolio(9001,'ADM', 4202);",
                                "select * from rfichaprestamot(9002,'XYZ', 4204);"}) {
        RunCommand(command, Echo::None);
        EXPECT_EQ(ResultRows(), 0) << command;
        SetSessionResult(nullptr);
    }
}

// A receipt's lines (concept and amount, in cents) and its total, as one of its drawings shows them.
struct ReceiptFigures
{
    std::vector<std::pair<std::string, long long>> lines;
    long long total = -1;
};

long long CentsOf(std::string amount)
{
    amount.erase(std::remove(amount.begin(), amount.end(), ','), amount.end());
    return std::llround(std::stod(amount) * 100);
}

// The raw text: the lines between the loan's heading and the rule, each with its amount at the right.
ReceiptFigures FromText(const std::string& text)
{
    ReceiptFigures f;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("PRESTAMO: ", 0) == 0) {
            inside = true;
        } else if (line == std::string(40, '-')) {
            inside = false;
        } else if (inside || line.rfind("TOTAL ", 0) == 0) {
            const size_t blank = line.find_last_of(' ');
            std::string concept = line.substr(0, blank);
            concept.erase(concept.find_last_not_of(' ') + 1);
            if (inside)
                f.lines.emplace_back(concept, CentsOf(line.substr(blank + 1)));
            else
                f.total = CentsOf(line.substr(blank + 1));
        }
    }
    return f;
}

// The form's data: the filled rows of the 8 x 3 table and the total field.
ReceiptFigures FromFdf(const std::string& fdf)
{
    std::map<std::string, std::string> fields;
    static const std::regex field(R"(<< /T \(([^)]*)\) /V \((.*)\) >>)");
    for (std::sregex_iterator i(fdf.begin(), fdf.end(), field), end; i != end; ++i) fields[(*i)[1]] = (*i)[2];
    ReceiptFigures f;
    for (int i = 1; i <= 8; ++i) {
        const std::string row = "concepto_" + std::to_string(i) + "_";
        if (!fields[row + "1"].empty()) f.lines.emplace_back(fields[row + "1"], CentsOf(fields[row + "3"]));
    }
    if (!fields["total"].empty()) f.total = CentsOf(fields["total"]);
    return f;
}

// The reprint's markup: the table's rows and its bold total.
ReceiptFigures FromMarkup(const std::string& markup)
{
    ReceiptFigures f;
    static const std::regex row(R"(<tr><td>([^<]*)</td><td>[^<]*</td><td align="right">([^<]*)</td></tr>)");
    for (std::sregex_iterator i(markup.begin(), markup.end(), row), end; i != end; ++i)
        f.lines.emplace_back((*i)[1], CentsOf((*i)[2]));
    static const std::regex total(R"(<b>TOTAL</b></td><td align="right"><b>([^<]*)</b>)");
    std::smatch m;
    if (std::regex_search(markup, m, total)) f.total = CentsOf(m[1]);
    return f;
}

// A payment of an instalment with insurance on a loan that bears VAT: the receipt's IVA line holds the tax on
// the insurance too, so that in each of its drawings its lines add up to its total.
TEST_F(FolioPrintTest, APaymentReceiptsLinesAddUpToItsTotal)
{
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 2 WHERE producto = 'PI'");
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const double pago = AddPayment(prestamoA, 1);
    cAbonoPrestamo& abono = PendingLoanPayments.rbegin()->second;
    ASSERT_GT(abono.Otros, 0);
    // The tax on the insurance paid, at the branch's rate, as the payment window adds it.
    const double ivaOtros = Number("SELECT round(" + std::to_string(abono.Otros) +
                                   " * tasaiva / 100, 2) FROM sucursal WHERE sucursalid = 1");
    abono.IVA += ivaOtros;
    abono.SubTotal += ivaOtros;
    AddCount(16, pago + ivaOtros, 1);
    const cTransaccion t = Register(pago + ivaOtros);
    const std::string abonoDe = " FROM abonoprestamo WHERE transaccionid = " + Str(t.TransaccionID);
    ASSERT_EQ(AdminScalar("SELECT ivaotros > 0" + abonoDe), "t");
    const long long iva = CentsOf(AdminScalar("SELECT iva + ivaotros" + abonoDe));
    const long long otros = CentsOf(AdminScalar("SELECT otros" + abonoDe));
    const long long importe = CentsOf(AdminScalar("SELECT importe" + abonoDe));
    const std::string folio = AdminScalar("SELECT f.folio FROM folio f JOIN abonoprestamo b ON b.folioid = f.folioid "
                                          "WHERE b.transaccionid = " + Str(t.TransaccionID));

    const std::string clave = Str(t.TransaccionID) + ",'ADM', " + folio;
    const struct
    {
        const char* drawing;
        std::string command;
        std::function<ReceiptFigures(const std::string&)> read;
    } drawings[] = {
        {"text", "select * from rfichaprestamot(" + clave + ");", FromText},
        {"form data", "select * from rfichaprestamo(" + clave + ");", FromFdf},
        {"reprint", "select cuerpo from rfolioxml(" + Str(t.TransaccionID) + ", 'ADM');", FromMarkup},
    };
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.drawing);
        RunCommand(d.command, Echo::None);
        ASSERT_EQ(ResultRows(), 1);
        const std::string drawn = ResultValue(0, 0);
        SetSessionResult(nullptr);
        const ReceiptFigures f = d.read(drawn);
        EXPECT_EQ(f.total, importe) << drawn;
        long long sum = 0;
        std::map<std::string, long long> byConcept;
        for (const auto& line : f.lines) {
            sum += line.second;
            byConcept[line.first] = line.second;
        }
        EXPECT_EQ(sum, f.total) << drawn;
        EXPECT_EQ(byConcept["IVA"], iva) << drawn;
        EXPECT_EQ(byConcept["OTROS CARGOS"], otros) << drawn;
    }
}

// A receipt's cash received and change are the notes and coins of its count: a cheque or a transfer, received or
// given back, is no cash (the posting counted none of it), so a receipt paid by one alone shows no cash at all.
// Text and form data.
TEST_F(FolioPrintTest, CashReceivedAndChangeCountNotesAndCoinsOnly)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    struct Count
    {
        int32_t instrumento;
        double cantidad, valor;
    };
    const struct
    {
        const char* name;
        double deposito;
        std::vector<Count> conteo;
        double efectivo; // the notes' net, as the window posts it
        const char *recibido, *cambio; // "" when the receipt shows no cash
    } cases[] = {
        {"a cheque", 5000, {{16, 1, 5000}}, 0, "", ""},
        {"a transfer", 5000, {{15, 1, 5000}}, 0, "", ""},
        {"notes and a cheque, notes back", 3000, {{1, 2, 1000}, {16, 1, 1100}, {4, -1, 100}}, 1900, "2,000.00",
         "100.00"},
        {"notes, a cheque back", 1500, {{1, 2, 1000}, {16, -1, 500}}, 2000, "2,000.00", "0.00"},
    };
    auto renglon = [](const std::string& left, const std::string& right) {
        return left + std::string(40 - left.size() - right.size(), ' ') + right;
    };
    auto drawn = [](const std::string& command) {
        RunCommand(command, Echo::None);
        const std::string text = ResultRows() > 0 ? ResultValue(0, 0) : "";
        SetSessionResult(nullptr);
        return text;
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        AddDeposit(cuenta, "AA", k.deposito);
        for (const Count& c : k.conteo) AddCount(c.instrumento, c.cantidad, c.valor);
        const cTransaccion t = Post(k.efectivo);
        const std::string clave = Str(t.TransaccionID) + ",'ADM', " + Str(t.FolioInicial);
        const std::string texto = drawn("select * from rfoliot(" + clave + ");");
        const std::string fdf = drawn("select * from rfolio(" + clave + ");");
        ASSERT_FALSE(texto.empty());
        std::vector<std::string> lines;
        std::istringstream in(texto);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("EFECTIVO", 0) == 0 || line.rfind("CAMBIO", 0) == 0) lines.push_back(line);
        }
        const std::vector<std::string> expected =
            *k.recibido ? std::vector<std::string>{renglon("EFECTIVO RECIBIDO", k.recibido), renglon("CAMBIO", k.cambio)}
                        : std::vector<std::string>{};
        EXPECT_EQ(lines, expected) << texto;
        EXPECT_NE(fdf.find("/T (efectivo) /V (" + std::string(k.recibido) + ")"), std::string::npos) << fdf;
        EXPECT_NE(fdf.find("/T (cambio) /V (" + std::string(k.cambio) + ")"), std::string::npos) << fdf;
    }
}

TEST_F(FolioPrintTest, ThePdfRouteJoinsTheFilledReceiptsInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    cTransaccion t = RegisterMixed();
    gSerie = "ADM";
    dlgImprimirF dlg(nullptr, t.FolioInicial, Day());
    EchoCapture echo;
    NO_DIALOG(Pdf(dlg));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(OpenedDocuments()[0], "recibot.pdf");
    ASSERT_EQ(PdfPages("recibot.pdf"), 3);
    const char* folios[] = {"4202", "4203", "4204"};
    const char* operations[] = {"DEPOSITOS Y RETIROS", "DISPERSION DE CREDITO", "ABONO A PRESTAMO"};
    for (int page = 1; page <= 3; ++page) {
        std::string text = PdfText("recibot.pdf", page);
        EXPECT_NE(text.find(folios[page - 1]), std::string::npos) << text;
        EXPECT_NE(text.find(operations[page - 1]), std::string::npos) << text;
        EXPECT_NE(text.find("PEÑA"), std::string::npos) << text;
    }
    EXPECT_NE(PdfText("recibot.pdf", 3).find("UN MIL DOSCIENTOS SESENTA Y TRES PESOS 15/100 M.N."), std::string::npos);
    // The data file holds the last receipt's FDF: ASCII, accents escaped, one CR LF.
    ExpectGolden(FileBytes("recibo.fdf"), "recibo-abono.fdf");
    auto lines = echo.Lines();
    EXPECT_EQ(lines[0], "Reimprimiendo folio");
    EXPECT_TRUE(Contains(lines, "select * from rfolio(9002,'ADM', 4203);"));
    // Pages are numbered by the movement row that starts each receipt.
    for (const char* page : {"00", "03", "04"})
        EXPECT_TRUE(Contains(lines, std::string("pdftk recibo.pdf fill_form recibo.fdf output recibo-") + page +
                                        ".pdf dont_ask"))
            << page;
    EXPECT_TRUE(Contains(lines, "pdftk recibo-*.pdf cat output recibot.pdf dont_ask"));
    EXPECT_TRUE(wxFileExists("recibo-00.pdf") && wxFileExists("recibo-03.pdf") && wxFileExists("recibo-04.pdf"));

    // A second run removes the first run's pages (echoing their full paths) and makes them again.
    echo.Clear();
    ClearOpenedDocuments();
    NO_DIALOG(Pdf(dlg));
    lines = echo.Lines();
    const std::string cwd(wxGetCwd().utf8_str());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], cwd + "/recibo-00.pdf");
    EXPECT_EQ(lines[1], cwd + "/recibo-03.pdf");
    EXPECT_EQ(lines[2], cwd + "/recibo-04.pdf");
    EXPECT_EQ(lines[3], "Reimprimiendo folio");
    EXPECT_EQ(PdfPages("recibot.pdf"), 3);
    EXPECT_EQ(OpenedDocuments().size(), 1u);
}

TEST_F(FolioPrintTest, TwelveReceiptsJoinInReceiptOrderAndOldPagesNeverJoin)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    AddDeposit(cuenta, "AA", 100);
    double neto = 100;
    for (int k = 1; k <= 11; ++k) neto += AddPayment(prestamoA, k);
    AddCount(16, neto, 1);
    cTransaccion t = Register(neto);
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM folio WHERE transaccionid = " + Str(t.TransaccionID)), "12");

    // Left by an earlier run, and files that are not receipt pages.
    for (const char* stale : {"recibo-12.pdf", "recibo-99.pdf", "recibo-x.pdf", "recibos.pdf", "recibo-01.txt"}) {
        wxFFile f(stale, "wb");
        f.Write(std::string("viejo"));
    }
    wxMkdir("recibo-50.pdf");
    gSerie = "ADM";
    dlgImprimirF dlg(nullptr, t.FolioInicial, Day());
    EchoCapture echo;
    NO_DIALOG(Pdf(dlg));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    ASSERT_EQ(PdfPages("recibot.pdf"), 12);
    for (int page = 1; page <= 12; ++page) {
        std::string text = PdfText("recibot.pdf", page);
        EXPECT_NE(text.find(Str(t.FolioInicial + page - 1)), std::string::npos) << "page " << page << "\n" << text;
    }
    EXPECT_NE(PdfText("recibot.pdf", 12).find("ABONO A PRESTAMO"), std::string::npos);
    for (const char* gone : {"recibo-12.pdf", "recibo-99.pdf", "recibo-x.pdf"}) EXPECT_FALSE(wxFileExists(gone)) << gone;
    for (const char* kept : {"recibos.pdf", "recibo-01.txt"}) EXPECT_TRUE(wxFileExists(kept)) << kept;
    EXPECT_TRUE(wxDirExists("recibo-50.pdf"));
    for (int page = 0; page < 12; ++page) EXPECT_TRUE(wxFileExists(wxString::Format("recibo-%02i.pdf", page)));
    const std::string cwd(wxGetCwd().utf8_str());
    auto lines = echo.Lines();
    EXPECT_TRUE(Contains(lines, cwd + "/recibo-99.pdf"));
    EXPECT_FALSE(Contains(lines, cwd + "/recibos.pdf"));
}

TEST_F(FolioPrintTest, AFailedFillOrAMissingFormShowsTheErrorAndOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    cTransaccion t = RegisterMixed();
    gSerie = "ADM";
    dlgImprimirF dlg(nullptr, t.FolioInicial, Day());

    // pdftk fails on the second receipt only.
    int runs = 0;
    SetRunExternalProgramHook([&](const std::vector<wxString>& argv) {
        ++runs;
        if (runs == 2) return 1;
        std::string command;
        for (const wxString& a : argv) command += "'" + std::string(a.utf8_str()) + "' ";
        return std::system(command.c_str()) == 0 ? 0 : 1;
    });
    wxTEST_DIALOG(Pdf(dlg), ExpectMessage("Error", kFormError));
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_GE(runs, 3);
    SetRunExternalProgramHook(nullptr);

    // The blank form is not in the resource folder: no pdftk run, the error, nothing opened.
    const char* before = std::getenv("ZELVO_RESOURCES");
    const std::string saved = before ? before : "";
    wxMkdir("sin-formas");
    setenv("ZELVO_RESOURCES", (std::string(wxGetCwd().utf8_str()) + "/sin-formas").c_str(), 1);
    runs = 0;
    SetRunExternalProgramHook([&](const std::vector<wxString>&) { return ++runs, 0; });
    wxTEST_DIALOG(Pdf(dlg), ExpectMessage("Error", kFormError));
    if (before)
        setenv("ZELVO_RESOURCES", saved.c_str(), 1);
    else
        unsetenv("ZELVO_RESOURCES");
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_FALSE(wxFileExists("recibot.pdf"));
}

TEST_F(FolioPrintTest, AFolioWithoutReceiptsDoesNothingInEitherRoute)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    cTransaccion t = RegisterMixed();
    // A folio of a type the program does not print (the table allows none, so the test makes one).
    AdminExec("ALTER TABLE folio DROP CONSTRAINT folio_tipo_check");
    AdminExec("UPDATE folio SET tipo = 4 WHERE serie = 'ADM' AND folio = 4203");
    gSerie = "ADM";
    for (long folio : {4999L, 0L, 4203L}) {
        SCOPED_TRACE(folio);
        dlgImprimirF dlg(nullptr, folio, Day());
        EchoCapture echo;
        NO_DIALOG(Texto(dlg));
        NO_DIALOG(Pdf(dlg));
        EXPECT_TRUE(jobs.empty());
        EXPECT_TRUE(OpenedDocuments().empty());
        EXPECT_FALSE(wxFileExists("recibot.pdf"));
        EXPECT_FALSE(wxFileExists("recibo.fdf"));
        for (const std::string& line : echo.Lines()) EXPECT_EQ(line.find("smovimiento"), std::string::npos) << line;
    }
    EXPECT_EQ(AdminScalar("SELECT tipo || '/' || transaccionid FROM ftipodefolio(4999, 'ADM', '2026-06-15')"), "0/-1");
    EXPECT_EQ(AdminScalar("SELECT tipo || '/' || transaccionid FROM ftipodefolio(4202, 'adm', '2026-06-15')"),
              "2/" + Str(t.TransaccionID));
    EXPECT_EQ(AdminScalar("SELECT tipo || '/' || transaccionid FROM ftipodefolio(4202, 'ADMX', '2026-06-15')"), "0/-1");
}

} // namespace
