-- Demo savings and loan products with their ledger accounts, and savings contracts for the demo clients.
--
-- Ledger account codes used here (they must exist, postable, in the demo chart of accounts):
--   savings
--     210101 ahorro ordinario (movement of AA)          210201 depósitos a plazo fijo (movement of PF)
--     230203 cuenta puente de transferencias (RE)       310101 parte social (movement of PS)
--     210103 intereses por pagar sobre ahorro           210202 intereses por pagar sobre depósitos a plazo
--     230101 ISR retenido                               230102 IDE retenido
--     510101 intereses pagados sobre ahorro             510102 intereses pagados sobre depósitos a plazo
--     510101 intereses devengados sobre ahorro          510102 intereses devengados sobre depósitos a plazo
--     610102 orden deudora, intereses de captación      620102 orden acreedora, intereses de captación
--   loans (individual product PI / group product PG)
--     130201 / 130202 cartera vigente                    140201 / 140202 cartera vencida
--     160101 / 160101 interés normal devengado vigente   160102 / 160102 interés normal devengado vencido
--     160103 / 160103 moratorio devengado vigente        160103 / 160103 moratorio devengado vencido
--     150102 estimación preventiva para riesgos crediticios
--     230103 IVA trasladado                              230102 IDE retenido
--     410102 intereses normales cobrados                 410104 intereses moratorios cobrados
--     410102 interés normal no cobrado vigente           410104 interés moratorio no cobrado vigente
--     610102 interés normal no cobrado vencido (orden)   610102 interés moratorio no cobrado vencido (orden)
--     520101 gasto por estimación preventiva             540107 / 540107 intereses normales / moratorios bonificados
--     610102 orden deudora, interés normal               610102 orden deudora, interés moratorio
--     620102 orden acreedora, interés normal             620102 orden acreedora, interés moratorio
-- Catalogue ids assumed: savings classification 1 ahorro a la vista, 2 inversión a plazo, 3 parte social;
-- credit classification 1 individual, 2 grupal; amortisation table 1 pagos fijos, 2 capital fijo; purpose 1;
-- formulas (collection expense, insurance, late interest, interest) 4, 5, 3 and 1 (PI) or 2 (PG). Rates are
-- yearly percentages.

UPDATE productop SET cuentamovimiento = '210101', cuentaisr = '230101', cuentaide = '230102',
  cuentaintpagado = '510101', cuentaintdevengado = '510101', cuentaintdevnopagado = '210103',
  cuentaordendeudor = '610102', cuentaordenacreedor = '620102', tasa = 1.50, plazodefault = 0
WHERE productopid = 'AA' AND cuentamovimiento IS NULL;

UPDATE productop SET cuentamovimiento = '230203'
WHERE productopid = 'RE' AND cuentamovimiento IS NULL;

INSERT INTO productop (productopid, cuentamovimiento, cuentaisr, cuentaide, cuentaintpagado, cuentaordendeudor,
                       cuentaordenacreedor, clasificacionproductoid, productorendimiento, descripcion, manejasaldo,
                       aceptadepositos, aceptaretiros, aplicaide, aplicaisr, manejacuentaorden, tasa, plazoinicial,
                       plazofinal, montoinicial, montofinal, plazodefault, retirorendimientomensual,
                       cuentaintdevengado, cuentaintdevnopagado, autorizacionretiro, activo)
VALUES
  ('PS', '310101', NULL, NULL, NULL, NULL, NULL, 3, NULL, 'PARTE SOCIAL', true, true, false, false, false, false,
   0, 0, 0, 500, 0, 0, false, NULL, NULL, true, true),
  ('PF', '210201', '230101', NULL, '510102', '610102', '620102', 2, 'AA', 'INVERSION A PLAZO FIJO', true, true, true,
   false, true, false, 6.50, 28, 360, 1000, 5000000, 90, false, '510102', '210202', false, true)
ON CONFLICT (productopid) DO NOTHING;

INSERT INTO productoa (producto, cuentaactivovigente, cuentaactivovencida, cuentanormaldevengadovigente,
                       cuentanormaldevengadovencido, cuentamoratoriodevengadovigente, cuentamoratoriodevengadovencido,
                       cuentaactivoreserva, cuentapasivoiva, cuentapasivoide, cuentainteresnormal,
                       cuentainteresmoratorio, cuentainteresnormalnocobradovigente,
                       cuentainteresmoratorionocobradovigente, cuentainteresnormalnocobradovencido,
                       cuentainteresmoratorionocobradovencido, cuentagastosreserva, cuentaordendeudornormal,
                       cuentainteresnormalbonificado, cuentainteresmoratoriobonificado, cuentaordenacreedornormal,
                       cuentaordenacreedormoratorio, cuentaordendeudormoratorio, gastocobranzaid, seguroid,
                       moratorioid, interesid, finalidadid, cuentareciprocidad, tipotablaamortizacionid, descripcion,
                       tasanormal, tasamoratorio, tantos, diastraspaso, aplicaiva, aplicaseguro, aplicaide,
                       porcentajeseguro, noavales, montoinicial, montofinal, plazomaximo, cobraamortizacioncompleta,
                       clasificacioncreditoid, activo)
VALUES
  ('PI', '130201', '140201', '160101', '160102', '160103', '160103', '150102', '230103', '230102', '410102',
   '410104', '410102', '410104', '610102', '610102', '520101', '610102', '540107', '540107', '620102', '620102',
   '610102', 4, 5, 3, 1, 1, 'AA', 1, 'CREDITO INDIVIDUAL', 36.00, 72.00, 10, 90, true, false, false, 0, 1,
   1000, 150000, 24, false, 1, true),
  ('PG', '130202', '140202', '160101', '160102', '160103', '160103', '150102', '230103', '230102', '410102',
   '410104', '410102', '410104', '610102', '610102', '520101', '610102', '540107', '540107', '620102', '620102',
   '610102', 4, 5, 3, 2, 1, 'AA', 2, 'CREDITO GRUPAL SOLIDARIO', 48.00, 96.00, 10, 90, true, false, false, 0, 0,
   1000, 30000, 6, true, 2, true)
ON CONFLICT (producto) DO NOTHING;

-- Every demo client gets an ordinary savings account and its social share; the first one also an investment
-- waiting for its funding. Runs only once the clients are installed, and only for the clients of clientes.sql,
-- clientesmes.sql and clientes2025.sql (ids 2 to 16) that this install has just inserted: on a later install
-- the clients the branch registers, and the accounts it opens or not, are left alone.
DO $$
DECLARE
  r record;
  vpromotor text := '';
  vprimero boolean := true;
BEGIN
  IF to_regclass('public.cliente') IS NULL THEN
    RETURN;
  END IF;
  IF to_regclass('public.usuario') IS NOT NULL THEN
    EXECUTE 'SELECT coalesce(min(serie), '''') FROM usuario' INTO vpromotor;
  END IF;
  FOR r IN EXECUTE 'SELECT clienteid, sucursalid FROM cliente WHERE clienteid BETWEEN 2 AND 16
                    AND xmin = pg_current_xact_id()::xid ORDER BY clienteid' LOOP
    IF NOT EXISTS (SELECT 1 FROM contrato c WHERE c.clienteid = r.clienteid AND c.productopid = 'AA') THEN
      PERFORM icontrato(r.sucursalid, vpromotor, 'AA', 0, r.clienteid, vpromotor, 0, 0, '2026-01-05', '2026-01-05',
                        0, 1.50, 0, '', 0, 0, 0, 1);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM contrato c WHERE c.clienteid = r.clienteid AND c.productopid = 'PS') THEN
      PERFORM icontrato(r.sucursalid, vpromotor, 'PS', 0, r.clienteid, vpromotor, 0, 0, '2026-01-05', '2026-01-05',
                        0, 0, 0, '', 0, 0, 0, 1);
    END IF;
    IF vprimero AND NOT EXISTS (SELECT 1 FROM contrato c WHERE c.clienteid = r.clienteid AND c.productopid = 'PF') THEN
      PERFORM icontrato(r.sucursalid, vpromotor, 'PF', 0, r.clienteid, vpromotor, 0, 0, '2026-02-02', '2026-05-03',
                        10000, 6.50, 3, '', 0, 0, 0, 4);
    END IF;
    vprimero := false;
  END LOOP;
END $$;
