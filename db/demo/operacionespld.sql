-- The dollar's daily rates, and operations of March 2026 that the three reports to the authority hold,
-- posted through the cash desk's functions in the order a registration sends them (the number, then the
-- lines: a deposit with the cash it received, a loan's credit, then its payment):
--   relevant   PANIFICADORA LA ESPIGA (11) deposits 145,000.00 in cash;
--   unusual    Ernesto Salgado (12) makes eleven deposits in the month, one of them marked as an alert by
--              the monitoring; Valeria Núñez (13), a client of high risk, deposits 80,000.00 in cash; the
--              loan of ABARROTES LA GUADALUPANA (8), 20,000.00 delivered on 2 March, is settled on 23 March,
--              before its first instalment falls due;
--   worrying   Ernesto Salgado is also the teller CJA of the head office, and registers some of his deposits
--              himself (the report lists them once "Validar usuarios" is ticked in the parameters);
--   monitoring three of the month's operations judged no alert.
-- No cash count is written: the cash of each deposit is the one recorded on it.

-- Rates of every weekday of 2026 and on to the install day, each day's the same on every install (17.20 to
-- 18.09). Written with the operations below, by the install that lays them down: the days after it are the
-- branch's to rate, and a made-up rate would convert its real operations.
INSERT INTO tipocambio (fecha, tipocambio, serie)
SELECT d::date, 17.20 + ((extract(doy FROM d)::integer * 37) % 90) / 100.0, 'ADM'
FROM generate_series(date '2026-01-01', greatest(current_date, date '2026-12-31'), interval '1 day') AS d
WHERE extract(isodow FROM d) < 6
  AND NOT EXISTS (SELECT 1 FROM movimientocontrato m
                  WHERE m.clienteid = 12 AND m.fecha BETWEEN '2026-03-01' AND '2026-03-31')
ON CONFLICT (fecha) DO NOTHING;

-- The teller who is a client, with the demo password (the verifier of db/demo/usuario.sql's administrator).
DO $demo$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 12) THEN
    RETURN;
  END IF;
  -- A user the branch already has keeps its login, row and modules as the branch left them, and one it deleted
  -- is not made again.
  IF EXISTS (SELECT 1 FROM usuario WHERE serie = 'CJA' OR usuarioid = 'cajero')
     OR EXISTS (SELECT 1 FROM seriebaja WHERE serie = 'CJA') THEN
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'cajero') THEN
    CREATE ROLE cajero LOGIN IN ROLE zelvo_usuarios;
    ALTER ROLE cajero LOGIN PASSWORD 'SCRAM-SHA-256$4096:yRr1TMHLRqqVwXM98Ca6Wg==$9OPpuM67bFMPr0l06VF3lbi/DYw08xkJk2L+CzvhyKM=:JFjumvBe2b6DGmJ5rCXKtAYW1loLrqosPxX7KLN62Mw=';
  ELSIF NOT zesrolusuario('cajero') THEN
    RAISE EXCEPTION 'The role cajero exists and is not a ZELVO user role; the demo data leaves it alone';
  END IF;
  INSERT INTO usuario (serie, sucursalid, clienteid, departamentoid, cuenta, usuarioid, nombre, folio, factura,
                       fechacambiopassword, activo)
  VALUES ('CJA', 1, 12, 9, '110101', 'cajero', 'ERNESTO SALGADO ORTIZ', 0, 0, current_date, 1)
  ON CONFLICT (serie) DO NOTHING;
  -- The cash desk's modules.
  INSERT INTO permisomodulo (serie, moduloid, permiso)
  SELECT 'CJA', m.moduloid, 1 FROM modulo m WHERE m.moduloid BETWEEN 301 AND 316
  ON CONFLICT (serie, moduloid) DO NOTHING;
  PERFORM zsincronizarol('CJA');
END $demo$;

-- A cash deposit as the teller window registers it: the transaction's number, then the deposit with the cash
-- it received. Returns the operation's id (db/prevention/REGLAS.md).
CREATE FUNCTION pg_temp.deposito(pcliente integer, pserie text, pfecha date, pimporte numeric) RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
  vn integer := utransaccionid(1);
  vmovimiento bigint;
BEGIN
  SELECT d.movimientoid INTO vmovimiento
  FROM fdeposito(vn, pcliente, 0, (SELECT contratoid FROM contrato WHERE clienteid = pcliente AND productopid = 'AA'),
                 pserie, to_char(pfecha, 'YYYY-MM-DD'), 'AA', pimporte, pimporte, 'DEPOSITO EN EFECTIVO', 0) d;
  RETURN zoperacionpld(1, vmovimiento);
END $$;

DO $demo$
DECLARE
  vdia date;
  vk integer := 0;
  vmarca bigint;
  vprestamo integer;
  vn integer;
  vfactura integer;
  a record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 13) OR NOT EXISTS (SELECT 1 FROM usuario WHERE serie = 'CJA')
     OR EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.clienteid = 12 AND m.fecha BETWEEN '2026-03-01' AND '2026-03-31') THEN
    RETURN;
  END IF;

  -- Relevant: La Espiga's cash.
  PERFORM pg_temp.deposito(11, 'ADM', '2026-03-09', 145000);

  -- Ernesto's eleven deposits, every working day from 2 March; the even ones he registers himself. The
  -- fifth is marked as an alert.
  vdia := date '2026-03-02';
  WHILE vk < 11 LOOP
    IF zdiahabil(1, vdia) = vdia THEN
      vk := vk + 1;
      vmarca := pg_temp.deposito(12, CASE WHEN vk % 2 = 0 THEN 'CJA' ELSE 'ADM' END, vdia, 700 + vk * 50);
      IF vk = 5 THEN
        INSERT INTO alertapld (operacionid, alerta, serie, fecha) VALUES (vmarca, 1, 'ADM', vdia + time '17:30')
        ON CONFLICT (operacionid) DO NOTHING;
      END IF;
    END IF;
    vdia := vdia + 1;
  END LOOP;

  -- Valeria, of high risk.
  INSERT INTO clientepld (clienteid, nivelriesgoid, actualizado) VALUES (13, 3, '2026-03-02 09:00')
  ON CONFLICT ON CONSTRAINT clientepld_cliente DO NOTHING;
  PERFORM pg_temp.deposito(13, 'ADM', '2026-03-17', 80000);

  -- La Guadalupana's loan: three monthly instalments from 1 April, credited on 2 March, paid off on 23 March
  -- (the teller CJA takes the payment, with an invoice of his own).
  vprestamo := iprestamo('PI', 'ADM', 'ADM', 1, 0, 8, 2, 1, 1, 1, '', 3, 36, 72, '2026-03-02', '2026-06-01',
                         '2026-04-01', 1, 30, 3, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 20000,
                         '2026-02-25', 0, 4, '', '', '', '', 'CAPITAL DE TRABAJO', 'SURTIDO DE TEMPORADA', 1);
  vn := utransaccionid(1);
  PERFORM fdispersacredito(vn, 8, 0, (SELECT contratoid FROM contrato WHERE clienteid = 8 AND productopid = 'AA'),
                           'ADM', '2026-03-02', 'AA', 0, 0, vprestamo, 20000);
  SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
         coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
         coalesce(sum(d.otros), 0) AS otros
  INTO a FROM zadeudo(vprestamo, '2026-03-23', 3) d;
  vn := utransaccionid(1);
  SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
  PERFORM fabonoprestamo(vn, 8, 1, 0, vprestamo, 'CJA', '2026-03-23', a.capital, a.interes, a.moratorio, a.iva,
                         a.capital + a.interes + a.moratorio + a.iva + a.otros,
                         a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros, '', 3);
END $demo$;

-- The monitoring's judgement of some of them: Ernesto's third and seventh deposits and La Espiga's cash were
-- reviewed and are no alert (his fifth is the alert marked above).
INSERT INTO alertapld (operacionid, alerta, serie, fecha)
SELECT zoperacionpld(1, d.movimientocontratoid), 0, 'ADM', d.fecha + time '18:00'
FROM (SELECT m.movimientocontratoid, m.fecha, m.clienteid,
             row_number() OVER (PARTITION BY m.clienteid ORDER BY m.fecha, m.movimientocontratoid) AS n
      FROM movimientocontrato m
      WHERE m.clienteid IN (11, 12) AND m.tipo = 'DEP' AND m.fecha BETWEEN '2026-03-01' AND '2026-03-31') d
WHERE (d.clienteid = 12 AND d.n IN (3, 7)) OR (d.clienteid = 11 AND d.n = 1)
ON CONFLICT (operacionid) DO NOTHING;
