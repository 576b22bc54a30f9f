// The seven regulatory form windows on the demo data: how each opens, the call and files of the PDF command
// with pdftk run for real, the filled figures against the portfolio, the deposits and the ledger read apart,
// and every failure (no row, an empty text, no blank form, pdftk failing, an invalid period).
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"
#include "reports/regulatory/dlgR03C0331.h"
#include "reports/regulatory/dlgR04A0411.h"
#include "reports/regulatory/dlgR04B0417.h"
#include "reports/regulatory/dlgR08A0811.h"
#include "reports/regulatory/dlgR08A0815.h"
#include "reports/regulatory/dlgR20A2011.h"
#include "reports/regulatory/dlgR21A2111.h"
#include "support/DialogInput.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/toolbar.h>

namespace {

using Strings = std::vector<std::string>;
using Fields = std::map<std::string, std::string>;
const char *const kFormError = "Error al generar formato, Verifique !!!";

// One member of the family, as the tests open and drive it.
struct Member
{
    const char *className;
    const char *title; // UTF-8
    const char *stem;
    bool sessionBranch;
    std::function<wxDialog *()> open;
    std::function<const FormReportControls &(wxDialog *)> controls;
};

template <class D> Member Make(const char *className, const char *title, const char *stem, bool sessionBranch)
{
    return {className,
            title,
            stem,
            sessionBranch,
            [] { return new D(nullptr); },
            [](wxDialog *d) -> const FormReportControls & { return static_cast<D *>(d)->Controls(); }};
}

const std::vector<Member> &Members()
{
    static const std::vector<Member> members = {
        Make<dlgR03C0331>("dlgR03C0331",
                          "R03C0331 Resultados de titulos valuados a valor razonable y conservados al vencimiento",
                          "r03c0331", false),
        Make<dlgR04A0411>("dlgR04A0411", "R04A0411 Cartera por tipo de crédito", "r04a0411", false),
        Make<dlgR04B0417>("dlgR04B0417",
                          "R04B0417 Calificación de la cartera de crédito y estimación preventiva para riesgos "
                          "crediticios",
                          "r04b0417", true),
        Make<dlgR08A0811>("dlgR08A0811", "R08A0811 Captación tradicional y préstamos bancarios y de otros organismos ",
                          "r08a0811", false),
        Make<dlgR08A0815>("dlgR08A0815",
                          "R08A0815 Captación tradicional y préstamos bancarios y de otros organismos estratificada "
                          "por plazoso al vencimiento",
                          "r08a0815", true),
        Make<dlgR20A2011>("dlgR20A2011", "R20A2011 Coeficiente de liquidez", "r20a2011", false),
        Make<dlgR21A2111>("dlgR21A2111", "R21A2111 Requerimiento de Capital por riesgos", "r21a2111", false),
    };
    return members;
}

const Member &MemberOf(const std::string &stem)
{
    for (const Member &m : Members())
        if (stem == m.stem)
            return m;
    throw std::runtime_error(stem);
}

// The fields of a filled form as pdftk reads them back.
Fields FilledFields(const std::string &pdf)
{
    Fields fields;
    std::istringstream dump(CommandOutput("pdftk '" + pdf + "' dump_data_fields_utf8 2>/dev/null"));
    std::string line, name;
    while (std::getline(dump, line)) {
        if (line.rfind("FieldName: ", 0) == 0)
            name = line.substr(11);
        if (line.rfind("FieldValue: ", 0) == 0)
            fields[name] = line.substr(12);
    }
    return fields;
}

// A figure of a form ("130,734.14", "-5") or of the server, in cents.
long long Cents(std::string text)
{
    std::string plain;
    for (char c : text)
        if (c != ',')
            plain += c;
    return plain.empty() ? 0 : std::llround(std::stod(plain) * 100);
}

class RegulatoryFormsTest : public ReportTest
{
protected:
    using Window = std::unique_ptr<wxDialog, DestroyWindow>;

    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_sucursal = gSucursalID;
        gSucursalID = 1;
    }
    void TearDown() override
    {
        SetRunExternalProgramHook(nullptr);
        ResetTestClock();
        gSucursalID = m_sucursal;
        ReportTest::TearDown();
    }

    // A window of the family with its year, month and thousands set; its branch choice left as it opens.
    Window Open(const Member &m, int ejercicio, int periodo, bool miles = false)
    {
        Window d(m.open());
        const FormReportControls &c = m.controls(d.get());
        c.ejercicio->ChangeValue(wxString::Format("%d", ejercicio));
        c.periodo->ChangeValue(wxString::Format("%d", periodo));
        c.miles->SetValue(miles);
        return d;
    }
    // The PDF command run without a message box, the lines it echoed kept.
    Strings Pdf(wxDialog *d)
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(d, kFormReportPdfId));
        return echo.Lines();
    }
    // The same answered by the error box with this text.
    Strings PdfFails(wxDialog *d, const char *message = kFormError)
    {
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(d, kFormReportPdfId), ExpectMessage("Error", message));
        return echo.Lines();
    }
    // The filled form of a consolidated run of a member (its session's branch for the two that take it).
    Fields Filled(const std::string &stem, int ejercicio, int periodo, bool miles = false)
    {
        const Member &m = MemberOf(stem);
        Window d = Open(m, ejercicio, periodo, miles);
        m.controls(d.get()).sucursal->SetValue("<CONSOLIDADO>");
        Pdf(d.get());
        EXPECT_TRUE(wxFileExists(stem + "t.pdf")) << stem;
        return FilledFields(stem + "t.pdf");
    }
    long long ScalarCents(const std::string &sql) const { return Cents(AdminScalar(sql)); }
    // A stand-in of a report function, ahead of the real one on the session's search path.
    void StubReport(const std::string &stem, const std::string &body)
    {
        AdminExec("CREATE FUNCTION zt_stub." + stem +
                  "(integer, integer, integer, integer) RETURNS TABLE (fdf text) "
                  "LANGUAGE sql AS $$ " +
                  body + " $$");
    }

    int32_t m_sucursal = 0;
};

// Moves ZELVO_RESOURCES to an empty folder while it lives: no blank form is found.
class NoBlankForms
{
public:
    NoBlankForms()
    {
        const char *before = std::getenv("ZELVO_RESOURCES");
        m_had = before != nullptr;
        if (before)
            m_saved = before;
        wxMkdir("sin-formas");
        setenv("ZELVO_RESOURCES", (std::string(wxGetCwd().utf8_str()) + "/sin-formas").c_str(), 1);
    }
    ~NoBlankForms()
    {
        if (m_had)
            setenv("ZELVO_RESOURCES", m_saved.c_str(), 1);
        else
            unsetenv("ZELVO_RESOURCES");
    }

private:
    bool m_had = false;
    std::string m_saved;
};

} // namespace

// Each window opens with its title, the one " PDF" tool, the branch choice on the login branch (disabled in
// the two that always report on it), the clock's year and month without a leading zero, and fetches nothing.
TEST_F(RegulatoryFormsTest, EachWindowOpensOnTheClocksMonth)
{
    SetTestClock(2015, 6, 20);
    for (const Member &m : Members()) {
        SCOPED_TRACE(m.className);
        EchoCapture echo;
        Window d(m.open());
        EXPECT_EQ(Utf8(d->GetTitle()), m.title);
        EXPECT_EQ(d->GetName(), "dialog");
        EXPECT_TRUE(d->HasFlag(wxRESIZE_BORDER));
        wxToolBar *tools = wxDynamicCast(d->FindWindow("toolbar"), wxToolBar);
        ASSERT_NE(tools, nullptr);
        ASSERT_EQ(tools->GetToolsCount(), 1u);
        ASSERT_NE(tools->FindById(kFormReportPdfId), nullptr);
        EXPECT_EQ(tools->FindById(kFormReportPdfId)->GetLabel(), " PDF");
        EXPECT_EQ(tools->FindById(kFormReportPdfId)->GetShortHelp(), "PDF");
        const FormReportControls &c = m.controls(d.get());
        EXPECT_EQ(c.sucursal->GetString(0), "<CONSOLIDADO>");
        EXPECT_EQ(c.sucursal->GetValue(), "MATRIZ");
        EXPECT_EQ(c.sucursal->IsEnabled(), !m.sessionBranch);
        EXPECT_EQ(c.ejercicio->GetValue(), "2015");
        EXPECT_EQ(c.periodo->GetValue(), "6");
        EXPECT_FALSE(c.miles->IsChecked());
        EXPECT_TRUE(echo.Lines().empty());
    }
}

// Every window fills its form for the demo's November: the call echoed bare with the four integers, then
// pdftk on the blank form; "<stem>.fdf" holds the function's text and CR LF, "<stem>t.pdf" is opened, and
// its heading is filled. The five with a branch choice send its branch (0 for "<CONSOLIDADO>"); the other two
// the session's whatever the choice shows.
TEST_F(RegulatoryFormsTest, EachWindowFillsItsForm)
{
    for (const Member &m : Members()) {
        SCOPED_TRACE(m.className);
        ClearOpenedDocuments();
        Window d = Open(m, 2026, 11);
        m.controls(d.get()).sucursal->SetValue("<CONSOLIDADO>");
        const Strings echo = Pdf(d.get());
        const std::string stem = m.stem;
        const std::string call = "SELECT * FROM " + stem + "(" + (m.sessionBranch ? "1" : "0") + ",2026,11,0);";
        ASSERT_GE(echo.size(), 2u);
        EXPECT_EQ(echo[0], call);
        EXPECT_EQ(echo[1], "pdftk " + stem + ".pdf fill_form " + stem + ".fdf output " + stem + "t.pdf dont_ask");
        EXPECT_EQ(FileBytes(stem + ".fdf"), AdminScalar(call.substr(0, call.size() - 1)) + "\r\n");
        ASSERT_EQ(OpenedDocuments().size(), 1u);
        EXPECT_TRUE(OpenedDocuments()[0].EndsWith(stem + "t.pdf"));
        Fields f = FilledFields(stem + "t.pdf");
        EXPECT_EQ(f["ejercicio"], "2026");
        EXPECT_EQ(f["periodo"], "NOVIEMBRE");
        EXPECT_EQ(f["cifras"], "PESOS");
        EXPECT_EQ(f["sucursal"], m.sessionBranch ? "MATRIZ" : "CONSOLIDADO");
        EXPECT_EQ(f["claveentidad"], AdminScalar("SELECT zclaveentidad()"));
    }
    // The choice's branch, by name.
    Window d = Open(MemberOf("r20a2011"), 2026, 11);
    EXPECT_EQ(Pdf(d.get())[0], "SELECT * FROM r20a2011(1,2026,11,0);");
}

// R04 A-0411: the total principal is cartera_al's, which is the ledger's balance of the products' portfolio
// accounts; the current and overdue split follows cartera_al's status; every line's total adds its four
// columns. In thousands every line is rounded first and the total adds the rounded lines.
TEST_F(RegulatoryFormsTest, PortfolioByTypeReconcilesWithThePortfolioAndTheLedger)
{
    for (int periodo : {9, 11}) {
        SCOPED_TRACE(periodo);
        const std::string fin = AdminScalar("SELECT (zfechasperiodo(2026, " + std::to_string(periodo) + ")).final");
        Fields f = Filled("r04a0411", 2026, periodo);
        const long long total = Cents(f["cartera_11_1"]) + Cents(f["cartera_11_3"]);
        EXPECT_GT(total, 0);
        EXPECT_EQ(total, ScalarCents("SELECT sum(saldoinsoluto) FROM cartera_al('" + fin + "', 0)"));
        EXPECT_EQ(total, ScalarCents("SELECT sum(saldofinal) FROM zsaldosperiodos(0, 2026, " + std::to_string(periodo) +
                                     ", " + std::to_string(periodo) +
                                     ") WHERE cuenta IN (SELECT cuentaactivovigente FROM productoa "
                                     "UNION SELECT cuentaactivovencida FROM productoa)"));
        EXPECT_EQ(Cents(f["cartera_11_3"]), ScalarCents("SELECT coalesce(sum(saldoinsoluto), 0) FROM cartera_al('" +
                                                        fin + "', 0) WHERE vencido = 1"));
        for (int r = 1; r <= 11; ++r)
            EXPECT_EQ(
                Cents(f["cartera_" + std::to_string(r) + "_5"]),
                Cents(f["cartera_" + std::to_string(r) + "_1"]) + Cents(f["cartera_" + std::to_string(r) + "_2"]) +
                    Cents(f["cartera_" + std::to_string(r) + "_3"]) + Cents(f["cartera_" + std::to_string(r) + "_4"]))
                << r;
        EXPECT_EQ(f["numerocreditos"],
                  AdminScalar("SELECT count(*) FROM cartera_al('" + fin + "', 0) WHERE saldoinsoluto > 0"));
    }
    Fields miles = Filled("r04a0411", 2026, 11, true);
    EXPECT_EQ(miles["cifras"], "MILES DE PESOS");
    for (int c = 1; c <= 5; ++c) {
        const std::string col = "_" + std::to_string(c);
        EXPECT_EQ(Cents(miles["cartera_11" + col]), Cents(miles["cartera_1" + col]) + Cents(miles["cartera_2" + col]) +
                                                        Cents(miles["cartera_3" + col]) +
                                                        Cents(miles["cartera_8" + col]));
        EXPECT_EQ(miles["cartera_11" + col].find('.'), std::string::npos);
    }
}

// R04 B-0417: each grade's estimate is, type by type, the grade's principal times its band's percentage; the
// principal of the grades is the portfolio's; the constituted estimate is the reserve accounts' balance.
TEST_F(RegulatoryFormsTest, RatingEstimatesAreBalancesTimesPercentages)
{
    Fields f = Filled("r04b0417", 2026, 12);
    const char *grados[] = {"A-1", "A-2", "B-1", "B-2", "B-3", "C-1", "C-2", "D", "E"};
    long long requerida = 0;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(grados[i]);
        const std::string row = "calificacion_" + std::to_string(i + 1);
        const auto expected = AdminRows(
            "SELECT coalesce(sum(capital) FILTER (WHERE tipo = 2), 0), coalesce(sum(capital) FILTER (WHERE tipo = 1), "
            "0), "
            "coalesce(sum(capital) FILTER (WHERE tipo = 3), 0), coalesce(sum(capital), 0), coalesce(sum(estimacion), "
            "0) "
            "FROM (SELECT t.tipo, sum(c.saldoinsoluto) AS capital, round(sum(c.saldoinsoluto) * e.porcentaje / 100, 2) "
            "AS estimacion FROM cartera_al('2026-12-31', 1) c JOIN cliente l USING (clienteid) "
            "CROSS JOIN LATERAL (SELECT ztipocartera(c.producto, l.personaid) AS tipo) t "
            "JOIN estimacionpreventiva e ON e.tipocartera = t.tipo AND c.diasatraso BETWEEN e.diasdesde "
            "AND coalesce(e.diashasta, c.diasatraso) WHERE c.saldoinsoluto > 0 AND e.grado = '" +
            std::string(grados[i]) + "' GROUP BY t.tipo, e.porcentaje) g");
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(Cents(f[row + "_" + std::to_string(c + 1)]), Cents(expected[0][c])) << c + 1;
        requerida += Cents(f[row + "_5"]);
    }
    EXPECT_GT(requerida, 0);
    EXPECT_EQ(Cents(f["calificacion_10_5"]), requerida);
    EXPECT_EQ(Cents(f["estimacionrequerida"]), requerida);
    EXPECT_EQ(Cents(f["calificacion_10_4"]), ScalarCents("SELECT sum(saldoinsoluto) FROM cartera_al('2026-12-31', 1)"));
    const long long constituida =
        -ScalarCents("SELECT coalesce(sum(saldofinal), 0) FROM zsaldosperiodos(1, 2026, 12, 12) "
                     "WHERE cuenta IN (SELECT cuentaactivoreserva FROM productoa)");
    EXPECT_EQ(Cents(f["estimacionconstituida"]), constituida);
    EXPECT_EQ(Cents(f["excesoinsuficiencia"]), constituida - requerida);
}

// R08 A-0815's bands add up to R08 A-0811's deposits, which are captacion_al's demand and term balances and
// the ledger's balance of those products' accounts; the term deposits fall in their bands of days to maturity.
TEST_F(RegulatoryFormsTest, DepositBandsAddUpToTheDepositsAndTheLedger)
{
    Fields a = Filled("r08a0811", 2026, 11);
    Fields b = Filled("r08a0815", 2026, 11);
    const long long deposits =
        ScalarCents("SELECT sum(saldo) FROM captacion_al('2026-11-30', 0) WHERE clasificacion IN (1, 2)");
    EXPECT_GT(deposits, 0);
    EXPECT_EQ(Cents(a["captacion_6_2"]), deposits);
    EXPECT_EQ(Cents(b["plazo_4_8"]), deposits);
    EXPECT_EQ(-deposits,
              ScalarCents("SELECT sum(saldofinal) FROM zsaldosperiodos(0, 2026, 11, 11) WHERE cuenta IN "
                          "(SELECT cuentamovimiento FROM productop WHERE clasificacionproductoid IN (1, 2))"));
    long long bands = 0;
    for (int c = 1; c <= 7; ++c)
        bands += Cents(b["plazo_4_" + std::to_string(c)]);
    EXPECT_EQ(bands, deposits);
    EXPECT_EQ(Cents(a["captacion_2_2"]), Cents(b["plazo_2_7"]));
    EXPECT_EQ(Cents(a["captacion_5_2"]), Cents(b["plazo_3_8"]));
    EXPECT_EQ(a["captacion_5_1"], AdminScalar("SELECT count(*) FROM captacion_al('2026-11-30', 0) "
                                              "WHERE clasificacion = 2 AND saldo <> 0 AND clienteid > 1"));
    // The term deposits by days to maturity, from their movements and dates.
    const auto terms = AdminRows(
        "SELECT b, coalesce(sum(s), 0) FROM generate_series(1, 6) b LEFT JOIN (SELECT CASE WHEN d <= 7 THEN 1 "
        "WHEN d <= 30 THEN 2 WHEN d <= 90 THEN 3 WHEN d <= 180 THEN 4 WHEN d <= 365 THEN 5 ELSE 6 END AS banda, s "
        "FROM (SELECT k.fechavencimiento - date '2026-11-30' AS d, sum(m.importe) AS s FROM contrato k "
        "JOIN movimientocontrato m USING (contratoid) WHERE k.productopid IN (SELECT productopid FROM productop "
        "WHERE clasificacionproductoid = 2) AND m.fecha <= '2026-11-30' GROUP BY k.contratoid) x) y "
        "ON y.banda = b GROUP BY b ORDER BY b");
    ASSERT_EQ(terms.size(), 6u);
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(Cents(b["plazo_3_" + std::to_string(c)]), Cents(terms[c - 1][1])) << c;
    EXPECT_EQ(Cents(a["captacion_5_3"]),
              ScalarCents("SELECT sum(interesdevengado) FROM captacion_al('2026-11-30', 0) WHERE clasificacion = 2"));
}

// R03 C-0331 with no securities: zeros throughout; R20 A-2011 and R21 A-2111 from the same ledger.
TEST_F(RegulatoryFormsTest, SecuritiesLiquidityAndCapital)
{
    Fields r03 = Filled("r03c0331", 2026, 11);
    EXPECT_EQ(r03["titulo_6_4"], "0.00");
    Fields r20 = Filled("r20a2011", 2026, 11);
    EXPECT_EQ(Cents(r20["liquidez_4_1"]),
              Cents(r20["liquidez_1_1"]) + Cents(r20["liquidez_2_1"]) + Cents(r20["liquidez_3_1"]));
    EXPECT_EQ(Cents(r20["liquidez_1_1"]), ScalarCents("SELECT sum(saldofinal) FROM zsaldosperiodos(0, 2026, 11, 11) "
                                                      "WHERE cuenta IN ('110101', '110102')"));
    EXPECT_EQ(Cents(r20["liquidez_5_1"]), ScalarCents("SELECT sum(saldo) FROM captacion_al('2026-11-30', 0) "
                                                      "WHERE clasificacion = 1"));
    EXPECT_EQ(r20["liquidez_10_1"], "10.00");
    Fields r21 = Filled("r21a2111", 2026, 11);
    EXPECT_EQ(Cents(r21["requerimiento_2_2"]), std::llround(Cents(r21["requerimiento_2_1"]) * 0.08));
    EXPECT_EQ(Cents(r21["requerimiento_6_2"]),
              Cents(r21["requerimiento_1_2"]) + Cents(r21["requerimiento_4_2"]) + Cents(r21["requerimiento_5_2"]));
    EXPECT_FALSE(r21["categoria"].empty());
}

// The Part's example: the consolidated whole, 2015, June, in thousands. The demo's ledger has no 2015, so the
// function refuses it with the ledger reports' message; an invalid period is refused the same way. Nothing is
// run or opened, and the data file is left empty.
TEST_F(RegulatoryFormsTest, AnInvalidYearOrPeriodShowsTheMessage)
{
    SetTestClock(2015, 6, 20);
    int runs = 0;
    // pdftk as the seam runs it: the output written, status 0.
    SetRunExternalProgramHook([&](const std::vector<wxString> &argv) {
        wxFFile(argv[5], "wb").Write(std::string("%PDF-1.4\n"));
        return ++runs, 0;
    });
    Window d(new dlgR04A0411(nullptr));
    static_cast<dlgR04A0411 *>(d.get())->Controls().sucursal->SetValue("<CONSOLIDADO>");
    static_cast<dlgR04A0411 *>(d.get())->Controls().miles->SetValue(true);
    EXPECT_EQ(PdfFails(d.get(), "Ejercicio inválido: 2015"), Strings{"SELECT * FROM r04a0411(0,2015,6,1);"});
    static_cast<dlgR04A0411 *>(d.get())->Controls().ejercicio->ChangeValue("2026");
    static_cast<dlgR04A0411 *>(d.get())->Controls().periodo->ChangeValue("14");
    EXPECT_EQ(PdfFails(d.get(), "Periodo inválido: 14"), Strings{"SELECT * FROM r04a0411(0,2026,14,1);"});
    // Letters read as 0; digits followed by a letter as the digits.
    static_cast<dlgR04A0411 *>(d.get())->Controls().periodo->ChangeValue("ab");
    EXPECT_EQ(PdfFails(d.get(), "Periodo inválido: 0"), Strings{"SELECT * FROM r04a0411(0,2026,0,1);"});
    static_cast<dlgR04A0411 *>(d.get())->Controls().ejercicio->ChangeValue("2026x");
    static_cast<dlgR04A0411 *>(d.get())->Controls().periodo->ChangeValue("13");
    NO_DIALOG(SendCommand(d.get(), kFormReportPdfId));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(FileBytes("r04a0411.fdf").substr(0, 8), "%FDF-1.2");
    EXPECT_EQ(OpenedDocuments().size(), 1u);
    for (const Member &m : Members()) {
        SCOPED_TRACE(m.className);
        Window w = Open(m, 2026, 14);
        PdfFails(w.get(), "Periodo inválido: 14");
        EXPECT_EQ(FileBytes(std::string(m.stem) + ".fdf"), "");
    }
    EXPECT_EQ(runs, 1);
}

// With the ready test, no row, an empty text or a missing blank form shows the error and pdftk does not run;
// the data file is empty, CR LF alone, or the text. R03 C-0331 runs pdftk in those cases and shows the error
// when it fails. A Latin-1 letter reaches the file as its UTF-8 bytes.
TEST_F(RegulatoryFormsTest, AFormThatIsNotReadyShowsTheErrorAndRunsNothing)
{
    int runs = 0;
    SetRunExternalProgramHook([&](const std::vector<wxString> &) { return ++runs, 0; });
    StubReport("r04a0411", "SELECT 'x' WHERE false");
    StubReport("r03c0331", "SELECT 'x' WHERE false");
    Window a = Open(MemberOf("r04a0411"), 2026, 11);
    Window c = Open(MemberOf("r03c0331"), 2026, 11);
    PdfFails(a.get());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(wxFileExists("r04a0411.fdf"));
    EXPECT_EQ(FileBytes("r04a0411.fdf"), "");
    // Without the ready test pdftk runs; this one leaves no output, which is the error.
    PdfFails(c.get());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(FileBytes("r03c0331.fdf"), "");

    AdminExec("DROP FUNCTION zt_stub.r04a0411(integer, integer, integer, integer)");
    AdminExec("DROP FUNCTION zt_stub.r03c0331(integer, integer, integer, integer)");
    StubReport("r04a0411", "SELECT ''::text");
    PdfFails(a.get());
    EXPECT_EQ(FileBytes("r04a0411.fdf"), "\r\n");
    EXPECT_EQ(runs, 1);

    AdminExec("DROP FUNCTION zt_stub.r04a0411(integer, integer, integer, integer)");
    StubReport("r04a0411", "SELECT 'caf' || chr(233)");
    {
        NoBlankForms none;
        PdfFails(a.get());
        PdfFails(c.get());
    }
    EXPECT_EQ(FileBytes("r04a0411.fdf"), "caf\xC3\xA9\r\n");
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(OpenedDocuments().empty());
}

// An earlier output that cannot be removed (a folder holds its name) or a data file that cannot be written is
// named in the error; nothing is sent or opened.
TEST_F(RegulatoryFormsTest, AFileThatCannotBeReplacedIsNamed)
{
    Window d = Open(MemberOf("r08a0815"), 2026, 11);
    for (const char *folder : {"r08a0815t.pdf", "r08a0815.fdf"}) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(wxDirExists(folder) || wxMkdir(folder));
        struct Remove
        {
            const char *folder;
            ~Remove() { wxRmdir(folder); }
        } remove{folder};
        const Strings echo = PdfFails(d.get(), (std::string("No se pudo borrar el archivo ") + folder).c_str());
        EXPECT_EQ(std::count_if(echo.begin(), echo.end(),
                                [](const std::string &line) { return line.rfind("SELECT", 0) == 0; }),
                  0);
        EXPECT_TRUE(OpenedDocuments().empty());
    }
}

// A failed pdftk run (through the program-running seam) shows the error and opens nothing; a second run that
// fails after one that worked removes the first output first and never opens it.
TEST_F(RegulatoryFormsTest, AFailedPdftkRunOpensNothing)
{
    Window d = Open(MemberOf("r08a0815"), 2026, 11);
    Pdf(d.get());
    ASSERT_TRUE(wxFileExists("r08a0815t.pdf"));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    std::vector<wxString> args;
    SetRunExternalProgramHook([&](const std::vector<wxString> &argv) {
        args = argv;
        return 3;
    });
    const Strings echo = PdfFails(d.get());
    EXPECT_EQ(echo.back(), "pdftk termino con estado 3");
    ASSERT_EQ(args.size(), 7u);
    EXPECT_EQ(args[0], "pdftk");
    EXPECT_TRUE(args[1].EndsWith("/forms/r08a0815.pdf"));
    EXPECT_EQ(args[2], "fill_form");
    EXPECT_EQ(args[3], "r08a0815.fdf");
    EXPECT_EQ(args[5], "r08a0815t.pdf");
    EXPECT_FALSE(wxFileExists("r08a0815t.pdf"));
    EXPECT_EQ(OpenedDocuments().size(), 1u);
}
