-- Demo savings and loan products with their ledger accounts, and savings contracts for the demo clients.
--
-- Ledger account codes used here (they must exist, postable, in the demo chart of accounts):
--   savings
--     210101 ahorro ordinario (movement of AA)          210201 depósitos a plazo fijo (movement of PF)
--     210901 cuenta puente de transferencias (RE)       410101 parte social (movement of PS)
--     210301 intereses por pagar sobre ahorro           210302 intereses por pagar sobre depósitos a plazo
--     240201 ISR retenido                               240202 IDE retenido
--     610101 intereses pagados sobre ahorro             610201 intereses pagados sobre depósitos a plazo
--     610102 intereses devengados sobre ahorro          610202 intereses devengados sobre depósitos a plazo
--     710101 orden deudora, intereses de captación      810101 orden acreedora, intereses de captación
--   loans (individual product PI / group product PG)
--     130101 / 130111 cartera vigente                    130201 / 130211 cartera vencida
--     130102 / 130112 interés normal devengado vigente   130202 / 130212 interés normal devengado vencido
--     130103 / 130113 moratorio devengado vigente        130203 / 130213 moratorio devengado vencido
--     139101 estimación preventiva para riesgos crediticios
--     240301 IVA trasladado                              240202 IDE retenido
--     510101 intereses normales cobrados                 510102 intereses moratorios cobrados
--     510103 interés normal no cobrado vigente           510104 interés moratorio no cobrado vigente
--     710201 interés normal no cobrado vencido (orden)   710202 interés moratorio no cobrado vencido (orden)
--     520101 gasto por estimación preventiva             520201 / 520202 intereses normales / moratorios bonificados
--     710203 orden deudora, interés normal               710204 orden deudora, interés moratorio
--     810201 orden acreedora, interés normal             810202 orden acreedora, interés moratorio
-- Catalogue ids assumed: savings classification 1 ahorro a la vista, 2 inversión a plazo, 3 parte social;
-- credit classification 1 individual, 2 grupal; amortisation table 1 pagos fijos, 2 capital fijo; purpose 1;
-- formulas 1 gastos de cobranza, 2 seguro, 3 interés moratorio, 4 interés normal. Rates are yearly percentages.

UPDATE productop SET cuentamovimiento = '210101', cuentaisr = '240201', cuentaide = '240202',
  cuentaintpagado = '610101', cuentaintdevengado = '610102', cuentaintdevnopagado = '210301',
  cuentaordendeudor = '710101', cuentaordenacreedor = '810101', tasa = 1.50, plazodefault = 0
WHERE productopid = 'AA' AND cuentamovimiento IS NULL;

UPDATE productop SET cuentamovimiento = '210901'
WHERE productopid = 'RE' AND cuentamovimiento IS NULL;

INSERT INTO productop (productopid, cuentamovimiento, cuentaisr, cuentaide, cuentaintpagado, cuentaordendeudor,
                       cuentaordenacreedor, clasificacionproductoid, productorendimiento, descripcion, manejasaldo,
                       aceptadepositos, aceptaretiros, aplicaide, aplicaisr, manejacuentaorden, tasa, plazoinicial,
                       plazofinal, montoinicial, montofinal, plazodefault, retirorendimientomensual,
                       cuentaintdevengado, cuentaintdevnopagado, autorizacionretiro, activo)
VALUES
  ('PS', '410101', NULL, NULL, NULL, NULL, NULL, 3, NULL, 'PARTE SOCIAL', true, true, false, false, false, false,
   0, 0, 0, 500, 0, 0, false, NULL, NULL, true, true),
  ('PF', '210201', '240201', NULL, '610201', '710101', '810101', 2, 'AA', 'INVERSION A PLAZO FIJO', true, true, true,
   false, true, false, 6.50, 28, 360, 1000, 5000000, 90, false, '610202', '210302', false, true)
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
  ('PI', '130101', '130201', '130102', '130202', '130103', '130203', '139101', '240301', '240202', '510101',
   '510102', '510103', '510104', '710201', '710202', '520101', '710203', '520201', '520202', '810201', '810202',
   '710204', 1, 2, 3, 4, 1, 'AA', 1, 'CREDITO INDIVIDUAL', 36.00, 72.00, 10, 90, true, false, false, 0, 1,
   1000, 150000, 24, false, 1, true),
  ('PG', '130111', '130211', '130112', '130212', '130113', '130213', '139101', '240301', '240202', '510101',
   '510102', '510103', '510104', '710201', '710202', '520101', '710203', '520201', '520202', '810201', '810202',
   '710204', 1, 2, 3, 4, 1, 'AA', 2, 'CREDITO GRUPAL SOLIDARIO', 48.00, 96.00, 10, 90, true, false, false, 0, 0,
   1000, 30000, 6, true, 2, true)
ON CONFLICT (producto) DO NOTHING;

-- Every demo client gets an ordinary savings account and its social share; the first one also an investment
-- waiting for its funding. Runs only once the clients are installed.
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
  FOR r IN EXECUTE 'SELECT clienteid, sucursalid FROM cliente WHERE clienteid > 1 ORDER BY clienteid' LOOP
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
