// The processes a user starts from the windows, over the demo's 2026: each run as its window runs it (one
// command a row, each row committed on its own, the walk stopped at the first refusal), then again with the
// same rows, as a second press of the button or a run the next day for the same period. The second run leaves
// everything as the first left it, or is refused; a run stopped at a row leaves the rows before it whole and
// the rows after it untouched; two users starting it at once do no row twice.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"

namespace {

// What the processes write and the reports that show it.
std::vector<PastDateReport> Estado()
{
    const std::string hoy = "to_char(current_date, 'DD/MM/YYYY')";
    return {
        {"entries", "SELECT polizaid, sucursalid, periodoid, fecha, tipo, numero, concepto, origen, cancelada "
                    "FROM poliza", {0}, {}},
        {"lines by account", "SELECT polizaid, cuenta, sum(cargo), sum(abono), count(*) FROM movipoliza GROUP BY 1, 2",
         {0, 1}, {}},
        {"contracts", "SELECT contratoid, estatuscontratoid, saldo, monto, tasa, fechacontrato, fechavencimiento, "
                      "fechaultimopagointeres FROM contrato", {0}, {}},
        {"contract movements", "SELECT movimientocontratoid, contratoid, tipo, importe, fecha, folioid "
                               "FROM movimientocontrato", {0}, {}},
        {"maturities", "SELECT * FROM vencimientoinversion", {0, 1}, {}},
        {"loans' accrual dates", "SELECT prestamoid, estatusprestamoid, fechadevengo FROM prestamo", {0}, {}},
        {"loan accruals", "SELECT prestamoid, fechainicial, fechafinal, vigente, vencido, orden, polizaid "
                          "FROM devengoprestamo", {0, 1}, {}},
        {"schedules", "SELECT amortizacionid, interesdevengado, devengadosaldado, interesorden, ordensaldado "
                      "FROM amortizacion", {0}, {}},
        {"periods", "SELECT sucursalid, ejercicio, periodo, periodoid, abierto, serie, fechaestatus FROM periodo",
         {0, 1, 2}, {}},
        {"years", "SELECT sucursalid, ejercicio, cerrado, fechacierre, seriecierre FROM ejercicio", {0, 1}, {}},
        {"trial balance of the month", "select * from sbalanza(2026,12,'0','99999',0,1);", {0}, {}},
        {"investments due", "select * from sprocesarvencimientos(0);", {0}, {}},
        {"loan accrual list", "select * from sdevengamientoprestamo('01/01/2026', " + hoy + ");", {0}, {}},
        {"savings accrual enquiry", "select * from sdevengacapconsultasaldos(11);", {0}, {}},
    };
}

// A process: what it finds to do, one command a row as its window sends it.
struct Proceso
{
    const char* what;
    std::string filas;
};

std::vector<Proceso> Procesos()
{
    return {
        {"loan accrual", "SELECT format('select * from devengaprestamo(%s);', d.prestamoid) "
                         "FROM sdevengamientoprestamo('01/01/2026', to_char(current_date, 'DD/MM/YYYY')) d"},
        // The ones whose action at maturity reinvests are reinvested, as the list ticks them.
        {"investments at maturity",
         "SELECT format('select * from fretiroinversion(%L,%s,%L,%L,%L,%s,%s,%s,%s,%s);', v.clave, v.contratoid, "
         "'ADM', to_char(current_date, 'DD/MM/YYYY'), v.productopid, v.monto, v.interesneto, v.isr, v.diasp, "
         "CASE WHEN v.accionvencimiento IN (3, 4) THEN 1 ELSE 0 END) FROM sprocesarvencimientos(0) v"},
        {"month close", "SELECT 'select pcierraperiodo(1, 2026, 11, ''ADM'');'"},
        {"month opened again", "SELECT 'select pabreperiodo(1, 2026, 11, ''ADM'');'"},
        {"balance transfer", "SELECT 'select * from ptraspasasaldos(1,''540104'',''540103'');'"},
    };
}

class ProcessesTwiceTest : public PastDateReportsFixture
{
protected:
    void TearDown() override
    {
        for (PGconn* c : m_sesiones) PQfinish(c);
        PastDateReportsFixture::TearDown();
    }

    PGconn* Sesion()
    {
        m_sesiones.push_back(OpenConnection());
        return m_sesiones.back();
    }

    std::vector<std::string> Filas(const std::string& sql) const
    {
        std::vector<std::string> out;
        for (const auto& r : AdminRows(sql)) out.push_back(r[0]);
        return out;
    }

    // The window's walk: each row in its own transaction, stopped at the first refusal, which it returns.
    static std::string Corre(PGconn* c, const std::vector<std::string>& filas, size_t* hechas = nullptr)
    {
        size_t n = 0;
        for (const std::string& sql : filas) {
            EXPECT_EQ(ExecOn(c, "BEGIN"), "");
            const SqlOutcome r = RunOn(c, sql);
            if (!r.ok) {
                ExecOn(c, "ROLLBACK");
                if (hechas) *hechas = n;
                return r.text;
            }
            EXPECT_EQ(ExecOn(c, "COMMIT"), "");
            ++n;
        }
        if (hechas) *hechas = n;
        return "";
    }

    void ExpectInvariants()
    {
        ExpectLedgerConsistent(m_dbName);
        ExpectContractBalancesConsistent(m_dbName);
        ExpectInvestmentsConsistent(m_dbName);
        ExpectLoanPaymentsConsistent(m_dbName);
        EXPECT_EQ(CountLineProblems(m_dbName), std::vector<std::string>());
        EXPECT_EQ(PortfolioProblems(m_dbName, AdminScalar("SELECT current_date::text")), std::vector<std::string>());
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM zverificacontabilidad()"), "0");
    }

    std::vector<PGconn*> m_sesiones;
};

} // namespace

TEST_F(ProcessesTwiceTest, EachProcessRunTwiceDoesWhatItDoesOnce)
{
    PGconn* sesion = Sesion();
    const std::vector<PastDateReport> estado = Estado();
    for (const Proceso& p : Procesos()) {
        SCOPED_TRACE(p.what);
        const std::vector<std::string> filas = Filas(p.filas);
        ASSERT_FALSE(filas.empty());
        ASSERT_EQ(Corre(sesion, filas), "");
        const Taken una = TakeReports(estado);
        // A second press finds every row done: refused, or nothing left to do.
        Corre(sesion, filas);
        ExpectReportsAsBefore(estado, una);
        // Or the next day's list for the same period: nothing left in it.
        Corre(sesion, Filas(p.filas));
        ExpectReportsAsBefore(estado, una);
    }
    ExpectInvariants();
}

// A loan's payout cancelled while the accrual walks the list: the loans before it stay accrued, it and the ones
// after it are not touched; delivered again, the next run accrues every loan once.
TEST_F(ProcessesTwiceTest, AnAccrualStoppedAtALoanLeavesNoHalfAndTheNextRunEndsIt)
{
    PGconn* sesion = Sesion();
    const std::string lista = Procesos()[0].filas;
    const std::vector<std::string> filas = Filas(lista);
    const std::string roto = "25"; // PI00017, no payments yet, halfway down the list
    size_t en = 0;
    while (en < filas.size() && filas[en] != "select * from devengaprestamo(" + roto + ");") ++en;
    ASSERT_GT(en, 0u);
    ASSERT_LT(en + 1, filas.size());
    const std::string folio = AdminScalar("SELECT f.folio FROM movimientocontrato m JOIN folio f USING (folioid) "
                                          "WHERE m.tipo = 'DIS' AND m.referenciaid = " + roto);
    ASSERT_EQ(ExecOn(sesion, "SELECT fcanceladispercion(current_date::text, 'ADM', " + folio +
                                 ", 'ERROR DE CAPTURA', 'ADM')").rfind("ERROR", 0),
              std::string::npos);

    size_t hechas = 0;
    EXPECT_NE(Corre(sesion, filas, &hechas).find("no ha sido entregado"), std::string::npos);
    EXPECT_EQ(hechas, en);
    const std::string devengados = "SELECT string_agg(p.prestamoid::text, ' ' ORDER BY p.prestamoid) FROM prestamo p "
                                   "WHERE p.fechadevengo IS NOT NULL";
    {
        std::vector<std::string> antes;
        for (size_t i = 0; i < en; ++i) antes.push_back(filas[i].substr(30, filas[i].size() - 32));
        std::sort(antes.begin(), antes.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a) < std::stoi(b);
        });
        std::string esperado;
        for (const std::string& id : antes) esperado += (esperado.empty() ? "" : " ") + id;
        EXPECT_EQ(AdminScalar(devengados), esperado);
    }
    // Every accrual recorded has its date moved and its entry whole.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM prestamo p WHERE p.fechadevengo IS DISTINCT FROM "
                          "(SELECT max(d.fechafinal) FROM devengoprestamo d WHERE d.prestamoid = p.prestamoid)"),
              "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza z WHERE z.origen = 'DEVENGO' AND NOT zcuadrada(z.polizaid)"),
              "0");

    // Delivered again, the list run again: every loan accrued to today exactly once.
    const std::string entrega = AdminScalar("SELECT format('SELECT fdispersacredito(0, %s, 0, 0, ''ADM'', "
                                            "current_date::text, ''AA'', 0, 0, %s, %s)', p.clienteid, p.prestamoid, "
                                            "p.monto) FROM prestamo p WHERE p.prestamoid = " + roto);
    const std::string entregado = ExecOn(sesion, entrega);
    ASSERT_EQ(entregado.rfind("ERROR", 0), std::string::npos) << entregado;
    ASSERT_EQ(Corre(sesion, Filas(lista)), "");
    const std::vector<PastDateReport> estado = Estado();
    const Taken una = TakeReports(estado);
    ASSERT_EQ(Corre(sesion, Filas(lista)), "");
    ExpectReportsAsBefore(estado, una);
    // No day twice: each loan's accruals follow one another from its delivery to its accrual date.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM (SELECT d.fechainicial, lag(d.fechafinal) OVER w AS anterior, "
                          "p.fechaentrega, row_number() OVER w AS n FROM devengoprestamo d JOIN prestamo p "
                          "USING (prestamoid) WINDOW w AS (PARTITION BY d.prestamoid ORDER BY d.fechainicial)) x "
                          "WHERE x.fechainicial <> CASE WHEN x.n = 1 THEN x.fechaentrega ELSE x.anterior END + 1"),
              "0");
    ExpectInvariants();
}

// Two users start the same process at once: the second waits for the first and then finds nothing to do, or is
// refused; no row is done twice.
TEST_F(ProcessesTwiceTest, TwoUsersStartingAProcessAtOnceDoNoRowTwice)
{
    const std::vector<PastDateReport> estado = Estado();
    std::vector<Proceso> procesos = Procesos();
    procesos.resize(2);
    // The year's close wants every month closed first.
    procesos.push_back({"months closed", "SELECT format('select pcierraperiodo(1, 2026, %s, ''ADM'');', m) "
                                         "FROM generate_series(1, 12) m"});
    procesos.push_back({"year close", "SELECT 'select * from pcierraejercicio(''320301'', ''ADM'', 2026);'"});
    for (const Proceso& p : procesos) {
        SCOPED_TRACE(p.what);
        const std::vector<std::string> filas = Filas(p.filas);
        ASSERT_FALSE(filas.empty());
        PGconn* uno = Sesion();
        PGconn* otro = Sesion();
        for (const std::string& sql : filas) {
            ASSERT_EQ(ExecOn(uno, "BEGIN"), "");
            const SqlOutcome primero = RunOn(uno, sql);
            ASSERT_TRUE(primero.ok) << primero.text;
            SqlOutcome segundo;
            std::thread t([&] { segundo = RunOn(otro, sql); });
            const bool espera = WaitsOnLock(otro);
            EXPECT_EQ(ExecOn(uno, "COMMIT"), "");
            t.join();
            EXPECT_TRUE(espera) << sql;
            // Refused, nothing left to do, or (a period closed) the same answer.
            EXPECT_TRUE(!segundo.ok || segundo.text.empty() || segundo.text == primero.text)
                << sql << ": " << segundo.text;
        }
        const Taken una = TakeReports(estado);
        Corre(uno, filas);
        ExpectReportsAsBefore(estado, una);
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza WHERE origen = 'CIERRE'"), "1");
    ExpectInvariants();
}
