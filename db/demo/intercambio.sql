-- What the exchange files need of the demo. María de Lourdes Muñoz Ávila names three beneficiaries of her
-- ordinary savings account, a third each as she wrote them (33.33 apiece: the insurer's file shares them out
-- to 100); her "TALLER DE COSTURA" loan of 14 September 2026 is funded by a financier's line; and Óscar Ortega
-- Luna, a member since May 2026, signs with a comma in his given names ("ÓSCAR, JR.").
DO $demo$
DECLARE
  vcliente integer;
  vcontrato integer;
BEGIN
  SELECT c.clienteid INTO vcliente FROM cliente c WHERE c.curp = 'MUAL800915MPLXVR05';
  IF vcliente IS NULL THEN
    RETURN;
  END IF;
  SELECT k.contratoid INTO vcontrato FROM contrato k
  WHERE k.clienteid = vcliente AND k.productopid = 'AA' AND k.estatuscontratoid = 1 ORDER BY k.contratoid LIMIT 1;
  IF vcontrato IS NOT NULL AND NOT EXISTS (SELECT 1 FROM beneficiario b WHERE b.contratoid = vcontrato) THEN
    PERFORM ibeneficiario(vcontrato, 'JOSÉ ÓSCAR', 'GARCÍA', 'MUÑOZ', 33.33, 'HIJO', 1, 'CALLE JOSÉ MARÍA MORELOS',
                          '214', '', 'AV. MIGUEL HIDALGO Y CALLE 5 DE MAYO', '', 72840, '2222619034', 11, 2, 21);
    PERFORM ibeneficiario(vcontrato, 'ÉRIKA', 'GARCÍA', 'MUÑOZ', 33.33, 'HIJA', 1, 'CALLE JOSÉ MARÍA MORELOS',
                          '214', '', 'AV. MIGUEL HIDALGO Y CALLE 5 DE MAYO', '', 72840, '2222619034', 11, 2, 21);
    PERFORM ibeneficiario(vcontrato, 'RAÚL', 'GARCÍA', 'PÉREZ', 33.33, 'ESPOSO', 1, 'CALLE JOSÉ MARÍA MORELOS',
                          '214', '', 'AV. MIGUEL HIDALGO Y CALLE 5 DE MAYO', '', 72840, '2222619034', 11, 2, 21);
  END IF;
  -- The financier's references of the funded loan are carried on the loan itself; no window sets them.
  UPDATE prestamo p SET fondeo = true, fondeadorid = 1, clientefinanciera = 'FND-0042871',
                        lineafinanciera = 'LC-2026-07', disposicionfinanciera = 'DISP-0113',
                        contratofinanciera = 'CT-2026-0356'
  WHERE p.clienteid = vcliente AND p.destino = 'TALLER DE COSTURA' AND NOT p.fondeo;

  IF NOT EXISTS (SELECT 1 FROM cliente c WHERE c.curp = 'OELO790304HPLRNS02') THEN
    vcliente := nextval(pg_get_serial_sequence('cliente', 'clienteid'));
    INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, localidadid,
      coloniaid, municipioid, estadoid, ocupacionid, estadocivilid, nosolicitud, fechasolicitud, clave, nombre,
      paterno, materno, telefonocasa, fechanacimiento, edad, rfc, curp, calle, noexterior, codigopostal, sexo,
      ingresomensual, gastomensual, puesto, seriealta, fechaalta)
    VALUES (vcliente, 1, 'ADM', 'ADM', 1, 2, 5, 11, 2, 21, 2, 2, vcliente, date '2026-05-25',
      zclavecliente(1, vcliente), 'ÓSCAR, JR.', 'ORTEGA', 'LUNA', '2222480317', date '1979-03-04',
      date_part('year', age(current_date, date '1979-03-04'))::integer, 'OELO790304KT2', 'OELO790304HPLRNS02',
      'CALLE 3 PONIENTE', '908', 72840, 0, 12000.00, 7000.00, 'ALBAÑIL', 'ADM', timestamp '2026-05-25 11:30');
    UPDATE clientesolicitud SET ultimo = greatest(ultimo, vcliente);
  END IF;
END $demo$;
