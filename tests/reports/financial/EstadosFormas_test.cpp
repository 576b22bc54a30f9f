// The statements filled into printed forms on the two-branch ledger (2025 closed into 320401, 2026 with the
// previous result closed into the prior years' results, a reserve set up from them, a contribution and a
// withdrawal): the changes in capital,
// the sources and uses of funds and the ratios checked against the trial balance and the loan portfolio
// computed apart; then their three windows driving pdftk, and their failures.
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportFilters.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "reports/financial/BalanzaTestSupport.h"
#include "reports/financial/dlgCambiosCapital.h"
#include "reports/financial/dlgOrigenAplicacion.h"
#include "reports/financial/dlgRazonesFinancieras.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/DocumentFiles.h"
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <wx/filefn.h>
#include <wx/testing.h>
#include <wx/toolbar.h>

namespace {

using Fields = std::map<std::string, std::string>;

// The fields of an FDF text: name to value, the escapes left as they are.
Fields FdfFields(const std::string& fdf)
{
    Fields out;
    std::istringstream in(fdf);
    std::string line;
    while (std::getline(in, line)) {
        const size_t t = line.find("/T ("), v = line.find(") /V (");
        if (t == std::string::npos || v == std::string::npos)
            continue;
        out[line.substr(t + 4, v - t - 4)] = line.substr(v + 6, line.rfind(") >>") - v - 6);
    }
    return out;
}

// The filled fields of a PDF, as pdftk reads them back (UTF-8).
Fields PdfFields(const std::string& path)
{
    Fields out;
    std::istringstream dump(CommandOutput("pdftk '" + path + "' dump_data_fields_utf8 2>/dev/null"));
    std::string line, name;
    while (std::getline(dump, line)) {
        if (line.rfind("FieldName: ", 0) == 0)
            name = line.substr(11);
        if (line.rfind("FieldValue: ", 0) == 0)
            out[name] = line.substr(12);
    }
    return out;
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class EstadosFormasTest : public BalanzaTest
{
protected:
    void SetUp() override
    {
        BalanzaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        BuildLedger();
        // 2025's close left 650.00 of the head office's result (1,000.00 of income less 350.00) in 320401, among
        // the prior years' results; 100.00 of them go to the reserve fund.
        Post("D", 2026, 2, 17, "RESERVA DE 2025", {Line("320301", 100, 0), Line("320101", 0, 100)});
        Post("D", 2026, 3, 16, "APORTACION DE SOCIOS", {Line("110101", 1000, 0), Line("310101", 0, 1000)});
        Post("D", 2026, 3, 18, "RETIRO DE SOCIOS", {Line("310101", 250, 0), Line("110101", 0, 250)});
    }

    // Every row a text of its columns joined by '|', for the failure message.
    std::vector<std::string> Rows(const std::string& sql) const
    {
        std::vector<std::string> out;
        for (const auto& row : AdminRows(sql)) {
            std::string line;
            for (const auto& v : row)
                line += (line.empty() ? "" : "|") + v;
            out.push_back(line);
        }
        return out;
    }
    // A figure of the trial balance, credit-positive or debit-positive as sign says, over the postable accounts
    // of the given rubros or code prefix.
    std::string Balanza(int b, int y, int p, const std::string& where, int sign = -1) const
    {
        return AdminScalar("SELECT to_char(" + std::to_string(sign) +
                           " * coalesce(sum(s.saldofinal), 0), "
                           "'FM999,999,999,999,990.00') FROM sbalanza(" +
                           std::to_string(y) + ", " + std::to_string(p) + ", '0', '99999', 0, " + std::to_string(b) +
                           ") s JOIN catalogo c USING (cuenta) WHERE s.tipo = 1 AND " + where);
    }
    // The text a function returns, through the session as the windows send it; the refusal's text when it
    // refuses.
    static std::string Run(const std::string& command)
    {
        try {
            RunCommand(command, Echo::None);
            std::string text = ResultRows() > 0 ? ResultValue(0, 0) : "";
            SetSessionResult(nullptr);
            return text;
        } catch (const ZelvoError& e) {
            return Utf8(FromLatin1(e.Text()));
        }
    }
};

} // namespace

// Each column moves from the previous year's end to the period's end by its rows; the closing total is the
// balance sheet's capital and the net result the income statement's, both from the trial balance; the
// close of 2025's result, the reserve, the contribution and the withdrawal land on their rows.
TEST_F(EstadosFormasTest, TheChangesInCapitalFootAndMatchTheLedger)
{
    EXPECT_EQ(Rows("SELECT b, y, p, m FROM generate_series(0, 2) b, generate_series(0, 1) m, (VALUES (2025, 13), "
                   "(2026, 3), (2026, 12)) t (y, p) CROSS JOIN LATERAL (SELECT "
                   "sum(capitalsocial) FILTER (WHERE fila < 8) - sum(capitalsocial) FILTER (WHERE fila = 8) a, "
                   "sum(reservas) FILTER (WHERE fila < 8) - sum(reservas) FILTER (WHERE fila = 8) r, "
                   "sum(anteriores) FILTER (WHERE fila < 8) - sum(anteriores) FILTER (WHERE fila = 8) n, "
                   "sum(ejercicio) FILTER (WHERE fila < 8) - sum(ejercicio) FILTER (WHERE fila = 8) e "
                   "FROM zcapitalestado(b, y, p, m)) k WHERE (k.a, k.r, k.n, k.e) <> (0, 0, 0, 0)"),
              std::vector<std::string>{});

    for (int b : {0, 1, 2}) {
        for (auto [y, p] : {std::pair{2025, 13}, std::pair{2026, 3}, std::pair{2026, 12}}) {
            SCOPED_TRACE(std::to_string(b) + " " + std::to_string(y) + "/" + std::to_string(p));
            const Fields f = FdfFields(Run(FormatCommand("SELECT * FROM rcambioscapital(%i,%i,%i,%i);", b, y, p, 0)));
            EXPECT_EQ(f.at("capital_8_5"), Balanza(b, y, p, "c.rubro IN (2, 3, 4)"));
            // The closed year keeps its result: the income statement's of December.
            EXPECT_EQ(f.at("capital_6_4"), Balanza(b, y, std::min(p, 12), "c.rubro IN (3, 4)"));
            EXPECT_EQ(f.at("capital_6_5"), f.at("capital_6_4"));
        }
    }
    // The opening of 2026 is the closing of 2025.
    const Fields cierre = FdfFields(Run("SELECT * FROM rcambioscapital(1,2025,13,0);"));
    const Fields f = FdfFields(Run("SELECT * FROM rcambioscapital(1,2026,3,0);"));
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(f.at("capital_1_" + std::to_string(c)), cierre.at("capital_8_" + std::to_string(c))) << c;
    const std::pair<const char*, const char*> expected[] = {
        {"capital_1_4", "650.00"},     // 2025's result, closed into 320401
        {"capital_2_1", "421,000.00"}, // the demo's opening share and January's certificates, and ours
        {"capital_3_1", "-250.00"},
        {"capital_4_3", "650.00"}, // the transfer of 2025's result
        {"capital_4_4", "-650.00"},
        {"capital_4_5", "0.00"},
        {"capital_5_2", "80,100.00"}, // the demo's opening reserve and ours
        {"capital_5_3", "-100.00"},
        {"capital_7_5", "0.00"},
        {"cifras", "PESOS"},
        {"sucursal", "MATRIZ"},
        {"periodo", "DEL 01/01/2026 AL 31/03/2026"},
        {"fechacorte", "31/03/2026"}};
    for (const auto& [field, value] : expected)
        EXPECT_EQ(f.at(field), value) << field;

    // In thousands each figure is rounded and the closing row and total column added from the rounded ones.
    const Fields m = FdfFields(Run("SELECT * FROM rcambioscapital(1,2026,3,1);"));
    EXPECT_EQ(m.at("cifras"), "MILES DE PESOS");
    EXPECT_EQ(m.at("capital_2_1"), "421");
    auto n = [&](const std::string& k) {
        std::string v = m.at(k);
        v.erase(std::remove(v.begin(), v.end(), ','), v.end());
        return std::stol(v);
    };
    for (int c = 1; c <= 5; ++c) {
        long sum = 0;
        for (int r = 1; r <= 7; ++r)
            sum += n("capital_" + std::to_string(r) + "_" + std::to_string(c));
        EXPECT_EQ(sum, n("capital_8_" + std::to_string(c))) << c;
    }
}

// Sources equal uses for every branch and period of both years; the funds' change is the trial balance's.
TEST_F(EstadosFormasTest, SourcesEqualUses)
{
    EXPECT_EQ(Rows("SELECT b, y, p FROM generate_series(0, 2) b, generate_series(2025, 2026) y, "
                   "generate_series(1, 13) p CROSS JOIN LATERAL (SELECT sum(importe) FILTER (WHERE seccion = 1) o, "
                   "sum(importe) FILTER (WHERE seccion = 2) a FROM zorigenaplicacion(b, y, p, 0)) t WHERE t.o <> t.a"),
              std::vector<std::string>{});
    const Fields f = FdfFields(Run("SELECT * FROM rorigen_aplicacion(1,2026,3,0);"));
    EXPECT_EQ(f.at("origen_10_1"), f.at("aplicacion_8_1"));
    EXPECT_EQ(f.at("disponibilidadesfinal"), Balanza(1, 2026, 3, "rtrim(s.cuenta) LIKE '11%'", 1));
    EXPECT_EQ(f.at("disponibilidadesinicio"), Balanza(1, 2025, 13, "rtrim(s.cuenta) LIKE '11%'", 1));
    EXPECT_EQ(f.at("origen_6_1"), "421,000.00"); // contributions
    EXPECT_EQ(f.at("aplicacion_5_1"), "250.00"); // withdrawals
    EXPECT_EQ(f.at("origen_1_1"), Balanza(1, 2026, 3, "c.rubro IN (3, 4)"));
}

// Each ratio against the trial balance and the loan portfolio computed apart: the demo's November.
TEST_F(EstadosFormasTest, TheRatiosMatchAnIndependentComputation)
{
    const Fields f = FdfFields(Run("SELECT * FROM rrazones(1,2026,11,0);"));
    const std::string saldos =
        "(SELECT sum(s.saldofinal) FILTER (WHERE c.rubro = 0) activo, "
        "-sum(s.saldofinal) FILTER (WHERE c.rubro = 1) pasivo, "
        "-sum(s.saldofinal) FILTER (WHERE c.rubro IN (2, 3, 4)) capital, "
        "-sum(s.saldofinal) FILTER (WHERE c.rubro IN (3, 4)) resultado, "
        "sum(s.saldofinal) FILTER (WHERE rtrim(s.cuenta) LIKE '11%') fondos, "
        "-sum(s.saldofinal) FILTER (WHERE rtrim(s.cuenta) LIKE '2101%') vista, "
        "-sum(s.saldofinal) FILTER (WHERE rtrim(s.cuenta) LIKE '15%') estimacion "
        "FROM sbalanza(2026, 11, '0', '99999', 0, 1) s JOIN catalogo c USING (cuenta) "
        "WHERE s.tipo = 1) s, "
        "(SELECT sum(saldoinsoluto) cartera, coalesce(sum(saldoinsoluto) FILTER (WHERE vencido = 1), 0) "
        "vencida FROM cartera_al('2026-11-30', 1) WHERE fechaliquidacion IS NULL) k";
    auto pct = [&](const std::string& expr) {
        return AdminScalar("SELECT coalesce(to_char(round(" + expr + " * 100, 2), 'FM999,999,990.00'), 'N/A') FROM " +
                           saldos);
    };
    EXPECT_EQ(f.at("razon_1_1"), pct("s.capital / nullif(s.activo, 0)"));
    EXPECT_EQ(f.at("razon_2_1"), pct("s.fondos / nullif(s.vista, 0)"));
    EXPECT_EQ(f.at("razon_3_1"), pct("k.vencida / nullif(k.cartera, 0)"));
    EXPECT_EQ(f.at("razon_4_1"), pct("s.estimacion / nullif(k.vencida, 0)"));
    EXPECT_EQ(f.at("razon_5_1"), pct("s.activo / nullif(s.pasivo, 0)"));
    EXPECT_EQ(f.at("razon_6_1"), pct("s.resultado * 12 / 11 / nullif(s.activo, 0)"));
    EXPECT_EQ(f.at("razon_7_1"), pct("s.resultado * 12 / 11 / nullif(s.capital, 0)"));
    EXPECT_NE(f.at("razon_3_1"), "N/A") << "the demo has loans";
    // The previous column is October's.
    const Fields octubre = FdfFields(Run("SELECT * FROM rrazones(1,2026,10,0);"));
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(f.at("razon_" + std::to_string(r) + "_2"), octubre.at("razon_" + std::to_string(r) + "_1")) << r;
}

// A branch without capital, assets or loans gives "N/A" and zeros, never an error; a period or year that does
// not exist is refused with a clear message.
TEST_F(EstadosFormasTest, ANewBranchGivesNotApplicableAndABadPeriodIsRefused)
{
    AddBranch(m_dbName, 3, "NUEVA", "SUCURSAL NUEVA");
    const Fields r = FdfFields(Run("SELECT * FROM rrazones(3,2026,3,0);"));
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(r.at("razon_" + std::to_string(k) + "_1"), "N/A") << k;
        EXPECT_EQ(r.at("razon_" + std::to_string(k) + "_2"), "N/A") << k;
    }
    EXPECT_EQ(FdfFields(Run("SELECT * FROM rcambioscapital(3,2026,3,0);")).at("capital_8_5"), "0.00");
    EXPECT_EQ(FdfFields(Run("SELECT * FROM rorigen_aplicacion(3,2026,3,0);")).at("origen_10_1"), "0.00");

    for (const char* f : {"rcambioscapital", "rorigen_aplicacion", "rrazones"}) {
        EXPECT_EQ(Run(FormatCommand("SELECT * FROM %s(%i,%i,%i,%i);", f, 1, 2026, 14, 0)), "Periodo inválido: 14") << f;
        EXPECT_EQ(Run(FormatCommand("SELECT * FROM %s(%i,%i,%i,%i);", f, 0, 2016, 3, 1)), "Ejercicio inválido: 2016")
            << f;
    }
}

namespace {

// The three windows on the same ledger, in a folder of their own.
class EstadosFormasWindowTest : public EstadosFormasTest
{
protected:
    void SetUp() override
    {
        EstadosFormasTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadCatalogSucursales();
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
        gNombreSucursal = "MATRIZ";
        SetTestClock(2026, 3, 20);
    }
    void TearDown() override
    {
        SetRunExternalProgramHook(nullptr);
        m_dir.reset();
        ClearOpenedDocuments();
        ResetTestClock();
        CatalogoSucursales.clear();
        EstadosFormasTest::TearDown();
    }
    static void Choose(const FormReportControls& c, const char* branch, const char* year, const char* period,
                       bool miles)
    {
        ShowChoiceText(c.sucursal, wxString::FromUTF8(branch));
        c.ejercicio->ChangeValue(year);
        c.periodo->ChangeValue(period);
        c.miles->SetValue(miles);
    }
    struct Statement
    {
        wxDialog* dialog;
        const FormReportControls& controls;
        const char *title, *function, *dataFile, *output, *blank;
    };
    std::unique_ptr<PrivateDirectory> m_dir;
};

} // namespace

// Each window opens on the login branch and the clock's month, runs nothing until "PDF", sends its call as
// given and shows the database's refusal of a year that has no periods; an earlier output is gone by then.
TEST_F(EstadosFormasWindowTest, TheWindowsOpenPresetAndEchoTheirCalls)
{
    WindowPtr<dlgCambiosCapital> capital(new dlgCambiosCapital(nullptr));
    WindowPtr<dlgOrigenAplicacion> origen(new dlgOrigenAplicacion(nullptr));
    WindowPtr<dlgRazonesFinancieras> razones(new dlgRazonesFinancieras(nullptr));
    const Statement statements[] = {{capital.get(), capital->Controls(), "Cambios en el Capital", "rcambioscapital",
                                     "cambioscapitalf.fdf", "cambioscapitalf.pdf", "cambioscapital"},
                                    {origen.get(), origen->Controls(), "Origen - Aplicación", "rorigen_aplicacion",
                                     "origenaplicacion.fdf", "origenaplicacionf.pdf", "origenaplicacion"},
                                    {razones.get(), razones->Controls(), "Razones Financieras", "rrazones",
                                     "razonesfinancieras.fdf", "razonesfinancierasf.pdf", "razonesfinancieras"}};
    for (const Statement& s : statements) {
        SCOPED_TRACE(s.title);
        EXPECT_EQ(Utf8(s.dialog->GetTitle()), s.title);
        EXPECT_EQ(Utf8(s.controls.sucursal->GetValue()), "MATRIZ");
        EXPECT_EQ(Utf8(s.controls.sucursal->GetString(0)), "<CONSOLIDADO>");
        EXPECT_EQ(Utf8(s.controls.ejercicio->GetValue()), "2026");
        EXPECT_EQ(Utf8(s.controls.periodo->GetValue()), "3");
        EXPECT_FALSE(s.controls.miles->GetValue());
        auto* toolbar = wxDynamicCast(s.dialog->FindWindow("toolbar"), wxToolBar);
        ASSERT_NE(toolbar, nullptr);
        wxToolBarToolBase* tool = toolbar->FindById(kFormReportPdfId);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(Utf8(tool->GetLabel()), " PDF");

        std::ofstream(s.output) << "viejo";
        const bool miles = std::string(s.function) != "rrazones";
        Choose(s.controls, "<CONSOLIDADO>", "2016", "3", miles);
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(s.dialog, kFormReportPdfId),
                      ExpectMessage("Error", "Ejercicio inválido: 2016"));
        EXPECT_EQ(echo.Lines(), std::vector<std::string>{std::string("SELECT * FROM ") + s.function + "(0,2016,3," +
                                                         (miles ? "1" : "0") + ");"});
        EXPECT_FALSE(wxFileExists(s.output));
    }
    EXPECT_TRUE(OpenedDocuments().empty());
}

// For the head office's March each window writes its FDF (the function's text and CR LF, ASCII) and the form
// pdftk fills, which reads back the figures: the result and capital of the trial balance, sources equal to
// uses, the liquidity computed apart, and the accents of the branch and of the texts.
TEST_F(EstadosFormasWindowTest, TheFormsAreFilledByPdftk)
{
    WindowPtr<dlgCambiosCapital> capital(new dlgCambiosCapital(nullptr));
    Choose(capital->Controls(), "TEHUACÁN", "2026", "3", false);
    EchoCapture echo;
    NO_DIALOG(SendCommand(capital.get(), kFormReportPdfId));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"SELECT * FROM rcambioscapital(2,2026,3,0);",
                                                      "pdftk cambioscapital.pdf fill_form cambioscapitalf.fdf output "
                                                      "cambioscapitalf.pdf dont_ask"}));
    ASSERT_EQ(OpenedDocuments(), std::vector<wxString>{"cambioscapitalf.pdf"});
    const std::string fdf = FileText("cambioscapitalf.fdf");
    EXPECT_EQ(fdf, Run("SELECT * FROM rcambioscapital(2,2026,3,0);") + "\r\n");
    EXPECT_TRUE(std::all_of(fdf.begin(), fdf.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
    Fields f = PdfFields("cambioscapitalf.pdf");
    EXPECT_EQ(f["sucursal"], "TEHUACÁN");
    EXPECT_EQ(f["notas"], "El resultado del ejercicio es el del estado de resultados del periodo; el cierre anual "
                          "lo traspasa a resultados de ejercicios anteriores.");
    EXPECT_EQ(f["capital_6_4"], Balanza(2, 2026, 3, "c.rubro IN (3, 4)"));
    EXPECT_EQ(f["capital_8_5"], Balanza(2, 2026, 3, "c.rubro IN (2, 3, 4)"));

    ClearOpenedDocuments();
    WindowPtr<dlgOrigenAplicacion> origen(new dlgOrigenAplicacion(nullptr));
    echo.Clear();
    NO_DIALOG(SendCommand(origen.get(), kFormReportPdfId));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"SELECT * FROM rorigen_aplicacion(1,2026,3,0);",
                                                      "pdftk origenaplicacion.pdf fill_form origenaplicacion.fdf "
                                                      "output origenaplicacionf.pdf dont_ask"}));
    ASSERT_EQ(OpenedDocuments(), std::vector<wxString>{"origenaplicacionf.pdf"});
    f = PdfFields("origenaplicacionf.pdf");
    EXPECT_EQ(f["origen_10_1"], f["aplicacion_8_1"]);
    EXPECT_EQ(f["origen_6_1"], "421,000.00");

    ClearOpenedDocuments();
    WindowPtr<dlgRazonesFinancieras> razones(new dlgRazonesFinancieras(nullptr));
    echo.Clear();
    NO_DIALOG(SendCommand(razones.get(), kFormReportPdfId));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"SELECT * FROM rrazones(1,2026,3,0);",
                                                      "pdftk razonesfinancieras.pdf fill_form razonesfinancieras.fdf "
                                                      "output razonesfinancierasf.pdf dont_ask"}));
    ASSERT_EQ(OpenedDocuments(), std::vector<wxString>{"razonesfinancierasf.pdf"});
    f = PdfFields("razonesfinancierasf.pdf");
    EXPECT_EQ(f["razon_2_1"],
              AdminScalar("SELECT to_char(round(sum(s.saldofinal) FILTER (WHERE rtrim(s.cuenta) LIKE '11%') * 100 / "
                          "-sum(s.saldofinal) FILTER (WHERE rtrim(s.cuenta) LIKE '2101%'), 2), 'FM999,999,990.00') "
                          "FROM sbalanza(2026, 3, '0', '99999', 0, 1) s WHERE s.tipo = 1"));
    EXPECT_NE(f["comentarios"].find("cartera de crédito al último día"), std::string::npos) << f["comentarios"];
}

// Without its blank form pdftk is not run, the FDF stays written and the error shows; a failing pdftk shows the
// same error; either way nothing is opened.
TEST_F(EstadosFormasWindowTest, AMissingBlankFormOrAFailingPdftkShowsTheError)
{
    WindowPtr<dlgRazonesFinancieras> d(new dlgRazonesFinancieras(nullptr));
    int runs = 0;
    SetRunExternalProgramHook([&](const std::vector<wxString>&) { return ++runs, 0; });
    {
        const NoResources none;
        wxTEST_DIALOG(SendCommand(d.get(), kFormReportPdfId),
                      ExpectMessage("Error", "Error al generar formato, Verifique !!!"));
    }
    EXPECT_EQ(runs, 0);
    EXPECT_NE(FileText("razonesfinancieras.fdf").find("/T (razon_1_1)"), std::string::npos);

    SetRunExternalProgramHook([&](const std::vector<wxString>& argv) {
        ++runs;
        EXPECT_TRUE(argv.size() > 1 && argv[1].EndsWith("/forms/razonesfinancieras.pdf"));
        return 3;
    });
    wxTEST_DIALOG(SendCommand(d.get(), kFormReportPdfId),
                  ExpectMessage("Error", "Error al generar formato, Verifique !!!"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_FALSE(wxFileExists("razonesfinancierasf.pdf"));
}
