-- Savings and investment contracts: the accounts opened for a client under a savings product.

-- The statuses (estatuscontrato, sestatuscontrato) are kept with the small catalogues.

-- The next contract number (one series for every branch, so numbers are also unique per branch).
CREATE TABLE IF NOT EXISTS contadorcontrato (
  unico      boolean PRIMARY KEY DEFAULT true CHECK (unico),
  siguiente  integer NOT NULL CHECK (siguiente > 0)
);
INSERT INTO contadorcontrato (unico, siguiente) VALUES (true, 1) ON CONFLICT (unico) DO NOTHING;

CREATE TABLE IF NOT EXISTS contrato (
  contratoid              serial PRIMARY KEY,
  sucursalid              integer NOT NULL,
  promotor                varchar(3) NOT NULL DEFAULT '',
  productopid             varchar(4) NOT NULL REFERENCES productop (productopid),
  dato4                   integer NOT NULL DEFAULT 0,   -- carried for the program
  clienteid               integer NOT NULL,
  usuario                 varchar(43) NOT NULL DEFAULT '', -- who registered it
  dato7                   integer NOT NULL DEFAULT 0,   -- carried for the program
  nocontrato              integer NOT NULL,
  fechacontrato           date,
  fechavencimiento        date,
  monto                   numeric(18,2) NOT NULL DEFAULT 0,
  tasa                    numeric(9,4) NOT NULL DEFAULT 0,
  accionvencimiento       integer NOT NULL DEFAULT 0,
  fechaultimopagointeres  date,
  dato15                  integer NOT NULL DEFAULT 0,   -- carried for the program
  dato16                  integer NOT NULL DEFAULT 0,   -- carried for the program
  cuentaeje               integer NOT NULL DEFAULT 0,   -- number of the linked main account
  estatuscontratoid       integer NOT NULL REFERENCES estatuscontrato (estatuscontratoid),
  -- the balance moved by deposits and withdrawals (the cash desk keeps it)
  saldo                   numeric(18,2) NOT NULL DEFAULT 0,
  fechaalta               timestamptz NOT NULL DEFAULT now(),
  usuariomodifico         varchar(43),
  fechamodifico           timestamptz,
  UNIQUE (sucursalid, nocontrato)
);
-- The row's rules in one small check, since every balance update rebuilds it (see db/install.sh on what a check
-- costs): ids and number above zero, amount and rate not negative, the action at maturity 0 to 4, the maturity not
-- before the contract's date. A database made before has one check per rule.
SELECT pg_temp.zunacheck('contrato',
  ARRAY['contrato_sucursalid_check', 'contrato_clienteid_check', 'contrato_nocontrato_check',
        'contrato_monto_check', 'contrato_tasa_check', 'contrato_accionvencimiento_check', 'contrato_check'],
  $r$least(sucursalid, clienteid, nocontrato) > 0 AND least(monto, tasa) >= 0.0
    AND accionvencimiento BETWEEN 0 AND 4 AND fechavencimiento >= fechacontrato$r$);
CREATE INDEX IF NOT EXISTS contrato_cliente ON contrato (clienteid);

-- The contract's client and branch.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'contrato_clienteid_fkey' AND conrelid = 'contrato'::regclass) THEN
    ALTER TABLE contrato ADD CONSTRAINT contrato_clienteid_fkey FOREIGN KEY (clienteid) REFERENCES cliente;
  END IF;
END $$;

-- A contract row as the program reads it (19 columns).
CREATE OR REPLACE FUNCTION scontrato(pcontratoid integer)
RETURNS TABLE (contratoid integer, sucursalid integer, promotor varchar, productopid varchar, dato4 integer,
               clienteid integer, usuario varchar, dato7 integer, nocontrato integer, fechacontrato date,
               fechavencimiento date, monto numeric, tasa numeric, accionvencimiento integer,
               fechaultimopagointeres date, dato15 integer, dato16 integer, cuentaeje integer,
               estatuscontratoid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT c.contratoid, c.sucursalid, c.promotor, c.productopid, c.dato4, c.clienteid, c.usuario, c.dato7,
         c.nocontrato, c.fechacontrato, c.fechavencimiento, c.monto, c.tasa, c.accionvencimiento,
         c.fechaultimopagointeres, c.dato15, c.dato16, c.cuentaeje, c.estatuscontratoid
  FROM contrato c WHERE c.contratoid = pcontratoid;
$$;

-- The contracts of a client, as scontrato, except that column 11 holds the balance of a savings account
-- and the amount of an investment.
CREATE OR REPLACE FUNCTION scontratoxcliente(pclienteid integer)
RETURNS TABLE (contratoid integer, sucursalid integer, promotor varchar, productopid varchar, dato4 integer,
               clienteid integer, usuario varchar, dato7 integer, nocontrato integer, fechacontrato date,
               fechavencimiento date, saldo numeric, tasa numeric, accionvencimiento integer,
               fechaultimopagointeres date, dato15 integer, dato16 integer, cuentaeje integer,
               estatuscontratoid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT c.contratoid, c.sucursalid, c.promotor, c.productopid, c.dato4, c.clienteid, c.usuario, c.dato7,
         c.nocontrato, c.fechacontrato, c.fechavencimiento,
         CASE WHEN p.clasificacionproductoid = 2 THEN c.monto ELSE c.saldo END, c.tasa, c.accionvencimiento,
         c.fechaultimopagointeres, c.dato15, c.dato16, c.cuentaeje, c.estatuscontratoid
  FROM contrato c JOIN productop p ON p.productopid = c.productopid
  WHERE c.clienteid = pclienteid
  ORDER BY c.contratoid;
$$;

-- Only peeks: the number the editor shows before the save. icontrato takes the number.
CREATE OR REPLACE FUNCTION fcontratosiguiente()
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT k.siguiente FROM contadorcontrato k;
$$;

-- The rules a contract's terms must follow, for a new contract and for an investment still waiting for
-- its funding.
CREATE OR REPLACE FUNCTION zcontratoterminos(pproducto text, pclienteid integer, pfechacontrato date,
                                             pfechavencimiento date, pmonto numeric, ptasa numeric,
                                             paccion integer)
RETURNS productop LANGUAGE plpgsql AS $$
DECLARE
  p productop%ROWTYPE;
  vplazo integer;
BEGIN
  IF zblank(pproducto) THEN
    RAISE EXCEPTION 'No ha especificado el Producto';
  END IF;
  SELECT * INTO p FROM productop x WHERE x.productopid = upper(btrim(pproducto));
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El producto % no existe', upper(btrim(pproducto));
  END IF;
  IF NOT p.activo THEN
    RAISE EXCEPTION 'El producto % no está activo', p.productopid;
  END IF;
  IF coalesce(pclienteid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el Cliente';
  END IF;
  IF to_regclass('public.cliente') IS NOT NULL THEN
    IF NOT EXISTS (SELECT 1 FROM cliente c WHERE c.clienteid = pclienteid) THEN
      RAISE EXCEPTION 'El cliente % no existe', pclienteid;
    END IF;
  END IF;
  IF pfechacontrato IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la Fecha del Contrato';
  END IF;
  IF pfechavencimiento IS NOT NULL AND pfechavencimiento < pfechacontrato THEN
    RAISE EXCEPTION 'La fecha de vencimiento no puede ser menor que la del contrato';
  END IF;
  IF pmonto < 0 OR ptasa < 0 THEN
    RAISE EXCEPTION 'El monto y la tasa no pueden ser negativos';
  END IF;
  IF paccion NOT BETWEEN 0 AND 4 THEN
    RAISE EXCEPTION 'La acción al vencimiento % no existe', paccion;
  END IF;
  -- Investments: amount and term (days from the contract date to maturity) within the product's ranges;
  -- a final amount or term of 0 sets no upper limit.
  IF p.clasificacionproductoid = 2 THEN
    IF pmonto <= 0 THEN
      RAISE EXCEPTION 'No ha especificado el Monto';
    END IF;
    IF pmonto < p.montoinicial OR (p.montofinal > 0 AND pmonto > p.montofinal) THEN
      RAISE EXCEPTION 'El monto de la inversión debe estar entre % y %',
        to_char(p.montoinicial, 'FM999,999,999,990.00'), to_char(p.montofinal, 'FM999,999,999,990.00');
    END IF;
    IF pfechavencimiento IS NULL THEN
      RAISE EXCEPTION 'No ha especificado la Fecha de Vencimiento';
    END IF;
    vplazo := pfechavencimiento - pfechacontrato;
    IF vplazo < p.plazoinicial OR (p.plazofinal > 0 AND vplazo > p.plazofinal) THEN
      RAISE EXCEPTION 'El plazo de la inversión (% días) debe estar entre % y % días', vplazo, p.plazoinicial,
        p.plazofinal;
    END IF;
  END IF;
  RETURN p;
END $$;

-- Writes a new contract whose terms have been checked, with its status, and returns its id. The number is
-- the one given when it is still free in the branch, else the next free one; the counter row serialises the
-- numbering of concurrent openings.
CREATE OR REPLACE FUNCTION zcontratoalta(
  psucursalid integer, ppromotor text, pproducto text, pdato4 integer, pclienteid integer, pusuario text,
  pdato7 integer, pnocontrato integer, pfechacontrato date, pfechavencimiento date, pmonto numeric,
  ptasa numeric, paccion integer, pfechaultimopago date, pdato15 integer, pdato16 integer, pcuentaeje integer,
  pestatus integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vno integer := coalesce(pnocontrato, 0);
  vid integer;
BEGIN
  IF vno > 0 THEN
    UPDATE contadorcontrato k SET siguiente = greatest(k.siguiente, vno + 1);
  END IF;
  LOOP
    IF vno < 1 OR EXISTS (SELECT 1 FROM contrato c WHERE c.sucursalid = psucursalid AND c.nocontrato = vno) THEN
      UPDATE contadorcontrato k SET siguiente = k.siguiente + 1 RETURNING k.siguiente - 1 INTO vno;
      CONTINUE;
    END IF;
    BEGIN
      INSERT INTO contrato (sucursalid, promotor, productopid, dato4, clienteid, usuario, dato7, nocontrato,
                            fechacontrato, fechavencimiento, monto, tasa, accionvencimiento, fechaultimopagointeres,
                            dato15, dato16, cuentaeje, estatuscontratoid)
      VALUES (psucursalid, btrim(coalesce(ppromotor, '')), pproducto, coalesce(pdato4, 0), pclienteid,
              btrim(coalesce(pusuario, '')), coalesce(pdato7, 0), vno, pfechacontrato, pfechavencimiento,
              round(pmonto, 2), ptasa, coalesce(paccion, 0), pfechaultimopago, coalesce(pdato15, 0),
              coalesce(pdato16, 0), coalesce(pcuentaeje, 0), pestatus)
      RETURNING contratoid INTO vid;
      RETURN vid;
    EXCEPTION WHEN unique_violation THEN
      vno := 0; -- taken meanwhile by another branch's session: draw the next one
    END;
  END LOOP;
END $$;

-- What icontrato and ucontrato receive: the amounts and texts checked, and the contract's date, maturity and
-- last interest payment read.
CREATE OR REPLACE FUNCTION zcontratoentrada(pmonto numeric, ptasa numeric, pserie text, pproducto text,
                                            pusuario text, pfechacontrato text, pfechavencimiento text,
                                            pfechaultimopago text,
                                            OUT fecha date, OUT vence date, OUT ultimopago date)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  PERFORM zimportes(pmonto, ptasa);
  PERFORM ztextos(pserie, pproducto, pusuario, pfechacontrato, pfechavencimiento, pfechaultimopago);
  fecha := ztextdate(pfechacontrato);
  vence := ztextdate(pfechavencimiento);
  ultimopago := ztextdate(pfechaultimopago);
END $$;

-- The last interest payment of a contract's terms: the contract's date when none is given, never before it.
CREATE OR REPLACE FUNCTION zcontratoultimopago(pultimopago date, pfecha date) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF coalesce(pultimopago, pfecha) < pfecha THEN
    RAISE EXCEPTION 'La fecha de ult. pago de interes no puede ser menor que la del contrato';
  END IF;
  RETURN coalesce(pultimopago, pfecha);
END $$;

-- New contract. The status follows from the product: an investment waits for its funding (4), any other
-- account is active (1). The number is taken here: the one shown by fcontratosiguiente when it is still
-- free in the branch, else the next free one.
CREATE OR REPLACE FUNCTION icontrato(
  psucursalid integer, pserie text, pproducto text, pdato4 integer, pclienteid integer, pusuario text,
  pdato7 integer, pnocontrato integer, pfechacontrato text, pfechavencimiento text, pmonto numeric,
  ptasa numeric, paccion integer, pfechaultimopago text, pdato15 integer, pdato16 integer, pcuentaeje integer,
  pestatus integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date;
  vvence date;
  vultimo date;
  p productop%ROWTYPE;
BEGIN
  PERFORM zllamador('icontrato');
  SELECT * INTO vfecha, vvence, vultimo
  FROM zcontratoentrada(pmonto, ptasa, pserie, pproducto, pusuario, pfechacontrato, pfechavencimiento,
                        pfechaultimopago);
  IF coalesce(psucursalid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado la Sucursal';
  END IF;
  IF to_regclass('public.sucursal') IS NOT NULL THEN
    IF NOT EXISTS (SELECT 1 FROM sucursal s WHERE s.sucursalid = psucursalid) THEN
      RAISE EXCEPTION 'La sucursal % no existe', psucursalid;
    END IF;
  END IF;
  p := zcontratoterminos(pproducto, pclienteid, vfecha, vvence, pmonto, ptasa, coalesce(paccion, 0));
  vultimo := zcontratoultimopago(vultimo, vfecha);
  RETURN zcontratoalta(psucursalid, pserie, p.productopid, pdato4, pclienteid, pusuario, pdato7, pnocontrato, vfecha,
                       vvence, pmonto, ptasa, paccion, vultimo, pdato15, pdato16, pcuentaeje,
                       CASE WHEN p.clasificacionproductoid = 2 THEN 4 ELSE 1 END);
END $$;

-- Change of a contract. Columns 4 and 7 keep their values, the branch and the number never change, and the
-- user who registered it stays (the one who changes it is recorded apart). Only an investment still waiting
-- for its funding (status 4) may change its terms, or be cancelled (4 -> 3) with the terms it has; one whose
-- funding was cancelled keeps the terms its money was held under. Any other contract accepts its row
-- unchanged, so its beneficiaries can be saved.
CREATE OR REPLACE FUNCTION ucontrato(
  pcontratoid integer, psucursalid integer, pserie text, pproducto text, pdato4 integer, pclienteid integer,
  pusuario text, pdato7 integer, pnocontrato integer, pfechacontrato text, pfechavencimiento text,
  pmonto numeric, ptasa numeric, paccion integer, pfechaultimopago text, pdato15 integer, pdato16 integer,
  pcuentaeje integer, pestatus integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  c contrato%ROWTYPE;
  vfecha date;
  vvence date;
  vultimo date;
  vproducto text;
  p productop%ROWTYPE;
BEGIN
  PERFORM zllamador('ucontrato');
  SELECT * INTO vfecha, vvence, vultimo
  FROM zcontratoentrada(pmonto, ptasa, pserie, pproducto, pusuario, pfechacontrato, pfechavencimiento,
                        pfechaultimopago);
  vproducto := upper(btrim(coalesce(pproducto, '')));
  SELECT * INTO c FROM contrato x WHERE x.contratoid = pcontratoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El contrato % no existe', pcontratoid;
  END IF;
  IF coalesce(pnocontrato, 0) <> c.nocontrato THEN
    RAISE EXCEPTION 'El número de contrato no se puede cambiar';
  END IF;
  IF c.estatuscontratoid = 4 AND coalesce(pestatus, 0) NOT IN (3, 4) THEN
    RAISE EXCEPTION 'Una inversión por depositar solo puede cancelarse';
  END IF;
  -- Only an offer never funded takes new terms. A cancellation needs none of the product's present terms (the
  -- product may have been withdrawn since); a cancelled funding leaves the terms its past balances stand on.
  IF c.estatuscontratoid = 4 AND pestatus = 4
     AND NOT EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.contratoid = c.contratoid) THEN
    p := zcontratoterminos(vproducto, pclienteid, vfecha, vvence, pmonto, ptasa, coalesce(paccion, 0));
    IF p.clasificacionproductoid <> 2 THEN
      RAISE EXCEPTION 'El producto % no es de inversión', p.productopid;
    END IF;
    IF pclienteid <> c.clienteid THEN
      RAISE EXCEPTION 'El contrato % no pertenece al cliente %', c.nocontrato, pclienteid;
    END IF;
    vultimo := zcontratoultimopago(vultimo, vfecha);
    UPDATE contrato x SET promotor = btrim(coalesce(pserie, '')), productopid = p.productopid,
      fechacontrato = vfecha, fechavencimiento = vvence, monto = round(pmonto, 2),
      -- A rate equal in cents to the stored one keeps the stored figure, as the window's rate field does.
      tasa = CASE WHEN round(ptasa, 2) = round(c.tasa, 2) THEN c.tasa ELSE ptasa END,
      accionvencimiento = coalesce(paccion, 0), fechaultimopagointeres = vultimo, dato15 = coalesce(pdato15, 0),
      dato16 = coalesce(pdato16, 0), cuentaeje = coalesce(pcuentaeje, 0), estatuscontratoid = pestatus,
      usuariomodifico = btrim(coalesce(pusuario, '')), fechamodifico = now()
    WHERE x.contratoid = pcontratoid;
  ELSE
    IF vproducto <> c.productopid OR pclienteid IS DISTINCT FROM c.clienteid
       OR vfecha IS DISTINCT FROM c.fechacontrato OR vvence IS DISTINCT FROM c.fechavencimiento
       OR round(pmonto, 2) <> c.monto OR round(ptasa, 2) <> round(c.tasa, 2)
       OR coalesce(paccion, 0) <> c.accionvencimiento
       OR (pestatus IS DISTINCT FROM c.estatuscontratoid AND c.estatuscontratoid <> 4) THEN
      IF c.estatuscontratoid <> 4 THEN
        RAISE EXCEPTION 'Solo se pueden modificar las condiciones de una inversión por depositar';
      ELSIF pestatus = 4 THEN
        RAISE EXCEPTION 'La inversión % tuvo un depósito que se canceló: conserva sus condiciones y solo puede cancelarse',
          c.nocontrato;
      ELSE
        RAISE EXCEPTION 'La inversión % se cancela con sus condiciones: deshaga los cambios antes de cancelarla',
          c.nocontrato;
      END IF;
    END IF;
    UPDATE contrato x SET promotor = btrim(coalesce(pserie, '')), dato15 = coalesce(pdato15, 0),
      dato16 = coalesce(pdato16, 0), estatuscontratoid = pestatus, usuariomodifico = btrim(coalesce(pusuario, '')),
      fechamodifico = now()
    WHERE x.contratoid = pcontratoid;
  END IF;
  RETURN pcontratoid;
END $$;

-- Client 1 ("not a client") holds the "RE" clearing contract that offsets transfers to bank accounts.
INSERT INTO contrato (sucursalid, promotor, productopid, clienteid, usuario, nocontrato, fechacontrato,
                      fechavencimiento, fechaultimopagointeres, estatuscontratoid)
SELECT 1, '', 'RE', 1, '', k.siguiente, DATE '2000-01-01', DATE '2000-01-01', DATE '2000-01-01', 1
FROM contadorcontrato k
WHERE NOT EXISTS (SELECT 1 FROM contrato c WHERE c.clienteid = 1 AND c.productopid = 'RE');
UPDATE contadorcontrato k SET siguiente = (SELECT max(c.nocontrato) + 1 FROM contrato c)
WHERE k.siguiente <= (SELECT max(c.nocontrato) FROM contrato c);

-- The clearing contract above belongs to branch 1 before any branch exists on a bare schema: the key checks
-- new rows at once and is validated once the branch is there.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'contrato_sucursalid_fkey' AND conrelid = 'contrato'::regclass) THEN
    ALTER TABLE contrato ADD CONSTRAINT contrato_sucursalid_fkey FOREIGN KEY (sucursalid) REFERENCES sucursal NOT VALID;
  END IF;
  IF EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'contrato_sucursalid_fkey' AND conrelid = 'contrato'::regclass AND NOT convalidated)
     AND NOT EXISTS (SELECT 1 FROM contrato x WHERE NOT EXISTS (SELECT 1 FROM sucursal s WHERE s.sucursalid = x.sucursalid)) THEN
    ALTER TABLE contrato VALIDATE CONSTRAINT contrato_sucursalid_fkey;
  END IF;
END $$;
