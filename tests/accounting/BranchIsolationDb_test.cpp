// A day of work in the second branch, as its teller does it through the functions its windows call, against
// the head office's reports of that day and its month: each is called as its window calls it for branch 1
// before and after, and must say the same; the consolidated trial balance moves by the second branch's own.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "common/Result.h"
#include "common/Session.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "support/SecondBranch.h"

namespace {

using Report = PastDateReport;

// The day of both branches' work and its month.
constexpr const char* kDia = "2026-11-20";

// Branch 1's reports of the day and of November 2026, and its schedules, as its windows ask for them.
const Report kReports[] = {
    {"sbalanza", "SELECT * FROM sbalanza(2026, 11, '0', '99999', 0, 1)", {0}, {}},
    {"sbalanza por fechas",
     "SELECT * FROM sbalanza(cast('2026-11-20' as date), cast('2026-11-20' as date), '0', '99999', 0, 1)", {0}, {}},
    {"rsaldoctas", "SELECT * FROM rsaldoctas(2026, 11, '0', '99999', 0, 1)", {0}, {}},
    {"sauxiliar", "SELECT * FROM sauxiliar(2026, 11, '1', 1)", {}, {}},
    {"rauxiliarmovi", "SELECT * FROM rauxiliarmovi(1, '', '', '2026-11-01', '2026-11-30') "
                      "ORDER BY cuentaid, fechapoliza, serieid, nopoliza", {}, {}},
    {"rdiario", "SELECT * FROM rdiario(1, '2026-11-01', '2026-11-30', '<', '')", {}, {}},
    {"spolizas", "SELECT * FROM spolizas(1, 2026, 11, '', '<')", {}, {}},
    {"rlibrodemayor", "SELECT * FROM rlibrodemayor(1, '', '', 2026, 1, 11)", {}, {}},
    {"rbalance_sdoperiodo", "SELECT * FROM rbalance_sdoperiodo(1, 2026, 11, 0)", {}, {}},
    {"festadoderesultadosxml", "SELECT * FROM festadoderesultadosxml(1, 2026, 11, 0)", {}, {}},
    {"fbalancegeneralxml", "SELECT * FROM fbalancegeneralxml(1, 2026, 11, 0)", {}, {}},
    {"rbalancexsuc", "SELECT * FROM rbalancexsuc(2026, 11, 0) WHERE sucursalid = 1", {}, {}},
    {"redoresultados_suc", "SELECT * FROM redoresultados_suc(2026, 11, 0) WHERE sucursalid = 1", {}, {}},
    {"rcortecajaresumen", "SELECT * FROM rcortecajaresumen(1, '2026-11-20', '')", {}, {}},
    {"rcortecajatabulacion", "SELECT * FROM rcortecajatabulacion(1, '2026-11-20', '')", {}, {}},
    {"rcortecajadetalle", "SELECT * FROM rcortecajadetalle(1, '2026-11-20', '')", {}, {}},
    {"rtabulacion", "SELECT * FROM rtabulacion(1, '2026-11-20', '')", {}, {}},
    {"ranaliticomovsresumen", "SELECT * FROM ranaliticomovsresumen(1, '2026-11-01', '2026-11-30', '')", {}, {}},
    {"ranaliticomovsdetalle", "SELECT * FROM ranaliticomovsdetalle(1, '2026-11-01', '2026-11-30', '')", {}, {}},
    {"rfolios", "SELECT * FROM rfolios(1, '2026-11-01', '2026-11-30', '', -1)", {0, 1}, {}},
    {"captacion_al", "SELECT * FROM captacion_al('2026-11-20', 1) ORDER BY contratoid", {0}, {}},
    {"rsaldomovimientos",
     "SELECT * FROM rsaldomovimientos(1, '', '', -1, 2026, 11, -999999999999.99, 999999999999.99, '')", {}, {}},
    {"rpartesocial", "SELECT * FROM rpartesocial(1, 2026, 11, -1, -1)", {0}, {}},
    {"restadistico_ctas", "SELECT * FROM restadistico_ctas(1, '2026-11-20')", {0}, {}},
    {"rsaldosinversiones", "SELECT * FROM rsaldosinversiones(1, '2026-11-20', '', '', '', '')", {}, {}},
    {"rsaldoprestamos", "SELECT * FROM rsaldoprestamos(1, '', '', '2026-11-20', -1, '', '', 0, 0)", {}, {}},
    {"rsaldosprestamos2", "SELECT * FROM rsaldosprestamos2(1, '2026-11-20', '', -1)", {}, {}},
    {"cartera_al", "SELECT * FROM cartera_al('2026-11-20', 1) ORDER BY prestamoid", {0}, {}},
    {"rcarteravencida", "SELECT * FROM rcarteravencida(1, '2026-11-20', '', '', -1, '', '')", {}, {}},
    {"r04c0451", "SELECT * FROM r04c0451(1, 2026, 11)", {}, {}},
    {"rrecuperacionfecha", "SELECT * FROM rrecuperacionfecha(1, '2026-11-01', '2026-11-30', '', '', '', 0, 0)", {},
     {}},
    {"rbonificaciones", "SELECT * FROM rbonificaciones(1, '2026-11-01', '2026-11-30', '', '', '', 0)", {}, {}},
    {"sprestamogrid", "SELECT * FROM sprestamogrid(1, 2026, 11)", {0}, {}},
    {"samortizacion",
     "SELECT p.prestamoid, a.* FROM prestamo p, samortizacion(p.prestamoid, 0) a "
     "WHERE p.sucursalid = 1 AND p.estatusprestamoid IN (3, 4) ORDER BY p.prestamoid, a.noamortizacion",
     {0, 1}, {}},
    // A checkbook's reconciliation carries its balance from month to month: every month of the year.
    {"sconciliacionbancaria",
     "SELECT q.nocuenta, m.mes, r.* FROM chequera q, generate_series(1, 12) m (mes), "
     "sconciliacionbancaria(1, 2026, m.mes, '', q.nocuenta, 0) r WHERE q.sucursalid = 1 ORDER BY q.chequeraid, m.mes",
     {0, 1, 2}, {}},
    {"rmovstesoreria",
     "SELECT q.cuenta, m.mes, r.* FROM chequera q, generate_series(1, 12) m (mes), "
     "rmovstesoreria(2026, m.mes, q.cuenta, 1, 0) r WHERE q.sucursalid = 1 ORDER BY q.chequeraid, m.mes",
     {0, 1}, {}},
    {"smovibanco", "SELECT * FROM smovibanco(1, 2026, 11, '', '')", {0}, {}},
    {"scliente", "SELECT * FROM scliente(2026, 11) WHERE sucursalid = 1", {}, {}},
};

// A loan of the PI product for a client, in monthly instalments from a given first one; the placeholders are
// the number and application a saved loan keeps.
std::string Terminos(const std::string& serie, const std::string& cliente, int estatus, const char* entrega,
                     const char* primerPago, const std::string& numero, const std::string& solicitud)
{
    return "'PI', '" + serie + "', '" + serie + "', 1, 0, " + cliente + ", " + std::to_string(estatus) +
           ", 1, 4, 1, " + numero + ", 6, 36, 72, '" + entrega + "', '', '" + primerPago +
           "', 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, '" + serie + "', 5000, '" + entrega + "', " +
           solicitud + ", 4, '', '', '', '', 'TELAS', '', 1";
}

class BranchIsolationTest : public PastDateReportsFixture
{
protected:
    void SetUp() override
    {
        PastDateReportsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddSecondBranch(m_dbName);
    }

    // A loan applied, authorised and paid out into the client's savings account, as the loan window and the
    // till do it; returns its id.
    std::string Prestamo(const std::string& serie, const std::string& cliente, const std::string& ahorro,
                         const char* entrega, const char* primerPago)
    {
        const std::string id =
            AdminScalar("SELECT iprestamo(" + Terminos(serie, cliente, 1, entrega, primerPago, "''", "0") + ")");
        AdminScalar("SELECT uprestamo(p.prestamoid, " +
                    Terminos(serie, cliente, 2, entrega, primerPago, "p.noprestamo", "p.nosolicitud") +
                    ") FROM prestamo p WHERE p.prestamoid = " + id);
        AdminScalar("SELECT fdispersacredito(0, " + cliente + ", 0, " + ahorro + ", '" + serie + "', '" + entrega +
                    "', 'AA', 0, 0, " + id + ", 5000)");
        return id;
    }

    // The first instalment the loan owes on a day, paid at the till of a branch.
    std::string Paga(int32_t sucursal, const std::string& serie, const std::string& prestamo, const char* dia)
    {
        return "SELECT fabonoprestamo(ztransaccionsiguiente(" + std::to_string(sucursal) + "), p.clienteid, 0, 0, " +
               "p.prestamoid, '" + serie + "', '" + dia + "', x.capital, x.interes, x.moratorio, x.iva, x.subtotal, "
               "x.pago, 0, 0, 0, 0, x.otros, 'ABONO', x.nopago) FROM prestamo p, "
               "LATERAL (SELECT * FROM scalculopagoindividual(p.clienteid, p.noprestamo, '" + dia + "') c "
               "ORDER BY c.nopago LIMIT 1) x WHERE p.prestamoid = " + prestamo;
    }

    // The head office's own day: a member's loan paid out in October and its first instalment paid on the
    // day, a deposit at its till.
    void DiaDeLaMatriz()
    {
        m_socio = AdminScalar("SELECT icontrato(1, 'ADM', 'AA', 0, 21, 'ADM', 0, 0, '2026-10-20', '2026-10-20', 0, "
                              "0, 0, '', 0, 0, 0, 1)");
        m_matriz = Prestamo("ADM", "21", m_socio, "2026-10-20", "2026-11-19");
        AdminScalar(Paga(1, "ADM", m_matriz, kDia));
        AdminScalar("SELECT fdeposito(ztransaccionsiguiente(1), 21, 0, " + m_socio + ", 'ADM', '" + kDia +
                    "', 'AA', 800, 800, 'DEPOSITO', 0)");
    }

    // A call as the superuser; the message it fails with, "" when it goes through.
    std::string Error(const std::string& sql) const
    {
        PGconn* c = OpenConnection(true);
        PGresult* r = PQexec(c, sql.c_str());
        const char* m = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        const std::string error = m ? m : "";
        PQclear(r);
        PQfinish(c);
        return error;
    }

    std::string m_socio, m_matriz;

    // A branch's trial balance of November (0 all of them): the four figures by account.
    std::map<std::string, std::vector<std::string>> Balanza(int32_t sucursal) const
    {
        std::map<std::string, std::vector<std::string>> out;
        for (const auto& r : AdminRows("SELECT cuenta, saldoinicial, cargos, abonos, saldofinal FROM "
                                       "sbalanza(2026, 11, '0', '99999', 0, " + std::to_string(sucursal) + ")"))
            out[r[0]] = std::vector<std::string>(r.begin() + 1, r.end());
        return out;
    }
};

// A figure as the server writes it, in cents.
long long Cents(const std::string& v)
{
    if (v.empty()) return 0;
    const bool neg = v[0] == '-';
    const std::string s = neg ? v.substr(1) : v;
    const size_t dot = s.find('.');
    const long long whole = std::stoll(dot == std::string::npos ? s : s.substr(0, dot));
    std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
    frac = (frac + "00").substr(0, 2);
    const long long c = whole * 100 + std::stoll(frac);
    return neg ? -c : c;
}

} // namespace

TEST_F(BranchIsolationTest, ADayOfTheSecondBranchChangesNoFigureOfTheHeadOffice)
{
    // The head office's loan falls due on the same days as the second branch's loan below.
    DiaDeLaMatriz();
    const std::string& matriz = m_matriz;
    // A day both loans owe an instalment on, whose period begins after today (one with days accrued is not
    // moved): the second branch declares it non-working.
    const std::string feriado = AdminScalar(
        "SELECT min(x.fechavencimiento) FROM amortizacion x WHERE x.prestamoid = " + matriz +
        " AND x.fechavencimiento > (SELECT min(y.fechavencimiento) FROM amortizacion y WHERE y.prestamoid = " +
        matriz + " AND y.fechavencimiento > current_date)");
    ASSERT_FALSE(HasFailure());

    const Taken antes = TakeReports(kReports);
    const auto consolidadaAntes = Balanza(0), sucursalAntes = Balanza(2);
    ASSERT_FALSE(HasFailure());
    ExpectRowsIn(kReports, antes,
                 {"sbalanza", "rdiario", "rcortecajaresumen", "rcortecajadetalle", "rfolios", "captacion_al",
                  "rsaldoprestamos", "cartera_al", "r04c0451", "rrecuperacionfecha", "samortizacion", "scliente"});

    // The second branch's day, as its teller.
    const std::string cliente =
        AdminScalar("SELECT icliente(2, 'TH1', 'TH1', 1, 1, 1, 21, 1, 1, 1, 1, 1, 2, 1, 1, 1, 21, 2, 3, 0, 0, 0, 0, 0, "
                    "'2026-10-19', 'THN000099', 'ROSA', 'CASTRO', 'VEGA', '', '', '', '', '1985-04-12', 41, "
                    "'CAVR850412AB1', 'CAVR850412MPLSGS02', 'IFE', '', 'CALLE', '1', '', '', '', 75700, 0, '', 0, 0, "
                    "0, 0, '', '', '', '', 0, 0, 0, '', '', '', '', '', '')");
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(AdminScalar("SELECT sucursalid FROM cliente WHERE clienteid = " + cliente), "2");
    const std::string ahorro = AdminScalar("SELECT icontrato(2, 'TH1', 'AA', 0, " + cliente +
                                           ", 'TH1', 0, 0, '2026-10-19', '2026-10-19', 0, 0, 0, '', 0, 0, 0, 1)");
    const std::string prestamo = Prestamo("TH1", cliente, ahorro, "2026-10-20", "2026-11-19");
    const std::string caja = "(ztransaccionsiguiente(2), " + cliente + ", 0, ";
    const std::string dia = std::string("'TH1', '") + kDia + "', ";
    const std::string inversion = "(SELECT max(contratoid) FROM contrato WHERE clienteid = " + cliente +
                                  " AND productopid = 'PF')";
    const std::string cancela = "SELECT fcancelafolio('" + std::string(kDia) + "', f.serie, f.folio, 'ERROR', 'TH1') "
                                "FROM folio f WHERE f.folioid = ";
    // Each call as the window sends it; the loan accrual as the session's process runs it.
    const struct
    {
        const char* what;
        std::string sql;
        bool sesion;
    } dia2[] = {
        {"a deposit", "SELECT fdeposito" + caja + ahorro + ", " + dia + "'AA', 6000, 6000, 'DEPOSITO', 0)", false},
        {"a withdrawal", "SELECT fretiro" + caja + ahorro + ", " + dia + "'AA', 1500, 1500, 'RETIRO', 0)", false},
        {"a loan payment", Paga(2, "TH1", prestamo, kDia), false},
        {"the payment cancelled and paid again",
         cancela + "(SELECT max(folioid) FROM abonoprestamo WHERE prestamoid = " + prestamo + "); " +
             Paga(2, "TH1", prestamo, kDia),
         false},
        {"an investment funded",
         "SELECT fdeposito" + caja + "icontrato(2, 'TH1', 'PF', 0, " + cliente + ", 'TH1', 0, 0, '" + kDia +
             "', (date '" + kDia + "' + 90)::text, 10000, 6.50, 1, '', 0, 0, 0, 4), " + dia +
             "'PF', 10000, 10000, 'DEPOSITO DE INVERSION')",
         false},
        {"and its funding cancelled",
         cancela + "(SELECT max(folioid) FROM movimientocontrato WHERE contratoid = " + inversion + ")", false},
        {"the loan accrued", "SELECT * FROM devengaprestamo(" + prestamo + ")", true},
        {"a journal entry",
         "SELECT imovipoliza(2, p.periodoid, z, '540104', 300, 0, 'PAP-11', 'PAPELERIA', 0), "
         "imovipoliza(2, p.periodoid, z, '110101', 0, 300, 'PAP-11', 'PAPELERIA', 0) "
         "FROM fperiodoid(2, 2026, 11) p CROSS JOIN LATERAL ipoliza(2, 'TH1', p.periodoid, '" + std::string(kDia) +
             "', 'D', 0, 0, 'P', 'PAPELERIA DE TEHUACAN') z",
         false},
        // The branch's own account at the bank the head office uses, as the treasury tests give it.
        {"a checkbook", "SELECT ichequera(2, '110202', '0198765432', 'BBVA', '2026-01-01', 0, 0, 0, 0)", false},
        {"a bank deposit",
         "SELECT imovipoliza(2, p.periodoid, z, '110202', 2000, 0, 'DEP', 'DEPOSITO', 0), "
         "imovipoliza(2, p.periodoid, z, '110101', 0, 2000, 'DEP', 'DEPOSITO', 0) "
         "FROM fperiodoid(2, 2026, 11) p CROSS JOIN LATERAL ipoliza(2, 'TH1', p.periodoid, '" + std::string(kDia) +
             "', 'I', 0, 0, 'P', 'DEPOSITO EN BBVA') z; "
             "SELECT imovibanco(0, 0, 0, 'TH1', 0, cast('" + kDia + "' as date), m.periodoid, m.polizaid, "
             "q.chequeraid, m.movipolizaid, 0, '', 'DEP', 'TEHUACAN', 'DE', -1, 0) "
             "FROM movipoliza m JOIN poliza z USING (polizaid), chequera q "
             "WHERE z.concepto = 'DEPOSITO EN BBVA' AND m.cargo > 0 AND q.sucursalid = 2",
         false},
        {"a non-working day", "SELECT iinhabil(2, '" + feriado + "', 'FIESTA PATRONAL')", false},
        {"the month closed", "SELECT pcierraperiodo(2, 2026, 11, 'TH1')", false},
    };
    for (const auto& paso : dia2) {
        SCOPED_TRACE(paso.what);
        if (paso.sesion) {
            ASSERT_TRUE(RunCommand(paso.sql, Echo::None));
            SetSessionResult(nullptr);
        } else {
            AdminExec(paso.sql);
        }
        ASSERT_FALSE(HasFailure());
    }
    // The day did happen in the second branch, and its instalment moved where the head office's did not.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM amortizacion WHERE prestamoid = " + prestamo +
                          " AND fechavencimiento = '" + feriado + "'"),
              "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM amortizacion WHERE prestamoid = " + matriz +
                          " AND fechavencimiento = '" + feriado + "'"),
              "1");

    ExpectReportsAsBefore(kReports, antes);

    // The consolidated trial balance moves by the second branch's own figures, account by account.
    const auto consolidada = Balanza(0), sucursal = Balanza(2);
    std::set<std::string> cuentas;
    for (const auto* m : {&consolidadaAntes, &sucursalAntes, &consolidada, &sucursal})
        for (const auto& [c, v] : *m) cuentas.insert(c);
    const auto columna = [](const std::map<std::string, std::vector<std::string>>& m, const std::string& c, size_t i) {
        const auto it = m.find(c);
        return it == m.end() ? 0LL : Cents(it->second[i]);
    };
    for (const std::string& c : cuentas)
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(columna(consolidada, c, i) - columna(consolidadaAntes, c, i),
                      columna(sucursal, c, i) - columna(sucursalAntes, c, i))
                << "consolidated trial balance " << c << " column " << i;
    EXPECT_NE(sucursal, sucursalAntes);

    EXPECT_EQ(AdminScalar("SELECT count(*) FROM zverificacontabilidad()"), "0");
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
    ExpectCountLinesConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectLoanDisbursementsConsistent(m_dbName);
    ExpectPortfolioConsistent(m_dbName, kDia);
}

// The second branch's teller on the head office's things: a member's account and loan take his deposit and
// payment (another branch's account or loan at a till books in the teller's branch), which the head office's
// reports show as that and nothing else; its folio he may not cancel.
TEST_F(BranchIsolationTest, TheSecondBranchsTellerOnTheHeadOfficesThings)
{
    DiaDeLaMatriz();
    ASSERT_FALSE(HasFailure());
    const std::string dia = std::string("'") + kDia + "'";
    const struct
    {
        const char* what;
        std::string sql;
        std::string error;
        std::set<std::string> muestran; // the reports that show the posting
        std::string cifras;             // figures of those reports, in one row
        std::string cambio;             // what each moves by, read after the posting
    } intentos[] = {
        {"a deposit into a member's account",
         "SELECT fdeposito(ztransaccionsiguiente(2), 21, 0, " + m_socio + ", 'TH1', " + dia +
             ", 'AA', 700, 700, 'DEPOSITO', 0)",
         "",
         {"captacion_al", "rsaldomovimientos", "restadistico_ctas"},
         "SELECT (SELECT sum(saldo) FROM captacion_al(" + dia + ", 1)), "
         "(SELECT sum(saldo) FROM restadistico_ctas(1, " + dia + "))",
         "SELECT 700.00, 700.00"},
        {"a payment of a member's loan",
         Paga(2, "TH1", m_matriz, kDia),
         "",
         {"rsaldoprestamos", "rsaldosprestamos2", "cartera_al", "r04c0451", "rrecuperacionfecha"},
         "SELECT sum(saldoinsoluto) FROM cartera_al(" + dia + ", 1)",
         "SELECT -capital FROM abonoprestamo WHERE prestamoid = " + m_matriz +
             " ORDER BY abonoprestamoid DESC LIMIT 1"},
        {"the cancellation of the member's deposit",
         "SELECT fcancelafolio(" + dia + ", f.serie, f.folio, 'ERROR', 'TH1') FROM folio f WHERE f.folioid = "
         "(SELECT max(folioid) FROM movimientocontrato WHERE contratoid = " + m_socio + " AND serie = 'ADM')",
         "No puede operar en la sucursal 1; su sucursal es 2",
         {},
         "",
         ""},
    };
    for (const auto& intento : intentos) {
        SCOPED_TRACE(intento.what);
        const Taken antes = TakeReports(kReports);
        const std::vector<std::string> cifras =
            intento.cifras.empty() ? std::vector<std::string>() : AdminRows(intento.cifras).at(0);
        EXPECT_EQ(Error(intento.sql), intento.error);
        size_t i = 0;
        for (const Report& r : kReports) {
            const auto despues = Keyed(r);
            if (!intento.muestran.count(r.name)) ExpectRowsAsBefore(r, antes[i], despues);
            else EXPECT_NE(antes[i], despues) << r.name;
            ++i;
        }
        if (cifras.empty()) continue;
        const std::vector<std::string> despues = AdminRows(intento.cifras).at(0);
        const std::vector<std::string> cambio = AdminRows(intento.cambio).at(0);
        for (size_t c = 0; c < cifras.size(); ++c)
            EXPECT_EQ(Cents(despues[c]) - Cents(cifras[c]), Cents(cambio[c])) << intento.cifras << " column " << c;
    }
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
}
