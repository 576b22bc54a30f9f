// The loan change log: what the triggers write for each kind of change, the window's rows with the changed
// cells in red, and "logprestamo.csv" byte for byte.
#include <gtest/gtest.h>
#include "common/report/ChangeLogTestSupport.h"
#include "servicing/LoanListTestSupport.h"
#include "servicing/dlgLogPrestamo.h"

namespace {

class LogPrestamoTest : public LoanListTest
{
protected:
    // A loan application of the test's own, with its application number given (the demo's counters never
    // reach it).
    int32_t NewApplication(int32_t client, int nosolicitud, const std::string& destino,
                           const std::string& observaciones)
    {
        RunCommand(FormatCommand("select iprestamo('PI', 'ADM', 'ADM', 1, 0, %li, 1, 5, 4, 1, '', 6, 36, 72, "
                                 "'2026-03-16', '2026-09-12', '2026-04-15', 0, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', "
                                 "0, 1, 0, 'ADM', 7500, '2026-03-13', %i, 4, '', '', '', '', '%s', '%s', 1);",
                                 client, nosolicitud, destino, observaciones),
                   Echo::None);
        const int32_t id = ResultInt(0, 0);
        SetSessionResult(nullptr);
        return id;
    }
    void Update(int32_t loan, int nosolicitud, double monto, const std::string& gestor, const std::string& destino,
                const std::string& observaciones)
    {
        RunCommand(FormatCommand("select uprestamo(%li, 'PI', '%s', 'ADM', 1, 0, 9, 1, 5, 4, 1, '', 6, 36, 72, "
                                 "'2026-03-16', '2026-09-12', '2026-04-15', 0, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', "
                                 "0, 1, 0, 'ADM', %f, '2026-03-13', %i, 4, '', '', '', '', '%s', '%s', 1 );",
                                 loan, gestor, monto, nosolicitud, destino, observaciones),
                   Echo::None);
        SetSessionResult(nullptr);
    }
    int64_t Rows(int32_t loan) const { return Number("SELECT count(*) FROM slogprestamo(" + Id(loan) + ")"); }
    std::string Last(int32_t loan, const std::string& column) const
    {
        return AdminScalar("SELECT " + column + " FROM slogprestamo(" + Id(loan) + ") OFFSET " +
                           Id(Rows(loan) - 1));
    }
};

} // namespace

// Each change of one of the log's fields writes one snapshot, by whatever road; a save that changes none,
// and a payment that only moves balances, write nothing. A guarantee saved with the loan is part of its
// first snapshot; one added later is a change of its own.
TEST_F(LogPrestamoTest, EachChangeOfTheLoanWritesOneSnapshot)
{
    BeginTransaction();
    const int32_t loan = NewApplication(9, 9101, "CAPITAL", "");
    RunCommand(FormatCommand("select igarantia(%li, 8, 0, 0, 'TITULAR', 'DOMICILIO', '12', '3456', 90000, 0, '', 0, "
                             "0, 0, '', '', '', '2026-03-10', '2026-03-10');",
                             loan),
               Echo::None);
    SetSessionResult(nullptr);
    CommitTransaction();
    ASSERT_EQ(Rows(loan), 1);
    EXPECT_EQ(Last(loan, "serie || ' ' || garantias || ' ' || avales || ' ' || estatus"), "ADM 1 0 SOLICITUD");

    struct Step
    {
        const char* name;
        std::function<void()> act;
        int64_t rows;
        const char* check; // an expression of the last row, or nullptr
        const char* value;
    };
    const Step steps[] = {
        {"a save that changes nothing", [&] { Update(loan, 9101, 7500, "ADM", "CAPITAL", ""); }, 1, nullptr, nullptr},
        {"the amount", [&] { Update(loan, 9101, 7000, "ADM", "CAPITAL", ""); }, 2, "monto", "7000.00"},
        {"a remark in capitals", [&] { Update(loan, 9101, 7000, "ADM", "CAPITAL", "PAGA LOS LUNES"); }, 3,
         "observaciones", "PAGA LOS LUNES"},
        {"the same remark in small letters", [&] { Update(loan, 9101, 7000, "ADM", "CAPITAL", "paga los lunes"); },
         4, "observaciones", "paga los lunes"},
        {"a trailing blank", [&] { Update(loan, 9101, 7000, "ADM", "CAPITAL ", "paga los lunes"); }, 5,
         "destino || '|'", "CAPITAL |"},
        {"balances only", [&] {
             AdminExec("UPDATE prestamo SET saldoinsoluto = 1, saldovencido = 1, diasatraso = 3, fechaultimopago = "
                       "current_date, fechamodifico = now() WHERE prestamoid = " + Id(loan));
         }, 5, nullptr, nullptr},
        {"the collector", [&] {
             RunCommand(FormatCommand("select uprestamogestor(%li, 'ADM', 'CJA');", loan), Echo::None);
             SetSessionResult(nullptr);
         }, 6, "gestor", "CJA"},
        {"a guarantor added later", [&] {
             RunCommand(FormatCommand("select iaval(1, %li, 0, 1, 'LUIS', 'PEREZ', 'GOMEZ', 'CALLE 1', '1', '', '', "
                                      "'', 72000, '', '', '', '', 0, 0, '', '', 0, 0, 0, '', 'HERMANO', 1, 1, 21);",
                                      loan),
                        Echo::None);
             SetSessionResult(nullptr);
         }, 7, "avales", "1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(Rows(loan), s.rows);
        if (s.check) {
            EXPECT_EQ(Last(loan, s.check), s.value);
        }
    }
}

// Renewal writes the settled old loan's last state and the new loan's states without code of its own.
TEST_F(LogPrestamoTest, RenewalShowsInTheLogOfBothLoans)
{
    const int32_t loan = LoanOf(10);
    const int64_t before = Rows(loan);
    BeginTransaction();
    RunCommand(FormatCommand("select renovar(%li, 'ADM');", loan), Echo::None);
    const int32_t nuevo = ResultInt(0, 0);
    SetSessionResult(nullptr);
    CommitTransaction();
    EXPECT_EQ(Rows(loan), before + 1);
    EXPECT_EQ(Last(loan, "estatus"), "LIQUIDADO");
    EXPECT_GE(Rows(nuevo), 1);
    EXPECT_EQ(Last(nuevo, "estatus || ' ' || renovaciones || ' ' || serie"), "VIGENTE 1 ADM");
}

// The demo's application changed twice: three rows, the cells that changed in red, the first row never.
TEST_F(LogPrestamoTest, TheDemoLoanShowsItsThreeStatesWithTheChangesInRed)
{
    const int32_t loan = LoanOf(12);
    EchoCapture echo;
    dlgLogPrestamo dlg(m_frame, loan);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "select * from slogprestamo(" + Id(loan) + ");"}));
    EXPECT_EQ(Utf8(dlg.GetTitle()), "Log prestamo");
    EXPECT_EQ(dlg.ToolBar()->GetToolsCount(), 2u);
    wxGrid* grid = dlg.Grid();
    ASSERT_EQ(grid->GetNumberCols(), 47);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(0)), "Fecha Hora");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(19)), "No. amortizaciones");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(46)), "Observaciones");
    for (int c = 0; c < 47; ++c) EXPECT_EQ(grid->GetColSize(c), 100) << c;
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(dlg.Renglones().size(), 3u);
    EXPECT_FALSE(grid->IsEditable());
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 15)), "12000.00");
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 15)), "10000.00");
    EXPECT_EQ(Utf8(grid->GetCellValue(2, 21)), "OLLAS Y VAPORERA PARA TAMALES");

    // The time of each state (column 0) may fall in the same second as the one before.
    std::vector<std::set<int>> red = RedCells(dlg);
    for (auto& row : red) row.erase(0);
    EXPECT_EQ(red, (std::vector<std::set<int>>{{}, {15}, {21, 46}}));
    EXPECT_EQ(RedCells(dlg)[0], std::set<int>{});
}

// The window compares texts exactly: a letter's case or a trailing blank is a change; a row equal to the
// one above has no red; a value that changes back is red again; a single row and no rows at all.
TEST_F(LogPrestamoTest, TextsDifferingInCaseOrTrailingBlanksAreChanges)
{
    std::string names, columns, values[4];
    for (int c = 0; c < 47; ++c) {
        const std::string name = "c" + std::to_string(c);
        names += std::string(c ? ", " : "") + name;
        columns += std::string(c ? ", " : "") + name + " text";
        for (int r = 0; r < 4; ++r) {
            std::string v = "VALOR";
            if (c == 5 && (r == 1 || r == 2)) v = "valor";
            if (c == 6 && r >= 1) v = "VALOR ";
            values[r] += ", '" + v + "'";
        }
    }
    AdminExec("CREATE FUNCTION zt_stub.slogprestamo(integer) RETURNS TABLE (" + columns + ") LANGUAGE sql AS $$ "
              "SELECT " + names + " FROM (VALUES (1" + values[0] + "), (2" + values[1] + "), (3" + values[2] +
              "), (4" + values[3] + ")) v(n, " + names + ") WHERE n <= $1 ORDER BY n $$;");
    struct Case
    {
        int rows;
        std::vector<std::set<int>> red;
    } cases[] = {{0, {}}, {1, {{}}}, {4, {{}, {5, 6}, {}, {5}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        dlgLogPrestamo dlg(m_frame, c.rows);
        ASSERT_EQ(dlg.Grid()->GetNumberRows(), c.rows);
        EXPECT_EQ(RedCells(dlg), c.red);
    }
    dlgLogPrestamo empty(m_frame, 0);
    wxCommandEvent csv(wxEVT_MENU, 2);
    empty.ProcessWindowEvent(csv);
    const std::string bytes = FileBytes("logprestamo.csv");
    EXPECT_EQ(bytes.size(), bytes.find("\r\n") + 2) << "the header line alone";
    EXPECT_EQ(bytes.rfind("FECHA HORA|SERIE|SERIE ALTA|", 0), 0u);
}

// "logprestamo.csv": the header of the window, '|', CR LF, UTF-8 without a byte-order mark, the cells as
// the server returns them; an accented name in the remarks. The file is opened.
TEST_F(LogPrestamoTest, TheCsvFileIsByteExact)
{
    const int32_t loan = NewApplication(9, 9102, Latin1(u8"ÚTILES ESCOLARES"), "");
    Update(loan, 9102, 6800, "ADM", Latin1(u8"ÚTILES ESCOLARES"), Latin1(u8"AVAL: JOSÉ PEÑA | HERMANO"));
    // Fixed times and capture day, so the file is the same on any day.
    AdminExec("UPDATE logprestamo SET fechaalta = '2026-03-13', fechahora = timestamp '2026-03-13 10:15:00' + "
              "(logprestamoid - (SELECT min(logprestamoid) FROM logprestamo WHERE prestamoid = " + Id(loan) +
              ")) * interval '90 seconds' WHERE prestamoid = " + Id(loan));
    dlgLogPrestamo dlg(m_frame, loan);
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 2);
    EchoCapture echo;
    wxCommandEvent csv(wxEVT_MENU, 2);
    dlg.ProcessWindowEvent(csv);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Generar Archivo CSV"}));
    const std::string bytes = FileBytes("logprestamo.csv");
    EXPECT_EQ(bytes, Golden("logprestamo.csv", "servicing"));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_TRUE(OpenedDocuments()[0].EndsWith("logprestamo.csv"));
}

// A log that cannot be read says why; the window stays empty and its file holds the header alone.
TEST_F(LogPrestamoTest, AFailedFillShowsTheServersMessage)
{
    AdminExec("CREATE FUNCTION zt_stub.slogprestamo(integer) RETURNS TABLE (c0 text) LANGUAGE plpgsql AS $$ "
              "BEGIN RAISE EXCEPTION 'bitacora no disponible'; END $$;");
    std::unique_ptr<dlgLogPrestamo> dlg;
    wxTEST_DIALOG(dlg = std::make_unique<dlgLogPrestamo>(m_frame, LoanOf(12)),
                  ExpectMessage("Error", "bitacora no disponible"));
    EXPECT_EQ(dlg->Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(dlg->Renglones().empty());
    wxCommandEvent csv(wxEVT_MENU, 2);
    dlg->ProcessWindowEvent(csv);
    const std::string bytes = FileBytes("logprestamo.csv");
    EXPECT_EQ(bytes.size(), bytes.find("\r\n") + 2);
}
