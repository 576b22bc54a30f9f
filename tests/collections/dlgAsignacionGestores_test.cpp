// Collector assignment against the database: what sasignaciongestores lists and uprestamogestor refuses, and
// the window: its filters as the command sends them, the table, the save of the ticked loans in one
// transaction with the loans' change log, the refusals before the question, and a save the database refuses.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "collections/AlertaFixture.h"
#include "collections/dlgAsignacionGestores.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "servicing/dlgLogPrestamo.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/SecondBranch.h"

namespace {

using Window = WindowPtr<dlgAsignacionGestores>;

const wxColour kRed(255, 0, 0);
const int kLogGestor = 14; // the "Gestor" column of the loan's change log

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Three loans in force of ANA ISABEL MARTÍNEZ (MTZ000003), a demo client without others, paid out on 3 March
// 2026 by ADM: AS-01 and AS-03 followed by GES, AS-02 by ADM.
class AsignacionTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AdminExec(AlertaFixtureFunctions());
        m_as01 = Int("SELECT zt_prestamofechas(1, 4, 'GES', '2026-03-03', '2026-03-10', 'AS-01')");
        m_as02 = Int("SELECT zt_prestamofechas(1, 4, 'ADM', '2026-03-03', '2026-03-10', 'AS-02')");
        m_as03 = Int("SELECT zt_prestamofechas(1, 4, 'GES', '2026-03-03', '2026-03-10', 'AS-03')");
        LoadCatalogUsuarios();
        gSucursalID = 1;
        gSerie = "ADM";
        gNombreSucursal = "MATRIZ";
    }

    int32_t Int(const std::string& sql) const { return std::stoi(AdminScalar(sql)); }
    static std::string Id(int32_t id) { return std::to_string(id); }

    // The loans the function lists, as "number collector key".
    std::vector<std::string> Listed(int sucursal, const std::string& gestor, const std::string& desde,
                                    const std::string& hasta) const
    {
        RunCommand(FormatCommand("select * from sasignaciongestores(%i, '%s', '%s', '%s');", sucursal, gestor, desde,
                                 hasta),
                   Echo::None);
        std::vector<std::string> rows;
        for (int r = 0; r < ResultRows(); ++r)
            rows.push_back(std::string(ResultValue(r, 4)) + " " + ResultValue(r, 1) + " " + ResultValue(r, 2));
        SetSessionResult(nullptr);
        return rows;
    }
    // A loan's collector and last writer, as stored.
    std::string Stamp(int32_t loan) const
    {
        return AdminScalar("SELECT gestor || '/' || usuario FROM prestamo WHERE prestamoid = " + Id(loan));
    }
    std::string Refused(const std::string& sql)
    {
        try {
            RunCommand(sql, Echo::None);
            SetSessionResult(nullptr);
        } catch (const ZelvoError& e) {
            return e.Text();
        }
        return "";
    }

    // The window filled with the three loans.
    Window Filled()
    {
        Window w(new dlgAsignacionGestores(nullptr));
        w->ClaveDesde()->ChangeValue("MTZ000003");
        w->ClaveHasta()->ChangeValue("MTZ000003");
        SendCommand(w.get(), dlgAsignacionGestores::IdActualizar);
        return w;
    }
    static wxAdvTable* Table(const Window& w) { return w->Report().Table(); }
    static std::string Cell(const Window& w, int row, int col) { return Utf8(Table(w)->GetCellValue(row, col)); }
    // Ticks the rows of these loans as a click on their box does.
    static void Tick(const Window& w, const std::vector<int32_t>& loans)
    {
        wxAdvTable* table = Table(w);
        for (int r = 0; r < table->GetRowCount(); ++r)
            if (std::count(loans.begin(), loans.end(), std::stoi(Cell(w, r, 0))))
                table->StartEditing(table->GetCellEditor(r, dlgAsignacionGestores::ColMarca), r,
                                    dlgAsignacionGestores::ColMarca);
    }
    static void PickNuevo(const Window& w, const char* serie)
    {
        const int entry = EntryStartingWith(w->NuevosGestores(), (std::string(serie) + " ").c_str());
        ASSERT_GE(entry, 0) << serie;
        PickEntry(w->NuevosGestores(), entry);
    }

    int32_t m_as01 = 0, m_as02 = 0, m_as03 = 0;
};

} // namespace

// Loans in force only, by client key, filtered by branch, collector and key range as sent.
TEST_F(AsignacionTest, TheFunctionListsTheLoansInForceOfTheFilters)
{
    // MIGUEL ÁNGEL TORRES (MTZ000005), a client of the second branch, with a loan paid out there.
    AddSecondBranch(m_dbName);
    AdminExec("UPDATE cliente SET sucursalid = 2 WHERE clienteid = 7;"
              "SELECT zt_prestamofechas(1, 7, 'ADM', '2026-03-03', '2026-03-10', 'AS-TH', 'TH1');");

    const std::vector<std::string> all = {"AS-01 GES MTZ000003", "AS-02 ADM MTZ000003", "AS-03 GES MTZ000003"};
    struct Case
    {
        int sucursal;
        const char* gestor;
        const char* desde;
        const char* hasta;
        std::vector<std::string> rows;
    } cases[] = {
        {0, "", "MTZ000003", "MTZ000003", all},
        {0, "<TODOS>", "MTZ000003", "MTZ000003", all},
        {1, "", "mtz000003", " MTZ000003 ", all},
        {0, "GES", "MTZ000003", "MTZ000003", {"AS-01 GES MTZ000003", "AS-03 GES MTZ000003"}},
        {0, "ADM", "MTZ000003", "MTZ000003", {"AS-02 ADM MTZ000003"}},
        {0, "CJA", "MTZ000003", "MTZ000003", {}},
        {0, "", "MTZ000002Z", "MTZ000003", all},
        {0, "", "MTZ000003", "MTZ000003A", all},
        {0, "", "MTZ000003A", "MTZ000003Z", {}},
        {0, "", "MTZ000005", "MTZ000005", {"AS-TH ADM MTZ000005"}},
        {1, "", "MTZ000005", "MTZ000005", {}},
        {2, "", "", "", {"AS-TH ADM MTZ000005"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sucursal) + " '" + c.gestor + "' '" + c.desde + "' '" + c.hasta + "'");
        EXPECT_EQ(Listed(c.sucursal, c.gestor, c.desde, c.hasta), c.rows);
    }

    // Every column of one row.
    RunCommand(FormatCommand("select * from sasignaciongestores(0, 'GES', 'MTZ000003', 'MTZ000003');"), Echo::None);
    ASSERT_GE(ResultRows(), 1);
    std::vector<std::string> row;
    for (int c = 0; c < 11; ++c) row.push_back(FromLatin1(ResultValue(0, c)).utf8_string());
    SetSessionResult(nullptr);
    EXPECT_EQ(row, (std::vector<std::string>{Id(m_as01), "GES", "MTZ000003", "MARTÍNEZ SÁNCHEZ ANA ISABEL", "AS-01",
                                             "2026-03-03", "8", "2026-04-28", "4000.00", "4000.00", "0"}));

    // Over everything: each loan in force once, and no application, authorised or settled loan.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM prestamo WHERE estatusprestamoid NOT IN (3, 4)") != "0", true)
        << "the demo holds loans of other statuses";
    EXPECT_EQ(AdminScalar("SELECT string_agg(x.prestamoid::text, ',' ORDER BY x.prestamoid) FROM "
                          "sasignaciongestores(0, '', '', '') x"),
              AdminScalar("SELECT string_agg(prestamoid::text, ',' ORDER BY prestamoid) FROM prestamo WHERE "
                          "estatusprestamoid IN (3, 4)"));
}

// The collector must be a user, the loan must exist, and the user stamped is the caller; a refused change
// leaves the loan as it was. An accepted one writes one new state into the loan's log.
TEST_F(AsignacionTest, TheCollectorChangeRefusesWhatItCannotStore)
{
    const std::string before = Stamp(m_as02);
    const struct
    {
        std::string sql;
        const char* message;
    } refusals[] = {
        {"select uprestamogestor(" + Id(m_as02) + ", 'ADM', '');", "No ha especificado el Gestor"},
        {"select uprestamogestor(" + Id(m_as02) + ", 'ADM', '   ');", "No ha especificado el Gestor"},
        {"select uprestamogestor(" + Id(m_as02) + ", 'ADM', 'XYZ');", "El gestor XYZ no es un usuario del sistema"},
        {"select uprestamogestor(999999, 'ADM', 'GES');", "El préstamo 999999 no existe"},
        {"select uprestamogestor(" + Id(m_as02) + ", 'GES', 'GES');",
         "No puede operar con la serie GES de otro usuario; su serie es ADM"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.sql);
        EXPECT_EQ(Refused(r.sql), Latin1(r.message));
        EXPECT_EQ(Stamp(m_as02), before);
    }

    const std::string logged = "SELECT count(*) FROM slogprestamo(" + Id(m_as02) + ")";
    const int rows = Int(logged);
    AdminExec("UPDATE prestamo SET usuario = 'CJA' WHERE prestamoid = " + Id(m_as02));
    EXPECT_EQ(Refused("select uprestamogestor(" + Id(m_as02) + ", 'ADM', ' GES ');"), "");
    EXPECT_EQ(Stamp(m_as02), "GES/ADM");
    EXPECT_EQ(Int(logged), rows + 1);
    EXPECT_EQ(AdminScalar("SELECT gestor FROM slogprestamo(" + Id(m_as02) + ") OFFSET " + Id(rows)), "GES");
}

TEST_F(AsignacionTest, TheWindowSendsItsFiltersAndShowsTheRows)
{
    Window w(new dlgAsignacionGestores(nullptr));
    EXPECT_EQ(Utf8(w->GetTitle()), "Asignacion de gestores");
    EXPECT_EQ(Utf8(w->Report().BranchChoice()->GetValue()), "MATRIZ");
    EXPECT_EQ(w->Report().BranchChoice()->GetId(), dlgAsignacionGestores::IdSucursal);
    ASSERT_EQ(w->Gestores()->GetCount(), 1 + CatalogoUsuarios.size());
    EXPECT_EQ(Utf8(w->Gestores()->GetString(0)), "<TODOS>");
    EXPECT_EQ(Utf8(w->Gestores()->GetValue()), "") << "nothing chosen when the window opens";
    ASSERT_EQ(w->NuevosGestores()->GetCount(), CatalogoUsuarios.size());
    EXPECT_NE(EntryStartingWith(w->NuevosGestores(), "GES MARTHA LUCÍA REYES CAMPOS"), -1);
    EXPECT_EQ(Utf8(w->NuevosGestores()->GetValue()), "");
    EXPECT_EQ(w->NuevosGestores()->GetBackgroundColour(), wxColour(255, 255, 200));
    EXPECT_EQ(Table(w)->GetRowCount(), 0) << "nothing listed before the first refresh";

    wxToolBar* tools = w->Report().ToolBar();
    ASSERT_NE(tools->FindById(dlgAsignacionGestores::IdActualizar), nullptr);
    ASSERT_NE(tools->FindById(dlgAsignacionGestores::IdGuardar), nullptr);
    EXPECT_EQ(Utf8(tools->FindById(dlgAsignacionGestores::IdActualizar)->GetLabel()), " F2-Actualizar");
    EXPECT_EQ(Utf8(tools->FindById(dlgAsignacionGestores::IdActualizar)->GetShortHelp()), " Actualizar");
    EXPECT_EQ(Utf8(tools->FindById(dlgAsignacionGestores::IdGuardar)->GetLabel()), " F10-Guardar");
    EXPECT_EQ(Utf8(tools->FindById(dlgAsignacionGestores::IdGuardar)->GetShortHelp()), " Guardar");
    // F2 refreshes, F1 is help; F10 is no key of this window.
    auto command = [&](int code) { return KeyCommand(w.get(), code); };
    EXPECT_EQ(command(WXK_F2), dlgAsignacionGestores::IdActualizar);
    EXPECT_EQ(command(WXK_F1), dlgAsignacionGestores::IdAyuda);
    EXPECT_EQ(command(WXK_F10), -1);

    EchoCapture echo;
    SendCommand(w.get(), dlgAsignacionGestores::IdActualizar);
    EXPECT_TRUE(Contains(echo.Lines(), "select * from sasignaciongestores(1,  '', '', '' );")) << echo.Text();
    EXPECT_EQ(echo.Lines().back(), "Actualizando datos");
    PickEntry(w->Gestores(), 0);
    EXPECT_EQ(echo.Lines().back(), "Promotor");
    w->Report().BranchChoice()->SetValue("<CONSOLIDADO>");
    w->ClaveDesde()->ChangeValue("O'B");
    SendCommand(w.get(), dlgAsignacionGestores::IdActualizar);
    EXPECT_TRUE(Contains(echo.Lines(), "select * from sasignaciongestores(0,  '<TODOS>', 'O''B', '' );"))
        << echo.Text();
    PickEntry(w->Gestores(), EntryStartingWith(w->Gestores(), "GES "));
    w->ClaveDesde()->ChangeValue("MTZ000003");
    w->ClaveHasta()->ChangeValue("MTZ000003");
    SendCommand(w.get(), dlgAsignacionGestores::IdActualizar);
    EXPECT_TRUE(Contains(echo.Lines(), "select * from sasignaciongestores(0,  'GES', 'MTZ000003', 'MTZ000003' );"));

    wxAdvTable* table = Table(w);
    ASSERT_EQ(table->GetRowCount(), 2);
    ASSERT_EQ(table->GetColCount(), 11);
    EXPECT_EQ(table->m_colLeaves[0]->m_sizeHint, -1) << "the loan id is hidden";
    EXPECT_EQ(Utf8(table->m_colLeaves[10]->m_label), "*");
    std::vector<std::string> row;
    for (int c = 0; c < 11; ++c) row.push_back(Cell(w, 0, c));
    EXPECT_EQ(row, (std::vector<std::string>{Id(m_as01), "GES", "MTZ000003", "MARTÍNEZ SÁNCHEZ ANA ISABEL", "AS-01",
                                             "03/03/2026", "8", "28/04/2026", "4,000.00", "4,000.00", "0"}));
    for (int c = 0; c < 11; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(table->GetCellEditor(0, c) != nullptr, c == dlgAsignacionGestores::ColMarca) << "only the mark";
    }
}

// Two ticked loans go to the new collector with the user's stamp in one transaction; the table shows them as
// stored, each loan's log a new state with the collector in red. Ticked again to the same collector, they
// send nothing.
TEST_F(AsignacionTest, TheTickedLoansMoveTogether)
{
    Window w = Filled();
    ASSERT_EQ(Table(w)->GetRowCount(), 3);
    Tick(w, {m_as01, m_as02});
    PickNuevo(w, "CJA");
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(w.get(), dlgAsignacionGestores::IdGuardar),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES), ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Stamp(m_as01), "CJA/ADM");
    EXPECT_EQ(Stamp(m_as02), "CJA/ADM");
    EXPECT_EQ(Stamp(m_as03), "GES/ADM") << "not ticked";
    EXPECT_EQ(AdminScalar("SELECT count(DISTINCT transaccion) FROM logprestamo WHERE gestor = 'CJA' AND prestamoid IN (" +
                          Id(m_as01) + ", " + Id(m_as02) + ")"),
              "1")
        << "one transaction";
    const std::vector<std::string> lines = echo.Lines();
    for (int32_t loan : {m_as01, m_as02}) {
        EXPECT_TRUE(Contains(lines, "Actualizando prestamoid" + Id(loan)));
        EXPECT_TRUE(Contains(lines, "select uprestamogestor(" + Id(loan) + ", 'ADM', 'CJA');"));
    }
    EXPECT_EQ(TransactionDepth, 0);

    // Refilled: the stored collectors, no tick left.
    ASSERT_EQ(Table(w)->GetRowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        const int32_t loan = std::stoi(Cell(w, r, 0));
        EXPECT_EQ(Cell(w, r, 1), loan == m_as03 ? "GES" : "CJA");
        EXPECT_EQ(Cell(w, r, dlgAsignacionGestores::ColMarca), "0");
    }

    for (int32_t loan : {m_as01, m_as02}) {
        dlgLogPrestamo log(nullptr, loan);
        const int last = log.Grid()->GetNumberRows() - 1;
        ASSERT_GE(last, 1);
        EXPECT_EQ(Utf8(log.Grid()->GetColLabelValue(kLogGestor)), "Gestor");
        EXPECT_EQ(Utf8(log.Grid()->GetCellValue(last, kLogGestor)), "CJA");
        EXPECT_EQ(log.Grid()->GetCellBackgroundColour(last, kLogGestor), kRed);
    }

    // The same collector and writer again: no command, the loans' lines still written.
    Tick(w, {m_as01, m_as02});
    echo.Clear();
    wxTEST_DIALOG(SendCommand(w.get(), dlgAsignacionGestores::IdGuardar),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES), ExpectMessage("Información", "Registro Exitoso"));
    for (const std::string& line : echo.Lines()) EXPECT_EQ(line.find("uprestamogestor"), std::string::npos) << line;
    EXPECT_TRUE(Contains(echo.Lines(), "Actualizando prestamoid" + Id(m_as02)));
}

// With no new collector, or nothing ticked, the window says so before asking and sends nothing; answering
// No sends nothing and keeps the ticks.
TEST_F(AsignacionTest, RefusalsComeBeforeTheQuestion)
{
    Window w = Filled();
    Tick(w, {m_as03});
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(w.get(), dlgAsignacionGestores::IdGuardar),
                  ExpectMessage("Error", "No ha especificado el gestor"));
    EXPECT_EQ(echo.Text(), "");

    PickNuevo(w, "ADM");
    Tick(w, {m_as03}); // unticked again
    echo.Clear();
    wxTEST_DIALOG(SendCommand(w.get(), dlgAsignacionGestores::IdGuardar), ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_EQ(echo.Text(), "");

    Tick(w, {m_as03});
    wxTEST_DIALOG(SendCommand(w.get(), dlgAsignacionGestores::IdGuardar),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(Stamp(m_as03), "GES/ADM");
    int ticked = 0;
    for (int r = 0; r < Table(w)->GetRowCount(); ++r) ticked += Cell(w, r, dlgAsignacionGestores::ColMarca) == "1";
    EXPECT_EQ(ticked, 1) << "the tick is kept";
}

// The database refuses the second ticked loan (gone since the list was filled): the first is not changed
// either, the server's message shows and the table is filled again.
TEST_F(AsignacionTest, ARefusedLoanUndoesTheWholeSave)
{
    Window w = Filled();
    ASSERT_EQ(Table(w)->GetRowCount(), 3);
    EXPECT_EQ(Cell(w, 2, 0), Id(m_as03));
    Tick(w, {m_as03, m_as01});
    Table(w)->m_model->SetValue(2, dlgAsignacionGestores::ColPrestamoID, "999999");
    PickNuevo(w, "CJA");
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(w.get(), dlgAsignacionGestores::IdGuardar),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El préstamo 999999 no existe"));
    EXPECT_TRUE(Contains(echo.Lines(), "select uprestamogestor(" + Id(m_as01) + ", 'ADM', 'CJA');"));
    EXPECT_TRUE(Contains(echo.Lines(), "select uprestamogestor(999999, 'ADM', 'CJA');"))
        << "the missing loan goes with its id alone, not the fields of the loan before it";
    EXPECT_EQ(Stamp(m_as03), "GES/ADM");
    EXPECT_EQ(Stamp(m_as01), "GES/ADM");
    EXPECT_EQ(TransactionDepth, 0);
    ASSERT_EQ(Table(w)->GetRowCount(), 3);
    EXPECT_EQ(Cell(w, 2, 0), Id(m_as03)) << "filled again";
    EXPECT_EQ(Cell(w, 2, dlgAsignacionGestores::ColMarca), "0");
}
