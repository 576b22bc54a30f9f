// The loan and portfolio reports of a past day stand still: every report of 30 September 2026 on the demo's
// history, taken again after what happened later (payments and their cancellation, one of that day among them,
// deposits, an early settlement, a payout taken back and paid out again on other terms, a new loan, a loan
// gone overdue by the days, an accrual run), gives the same rows.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "reports/portfolio/ConsultaTestSupport.h"
#include "reports/portfolio/OverdueLoansHistory.h"

namespace {

class PastDateReportsTest : public ConsultaTest
{
protected:
    // The rows of every report of the day.
    std::vector<std::vector<Strings>> Toma() const;
    // Each report again, against its rows of the day.
    void Mismos(const std::vector<std::vector<Strings>>& antes) const;
};

const char* const kDia = "2026-09-30";

// A payment at the till of what the loan's row (1 overdue, 2 the next instalment) asks at the day, as the
// payment window sends it.
std::string Paga(const char* cliente, const char* prestamo, const char* fecha, int renglon = 1)
{
    return std::string("SELECT fabonoprestamo(ztransaccionsiguiente(1), s.clienteid, 0, 0, s.prestamoid, 'ADM', '") +
           fecha + "', s.capital, s.interes, s.moratorio, s.iva, s.subtotal, s.pago, 0, 0, 0, 0, s.otros, 'ABONO', "
           "s.nopago) FROM scalculopagoindividual(" + cliente + ", '" + prestamo + "', '" + fecha +
           "') s WHERE s.referencia = " + std::to_string(renglon);
}

// The cancellation of the loan's latest standing payment, on its own series.
std::string CancelaUltimo(const char* prestamo, const char* fecha)
{
    return std::string("SELECT fcancelafolio('") + fecha + "', f.serie, f.folio, 'CAPTURA ERRONEA', 'ADM') "
           "FROM abonoprestamo b JOIN folio f USING (folioid) WHERE b.abonoprestamoid = (SELECT max(x.abonoprestamoid) "
           "FROM abonoprestamo x JOIN prestamo p USING (prestamoid) WHERE p.noprestamo = '" + prestamo +
           "' AND x.cancelado = 0)";
}

// A row's key: the first loan number in it (else the first client key, else its place), and a count when
// several rows share it (a loan's beneficiaries).
std::map<std::string, Strings> PorClave(const std::vector<Strings>& rows)
{
    static const std::regex prestamo("P[IG][0-9]{5}(-M[0-9]+)?"), cliente("MTZ[0-9]{6}");
    std::map<std::string, Strings> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string clave;
        for (const std::regex* re : {&prestamo, &cliente}) {
            for (const std::string& v : rows[i]) {
                std::smatch m;
                if (std::regex_search(v, m, *re)) {
                    clave = m.str();
                    break;
                }
            }
            if (!clave.empty()) break;
        }
        if (clave.empty()) clave = "renglon " + std::to_string(i + 1);
        std::string unica = clave;
        for (int n = 2; out.count(unica); ++n) unica = clave + " #" + std::to_string(n);
        out[unica] = rows[i];
    }
    return out;
}

// Every loan and portfolio report of the day, as its window sends it (for the day, its month or the year up
// to it), with the columns it reads as they are now.
const struct
{
    const char* reporte;
    const char* llamada;
    std::set<size_t> ahora;
} kReportes[] = {
    {"saldos", "select * from rsaldoprestamos(0, '', '', '2026-09-30', -1, '', '', 0, 0);", {}},
    {"saldos por grupo", "select * from rsaldoprestamos(0, '', '', '2026-09-30', -1, '', '', 1, 0);", {}},
    {"saldos por estatus", "select * from rsaldosprestamos2(0, '2026-09-30', '', -1);", {}},
    {"listado", "select * from rprestamos(0, '2026-01-01', '2026-09-30', '', '', '', -1, '');", {}},
    {"riesgo comun", "select * from rriesgocomun(0, '2026-01-01', '2026-09-30');", {}},
    // The overdue portfolio shows the loan's present collector, group and number.
    {"cartera vencida", "select * from rcarteravencida(0, '2026-09-30', '', '', -1, '', '');", {2, 3, 4}},
    {"gestion", "select * from rgestion(0, '2026-09-01', '2026-09-30', '', '', '');", {}},
    {"buro fisicas", "select * from rburof(0, '2026-09-30');", {}},
    {"buro morales", "select * from rburom(0, '2026-09-30');", {}},
    {"circulo", "select * from rburocredito(0, '2026-09-30');", {}},
    {"patmir", "select * from rpatmir(0, '2026-01-01', '2026-09-30');", {}},
    {"aseguradora", "select * from rprestamosaseguradora(0, '2026-09-30', 0);", {}},
    {"financiera", "select * from rprestamosfinanciera(0, '2026-01-01', '2026-09-30', '', '', '', -1, '');", {}},
    {"analitico", "select * from ranaliticocreditos(0, 2026, 9);", {}},
    {"comite", "select * from rcarteracomite(0, 2026, 9);", {}},
    {"comite 2", "select * from rcarteracomite2(0, 2026, 9);", {}},
    {"R04 C-0451", "select * from r04c0451(0, 2026, 9);", {}},
    {"alerta", "select * from ralerta('ADM', '30/09/2026');", {}},
    {"bonificaciones", "select * from rbonificaciones(0, '2026-09-01', '2026-09-30', '', '', '', 0);", {}},
    {"avisos", "select * from rtablonavisos(0, '2026-09-01', '2026-09-30', '', '', '');", {}},
    // The recovery by dates leaves out a payment cancelled after the period: compared below without it.
    {"recuperacion", "select * from rrecuperacionfecha(0, '2026-09-01', '2026-09-30', '', '', '', 0, 0);", {}},
    {"recuperacion por grupo",
     "select * from rrecuperacionfecha(0, '2026-09-01', '2026-09-30', '', '', '', 1, 0);", {}},
    // (The expected collections list the loans in force now with their present balance, by their rule.)
};

} // namespace

std::vector<std::vector<Strings>> PastDateReportsTest::Toma() const
{
    std::vector<std::vector<Strings>> filas;
    for (const auto& r : kReportes) filas.push_back(Rows(r.llamada));
    return filas;
}

void PastDateReportsTest::Mismos(const std::vector<std::vector<Strings>>& antes) const
{
    const std::set<std::string> cancelados = [&] {
        std::set<std::string> folios;
        for (const Strings& f : AdminRows("SELECT folio::text, serie FROM folio WHERE cancelado = 1"))
            folios.insert(f[0] + " " + f[1]);
        return folios;
    }();
    for (size_t i = 0; i < std::size(kReportes); ++i) {
        const auto& r = kReportes[i];
        std::vector<Strings> eran = antes[i];
        if (std::string(r.reporte).rfind("recuperacion", 0) == 0)
            eran.erase(std::remove_if(eran.begin(), eran.end(),
                                      [&](const Strings& f) { return cancelados.count(f.at(8) + " " + f.at(9)) > 0; }),
                       eran.end());
        const std::map<std::string, Strings> a = PorClave(eran), d = PorClave(Rows(r.llamada));
        for (const auto& [clave, fila] : a) {
            const auto it = d.find(clave);
            if (it == d.end()) {
                ADD_FAILURE() << r.reporte << " " << clave << ": the row is gone";
                continue;
            }
            ASSERT_EQ(it->second.size(), fila.size()) << r.reporte;
            for (size_t c = 0; c < fila.size(); ++c)
                if (!r.ahora.count(c) && it->second[c] != fila[c])
                    ADD_FAILURE() << r.reporte << " " << clave << " column " << c << ": " << fila[c] << " -> "
                                  << it->second[c];
        }
        for (const auto& [clave, fila] : d)
            if (!a.count(clave)) ADD_FAILURE() << r.reporte << " " << clave << ": a new row";
    }
}

TEST_F(PastDateReportsTest, WhatHappensLaterLeavesTheReportsOfAPastDayAsTheyWere)
{
    // A payment of the day itself, cancelled later below.
    ASSERT_NE(AdminScalar(Paga("8", "PI00017", kDia)), "");
    const std::vector<std::vector<Strings>> antes = Toma();
    ASSERT_FALSE(antes[0].empty());

    const struct
    {
        const char* suceso;
        std::string sql;
    } sucesos[] = {
        {"deposit and withdrawal", "SELECT fdeposito(ztransaccionsiguiente(1), 8, 0, 15, 'ADM', '2026-10-05', 'AA', "
                                   "1000, 0, 'DEPOSITO', 0); SELECT fretiro(ztransaccionsiguiente(1), 8, 0, 15, "
                                   "'ADM', '2026-10-06', 'AA', 500, 0, 'RETIRO', 0);"},
        {"a later payment", Paga("8", "PI00017", "2026-10-15")},
        {"the later payment cancelled", CancelaUltimo("PI00017", "2026-10-16")},
        {"the payment of the day cancelled", CancelaUltimo("PI00017", "2026-10-16")},
        {"later payments cancelled", CancelaUltimo("PI00024", "2026-11-20") + "; " + CancelaUltimo("PI00016", "2026-11-20")},
        {"an early settlement",
         "SELECT fabonoprestamo(ztransaccionsiguiente(1), s.clienteid, 0, 0, s.prestamoid, 'ADM', '2026-10-20', "
         "s.capital, s.interes, s.moratorio, s.iva, s.subtotal, s.pago, 0, 0, 0, 0, s.otros, 'LIQUIDACION', s.nopago) "
         "FROM scalculopagoindividualliquidar(21, 'PI00026', '2026-10-20') s"},
        {"a payout taken back and paid out again on other terms",
         "SELECT fcanceladispercion('2026-10-10', f.serie, f.folio, 'OTRO SOCIO', 'ADM') FROM movimientocontrato m "
         "JOIN folio f USING (folioid) JOIN prestamo p ON p.prestamoid = m.referenciaid "
         "WHERE m.tipo = 'DIS' AND p.noprestamo = 'PI00025';"
         "UPDATE prestamo SET noamortizaciones = 4, periododias = 15, monto = 5000, tasanormal = 48 "
         "WHERE noprestamo = 'PI00025';"
         "SELECT fdispersacredito(0, 20, 0, 0, 'ADM', '2026-10-15', 'AA', 0, 0, prestamoid, 5000) FROM prestamo "
         "WHERE noprestamo = 'PI00025'"},
        {"a new loan", "SELECT fdispersacredito(0, 5, 0, 0, 'ADM', '2026-10-05', 'AA', 0, 0, iprestamo('PI', 'ADM', "
                       "'ADM', 1, 0, 5, 2, 1, 1, 1, '', 6, 36, 72, '2026-10-05', '', '2026-11-05', 1, 30, 0, 0, 0, 0, "
                       "0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 6000, '2026-10-01', 0, 4, '', '', '', '', 'CAPITAL', "
                       "'', 1), 6000)"},
        // Late interest only, 96 days after its first due date: the engine stores it overdue.
        {"a loan gone overdue", "SELECT fabonoprestamo(ztransaccionsiguiente(1), 20, 0, 0, prestamoid, 'ADM', "
                                "'2026-12-01', 0, 0, 10, 0, 10, 10, 0, 0, 0, 0, 0, 'ABONO', 1) FROM prestamo "
                                "WHERE noprestamo = 'PI00022'"},
    };
    for (const auto& s : sucesos) {
        SCOPED_TRACE(s.suceso);
        AdminExec(s.sql);
        Mismos(antes);
    }
    ASSERT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE noprestamo = 'PI00022'"), "4");
    ASSERT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE noprestamo = 'PI00026'"), "6");
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM entregacancelada e JOIN prestamo p USING (prestamoid) WHERE p.noprestamo = 'PI00025'"), "1");
    // The accrual run, as its window calls it.
    Rows("select * from devengaprestamo(" + AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00027'") +
         ");");
    ASSERT_NE(AdminScalar("SELECT count(*) FROM devengoprestamo"), "0");
    SCOPED_TRACE("an accrual run");
    Mismos(antes);
}

// The same reports on a day with loans overdue: one past its transfer days with late interest paid in part
// that week, a group member's, a tranche loan whose second tranche was paid out later. Afterwards their overdue
// instalments are paid, in part and in full, some with their interest or late interest waived, the week's payment
// is cancelled, the overdue loan settled early, a member's loan renewed and another loan restructured, and the
// collector reassigned (the overdue portfolio shows today's).
TEST_F(PastDateReportsTest, WhatHappensLaterToOverdueLoansLeavesTheReportsOfAPastDayAsTheyWere)
{
    const std::string vencido = "(SELECT prestamoid FROM prestamo WHERE clienteid = 9 AND destino = 'ATRASO')";
    AdminExec(kPrestamoAtrasado);
    AdminExec(kPrestamosDeGrupo);
    AdminExec(PrestamoEnTramos(false));
    // Late interest only, in the day's week.
    AdminExec(kMoratorioEnParte);
    const std::string noprestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + vencido);
    const std::string miembro = AdminScalar("SELECT noprestamo FROM prestamo WHERE clienteid = 6 AND destino = 'INVENTARIO'");
    ASSERT_EQ(AdminScalar("SELECT string_agg(noprestamo || ' ' || vencido || ' ' || (amortizacionesvencidas > 1), ', ' "
                          "ORDER BY noprestamo) FROM cartera_al('2026-09-30', 0) WHERE clienteid IN (6, 9, 16) "
                          "AND estatus <> 6"),
              miembro + " 0 true, " + noprestamo + " 1 true, " +
                  AdminScalar("SELECT noprestamo FROM prestamo WHERE clienteid = 16 AND destino = 'OBRA' AND "
                              "estatusprestamoid = 3") + " 1 true");
    const std::vector<std::vector<Strings>> antes = Toma();

    // A payment of what the till's row of everything due asks, less a waiver of interest (bi) or late interest
    // (bm) with its tax, authorised for it.
    const auto conBonificacion = [](const char* cliente, const std::string& prestamo, const char* fecha,
                                    const char* bi, const char* bm) {
        return std::string("SELECT fabonoprestamo(ztransaccionsiguiente(1), s.clienteid, 0, 0, s.prestamoid, 'ADM', '") +
               fecha + "', s.capital, s.interes - b.bi, s.moratorio - b.bm, s.iva - b.iva, s.subtotal - b.total, "
               "s.pago - b.total, 0, b.bi, b.bm, uautorizacionestatus(iautorizacion(0, 'ADM', to_char(date '" + fecha +
               "', 'DD/MM/YYYY'), b.bi, b.bm, 0, 'BONIFICACION', 0, 0), 5, s.prestamoid), s.otros, 'ABONO', s.nopago) "
               "FROM scalculopagoindividual(" + cliente + ", '" + prestamo + "', '" + fecha + "') s "
               "CROSS JOIN LATERAL (SELECT " + bi + "::numeric AS bi, " + bm + "::numeric AS bm) w "
               "CROSS JOIN LATERAL (SELECT w.bi, w.bm, round((w.bi + w.bm) * stasaivaprestamo(s.prestamoid) / 100, 2) "
               "AS iva, w.bi + w.bm + round((w.bi + w.bm) * stasaivaprestamo(s.prestamoid) / 100, 2) AS total) b "
               "WHERE s.referencia = 1";
    };
    const struct
    {
        const char* suceso;
        std::string sql;
    } sucesos[] = {
        {"the week's payment cancelled", CancelaUltimo(noprestamo.c_str(), "2026-10-02")},
        {"overdue instalments paid in part and in full",
         "SELECT fabonoprestamo(ztransaccionsiguiente(1), 9, 0, 0, s.prestamoid, 'ADM', '2026-10-05', 0, 50, "
         "s.moratorio, 0, s.moratorio + 50, s.moratorio + 50, 0, 0, 0, 0, 0, 'ABONO', s.nopago) "
         "FROM scalculopagoindividual(9, '" + noprestamo + "', '2026-10-05') s WHERE s.referencia = 1; " +
             Paga("6", miembro.c_str(), "2026-10-05") + "; " +
             Paga("16", (AdminScalar("SELECT noprestamo FROM prestamo WHERE clienteid = 16 AND estatusprestamoid = 3 "
                                     "AND destino = 'OBRA'")).c_str(), "2026-10-06")},
        {"late interest waived", conBonificacion("20", "PI00022", "2026-10-08", "0", "s.moratorio")},
        {"interest waived", conBonificacion("21", "PI00026", "2026-10-09", "100", "0")},
        {"the second tranche paid out", "SELECT fdispersacredito(0, 16, 0, 0, 'ADM', '2026-10-15', 'AA', 0, 0, prestamoid, "
                                        "4000) FROM prestamo WHERE clienteid = 16 AND destino = 'OBRA' AND "
                                        "noprestamo LIKE '%-M02'"},
        {"the overdue loan settled early",
         "SELECT fabonoprestamo(ztransaccionsiguiente(1), s.clienteid, 0, 0, s.prestamoid, 'ADM', '2026-10-20', "
         "s.capital, s.interes, s.moratorio, s.iva, s.subtotal, s.pago, 0, 0, 0, 0, s.otros, 'LIQUIDACION', s.nopago) "
         "FROM scalculopagoindividualliquidar(9, '" + noprestamo + "', '2026-10-20') s"},
        {"the collector reassigned", "SELECT uprestamogestor(prestamoid, 'ADM', 'GES') FROM prestamo WHERE noprestamo "
                                     "IN ('PI00022', '" + miembro + "')"},
        {"a member's loan renewed", "SELECT renovar(prestamoid, 'ADM') FROM prestamo WHERE noprestamo = '" + miembro + "'"},
        {"a loan restructured", "SELECT reestructurar(prestamoid, 'ADM') FROM prestamo WHERE noprestamo = 'PI00017'"},
    };
    for (const auto& s : sucesos) {
        SCOPED_TRACE(s.suceso);
        AdminExec(s.sql);
        Mismos(antes);
    }
    ASSERT_EQ(AdminScalar("SELECT string_agg(estatusprestamoid::text, ' ' ORDER BY prestamoid) FROM prestamo WHERE "
                          "noprestamo IN ('PI00017', '" + noprestamo + "', '" + miembro + "')"),
              "6 6 6");
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM abonoprestamo WHERE bonificacioninteres > 0 AND fecha = '2026-10-09'"),
              "1");
}
