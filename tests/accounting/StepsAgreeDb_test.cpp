// The accrual processes run in steps give what they give run once over the same days: two copies of the same
// history, one run at every step (daily, weekly, uneven, with a payment, a renewal or a cancelled payment
// between two runs), the other only at the end, then each loan's instalments, accruals, ledger, portfolio and
// accrual list, and each investment's months and maturity, compared. The server's clock cannot move, so the
// days pass for a loan by moving its dates back, as the accrual tests do.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "accounting/DevengamientoTestSupport.h"
#include "support/PastDateReports.h"

namespace {

std::string Replaced(std::string sql, const std::string& what, const std::string& with)
{
    for (size_t at = sql.find(what); at != std::string::npos; at = sql.find(what, at + with.size()))
        sql.replace(at, what.size(), with);
    return sql;
}

// Something that happens to a loan on a day, the same on both copies: the command a window sends, as a query
// that writes it from the loan's figures ({L} the loan, {C} its client).
struct Evento
{
    const char* what;
    const char* sql;
};

const Evento kNada{"", ""};
// Everything overdue, at the till.
const Evento kVencido{"overdue paid",
                      "SELECT format('select fabonoprestamo(%s, {C}, 0, 0, {L}, ''ADM'', %L, %s, %s, %s, %s, %s, %s, "
                      "0, 0, 0, 0, 0, '''', %s);', ztransaccionsiguiente(1), current_date::text, d.c, d.i, d.m, d.v, "
                      "d.c + d.i + d.m + d.v, d.c + d.i + d.m + d.v, d.n) FROM (SELECT sum(capital) AS c, "
                      "sum(interes) AS i, sum(moratorio) AS m, sum(iva) AS v, max(noamortizacion) AS n FROM "
                      "zadeudo({L}, current_date) WHERE vencida) d"};
// The interest of the running instalment, ahead of its due date.
const Evento kInteres{"interest paid ahead",
                      "SELECT format('select * from fabonoprestamo(0, {C}, 0, 0, {L}, ''ADM'', %L, 0, %s, 0, 0, %s, "
                      "%s, 0, 0, 0, 0, 0, ''INTERES'', %s);', current_date::text, x.interes, x.interes, x.interes, "
                      "x.noamortizacion) FROM amortizacion x WHERE x.prestamoid = {L} AND x.fechavencimiento > "
                      "current_date ORDER BY x.noamortizacion LIMIT 1"};
const Evento kRenovado{"renewed", "SELECT 'select renovar({L}, ''ADM'');'"};
// The loan's latest payment, its folio cancelled.
const Evento kCancelado{"payment cancelled",
                        "SELECT format('select fcancelafolio(%L, ''ADM'', %s, ''ERROR'', ''ADM'');', "
                        "current_date::text, f.folio) FROM abonoprestamo b JOIN folio f USING (folioid) WHERE "
                        "b.prestamoid = {L} AND b.cancelado = 0 ORDER BY b.abonoprestamoid DESC LIMIT 1"};

struct Paso
{
    int dias;            // days that pass
    Evento evento;       // then what happens that day
    bool corre = true;   // then the stepped copy's run
};

struct Caso
{
    const char* what;
    int cuotas;
    int entrega, primer; // days from today when the history starts
    std::vector<Paso> pasos;
    bool antes = true; // the stepped copy's run at the start
};

std::vector<Caso> Casos()
{
    std::vector<Paso> diario(10, Paso{1, kNada}), semanal(5, Paso{7, kNada}), cincodias(4, Paso{5, kNada});
    return {
        // Across the first due date, day by day.
        {"daily", 4, -25, 5, diario},
        // In arrears from ten days overdue, a week at a time.
        {"weekly", 4, -40, -10, semanal},
        // From 80 days overdue into past due, the 90th day inside a step.
        {"into past due", 5, -110, -80, cincodias},
        // A day, a month's worth across a due date, and a few more.
        {"uneven", 4, -20, 10, {{1, kNada}, {29, kNada}, {3, kNada}}},
        {"overdue paid between runs", 4, -40, -10, {{3, kVencido}, {10, kNada}, {25, kNada}}},
        {"interest paid ahead between runs", 4, -20, 10, {{2, kInteres}, {15, kNada}, {20, kNada}}},
        {"renewed between runs", 3, -20, 10, {{3, kRenovado}, {5, kNada}}},
        // A payment that collected accrued interest cannot be cancelled: the first run comes after it.
        {"payment cancelled between runs", 4, -40, -10, {{3, kVencido, false}, {4, kCancelado}, {6, kNada}}, false},
    };
}

// What a loan's accruals leave, each row named without the loan's own ids. A settlement cancels the interest of
// the instalments still running and takes back what of it had accrued; the process never books that interest,
// so a run before the settlement books what one after it does not: their gross accrual is read as now there.
std::vector<PastDateReport> Estado(int32_t loan, bool liquidado)
{
    const std::string id = std::to_string(loan);
    const std::set<size_t> bruto = liquidado ? std::set<size_t>{6, 7} : std::set<size_t>{};
    return {
        {"instalments",
         "SELECT noamortizacion, fechavencimiento, interes, interescancelado, iva, interespagado + bonificacioninteres, "
         "interesdevengado + interesorden, devengadosaldado + ordensaldado, interesdevengado - devengadosaldado, "
         "interesorden - ordensaldado, interesdevengado, interesorden FROM amortizacion WHERE prestamoid = " + id,
         {0}, liquidado ? std::set<size_t>{6, 7, 10, 11} : std::set<size_t>{}},
        {"accruals",
         "SELECT 'loan', p.fechadevengo, min(d.fechainicial), max(d.fechafinal), sum(d.vigente), sum(d.vencido), "
         "sum(d.orden), sum(d.vigente + d.vencido + d.orden) FROM prestamo p LEFT JOIN devengoprestamo d USING "
         "(prestamoid) WHERE p.prestamoid = " + id + " GROUP BY p.fechadevengo",
         {0}, liquidado ? std::set<size_t>{4, 5, 6, 7} : std::set<size_t>{}},
        // A payment takes off the receivable what an earlier run booked on it: the accounts are read net.
        {"ledger",
         "SELECT z.ejercicio, z.periodo, rtrim(m.cuenta), sum(m.cargo - m.abono) FROM movipoliza m JOIN periodo z ON "
         "z.periodoid = m.periodoid JOIN prestamo p ON m.referencia = p.noprestamo WHERE p.prestamoid = " + id +
             " GROUP BY 1, 2, 3 HAVING sum(m.cargo - m.abono) <> 0",
         {0, 1, 2}, {}},
        {"portfolio",
         "SELECT j.key, j.value FROM cartera_al(current_date, 0) c, jsonb_each_text(to_jsonb(c) - 'prestamoid' - "
         "'clienteid' - 'noprestamo' - 'grupoid') j WHERE c.prestamoid = " + id,
         {0}, {}},
        {"accrual list",
         "SELECT j.key, j.value FROM prestamo p, sdevengamientoprestamo(to_char(p.fechaentrega, 'DD/MM/YYYY'), "
         "to_char(current_date, 'DD/MM/YYYY')) s, jsonb_each_text(to_jsonb(s) - 'prestamoid' - 'clave' - 'nombre' - "
         "'noprestamo') j WHERE p.prestamoid = " + id + " AND s.prestamoid = p.prestamoid",
         {0}, {}},
    };
}

class StepsAgreeTest : public DevengamientoTest
{
protected:

    // Days pass for a loan: every date of its history moves back, its payments' cancellations with it.
    void Pasan(int32_t loan, int dias) const
    {
        if (dias == 0) return;
        const std::string d = " - " + Id(dias), de = " WHERE prestamoid = " + Id(loan), id = de + "; ";
        AdminExec("UPDATE prestamo SET fecha = fecha" + d + ", fechaentrega = fechaentrega" + d +
                  ", fechavencimiento = fechavencimiento" + d + ", fechaprimerpago = fechaprimerpago" + d +
                  ", fechaultimopago = fechaultimopago" + d + ", fechaliquidacion = fechaliquidacion" + d +
                  ", fechadevengo = fechadevengo" + d + id + "UPDATE amortizacion SET fechavencimiento = "
                  "fechavencimiento" + d + ", fechapago = fechapago" + d + ", fechamoratorio = fechamoratorio" + d +
                  id + "UPDATE devengoprestamo SET fechainicial = fechainicial" + d + ", fechafinal = fechafinal" + d +
                  id + "UPDATE cancelacionfolio SET fecha = fecha" + d + " WHERE folioid IN (SELECT folioid FROM "
                  "abonoprestamo" + de + "); UPDATE abonoprestamo SET fecha = fecha" + d + id);
    }

    void Sucede(int32_t loan, int32_t cliente, const Evento& e)
    {
        if (!*e.sql) return;
        const std::string sql = AdminScalar(Replaced(Replaced(e.sql, "{L}", Id(loan)), "{C}", Id(cliente)));
        ASSERT_NE(sql, "") << e.what;
        EXPECT_EQ(Raised(sql), "") << sql;
    }

    void Corre(int32_t loan) { EXPECT_EQ(Raised("select * from devengaprestamo(" + Id(loan) + ");"), "") << loan; }

    void ExpectInvariants()
    {
        ExpectInvestmentsConsistent(m_dbName);
        EXPECT_EQ(CountLineProblems(m_dbName), std::vector<std::string>());
        EXPECT_EQ(PortfolioProblems(m_dbName, AdminScalar("SELECT current_date::text")), std::vector<std::string>());
        EXPECT_EQ(AdminLines("SELECT * FROM zverificacontabilidad()"), std::vector<std::string>());
    }
};

} // namespace

// Two loans alike, on two clients: one accrued at the start and after every step, the other once at the end.
TEST_F(StepsAgreeTest, ALoanAccruedInStepsHoldsWhatOneRunGives)
{
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.what);
        const int64_t hoy = Day(AdminScalar("SELECT current_date::text"));
        const int32_t pasos = OwnLoan(4, 9000, c.cuotas, Iso(hoy + c.entrega), Iso(hoy + c.primer), 30);
        const int32_t unavez = OwnLoan(5, 9000, c.cuotas, Iso(hoy + c.entrega), Iso(hoy + c.primer), 30);
        if (c.antes) Corre(pasos);
        bool liquidado = false;
        for (const Paso& p : c.pasos) {
            for (const int32_t loan : {pasos, unavez}) {
                Pasan(loan, p.dias);
                Sucede(loan, loan == pasos ? 4 : 5, p.evento);
            }
            if (p.corre) Corre(pasos);
            liquidado = liquidado || p.evento.sql == kRenovado.sql;
        }
        Corre(unavez);
        ASSERT_FALSE(HasFailure());
        EXPECT_GT(Number("SELECT count(*) FROM devengoprestamo WHERE prestamoid = " + Id(pasos)), 1);
        EXPECT_NE(AdminScalar("SELECT sum(vigente + vencido + orden) FROM devengoprestamo WHERE prestamoid = " +
                              Id(pasos)),
                  "0.00");
        const std::vector<PastDateReport> a = Estado(pasos, liquidado), b = Estado(unavez, liquidado);
        for (size_t i = 0; i < a.size(); ++i) {
            const auto una = KeyedRows(AdminRows(b[i].sql), b[i].key);
            EXPECT_FALSE(una.empty()) << a[i].name;
            ExpectRowsAsBefore(a[i], una, KeyedRows(AdminRows(a[i].sql), a[i].key));
        }
    }
    ExpectInvariants();
}

// Two investments alike, 90 days at a time and reinvested capital and interest at each maturity, on two clients:
// one processed on each maturity day, the other ten days after its first and on the day its second matured
// (the money moves on the day of the process, and a reinvestment already due cannot be processed late, so the
// second copy runs twice too). Each maturity pays, and each month accrues, what the other copy's does; the
// chain holds the same at the end.
TEST_F(StepsAgreeTest, AnInvestmentProcessedLateHoldsWhatOneProcessedOnTimeDoes)
{
    const int32_t uno = ClienteTehuacan(), otro = 9102;
    AdminExec("INSERT INTO cliente (clienteid, sucursalid, personaid, estatusclienteid, clave, nombre, paterno, "
              "materno, razonsocial, fechasolicitud) SELECT 9102, 2, 1, 2, 'TEH-000102', nombre, paterno, materno, "
              "razonsocial, fechasolicitud FROM cliente WHERE clienteid = 9101");
    const int64_t hoy = Day(AdminScalar("SELECT current_date::text"));
    for (const int32_t cliente : {uno, otro}) {
        const std::string id = AdminScalar("SELECT icontrato(2, 'TH1', 'PF', 0, " + Id(cliente) + ", 'TH1', 0, 0, '" +
                                           Iso(hoy - 200) + "', '" + Iso(hoy - 110) + "', 25000, 7.25, 3, '', 0, 0, "
                                           "0, 4)");
        AdminExec("SELECT fdeposito(ztransaccionsiguiente(2), " + Id(cliente) + ", 0, " + id + ", 'TH1', '" +
                  Iso(hoy - 200) + "', 'PF', 25000, 25000, 'DEPOSITO DE INVERSION')");
    }
    // The days each copy runs the process on, from today.
    const std::vector<std::pair<int32_t, std::vector<int>>> corridas = {{uno, {-110, -20}}, {otro, {-100, 0}}};
    for (const auto& [cliente, dias] : corridas)
        for (const int dia : dias) {
            SCOPED_TRACE(std::to_string(cliente) + " on " + Iso(hoy + dia));
            const std::vector<std::string> filas = AdminLines(
                "SELECT format('select * from fretiroinversion(%L,%s,%L,%L,%L,%s,%s,%s,%s,%s);', v.clave, "
                "v.contratoid, 'ADM', to_char(date '" + Iso(hoy + dia) + "', 'DD/MM/YYYY'), v.productopid, v.monto, "
                "v.interesneto, v.isr, v.diasp, CASE WHEN v.accionvencimiento IN (3, 4) THEN 1 ELSE 0 END) FROM "
                "sprocesarvencimientos(2) v JOIN contrato k USING (contratoid) WHERE k.clienteid = " + Id(cliente) +
                " AND v.fechavencimiento <= date '" + Iso(hoy + dia) + "'");
            ASSERT_EQ(filas.size(), 1u);
            EXPECT_EQ(Raised(filas[0]), "") << filas[0];
        }
    auto estado = [&](int32_t cliente) {
        const std::string c = Id(cliente);
        return std::vector<PastDateReport>{
            {"maturities",
             "SELECT k.fechacontrato, k.fechavencimiento, v.dias, v.capital, v.interesbruto, v.isr, v.interesneto, "
             "v.reinvertido, n.fechacontrato, n.fechavencimiento, n.monto, n.tasa, n.estatuscontratoid FROM "
             "vencimientoinversion v JOIN contrato k USING (contratoid) LEFT JOIN contrato n ON n.contratoid = "
             "v.reinversionid WHERE k.clienteid = " + c,
             {0}, {}},
            {"months",
             "SELECT m, s.fechacontrato, s.fechavencimiento, s.dias, s.capital, s.interesdevengado FROM "
             "generate_series(date_trunc('month', current_date - 200), current_date, interval '1 month') m, "
             "sdevengamientoinversion(2, extract(year FROM m)::integer, extract(month FROM m)::integer) s, cliente c "
             "WHERE c.clienteid = " + c + " AND s.clave = btrim(c.clave)",
             {0, 1}, {}},
            {"balances today",
             "SELECT s.fechacontrato, s.fechavencimiento, s.tasa, s.monto, s.diast, s.diasp, s.interesbruto, s.isr, "
             "s.interesneto FROM cliente c, rsaldosinversiones(2, to_char(current_date, 'DD/MM/YYYY'), c.clave, "
             "c.clave, '', '') s WHERE c.clienteid = " + c,
             {0}, {}},
            {"contracts",
             "SELECT fechacontrato, fechavencimiento, monto, saldo, tasa, estatuscontratoid FROM contrato WHERE "
             "productopid = 'PF' AND clienteid = " + c,
             {0}, {}},
        };
    };
    const std::vector<PastDateReport> a = estado(uno), b = estado(otro);
    for (size_t i = 0; i < a.size(); ++i) {
        const auto atiempo = KeyedRows(AdminRows(a[i].sql), a[i].key);
        EXPECT_FALSE(atiempo.empty()) << a[i].name;
        ExpectRowsAsBefore(a[i], atiempo, KeyedRows(AdminRows(b[i].sql), b[i].key));
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM vencimientoinversion v JOIN contrato k USING (contratoid) WHERE "
                          "k.clienteid = " + Id(otro)),
              "2");
    ExpectInvariants();
}
