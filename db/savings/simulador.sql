-- The product simulator: what a savings product would pay (the investment interest model of
-- db/savings/REGLAS.md) and the header lines of the two simulations' printouts. The loan schedule is
-- fsimuladorprestamo (db/loans/motor.sql). Nothing here writes.

-- The legend of every simulation printout.
CREATE OR REPLACE FUNCTION zsimuladorleyenda() RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT 'LAS CIFRAS DE ESTA SIMULACION SON SOLO INFORMATIVAS Y NO CONSTITUYEN UN CONTRATO';
$$;

-- What a deposit of an amount in a savings product of a branch would earn for so many days from a date: one
-- row per month when the product pays its interest monthly (RetiroRendimientoMensual), the last one at
-- maturity with the days left, else one row at maturity. Columns: date, days, gross interest, tax, net
-- interest, at the product's rate and with the branch's tax rate and exempt part. Each monthly row is what
-- the days to its date earn less what the days to the row before earn, so the rows add up to what the
-- maturity pays. Terms the contract would refuse are refused.
CREATE OR REPLACE FUNCTION fsimuladorcaptacion(psucursalid integer, pproducto text, pmonto numeric, pdias integer,
                                               pfecha text)
RETURNS TABLE (fecha date, dias integer, bruto numeric, isr numeric, neto numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p productop%ROWTYPE;
  s sucursal%ROWTYPE;
  vinicio date := ztextdate(pfecha);
  vvence date;
  vdesde date;
  vhasta date;
  k integer := 1;
BEGIN
  IF btrim(coalesce(pproducto, '')) = '' THEN
    RAISE EXCEPTION 'No ha especificado el Tipo de movimiento';
  END IF;
  SELECT * INTO p FROM productop x WHERE x.productopid = upper(btrim(pproducto));
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe el tipo de movimiento %', btrim(pproducto);
  END IF;
  SELECT * INTO s FROM sucursal x WHERE x.sucursalid = psucursalid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No ha especificado la Sucursal';
  END IF;
  IF pmonto IS NULL OR pmonto <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Monto';
  END IF;
  IF coalesce(pdias, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Plazo en Días';
  END IF;
  IF vinicio IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la Fecha de Deposito';
  END IF;
  vvence := vinicio + pdias;
  -- The contract's own checks of the terms (an active product, an investment's amount and term ranges), for
  -- the "not a client" row since a prospect is none yet.
  PERFORM zcontratoterminos(p.productopid, 1, vinicio, vvence, round(pmonto, 2), p.tasa, 0);
  vdesde := vinicio;
  LOOP
    vhasta := CASE WHEN p.retirorendimientomensual THEN least((vinicio + make_interval(months => k))::date, vvence)
                   ELSE vvence END;
    fecha := vhasta;
    dias := vhasta - vdesde;
    SELECT h.bruto - d.bruto, h.isr - d.isr, h.neto - d.neto INTO bruto, isr, neto
    FROM zrendimientoinversion(round(pmonto, 2), p.tasa, vhasta - vinicio, p.aplicaisr, s.tasaisr, s.parteexentaisr) h,
         zrendimientoinversion(round(pmonto, 2), p.tasa, vdesde - vinicio, p.aplicaisr, s.tasaisr, s.parteexentaisr) d;
    RETURN NEXT;
    EXIT WHEN vhasta >= vvence;
    vdesde := vhasta;
    k := k + 1;
  END LOOP;
END $$;

-- The header of the loan simulation's printout: the prospect's name as typed, the promoter's and the
-- product's names, the amount, the product's annual rate, the number of payments, the days between them,
-- the delivery date, the term in days (payments × period) and the legend.
CREATE OR REPLACE FUNCTION fsimuladorprestamoencabezado(pnombre text, ppromotor text, pproducto text, pmonto numeric,
                                                        pn integer, pperiododias integer, pfechaentrega text)
RETURNS TABLE (nombre text, promotor text, producto text, monto numeric, tasa numeric, pagos integer,
               periodo integer, entrega date, plazo integer, leyenda text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(pnombre, ''),
         coalesce((SELECT u.nombre::text FROM usuario u WHERE u.serie = left(btrim(coalesce(ppromotor, '')), 3)::bpchar), ''),
         coalesce((SELECT a.descripcion::text FROM productoa a WHERE a.producto = upper(btrim(coalesce(pproducto, '')))), ''),
         round(coalesce(pmonto, 0), 2),
         coalesce((SELECT a.tasanormal FROM productoa a WHERE a.producto = upper(btrim(coalesce(pproducto, '')))), 0),
         coalesce(pn, 0), coalesce(pperiododias, 0), ztextdate(pfechaentrega),
         coalesce(pn, 0) * coalesce(pperiododias, 0), zsimuladorleyenda();
$$;

-- The header of the savings simulation's printout: the prospect's name as typed, the promoter's and the
-- product's names, the amount, the product's annual rate, the term in days and the legend.
CREATE OR REPLACE FUNCTION fsimuladorcaptacionencabezado(pnombre text, ppromotor text, pproducto text,
                                                         pmonto numeric, pdias integer, pfecha text)
RETURNS TABLE (nombre text, promotor text, producto text, monto numeric, tasa numeric, plazo integer,
               leyenda text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(pnombre, ''),
         coalesce((SELECT u.nombre::text FROM usuario u WHERE u.serie = left(btrim(coalesce(ppromotor, '')), 3)::bpchar), ''),
         coalesce((SELECT p.descripcion::text FROM productop p WHERE p.productopid = upper(btrim(coalesce(pproducto, '')))), ''),
         round(coalesce(pmonto, 0), 2),
         coalesce((SELECT p.tasa FROM productop p WHERE p.productopid = upper(btrim(coalesce(pproducto, '')))), 0),
         coalesce(pdias, 0), zsimuladorleyenda();
$$;
