// The three accrual windows under the virtual display: the month windows' filters as their commands send
// them, the loan window filled on opening, the three CSV files byte for byte, and the loan accrual process
// over the listed loans: its question, its progress window, one transaction per loan, a failure that stops
// the run, and an empty list.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/progdlg.h>
#include <wx/testing.h>
#include "accounting/DevengamientoTestSupport.h"
#include "accounting/dlgDevengamientoAhorro.h"
#include "accounting/dlgDevengamientoInversion.h"
#include "accounting/dlgDevengamientoPrestamo.h"
#include "common/Seams.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/Golden.h"

namespace {

using namespace devengamiento;

// A progress window is on the screen.
bool ProgressShown()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<wxGenericProgressDialog*>(w) && w->IsShown()) return true;
    return false;
}

// A message box answered as ExpectMessage does, noting whether a progress window was on the screen with it.
class ExpectMessageNotingProgress : public ExpectMessage
{
public:
    ExpectMessageNotingProgress(const char* caption, const char* text, bool* progress)
        : ExpectMessage(caption, text), m_progress(progress) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        *m_progress = ProgressShown();
        return ExpectMessage::OnInvoked(dlg);
    }

private:
    bool* m_progress;
};

// The rows of a window's grid, cell texts joined by '|'.
std::vector<std::string> GridRows(wxGrid* grid)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        std::string row;
        for (int c = 0; c < grid->GetNumberCols(); ++c) row += (c ? "|" : "") + Utf8(grid->GetCellValue(r, c));
        rows.push_back(row);
    }
    return rows;
}

// The last command of the echo that starts with a prefix.
std::string LastCommand(const EchoCapture& echo, const std::string& prefix)
{
    const std::vector<std::string> lines = echo.Lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(prefix, 0) == 0) return *it;
    return std::string();
}

class DevengamientoWindowTest : public DevengamientoTest
{
protected:
    void SetUp() override
    {
        DevengamientoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
        gNombreSucursal = "MATRIZ";
        LoadCatalogSucursales();
    }
    void TearDown() override
    {
        m_dir.reset();
        ClearOpenedDocuments();
        ResetTestClock();
        CatalogoSucursales.clear();
        DevengamientoTest::TearDown();
    }

    // The second branch with the test's client, known to the branch choices.
    int32_t Tehuacan()
    {
        const int32_t cliente = ClienteTehuacan();
        LoadCatalogSucursales();
        return cliente;
    }
    // The month lists' data at the second branch: 10,000.00 and 10,000.00 more on the 16th of April 2026 at
    // 3 %, and an investment of 10,000.00 at 8 % funded on 10 March 2026 for 90 days.
    void MonthData()
    {
        const int32_t cliente = Tehuacan();
        const int32_t ahorro = Ahorro(cliente, "3.00", "2026-01-02");
        Movimiento(cliente, ahorro, "2026-04-01", "10000");
        Movimiento(cliente, ahorro, "2026-04-16", "10000");
        Inversion(cliente, "10000", "8.00", "2026-03-10", 90);
    }
    // Functions of a test's own, in a schema ahead of the session's search path.
    void Stub(const std::string& sql)
    {
        AdminExec("CREATE SCHEMA IF NOT EXISTS zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;");
        AdminExec(sql);
        RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
    }
    // Runs the accrual process answering its question; the boxes after it as given.
    template <class Box> void Process(dlgDevengamientoPrestamo* d, const Box& box)
    {
        wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Procesar devengamiento ?", wxID_YES), box);
    }
    std::string Accruals() const { return AdminScalar("SELECT count(*) FROM devengoprestamo"); }

    std::unique_ptr<PrivateDirectory> m_dir;
};

// Both month windows open with the current year and month and nothing listed; F2 sends the chosen branch
// ("<CONSOLIDADO>" as 0), the year and the month read as whole numbers; choosing a branch refreshes nothing.
template <class Window> void CheckMonthWindow(const char* title, const char* function, const char* firstRow)
{
    SetTestClock(2026, 4, 20);
    WindowPtr<Window> d(new Window(nullptr));
    EXPECT_EQ(Utf8(d->GetTitle()), title);
    EXPECT_EQ(Utf8(d->Ejercicio()->GetValue()), "2026");
    EXPECT_EQ(Utf8(d->Periodo()->GetValue()), "4");
    EXPECT_EQ(Utf8(d->Report().BranchChoice()->GetValue()), "MATRIZ");
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);

    EchoCapture echo;
    const std::string call = std::string("select * from ") + function;
    SendCommand(d.get(), kActualizar);
    EXPECT_EQ(LastCommand(echo, call), call + "(1, 2026, 4);");
    EXPECT_EQ(echo.Lines().back(), "Actualizando datos");

    PickEntry(d->Report().BranchChoice(), EntryStartingWith(d->Report().BranchChoice(), u8"TEHUACÁN"));
    EXPECT_EQ(echo.Lines().back(), "Sucursal");
    EXPECT_EQ(LastCommand(echo, call), call + "(1, 2026, 4);") << "choosing a branch refreshes nothing";
    SendCommand(d.get(), kActualizar);
    EXPECT_EQ(LastCommand(echo, call), call + "(2, 2026, 4);");
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 1);
    EXPECT_EQ(GridRows(d->Report().Grid()).front(), firstRow);

    PickEntry(d->Report().BranchChoice(), 0);
    d->Ejercicio()->ChangeValue(" 2026"); // the field holds five characters
    d->Periodo()->ChangeValue("04");
    SendCommand(d.get(), kActualizar);
    EXPECT_EQ(LastCommand(echo, call), call + "(0, 2026, 4);");
    EXPECT_GE(d->Report().Grid()->GetNumberRows(), 1);

    // A year without digits goes as 0, which the database refuses: its message, and nothing listed.
    d->Ejercicio()->ChangeValue("abc");
    wxTEST_DIALOG(SendCommand(d.get(), kActualizar),
                  ExpectMessage("Error", u8"El periodo 4 del ejercicio 0 no es válido"));
    EXPECT_EQ(LastCommand(echo, call), call + "(0, 0, 4);");
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);

    // Guardar only writes its line.
    echo.Clear();
    SendCommand(d.get(), kGuardar);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Guardando devengamiento"});
}

} // namespace

TEST_F(DevengamientoWindowTest, TheMonthWindowsSendTheBranchTheYearAndTheMonth)
{
    MonthData();
    CheckMonthWindow<dlgDevengamientoAhorro>(
        "Devengamiento de ahorros", "sdevengamientoahorro",
        u8"TEHUACÁN|TEH-000101|ÁVILA NÚÑEZ JOSÉ ÁNGEL|AA|3.00|15000.00|37.50");
    CheckMonthWindow<dlgDevengamientoInversion>(
        "Devengamiento de inversiones", "sdevengamientoinversion",
        u8"TEHUACÁN|TEH-000101|ÁVILA NÚÑEZ JOSÉ ÁNGEL|PF|8.00|INVERSION|2026-03-10|2026-06-08|30|10000.00|66.66");
}

// The three files byte for byte: the savings and investment ones in Latin-1, the loan one in UTF-8, each
// with its fixed header (the loan's with its own spellings) and an accented name.
TEST_F(DevengamientoWindowTest, TheThreeCsvFilesAreByteExact)
{
    MonthData();
    SetTestClock(2026, 4, 20);

    WindowPtr<dlgDevengamientoAhorro> a(new dlgDevengamientoAhorro(nullptr));
    PickEntry(a->Report().BranchChoice(), EntryStartingWith(a->Report().BranchChoice(), u8"TEHUACÁN"));
    SendCommand(a.get(), kActualizar);
    SendCommand(a.get(), kCsv);
    ExpectGoldenFile(FileBytes("devengamientoahorro.csv"), "accounting", "devengamientoahorro.csv");

    WindowPtr<dlgDevengamientoInversion> i(new dlgDevengamientoInversion(nullptr));
    PickEntry(i->Report().BranchChoice(), EntryStartingWith(i->Report().BranchChoice(), u8"TEHUACÁN"));
    SendCommand(i.get(), kActualizar);
    SendCommand(i.get(), kCsv);
    ExpectGoldenFile(FileBytes("devengamientoinversion.csv"), "accounting", "devengamientoinversion.csv");

    // A loan of the test's own with a fixed id and number, alone in force in January 2026.
    AdminExec("SELECT setval('prestamo_prestamoid_seq', 90000); UPDATE contadorprestamo SET siguienteprestamo = 90001");
    const int32_t loan = OwnLoan(2, 6000, 3, "2026-01-02", "2026-01-16", 14);
    ASSERT_EQ(loan, 90001);
    WindowPtr<dlgDevengamientoPrestamo> p(new dlgDevengamientoPrestamo(nullptr));
    p->Fecha()->SetValue(wxDateTime(1, wxDateTime::Jan, 2026));
    p->FechaFinal()->SetValue(wxDateTime(31, wxDateTime::Jan, 2026));
    SendCommand(p.get(), kActualizar);
    ASSERT_EQ(p->Report().Grid()->GetNumberRows(), 1);
    SendCommand(p.get(), kCsv);
    ExpectGoldenFile(FileBytes("devengamientoprestamo.csv"), "accounting", "devengamientoprestamo.csv");
    EXPECT_EQ(OpenedDocuments().size(), 3u);
}

// The loan window opens listing today's accrual: both dates today, the id column out of sight; a changed date
// refills nothing until F2.
TEST_F(DevengamientoWindowTest, TheLoanWindowOpensFilledForToday)
{
    EchoCapture echo;
    WindowPtr<dlgDevengamientoPrestamo> d(new dlgDevengamientoPrestamo(nullptr));
    const std::string hoy = cFecha().Today().Texto;
    EXPECT_EQ(Utf8(d->GetTitle()), "Devengamiento de prestamos");
    EXPECT_EQ(LastCommand(echo, "select * from sdevengamientoprestamo"),
              "select * from sdevengamientoprestamo('" + hoy + "','" + hoy + "');");
    const int64_t listed = Number("SELECT count(*) FROM sdevengamientoprestamo('" + hoy + "', '" + hoy + "')");
    ASSERT_GT(listed, 0) << "the demo has loans in force today";
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), listed);
    EXPECT_EQ(d->Report().Grid()->GetColSize(0), 0);
    EXPECT_EQ(Utf8(d->Report().Grid()->GetColLabelValue(16)), "Int. Ctas. Orden");

    echo.Clear();
    d->Fecha()->SetValue(wxDateTime(1, wxDateTime::Jan, 1990));
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), listed);
    SendCommand(d.get(), kActualizar);
    EXPECT_EQ(LastCommand(echo, "select * from sdevengamientoprestamo"),
              "select * from sdevengamientoprestamo('01/01/1990','" + hoy + "');");
}

// The process over the demo's loans in force today, and those that ended earlier (settled) with days never
// accrued: one transaction and one balanced entry per loan that has something to book, the memorandum accounts
// for the loan past due, the list filled again without the loans that ended, and a second run that books
// nothing.
TEST_F(DevengamientoWindowTest, TheProcessAccruesEveryListedLoanOnce)
{
    WindowPtr<dlgDevengamientoPrestamo> d(new dlgDevengamientoPrestamo(nullptr));
    const int rows = d->Report().Grid()->GetNumberRows();
    ASSERT_GT(rows, 0);
    const std::string hoy = AdminScalar("SELECT current_date::text");
    std::vector<std::string> ids;
    int accruingToday = 0; // the rows whose last day listed is today
    for (int r = 0; r < rows; ++r) {
        ids.push_back(Utf8(d->Report().Grid()->GetCellValue(r, 0)));
        if (Utf8(d->Report().Grid()->GetCellValue(r, 2)) == hoy) ++accruingToday;
    }
    ASSERT_LT(accruingToday, rows) << "the demo has loans settled before today and never accrued";

    EchoCapture echo;
    bool progress = false;
    Process(d.get(), ExpectMessageNotingProgress("Mensaje", "Registro Exitoso", &progress));
    EXPECT_TRUE(progress) << "the progress window stays until the box is closed";
    EXPECT_FALSE(ProgressShown());
    std::vector<std::string> expected{"Procesando Devengamiento"};
    for (const std::string& id : ids) {
        expected.push_back("Procesando " + id);
        expected.push_back("select * from devengaprestamo(" + id + ");");
    }
    std::vector<std::string> lines = echo.Lines();
    lines.resize(std::min(lines.size(), expected.size()));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), accruingToday) << "filled again";

    for (const std::string& id : ids) {
        EXPECT_EQ(AdminScalar("SELECT count(*) || ' ' || (max(fechafinal) = current_date OR max(fechafinal) = "
                              "(SELECT least(fechavencimiento, fechaliquidacion) FROM prestamo WHERE prestamoid = " +
                              id + ")) FROM devengoprestamo WHERE prestamoid = " + id),
                  "1 true")
            << id;
        // Income and receivable alike, the memorandum accounts alike, and what was booked at most what accrued.
        EXPECT_EQ(AdminScalar("SELECT bool_and(m.d160 = m.a410 AND m.d610 = m.a620 AND m.d160 <= v.vigente + v.vencido "
                              "AND m.d610 <= v.orden) FROM devengoprestamo v CROSS JOIN LATERAL (SELECT "
                              "coalesce(sum(x.cargo) FILTER (WHERE rtrim(x.cuenta) = '160101'), 0) AS d160, "
                              "coalesce(sum(x.abono) FILTER (WHERE rtrim(x.cuenta) = '410102'), 0) AS a410, "
                              "coalesce(sum(x.cargo) FILTER (WHERE rtrim(x.cuenta) = '610102'), 0) AS d610, "
                              "coalesce(sum(x.abono) FILTER (WHERE rtrim(x.cuenta) = '620102'), 0) AS a620 "
                              "FROM movipoliza x WHERE x.polizaid = v.polizaid) m WHERE v.prestamoid = " + id),
                  "t")
            << id;
    }
    // The loan past due today books its last days on the memorandum accounts.
    EXPECT_EQ(AdminScalar("SELECT count(*) > 0 FROM devengoprestamo v JOIN movipoliza m ON m.polizaid = v.polizaid "
                          "WHERE rtrim(m.cuenta) = '610102' AND m.cargo > 0"),
              "t");
    EXPECT_EQ(AdminScalar("SELECT count(DISTINCT polizaid) = count(polizaid) FROM devengoprestamo"), "t");

    // Again: every loan is accrued to today; nothing more is booked.
    const std::string polizas = AdminScalar("SELECT count(*) FROM poliza");
    const std::string accruals = Accruals();
    Process(d.get(), ExpectMessage("Mensaje", "Registro Exitoso"));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza"), polizas);
    EXPECT_EQ(Accruals(), accruals);
}

// A failure on the third loan: the first two stay accrued, the third is rolled back, the rest are not
// processed; the progress window is gone before the server's message shows, and the list stays as it was.
TEST_F(DevengamientoWindowTest, AFailureStopsTheRunWhereItHappened)
{
    WindowPtr<dlgDevengamientoPrestamo> d(new dlgDevengamientoPrestamo(nullptr));
    ASSERT_GE(d->Report().Grid()->GetNumberRows(), 5);
    const std::vector<std::string> before = GridRows(d->Report().Grid());
    std::vector<std::string> ids;
    for (int r = 0; r < d->Report().Grid()->GetNumberRows(); ++r)
        ids.push_back(Utf8(d->Report().Grid()->GetCellValue(r, 0)));
    // The third loan is accrued, then fails.
    Stub("CREATE FUNCTION zt_stub.devengaprestamo(p integer) RETURNS SETOF devengoprestamo LANGUAGE plpgsql AS $$ "
         "BEGIN PERFORM public.devengaprestamo(p); IF p = " + ids[2] + " THEN RAISE EXCEPTION 'Falla al devengar %', "
         "p; END IF; RETURN; END $$;");

    EchoCapture echo;
    bool progress = true;
    Process(d.get(), ExpectMessageNotingProgress("Error", ("Falla al devengar " + ids[2]).c_str(), &progress));
    EXPECT_FALSE(progress) << "the progress window closes before the message";
    for (size_t k = 0; k < ids.size(); ++k)
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM devengoprestamo WHERE prestamoid = " + ids[k]), k < 2 ? "1" : "0")
            << "loan " << k + 1;
    EXPECT_EQ(echo.Text().find("devengaprestamo(" + ids[3] + ")"), std::string::npos);
    EXPECT_EQ(LastCommand(echo, "select * from sdevengamientoprestamo"), "") << "the list is not filled again";
    EXPECT_EQ(GridRows(d->Report().Grid()), before);
    EXPECT_EQ(TransactionDepth, 0);
}

// An empty list: the question is still asked; no progress window; the list is filled again and the run
// confirmed. Answering No does nothing but the first echo line.
TEST_F(DevengamientoWindowTest, AnEmptyListAsksShowsNoProgressAndConfirms)
{
    WindowPtr<dlgDevengamientoPrestamo> d(new dlgDevengamientoPrestamo(nullptr));
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Procesar devengamiento ?", wxID_NO));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Procesando Devengamiento"});
    EXPECT_EQ(Accruals(), "0");

    d->Fecha()->SetValue(wxDateTime(1, wxDateTime::Jan, 1990));
    d->FechaFinal()->SetValue(wxDateTime(31, wxDateTime::Jan, 1990));
    SendCommand(d.get(), kActualizar);
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 0);
    echo.Clear();
    bool progress = true;
    Process(d.get(), ExpectMessageNotingProgress("Mensaje", "Registro Exitoso", &progress));
    EXPECT_FALSE(progress);
    EXPECT_EQ(LastCommand(echo, "select * from sdevengamientoprestamo"),
              "select * from sdevengamientoprestamo('01/01/1990','31/01/1990');");
    EXPECT_EQ(Accruals(), "0");
}

// Rows whose hidden id is empty, zero or negative are passed over without a call.
TEST_F(DevengamientoWindowTest, RowsWithoutALoanIdArePassedOver)
{
    const std::string loan = AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE estatusprestamoid = 3");
    Stub("CREATE FUNCTION zt_stub.sdevengamientoprestamo(a text, b text) RETURNS TABLE (prestamoid integer, x1 date, "
         "x2 date, x3 text, x4 text, x5 text, x6 text, x7 numeric, x8 date, x9 date, x10 integer, x11 numeric, "
         "x12 numeric, x13 numeric, x14 numeric, x15 numeric, x16 numeric) LANGUAGE sql AS $$ "
         "SELECT v, NULL::date, NULL::date, '', '', '', '', 0, NULL::date, NULL::date, 0, 0, 0, 0, 0, 0, 0 "
         "FROM unnest(ARRAY[NULL, 0, -5, " + loan + "]) AS v $$;");
    WindowPtr<dlgDevengamientoPrestamo> d(new dlgDevengamientoPrestamo(nullptr));
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 4);
    EchoCapture echo;
    Process(d.get(), ExpectMessage("Mensaje", "Registro Exitoso"));
    std::vector<std::string> calls;
    for (const std::string& line : echo.Lines())
        if ((line.rfind("Procesando ", 0) == 0 && line != "Procesando Devengamiento") ||
            line.rfind("select * from devengaprestamo", 0) == 0)
            calls.push_back(line);
    EXPECT_EQ(calls, (std::vector<std::string>{"Procesando " + loan, "select * from devengaprestamo(" + loan + ");"}));
}
