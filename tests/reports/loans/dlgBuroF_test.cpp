// The natural-person credit-bureau report: the window as it opens (empty, nothing queried), the call for each
// branch and date, its three files byte for byte from a stand-in rburof, the real rburof on the demo's
// November portfolio of María de Lourdes Muñoz Ávila, and the failures: separators in the data, a value too
// long for the tape, a call the server refuses and a file that cannot be replaced.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/loans/BuroFTape.h"
#include "reports/loans/dlgBuroF.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "reports/loans/InsuredLoanSql.h"
#include "support/Golden.h"

namespace {

const int kActualizar = dlgBuroF::kActualizar, kCsv = dlgBuroF::kCsv, kCsvExcel = dlgBuroF::kCsvExcel,
          kCinta = dlgBuroF::kCinta;
const char* const kExcelHeader =
    "Member|Nombre|F. Reporte|Paterno|Materno|Adicional|Primer Nombre|Segundo Nombre|FDN|RFC|Prefijo|Edo. Civil|"
    "Sexo|F. Defuncion|Indic. Defuncion|Calle y Numero|Calle y Numero Segunda linea|Colonia|Municipio|Ciudad|"
    "Estado|C.P.|Telefono|Member|Nombre|Cuenta|Responsabilidad|Tipo Cuenta.|Tipo Contrato|Moneda|Numero Pagos|"
    "Frecc. Pagos|Importe Pago|Apertura|Pago|Compra|Cierre|F. Reporte|C.maximo|S/Actual|S/Insoluto|L/Credito|"
    "S/Vencido|Pagos Vencidos|Mop|Observacion|Member Anterior|Nombre Anterio|Numero Anterio|Primer Incumplimiento";

// The trailer both stand-in rows carry.
const std::map<int, std::string> kTrailer = {
    {50, "CAJA POPULAR    "}, {51, "AV REFORMA 1 PUEBLA"}, {52, "00000000017694"}, {53, "00000000012396"},
    {54, "001"}, {55, "000000002"}, {56, "000000002"}, {57, "000000000"}, {58, "000000002"}, {59, "000000"}};

// Two accounts in the bureau's forms: one 95 days overdue and one settled in the month (UTF-8).
std::vector<std::map<int, std::string>> StandInRows()
{
    std::map<int, std::string> header = {{0, "KZ12340001"}, {1, "CAJA POPULAR    "}, {2, "30112026"},
                                         {23, "KZ12340001"}, {24, "CAJA POPULAR"}, {26, "I"}, {27, "I"},
                                         {28, "PP"}, {29, "MX"}, {30, "6"}, {31, "M"}, {37, "30112026"}};
    std::map<int, std::string> overdue = {
        {3, u8"MUÑOZ"}, {4, u8"ÁVILA"}, {6, u8"MARÍA"}, {7, "DE LOURDES"}, {8, "15091980"}, {9, "MUAL800915AB1"},
        {11, "S"}, {12, "F"}, {15, u8"CALLE JOSÉ MARÍA MORELOS 214"}, {17, u8"SANTA MARÍA TONANTZINTLA"},
        {18, u8"SAN ANDRÉS CHOLULA"}, {20, "PUE"}, {21, "72840"}, {22, "2222619034"}, {25, "PI00022"},
        {32, "2841"}, {33, "27072026"}, {35, "27072026"}, {38, "15000"}, {39, "17694"}, {40, "15000"},
        {42, "12396"}, {43, "4"}, {44, "05"}, {49, "27082026"}};
    std::map<int, std::string> settled = {
        {3, u8"PEÑA"}, {4, u8"RAMÍREZ"}, {6, u8"JOSÉ"}, {7, "LUIS"}, {8, "21071978"}, {12, "M"},
        {15, "PRIV. 16 DE SEPTIEMBRE 4507 INT B"}, {17, "HUEXOTITLA"}, {18, "PUEBLA"}, {20, "PUE"}, {21, "72534"},
        {25, "PI00023"}, {32, "947"}, {33, "03082026"}, {34, "10112026"}, {35, "03082026"}, {36, "10112026"},
        {38, "5000"}, {39, "0"}, {40, "0"}, {42, "0"}, {43, "0"}, {44, "01"}, {45, "CC"}};
    for (auto* row : {&overdue, &settled}) {
        row->insert(header.begin(), header.end());
        row->insert(kTrailer.begin(), kTrailer.end());
    }
    return {overdue, settled};
}

// CREATE FUNCTION text of a stand-in rburof returning those rows (60 text columns).
std::string StandIn(const std::vector<std::map<int, std::string>>& rows)
{
    std::string columns, select;
    for (int c = 0; c < 60; ++c) columns += (c ? ", c" : "c") + std::to_string(c) + " text";
    for (size_t r = 0; r < rows.size(); ++r) {
        select += r ? " UNION ALL SELECT " : "SELECT ";
        for (int c = 0; c < 60; ++c) {
            auto it = rows[r].find(c);
            std::string value = it == rows[r].end() ? "" : it->second;
            std::string quoted;
            for (char ch : value) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
            select += (c ? ", '" : "'") + quoted + "'";
        }
    }
    if (rows.empty()) {
        select = "SELECT ''";
        for (int c = 1; c < 60; ++c) select += ", ''";
        select += " WHERE false";
    }
    return "rburof(integer, text) RETURNS TABLE (" + columns + ") LANGUAGE sql AS $$ " + select + " $$;";
}

int Count(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0, end;
    while ((end = bytes.find("\r\n", start)) != std::string::npos) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

class BuroFTest : public ConsultaTest
{
protected:
    void SetDate(dlgBuroF& d, int y, int m, int day)
    {
        d.Fecha()->SetValue(wxDateTime(day, static_cast<wxDateTime::Month>(m - 1), y));
    }
    // The demo's rows of María de Lourdes Muñoz Ávila at a date, by amount lent: the columns asked for (Latin-1).
    std::map<std::string, Strings> MunozRows(const std::string& date, const std::string& columns, int branch = 0)
    {
        std::map<std::string, Strings> out;
        for (const Strings& r : Rows("select creditomaximo, " + columns + " from rburof(" + std::to_string(branch) +
                                     ", '" + date + "') where rfc = 'MUAL800915AB1';"))
            out[r[0]] = Strings(r.begin() + 1, r.end());
        return out;
    }
};

} // namespace

// Opens with the login's branch and today, an empty grid of the 50 captions, the tools in their order, and
// nothing queried; the files before any refresh: no CSV line, the Excel header alone, an empty tape.
TEST_F(BuroFTest, OpensEmptyAndQueriesNothing)
{
    SetTestClock(2026, 11, 30);
    EchoCapture echo;
    dlgBuroF d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte para buro de credito PF");
    EXPECT_TRUE(d.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(Text(d.Sucursal()), "MATRIZ") << "the login's branch as the list names it";
    EXPECT_EQ(Items(d.Sucursal()), (std::vector<std::string>{"<CONSOLIDADO>", "MATRIZ", u8"TEHUACÁN", "MATRIZ"}));
    EXPECT_EQ(Day(d.Fecha()), "2026-11-30");
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 50);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    for (int c = 0; c < 50; ++c) {
        EXPECT_EQ(Utf8(grid->GetColLabelValue(c)), kBuroFCaptions[c]);
        EXPECT_EQ(grid->GetColSize(c), 100);
    }
    wxToolBar* tools = d.Report().ToolBar();
    std::vector<std::string> labels;
    for (size_t i = 0; i < tools->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
        if (!tool->IsSeparator()) labels.push_back(Utf8(tool->GetLabel()) + "/" + Utf8(tool->GetShortHelp()));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{" F2-Actualizar/Actualizar", " CSV Excel/CSV Excel", " Cinta/Cinta",
                                                " CSV/CSV"}));
    NO_DIALOG(SendCommand(&d, kCsv); SendCommand(&d, kCsvExcel); SendCommand(&d, kCinta));
    EXPECT_EQ(FileBytes("rburof.csv"), "");
    EXPECT_EQ(FileBytes("rburof_excel.csv"), std::string(kExcelHeader) + "\r\n");
    EXPECT_TRUE(wxFileExists("rburof_cinta.txt"));
    EXPECT_EQ(FileBytes("rburof_cinta.txt"), "");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Generando archivo CSV", "Generando archivo CSV"}))
        << "the tape writes nothing to the echo";
    ASSERT_EQ(OpenedDocuments().size(), 3u);
}

// The call: the branch of the choice (0 for "<CONSOLIDADO>", the first of two equal names) and the picker's
// day; the echo line before the fill; a choice refreshes nothing.
TEST_F(BuroFTest, TheCallForEachBranchAndDate)
{
    Stub(StandIn({}));
    dlgBuroF d(nullptr);
    struct Case
    {
        int branch, y, m, day;
        std::vector<std::string> echo;
    } cases[] = {
        {0, 2026, 11, 30, {"Sucursal", "Actualizando datos", "Llena Grid", "select * from rburof(0, '2026-11-30');"}},
        {2, 2026, 2, 14, {"Sucursal", "Actualizando datos", "Llena Grid", "select * from rburof(2, '2026-02-14');"}},
        {3, 1999, 12, 31, {"Sucursal", "Actualizando datos", "Llena Grid", "select * from rburof(1, '1999-12-31');"}},
    };
    for (const Case& c : cases) {
        SetDate(d, c.y, c.m, c.day);
        EchoCapture echo;
        Choose(d.Sucursal(), c.branch);
        EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(), c.echo);
        ASSERT_EQ(d.Tape().size(), 1u);
        EXPECT_EQ(d.Tape()[0], "TRLR") << "no rows: the trailer alone";
    }
}

// The three files of a refresh byte for byte; columns 50 to 59 in no grid column and no CSV file, only in the
// tape's trailer; a later date or branch changes no file until the next refresh.
TEST_F(BuroFTest, TheFilesOfARefreshMatchTheirGoldenFiles)
{
    Stub(StandIn(StandInRows()));
    dlgBuroF d(nullptr);
    Choose(d.Sucursal(), 0);
    SetDate(d, 2026, 11, 30);
    NO_DIALOG(SendCommand(&d, kActualizar));
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 3)), u8"MUÑOZ");
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 49)), "");
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 49)), "27082026");
    SetDate(d, 2026, 12, 31);
    Choose(d.Sucursal(), 1);
    NO_DIALOG(SendCommand(&d, kCinta); SendCommand(&d, kCsv); SendCommand(&d, kCsvExcel));
    ExpectGoldenFile(FileBytes("rburof_cinta.txt"), "reports/loans", "rburof_cinta.txt");
    ExpectGoldenFile(FileBytes("rburof.csv"), "reports/loans", "rburof.csv");
    ExpectGoldenFile(FileBytes("rburof_excel.csv"), "reports/loans", "rburof_excel.csv");
    const std::string tape = FileBytes("rburof_cinta.txt");
    EXPECT_EQ(Count(tape, '\n'), 1) << "one line";
    EXPECT_NE(tape.find("AV REFORMA 1 PUEBLA\r\n"), std::string::npos) << "the trailer ends the line";
    EXPECT_EQ(FileBytes("rburof.csv").find("AV REFORMA"), std::string::npos);
    ASSERT_EQ(OpenedDocuments().size(), 3u);
    EXPECT_TRUE(OpenedDocuments()[0].EndsWith("rburof_cinta.txt"));
}

// The real rburof on the demo: Muñoz's four loans at the end of November in the bureau's forms, by hand:
// current, 35 days (MOP 03), 95 days (MOP 05), and settled on 10 November (closed, "CC").
TEST_F(BuroFTest, TheDemosNovemberPortfolioInTheBureausForms)
{
    const std::map<std::string, Strings> rows = MunozRows(
        "2026-11-30", "fechareporte, paterno, materno, primernombre, segundonombre, fechanacimiento, estadocivil, "
                      "sexo, calle, colonia, municipio, estado, codigopostal, telefono, responsabilidad, numeropagos, "
                      "frecuencia, apertura, ultimopago, cierre, saldoinsoluto, pagosvencidos, mop, observacion, "
                      "primerincumplimiento, saldoactual, saldovencido");
    ASSERT_EQ(rows.size(), 4u);
    const Strings person = {"30112026", Latin1(u8"MUÑOZ"), Latin1(u8"ÁVILA"), Latin1(u8"MARÍA"), "DE LOURDES",
                            "15091980", "S", "F", Latin1(u8"CALLE JOSÉ MARÍA MORELOS 214"),
                            Latin1(u8"SANTA MARÍA TONANTZINTLA"), Latin1(u8"SAN ANDRÉS CHOLULA"), "PUE", "72840",
                            "2222619034", "I", "6", "M"};
    struct Case
    {
        const char* monto;
        // opened, last payment, closed, principal, past-due instalments, MOP, observation, first default, current
        // balance (principal and what is due), past-due balance
        Strings account;
    } cases[] = {
        {"10000", {"14092026", "13112026", "", "6862", "0", "01", "", "", "6862", "0"}},
        {"7000", {"25092026", "", "", "7000", "2", "03", "", "26102026", "7550", "2747"}},
        {"15000", {"27072026", "", "", "15000", "4", "05", "", "27082026", "17694", "12396"}},
        {"5000", {"03082026", "10112026", "10112026", "0", "0", "01", "CC", "", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monto);
        ASSERT_EQ(rows.count(c.monto), 1u);
        const Strings& row = rows.at(c.monto);
        EXPECT_EQ(Strings(row.begin(), row.begin() + 17), person);
        EXPECT_EQ(Strings(row.begin() + 17, row.end()), c.account);
    }
    // Before the settlement it is open; in December it is gone, the others stay; another branch has none of hers.
    const auto november9 = MunozRows("2026-11-09", "observacion, cierre, mop");
    ASSERT_EQ(november9.count("5000"), 1u);
    EXPECT_EQ(november9.at("5000"), (Strings{"", "", "02"}));
    EXPECT_EQ(MunozRows("2026-12-31", "cuenta").size(), 3u);
    AddSecondBranch(m_dbName);
    EXPECT_TRUE(MunozRows("2026-11-30", "cuenta", 2).empty());
    // A company's loans are not reported.
    AdminExec("UPDATE cliente SET personaid = 2 WHERE rfc = 'MUAL800915AB1'");
    EXPECT_TRUE(MunozRows("2026-11-30", "cuenta").empty());
}

// A loan with insurance paid out on 2 March 2026 and settled at the till on 20 March, before its first
// instalment fell due: on 15 March that instalment still held its interest, tax and insurance, which the
// settlement cancelled since, so the account's row of that day is the same before and after the settlement.
TEST_F(BuroFTest, TheInstalmentAmountAtADateBeforeASettlement)
{
    const std::string cliente = AdminScalar("SELECT min(clienteid) FROM cliente WHERE personaid = 1 AND clienteid "
                                            "IN (SELECT clienteid FROM contrato WHERE productopid = 'AA')");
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
        const std::vector<Strings> rows = Rows("select * from rburof(0, '2026-03-15') where cuenta = '" + cuenta + "';");
        return rows.size() == 1 ? rows[0] : Strings();
    };
    const Strings antes = fila();
    ASSERT_EQ(antes.size(), 60u);
    ASSERT_EQ(antes[32], pago);
    AdminExec(LiquidaConSeguro(id));
    ASSERT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || fechaliquidacion FROM prestamo WHERE prestamoid = " + id),
              "6 2026-03-20");
    const Strings despues = fila();
    ASSERT_EQ(despues.size(), 60u);
    EXPECT_EQ(despues[32], pago);
    EXPECT_EQ(despues, antes);
}

// Over the whole demo: the trailer on every row counts the rows and adds up their current and past-due
// balances; every value is under 100 characters and holds no separator or line break.
TEST_F(BuroFTest, TheTrailerCountsAndAddsUpTheRows)
{
    for (const char* date : {"2026-11-30", "2026-07-31"}) {
        SCOPED_TRACE(date);
        const std::vector<Strings> rows = Rows(std::string("select * from rburof(0, '") + date + "');");
        ASSERT_FALSE(rows.empty());
        long long actual = 0, vencido = 0;
        for (const Strings& r : rows) {
            actual += std::stoll(r[39]);
            vencido += std::stoll(r[42]);
        }
        const std::string count = wxString::Format("%09d", static_cast<int>(rows.size())).ToStdString();
        const std::string totals = wxString::Format("%014lld%014lld", actual, vencido).ToStdString() + "001" + count +
                                   count + "000000000" + count + "000000";
        for (const Strings& r : rows) {
            ASSERT_EQ(r.size(), 60u);
            EXPECT_EQ(r[52] + r[53] + r[54] + r[55] + r[56] + r[57] + r[58] + r[59], totals);
            for (const std::string& v : r) {
                EXPECT_LT(v.size(), 100u) << v;
                EXPECT_EQ(v.find_first_of(",|\r\n"), std::string::npos) << v;
            }
        }
    }
}

// Separators in a client's name and street come out of every file without them: each CSV line keeps its 50
// fields, the tape holds none, and its trailer counts the grid's rows.
TEST_F(BuroFTest, SeparatorsInTheDataNeverReachTheFiles)
{
    AdminExec(Latin1(u8"UPDATE cliente SET nombre = 'MARÍA, DE|LOURDES', calle = 'CALLE 5, INT|2' "
                     u8"WHERE rfc = 'MUAL800915AB1'"));
    dlgBuroF d(nullptr);
    Choose(d.Sucursal(), 0);
    SetDate(d, 2026, 11, 30);
    NO_DIALOG(SendCommand(&d, kActualizar); SendCommand(&d, kCinta); SendCommand(&d, kCsv);
              SendCommand(&d, kCsvExcel));
    const int n = d.Report().Grid()->GetNumberRows();
    ASSERT_GE(n, 4);
    const std::vector<std::string> csv = Lines(FileBytes("rburof.csv"));
    const std::vector<std::string> excel = Lines(FileBytes("rburof_excel.csv"));
    ASSERT_EQ(static_cast<int>(csv.size()), n);
    ASSERT_EQ(static_cast<int>(excel.size()), n + 1);
    for (const std::string& line : csv) EXPECT_EQ(Count(line, ','), 49) << line;
    for (const std::string& line : excel) EXPECT_EQ(Count(line, '|'), 49) << line;
    EXPECT_NE(FileBytes("rburof.csv").find(Latin1(u8",MARÍA,DE LOURDES,")), std::string::npos);
    const std::string tape = FileBytes("rburof_cinta.txt");
    EXPECT_EQ(tape.find_first_of(",|"), std::string::npos);
    EXPECT_NE(tape.find("PA17CALLE 5 INT 2 214"), std::string::npos) << "the street under its tag";
    const size_t trailer = tape.rfind("TRLR");
    ASSERT_NE(trailer, std::string::npos);
    EXPECT_EQ(tape.substr(trailer + 4 + 14 + 14 + 3, 9), wxString::Format("%09d", n).ToStdString());
    size_t records = 0;
    for (size_t at = tape.find("9903FIN"); at != std::string::npos; at = tape.find("9903FIN", at + 1)) ++records;
    EXPECT_EQ(static_cast<int>(records), n);
}

// A value of 100 characters: the refresh lists the rows but refuses the tape with a message naming the row
// and the column, and "Cinta" says so again and writes nothing.
TEST_F(BuroFTest, AValueTooLongForTheTapeGivesTheMessageAndNoTape)
{
    std::vector<std::map<int, std::string>> rows = StandInRows();
    rows[1][17] = std::string(100, 'X');
    Stub(StandIn(rows));
    dlgBuroF d(nullptr);
    const char* message = u8"No se generó la cinta: el valor de \"Colonia\" (columna 17) del renglón 2 tiene 100 "
                          u8"caracteres; el buró admite hasta 99.";
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", message));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 2);
    EXPECT_TRUE(d.Tape().empty());
    wxTEST_DIALOG(SendCommand(&d, kCinta), ExpectMessage("Error", message));
    EXPECT_FALSE(wxFileExists("rburof_cinta.txt"));
    EXPECT_TRUE(OpenedDocuments().empty());
}

// A call the server refuses shows its message and leaves both stores empty: no rows, no "TRLR" tape, and the
// files written afterwards hold nothing of the refresh before.
TEST_F(BuroFTest, AFailedCallShowsTheServersMessageAndLeavesTheStoresEmpty)
{
    Stub(StandIn(StandInRows()));
    dlgBuroF d(nullptr);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_EQ(d.Tape().size(), 1u);
    AdminExec("DROP FUNCTION zt_stub.rburof(integer, text);");
    Stub("rburof(integer, text) RETURNS TABLE (c0 text) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
         "'La cartera no se pudo leer'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", "La cartera no se pudo leer"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(d.Report().Rows().empty());
    EXPECT_TRUE(d.Tape().empty());
    NO_DIALOG(SendCommand(&d, kCinta); SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("rburof_cinta.txt"), "");
    EXPECT_EQ(FileBytes("rburof.csv"), "");
}

// A file that cannot be replaced is named and nothing opens.
TEST_F(BuroFTest, AFileThatCannotBeReplacedIsNamedAndNothingOpens)
{
    Stub(StandIn(StandInRows()));
    dlgBuroF d(nullptr);
    NO_DIALOG(SendCommand(&d, kActualizar));
    for (const char* name : {"rburof_cinta.txt", "rburof.csv", "rburof_excel.csv"}) {
        wxMkdir(name);
        wxMkdir(wxString(name) + "/x");
    }
    wxTEST_DIALOG(SendCommand(&d, kCinta), ExpectMessage("Error", "No se pudo borrar el archivo rburof_cinta.txt"));
    wxTEST_DIALOG(SendCommand(&d, kCsv), ExpectMessage("Error", "No se pudo borrar el archivo rburof.csv"));
    wxTEST_DIALOG(SendCommand(&d, kCsvExcel), ExpectMessage("Error", "No se pudo borrar el archivo rburof_excel.csv"));
    EXPECT_TRUE(OpenedDocuments().empty());
}
