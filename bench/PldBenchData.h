// The month the prevention benches measure: 5,000 clients (one in twenty a company) with their savings
// contracts, a February of 100,000 operations and a March of 196,000 savings movements and 4,000 loan payments,
// each with its own transaction, folio and cash count; the dollar's rates of both months, the parameters of
// the three reports, alert marks on one March movement in 196, a hundred clients of the highest risk level
// since January, and twenty tellers who are clients. UTF-8; run as the superuser on a clone of the demo.
#pragma once
#include <string>

namespace pldbench {

// Operations of one month: pmovimientos savings movements (60 % deposits, 1 % of them large cash amounts,
// 80 % in cash, the rest by cheque) spread over the clients, 40 of whom deposit many times more, and
// ppagos loan payments; every operation with its own transaction, folio and count line.
inline const char* const kMonth = R"SQL(
CREATE OR REPLACE FUNCTION pg_temp.mes(pinicio date, pmovimientos integer, ppagos integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vdias integer := (pinicio + interval '1 month')::date - pinicio;
  vtx integer := (SELECT coalesce(max(transaccionid), 0) FROM transaccion);
  vfolio integer := (SELECT coalesce(max(folio), 0) FROM folio WHERE serie = 'ADM');
  vpoliza integer := (SELECT polizaid FROM poliza WHERE concepto = 'BANCO DE PRUEBA');
BEGIN
  DROP TABLE IF EXISTS m;
  CREATE TEMP TABLE m AS
  SELECT g, vtx + g AS tx, vfolio + g AS nfolio, pinicio + (g % vdias) AS fecha,
         CASE WHEN g > pmovimientos - 2000 THEN g % 40 ELSE (g * 7919) % 5000 END AS k,
         CASE WHEN (g / 7) % 5 < 3 OR g > pmovimientos - 2000 THEN 'DEP' ELSE 'RET' END AS tipo,
         CASE WHEN g % 100 = 0 THEN 150000 + g % 1000 ELSE 100 + (g * 37) % 20000 END::numeric(18,2) AS importe,
         g % 10 < 8 AS efectivo
  FROM generate_series(1, pmovimientos) g;
  INSERT INTO transaccion (sucursalid, transaccionid, serie, fecha, polizaid)
  SELECT 1, tx, 'ADM', fecha, vpoliza FROM m;
  INSERT INTO folio (sucursalid, transaccionid, serie, folio, tipo, fecha)
  SELECT 1, tx, 'ADM', nfolio, 2, fecha FROM m;
  INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, folioid, tipo, fecha, importe,
                                  efectivo, serie, polizaid)
  SELECT b.contratoid, b.clienteid, 1, m.tx, f.folioid, m.tipo, m.fecha,
         CASE WHEN m.tipo = 'DEP' THEN m.importe ELSE -m.importe END,
         CASE WHEN m.tipo = 'DEP' AND m.efectivo THEN m.importe ELSE 0 END, 'ADM', vpoliza
  FROM m JOIN banco b ON b.k = m.k JOIN folio f ON f.serie = 'ADM' AND f.folio = m.nfolio;
  INSERT INTO tabulacion (sucursalid, instrumentoid, cantidad, valor, importe, transaccionid)
  SELECT 1, CASE WHEN m.efectivo THEN 11 ELSE 16 END,
         CASE WHEN m.efectivo THEN m.importe ELSE 1 END * CASE WHEN m.tipo = 'DEP' THEN 1 ELSE -1 END,
         CASE WHEN m.efectivo THEN 1 ELSE m.importe END,
         CASE WHEN m.tipo = 'DEP' THEN m.importe ELSE -m.importe END, m.tx
  FROM m;
  -- Loan payments: two a loan, one loan in ten settled by its second.
  INSERT INTO transaccion (sucursalid, transaccionid, serie, fecha, polizaid)
  SELECT 1, vtx + pmovimientos + g, 'ADM', pinicio + (g % vdias), vpoliza FROM generate_series(1, ppagos) g;
  INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, folio, serie, fecha, nopago, tipo, capital, importe)
  SELECT p.prestamoid, p.clienteid, vtx + pmovimientos + g, CASE WHEN g <= ppagos / 2 THEN 1 ELSE 2 END, 'ADM', pinicio + (g % vdias), 1, 'C', 500, 500
  FROM generate_series(1, ppagos) g JOIN prestamo p ON p.noprestamo = 'BX' || lpad(((g - 1) % (ppagos / 2) + 1)::text, 5, '0');
  INSERT INTO tabulacion (sucursalid, instrumentoid, cantidad, valor, importe, transaccionid)
  SELECT 1, 11, 500, 1, 500, vtx + pmovimientos + g FROM generate_series(1, ppagos) g;
  UPDATE sucursal SET transaccionid = vtx + pmovimientos + ppagos WHERE sucursalid = 1;
  UPDATE usuario SET folio = vfolio + pmovimientos WHERE serie = 'ADM';
END $$;
)SQL";

// The entry, clients, contracts and loans come first because pg_temp.mes reads them. It finds the
// entry by its concept, so exactly one may be called BANCO DE PRUEBA, and it reaches contracts
// through banco.k, which runs from 0 to 4999 to match its % 5000. Clients with k below 2000 get
// loans, k = 0 giving BX00001, and March's 4,000 payments fall on 4,000 / 2 = 2,000 loans, so both
// counts change together. The settling UPDATE must follow that call, as it takes each loan's
// latest payment date. banco is dropped last, after k has picked 100 clients (7, 57, 107...) and
// twenty tellers (50 to 69).
inline const char* const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO ejercicio (sucursalid, ejercicio) VALUES (1, 2016) ON CONFLICT DO NOTHING;
INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie)
SELECT 1, 2016, n, f.inicial, f.final, true, 'ADM' FROM generate_series(1, 13) n
CROSS JOIN LATERAL zfechasperiodo(2016, n) f ON CONFLICT DO NOTHING;
INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto)
SELECT 1, 'ADM', periodoid, '2016-02-01', 'D', 9999, 9999, 'P', 'BANCO DE PRUEBA' FROM periodo
WHERE sucursalid = 1 AND ejercicio = 2016 AND periodo = 2;
INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto)
SELECT z.sucursalid, z.periodoid, z.polizaid, v.cuenta, v.cargo, v.abono, 'BANCO', 'BANCO DE PRUEBA'
FROM poliza z CROSS JOIN (VALUES ('110102', 1, 0), ('310101', 0, 1)) AS v (cuenta, cargo, abono)
WHERE z.concepto = 'BANCO DE PRUEBA';
INSERT INTO tipocambio (fecha, tipocambio)
SELECT d::date, 20 + (extract(day FROM d) - 15) / 100 FROM generate_series(date '2016-02-01', date '2016-03-31',
                                                                      interval '1 day') d
ON CONFLICT DO NOTHING;
UPDATE parametropld SET montousd = 7500, abonosperiodo = 30, liquidacionperiodoentrega = 1,
                        considerarnivelriesgo = 1, validarusuarios = 1 WHERE parametropldid = 1;

INSERT INTO cliente (sucursalid, personaid, estatusclienteid, clave, nombre, paterno, materno, razonsocial,
                     fechasolicitud, fechaalta, fechanacimiento, rfc, curp, calle, noexterior, coloniaid, localidadid,
                     ocupacionid, telefonocasa)
SELECT 1, 1 + (g % 20 = 0)::integer, 2, 'PX' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997),
       'MATERNO ' || (g % 991), CASE WHEN g % 20 = 0 THEN 'EMPRESA ' || g || ', S.A.' ELSE '' END,
       date '2010-01-01' + g % 2000, date '2010-01-01' + g % 2000, date '1950-01-01' + (g % 18000),
       'RFC' || lpad(g::text, 10, '0'), 'CURP' || lpad(g::text, 14, '0'), 'CALLE ' || g, (g % 900)::text, 1 + g % 30,
       1 + g % 13, 1 + g % 26, '222' || lpad(g::text, 7, '0')
FROM generate_series(1, 5000) g;
CREATE TABLE banco AS
SELECT c.clienteid, row_number() OVER (ORDER BY c.clienteid) - 1 AS k, 0 AS contratoid
FROM cliente c WHERE c.clave LIKE 'PX%';
INSERT INTO contrato (sucursalid, productopid, clienteid, nocontrato, fechacontrato, estatuscontratoid)
SELECT 1, 'AA', b.clienteid, 900000 + b.k, '2015-01-05', 1 FROM banco b;
UPDATE banco b SET contratoid = k.contratoid FROM contrato k WHERE k.nocontrato = 900000 + b.k AND k.sucursalid = 1;
CREATE INDEX ON banco (k);

-- 2,000 loans delivered in January, falling due in April.
INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
SELECT 1, 800000 + b.k, 1, b.clienteid FROM banco b WHERE b.k < 2000;
INSERT INTO prestamo (sucursalid, producto, grupoid, clienteid, estatusprestamoid, noprestamo, monto, nosolicitud,
                      fechaentrega, fechaprimerpago, noamortizaciones, saldoinsoluto)
SELECT 1, 'PI', 1, b.clienteid, 3, 'BX' || lpad((b.k + 1)::text, 5, '0'), 10000, 800000 + b.k, '2016-01-15',
       '2016-04-15', 1, 10000
FROM banco b WHERE b.k < 2000;
INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital)
SELECT p.prestamoid, 1, '2016-04-15', 10000, 10000 FROM prestamo p WHERE p.noprestamo LIKE 'BX%';

SELECT pg_temp.mes('2016-02-01', 100000, 0);
SELECT pg_temp.mes('2016-03-01', 196000, 4000);
-- One loan in ten settled by its March payment.
UPDATE prestamo p SET estatusprestamoid = 6,
       fechaliquidacion = (SELECT max(a.fecha) FROM abonoprestamo a WHERE a.prestamoid = p.prestamoid)
WHERE p.noprestamo LIKE 'BX%' AND p.prestamoid % 10 = 0;

-- Marks, the highest risk level for a few clients, and tellers who are clients.
INSERT INTO alertapld (operacionid, alerta, serie)
SELECT m.movimientocontratoid * 10 + 1, 1, 'ADM' FROM movimientocontrato m
WHERE m.fecha >= '2016-03-01' AND m.movimientocontratoid % 196 = 0;
INSERT INTO clientepld (clienteid, nivelriesgoid, actualizado)
SELECT b.clienteid, 3, timestamp '2016-01-04 09:00' FROM banco b WHERE b.k % 50 = 7;
INSERT INTO usuario (serie, sucursalid, clienteid, departamentoid, cuenta, usuarioid, nombre, activo)
SELECT 'U' || lpad(b.k::text, 2, '0'), 1, b.clienteid, 6, '110101', 'banco_usuario_' || b.k, 'USUARIO ' || b.k, 1
FROM banco b WHERE b.k BETWEEN 50 AND 69;
DROP TABLE banco;
ANALYZE;
)SQL";

// Everything in one go, the month's function made once the bank table it reads exists.
inline std::string MonthSql()
{
    // The literal is copied into a std::string so that it can be searched and cut, and so that the
    // + in the return joins text, which two bare char pointers could not do. Each call builds the
    // script afresh and keeps no state. The result has to run whole in a single session:
    // pg_temp.mes and the table m it creates are temporary, so another session would not see them,
    // and the calls inside kData would fail there.
    const std::string data = kData;
    // The cut falls at the first of the two calls, February's. The text searched for includes
    // SELECT, so it matches a call and not a mere mention of the function. It must stay exactly as
    // kData spells it, spacing and case included: if it were not found, at would be npos, and
    // data.substr(at) below would throw std::out_of_range instead of returning a script without
    // the function. A new call to mes placed earlier in kData would move the cut up with it, and
    // the function would still be defined in time, but banco, the contracts and the loans have to
    // be filled before that call runs.
    const size_t at = data.find("SELECT pg_temp.mes(");
    // The pieces join without a separator because kMonth begins and ends with a line break.
    // February has to stay ahead of March: each call numbers its rows from the highest transaction
    // and folio it finds, so if the demo ends at transaction N, February takes N + 1 to N +
    // 100,000, March's movements go on to N + 296,000 and its loan payments to N + 300,000. The
    // second call drops the table m left by the first. The counts passed have a ceiling, since mes
    // computes g * 7919 in 32-bit integers: 196,000 gives about 1.55 billion, while a month of
    // more than some 273,000 movements would overflow and stop the script.
    return data.substr(0, at) + kMonth + data.substr(at);
}

} // namespace pldbench
