// The bank reconciliation against the database: October 2026 on the BBVA account (two deposits and a
// commission): the sums and the final balance follow every tick, Registrar stores the marks changed (one taken
// away included) and the checkbook's reconciled balance follows; a month without movements opens on the true
// balance; the final balance is the bank's whichever branch and user the list is narrowed to; only the mark can
// be changed; a movement moves to another day only with its entry; the PDF of the last fill with its "Sumas"; a
// refusal part way; a list that fails.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "common/pdf/PdfTestTools.h"
#include "support/DialogInput.h"
#include "support/SecondBranch.h"
#include "treasury/TesoreriaTest.h"
#include "treasury/dlgConciliacion.h"

namespace {

const char* const kBbva = "0198765432";

using Window = WindowPtr<dlgConciliacion>;

class ConciliacionTest : public TesoreriaTest
{
protected:
    void SetUp() override
    {
        TesoreriaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const cChequera& bbva = ChequeraOf(kBbva);
        m_ids[0] = Deposit(bbva, 2026, 10, 14, 5000, "D-1", "PRIMERO").MoviBancoID;
        m_ids[1] = Commission(bbva, 2026, 10, 15, 250.50, "C-1").MoviBancoID;
        m_ids[2] = Deposit(bbva, 2026, 10, 20, 1200, "D-2", u8"SEGUNDO DEPÓSITO").MoviBancoID;
    }
    // The window on a month of the BBVA account, listed for a user ('' all) and a branch (the login's when none
    // is named).
    static Window Open(int anio, int mes, const char* serie = "", const char* sucursal = nullptr)
    {
        Window d(new dlgConciliacion(nullptr));
        d->Ejercicio()->SetValue(std::to_string(anio));
        d->Periodo()->SetValue(std::to_string(mes));
        d->Serie()->SetValue(serie);
        if (sucursal) PickEntry(d->Report().BranchChoice(), EntryStartingWith(d->Report().BranchChoice(), sucursal));
        PickEntry(d->Cuenta(), EntryStartingWith(d->Cuenta(), kBbva));
        SendCommand(d.get(), dlgConciliacion::kActualizar);
        return d;
    }
    static std::string Totals(dlgConciliacion* d)
    {
        return Utf8(d->SaldoInicial()->GetValue()) + " " + Utf8(d->Depositos()->GetValue()) + " " +
               Utf8(d->Retiros()->GetValue()) + " " + Utf8(d->SaldoFinal()->GetValue());
    }
    std::string Stored() const
    {
        return Q("SELECT string_agg(conciliado::int::text, '' ORDER BY movibancoid) FROM movibanco WHERE movibancoid IN (" +
                 std::to_string(m_ids[0]) + "," + std::to_string(m_ids[1]) + "," + std::to_string(m_ids[2]) + ")");
    }
    // A transfer out of the BBVA account in October 2026 that another user registered at a branch, already
    // reconciled; as the withdrawal window and the reconciliation save them.
    void ReconciledWithdrawal(int sucursal, const char* serie, int dia, const char* importe, const char* documento)
    {
        const std::string s = std::to_string(sucursal), fecha = "2026-10-" + std::to_string(dia);
        AdminExec("DO $$ DECLARE q chequera; vperiodo integer; vpoliza integer; vlinea integer; BEGIN "
                  "SELECT * INTO q FROM chequera WHERE nocuenta = '" + std::string(kBbva) + "'; "
                  "SELECT f.periodoid INTO vperiodo FROM fperiodoid(" + s + ", 2026, 10) f; "
                  "vpoliza := ipoliza(" + s + ", '" + serie + "', vperiodo, '" + fecha +
                  "', 'E', 0, 0, 'P', 'PAGO A PROVEEDOR'); "
                  "PERFORM imovipoliza(" + s + ", vperiodo, vpoliza, '540103', " + importe + ", 0, '', 'PAGO', 0); "
                  "vlinea := imovipoliza(" + s + ", vperiodo, vpoliza, q.cuenta, 0, " + importe + ", '', 'PAGO', 0); "
                  "PERFORM uconciliado(imovibancor(0, 0, 0, '" + serie + "', 0, DATE '" + fecha + "', vperiodo, "
                  "vpoliza, q.chequeraid, 0, vlinea, '', '" + documento + "', 'PROVEEDOR', 'TR', 0), 1); END $$;");
    }
    static void Registrar(dlgConciliacion* d)
    {
        wxTEST_DIALOG(SendCommand(d, dlgConciliacion::kRegistrar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
    }

    long m_ids[3] = {0, 0, 0};
};

} // namespace

TEST_F(ConciliacionTest, TheTotalsFollowEveryTickAndRegistrarStoresTheMarksChanged)
{
    // The opening balance is the reconciled one: nothing of the account was reconciled before October.
    const double before = std::stod(Q("SELECT saldoconciliado FROM chequera WHERE nocuenta = '0198765432'"));
    Window d = Open(2026, 10);
    ASSERT_EQ(d->Report().Rows().size(), 3u);
    EXPECT_EQ(Totals(d.get()), "0.00 0.00 0.00 0.00");
    d->SetMarked(0, true);
    EXPECT_EQ(Totals(d.get()), "0.00 5,000.00 0.00 5,000.00");
    d->SetMarked(1, true);
    EXPECT_EQ(Totals(d.get()), "0.00 5,000.00 250.50 4,749.50");
    d->SetMarked(2, true);
    EXPECT_EQ(Totals(d.get()), "0.00 6,200.00 250.50 5,949.50");
    Registrar(d.get());
    EXPECT_EQ(Stored(), "111");
    EXPECT_DOUBLE_EQ(std::stod(Q("SELECT saldoconciliado FROM chequera WHERE nocuenta = '0198765432'")), before + 5949.50);

    // A mark taken away reaches the database.
    d->SetMarked(1, false);
    EXPECT_EQ(Totals(d.get()), "0.00 6,200.00 0.00 6,200.00");
    EchoCapture echo;
    Registrar(d.get());
    EXPECT_EQ(Stored(), "101");
    EXPECT_EQ(echo.Text().find("uconciliado(" + std::to_string(m_ids[0])), std::string::npos) << "unchanged rows send nothing";
    EXPECT_DOUBLE_EQ(std::stod(Q("SELECT saldoconciliado FROM chequera WHERE nocuenta = '0198765432'")), before + 6200);

    // November has no movement: it opens on the balance reconciled through October.
    Window next = Open(2026, 11);
    ASSERT_EQ(next->Report().Rows().size(), 1u);
    EXPECT_EQ(Totals(next.get()), "6,200.00 0.00 0.00 6,200.00");
    Registrar(next.get());
    EXPECT_EQ(Stored(), "101") << "the row of no movement sends nothing";
}

TEST_F(ConciliacionTest, TheFinalBalanceIsTheBanksWhicheverBranchAndUserTheListIsNarrowedTo)
{
    // Beside the administrator's three movements, October has a transfer of another user of the head office and
    // one of another branch, both reconciled: the bank's balance with the three ticked is 4,649.50.
    AddSecondBranch(m_dbName);
    LoadCatalogSucursales();
    ReconciledWithdrawal(1, "CAJ", 16, "1000", "TR-CAJ");
    ReconciledWithdrawal(SecondBranch::SucursalID, SecondBranch::Serie, 17, "300", "TR-TH1");
    const double before = std::stod(Q("SELECT saldoconciliado FROM chequera WHERE nocuenta = '0198765432'"));

    struct Case
    {
        const char* name;
        const char* serie;
        const char* sucursal; // nullptr: the login's
        size_t rows;
        const char* totals; // every listed row ticked
    };
    const std::vector<Case> cases = {
        {"every user and branch", "", "<CONSOLIDADO>", 5u, "0.00 6,200.00 1,550.50 4,649.50"},
        {"the head office", "", nullptr, 4u, "-300.00 6,200.00 1,250.50 4,649.50"},
        {"the user's own", "ADM", "<CONSOLIDADO>", 3u, "-1,300.00 6,200.00 250.50 4,649.50"},
        {"the user's own at the head office", "ADM", nullptr, 3u, "-1,300.00 6,200.00 250.50 4,649.50"},
        // Nothing of this branch waits: its final is what the bank has reconciled so far.
        {"the other branch", "", u8"TEHUACÁN", 1u, "-1,000.00 0.00 300.00 -1,300.00"},
    };
    for (const Case& c : cases) {
        Window d = Open(2026, 10, c.serie, c.sucursal);
        ASSERT_EQ(d->Report().Rows().size(), c.rows) << c.name;
        for (size_t r = 0; r < c.rows; ++r) d->SetMarked(static_cast<int>(r), true);
        EXPECT_EQ(Totals(d.get()), c.totals) << c.name;
    }

    // The user's own list, as the window opens for the user: a row ticked off lowers the final, and what is
    // registered is the bank's balance and November's opening.
    Window d = Open(2026, 10, "ADM");
    for (int r = 0; r < 3; ++r) d->SetMarked(r, true);
    d->SetMarked(2, false);
    EXPECT_EQ(Totals(d.get()), "-1,300.00 5,000.00 250.50 3,449.50");
    d->SetMarked(2, true);
    EXPECT_EQ(Utf8(d->SaldoFinal()->GetValue()), "4,649.50");
    Registrar(d.get());
    EXPECT_DOUBLE_EQ(std::stod(Q("SELECT saldoconciliado FROM chequera WHERE nocuenta = '0198765432'")),
                     before + 5949.50);
    EXPECT_EQ(Totals(Open(2026, 11).get()), "4,649.50 0.00 0.00 4,649.50");
    EXPECT_EQ(Totals(Open(2026, 11, "ADM").get()), "4,649.50 0.00 0.00 4,649.50");
}

// A movement moved to another day goes with its entry, as the withdrawal window saves both: moved alone it would
// be reconciled in one month and booked in another. The commission of 15/10 is moved by each case.
TEST_F(ConciliacionTest, AMovementChangesItsDayOnlyWithItsEntry)
{
    const std::string id = std::to_string(m_ids[1]);
    // Where the reconciliation lists the commission and where the treasury report books it.
    const auto where = [&] {
        std::string s;
        for (int mes : {10, 11}) {
            const std::string m = std::to_string(mes);
            s += m + ":" + Q("SELECT count(*) FROM sconciliacionbancaria(0, 2026, " + m + ", '', '0198765432', 0) "
                             "WHERE movibancoid = " + id) +
                 "/" + Q("SELECT count(*) FROM rmovstesoreria(2026, " + m + ", '110202', 0, 0) WHERE retiros = 250.50") +
                 " ";
        }
        return s;
    };
    ASSERT_EQ(where(), "10:1/1 11:0/0 ");
    const struct
    {
        const char* what;
        int mes, dia;
        bool conPoliza;
        const char* refusal; // the movement's day as refused; nullptr: saved
        const char* then;
    } cases[] = {
        {"alone, into November", 11, 5, false, "del 05/11/2026 (periodo 11/2026)", "10:1/1 11:0/0 "},
        {"alone, another day of October", 10, 18, false, "del 18/10/2026 (periodo 10/2026)", "10:1/1 11:0/0 "},
        {"with its entry, into November", 11, 5, true, nullptr, "10:0/0 11:1/1 "},
    };
    const std::string poliza = Q("SELECT z.tipo || '-' || z.numero FROM movibanco b JOIN poliza z USING (polizaid) "
                                 "WHERE b.movibancoid = " + id);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cMoviBancoR r;
        r.MoviBancoID = static_cast<int32_t>(m_ids[1]);
        r.Load();
        MovimientosPoliza.clear();
        cPoliza p;
        p.LoadByMovimiento(r.MoviBancoID);
        r.SetFecha(cFecha().Set(2026, c.mes, c.dia));
        p.SetFecha(cFecha().Set(2026, c.mes, c.dia));
        p.LookupPeriodo(2026, c.mes);
        r.PeriodoID = p.PeriodoID;
        const std::string raised = RaisedText([&] {
            BeginTransaction();
            r.Modified = 1;
            r.Update();
            if (c.conPoliza) {
                p.Modified = 1;
                p.Update();
            }
            CommitTransaction();
        });
        RollbackTransaction();
        if (c.refusal)
            EXPECT_NE(raised.find(Latin1(("El movimiento " + id + " " + c.refusal + " no corresponde a su poliza " +
                                          poliza + " del 15/10/2026 (periodo 10/2026)").c_str())),
                      std::string::npos)
                << raised;
        else
            EXPECT_EQ(raised, "");
        EXPECT_EQ(where(), c.then);
    }
}

TEST_F(ConciliacionTest, OnlyTheMarkCanBeChangedAndThePdfIsTheLastFills)
{
    SetMoviBancoConciliado(static_cast<int32_t>(m_ids[0]), 1);
    Window d = Open(2026, 10);
    wxAdvTable* table = d->Report().Table();
    for (int col = 0; col < dlgConciliacion::ColMarca; ++col) EXPECT_EQ(table->GetCellEditor(0, col), nullptr) << col;
    EXPECT_NE(table->GetCellEditor(0, dlgConciliacion::ColMarca), nullptr);
    EXPECT_TRUE(d->Marked(0));
    EXPECT_EQ(Totals(d.get()), "0.00 5,000.00 0.00 5,000.00");

    // Ticked after the fill: not in the PDF.
    d->SetMarked(2, true);
    SendCommand(d.get(), dlgConciliacion::kPdf);
    const std::string text = PdfText("conciliacion.pdf");
    for (const char* s : {u8"Conciliación de la Cuenta", "PRIMERO", u8"SEGUNDO DEPÓSITO", "Sumas", "5,000.00"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    EXPECT_EQ(text.find("6,200.00"), std::string::npos) << text;
}

// The list shows its eleven columns (the id among them, out of sight); the opening balance that every row carries
// stays with the rows for the totals and takes no place in the list.
TEST_F(ConciliacionTest, TheListShowsItsElevenColumnsAndNotTheOpeningBalance)
{
    Window d = Open(2026, 10);
    wxAdvTable* table = d->Report().Table();
    ASSERT_EQ(table->GetRowCount(), 3);
    std::vector<std::string> shown;
    for (int c = 0; c < table->GetColCount(); ++c)
        if (table->m_colLeaves[c]->m_rect.width > 0) shown.push_back(Utf8(table->m_colLeaves[c]->m_label));
    EXPECT_EQ(shown, (std::vector<std::string>{"Sucursal", "Fecha", "Serie", "Tipo", "No", "Beneficiario",
                                               "Referencia", "Debe", "Haber", "*"}));
    wxRect cell;
    for (int col : {static_cast<int>(dlgConciliacion::ColId), static_cast<int>(dlgConciliacion::ColSaldoInicial)})
        EXPECT_TRUE(!table->GetCellRect(0, col, cell) || cell.width <= 0) << col;
    EXPECT_EQ(d->Report().Rows().front()[dlgConciliacion::ColSaldoInicial],
              table->m_model->GetValue(0, dlgConciliacion::ColSaldoInicial))
        << "kept with the rows";
}

TEST_F(ConciliacionTest, ADoubleClickIsOnlyEchoedAndEnterIsEchoed)
{
    Window d = Open(2026, 10);
    wxAdvTable* table = d->Report().Table();
    EchoCapture echo;
    wxGridEvent click(table->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, table, 0, dlgConciliacion::ColMarca);
    table->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(click.IsAllowed()) << "the table must not open the mark's editor";
    EXPECT_FALSE(d->Marked(0));
    EXPECT_EQ(table->m_activeEditor, nullptr);

    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_NUMPAD_ENTER;
    enter.SetEventObject(table);
    table->GetEventHandler()->ProcessEvent(enter);
    const std::string text = echo.Text();
    EXPECT_NE(text.find("Conciliar movimiento "), std::string::npos) << text;
    EXPECT_NE(text.find("return presionado"), std::string::npos) << text;
    EXPECT_EQ(Stored(), "000") << "nothing reaches the database";
}

TEST_F(ConciliacionTest, ARefusalPartWayKeepsTheRowsBeforeAndTheMarks)
{
    Window d = Open(2026, 10);
    for (int r = 0; r < 3; ++r) d->SetMarked(r, true);
    // The commission was cancelled meanwhile: its mark is refused.
    RunCommand("select pcancelamovibanco(" + std::to_string(m_ids[1]) + ");", Echo::None);
    SetSessionResult(nullptr);
    wxTEST_DIALOG(SendCommand(d.get(), dlgConciliacion::kRegistrar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(Stored().substr(0, 1), "1") << "the row before stays registered";
    EXPECT_EQ(Stored().substr(1), "00");
    EXPECT_TRUE(d->Marked(1) && d->Marked(2)) << "the marks are kept";
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(ConciliacionTest, AFailingListShowsTheServersMessage)
{
    Window d = Open(2026, 10);
    d->SetMarked(0, true);
    AdminExec("CREATE FUNCTION zt_stub.sconciliacionbancaria(integer, integer, integer, text, text, integer) "
              "RETURNS SETOF movibanco LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'La conciliacion no se puede leer'; END $$;");
    wxTEST_DIALOG(SendCommand(d.get(), dlgConciliacion::kActualizar),
                  ExpectMessage("Error", "La conciliacion no se puede leer"));
    EXPECT_TRUE(d->Report().Rows().empty());
    EXPECT_EQ(Totals(d.get()), "0.00 0.00 0.00 0.00");
}
