// The savings, cash desk, prevention and treasury reports of a past day or month, taken on the demo's fixed
// history at the end of October 2026 and again after November has moved on the same contracts, loans and
// investments through the functions the windows call: what they said about October stays as it was.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "common/Result.h"
#include "common/Session.h"
#include "common/ZelvoError.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "model/cCliente.h"
#include "model/cContrato.h"
#include "model/cProductoP.h"

namespace {


using Report = PastDateReport;

// Each report as its window asks for October 2026 (September too for the day reports, so that the cash
// counts of 22 September are in), the statement of every client with an account or a loan, every client's history, every checkbook.
const Report kReports[] = {
    {"rtabulacion",
     "SELECT d::date, r.* FROM generate_series(date '2026-09-01', date '2026-10-31', interval '1 day') d, "
     "rtabulacion(0, d::date::text, '') r",
     {0, 1, 5}, {}},
    {"ranaliticomovsresumen", "SELECT * FROM ranaliticomovsresumen(0, '2026-09-01', '2026-10-31', '')", {0}, {}},
    {"ranaliticomovstabulacion", "SELECT * FROM ranaliticomovstabulacion(0, '2026-09-01', '2026-10-31', '')", {0}, {}},
    {"ranaliticomovsdetalle", "SELECT * FROM ranaliticomovsdetalle(0, '2026-09-01', '2026-10-31', '')", {0, 2, 3, 14},
     {}},
    {"rfolios", "SELECT * FROM rfolios(0, '2026-09-01', '2026-10-31', '', -1)", {0, 1}, {}},
    {"rsaldomovimientos",
     "SELECT * FROM rsaldomovimientos(0, '', '', -1, 2026, 10, -999999999999.99, 999999999999.99, '')", {0, 2}, {}},
    {"rpartesocial", "SELECT * FROM rpartesocial(0, 2026, 10, -1, -1)", {0}, {}},
    {"restadistico_ctas", "SELECT * FROM restadistico_ctas(0, '2026-10-31')", {0}, {}},
    {"rsaldosinversiones", "SELECT * FROM rsaldosinversiones(0, '2026-10-31', '', '', '', '')", {0, 2}, {}},
    // The listing shows and filters an investment by its present status.
    {"rinversiones", "SELECT * FROM rinversiones(0, '2026-01-01', '2026-10-31', '', '', '', 0, '')", {0, 2}, {9}},
    {"shistoricocliente",
     "SELECT c.clienteid, h.* FROM cliente c, shistoricocliente(c.clienteid) h WHERE h.fecha <= '2026-10-31' "
     "ORDER BY c.clienteid",
     {0, 1, 2, 3, 12}, {}},
    {"rcortecajaresumen",
     "SELECT d::date, r.* FROM generate_series(date '2026-09-01', date '2026-10-31', interval '1 day') d, "
     "rcortecajaresumen(0, d::date::text, '') r",
     {0, 1}, {}},
    {"rcortecajatabulacion",
     "SELECT d::date, r.* FROM generate_series(date '2026-09-01', date '2026-10-31', interval '1 day') d, "
     "rcortecajatabulacion(0, d::date::text, '') r",
     {0, 1}, {}},
    {"rcortecajadetalle",
     "SELECT d::date, r.* FROM generate_series(date '2026-09-01', date '2026-10-31', interval '1 day') d, "
     "rcortecajadetalle(0, d::date::text, '') r",
     {0, 1, 2, 3, 4}, {}},
    {"captacion_al", "SELECT * FROM captacion_al('2026-10-31', 0) ORDER BY contratoid", {0}, {}},
    {"sestadocuenta",
     "SELECT c.clienteid, r.* FROM cliente c, sestadocuenta(0, c.clienteid, 2026, 10) r "
     "WHERE c.clienteid IN (SELECT clienteid FROM contrato UNION SELECT clienteid FROM prestamo) "
     "AND btrim(coalesce(c.clave, '')) <> '' AND c.clienteid > 1 ORDER BY c.clienteid",
     {0, 1, 2}, {}},
    {"sestadocuentaencabezado",
     "SELECT c.clienteid, r.* FROM cliente c, sestadocuentaencabezado(0, c.clienteid, 2026, 10) r "
     "WHERE c.clienteid IN (SELECT clienteid FROM contrato UNION SELECT clienteid FROM prestamo) "
     "AND btrim(coalesce(c.clave, '')) <> '' AND c.clienteid > 1 ORDER BY c.clienteid",
     {0}, {}},
    {"redo_cta",
     "SELECT c.clienteid, r.* FROM cliente c, redo_cta(0, c.clave, 2026, 10) r "
     "WHERE c.clienteid IN (SELECT clienteid FROM contrato UNION SELECT clienteid FROM prestamo) "
     "AND btrim(coalesce(c.clave, '')) <> '' AND c.clienteid > 1 ORDER BY c.clienteid",
     {0}, {}},
    {"redo_ctaxml",
     "SELECT c.clienteid, r.* FROM cliente c, redo_ctaxml(0, c.clave, 2026, 10) r "
     "WHERE c.clienteid IN (SELECT clienteid FROM contrato UNION SELECT clienteid FROM prestamo) "
     "AND btrim(coalesce(c.clave, '')) <> '' AND c.clienteid > 1 ORDER BY c.clienteid",
     {0}, {}},
    {"ropr", "SELECT * FROM ropr(0, '2026-01-01', '2026-10-31')", {9, 12, 34}, {}},
    {"ropi", "SELECT * FROM ropi(0, '2026-01-01', '2026-10-31')", {9, 12, 34}, {}},
    {"ropp", "SELECT * FROM ropp(0, '2026-01-01', '2026-10-31')", {9, 12, 34}, {}},
    {"smonitoreooperaciones", "SELECT * FROM smonitoreooperaciones(0, '2026-01-01', '2026-10-31')", {5}, {}},
    {"sanalisisalertas", "SELECT * FROM sanalisisalertas(0, '2026-01-01', '2026-10-31')", {0, 3, 4, 5}, {}},
    {"rvalordolar", "SELECT * FROM rvalordolar(0, '2026-01-01', '2026-10-31')", {0}, {}},
    {"sconciliacionbancaria",
     "SELECT q.nocuenta, r.* FROM chequera q, sconciliacionbancaria(0, 2026, 10, '', q.nocuenta, 0) r "
     "ORDER BY q.chequeraid",
     {0, 1}, {}},
    {"rmovstesoreria",
     "SELECT q.cuenta, r.* FROM chequera q, rmovstesoreria(2026, 10, q.cuenta, 0, 0) r ORDER BY q.chequeraid",
     {0, 1, 2, 3}, {}},
    {"smovibanco", "SELECT * FROM smovibanco(0, 2026, 10, '', '')", {0}, {}},
};

// What happens after October, each through the function its window calls. Óscar Ortega Luna (22) is the
// deposits' member with a 28-day investment still unprocessed; María de Lourdes Muñoz (20) has loans in force.
// A loan of October for him, paid out into his savings on the 15th: taken back in November below.
const char* const kPrestamoDeOctubre =
     "SELECT fdispersacredito(0, 22, 0, 0, 'ADM', '2026-10-15', 'AA', 0, 0, "
     "iprestamo('PI', 'ADM', 'ADM', 1, 0, 22, 2, 1, 4, 1, '', 3, 36, 72, '2026-10-15', '', '2026-11-15', 1, 30, 0, "
     "0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 3000, '2026-10-10', 0, 4, '', '', '', '', 'HORNO', '', 1), "
     "3000)";

using Event = PastDateEvent;
const Event kEvents[] = {
    {"a deposit and a withdrawal",
     "SELECT fdeposito(utransaccionid(1), 22, 0, 43, 'ADM', '2026-11-10', 'AA', 500, 0, 'DEPOSITO', 0), "
     "fretiro(utransaccionid(1), 22, 0, 43, 'ADM', '2026-11-11', 'AA', 200, 0, 'RETIRO', 0)"},
    {"the November deposit's folio cancelled",
     "SELECT fcancelafolio('2026-11-12', f.serie, f.folio, 'DUPLICADO', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.contratoid = 43 AND m.fecha = '2026-11-10'"},
    {"the payout taken back", // what the windows cannot change yet, the terms, is changed as its test does
     "SELECT fcanceladispercion('2026-11-13', 'ADM', f.folio, 'OTRO PLAZO', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.tipo = 'DIS' AND m.clienteid = 22"},
    {"and paid out again on other terms",
     "UPDATE prestamo SET noamortizaciones = 6, periododias = 15, monto = 4000, tasanormal = 48 "
     "WHERE prestamoid = (SELECT max(prestamoid) FROM prestamo WHERE clienteid = 22); "
     "SELECT fdispersacredito(0, 22, 0, 0, 'ADM', '2026-11-16', 'AA', 0, 0, "
     "(SELECT max(prestamoid) FROM prestamo WHERE clienteid = 22), 4000)"},
    {"October's cheque deposit of client 6 cancelled",
     "SELECT fcancelafolio('2026-11-20', f.serie, f.folio, 'CHEQUE DEVUELTO', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.contratoid = 11 AND m.tipo = 'DEP' "
     "AND m.fecha BETWEEN '2026-10-01' AND '2026-10-31'"},
    {"a March deposit of the unusual operations cancelled",
     "SELECT fcancelafolio('2026-11-20', f.serie, f.folio, 'ERROR', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.clienteid = 12 AND m.tipo = 'DEP' "
     "AND m.fecha BETWEEN '2026-03-01' AND '2026-03-31' ORDER BY m.movimientocontratoid LIMIT 1"},
    {"October's last payment of loan 24 cancelled",
     "SELECT fcanceladispercion('2026-11-20', f.serie, f.folio, 'ERROR', 'ADM') FROM abonoprestamo b "
     "JOIN folio f USING (folioid) WHERE b.prestamoid = 24 AND b.fecha = '2026-10-02'"},
    {"the funding of an investment of October cancelled",
     "SELECT fcancelafolio('2026-11-25', f.serie, f.folio, 'CANCELA INVERSION', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.contratoid = 41 AND m.tipo = 'INV'"},
    {"an investment of October matured and reinvested",
     "SELECT * FROM fretiroinversion('MTZ000022', 45, 'ADM', '10/11/2026', 'PF', 0, 0, 0, 0, 1)"},
    {"a loan payment",
     "SELECT fabonoprestamo(utransaccionid(1), 20, 0, 0, 32, 'ADM', '2026-11-16', x.capital, x.interes, x.moratorio, "
     "x.iva, x.subtotal, x.pago, 0, 0, 0, 0, x.otros, 'ABONO', x.nopago) "
     "FROM scalculopagoindividual(20, 'PI00024', '2026-11-16') x"},
    {"a loan settled early",
     "SELECT fabonoprestamo(utransaccionid(1), 20, 0, 0, 33, 'ADM', '2026-11-20', l.capital, l.interes, "
     "l.moratorio, l.iva, l.capital + l.interes + l.moratorio + l.iva + l.otros, "
     "l.capital + l.interes + l.moratorio + l.iva + l.otros, 0, 0, 0, 0, l.otros, 'LIQUIDACION', l.noamortizacion) "
     "FROM zadeudoliquidacion(33, '2026-11-20') l"},
    {"a new client",
     "SELECT icliente(1, 'ADM', 'ADM', 1, 1, 1, 21, 1, 1, 1, 1, 1, 2, 1, 1, 1, 21, 2, 3, 0, 0, 0, 0, 0, "
     "'2026-11-17', 'MTZ000099', 'NUEVO', 'SOCIO', '', '', '', '', '', '1990-01-01', 36, 'NUSO900101AB1', "
     "'NUSO900101HPLXXX09', 'IFE', '', 'CALLE', '1', '', '', '', 72000, 0, '', 0, 0, 0, 0, '', '', '', '', 0, 0, 0, "
     "'', '', '', '', '', '')"},
    {"a new account of a member of October",
     "SELECT icontrato(1, 'ADM', 'SM', 0, 22, 'ADM', 0, 0, '2026-11-18', '2026-11-18', 0, 1.50, 0, '', 0, 0, 0, 1)"},
    {"a new loan",
     "SELECT fdispersacredito(0, 21, 0, 0, 'ADM', '2026-11-20', 'AA', 0, 0, "
     "iprestamo('PI', 'ADM', 'ADM', 1, 0, 21, 2, 1, 4, 1, '', 3, 36, 72, '2026-11-20', '', '2026-12-20', 1, 30, 0, "
     "0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 2000, '2026-11-19', 0, 4, '', '', '', '', 'NUEVO', '', 1), "
     "2000)"},
    {"a new investment funded",
     "SELECT fdeposito(utransaccionid(1), 21, 0, k.contratoid, 'ADM', '2026-11-23', 'PF', 5000, 0, 'INVERSION') "
     "FROM (SELECT icontrato(1, 'ADM', 'PF', 0, 21, 'ADM', 0, 0, '2026-11-23', '2027-02-21', 5000, 7.00, 1, '', 0, 0, "
     "0, 1) AS contratoid) k"},
    {"and its funding cancelled",
     "SELECT fcancelafolio('2026-11-24', f.serie, f.folio, 'ERROR', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.tipo = 'INV' AND m.contratoid = "
     "(SELECT max(contratoid) FROM contrato WHERE clienteid = 21 AND productopid = 'PF')"},
};

using PastDateReportsTest = PastDateReportsFixture;

} // namespace

TEST_F(PastDateReportsTest, WhatTheReportsSaidOfOctoberStaysWhenNovemberMovesOn)
{
    AdminScalar(kPrestamoDeOctubre);
    const Taken antes = TakeReports(kReports);
    ASSERT_FALSE(HasFailure());
    // Every family has rows to keep: the cash reports, the savings balances, the statements, the three reports
    // to the authority, the checkbooks.
    ExpectRowsIn(kReports, antes,
                 {"ranaliticomovsdetalle", "rsaldosinversiones", "captacion_al", "sestadocuenta", "ropi", "smovibanco",
                  "rtabulacion"});

    Apply(kEvents);
    ASSERT_FALSE(HasFailure());
    // A loan accrual run on the loans in force, as the session's user (the process books under one).
    for (const char* prestamo : {"24", "32", "34", "35"}) {
        ASSERT_TRUE(RunCommand(std::string("SELECT * FROM devengaprestamo(") + prestamo + ")", Echo::None));
        SetSessionResult(nullptr);
    }

    ExpectReportsAsBefore(kReports, antes);

    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
}

// What the member's life does after October, through the windows and the cash desk: a member leaves with his
// share capital and savings, an offer never funded is cancelled, an account is pledged and released, the
// savings and term products take new rates before an investment is paid out at maturity with its tax, a
// beneficiary changes, a month's cash goes over the deposit tax's exemption (and back), money moves between
// two members' accounts and a cheque deposit comes back.
TEST_F(PastDateReportsTest, OctoberStaysWhenMembersLeaveAndTheirAccountsMove)
{
    const Taken antes = TakeReports(kReports);
    ASSERT_FALSE(HasFailure());

    auto guarda = [this](const char* what, auto&& save) {
        SCOPED_TRACE(what);
        try {
            save();
        } catch (const ZelvoError& e) {
            ADD_FAILURE() << e.Text();
        }
        SetSessionResult(nullptr);
    };
    auto producto = [&guarda](const char* clave, auto&& change) {
        guarda(clave, [&] {
            cProductoP p;
            p.SetProductoID(clave);
            p.Load();
            change(p);
            p.Modified = 1;
            p.Update();
        });
    };
    auto sql = [this](const char* what, const std::string& text) {
        SCOPED_TRACE(what);
        AdminScalar(text);
    };

    // Share capital is given back without a code now: member 15 takes it and his savings out and leaves.
    producto("PS", [](cProductoP& p) {
        p.AceptaRetiros = 1;
        p.AutorizacionRetiro = 0;
    });
    sql("his share capital and savings withdrawn",
        "SELECT fretiro(utransaccionid(1), 15, 0, 30, 'ADM', '2026-11-05', 'PS', 300, 0, 'PARTE SOCIAL', 0), "
        "fretiro(utransaccionid(1), 15, 0, 29, 'ADM', '2026-11-05', 'AA', 9350, 0, 'RETIRO', 0)");
    guarda("the member withdrawn", [] {
        cCliente c;
        c.ClienteID = 15;
        c.Load();
        c.EstatusClienteID = 3;
        c.MotivoBajaID = 1;
        c.Modified = 1;
        c.Update();
    });
    // The term offers never funded, cancelled.
    for (int32_t id : {4, 33})
        guarda("an offer cancelled", [id] {
            cContrato k;
            k.ContratoID = id;
            k.Load();
            k.Estatus = 3;
            k.Modified = 1;
            k.Update();
        });
    // Member 12's savings pledged to his loan in capture, and released.
    sql("a pledge made and released",
        "SELECT dgarantia(igarantia(7, 2, 23, 0, '', '', '', '', 5000, 0, '', 0, 0, 0, '', '', '', '', ''))");
    // New rates for savings and terms, then the September investment paid out at maturity, reinvested.
    producto("AA", [](cProductoP& p) { p.Tasa = 2.25; });
    producto("PF", [](cProductoP& p) { p.Tasa = 9.0; });
    // The demo dates that investment to mature the day before its install.
    const std::string vence = AdminScalar("SELECT to_char(fechavencimiento, 'DD/MM/YYYY') FROM contrato "
                                          "WHERE contratoid = 35");
    sql("an investment processed at maturity",
        "SELECT * FROM fretiroinversion('MTZ000003', 35, 'ADM', '" + vence + "', 'PF', 0, 0, 0, 0, 1)");
    guarda("a beneficiary changed", [] {
        cContrato k;
        k.ContratoID = 37;
        k.Load();
        BeneficiariosContrato[0].SetNombre("JOSE OSCAR ALBERTO");
        BeneficiariosContrato[0].Porcentaje = 33.34;
        k.Modified = 1;
        k.Update();
    });
    // Cash under the exemption early in November and over it later, the later deposit cancelled.
    sql("cash deposits of November",
        "SELECT fdeposito(utransaccionid(1), 21, 0, 39, 'ADM', '2026-11-03', 'AA', 10000, 10000, 'DEPOSITO', 0), "
        "fdeposito(utransaccionid(1), 21, 0, 39, 'ADM', '2026-11-26', 'AA', 20000, 20000, 'DEPOSITO', 0)");
    sql("the deposit over the exemption cancelled",
        "SELECT fcancelafolio('2026-11-27', f.serie, f.folio, 'ERROR', 'ADM') FROM movimientocontrato m "
        "JOIN folio f USING (folioid) WHERE m.contratoid = 39 AND m.tipo = 'DEP' AND m.fecha = '2026-11-26'");
    sql("a transfer between two members' accounts",
        "SELECT fretiro(t, 12, 0, 23, 'ADM', '2026-11-12', 'AA', 1000, 0, 'TRASPASO', 0), "
        "fdeposito(t, 6, 0, 11, 'ADM', '2026-11-12', 'AA', 1000, 0, 'TRASPASO', 0) FROM utransaccionid(1) t");
    sql("a cheque deposit",
        "SELECT fdeposito(utransaccionid(1), 10, 0, 19, 'ADM', '2026-11-13', 'AA', 2500, 0, 'CHEQUE', 0)");
    sql("and the cheque returned",
        "SELECT fcancelafolio('2026-11-14', f.serie, f.folio, 'CHEQUE DEVUELTO', 'ADM') FROM movimientocontrato m "
        "JOIN folio f USING (folioid) WHERE m.contratoid = 19 AND m.fecha = '2026-11-13'");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(AdminScalar("SELECT estatusclienteid || ' ' || (SELECT isr > 0 FROM vencimientoinversion "
                          "WHERE contratoid = 35) FROM cliente WHERE clienteid = 15"),
              "3 true");

    ExpectReportsAsBefore(kReports, antes);

    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
}
