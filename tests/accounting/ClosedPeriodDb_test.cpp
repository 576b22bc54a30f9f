// A closed month stays as it was closed: October 2026 of the demo's history (loans paying, deposits, investments,
// bank movements), closed in every branch through the periods window's function with November onwards open;
// then everything a user may try on it through the functions the windows call, and October's reports again.
// Each try is refused, writing nothing, or by its rule acts on an open month and leaves October as it was.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <string>
#include <vector>
#include "common/Session.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "support/SecondBranch.h"

namespace {

using Report = PastDateReport;

const char* const kDias =
    "generate_series(date '2026-10-01', date '2026-10-31', interval '1 day') d";

// October's reports as their windows ask for them.
const Report kReports[] = {
    {"sbalanza", "SELECT * FROM sbalanza(2026, 10, '0', '99999', 0, 1)", {}, {}},
    {"sbalanza, all branches", "SELECT * FROM sbalanza(2026, 10, '0', '99999', 0, 0)", {}, {}},
    {"sbalanza, branch 2", "SELECT * FROM sbalanza(2026, 10, '0', '99999', 0, 2)", {}, {}},
    {"rsaldoctas", "SELECT * FROM rsaldoctas(2026, 10, '0', '99999', 0, 1)", {}, {}},
    {"sauxiliar", "SELECT * FROM sauxiliar(2026, 10, '1', 1)", {}, {}},
    {"rauxiliarmovx",
     "SELECT * FROM rauxiliarmovx(0, '', '', '2026-10-01', '2026-10-31') ORDER BY cuentaid, fechapoliza, serieid, "
     "nopoliza",
     {}, {}},
    {"spolizas", "SELECT * FROM spolizas(1, 2026, 10, '', '<')", {}, {}},
    {"rdiario", "SELECT * FROM rdiario(1, '2026-10-01', '2026-10-31', '<', '')", {}, {}},
    {"fbalancegeneralxml", "SELECT * FROM fbalancegeneralxml(0, 2026, 10, 0)", {}, {}},
    {"festadoderesultadosxml", "SELECT * FROM festadoderesultadosxml(1, 2026, 10, 0)", {}, {}},
    {"rinteresdev", "SELECT * FROM rinteresdev('01/10/2026', '31/10/2026')", {}, {}},
    {"sdevengamientoahorro", "SELECT * FROM sdevengamientoahorro(0, 2026, 10)", {}, {}},
    {"sdevengamientoinversion", "SELECT * FROM sdevengamientoinversion(0, 2026, 10)", {}, {}},
    {"r01a0111", "SELECT * FROM r01a0111(0, 2026, 10)", {}, {}},
    {"r04c0451", "SELECT * FROM r04c0451(0, 2026, 10)", {}, {}},
    {"cartera_al", "SELECT * FROM cartera_al('2026-10-31', 0) ORDER BY prestamoid", {0}, {}},
    {"rsaldoprestamos", "SELECT * FROM rsaldoprestamos(0, '', '', '2026-10-31', -1, '', '', 0, 0)", {}, {}},
    {"rtabulacion", std::string("SELECT d::date, r.* FROM ") + kDias + ", rtabulacion(0, d::date::text, '') r",
     {0, 1, 5}, {}},
    {"rcortecajaresumen", std::string("SELECT d::date, r.* FROM ") + kDias + ", rcortecajaresumen(0, d::date::text, '') r",
     {0, 1}, {}},
    {"rcortecajatabulacion",
     std::string("SELECT d::date, r.* FROM ") + kDias + ", rcortecajatabulacion(0, d::date::text, '') r", {0, 1}, {}},
    {"rcortecajadetalle", std::string("SELECT d::date, r.* FROM ") + kDias + ", rcortecajadetalle(0, d::date::text, '') r",
     {0, 1, 2, 3, 4}, {}},
    {"captacion_al", "SELECT * FROM captacion_al('2026-10-31', 0) ORDER BY contratoid", {0}, {}},
    {"rsaldosinversiones", "SELECT * FROM rsaldosinversiones(0, '2026-10-31', '', '', '', '')", {0, 2}, {}},
    {"sestadocuenta",
     "SELECT c.clienteid, r.* FROM cliente c, sestadocuenta(0, c.clienteid, 2026, 10) r "
     "WHERE c.clienteid IN (SELECT clienteid FROM contrato UNION SELECT clienteid FROM prestamo) "
     "AND btrim(coalesce(c.clave, '')) <> '' AND c.clienteid > 1 ORDER BY c.clienteid",
     {0, 1, 2}, {}},
    {"sconciliacionbancaria",
     "SELECT q.nocuenta, r.* FROM chequera q, sconciliacionbancaria(0, 2026, 10, '', q.nocuenta, 0) r "
     "ORDER BY q.chequeraid",
     {0, 1}, {}},
    {"smovibanco", "SELECT * FROM smovibanco(0, 2026, 10, '', '')", {0}, {}},
};

// What the tries may leave half-written: every row that carries money, a date or a status.
const char* const kHuella =
    "SELECT string_agg(t || ' ' || n || ' ' || h, ', ' ORDER BY t) FROM ("
    "SELECT 'poliza' t, count(*) n, md5(string_agg(x::text, '' ORDER BY x.polizaid)) h FROM poliza x UNION ALL "
    "SELECT 'movipoliza', count(*), md5(string_agg(x::text, '' ORDER BY x.movipolizaid)) FROM movipoliza x UNION ALL "
    "SELECT 'folio', count(*), md5(string_agg(x::text, '' ORDER BY x.folioid)) FROM folio x UNION ALL "
    "SELECT 'movimientocontrato', count(*), md5(string_agg(x::text, '' ORDER BY x.movimientocontratoid)) "
    "FROM movimientocontrato x UNION ALL "
    "SELECT 'contrato', count(*), md5(string_agg(x::text, '' ORDER BY x.contratoid)) FROM contrato x UNION ALL "
    "SELECT 'prestamo', count(*), md5(string_agg(x::text, '' ORDER BY x.prestamoid)) FROM prestamo x UNION ALL "
    "SELECT 'amortizacion', count(*), md5(string_agg(x::text, '' ORDER BY x.amortizacionid)) FROM amortizacion x "
    "UNION ALL "
    "SELECT 'abonoprestamo', count(*), md5(string_agg(x::text, '' ORDER BY x.abonoprestamoid)) FROM abonoprestamo x "
    "UNION ALL "
    "SELECT 'devengoprestamo', count(*), md5(string_agg(x::text, '' ORDER BY x::text)) FROM devengoprestamo x "
    "UNION ALL "
    "SELECT 'movibanco', count(*), md5(string_agg(x::text, '' ORDER BY x.movibancoid)) FROM movibanco x UNION ALL "
    "SELECT 'chequera', count(*), md5(string_agg(x::text, '' ORDER BY x.chequeraid)) FROM chequera x UNION ALL "
    "SELECT 'inhabil', count(*), md5(string_agg(x::text, '' ORDER BY x.inhabilid)) FROM inhabil x UNION ALL "
    "SELECT 'periodo', count(*), md5(string_agg(x::text, '' ORDER BY x.periodoid)) FROM periodo x) s";

// A balanced manual entry of a branch on a day, in the period of its date, as the entry window saves it.
std::string Asiento(int sucursal, const char* serie, const char* dia, const char* concepto)
{
    const std::string s = std::to_string(sucursal);
    return "SELECT imovipoliza(" + s + ", p.periodoid, z, '540104', 800, 0, 'PAP', 'PAPELERIA', 0), imovipoliza(" + s +
           ", p.periodoid, z, '230201', 0, 800, 'PAP', 'PAPELERIA POR PAGAR', 0) FROM fperiodoid(" + s + ", " +
           "extract(year FROM date '" + dia + "')::int, extract(month FROM date '" + dia + "')::int) p "
           "CROSS JOIN LATERAL ipoliza(" + s + ", '" + serie + "', p.periodoid, '" + dia + "', 'D', 0, 0, 'P', '" +
           concepto + "') z";
}

// A loan of client 22 paid out into his savings on a day: one of October's, taken back below.
std::string Prestamo(const char* dia, const char* destino)
{
    return std::string("SELECT fdispersacredito(0, 22, 0, 0, 'ADM', '") + dia + "', 'AA', 0, 0, "
           "iprestamo('PI', 'ADM', 'ADM', 1, 0, 22, 2, 1, 4, 1, '', 3, 36, 72, '" + dia + "', '', "
           "(date '" + dia + "' + 30)::text, 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 3000, '" + dia +
           "', 0, 4, '', '', '', '', '" + destino + "', '', 1), 3000)";
}

// What a user may try on October once it is closed.
struct Intento
{
    const char* what;
    std::string sql;
    bool refused; // else accepted, by a rule that acts on an open month
};

std::vector<Intento> Intentos()
{
    const std::string folio = "SELECT fcancelafolio('%s', f.serie, f.folio, 'ERROR DE CAPTURA', 'ADM') FROM folio f ";
    const auto cancela = [&](const char* dia, const std::string& donde) {
        std::string s = folio;
        s.replace(s.find("%s"), 2, dia);
        return s + donde;
    };
    return {
        // Operations dated in October.
        {"a deposit at the till dated in October",
         "SELECT fdeposito(ztransaccionsiguiente(1), 6, 0, 11, 'ADM', '2026-10-20', 'AA', 700, 0, 'DEPOSITO', 0)",
         true},
        {"a loan payment at the till dated in October",
         "SELECT fabonoprestamo(ztransaccionsiguiente(1), 2, 0, 0, 24, 'ADM', '2026-10-28', x.capital, x.interes, "
         "x.moratorio, x.iva, x.subtotal, x.pago, 0, 0, 0, 0, x.otros, 'ABONO', x.nopago) "
         "FROM scalculopagoindividual(2, 'PI00016', '2026-10-28') x LIMIT 1",
         true},
        {"a loan paid out in October", Prestamo("2026-10-26", "OTRO HORNO"), true},
        {"a manual entry in October", Asiento(1, "ADM", "2026-10-20", "PAPELERIA DE OCTUBRE"), true},
        {"a manual entry of branch 2 in October", Asiento(2, "TH1", "2026-10-20", "PAPELERIA DE TEHUACAN"), true},
        {"a bank deposit dated in October",
         "SELECT imovibanco(0, 0, 0, 'ADM', 0, cast('2026-10-21' as date), p.periodoid, z, 3, "
         "imovipoliza(1, p.periodoid, z, '110203', 900, 0, 'DEP', 'DEPOSITO', 0), 0, '', 'DEP', 'ENTIDAD', 'DE', -1, 0), "
         "imovipoliza(1, p.periodoid, z, '210101', 0, 900, 'DEP', 'DEPOSITO', 0) "
         "FROM fperiodoid(1, 2026, 10) p CROSS JOIN LATERAL ipoliza(1, 'ADM', p.periodoid, '2026-10-21', 'I', 0, 0, "
         "'P', 'DEPOSITO EN SANTANDER') z",
         true},
        {"an entry of October copied into October",
         "SELECT pcopiapoliza(max(polizaid), 'ADM', '2026-10-30') FROM poliza WHERE concepto = "
         "'CONSTITUCION DE LA RESERVA'",
         true},
        {"an investment matured on 1 October paid out on an October day",
         "SELECT fretiroinversion(btrim(c.clave), k.contratoid, 'ADM', '05/10/2026', 'PF', 0, 0, 0, 0, 0) "
         "FROM contrato k JOIN cliente c USING (clienteid) WHERE k.clienteid = 5 AND k.productopid = 'PF' "
         "AND k.fechacontrato = '2026-09-01'",
         true},
        // Cancelling what belongs to October, dated in it.
        {"a folio of October cancelled on an October day",
         cancela("2026-10-25", "WHERE f.serie = 'CJA' AND f.fecha = '2026-10-23'"), true},
        {"an entry of October cancelled",
         "SELECT pcancelapoliza(max(polizaid), 'ADM') FROM poliza WHERE concepto = 'CONSTITUCION DE LA RESERVA'", true},
        {"a bank movement of October cancelled",
         "SELECT pcancelamovibanco(b.movibancoid) FROM movibanco b WHERE b.fecha = '2026-10-10' AND "
         "b.tipomovimiento = 'DE'",
         true},
        // Cancelling what belongs to October on a November day: booked in November by rule.
        {"a withdrawal of October cancelled in November",
         cancela("2026-11-20", "WHERE f.serie = 'CJA' AND f.fecha = '2026-10-23'"), false},
        {"a loan payment of October cancelled in November",
         cancela("2026-11-20", "JOIN abonoprestamo b USING (folioid) WHERE b.prestamoid = 24 AND b.fecha = '2026-10-02'"),
         false},
        {"a payout of October taken back in November",
         "SELECT fcanceladispercion('2026-11-13', 'ADM', f.folio, 'OTRO PLAZO', 'ADM') FROM movimientocontrato m "
         "JOIN folio f USING (folioid) JOIN prestamo p ON p.prestamoid = m.referenciaid "
         "WHERE m.tipo = 'DIS' AND p.destino = 'HORNO'",
         false},
        {"an investment funded in October cancelled in November",
         cancela("2026-11-25", "JOIN movimientocontrato m USING (folioid) WHERE m.contratoid = 41 AND m.tipo = 'INV'"),
         false},
        // The branch's days and the loans' accrual.
        {"a non-working day added in October", "SELECT iinhabil(1, '2026-10-12', 'DIA DE LA RAZA')", false},
        {"and moved to another October day",
         "SELECT uinhabil(i.inhabilid, 1, '2026-10-19', 'DIA DE LA RAZA') FROM inhabil i WHERE i.sucursalid = 1 "
         "AND i.fecha = '2026-10-12'",
         false},
        {"and deleted", "SELECT dinhabil(i.inhabilid) FROM inhabil i WHERE i.sucursalid = 1 AND i.fecha = '2026-10-19'",
         false},
        {"an entry of November", Asiento(1, "ADM", "2026-11-20", "PAPELERIA DE NOVIEMBRE"), false},
    };
}

class ClosedPeriodTest : public PastDateReportsFixture
{
protected:
    void TearDown() override
    {
        if (m_conn) PQfinish(m_conn);
        PastDateReportsFixture::TearDown();
    }

    // A call with the arguments its window sends, as the superuser (as the other guards send their events), on a
    // connection of its own: a refusal is an outcome here, not a failure.
    SqlOutcome Intenta(const std::string& sql)
    {
        if (!m_conn) m_conn = OpenConnection(true);
        return RunOn(m_conn, sql);
    }

    PGconn* m_conn = nullptr;
};

} // namespace

TEST_F(ClosedPeriodTest, AClosedMonthStaysAsItWasClosedWhateverIsTriedOnIt)
{
    AddSecondBranch(m_dbName);
    // October's own: a loan paid out on the 15th (taken back below), an investment of September that matured on
    // 1 October, left unprocessed, and an entry of the second branch.
    ASSERT_TRUE(Intenta(Prestamo("2026-10-15", "HORNO")).ok);
    ASSERT_TRUE(Intenta("SELECT fdeposito(ztransaccionsiguiente(1), 5, 0, k, 'ADM', '2026-09-01', 'PF', 20000, 20000, "
                        "'DEPOSITO DE INVERSION') FROM icontrato(1, 'ADM', 'PF', 0, 5, 'ADM', 0, 0, '2026-09-01', "
                        "'2026-10-01', 20000, 7.25, 1, '', 0, 0, 0, 4) k")
                    .ok);
    const SqlOutcome tehuacan = Intenta(Asiento(2, "TH1", "2026-10-08", "PAPELERIA DE TEHUACAN"));
    ASSERT_TRUE(tehuacan.ok) << tehuacan.text;

    // The periods window closes October in every branch; November stays open.
    for (const auto& s : AdminRows("SELECT sucursalid FROM periodo WHERE ejercicio = 2026 AND periodo = 10 "
                                   "ORDER BY sucursalid")) {
        const SqlOutcome c = Intenta("SELECT pcierraperiodo(" + s[0] + ", 2026, 10, 'ADM')");
        ASSERT_TRUE(c.ok) << c.text;
    }
    const std::string cerrados = "SELECT string_agg(sucursalid || ':' || periodo || ':' || abierto, ' ' ORDER BY "
                                 "sucursalid, periodo) FROM periodo WHERE ejercicio = 2026 AND periodo IN (10, 11)";
    ASSERT_EQ(AdminScalar(cerrados), "1:10:false 1:11:true 2:10:false 2:11:true");

    // A loan accrual run, booked today by rule, as the session's user; once before the reports are taken, as a
    // run that books a loan's October days for the first time adds them to the accrued interest report by rule.
    // Loan 24 is left out: its October payment is cancelled below, which an accrual that took its interest
    // would refuse.
    const auto devenga = [this] {
        for (const char* prestamo : {"32", "33", "34", "35"}) {
            EXPECT_TRUE(RunCommand(std::string("SELECT * FROM devengaprestamo(") + prestamo + ")", Echo::None))
                << prestamo;
            SetSessionResult(nullptr);
        }
    };
    devenga();
    const Taken antes = TakeReports(kReports);
    ASSERT_FALSE(HasFailure());
    ExpectRowsIn(kReports, antes,
                 {"sbalanza", "sbalanza, branch 2", "rauxiliarmovx", "rinteresdev", "cartera_al", "rcortecajadetalle",
                  "captacion_al", "rsaldosinversiones", "sestadocuenta", "sconciliacionbancaria", "smovibanco"});

    for (const Intento& i : Intentos()) {
        SCOPED_TRACE(i.what);
        const std::string huella = AdminScalar(kHuella);
        const SqlOutcome r = Intenta(i.sql);
        if (i.refused) {
            EXPECT_FALSE(r.ok) << "accepted: " << r.text;
            // Refused for the month being closed, and nothing of it written.
            EXPECT_TRUE(r.text.find("cerrado") != std::string::npos || r.text.find("abierto") != std::string::npos)
                << r.text;
            EXPECT_EQ(AdminScalar(kHuella), huella);
        } else {
            EXPECT_TRUE(r.ok) << r.text;
        }
    }
    devenga();
    // Only the periods window opens a month again.
    EXPECT_EQ(AdminScalar(cerrados), "1:10:false 1:11:true 2:10:false 2:11:true");

    ExpectReportsAsBefore(kReports, antes);

    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    // At the month's end a payment cancelled in November still counts (as in the portfolio at a date): the check,
    // which leaves cancelled payments aside, applies once the cancellations are done.
    ExpectPortfolioConsistent(m_dbName, "2026-11-30");
    EXPECT_EQ(CountLineProblems(m_dbName), std::vector<std::string>{});
}
