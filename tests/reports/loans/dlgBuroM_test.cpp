// The company credit-bureau report: the window as it opens, the call and its echo, both files byte for byte
// from a stand-in rburom, an edited cell that reaches no file, the real rburom on the demo's companies (every
// field at its width, the totals, an over-long name cut, days overdue held at 999 and a number wider than its
// field refused, a loan's tranches one credit, the past-due amount on an instalment's due day, a company as
// guarantor), and the failures: a call the server refuses and a file that cannot be replaced.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/loans/BuroMTape.h"
#include "reports/loans/dlgBuroM.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "reports/loans/InsuredLoanSql.h"
#include "support/Golden.h"

namespace {

const int kActualizar = dlgBuroM::kActualizar, kCsv = dlgBuroM::kCsv, kCinta = dlgBuroM::kCinta;

// The header row, then Abarrotes La Guadalupana (representative and guarantor) and Panificadora La Peña, 65
// days overdue, whose row carries the totals the tape takes (UTF-8).
std::vector<std::map<int, std::string>> StandInRows()
{
    return {{{0, u8"BNCPM"}, {1, u8"KZ12340001"}, {2, u8"          "}, {3, u8"001"}, {4, u8"1"}, {5, u8"30112026"}, {6, u8"112026"}, {7, u8"    "}, {8, u8"CAJA POPULAR"}, {9, u8"  "}},
            {{0, u8"AGU050101AB3"}, {1, u8"AGU050101AB3"}, {4, u8"ABARROTES LA GUADALUPANA SA DE CV"}, {9, u8"MX"}, {14, u8"AV. 18 PONIENTE 502"}, {16, u8"CENTRO"}, {17, u8"PUEBLA"}, {18, u8"PUEBLA"}, {19, u8"PUE"}, {20, u8"72180"}, {21, u8"2222487766"}, {24, u8"1"}, {26, u8"MX"}, {27, u8"AGU050101AB3"}, {29, u8"GOFJ650505HPLMLR03"}, {32, u8"JORGE"}, {34, u8"GÓMEZ"}, {35, u8"FLORES"}, {47, u8"2"}, {49, u8"MX"}, {50, u8"AGU050101AB3"}, {51, u8"AGU050101AB3"}, {52, u8"000001"}, {53, u8"PI00031"}, {55, u8"05112026"}, {56, u8"00180"}, {57, u8"PI"}, {58, u8"00000000000000012000"}, {59, u8"001"}, {60, u8"0006"}, {61, u8"030"}, {62, u8"00000000000000002396"}, {72, u8"AGU050101AB3"}, {73, u8"AGU050101AB3"}, {74, u8"PI00031"}, {75, u8"000"}, {76, u8"00000000000000012000"}, {77, u8"AGU050101AB3"}, {82, u8"ÓSCAR"}, {84, u8"IBÁÑEZ"}, {85, u8"PEÑA"}, {86, u8"CALLE 9 NORTE 1402 INT B"}, {96, u8"2"}, {98, u8"MX"}, {99, u8"KZ12340001"}, {100, u8"0000002"}, {101, u8"000000000000000000000000032411"}},
            {{0, u8"PPE150310KQ7"}, {1, u8"PPE150310KQ7"}, {4, u8"PANIFICADORA LA PEÑA SA DE CV"}, {9, u8"MX"}, {14, u8"AV. REFORMA 1508"}, {17, u8"PUEBLA"}, {19, u8"PUE"}, {20, u8"72000"}, {24, u8"1"}, {26, u8"MX"}, {27, u8"PPE150310KQ7"}, {50, u8"PPE150310KQ7"}, {51, u8"PPE150310KQ7"}, {52, u8"000001"}, {53, u8"PI00030"}, {55, u8"27082026"}, {56, u8"00179"}, {57, u8"PI"}, {58, u8"00000000000000020000"}, {59, u8"001"}, {60, u8"0006"}, {61, u8"030"}, {62, u8"00000000000000003993"}, {72, u8"PPE150310KQ7"}, {73, u8"PPE150310KQ7"}, {74, u8"PI00030"}, {75, u8"065"}, {76, u8"00000000000000020411"}, {77, u8"PPE150310KQ7"}, {99, u8"KZ12340001"}, {100, u8"0000002"}, {101, u8"000000000000000000000000032411"}}};
}

// CREATE FUNCTION text of a stand-in rburom returning those rows (102 text columns).
std::string StandIn(const std::vector<std::map<int, std::string>>& rows)
{
    std::string columns, select;
    for (int c = 0; c < 102; ++c) columns += (c ? ", c" : "c") + std::to_string(c) + " text";
    for (size_t r = 0; r < rows.size(); ++r) {
        select += r ? " UNION ALL SELECT " : "SELECT ";
        for (int c = 0; c < 102; ++c) {
            auto it = rows[r].find(c);
            select += (c ? ", '" : "'") + (it == rows[r].end() ? std::string() : it->second) + "'";
        }
    }
    if (rows.empty()) {
        select = "SELECT ''";
        for (int c = 1; c < 102; ++c) select += ", ''";
        select += " WHERE false";
    }
    return "rburom(integer, text) RETURNS TABLE (" + columns + ") LANGUAGE sql AS $$ " + select + " $$;";
}

class BuroMTest : public ConsultaTest
{
protected:
    void SetDate(dlgBuroM& d, int y, int m, int day)
    {
        d.Fecha()->SetValue(wxDateTime(day, static_cast<wxDateTime::Month>(m - 1), y));
    }
    // The widths of buromcampo by column, of the header ("HD") or of the other rows ("RG").
    std::vector<size_t> Widths(const char* registro)
    {
        std::vector<size_t> widths;
        const std::string list = AdminScalar(std::string("SELECT string_agg(ancho::text, ',' ORDER BY columna) FROM "
                                                         "buromcampo WHERE registro = '") + registro + "'");
        for (size_t at = 0; at < list.size();) {
            const size_t end = std::min(list.find(',', at), list.size());
            widths.push_back(std::stoul(list.substr(at, end - at)));
            at = end + 1;
        }
        return widths;
    }
};

} // namespace

// Opens with the login's branch and today, an empty grid of the 102 captions, the three tools in their
// order, and nothing queried; before any refresh the CSV file holds its empty first line alone and the tape
// file no line at all.
TEST_F(BuroMTest, OpensEmptyAndQueriesNothing)
{
    SetTestClock(2026, 11, 30);
    EchoCapture echo;
    dlgBuroM d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte para buro de credito PM");
    EXPECT_TRUE(d.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(Text(d.Sucursal()), "MATRIZ");
    EXPECT_EQ(Day(d.Fecha()), "2026-11-30");
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 102);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    for (int c = 0; c < 102; ++c) {
        EXPECT_EQ(Utf8(grid->GetColLabelValue(c)), kBuroMCaptions[c]);
        EXPECT_EQ(grid->GetColSize(c), 100);
    }
    EXPECT_EQ(Utf8(grid->GetColLabelValue(100)), u8"Numero de Compañias");
    wxToolBar* tools = d.Report().ToolBar();
    std::vector<std::string> labels;
    for (size_t i = 0; i < tools->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
        if (!tool->IsSeparator()) labels.push_back(Utf8(tool->GetLabel()) + "/" + Utf8(tool->GetShortHelp()));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{" F2-Actualizar/Actualizar", " CSV/CSV", " Cinta/Cinta"}));
    NO_DIALOG(SendCommand(&d, kCsv); SendCommand(&d, kCinta));
    EXPECT_EQ(FileBytes("rmorales.csv"), "\r\n");
    EXPECT_TRUE(wxFileExists("cintaPM.txt"));
    EXPECT_EQ(FileBytes("cintaPM.txt"), "");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Generando archivo CSV"})) << "the tape writes no echo";
    ASSERT_EQ(OpenedDocuments().size(), 2u);
}

// The call for each branch and date, echoed exactly after "Actualizando datos"; no rows give a tape of CR LF
// alone and a CSV file of its empty first line.
TEST_F(BuroMTest, TheCallForEachBranchAndDate)
{
    Stub(StandIn({}));
    dlgBuroM d(nullptr);
    struct Case
    {
        int branch, y, m, day;
        const char* call;
    } cases[] = {
        {0, 2026, 11, 30, "select * from rburom(0, '2026-11-30');"},
        {2, 2026, 2, 14, "select * from rburom(2, '2026-02-14');"},
        {3, 1999, 12, 31, "select * from rburom(1, '1999-12-31');"},
    };
    for (const Case& c : cases) {
        SetDate(d, c.y, c.m, c.day);
        Choose(d.Sucursal(), c.branch);
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Actualizando datos", "Llena Grid", c.call}));
        EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
        ASSERT_EQ(d.Tape().size(), 1u);
        EXPECT_EQ(d.Tape()[0], "");
    }
    NO_DIALOG(SendCommand(&d, kCinta); SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("cintaPM.txt"), "\r\n");
    EXPECT_EQ(FileBytes("rmorales.csv"), "\r\n");
}

// Both files of a refresh byte for byte ("Ñ" one byte); the header row first in the grid and in the CSV file;
// a cell edited after the refresh, and a later date or branch, reach neither file.
TEST_F(BuroMTest, TheFilesOfARefreshMatchTheirGoldenFiles)
{
    Stub(StandIn(StandInRows()));
    dlgBuroM d(nullptr);
    Choose(d.Sucursal(), 0);
    SetDate(d, 2026, 11, 30);
    NO_DIALOG(SendCommand(&d, kActualizar));
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 0)), "BNCPM");
    EXPECT_EQ(Utf8(grid->GetCellValue(2, 4)), u8"PANIFICADORA LA PEÑA SA DE CV");
    EXPECT_TRUE(grid->IsEditable());
    EXPECT_FALSE(grid->IsReadOnly(1, 4));
    grid->SetCellValue(1, 4, "EDITADA EN LA REJILLA");
    SetDate(d, 2026, 12, 31);
    Choose(d.Sucursal(), 1);
    NO_DIALOG(SendCommand(&d, kCinta); SendCommand(&d, kCsv));
    ExpectGoldenFile(FileBytes("cintaPM.txt"), "reports/loans", "cintaPM.txt");
    ExpectGoldenFile(FileBytes("rmorales.csv"), "reports/loans", "rmorales.csv");
    EXPECT_EQ(FileBytes("cintaPM.txt").find("EDITADA"), std::string::npos);
    EXPECT_EQ(FileBytes("rmorales.csv").find("EDITADA"), std::string::npos);
    EXPECT_NE(FileBytes("cintaPM.txt").find("03PANIFICADORA LA PE\xD1" "A SA DE CV04"), std::string::npos);
    ASSERT_EQ(OpenedDocuments().size(), 2u);
    EXPECT_TRUE(OpenedDocuments()[0].EndsWith("cintaPM.txt"));
    EXPECT_TRUE(OpenedDocuments()[1].EndsWith("rmorales.csv"));
}

// The real rburom over the demo at the end of November: 102 columns; the header's fields and every record's
// at the widths of buromcampo, so every record has the same length and no value holds a separator or line
// break; the totals, the same on every row, count the companies.
TEST_F(BuroMTest, EveryFieldAtItsWidthAndTheTotals)
{
    const std::vector<size_t> header = Widths("HD"), widths = Widths("RG");
    ASSERT_EQ(header.size(), 10u);
    ASSERT_EQ(widths.size(), 102u);
    for (const char* date : {"2026-11-30", "2026-09-30"}) {
        SCOPED_TRACE(date);
        const std::vector<Strings> rows = Rows(std::string("select * from rburom(0, '") + date + "');");
        ASSERT_GE(rows.size(), 2u);
        for (size_t c = 0; c < 102; ++c) EXPECT_EQ(rows[0][c].size(), c < 10 ? header[c] : 0u) << c;
        std::set<std::string> companies;
        for (size_t r = 1; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r].size(), 102u);
            for (size_t c = 0; c < 102; ++c) {
                EXPECT_EQ(rows[r][c].size(), widths[c]) << "row " << r << " column " << c << ": " << rows[r][c];
                EXPECT_EQ(rows[r][c].find_first_of("|\r\n"), std::string::npos) << rows[r][c];
            }
            EXPECT_EQ(rows[r][99] + rows[r][100] + rows[r][101], rows.back()[99] + rows.back()[100] + rows.back()[101]);
            companies.insert(rows[r][1]);
        }
        EXPECT_EQ(std::stoi(rows.back()[100]), static_cast<int>(companies.size()));
        // The tape of these rows: the header, every record of the same length, the totals.
        size_t values = 0, totals = 0;
        for (size_t c = 0; c < 99; ++c) values += widths[c];
        for (size_t c = 99; c < 102; ++c) totals += widths[c];
        const std::string empty = BuildBuroMTape({Strings(102), Strings(102)});
        const size_t tags = 17, framing = empty.size() - tags - (2 + 2 + 2 + 2 + 53);
        size_t head = 0;
        for (size_t w : header) head += w;
        EXPECT_EQ(BuildBuroMTape(rows).size(), tags + head + (rows.size() - 1) * (framing + values) + 61 + totals);
    }
}

namespace {

// The rows of the demo's two companies by name: Panificadora La Peña's, and Abarrotes La Guadalupana's loan of
// 12,000.
std::map<std::string, Strings> DemoCompanies(const std::vector<Strings>& rows)
{
    std::map<std::string, Strings> byRfc;
    for (const Strings& r : rows) {
        if (r[1].substr(0, 12) == "PPE150310KQ7") byRfc["PENA"] = r;
        if (r[1].substr(0, 12) == "AGU050101AB3" && r[58].find("12000") != std::string::npos) byRfc["GUAD"] = r;
    }
    return byRfc;
}

} // namespace

// The demo's two companies on 30 November, by hand: Panificadora La Peña ("Ñ" one byte) owes its first
// instalment of 26 September, 65 days; Abarrotes La Guadalupana's "MOSTRADORES" its first of 28 September, 63
// days, with its legal representative as the shareholder and Óscar Ibáñez Peña, its first guarantor. Peña has no representative:
// its shareholder fields are empty.
TEST_F(BuroMTest, TheDemosCompaniesInTheBureausForms)
{
    std::map<std::string, Strings> byRfc = DemoCompanies(Rows("select * from rburom(0, '2026-11-30');"));
    ASSERT_EQ(byRfc.size(), 2u);
    auto trim = [](std::string v) { return v.erase(v.find_last_not_of(' ') + 1); };
    const Strings& pena = byRfc["PENA"];
    EXPECT_EQ(trim(pena[4]), Latin1(u8"PANIFICADORA LA PEÑA S.A. DE C.V."));
    EXPECT_EQ(pena[75], "065");
    EXPECT_EQ(pena[55], "27082026");
    EXPECT_EQ(pena[58], std::string(15, '0') + "20000");
    EXPECT_EQ(trim(pena[34]) + trim(pena[32]) + trim(pena[29]), "") << "no representative";
    EXPECT_EQ(trim(pena[82]) + trim(pena[84]), "") << "no guarantor";
    const Strings& guad = byRfc["GUAD"];
    EXPECT_EQ(trim(guad[4]), "ABARROTES LA GUADALUPANA S.A. DE C.V.");
    EXPECT_EQ(guad[75], "063");
    EXPECT_EQ(guad[55], "28082026");
    EXPECT_EQ(trim(guad[32]) + "/" + trim(guad[34]) + "/" + trim(guad[35]) + "/" + trim(guad[29]),
              Latin1(u8"JORGE/GÓMEZ/FLORES/GOFJ650505HPLMLR03"));
    EXPECT_EQ(trim(guad[82]) + "/" + trim(guad[84]) + "/" + trim(guad[85]), Latin1(u8"ÓSCAR/IBÁÑEZ/PEÑA"));
    // The tape of the real rows holds the name as one byte per letter.
    dlgBuroM d(nullptr);
    Choose(d.Sucursal(), 0);
    SetDate(d, 2026, 11, 30);
    NO_DIALOG(SendCommand(&d, kActualizar); SendCommand(&d, kCinta));
    EXPECT_NE(FileBytes("cintaPM.txt").find("03PANIFICADORA LA PE\xD1" "A S.A. DE C.V."), std::string::npos);
}

// A company as guarantor (Abarrotes La Guadalupana of Panificadora La Peña, its names and CURP those of its legal
// representative, as the guarantor window copies them from its file) goes out by its name and as a company; the
// guarantor segment of the demo's natural person stays as it was.
TEST_F(BuroMTest, ACompanyAsGuarantorIsReportedAsACompany)
{
    AdminExec("INSERT INTO aval (empresaid, prestamoid, clienteid, tipoviviendaid, nombre, paterno, materno, calle, "
              "noexterior, coloniaid, municipioid, estadoid) SELECT 1, p.prestamoid, c.clienteid, 1, c.nombre, c.paterno, "
              "c.materno, c.calle, c.noexterior, c.coloniaid, c.municipioid, c.estadoid FROM cliente c, prestamo p "
              "WHERE p.destino = 'HORNO DE PISO' AND c.clienteid = 8");
    std::map<std::string, Strings> byRfc = DemoCompanies(Rows("select * from rburom(0, '2026-11-30');"));
    ASSERT_EQ(byRfc.size(), 2u);
    auto trim = [](std::string v) { return v.erase(v.find_last_not_of(' ') + 1); };
    struct Case
    {
        const char* fila;
        int columna;
        const char* valor; // UTF-8
    } cases[] = {
        {"PENA", 78, "AGU050101AB3"},
        {"PENA", 79, ""},
        {"PENA", 81, "ABARROTES LA GUADALUPANA S.A. DE C.V."},
        {"PENA", 82, ""},
        {"PENA", 84, ""},
        {"PENA", 85, ""},
        {"PENA", 96, "1"},
        {"GUAD", 81, ""},
        {"GUAD", 82, u8"ÓSCAR"},
        {"GUAD", 84, u8"IBÁÑEZ"},
        {"GUAD", 96, "2"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(trim(byRfc[k.fila][k.columna]), Latin1(k.valor)) << k.fila << " column " << k.columna;
}

// A company name longer than its field is cut at the field's width; nothing after it moves.
TEST_F(BuroMTest, AnOverlongNameIsCutNotShifted)
{
    const std::string name = "PANIFICADORA " + std::string(87, 'X');
    AdminExec("UPDATE cliente SET razonsocial = '" + name + "' WHERE rfc = 'PPE150310KQ7'");
    const size_t width = Widths("RG")[4];
    ASSERT_LT(width, name.size());
    const std::vector<Strings> rows = Rows("select c4, c5 from rburom(0, '2026-11-30') where c1 like 'PPE150310KQ7%';");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], name.substr(0, width));
    EXPECT_EQ(rows[0][1].size(), Widths("RG")[5]);
}

// "Días de vencimiento" holds 3 digits: Panificadora La Peña's first instalment of 26 September 2026, unpaid,
// is 998 days overdue on 20 June 2029 and goes out as 999 from 1,000 days on, never cut (1,008 read "100"). Any
// other number wider than its field refuses the report, naming the field, rather than reach the bureau cut.
TEST_F(BuroMTest, DaysOverdueStopAt999AndANumberWiderThanItsFieldIsRefused)
{
    const struct
    {
        const char* date;
        const char* days;
    } cases[] = {{"2029-06-20", "998"}, {"2029-06-22", "999"}, {"2029-06-30", "999"}};
    for (const auto& c : cases) {
        const std::vector<Strings> rows =
            Rows(std::string("select c75 from rburom(0, '") + c.date + "') where c1 like 'PPE150310KQ7%';");
        ASSERT_EQ(rows.size(), 1u) << c.date;
        EXPECT_EQ(rows[0][0], c.days) << c.date;
    }

    AdminExec("UPDATE prestamo SET noamortizaciones = 12000 WHERE clienteid = (SELECT clienteid FROM cliente "
              "WHERE rfc = 'PPE150310KQ7')");
    dlgBuroM d(nullptr);
    Choose(d.Sucursal(), 0);
    SetDate(d, 2029, 6, 30);
    wxTEST_DIALOG(SendCommand(&d, kActualizar),
                  ExpectMessage("Error", u8"El valor 12000 no cabe en los 4 dígitos del campo \"Número de pagos\" "
                                         u8"(columna 60) del buró de personas morales"));
    EXPECT_TRUE(d.Tape().empty());
}

// Panificadora La Peña takes a second loan, 30,000.00 in three tranches, and the first two are paid out on 1
// September and 1 October 2026: each tranche loan is a credit record of its own, but one credit of the company
// with the other tranches of its loan ("Número de experiencias").
TEST_F(BuroMTest, TheTranchesOfALoanAreOneCredit)
{
    const std::string pena = AdminScalar("SELECT clienteid FROM cliente WHERE rfc = 'PPE150310KQ7'");
    const std::string padre = AdminScalar(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, " + pena + ", 2, 1, 4, 1, '', 6, 36, 72, '2026-09-01', "
        "'2027-02-26', '2026-10-01', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, 'ADM', 30000, '2026-08-25', "
        "0, 4, '', '', '', '', 'AMASADORA', '', 3)");
    const char* const fechas[] = {"2026-09-01", "2026-10-01"};
    for (int k = 1; k <= 2; ++k) {
        const std::string fecha = fechas[k - 1];
        const std::string tramo = AdminScalar(
            "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, " + pena + ", 2, 1, 4, 1, p.noprestamo || '-M0" +
            std::to_string(k) + "', 6, 36, 72, '" + fecha + "', '2027-02-26', ('" + fecha +
            "'::date + 30)::text, 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, 'ADM', 10000, '2026-08-25', "
            "p.nosolicitud, 4, '', '', '', '', 'AMASADORA', '', 1) FROM prestamo p WHERE p.prestamoid = " + padre);
        AdminExec("SELECT iministracion(" + tramo + ", " + std::to_string(k) + ", '" + fecha + "', 10000, 2, " +
                  padre + ")");
        AdminExec("SELECT fdispersacredito(0, " + pena + ", 0, 0, 'ADM', '" + fecha + "', 'AA', 0, 0, " + tramo +
                  ", 10000)");
    }
    const struct
    {
        const char* fecha;
        size_t registros;
        const char* creditos;
    } casos[] = {{"2026-08-31", 1, "000001"}, {"2026-09-30", 2, "000002"}, {"2026-11-30", 3, "000002"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fecha);
        const std::vector<Strings> rows =
            Rows(std::string("select c52 from rburom(0, '") + c.fecha + "') where c1 like 'PPE150310KQ7%';");
        ASSERT_EQ(rows.size(), c.registros);
        for (const Strings& r : rows) EXPECT_EQ(r[0], c.creditos);
    }
}

// A second loan of Panificadora La Peña, of 2 March 2026 with no late interest, nothing paid: on the day its
// second instalment falls due, the amount beside the days overdue is the first instalment's alone (capital,
// interest and tax, in whole pesos), as the days overdue count it; from the next day, both instalments'.
TEST_F(BuroMTest, ThePastDueAmountLeavesOutTheInstalmentDueOnTheCutOffDay)
{
    const std::string pena = AdminScalar("SELECT clienteid FROM cliente WHERE rfc = 'PPE150310KQ7'");
    const std::string id = AdminScalar(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, " + pena + ", 2, 1, 4, 1, '', 6, 36, 0, '2026-03-02', "
        "'2026-08-29', '2026-04-01', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, 'ADM', 6000, '2026-02-20', "
        "0, 4, '', '', '', '', 'HORNO', '', 1)");
    AdminExec("SELECT fdispersacredito(0, " + pena + ", 0, 0, 'ADM', '2026-03-02', 'AA', 0, 0, " + id + ", 6000)");
    const std::string cuenta = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + id);
    auto pesos = [&](int hasta) {
        return std::stoll(AdminScalar("SELECT round(sum(capital + interes + iva))::bigint FROM amortizacion WHERE "
                                      "prestamoid = " + id + " AND noamortizacion <= " + std::to_string(hasta)));
    };
    const std::string segunda =
        AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = 2 AND prestamoid = " + id);
    const struct
    {
        int dias; // from the second instalment's due date
        int cuotas;
    } casos[] = {{-1, 1}, {0, 1}, {1, 2}};
    for (const auto& c : casos) {
        const std::string fecha =
            AdminScalar("SELECT (date '" + segunda + "' + " + std::to_string(c.dias) + ")::text");
        SCOPED_TRACE(fecha);
        const std::vector<Strings> rows =
            Rows("select c75, c76 from rburom(0, '" + fecha + "') where btrim(c53) = '" + cuenta + "';");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::stoll(rows[0][0]),
                  std::stoll(AdminScalar("SELECT date '" + fecha + "' - fechavencimiento FROM amortizacion WHERE "
                                         "noamortizacion = 1 AND prestamoid = " + id)));
        EXPECT_EQ(std::stoll(rows[0][1]), pesos(c.cuotas));
    }
}

// A loan with insurance of Panificadora La Peña paid out on 2 March 2026 and settled at the till on 20 March,
// before its first instalment fell due: on 15 March that instalment still held its interest, tax and
// insurance, which the settlement cancelled since, so the credit's record of that day is the same before and
// after the settlement.
TEST_F(BuroMTest, TheInstalmentAmountAtADateBeforeASettlement)
{
    const std::string cliente = AdminScalar("SELECT clienteid FROM cliente WHERE rfc = 'PPE150310KQ7'");
    AdminExec(kProductoConSeguro);
    const std::string id = AdminScalar(PrestamoConSeguro(cliente));
    AdminExec(EntregaConSeguro(cliente, id));
    const std::string cuenta = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + id);
    // The first instalment in whole pesos, its insurance with its tax.
    const std::string pago = AdminScalar(
        "SELECT round(x.capital + x.interes + x.iva + x.seguro + zivaotros(x.seguro, ztasaivaotros(p)))::bigint "
        "FROM prestamo p JOIN amortizacion x USING (prestamoid) WHERE p.prestamoid = " + id +
        " AND x.noamortizacion = 1 AND x.interes > 0 AND x.seguro > 0");
    ASSERT_FALSE(pago.empty());
    auto fila = [&] {
        const std::vector<Strings> rows =
            Rows("select * from rburom(0, '2026-03-15') where btrim(c53) = '" + cuenta + "';");
        return rows.size() == 1 ? rows[0] : Strings();
    };
    const Strings antes = fila();
    ASSERT_EQ(antes.size(), 102u);
    ASSERT_EQ(std::stoll(antes[62]), std::stoll(pago));
    AdminExec(LiquidaConSeguro(id));
    ASSERT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || fechaliquidacion FROM prestamo WHERE prestamoid = " + id),
              "6 2026-03-20");
    const Strings despues = fila();
    ASSERT_EQ(despues.size(), 102u);
    EXPECT_EQ(std::stoll(despues[62]), std::stoll(pago));
    EXPECT_EQ(despues, antes);
}

// A call the server refuses shows its message and leaves both stores empty: the files written afterwards
// hold nothing of the refresh before.
TEST_F(BuroMTest, AFailedCallShowsTheServersMessageAndLeavesTheStoresEmpty)
{
    Stub(StandIn(StandInRows()));
    dlgBuroM d(nullptr);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_EQ(d.Tape().size(), 1u);
    AdminExec("DROP FUNCTION zt_stub.rburom(integer, text);");
    Stub("rburom(integer, text) RETURNS TABLE (c0 text) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
         "'La cartera no se pudo leer'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", "La cartera no se pudo leer"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(d.Report().Rows().empty());
    EXPECT_TRUE(d.Tape().empty());
    NO_DIALOG(SendCommand(&d, kCinta); SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("cintaPM.txt"), "");
    EXPECT_EQ(FileBytes("rmorales.csv"), "\r\n");
}

// A file that cannot be replaced is named and nothing opens.
TEST_F(BuroMTest, AFileThatCannotBeReplacedIsNamedAndNothingOpens)
{
    Stub(StandIn(StandInRows()));
    dlgBuroM d(nullptr);
    NO_DIALOG(SendCommand(&d, kActualizar));
    for (const char* name : {"cintaPM.txt", "rmorales.csv"}) {
        wxMkdir(name);
        wxMkdir(wxString(name) + "/x");
    }
    wxTEST_DIALOG(SendCommand(&d, kCinta), ExpectMessage("Error", "No se pudo borrar el archivo cintaPM.txt"));
    wxTEST_DIALOG(SendCommand(&d, kCsv), ExpectMessage("Error", "No se pudo borrar el archivo rmorales.csv"));
    EXPECT_TRUE(OpenedDocuments().empty());
}
