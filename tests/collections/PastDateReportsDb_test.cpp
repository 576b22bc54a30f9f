// The client, collection, servicing and administration reports of a past day or period, and the reprints of
// its folios, taken on the demo's history up to 7 December 2026 and again after what happened later through
// the functions the windows call: a waived payment of the day cancelled, a group payment, a payout taken back
// and paid out again, a settlement, a member withdrawn, a collector reassigned, a letter and a notice, a new
// client. What they said of those days stays as it was.
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "support/DbFixture.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"

namespace {

using Report = PastDateReport;

// A receipt reprinted tells that its folio is cancelled now: the mark is left out of the comparison.
const char* const kSinMarca = "regexp_replace(regexp_replace(r.%s, ' - CANCELADO', ''), '[^\\n]*\\*\\*\\* CANCELADO "
                              "\\*\\*\\*\\r\\n', '')";

std::string Reimpresion(const char* funcion, const char* columna)
{
    char marca[256];
    std::snprintf(marca, sizeof marca, kSinMarca, columna);
    return std::string("SELECT f.folioid, ") + marca + " FROM folio f, " + funcion +
           "(f.transaccionid, f.serie, f.folio) r WHERE f.fecha <= '2026-12-07' ORDER BY f.folioid";
}

const std::vector<Report> kReports = {
    // The openings show a file's present status (column 5).
    {"rabrclientes", "SELECT * FROM rabrclientes(0, '2025-01-01', '2026-12-07', 0, 0, '', -1)", {0, 1, 3}, {5}},
    {"rbonificaciones", "SELECT * FROM rbonificaciones(0, '2026-01-01', '2026-12-07', '', '', '', 0)", {3, 4, 5}, {}},
    {"rbonificaciones por grupo", "SELECT * FROM rbonificaciones(0, '2026-01-01', '2026-12-07', '', '', '', 1)",
     {3, 4, 5}, {}},
    {"rtablonavisos", "SELECT * FROM rtablonavisos(0, '2026-01-01', '2026-12-07', '', '', '')", {1, 3, 6}, {}},
    {"rlogacceso", "SELECT * FROM rlogacceso('ADM', '2026-01-01', '2026-12-07')", {1, 2}, {}},
    {"rfoliot", Reimpresion("rfoliot", "recibo"), {0}, {}},
    {"rfolio", Reimpresion("rfolio", "fdf"), {0}, {}},
    {"slogcliente", "SELECT c.clienteid, l.* FROM cliente c, slogcliente(c.clienteid) l ORDER BY c.clienteid", {0}, {},
     true},
    {"slogprestamo", "SELECT p.prestamoid, l.* FROM prestamo p, slogprestamo(p.prestamoid) l ORDER BY p.prestamoid",
     {0}, {}, true},
};

// A payment of what loan PI00024 asks at the till on the day, 10.00 of its interest waived under a used
// authorisation.
const char* const kPagoBonificado =
    "SELECT fabonoprestamo(ztransaccionsiguiente(1), s.clienteid, 0, 0, s.prestamoid, 'ADM', '2026-12-07', s.capital, "
    "s.interes - 10, s.moratorio, s.iva, s.subtotal - 10, s.pago - 10, 0, 10, 0, a.id, s.otros, 'ABONO', s.nopago) "
    "FROM scalculopagoindividual(20, 'PI00024', '2026-12-07') s, "
    "(SELECT iautorizacion(0, 'ADM', '07/12/2026', 10, 0, 0, 'BONIFICACION', 0, 0) AS id) a, "
    "LATERAL (SELECT uautorizacionestatus(a.id, 20, 32)) u WHERE s.referencia = 1";

using Event = PastDateEvent;
const Event kEvents[] = {
    {"the waived payment of the day cancelled",
     "SELECT fcanceladispercion('2026-12-10', f.serie, f.folio, 'CAPTURA ERRONEA', 'ADM') FROM abonoprestamo b "
     "JOIN folio f USING (folioid) WHERE b.prestamoid = 32 AND b.fecha = '2026-12-07'"},
    {"a group payment",
     "SELECT fabonoprestamo(ztransaccionsiguiente(1), s.clienteid, 0, 0, s.prestamoid, 'ADM', '2026-12-08', "
     "s.capital, s.interes, s.moratorio, s.iva, s.subtotal, s.pago, 0, 0, 0, 0, s.otros, 'ABONO', s.nopago) "
     "FROM prestamo c, scalculopagogrupo(c.clienteid, 'PG00018', '2026-12-08') s "
     "WHERE c.noprestamo = 'PG00018' AND s.nopago > 0"},
    {"a payout taken back", // the terms, which the windows cannot change yet, as the loan tests change them
     "SELECT fcanceladispercion('2026-12-09', f.serie, f.folio, 'OTRO PLAZO', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) JOIN prestamo p ON p.prestamoid = m.referenciaid "
     "WHERE m.tipo = 'DIS' AND p.noprestamo = 'PI00025'"},
    {"and paid out again on other terms",
     "UPDATE prestamo SET noamortizaciones = 4, periododias = 15, monto = 5000, tasanormal = 48 "
     "WHERE noprestamo = 'PI00025'; "
     "SELECT fdispersacredito(0, p.clienteid, 0, 0, 'ADM', '2026-12-10', 'AA', 0, 0, p.prestamoid, 5000) "
     "FROM prestamo p WHERE p.noprestamo = 'PI00025'"},
    {"a loan settled early",
     "SELECT fabonoprestamo(ztransaccionsiguiente(1), p.clienteid, 0, 0, p.prestamoid, 'ADM', '2026-12-11', l.capital, "
     "l.interes, l.moratorio, l.iva, l.capital + l.interes + l.moratorio + l.iva + l.otros, "
     "l.capital + l.interes + l.moratorio + l.iva + l.otros, 0, 0, 0, 0, l.otros, 'LIQUIDACION', l.noamortizacion) "
     "FROM prestamo p, zadeudoliquidacion(p.prestamoid, '2026-12-11') l WHERE p.noprestamo = 'PI00026'"},
    {"a collector reassigned", "SELECT uprestamogestor(32, 'ADM', 'GES'); SELECT uprestamogestor(29, 'ADM', 'ADM')"},
    {"a member withdrawn",
     "UPDATE cliente SET estatusclienteid = 3 WHERE clienteid = 9; "
     "INSERT INTO clientebaja (clienteid, motivobajaid, serie) VALUES (9, 1, 'ADM')"},
    {"a letter sent and a notice left",
     "SELECT igestion(0, 4, 'ADM', 30, '2026-12-12', 'CARTA 1', '', '2026-12-27', 1, 0); "
     "SELECT itablon(1, 'ADM', 20, '2026-12-12', 'CARTA ENVIADA', 1, '2026-12-27')"},
    {"a new client",
     "SELECT icliente(1, 'ADM', 'ADM', 1, 1, 1, 21, 1, 1, 1, 1, 1, 2, 1, 1, 1, 21, 2, 3, 0, 0, 0, 0, 0, "
     "'2026-12-14', 'MTZ000099', 'NUEVO', 'SOCIO', '', '', '', '', '', '1990-01-01', 36, 'NUSO900101AB1', "
     "'NUSO900101HPLXXX09', 'IFE', '', 'CALLE', '1', '', '', '', 72000, 0, '', 0, 0, 0, 0, '', '', '', '', 0, 0, 0, "
     "'', '', '', '', '', '')"},
};

using PastDateReportsTest = PastDateReportsFixture;

} // namespace

TEST_F(PastDateReportsTest, WhatTheClientCollectionAndServicingReportsSaidOfAPastDayStays)
{
    ASSERT_NE(AdminScalar(kPagoBonificado), "");
    const Taken antes = TakeReports(kReports);
    ASSERT_FALSE(HasFailure());
    ExpectRowsIn(kReports, antes, {"rabrclientes", "rbonificaciones", "rtablonavisos", "rfoliot", "slogprestamo"});

    Apply(kEvents);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE noprestamo = 'PI00026'"), "6");
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM entregacancelada e JOIN prestamo p USING (prestamoid) "
                          "WHERE p.noprestamo = 'PI00025'"),
              "1");

    ExpectReportsAsBefore(kReports, antes);
    ExpectLoanPaymentsConsistent(m_dbName);
}
