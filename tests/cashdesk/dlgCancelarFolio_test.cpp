// The cancellation window on real postings of each folio type (ordinary, disbursement, loan payment,
// investment funding): afterwards everything the folio moved is as it was before it, through contra
// movements and a reversing entry on the accounts the folio was booked to; the refusals (a second
// cancellation, money already withdrawn, a paid loan, a renewal's remainder, a loan whose interest was
// accrued, a matured investment, a closed period) write nothing and never say "Registro Exitoso"; No sends
// nothing; two sessions cancelling one folio at once: exactly one does.
#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <thread>
#include <wx/toolbar.h>
#include "cashdesk/dlgCancelarFolio.h"
#include "model/cPrestamo.h"
#include "model/cProductoA.h"
#include "model/cProductoP.h"
#include "support/DialogInput.h"
#include "support/LoanCheck.h"
#include "FolioTestSupport.h"

namespace {

class CancelTest : public FolioTest
{
protected:
    void Cancelar(dlgCancelarFolio& dlg) { Tool(dlg, &dlgCancelarFolio::OnCancelar, 1); }
    void TearDown() override
    {
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectInvestmentsConsistent(m_dbName);
            ExpectLoanRowsConsistent(m_dbName);
        }
        FolioTest::TearDown();
    }

    // The dialog on the folio's day (the fixture's unless told), with a folio, its serie and a reason typed.
    void Key(dlgCancelarFolio& dlg, long folio, const char* concepto = "ERROR DE CAPTURA", const char* serie = "ADM",
             const cFecha& dia = Day())
    {
        ChooseDate(dlg.Fecha(), dia.Anio, dia.Mes, dia.Dia);
        dlg.Folio()->ChangeValue(std::to_string(folio));
        dlg.Serie()->ChangeValue(serie);
        dlg.Concepto()->ChangeValue(wxString::FromUTF8(concepto));
    }
    // Yes to the question, then "Registro Exitoso"; returns what was echoed.
    std::vector<std::string> Cancel(long folio, const char* concepto = "ERROR DE CAPTURA", const char* serie = "ADM",
                                    const cFecha& dia = Day())
    {
        gSerie = "ADM";
        dlgCancelarFolio dlg(nullptr);
        Key(dlg, folio, concepto, serie, dia);
        EchoCapture echo;
        wxTEST_DIALOG(Cancelar(dlg), ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
        return echo.Lines();
    }
    // Yes to the question, then the server's refusal: nothing written.
    void Refused(long folio, const std::string& message, const cFecha& dia = Day())
    {
        const std::string rows = Rows();
        dlgCancelarFolio dlg(nullptr);
        Key(dlg, folio, "ERROR DE CAPTURA", "ADM", dia);
        wxTEST_DIALOG(Cancelar(dlg), ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_YES),
                      ExpectMessage("Error", message.c_str()));
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(Utf8(dlg.Folio()->GetValue()), std::to_string(folio)) << "the dialog keeps its values";
    }
    // What any cancellation writes, counted.
    std::string Rows() const
    {
        return AdminScalar("SELECT (SELECT count(*) FROM movimientocontrato) || '/' || (SELECT count(*) FROM poliza) "
                           "|| '/' || (SELECT count(*) FROM cancelacionfolio) || '/' || "
                           "(SELECT count(*) FROM folio WHERE cancelado = 1) || '/' || "
                           "(SELECT count(*) FROM amortizacion) || '/' || (SELECT count(*) FROM procesocontrato)");
    }
    // Balances and status of the contracts, the loans with their schedules and amounts due on the day.
    std::string State() const
    {
        const std::string loans = "(" + Str(prestamoA) + ", " + Str(prestamoB) + ")";
        return AdminScalar(
            "SELECT concat_ws(' | ', "
            "(SELECT string_agg(contratoid || ':' || saldo || ':' || estatuscontratoid, ',' ORDER BY contratoid) "
            " FROM contrato WHERE clienteid = " + Str(cliente) + "), "
            "(SELECT string_agg(prestamoid || ':' || estatusprestamoid || ':' || saldoinsoluto || ':' || "
            " coalesce(fechaultimopago::text, '-'), ',' ORDER BY prestamoid) FROM prestamo WHERE prestamoid IN " +
            loans + "), "
            "(SELECT string_agg(concat_ws(':', prestamoid, noamortizacion, capital, interes, iva, capitalpagado, "
            " interespagado, ivapagado, otrospagado, moratoriopagado, estatus, fechapago), ',' "
            " ORDER BY prestamoid, noamortizacion) FROM amortizacion WHERE prestamoid IN " + loans + "), "
            "(SELECT string_agg(s::text, ',' ORDER BY p.prestamoid) FROM prestamo p, scalculoabono(p.prestamoid, '2026-06-15') s "
            " WHERE p.prestamoid IN " + loans + "))");
    }
    std::string Receipt(long transaccion, long folio) const
    {
        return AdminScalar("SELECT recibo FROM rfoliot(" + Str(transaccion) + ", 'ADM', " + Str(folio) + ")");
    }
    static cFecha Date(const std::string& iso)
    {
        return cFecha().Set(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)), std::stoi(iso.substr(8, 2)));
    }
    // What a loan owes on the instalments due by a day, late interest included, paid at the till on that day
    // as the payment window proposes it; returns the payment's folio.
    long PayWhatIsDue(int32_t prestamo, const std::string& dia)
    {
        const std::vector<std::string> d =
            AdminRows("SELECT sum(capital), sum(interes), sum(moratorio), sum(iva), sum(otros), max(noamortizacion) "
                      "FROM zadeudo(" + Str(prestamo) + ", '" + dia + "') WHERE vencida")[0];
        cAbonoPrestamo a;
        a.ClienteID = cliente;
        a.IdRenglon = prestamo;
        a.Prestamo.PrestamoID = prestamo;
        CopyBounded(a.Serie, "ADM");
        a.Capital = std::stod(d[0]);
        a.Interes = std::stod(d[1]);
        a.Moratorio = std::stod(d[2]);
        a.IVA = std::stod(d[3]);
        a.Otros = std::stod(d[4]);
        a.SubTotal = a.Capital + a.Interes + a.Moratorio + a.IVA + a.Otros;
        a.NoPago = std::stoi(d[5]);
        a.Numero = a.NoPago;
        PendingLoanPayments[static_cast<int>(PendingLoanPayments.size()) + 1] = a;
        AddCount(15, 1, a.SubTotal);
        cTransaccion t;
        t.SetFecha(Date(dia));
        t.Efectivo = a.SubTotal;
        BeginTransaction();
        t.Post();
        CommitTransaction();
        const long folio = t.LoadFolioInicial(t.TransaccionID);
        cTransaccion().Clear();
        return folio;
    }
    // An investment offer of the client for 10,000.00 from a day ('yyyy-mm-dd') for a term of days, awaiting
    // its deposit.
    ContratoDemo InvestmentOffer(const std::string& dia, int plazo)
    {
        ContratoDemo pf;
        pf.clienteID = cliente;
        pf.monto = 10000;
        const std::string vence = "to_char(date '" + dia + "' + " + Str(plazo) + ", 'YYYY-MM-DD')";
        pf.contratoID =
            std::stoi(AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, " + Str(cliente) + ", 'ADM', 0, 0, '" + dia +
                                  "', " + vence + ", 10000, 6.50, 1, '', 0, 0, 0, 4)"));
        return pf;
    }
    // The investment funded at the till on a day, in cash; returns the folio.
    long FundAtTill(const ContratoDemo& pf, const cFecha& dia)
    {
        AddInvestment(pf, "PF", pf.monto);
        AddCount(15, 1, pf.monto);
        cTransaccion t;
        t.SetFecha(dia);
        t.Efectivo = pf.monto;
        BeginTransaction();
        t.Post();
        CommitTransaction();
        const long folio = t.LoadFolioInicial(t.TransaccionID);
        cTransaccion().Clear();
        return folio;
    }
    // A loan's schedule as the engine keeps it, late interest and its accrual date included (ids aside).
    std::string Schedule(int32_t prestamo) const
    {
        return AdminScalar("SELECT string_agg(concat_ws(':', noamortizacion, capital, interes, iva, moratorio, "
                           "ivamoratorio, fechamoratorio, capitalpagado, interespagado, ivapagado, moratoriopagado, "
                           "estatus, fechapago, interesdevengado, devengadosaldado, interesorden, ordensaldado), ',' "
                           "ORDER BY noamortizacion) FROM amortizacion WHERE prestamoid = " + Str(prestamo));
    }
};

TEST_F(CancelTest, TheWindowStartsOnTodayWithTheTellersSerie)
{
    gSerie = "ADM";
    dlgCancelarFolio dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Cancelar Folio");
    wxToolBar* tools = ToolBarOf(dlg);
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(tools->FindById(1), nullptr);
    EXPECT_EQ(tools->FindById(1)->GetLabel(), " Cancelar");
    EXPECT_EQ(tools->FindById(1)->GetShortHelp(), " Cancelar");
    EXPECT_EQ(dlg.Folio()->GetValue(), "");
    EXPECT_EQ(dlg.Serie()->GetValue(), "ADM");
    EXPECT_EQ(dlg.Concepto()->GetValue(), "");
    EXPECT_TRUE(dlg.Concepto()->IsMultiLine());
    EXPECT_EQ(dlg.Fecha()->GetValue().Format("%Y-%m-%d"), wxDateTime::Today().Format("%Y-%m-%d"));
}

TEST_F(CancelTest, AnOrdinaryFolioIsReversedAndSaysCancelled)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string before = State();
    AddDeposit(cuenta, "AA", 1500.55);
    AddDeposit(parteSocial, "PS", 500);
    AddWithdrawal(cuenta, "AA", 250);
    AddCount(2, 3, 500);
    AddCount(11, -1, 1);
    AddCount(13, -1, 0.20);
    AddCount(14, -1, 0.10);
    AddCount(15, 1, 251.85);
    cTransaccion t = Post(1750.55);
    ASSERT_EQ(t.FolioInicial, 4202);
    ASSERT_NE(State(), before);
    const std::string movements = AdminScalar("SELECT count(*) FROM movimientocontrato");

    const auto lines = Cancel(4202, "CAPTURA DE O'BRIEN");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Cancelando folio");
    EXPECT_EQ(lines[1], "select * from ftipodefolio(4202,'ADM', '2026-06-15');");
    EXPECT_EQ(lines[2], "Cancelando recibo normal ");
    EXPECT_TRUE(Contains(lines, "select * from fcancelafolio( '2026-06-15', 'ADM', 4202, 'CAPTURA DE O''BRIEN', 'ADM');"))
        << lines.back();

    EXPECT_EQ(State(), before);
    // Nothing deleted: one contra movement per movement, in a cancellation process with its entry.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movimientocontrato"), Str(std::stol(movements) + 3));
    EXPECT_EQ(AdminScalar("SELECT string_agg(tipo || ':' || importe, ',' ORDER BY movimientocontratoid) "
                          "FROM movimientocontrato WHERE procesoid IS NOT NULL AND tipo LIKE 'C%' AND fecha = '2026-06-15'"),
              "CDE:-1500.55,CDE:-500.00,CRE:250.00");
    EXPECT_EQ(AdminScalar("SELECT c.concepto || '|' || c.serie || '|' || c.fecha || '|' || p.fecha || '|' || "
                          "(SELECT sum(cargo) FROM movipoliza m WHERE m.polizaid = p.polizaid) "
                          "FROM cancelacionfolio c JOIN folio f USING (folioid) JOIN poliza p USING (polizaid) "
                          "WHERE f.folio = 4202"),
              "CAPTURA DE O'BRIEN|ADM|2026-06-15|2026-06-15|2250.55");
    EXPECT_NE(Receipt(t.TransaccionID, 4202).find("*** CANCELADO ***"), std::string::npos);
}

TEST_F(CancelTest, ADisbursementReturnsTheLoanToAwaitingDisbursement)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string before = State();
    AddDisbursement(prestamoB, 5000);
    cTransaccion t = Post(0);
    ASSERT_EQ(AdminScalar("SELECT tipo FROM folio WHERE folio = 4202"), "1");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sprestamosxdispersar(" + Str(cliente) + ") WHERE prestamoid = " +
                          Str(prestamoB)),
              "0");

    const auto lines = Cancel(4202);
    EXPECT_TRUE(Contains(lines, "Cancelando dispercion "));
    EXPECT_TRUE(Contains(lines, "select * from fcanceladispercion( '2026-06-15', 'ADM', 4202, "
                                       "'ERROR DE CAPTURA', 'ADM');"));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sprestamosxdispersar(" + Str(cliente) + ") WHERE prestamoid = " +
                          Str(prestamoB)),
              "1");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM amortizacion WHERE prestamoid = " + Str(prestamoB)), "0");
    EXPECT_NE(Receipt(t.TransaccionID, 4202).find("*** CANCELADO ***"), std::string::npos);

    // Disbursed again, its money spent: the disbursement can no longer be cancelled.
    AddDisbursement(prestamoB, 5000);
    Post(0);
    const double saldo = Number("SELECT saldo FROM contrato WHERE contratoid = " + Str(cuenta.contratoID));
    AddWithdrawal(cuenta, "AA", saldo);
    AddCount(15, -1, saldo);
    Post(-saldo);
    Refused(4203, "El folio ADM-4203 no puede cancelarse: el contrato AA 5 quedaría con saldo negativo (-5000.00)");
}

// A renewal credits its remainder to savings under a disbursement folio, whose movement names the new loan.
// Cancelling it as a disbursement would take the whole new loan back while the old one stays settled by it:
// the client would owe nothing and the new loan could be paid out again. It is refused; nothing moves.
TEST_F(CancelTest, ARenewalsRemainderIsNotCancelledAsADisbursement)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    // The second loan paid out today and its first instalment paid in advance: renewed today, the amount
    // exceeds what it owes.
    AddDisbursement(prestamoB, 5000);
    PostOn(Today());
    AddPayment(prestamoB, 1);
    PostOn(Today());
    cPrestamo renewal;
    const int32_t nuevo = renewal.Renew(prestamoB, "ADM");
    ASSERT_GT(nuevo, prestamoB);
    const std::string remainder = "FROM movimientocontrato y JOIN folio f USING (folioid) WHERE y.tipo = 'DIS' AND "
                                  "y.referenciaid = " + Str(nuevo);
    ASSERT_EQ(AdminScalar("SELECT f.tipo || ' ' || (y.importe > 0) || ' ' || (y.importe < 5000) " + remainder),
              "1 true true");
    const long folio = std::stol(AdminScalar("SELECT f.folio " + remainder));
    const std::string loans = "SELECT string_agg(prestamoid || ':' || estatusprestamoid || ':' || saldoinsoluto || ':' || "
                              "(SELECT count(*) FROM amortizacion a WHERE a.prestamoid = p.prestamoid), ',' ORDER BY "
                              "prestamoid) FROM prestamo p WHERE prestamoid IN (" + Str(prestamoB) + ", " + Str(nuevo) + ")";
    const std::string before = AdminScalar(loans);
    ASSERT_EQ(before, Str(prestamoB) + ":6:0.00:6," + Str(nuevo) + ":3:5000.00:6");

    Refused(folio,
            "El folio ADM-" + Str(folio) + " no puede cancelarse: es el remanente de la renovación del préstamo PI90002",
            Today());
    EXPECT_EQ(AdminScalar(loans), before);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sprestamosxdispersar(" + Str(cliente) + ") WHERE prestamoid = " +
                          Str(nuevo)),
              "0");
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// Once the accrual process booked a disbursed loan's interest, taking the disbursement back would leave that
// accrual in the ledger for a loan awaiting its disbursement again: refused, as a payment that settled accrued
// interest is.
TEST_F(CancelTest, ADisbursementWhoseInterestWasAccruedIsKept)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    RunCommand("select * from devengaprestamo(" + Str(prestamoA) + ");", Echo::None);
    SetSessionResult(nullptr);
    ASSERT_GT(Number("SELECT sum(vigente + vencido + orden) FROM devengoprestamo WHERE prestamoid = " + Str(prestamoA)), 0);
    const std::string before = State();

    Refused(4201, "El préstamo PI90001 ya tiene interés devengado, no puede cancelarse su entrega");
    EXPECT_EQ(State(), before);
    ExpectLoanDisbursementsConsistent(m_dbName);
}

TEST_F(CancelTest, ALoanPaymentRestoresTheScheduleAndVoidsThePayment)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string before = State();
    const double pago = AddPayment(prestamoA, 1);
    AddCount(15, 1, pago);
    cTransaccion t = Post(pago);
    ASSERT_EQ(AdminScalar("SELECT tipo FROM folio WHERE folio = 4202"), "3");
    ASSERT_NE(State(), before);
    const std::string statementPayments = "SELECT count(*) FROM zestadocuenta(1, " + Str(cliente) +
                                          ", '2026-06-01', '2026-06-30') e WHERE e::text LIKE '%PAGO%'";
    ASSERT_EQ(AdminScalar(statementPayments), "1");
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM sconsultasaldoprestamosd(" + Str(prestamoA) + ")"), "1");

    // A disbursed loan that has a payment keeps its disbursement.
    Refused(4201, "El folio ADM-4201 no puede cancelarse: el préstamo PI90001 ya tiene abonos");

    const auto lines = Cancel(4202);
    EXPECT_TRUE(Contains(lines, "Cancelando abono a prestamo grupal "));
    EXPECT_TRUE(Contains(lines, "select * from fcanceladispercion( '2026-06-15', 'ADM', 4202, "
                                       "'ERROR DE CAPTURA', 'ADM');"));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(AdminScalar("SELECT cancelado FROM abonoprestamo WHERE prestamoid = " + Str(prestamoA)), "1");
    EXPECT_NE(Receipt(t.TransaccionID, 4202).find("*** CANCELADO ***"), std::string::npos);
    ExpectLoanPaymentsConsistent(m_dbName, prestamoA);
    // The loan's payment history no longer counts it; the client's statement keeps it and shows its
    // cancellation beside it, as a month's statement does not change afterwards.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sconsultasaldoprestamosd(" + Str(prestamoA) + ")"), "0");
    EXPECT_EQ(AdminScalar(statementPayments), "2");

    // The instalment can be paid again, and that payment's receipt counts only it.
    const double otra = AddPayment(prestamoA, 1);
    EXPECT_DOUBLE_EQ(otra, pago);
    AddCount(15, 1, otra);
    cTransaccion t2 = Post(otra);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM abonoprestamo WHERE cancelado = 0 AND prestamoid = " + Str(prestamoA)),
              "1");
    const std::string recibo = Receipt(t2.TransaccionID, t2.FolioInicial);
    EXPECT_NE(recibo.find("SALDO DEL PRESTAMO"), std::string::npos) << recibo;
    EXPECT_EQ(AdminScalar("SELECT saldos[1] = (SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Str(prestamoA) +
                          ") FROM zrecibo(" + Str(t2.TransaccionID) + ", 'ADM', " + Str(t2.FolioInicial) + ")"),
              "t");
}

// The client really paid two weeks before the day his payment was registered: the teller cancels it and
// registers it again on the day he paid (after the loan's previous payment). The late interest and its tax are
// owed only up to that day, as by a twin loan paid directly then; the cancellation gives the schedule back its
// late interest as it stood before.
TEST_F(CancelTest, ALoanPaymentRegisteredAgainEarlierOwesLateInterestOnlyUpToItsDay)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const int32_t twin = FileLoan("PI90003", 12, 12000);
    AddDisbursement(twin, 12000);
    Post(0);
    const std::string registrado = "2026-11-20", antes = "2026-11-06";
    ASSERT_EQ(Schedule(prestamoA), Schedule(twin));
    // Both paid on 20 August what was due then, late interest included.
    PayWhatIsDue(prestamoA, "2026-08-20");
    PayWhatIsDue(twin, "2026-08-20");
    const std::string pagado = Schedule(prestamoA);
    ASSERT_EQ(pagado, Schedule(twin));
    ASSERT_GT(Number("SELECT count(*) FROM zadeudo(" + Str(prestamoA) + ", '" + antes + "') WHERE moratorio > 0"), 0)
        << "overdue again by then";

    const long folio = PayWhatIsDue(prestamoA, registrado);
    ASSERT_GT(Number("SELECT sum(moratorio) FROM abonoprestamo WHERE cancelado = 0 AND fecha = '" + registrado +
                     "' AND prestamoid = " + Str(prestamoA)),
              0);
    Cancel(folio, "FECHA DE PAGO", "ADM", Date(registrado));
    EXPECT_EQ(Schedule(prestamoA), pagado) << "the late interest accrued up to its day goes with the payment";
    EXPECT_EQ(AdminScalar("SELECT fechaultimopago FROM prestamo WHERE prestamoid = " + Str(prestamoA)), "2026-08-20");
    const std::string adeudo = "SELECT string_agg(d::text, ',' ORDER BY noamortizacion) FROM (SELECT noamortizacion, "
                               "capital, interes, moratorio, iva, otros FROM zadeudo(%s, '" + antes + "')) d";
    EXPECT_EQ(AdminScalar(FormatCommand(adeudo.c_str(), Str(prestamoA).c_str())),
              AdminScalar(FormatCommand(adeudo.c_str(), Str(twin).c_str())));

    // Registered again two weeks earlier, as the twin is paid that day.
    PayWhatIsDue(prestamoA, antes);
    PayWhatIsDue(twin, antes);
    const std::string abono = "SELECT concat_ws(':', capital, interes, moratorio, iva, ivaotros, importe) FROM "
                              "abonoprestamo WHERE cancelado = 0 AND fecha = '" + antes + "' AND prestamoid = ";
    EXPECT_EQ(AdminScalar(abono + Str(prestamoA)), AdminScalar(abono + Str(twin)));
    EXPECT_EQ(Schedule(prestamoA), Schedule(twin));
    ExpectLoanPaymentsConsistent(m_dbName);
    for (const std::string& dia : {std::string("2026-08-20"), antes, registrado})
        ExpectPortfolioConsistent(m_dbName, dia);
}

// A payment of interest ahead of its days, matched as paid by the accrual process run after it, cannot be
// cancelled: the run booked nothing for those days and none will book them again. Without a run in between,
// the same payment is cancelled.
TEST_F(CancelTest, ALoanPaymentWhoseInterestALaterAccrualMatchedIsKept)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const double pago = AddPayment(prestamoA, 1);
    AddCount(15, 1, pago);
    Post(pago);
    ASSERT_EQ(AdminScalar("SELECT tipo FROM folio WHERE folio = 4202"), "3");
    RunCommand("select * from devengaprestamo(" + Str(prestamoA) + ");", Echo::None);
    SetSessionResult(nullptr);
    ASSERT_EQ(AdminScalar("SELECT devengadosaldado = interes FROM amortizacion WHERE noamortizacion = 1 AND "
                          "prestamoid = " + Str(prestamoA)),
              "t");
    const std::string before = State() + " | " + Schedule(prestamoA);

    Refused(4202, "El préstamo PI90001 ya tiene interés devengado, no puede cancelarse su abono del folio ADM-4202");
    EXPECT_EQ(State() + " | " + Schedule(prestamoA), before);
    EXPECT_EQ(AdminScalar("SELECT cancelado FROM abonoprestamo WHERE prestamoid = " + Str(prestamoA)), "0");

    // The other loan, paid ahead the same way with no run since: cancelled.
    AddDisbursement(prestamoB, 5000);
    Post(0);
    const std::string paidOut = Schedule(prestamoB);
    const double otro = AddPayment(prestamoB, 1);
    AddCount(15, 1, otro);
    Post(otro);
    Cancel(4204);
    EXPECT_EQ(Schedule(prestamoB), paidOut);
    ExpectLoanPaymentsConsistent(m_dbName);
}

// A product's income and tax accounts may change while its loans are being paid: a payment cancelled after such
// a change is reversed on the accounts it was booked to, so each of them nets to nothing again. One transaction
// pays both loans, the first one twice, so each folio's lines are told from the others' in the entry they share;
// the product changes before each cancellation, and the folios go last first.
TEST_F(CancelTest, ALoanPaymentIsReversedOnTheAccountsItWasBookedTo)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    AddDisbursement(prestamoB, 5000);
    Post(0);
    const double pagos = AddPayment(prestamoA, 1) + AddPayment(prestamoB, 1) + AddPayment(prestamoA, 2);
    AddCount(15, 1, pagos);
    const cTransaccion t = Post(pagos);
    struct
    {
        int32_t prestamo;
        int pago;
        std::function<void(cProductoA&)> cambio;
    } cases[] = {
        {prestamoA, 2, [](cProductoA& p) { p.SetCuentaInteresNormal("410101"); }},
        {prestamoB, 1, [](cProductoA& p) { p.SetCuentaPasivoIVA("230101"); }},
        {prestamoA, 1,
         [](cProductoA& p) {
             p.SetCuentaInteresNormal("410103");
             p.SetCuentaPasivoIVA("230102");
         }},
    };
    for (const auto& c : cases) {
        const std::string abono = " FROM abonoprestamo b JOIN folio f ON f.folioid = b.folioid WHERE b.prestamoid = " +
                                  Str(c.prestamo) + " AND b.nopago = " + Str(c.pago);
        const long folio = std::stol(AdminScalar("SELECT f.folio" + abono));
        SCOPED_TRACE(folio);
        // Booked on PI's portfolio, income and tax accounts as the demo has them.
        const std::string booked = AdminScalar("SELECT concat_ws(',', '130201:' || b.capital, '410102:' || "
                                               "(b.interes + b.otros), '230103:' || (b.iva + b.ivaotros))" + abono);
        ASSERT_EQ(std::count(booked.begin(), booked.end(), ','), 2) << booked;
        cProductoA pi;
        pi.SetProducto("PI");
        pi.Load();
        c.cambio(pi);
        pi.Modified = 1;
        pi.Update();
        Cancel(folio);
        EXPECT_EQ(AdminScalar("SELECT string_agg(rtrim(m.cuenta) || ':' || m.cargo, ',' ORDER BY m.movipolizaid) "
                              "FROM movipoliza m JOIN cancelacionfolio c ON c.polizaid = m.polizaid JOIN folio f "
                              "USING (folioid) WHERE m.cargo > 0 AND f.serie = 'ADM' AND f.folio = " + Str(folio)),
                  booked);
    }
    EXPECT_EQ(AdminScalar("SELECT rtrim(cuentainteresnormal) || ',' || rtrim(cuentapasivoiva) FROM productoa "
                          "WHERE producto = 'PI'"),
              "410103,230102");
    EXPECT_EQ(AdminScalar("SELECT string_agg(rtrim(cuenta) || ':' || neto, ',' ORDER BY cuenta) FROM ("
                          "SELECT m.cuenta, sum(m.cargo - m.abono) AS neto FROM movipoliza m "
                          "WHERE m.polizaid IN (SELECT x.polizaid FROM transaccion x WHERE x.sucursalid = 1 AND "
                          "x.transaccionid = " + Str(t.TransaccionID) + " UNION SELECT c.polizaid FROM "
                          "cancelacionfolio c JOIN folio f USING (folioid) WHERE f.sucursalid = 1 AND "
                          "f.transaccionid = " + Str(t.TransaccionID) + ") GROUP BY m.cuenta "
                          "HAVING sum(m.cargo - m.abono) <> 0) x"),
              "");
    ExpectLoanPaymentsConsistent(m_dbName);
}

// A savings product's tax account may change, or go with the tax itself, after a cash deposit paid the tax: the
// deposit cancelled afterwards returns the tax from the account its entry credited, so each account nets to
// nothing again. Each transaction taxes the account twice, so each tax movement is told from the other by its
// own line; an entry whose tax line was changed by hand refuses the cancellation.
TEST_F(CancelTest, ADepositsTaxIsReturnedFromTheAccountItWasBookedTo)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const long folios[] = {4202, 4203, 4204};
    std::vector<long> transacciones;
    for (size_t i = 0; i < std::size(folios); ++i) {
        AddDeposit(cuenta, "AA", 20000);
        AddDeposit(cuenta, "AA", 1000);
        AddCount(15, 1, 21000);
        transacciones.push_back(Post(21000).TransaccionID);
    }
    auto producto = [](const std::function<void(cProductoP&)>& cambio) {
        return [cambio](long) {
            cProductoP aa;
            aa.SetProductoID("AA");
            aa.Load();
            cambio(aa);
            aa.Modified = 1;
            aa.Update();
        };
    };
    struct
    {
        const char* name;
        std::function<void(long transaccion)> cambio;
        const char* refusal;
    } cases[] = {
        {"another tax account", producto([](cProductoP& p) { p.SetCuentaIDE("230101"); }), nullptr},
        {"the tax no longer applied, no account", producto([](cProductoP& p) {
             p.AplicaIDE = 0;
             p.SetCuentaIDE("");
         }),
         nullptr},
        {"the entry's second tax line changed by hand",
         [this](long transaccion) {
             AdminExec("UPDATE movipoliza SET concepto = 'IDE AJUSTE' WHERE movipolizaid = (SELECT max(m.movipolizaid) "
                       "FROM movipoliza m JOIN transaccion x ON x.polizaid = m.polizaid WHERE x.sucursalid = 1 AND "
                       "x.transaccionid = " + Str(transaccion) + " AND m.concepto = 'IDE AA' AND m.abono > 0)");
         },
         "El folio ADM-4204 no puede cancelarse: su póliza ya no tiene el renglón del IDE del contrato 5"},
    };
    ASSERT_EQ(std::size(cases), std::size(folios));
    for (size_t i = 0; i < std::size(folios); ++i) {
        SCOPED_TRACE(cases[i].name);
        const long folio = folios[i];
        const std::string entries =
            "SELECT x.polizaid FROM transaccion x WHERE x.sucursalid = 1 AND x.transaccionid = " +
            Str(transacciones[i]) + " UNION SELECT c.polizaid FROM cancelacionfolio c JOIN folio f USING (folioid) "
            "WHERE f.sucursalid = 1 AND f.folio = " + Str(folio);
        // Both deposits paid tax, credited to AA's tax account as the demo has it.
        ASSERT_EQ(AdminScalar("SELECT string_agg(rtrim(m.cuenta) || ':' || m.abono, ',' ORDER BY m.movipolizaid) "
                              "FROM movipoliza m WHERE m.concepto = 'IDE AA' AND m.abono > 0 AND m.polizaid IN (" +
                              entries + ")"),
                  i == 0 ? "230102:150.00,230102:30.00" : "230102:600.00,230102:30.00");
        cases[i].cambio(transacciones[i]);
        if (cases[i].refusal) {
            Refused(folio, cases[i].refusal);
            continue;
        }
        Cancel(folio);
        EXPECT_EQ(AdminScalar("SELECT string_agg(rtrim(cuenta) || ':' || neto, ',' ORDER BY cuenta) FROM ("
                              "SELECT m.cuenta, sum(m.cargo - m.abono) AS neto FROM movipoliza m "
                              "WHERE m.polizaid IN (" + entries + ") GROUP BY m.cuenta "
                              "HAVING sum(m.cargo - m.abono) <> 0) x"),
                  "");
    }
}

// An investment's funding, cancelled on the folio's own day, goes back to awaiting its deposit only while the
// investment runs. Matured (by today) and not yet processed, it is refused whatever day is typed: the maturity
// process pays it with its interest. Funded 30 days ago, for terms that end yesterday, today and tomorrow.
TEST_F(CancelTest, AnInvestmentFundingGoesBackToAwaitingItsDepositOnlyWhileItRuns)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string dia = AdminScalar("SELECT to_char(current_date - 30, 'YYYY-MM-DD')");
    const cFecha fondeo =
        cFecha().Set(std::stoi(dia.substr(0, 4)), std::stoi(dia.substr(5, 2)), std::stoi(dia.substr(8, 2)));
    struct Case
    {
        int plazo;
        bool vencida;
    };
    for (const Case& k : {Case{29, true}, Case{30, true}, Case{31, false}}) {
        SCOPED_TRACE(k.plazo);
        const ContratoDemo pf = InvestmentOffer(dia, k.plazo);
        const std::string where = " FROM contrato WHERE contratoid = " + Str(pf.contratoID);
        const std::string before = AdminScalar("SELECT saldo || ':' || estatuscontratoid" + where);
        const long folio = FundAtTill(pf, fondeo);
        ASSERT_EQ(AdminScalar("SELECT estatuscontratoid || ':' || (fechavencimiento - current_date)" + where),
                  "1:" + Str(k.plazo - 30));
        if (k.vencida) {
            Refused(folio,
                    "El folio ADM-" + Str(folio) + " no puede cancelarse: la inversión " +
                        AdminScalar("SELECT nocontrato" + where) + " ya venció o fue procesada",
                    fondeo);
            EXPECT_EQ(AdminScalar("SELECT saldo || ':' || estatuscontratoid" + where), "10000.00:1");
        } else {
            Cancel(folio, "ERROR DE CAPTURA", "ADM", fondeo);
            EXPECT_EQ(AdminScalar("SELECT saldo || ':' || estatuscontratoid" + where), before);
            EXPECT_EQ(AdminScalar("SELECT string_agg(tipo, ',' ORDER BY movimientocontratoid) FROM movimientocontrato "
                                  "WHERE contratoid = " + Str(pf.contratoID)),
                      "INV,CIN");
        }
    }
}

// Its funding cancelled while it runs, an investment awaits its deposit again; funded again at the till, that
// funding too goes back while the investment runs (the first cancellation's contra touched nothing of it), and is
// refused once the investment matured or its maturity paid it out.
TEST_F(CancelTest, AnInvestmentFundedAgainAfterACancellationIsCancelledAgainOnlyWhileItRuns)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string dia = AdminScalar("SELECT to_char(current_date - 30, 'YYYY-MM-DD')");
    const cFecha fondeo = Date(dia);
    // The term runs out today, as if the days had gone by since the second funding.
    const auto vence = [this](const std::string& contrato) {
        AdminExec("UPDATE contrato SET fechavencimiento = current_date WHERE contratoid = " + contrato);
    };
    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> luego; // what happens to the investment after its second funding
        // The refusal around the investment's number; none when it is cancelled.
        const char* antes;
        const char* despues;
    };
    const Case cases[] = {
        {"while it runs", [](const std::string&) {}, nullptr, nullptr},
        {"matured", vence, u8"la inversión ", u8" ya venció o fue procesada"},
        {"processed",
         [&](const std::string& contrato) {
             vence(contrato);
             AdminExec("SELECT fretiroinversion((SELECT clave FROM cliente WHERE clienteid = " + Str(cliente) + "), " +
                       contrato + ", 'ADM', to_char(current_date, 'DD/MM/YYYY'), 'PF', 0, 0, 0, 0, 0)");
         },
         "el contrato PF ", u8" quedaría con saldo negativo (-10000.00)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ContratoDemo pf = InvestmentOffer(dia, 31);
        const std::string contrato = Str(pf.contratoID);
        const std::string where = " FROM contrato WHERE contratoid = " + contrato;
        const std::string tipos = "SELECT string_agg(tipo, ',' ORDER BY movimientocontratoid) FROM movimientocontrato "
                                  "WHERE contratoid = " + contrato;
        Cancel(FundAtTill(pf, fondeo), "ERROR DE CAPTURA", "ADM", fondeo);
        ASSERT_EQ(AdminScalar("SELECT saldo || ':' || estatuscontratoid" + where), "0.00:4");

        const long folio = FundAtTill(pf, fondeo);
        ASSERT_EQ(AdminScalar("SELECT saldo || ':' || estatuscontratoid" + where), "10000.00:1");
        k.luego(contrato);
        const std::string state = AdminScalar("SELECT saldo || ':' || estatuscontratoid" + where);
        if (k.antes) {
            Refused(folio,
                    "El folio ADM-" + Str(folio) + " no puede cancelarse: " + k.antes +
                        AdminScalar("SELECT nocontrato" + where) + k.despues,
                    fondeo);
            EXPECT_EQ(AdminScalar("SELECT saldo || ':' || estatuscontratoid" + where), state);
        } else {
            Cancel(folio, "ERROR DE CAPTURA", "ADM", fondeo);
            EXPECT_EQ(AdminScalar("SELECT saldo || ':' || estatuscontratoid" + where), "0.00:4");
            EXPECT_EQ(AdminScalar(tipos), "INV,CIN,INV,CIN");
        }
    }
}

TEST_F(CancelTest, RefusalsWriteNothingAndNoSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    AddDeposit(cuenta, "AA", 800);
    AddCount(15, 1, 800);
    Post(800);

    // No to the question: nothing sent, no transaction begun.
    {
        gSerie = "ADM";
        dlgCancelarFolio dlg(nullptr);
        Key(dlg, 4202);
        EchoCapture echo;
        wxTEST_DIALOG(Cancelar(dlg), ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_NO));
        for (const std::string& line : echo.Lines()) {
            EXPECT_EQ(line.find("BEGIN"), std::string::npos) << line;
            EXPECT_EQ(line.find("fcancelafolio"), std::string::npos) << line;
        }
        EXPECT_EQ(AdminScalar("SELECT cancelado FROM folio WHERE folio = 4202"), "0");
    }
    // A folio that does not exist is not cancelled, silently.
    {
        dlgCancelarFolio dlg(nullptr);
        Key(dlg, 999999);
        NO_DIALOG(Cancelar(dlg));
    }

    // The deposit withdrawn meanwhile.
    const double saldo = Number("SELECT saldo FROM contrato WHERE contratoid = " + Str(cuenta.contratoID));
    AddWithdrawal(cuenta, "AA", saldo);
    AddCount(15, -1, saldo);
    Post(-saldo);
    Refused(4202, "El folio ADM-4202 no puede cancelarse: el contrato AA 5 quedaría con saldo negativo (-800.00)");
    AddDeposit(cuenta, "AA", saldo);
    AddCount(15, 1, saldo);
    Post(saldo);

    // A closed period.
    AdminExec("UPDATE periodo SET abierto = false WHERE sucursalid = 1 AND ejercicio = 2026 AND periodo = 6");
    Refused(4202, "El folio ADM-4202 no puede cancelarse: el periodo 06/2026 de la sucursal 1 no está abierto");
    AdminExec("UPDATE periodo SET abierto = true WHERE sucursalid = 1 AND ejercicio = 2026 AND periodo = 6");

    // The fifth argument is always the teller's own serie, whatever serie names the folio.
    const auto lines = Cancel(4202, "", "adm");
    EXPECT_TRUE(Contains(lines, "select * from fcancelafolio( '2026-06-15', 'adm', 4202, '', 'ADM');")) << lines.back();
    // A second cancellation.
    Refused(4202, "El folio ADM-4202 ya está cancelado");
}

// A deposit cancelled with an earlier date takes the money out of every day since that date: refused when a
// later withdrawal spent it, until the date typed is one from which the days still hold it. Today's comparison
// stays first, with its own message. An account of its own: 1,000.00 in on the 15th of June (folio D1), out
// on the 20th, in again on the 22nd (D2) and on the 25th (D3); the cases run in order.
TEST_F(CancelTest, ABackdatedCancellationMustLeaveEveryDaySinceCovered)
{
    const std::string where = " FROM contrato c WHERE c.productopid = 'AA' AND c.estatuscontratoid = 1 AND "
                              "zsaldocomprometido(c) = 0 AND NOT EXISTS (SELECT 1 FROM movimientocontrato m WHERE "
                              "m.contratoid = c.contratoid) ORDER BY c.contratoid LIMIT 1";
    ContratoDemo a;
    a.contratoID = static_cast<int32_t>(Number("SELECT c.contratoid" + where));
    a.clienteID = static_cast<int32_t>(Number("SELECT c.clienteid" + where));
    ASSERT_GT(a.contratoID, 0) << "the demo data has no account without movements";
    const std::string contrato = "AA " + AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " +
                                                     Str(a.contratoID));
    auto junio = [](int dia) { return cFecha().Set(2026, 6, dia); };
    auto post = [&](const cFecha& dia) {
        cTransaccion t;
        t.SetFecha(dia);
        BeginTransaction();
        t.Post();
        CommitTransaction();
        const long folio = t.LoadFolioInicial(t.TransaccionID);
        cTransaccion().Clear();
        return folio;
    };
    AddDeposit(a, "AA", 1000);
    const long d1 = post(junio(15));
    AddWithdrawal(a, "AA", 1000);
    post(junio(20));
    AddDeposit(a, "AA", 1000);
    const long d2 = post(junio(22));
    AddDeposit(a, "AA", 1000);
    const long d3 = post(junio(25));

    auto negativo = [&](long folio, const std::string& al) {
        return "El folio ADM-" + Str(folio) + " no puede cancelarse: el contrato " + contrato +
               " quedaría con saldo negativo" + al + " (-1000.00)";
    };
    struct Case
    {
        const char* name;
        long folio;
        cFecha dia;
        std::string refusal; // empty: cancelled
    };
    const Case cases[] = {
        {"D1 on its own day, before the withdrawal it funds", d1, junio(15), negativo(d1, " al 20/06/2026")},
        {"D1 dated between it and the withdrawal", d1, junio(18), negativo(d1, " al 20/06/2026")},
        {"D1 dated after the withdrawal, before D2", d1, junio(21), negativo(d1, " al 21/06/2026")},
        {"D1 dated on D2's day", d1, junio(22), ""},
        {"D2 on its own day, now that it covers the withdrawal", d2, junio(22), negativo(d2, " al 22/06/2026")},
        {"D2 today", d2, Today(), ""},
        {"D3 today, today's balance spent", d3, Today(), negativo(d3, "")},
        {"D3 on its own day, today's balance spent", d3, junio(25), negativo(d3, "")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.refusal.empty())
            Cancel(k.folio, "ERROR DE CAPTURA", "ADM", k.dia);
        else
            Refused(k.folio, k.refusal, k.dia);
    }
    EXPECT_EQ(AdminScalar("SELECT saldo FROM contrato WHERE contratoid = " + Str(a.contratoID)), "0.00");
    // No day since the first deposit closes below zero.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM generate_series(date '2026-06-01', current_date, interval '1 day') d "
                          "WHERE (SELECT coalesce(sum(m.importe), 0) FROM movimientocontrato m WHERE m.contratoid = " +
                          Str(a.contratoID) + " AND m.fecha <= d) < 0"),
              "0");
}

// The window's date stays editable (it starts on today), but a cancellation dated another day moves the
// operation date, which is module 315's as in the teller window: the demo teller, holding every cash module but
// that one, cancels on today's date only; the server refuses the folio's day, the window shows it and nothing is
// written. Holding 315, the teller cancels on the folio's day.
TEST_F(CancelTest, ACancellationDatedAnotherDayNeedsTheRightToMoveTheOperationDate)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    std::vector<long> folios;
    for (double importe : {300.0, 400.0}) {
        AddDeposit(cuenta, "AA", importe);
        AddCount(15, 1, importe);
        folios.push_back(Post(importe).FolioInicial);
    }
    ASSERT_NO_FATAL_FAILURE(ReopenSessionAs("cajera"));
    gSerie = "CAJ";
    const cFecha hoy = Today();
    struct Case
    {
        const char* name;
        long folio;
        bool derecho;
        cFecha dia;
        const char* refusal; // nullptr: cancelled
    } cases[] = {
        {"the folio's day, without 315", folios[0], false, Day(),
         "No tiene permiso para cambiar la fecha de operación"},
        {"today, without 315", folios[0], false, hoy, nullptr},
        {"the folio's day, with 315", folios[1], true, Day(), nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.derecho)
            AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('CAJ', 315, 1) "
                      "ON CONFLICT (serie, moduloid) DO UPDATE SET permiso = 1");
        const std::string rows = Rows();
        dlgCancelarFolio dlg(nullptr);
        EXPECT_TRUE(dlg.Fecha()->IsEnabled());
        Key(dlg, k.folio, "ERROR DE CAPTURA", "ADM", k.dia);
        EchoCapture echo;
        if (k.refusal) {
            wxTEST_DIALOG(Cancelar(dlg), ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_YES),
                          ExpectMessage("Error", k.refusal));
            EXPECT_EQ(TransactionDepth, 0);
            EXPECT_EQ(Rows(), rows);
        } else {
            wxTEST_DIALOG(Cancelar(dlg), ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_YES),
                          ExpectMessage("Información", "Registro Exitoso"));
            EXPECT_EQ(AdminScalar("SELECT c.fecha || '|' || c.serie FROM cancelacionfolio c JOIN folio f USING "
                                  "(folioid) WHERE f.serie = 'ADM' AND f.folio = " + Str(k.folio)),
                      std::string(k.dia.TextoSQL) + "|CAJ");
        }
        EXPECT_TRUE(Contains(echo.Lines(), "select * from fcancelafolio( '" + std::string(k.dia.TextoSQL) +
                                               "', 'ADM', " + Str(k.folio) + ", 'ERROR DE CAPTURA', 'CAJ');"));
    }
}

TEST_F(CancelTest, TwoSessionsCancellingOneFolioAtOnceOnlyOneDoes)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    AddDeposit(cuenta, "AA", 300);
    AddCount(15, 1, 300);
    Post(300);
    // The demo's own cancellations are not counted.
    const int cancelled = std::stoi(AdminScalar("SELECT count(*) FROM cancelacionfolio"));
    PGconn* first = OpenConnection(false);
    PGconn* second = OpenConnection(false);
    ASSERT_EQ(PQstatus(first), CONNECTION_OK);
    ASSERT_EQ(PQstatus(second), CONNECTION_OK);
    const char* cancel = "SELECT * FROM fcancelafolio('2026-06-15', 'ADM', 4202, 'DOBLE', 'ADM')";
    PQclear(PQexec(first, "BEGIN"));
    PGresult* r1 = PQexec(first, cancel);
    EXPECT_EQ(PQresultStatus(r1), PGRES_TUPLES_OK) << PQresultErrorMessage(r1);
    PQclear(r1);
    // The second waits on the folio's lock until the first commits, then finds it cancelled.
    PQclear(PQexec(second, "BEGIN"));
    ASSERT_EQ(PQsendQuery(second, cancel), 1);
    for (int i = 0; i < 1200 && AdminScalar("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                           "AND query LIKE '%fcancelafolio%'") != "1"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PGresult* c1 = PQexec(first, "COMMIT");
    EXPECT_EQ(PQresultStatus(c1), PGRES_COMMAND_OK);
    PQclear(c1);
    PGresult* r2 = PQgetResult(second);
    EXPECT_EQ(PQresultStatus(r2), PGRES_FATAL_ERROR);
    EXPECT_NE(std::string(PQresultErrorMessage(r2)).find(Latin1("El folio ADM-4202 ya está cancelado")), std::string::npos)
        << PQresultErrorMessage(r2);
    PQclear(r2);
    while (PGresult* rest = PQgetResult(second)) PQclear(rest);
    PQclear(PQexec(second, "ROLLBACK"));
    PQfinish(first);
    PQfinish(second);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM cancelacionfolio"), std::to_string(cancelled + 1));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movimientocontrato WHERE tipo = 'CDE' AND fecha = '2026-06-15'"), "1");
}

// Taking a deposit or an investment's funding back is a withdrawal of that money: refused where it would leave the
// contract less than what pledges of loans still owed hold (the second loan's, authorised), allowed down to it, and
// as before where nothing is pledged. The loan's reciprocity is no pledge: a deposit posted by mistake into an
// account already short of it is taken back, though withdrawals still keep it. A disbursement taken back leaves
// the client's own money as it was before it, however much a pledge holds.
TEST_F(CancelTest, TakingMoneyBackLeavesWhatAPledgeHolds)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string aa = "AA " + AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " +
                                               Str(cuenta.contratoID));
    const std::string hoy = AdminScalar("SELECT current_date::text");
    enum Folio { Deposito, Inversion, Entrega };
    const struct
    {
        const char* what;
        Folio folio;
        const char* valor; // the pledge, over the contract's balance once the folio is posted; nullptr: none
        const char* reciprocidad; // the loan's, over the account's balance before the folio; nullptr: none
        bool refused;
    } cases[] = {
        {"a deposit the pledge holds", Deposito, "saldo", nullptr, true},
        {"a deposit the pledge holds, the reciprocity above the balance too", Deposito, "saldo", "saldo + 1000", true},
        {"a deposit, the pledge holding what stays", Deposito, "saldo - 800", nullptr, false},
        {"a deposit, nothing pledged", Deposito, nullptr, nullptr, false},
        {"a deposit by mistake into an account short of the reciprocity", Deposito, nullptr, "saldo + 800", false},
        {"an investment's funding, pledged", Inversion, "1000", nullptr, true},
        {"a disbursement into an account pledged beyond it", Entrega, "saldo + 5000", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdminExec("DELETE FROM garantia WHERE prestamoid = " + Str(prestamoB));
        AdminExec("UPDATE prestamo SET reciprocidad = (SELECT " + std::string(c.reciprocidad ? c.reciprocidad : "0") +
                  " FROM contrato WHERE contratoid = " + Str(cuenta.contratoID) + ") WHERE prestamoid = " +
                  Str(prestamoB));
        ContratoDemo destino = cuenta;
        cFecha dia = Day();
        const auto pledge = [&](int tipo) {
            if (!c.valor) return;
            AdminExec("SELECT igarantia(" + Str(prestamoB) + ", " + Str(tipo) + ", " + Str(destino.contratoID) +
                      ", 0, '', '', '', '', (SELECT " + c.valor + " FROM contrato WHERE contratoid = " +
                      Str(destino.contratoID) + "), 0, '', 0, 0, 0, '', '', '', '', '')");
        };
        long folio = 0;
        if (c.folio == Deposito) {
            AddDeposit(cuenta, "AA", 800);
            AddCount(15, 1, 800);
            folio = Post(800).FolioInicial;
            pledge(2);
        } else if (c.folio == Inversion) {
            destino.clienteID = cliente;
            destino.monto = 10000;
            destino.contratoID = std::stoi(AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, " + Str(cliente) +
                                                       ", 'ADM', 0, 0, '" + hoy + "', (date '" + hoy +
                                                       "' + 90)::text, 10000, 6.50, 1, '', 0, 0, 0, 4)"));
            AddInvestment(destino, "PF", 10000);
            AddCount(15, 1, 10000);
            dia = Today();
            cTransaccion t;
            t.SetFecha(dia);
            t.Efectivo = 10000;
            BeginTransaction();
            t.Post();
            CommitTransaction();
            folio = t.LoadFolioInicial(t.TransaccionID);
            cTransaccion().Clear();
            pledge(5);
        } else {
            // Pledged before it is paid out: a disbursed loan's pledge stays as it is.
            pledge(2);
            AddDisbursement(prestamoB, 5000);
            folio = Post(0).FolioInicial;
        }
        const std::string where = " FROM contrato k WHERE k.contratoid = " + Str(destino.contratoID);
        const std::string held = AdminScalar("SELECT zsaldocomprometido(k)" + where);
        const std::string saldo = AdminScalar("SELECT saldo" + where);
        if (c.refused) {
            const std::string queda =
                AdminScalar("SELECT saldo - (SELECT sum(importe) FROM movimientocontrato m JOIN folio f USING "
                            "(folioid) WHERE m.contratoid = k.contratoid AND f.serie = 'ADM' AND f.folio = " +
                            Str(folio) + ")" + where);
            const std::string contrato =
                c.folio == Deposito ? aa : "PF " + AdminScalar("SELECT nocontrato" + where);
            const std::string pledged = AdminScalar("SELECT sum(valorcomercial) FROM garantia WHERE contratoid = " +
                                                    Str(destino.contratoID));
            Refused(folio, "El folio ADM-" + Str(folio) + " no puede cancelarse: el contrato " + contrato +
                               " quedaría con " + queda + ", menos de los " + pledged +
                               " comprometidos en garantías de préstamos sin liquidar",
                    dia);
            EXPECT_EQ(AdminScalar("SELECT saldo" + where), saldo);
        } else {
            Cancel(folio, "ERROR DE CAPTURA", "ADM", dia);
            EXPECT_NE(AdminScalar("SELECT saldo" + where), saldo);
        }
        // A withdrawal still keeps the reciprocity.
        if (c.reciprocidad && !c.valor) {
            EXPECT_EQ(held, AdminScalar("SELECT reciprocidad FROM prestamo WHERE prestamoid = " + Str(prestamoB)));
        }
        EXPECT_EQ(AdminScalar("SELECT zsaldocomprometido(k)" + where), held);
    }
}

// A disbursement taken back takes its money out of the account: the client's own money left there must still
// cover what other loans pledge of it. All of it pledged to the first loan, in force, and the second loan paid
// out into the account: a withdrawal since (allowed, out of the payout) makes taking the payout back refused
// until the money is back; nothing withdrawn, it goes back even with a pledge of the second loan's own that only
// its payout covered.
TEST_F(CancelTest, TakingADisbursementBackLeavesWhatOtherLoansPledge)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    AdminExec("UPDATE prestamo SET reciprocidad = 0 WHERE prestamoid IN (" + Str(prestamoA) + ", " + Str(prestamoB) +
              ")");
    const std::string where = " FROM contrato k WHERE k.contratoid = " + Str(cuenta.contratoID);
    const auto pledge = [&](int32_t prestamo, const std::string& valor) {
        AdminExec("SELECT igarantia(" + Str(prestamo) + ", 2, " + Str(cuenta.contratoID) + ", 0, '', '', '', '', " +
                  valor + ", 0, '', 0, 0, 0, '', '', '', '', '')");
    };
    const std::string propio = AdminScalar("SELECT saldo" + where);
    pledge(prestamoA, propio);
    const std::string aa = "AA " + AdminScalar("SELECT nocontrato" + where);
    const struct
    {
        const char* what;
        double retiro; // withdrawn after the payout
        const char* garantia; // the second loan's own pledge, taken before its payout; nullptr: none
        bool refused;
    } cases[] = {
        {"withdrawn since, out of the money the first loan's pledge holds", 500, nullptr, true},
        {"nothing withdrawn since", 0, nullptr, false},
        {"nothing withdrawn, the loan's own pledge held by its payout", 0, "1000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdminExec("DELETE FROM garantia WHERE prestamoid = " + Str(prestamoB));
        if (c.garantia) pledge(prestamoB, c.garantia);
        AddDisbursement(prestamoB, 5000);
        const long folio = Post(0).FolioInicial;
        if (c.retiro > 0) {
            AddWithdrawal(cuenta, "AA", c.retiro);
            AddCount(15, -1, c.retiro);
            Post(-c.retiro);
        }
        if (c.refused) {
            const std::string queda = AdminScalar("SELECT saldo - 5000" + where);
            Refused(folio, "El folio ADM-" + Str(folio) + " no puede cancelarse: el contrato " + aa +
                               " quedaría con " + queda + ", menos de los " + propio +
                               " comprometidos en garantías de préstamos sin liquidar");
            EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + Str(prestamoB)), "3");
            // The money back, the payout goes back too.
            AddDeposit(cuenta, "AA", c.retiro);
            AddCount(15, 1, c.retiro);
            Post(c.retiro);
        }
        Cancel(folio);
        EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + Str(prestamoB)), "2");
        EXPECT_EQ(AdminScalar("SELECT saldo" + where), propio);
    }
}

} // namespace
