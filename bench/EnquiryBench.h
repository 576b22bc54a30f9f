// The database of the benchmarks of the balance enquiry and its enquiry windows: the demo enlarged by
// 50,000 more clients (keys "BQ00000001" on); the first 20,000 with a loan of twelve monthly instalments of
// 2026 (240,000 instalments) whose first five are paid, one payment each (100,000 payments); every one of
// them with an ordinary savings account and a social share account (100,000 contracts) holding a deposit in
// every month of 2026 (1,200,000 movements). The rest comes from bench/BenchSupport.h.
#pragma once

namespace enquiry_bench {

// The first client of the enlargement: a loan, two accounts with a year of movements each.
const char *const kClave = "BQ00000001";
const long kCliente = 200001;

// The enlargement, run as the superuser on a clone of the demo.
inline const char *const kEnlarge = R"SQL(
    INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                         nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud)
    SELECT 200000 + g, 1, 'ADM', 'ADM', 1, 2, 1, 200000 + g, 'BQ' || lpad(g::text, 8, '0'), 'NOMBRE ' || g,
           'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), '', date '2025-06-01'
    FROM generate_series(1, 50000) AS g;

    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 200000 + g, 1, 200000 + g FROM generate_series(1, 20000) AS g;
    INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid, finalidadid,
                          condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio, monto, fecha,
                          nosolicitud, tipointegrante, destino, usuarioalta, promotor, periododias, fechaentrega,
                          fechaprimerpago, fechavencimiento, saldoinsoluto, siguientefolio)
    SELECT 1, 'PI', 'ADM', 'ADM', 1, 200000 + g, 3, 1, 4, 'BQ' || lpad(g::text, 8, '0'), 12, 36, 72, 12000,
           date '2026-01-02', 200000 + g, 4, 'CAPITAL DE TRABAJO', 'ADM', 'ADM', 30, date '2026-01-05',
           date '2026-02-05', date '2027-01-05', 7000, 6
    FROM generate_series(1, 20000) AS g;
    INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva,
                              capitalpagado, interespagado, ivapagado, estatus, fechapago)
    SELECT p.prestamoid, k, (date '2026-02-05' + make_interval(months => k - 1))::date, 13000 - k * 1000, 1000,
           (13000 - k * 1000) * 0.03, round((13000 - k * 1000) * 0.03 * 0.16, 2),
           CASE WHEN k <= 5 THEN 1000 ELSE 0 END, CASE WHEN k <= 5 THEN (13000 - k * 1000) * 0.03 ELSE 0 END,
           CASE WHEN k <= 5 THEN round((13000 - k * 1000) * 0.03 * 0.16, 2) ELSE 0 END,
           CASE WHEN k <= 5 THEN 2 ELSE 0 END,
           CASE WHEN k <= 5 THEN (date '2026-02-05' + make_interval(months => k - 1))::date END
    FROM prestamo p CROSS JOIN generate_series(1, 12) AS k
    WHERE p.noprestamo LIKE 'BQ%';
    INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, factura, folio, serie, fecha, nopago, tipo,
                               capital, interes, iva, importe)
    SELECT x.prestamoid, p.clienteid, 0, 0, x.noamortizacion, 'ADM', x.fechapago, x.noamortizacion, 'C',
           x.capitalpagado, x.interespagado, x.ivapagado, x.capitalpagado + x.interespagado + x.ivapagado
    FROM amortizacion x JOIN prestamo p ON p.prestamoid = x.prestamoid
    WHERE p.noprestamo LIKE 'BQ%' AND x.estatus = 2;

    INSERT INTO contrato (sucursalid, promotor, productopid, clienteid, usuario, nocontrato, fechacontrato,
                          estatuscontratoid)
    SELECT 1, 'ADM', t.producto, 200000 + g, 'ADM', 1000000 + g * 2 + t.n, date '2026-01-05', 1
    FROM generate_series(1, 50000) AS g CROSS JOIN (VALUES (0, 'AA'), (1, 'PS')) AS t(n, producto);
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, tipo, fecha, importe, serie,
                                    concepto)
    SELECT c.contratoid, c.clienteid, 1, 1, 'DEP', date '2026-01-15' + make_interval(months => m - 1),
           CASE WHEN c.productopid = 'AA' THEN 100 + m * 10 ELSE 50 END, 'ADM', 'DEPOSITO EN EFECTIVO'
    FROM contrato c CROSS JOIN generate_series(1, 12) AS m
    WHERE c.clienteid > 200000;
    UPDATE contrato c SET saldo = s.saldo
    FROM (SELECT contratoid, sum(importe) AS saldo FROM movimientocontrato WHERE clienteid > 200000
          GROUP BY contratoid) s
    WHERE s.contratoid = c.contratoid;
)SQL";

} // namespace enquiry_bench
