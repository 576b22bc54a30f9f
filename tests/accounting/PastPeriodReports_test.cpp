// The ledger reports, the financial statements and the regulatory forms of a past month (September 2026, a
// month end with October to December still open) against everything that happens after it: each report is
// called as its window calls it, the history moves on through the functions the windows call, and each report
// of September is called again and must say what it said.
#include "common/Session.h"
#include "support/DbFixture.h"
#include "support/SecondBranch.h"
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Filas = std::vector<std::vector<std::string>>;

struct Reporte
{
    const char* nombre;
    std::string llamada;
    std::set<size_t> actuales; // columns read as they are now, left out of the comparison
};

std::vector<std::string> Lineas(const std::string& v)
{
    std::vector<std::string> lineas;
    std::istringstream in(v);
    for (std::string l; std::getline(in, l);)
        lineas.push_back(l);
    return lineas;
}

// The differences between two runs of a report, one line each: the row (its first column as key), the column
// and both values.
std::string Diferencias(const Reporte& r, const Filas& antes, const Filas& despues)
{
    std::ostringstream s;
    if (antes.size() != despues.size())
        s << r.nombre << ": " << antes.size() << " rows, then " << despues.size() << "\n";
    for (size_t i = 0; i < std::min(antes.size(), despues.size()); ++i) {
        const std::string clave = antes[i].empty() ? "" : antes[i][0].substr(0, 60);
        if (antes[i].size() != despues[i].size()) {
            s << r.nombre << " row " << i << " [" << clave << "]: columns differ\n";
            continue;
        }
        for (size_t j = 0; j < antes[i].size(); ++j) {
            if (r.actuales.count(j) || antes[i][j] == despues[i][j])
                continue;
            // A document in one value (a form's fields, a statement's markup): its lines that differ.
            const std::vector<std::string> a = Lineas(antes[i][j]), d = Lineas(despues[i][j]);
            for (size_t k = 0; k < std::max(a.size(), d.size()); ++k) {
                const std::string x = k < a.size() ? a[k] : "", y = k < d.size() ? d[k] : "";
                if (x != y)
                    s << r.nombre << " row " << i << " [" << (a.size() > 1 ? "line " + std::to_string(k) : clave)
                      << "] column " << j << ": " << x << " -> " << y << "\n";
            }
        }
    }
    return s.str();
}

class PastPeriodReportsTest : public DbTest
{
protected:

    // The accrual books as the session's user.
    void EnSesion(const std::string& sql)
    {
        BeginTransaction();
        RunCommand(sql, Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
    }

    // A call of an event: a query as the superuser, a row written as its window writes it, or a command in
    // the session.
    void Hace(const std::string& sql)
    {
        if (sql.rfind("SELECT ", 0) == 0)
            AdminScalar(sql);
        else if (sql.rfind("UPDATE ", 0) == 0)
            AdminExec(sql);
        else
            EnSesion(sql);
    }

    // A loan of the PI product in monthly instalments, delivered into nothing (cash) on its day.
    std::string Prestamo(int cliente, int plazos, const char* entrega, const char* primerPago, const char* monto)
    {
        const std::string c = std::to_string(cliente);
        const std::string id = AdminScalar(
            "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, " + c + ", 2, 1, 1, 1, '', " + std::to_string(plazos) +
            ", 36, 72, '" + entrega + "', '', '" + primerPago + "', 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, "
            "'ADM', " + monto + ", '" + entrega + "', 0, 4, '', '', '', '', 'CAPITAL DE TRABAJO', '', 1)");
        AdminScalar("SELECT fdispersacredito(0, " + c + ", 0, 0, 'ADM', '" + entrega + "', 'AA', 0, 0, " + id + ", " +
                    monto + ")");
        return id;
    }
};

// The instalment n of a loan paid at the till on its due day, what it owes then.
std::string PagaAmortizacion(const std::string& prestamo, int n)
{
    return "SELECT fabonoprestamo(ztransaccionsiguiente(1), p.clienteid, 0, 0, p.prestamoid, 'ADM', "
           "x.fechavencimiento::text, x.capital, x.interes, 0, x.iva, x.capital + x.interes + x.iva, "
           "x.capital + x.interes + x.iva, 0, 0, 0, 0, 0, '', x.noamortizacion) "
           "FROM prestamo p JOIN amortizacion x USING (prestamoid) WHERE p.prestamoid = " + prestamo +
           " AND x.noamortizacion = " + std::to_string(n);
}

// A loan settled on a day: all its principal, and what is due by then; or, not whole, only what is due.
std::string Liquida(const std::string& prestamo, const char* dia, bool entero = true)
{
    return std::string("SELECT fabonoprestamo(ztransaccionsiguiente(1), p.clienteid, 0, 0, p.prestamoid, 'ADM', '") +
           dia + "', a.capital, a.interes, a.moratorio, a.iva, t.total, t.total, 0, 0, 0, 0, a.otros, '', 0) "
           "FROM prestamo p CROSS JOIN LATERAL (SELECT sum(d.capital) FILTER (WHERE d.vencida OR " +
           (entero ? "true" : "false") + ") AS capital, "
           "coalesce(sum(d.interes) FILTER (WHERE d.vencida), 0) AS interes, "
           "coalesce(sum(d.moratorio) FILTER (WHERE d.vencida), 0) AS moratorio, "
           "coalesce(sum(d.iva) FILTER (WHERE d.vencida), 0) AS iva, "
           "coalesce(sum(d.otros) FILTER (WHERE d.vencida), 0) AS otros FROM zadeudo(p.prestamoid, '" + dia +
           "') d) a CROSS JOIN LATERAL (SELECT a.capital + a.interes + a.moratorio + a.iva + a.otros AS total) t "
           "WHERE p.prestamoid = " + prestamo;
}

// A folio cancelled on a day.
std::string CancelaFolio(const char* dia, const std::string& folioid)
{
    return std::string("SELECT fcancelafolio('") + dia + "', f.serie, f.folio, 'ERROR DE CAPTURA', 'ADM') FROM folio f "
           "WHERE f.folioid = (" + folioid + ")";
}

// A term investment of client 5 from a day for so many days, funded that day.
std::string Inversion(const char* dia, int dias, const char* monto)
{
    return std::string("SELECT icontrato(1, 'ADM', 'PF', 0, 5, 'ADM', 0, 0, '") + dia + "', (date '" + dia + "' + " +
           std::to_string(dias) + ")::text, " + monto + ", 7.25, 1, '', 0, 0, 0, 4)";
}

std::string Fondea(const std::string& inversion, const char* dia, const char* monto)
{
    return "SELECT fdeposito(ztransaccionsiguiente(1), 5, 0, " + inversion + ", 'ADM', '" + dia + "', 'PF', " + monto +
           ", " + monto + ", 'DEPOSITO DE INVERSION')";
}

// The reports of September 2026 as their windows call them.
std::vector<Reporte> ReportesDeSeptiembre()
{
    return {
        {"trial balance", "select * from sbalanza(2026,9,'0','99999',0,1);", {}},
        {"trial balance, all branches", "select * from sbalanza(2026,9,'0','99999',0,0);", {}},
        {"trial balance by dates",
         "select * from sbalanza(cast('2026-09-01' as date),cast('2026-09-30' as date),'0','99999',0,1);", {}},
        {"account balances", "select * from rsaldoctas(2026,9,'0','99999',0,1);", {}},
        {"ledger of the cash", "select * from sauxiliar(2026,9,'110101',1);", {}},
        {"ledger of the assets", "select * from sauxiliar(2026,9,'1',1);", {}},
        {"auxiliary movements, all",
         "select * from rauxiliarmovx(1,'','','2026-09-01','2026-09-30') order by cuentaid,fechapoliza,serieid,nopoliza;",
         {}},
        {"auxiliary movements",
         "select * from rauxiliarmovi(1,'','','2026-09-01','2026-09-30') order by cuentaid,fechapoliza,serieid,nopoliza;",
         {}},
        {"auditors' movements", "select * from rauxiliarmovaudi(1,'','','2026-09-01','2026-09-30');", {}},
        {"catalogue annexes", "select * from ranexosdelcatalogo(1,'','',2026,9);", {}},
        {"balance sheet", "SELECT * FROM fbalancegeneralxml(1, 2026, 9, 0);", {}},
        {"balance sheet, all branches", "SELECT * FROM fbalancegeneralxml(0, 2026, 9, 0);", {}},
        {"income statement", "SELECT * FROM festadoderesultadosxml(1, 2026, 9, 0);", {}},
        {"balance sheet of the period", "select * from rbalance_sdoperiodo(1,2026,9,0);", {}},
        {"balance sheet by branch", "select * from rbalancexsuc(2026,9,0);", {}},
        {"income statement by branch", "select * from redoresultados_suc(2026,9,0);", {}},
        {"figures validation", "select * from rvalidacioncifras(1,2026,9);", {}},
        {"changes in capital", "SELECT * FROM rcambioscapital(1,2026,9,0);", {}},
        {"source and application", "SELECT * FROM rorigen_aplicacion(1,2026,9,0);", {}},
        {"ratios", "SELECT * FROM rrazones(1,2026,9,0);", {}},
        {"entity statement", "select * from restadoentidad(1,2026,9);", {}},
        {"journal", "select * from rdiario(1,'2026-09-01','2026-09-30','<','');", {}},
        {"general ledger", "select * from rlibrodemayor(1,'','',2026,1,9);", {}},
        {"entries", "select * from spolizas(1,2026,9,'','<');", {}},
        {"accrued interest", "select * from rinteresdev('01/09/2026','30/09/2026');", {}},
        {"savings accrual", "select * from sdevengamientoahorro(0, 2026, 9);", {}},
        {"investments accrual", "select * from sdevengamientoinversion(0, 2026, 9);", {}},
        {"R01 A-0111", "select * from r01a0111(1, 2026,9);", {}},
        {"R01 A-0111, all branches", "select * from r01a0111(0, 2026,9);", {}},
        {"R03 C-0331", "SELECT * FROM r03c0331(0,2026,9,0);", {}},
        {"R04 A-0411", "SELECT * FROM r04a0411(0,2026,9,0);", {}},
        {"R04 B-0417", "SELECT * FROM r04b0417(1,2026,9,0);", {}},
        {"R08 A-0811", "SELECT * FROM r08a0811(0,2026,9,0);", {}},
        {"R08 A-0815", "SELECT * FROM r08a0815(1,2026,9,0);", {}},
        {"R20 A-2011", "SELECT * FROM r20a2011(0,2026,9,0);", {}},
        {"R21 A-2111", "SELECT * FROM r21a2111(0,2026,9,0);", {}},
        {"R08 B-0821", "select * from r08b0821(0,2026,9);", {}},
        {"R09 C-0922", "select * from r09c0922(0,2026,9);", {}},
    };
}

} // namespace

TEST_F(PastPeriodReportsTest, TheReportsOfAPastMonthStandStillWhateverHappensAfterIt)
{
    // The history up to September: a loan paid on its due days, one delivered in September, investments.
    const std::string pagado = Prestamo(4, 6, "2026-07-15", "2026-08-14", "6000");
    AdminScalar(PagaAmortizacion(pagado, 1));
    AdminScalar(PagaAmortizacion(pagado, 2));
    ASSERT_EQ(AdminScalar("SELECT max(fecha) <= '2026-09-30' FROM abonoprestamo WHERE prestamoid = " + pagado), "t");
    const std::string entregado = Prestamo(5, 4, "2026-09-15", "2026-10-15", "6000");
    const std::string vence = AdminScalar(Inversion("2026-09-01", 30, "20000"));
    AdminScalar(Fondea(vence, "2026-09-01", "20000"));
    const std::string refondeada = AdminScalar(Inversion("2026-09-10", 120, "30000"));
    AdminScalar(Fondea(refondeada, "2026-09-10", "30000"));
    const std::string reinvertida = AdminScalar(Inversion("2026-08-17", 60, "15000"));
    AdminScalar(Fondea(reinvertida, "2026-08-17", "15000"));

    // The loans delivered by then accrued up to today, but for this test's own (their payments are cancelled
    // and settled below, which an accrual that took their interest would refuse); a run that books a loan's
    // September days for the first time adds them to the accrued interest report by rule (it books every day
    // since the last run).
    const std::string devengables = "SELECT p.prestamoid FROM prestamo p WHERE p.fechaentrega <= '2026-09-30' AND "
                                    "p.estatusprestamoid IN (3, 4, 6) AND p.prestamoid NOT IN (" + pagado + ", " +
                                    entregado + ") ORDER BY p.prestamoid";
    const auto devenga = [&] {
        for (const auto& p : AdminRows(devengables))
            EnSesion("select * from devengaprestamo(" + p[0] + ");");
    };
    devenga();
    const std::vector<Reporte> reportes = ReportesDeSeptiembre();
    std::vector<Filas> antes;
    for (const Reporte& r : reportes) {
        antes.push_back(AdminRows(r.llamada));
        EXPECT_FALSE(antes.back().empty()) << r.nombre;
    }

    const std::string deposito = "SELECT max(m.folioid) FROM movimientocontrato m WHERE m.contratoid = 11";
    const struct
    {
        const char* hecho;
        std::vector<std::string> llamadas;
    } hechos[] = {
        {"a deposit and a withdrawal",
         {"SELECT fdeposito(ztransaccionsiguiente(1), 6, 0, 11, 'ADM', '2026-10-06', 'AA', 700, 0, 'DEPOSITO', 0)",
          "SELECT fretiro(ztransaccionsiguiente(1), 6, 0, 11, 'ADM', '2026-10-07', 'AA', 300, 300, 'RETIRO', 0)"}},
        {"a folio of October cancelled", {CancelaFolio("2026-10-08", deposito)}},
        {"a deposit of September cancelled",
         {CancelaFolio("2026-10-09", "SELECT max(m.folioid) FROM movimientocontrato m WHERE m.contratoid = 11 AND "
                                     "m.fecha BETWEEN '2026-09-01' AND '2026-09-30' AND m.tipo = 'DEP'")}},
        {"a loan payment of September cancelled",
         {CancelaFolio("2026-10-05", "SELECT b.folioid FROM abonoprestamo b WHERE b.prestamoid = " + pagado +
                                         " ORDER BY b.fecha DESC, b.abonoprestamoid DESC LIMIT 1")}},
        {"a loan settled early", {Liquida(pagado, "2026-10-20")}},
        {"a payout taken back and paid out again on other terms",
         {"SELECT fcanceladispercion('2026-10-10', 'ADM', (SELECT f.folio FROM movimientocontrato m JOIN folio f "
          "USING (folioid) WHERE m.tipo = 'DIS' AND m.referenciaid = " + entregado + "), 'OTRO SOCIO', 'ADM')",
          // The new terms written on the loan as the loan window saves them.
          "UPDATE prestamo SET noamortizaciones = 6, periododias = 15, monto = 4000, tasanormal = 48 "
          "WHERE prestamoid = " + entregado,
          "SELECT fdispersacredito(0, 5, 0, 0, 'ADM', '2026-10-15', 'AA', 0, 0, " + entregado + ", 4000)"}},
        {"an investment matured", {"SELECT fretiroinversion(btrim(c.clave), " + vence + ", 'ADM', '05/10/2026', 'PF', "
                                   "0, 0, 0, 0, 0) FROM cliente c WHERE c.clienteid = 5"}},
        {"an investment reinvested", {"SELECT fretiroinversion(btrim(c.clave), " + reinvertida + ", 'ADM', "
                                      "'20/10/2026', 'PF', 0, 0, 0, 0, 1) FROM cliente c WHERE c.clienteid = 5"}},
        {"an investment's funding cancelled and funded again",
         {CancelaFolio("2026-10-12", "SELECT max(m.folioid) FROM movimientocontrato m WHERE m.contratoid = " +
                                         refondeada),
          Fondea(refondeada, "2026-10-12", "30000")}},
        {"journal entries after the month",
         {"SELECT imovipoliza(1, p.periodoid, z, '540104', 800, 0, 'PAP-10', 'PAPELERIA', 0), "
          "imovipoliza(1, p.periodoid, z, '230201', 0, 800, 'PAP-10', 'PAPELERIA POR PAGAR', 0) "
          "FROM fperiodoid(1, 2026, 10) p CROSS JOIN LATERAL ipoliza(1, 'ADM', p.periodoid, '2026-10-15', 'D', 0, 0, "
          "'P', 'PAPELERIA DE OCTUBRE') z",
          "SELECT pcancelapoliza(max(polizaid), 'ADM') FROM poliza WHERE concepto = 'PAPELERIA DE OCTUBRE'"}},
        {"the month closed and opened again",
         {"SELECT pcierraperiodo(1, 2026, 9, 'ADM')", "SELECT pabreperiodo(1, 2026, 9, 'ADM')"}},
    };
    for (const auto& h : hechos) {
        SCOPED_TRACE(h.hecho);
        for (const std::string& sql : h.llamadas)
            Hace(sql);
    }
    ASSERT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || fechaliquidacion FROM prestamo WHERE prestamoid = " +
                          pagado),
              "6 2026-10-20");
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM entregacancelada WHERE prestamoid = " + entregado), "1");
    // A new loan after the month, and a loan accrual run.
    Prestamo(6, 4, "2026-10-20", "2026-11-19", "5000");
    devenga();

    for (size_t i = 0; i < reportes.size(); ++i)
        EXPECT_EQ(Diferencias(reportes[i], antes[i], AdminRows(reportes[i].llamada)), "") << reportes[i].nombre;
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM zverificacontabilidad()"), "0");
}

// A month end with loans overdue, in arrears and paid on the day, deposits and investments; afterwards the
// overdue loans are settled, restructured and brought up to date, the day's payment cancelled, a member leaves
// with his share, another branch books, the accrual runs again and an account is renamed.
TEST_F(PastPeriodReportsTest, AMonthEndWithLoansOverdueStandsStillWhateverHappensAfterIt)
{
    AddSecondBranch(m_dbName);
    // Past due at the month end (over 90 days): one is settled afterwards, the other restructured.
    const std::string liquidado = Prestamo(4, 6, "2026-03-16", "2026-04-15", "9000");
    const std::string reestructurado = Prestamo(5, 6, "2026-04-16", "2026-05-15", "8000");
    // In arrears since July: its instalments due are paid in October.
    const std::string atrasado = Prestamo(6, 6, "2026-05-20", "2026-06-19", "7000");
    AdminScalar(PagaAmortizacion(atrasado, 1));
    // A company's loan brought up to date on the month's last day, by a payment cancelled in October.
    const std::string alcorriente = Prestamo(8, 4, "2026-06-30", "2026-07-30", "5000");
    AdminScalar(Liquida(alcorriente, "2026-09-30", false));
    // Deposits of the month, a member's share, an investment funded on the day.
    AdminScalar("SELECT fdeposito(ztransaccionsiguiente(1), 15, 0, 29, 'ADM', '2026-09-12', 'AA', 900, 900, "
                "'DEPOSITO', 0)");
    AdminScalar("SELECT fdeposito(ztransaccionsiguiente(1), 15, 0, 30, 'ADM', '2026-09-12', 'PS', 200, 200, "
                "'PARTE SOCIAL', 0)");
    const std::string inversion = AdminScalar(Inversion("2026-09-30", 90, "25000"));
    AdminScalar(Fondea(inversion, "2026-09-30", "25000"));
    // Every loan accrued to today, but the one whose payment is cancelled below (an accrual that took its
    // interest would refuse it).
    const std::string devengables = "SELECT p.prestamoid FROM prestamo p WHERE p.fechaentrega <= current_date AND "
                                    "p.estatusprestamoid IN (3, 4) AND p.prestamoid <> " + alcorriente +
                                    " ORDER BY p.prestamoid";
    const auto devenga = [&] {
        for (const auto& p : AdminRows(devengables))
            EnSesion("select * from devengaprestamo(" + p[0] + ");");
    };
    devenga();
    ASSERT_EQ(AdminScalar("SELECT string_agg(c.vencido::text, ' ' ORDER BY c.prestamoid) FROM "
                          "cartera_al('2026-09-30', 0) c WHERE c.prestamoid IN (" + liquidado + ", " + reestructurado +
                          ", " + atrasado + ", " + alcorriente + ")"),
              "1 1 0 0");

    std::vector<Reporte> reportes = ReportesDeSeptiembre();
    // The year up to September.
    reportes.push_back({"balance sheet of the year", "select * from rbalancexejercicio(1,2026,0);", {}});
    const char* meses[] = {"balance sheet of February", "balance sheet of March", "balance sheet of April",
                           "balance sheet of May", "balance sheet of June", "balance sheet of July",
                           "balance sheet of August"};
    for (int m = 2; m <= 8; ++m)
        reportes.push_back({meses[m - 2], "select * from rbalance_sdoperiodo(1,2026," + std::to_string(m) + ",0);", {}});
    reportes.push_back({"income statement of the year, to September",
                        "select r.concepto, r.importe from redoresultados_ej(1,2026,0) with ordinality r "
                        "where r.ordinality <= 9 * (select count(*) from estadolinea where estado = 'R');", {}});
    reportes.push_back({"ratios, all branches", "SELECT * FROM rrazones(0,2026,9,0);", {}});
    reportes.push_back({"R04 B-0417, all branches", "SELECT * FROM r04b0417(0,2026,9,0);", {}});
    reportes.push_back({"R21 A-2111, branch", "SELECT * FROM r21a2111(1,2026,9,0);", {}});
    // The catalogue keeps no earlier names: an account renamed is listed by its name of today.
    const std::pair<const char*, size_t> nombres[] = {
        {"trial balance", 3}, {"trial balance, all branches", 3}, {"trial balance by dates", 3},
        {"account balances", 1}, {"catalogue annexes", 1}, {"entity statement", 1}, {"journal", 5},
        {"general ledger", 0}};
    for (Reporte& r : reportes)
        for (const auto& n : nombres)
            if (r.nombre == std::string(n.first))
                r.actuales.insert(n.second);
    std::vector<Filas> antes;
    for (const Reporte& r : reportes)
        antes.push_back(AdminRows(r.llamada));

    // The member's share is paid back on a code the prompt accepted for him.
    const std::string autorizacion =
        AdminScalar("INSERT INTO autorizacion (serie, fecha, motivo, utilizada, clave, referencia2) VALUES ('ADM', "
                    "'2026-10-26', 'RETIRO DE SOCIO', 1, 'PS15', 15) RETURNING autorizacionid");
    const struct
    {
        const char* hecho;
        std::vector<std::string> llamadas;
    } hechos[] = {
        {"the day's payment cancelled",
         {CancelaFolio("2026-10-06", "SELECT b.folioid FROM abonoprestamo b WHERE b.prestamoid = " + alcorriente +
                                         " AND b.fecha = '2026-09-30'")}},
        {"the instalments due paid", {Liquida(atrasado, "2026-10-09", false)}},
        {"an overdue loan settled", {Liquida(liquidado, "2026-10-21")}},
        {"an overdue loan restructured", {"select reestructurar(" + reestructurado + ", 'ADM');"}},
        {"an investment's funding of the day cancelled and funded again",
         {CancelaFolio("2026-10-02", "SELECT max(m.folioid) FROM movimientocontrato m WHERE m.contratoid = " +
                                         inversion),
          Fondea(inversion, "2026-10-02", "25000")}},
        {"a member leaves and takes his share and savings back",
         {"UPDATE cliente SET estatusclienteid = 3 WHERE clienteid = 15",
          "SELECT fretiro(ztransaccionsiguiente(1), 15, 0, 30, 'ADM', '2026-10-26', 'PS', 500, 500, 'RETIRO', " +
              autorizacion + ")",
          "SELECT fretiro(ztransaccionsiguiente(1), 15, 0, 29, 'ADM', '2026-10-26', 'AA', c.saldo, c.saldo, "
          "'RETIRO', 0) FROM contrato c WHERE c.contratoid = 29"}},
        {"an entry of the other branch",
         {"SELECT imovipoliza(2, p.periodoid, z, '540104', 300, 0, 'PAP-10', 'PAPELERIA', 0), "
          "imovipoliza(2, p.periodoid, z, '110101', 0, 300, 'PAP-10', 'PAPELERIA', 0) "
          "FROM fperiodoid(2, 2026, 10) p CROSS JOIN LATERAL ipoliza(2, 'TH1', p.periodoid, '2026-10-15', 'D', 0, 0, "
          "'P', 'PAPELERIA DE TEHUACAN') z"}},
        {"an account renamed",
         {"UPDATE catalogo SET nombre = 'CAJA GENERAL DE LA MATRIZ' WHERE cuenta = '110101'"}},
    };
    for (const auto& h : hechos) {
        SCOPED_TRACE(h.hecho);
        for (const std::string& sql : h.llamadas)
            Hace(sql);
    }
    devenga();
    ASSERT_EQ(AdminScalar("SELECT string_agg(estatusprestamoid::text, ' ' ORDER BY prestamoid) FROM prestamo "
                          "WHERE prestamoid IN (" + liquidado + ", " + reestructurado + ")"),
              "6 6");

    for (size_t i = 0; i < reportes.size(); ++i)
        EXPECT_EQ(Diferencias(reportes[i], antes[i], AdminRows(reportes[i].llamada)), "") << reportes[i].nombre;
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM zverificacontabilidad()"), "0");
}
