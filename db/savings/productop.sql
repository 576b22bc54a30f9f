-- Savings (deposit-taking) products: the account kinds a contract is opened under, with their ledger accounts.

-- Ledger account of a product: blank means none; the code is kept blank-padded to 40 like the chart's.
-- While the chart of accounts is installed the account must exist there and be postable.
CREATE OR REPLACE FUNCTION zcuentaproducto(pcuenta text) RETURNS character(40)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  vcuenta text := rtrim(coalesce(pcuenta, ''));
  vtipo integer;
BEGIN
  IF btrim(vcuenta) = '' THEN
    RETURN NULL;
  END IF;
  IF length(vcuenta) > 40 THEN
    RAISE EXCEPTION 'La cuenta % no existe en el catálogo', vcuenta;
  END IF;
  IF to_regclass('public.catalogo') IS NOT NULL THEN
    SELECT c.tipo INTO vtipo FROM catalogo c WHERE rtrim(c.cuenta) = vcuenta;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'La cuenta % no existe en el catálogo', vcuenta;
    END IF;
    IF vtipo IS DISTINCT FROM 1 THEN
      RAISE EXCEPTION 'La cuenta % no es afectable', vcuenta;
    END IF;
  END IF;
  RETURN vcuenta::character(40);
END $$;

-- A product key as stored: trimmed, upper case, at most four characters.
CREATE OR REPLACE FUNCTION zclaveproducto(pclave text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v text := upper(btrim(coalesce(pclave, '')));
BEGIN
  IF v = '' THEN
    RAISE EXCEPTION 'No ha especificado el Producto';
  END IF;
  IF length(v) > 4 THEN
    RAISE EXCEPTION 'La clave del producto % no puede pasar de 4 caracteres', v;
  END IF;
  RETURN v;
END $$;

-- A new product's key holds no blank: the lists show a key and its description apart by the first blank and read
-- the key back up to it. A key stored before keeps working.
CREATE OR REPLACE FUNCTION zclavenuevaproducto(pclave text) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF pclave ~ '[[:space:]]' THEN
    RAISE EXCEPTION 'La clave del producto % no puede llevar espacios', pclave;
  END IF;
END $$;

CREATE TABLE IF NOT EXISTS productop (
  productopid               varchar(4) PRIMARY KEY CHECK (productopid = upper(btrim(productopid)) AND productopid <> ''),
  cuentamovimiento          character(40),
  cuentaisr                 character(40),
  cuentaide                 character(40),
  cuentaintpagado           character(40),
  cuentaordendeudor         character(40),
  cuentaordenacreedor       character(40),
  clasificacionproductoid   integer NOT NULL DEFAULT 0,
  productorendimiento       varchar(4) REFERENCES productop (productopid),
  descripcion               varchar(40) NOT NULL DEFAULT '',
  manejasaldo               boolean NOT NULL DEFAULT false,
  aceptadepositos           boolean NOT NULL DEFAULT false,
  aceptaretiros             boolean NOT NULL DEFAULT false,
  aplicaide                 boolean NOT NULL DEFAULT false,
  aplicaisr                 boolean NOT NULL DEFAULT false,
  manejacuentaorden         boolean NOT NULL DEFAULT false,
  tasa                      numeric(9,4) NOT NULL DEFAULT 0 CHECK (tasa >= 0),
  plazoinicial              integer NOT NULL DEFAULT 0 CHECK (plazoinicial >= 0),
  plazofinal                integer NOT NULL DEFAULT 0 CHECK (plazofinal >= 0),
  montoinicial              numeric(18,2) NOT NULL DEFAULT 0 CHECK (montoinicial >= 0),
  montofinal                numeric(18,2) NOT NULL DEFAULT 0 CHECK (montofinal >= 0),
  plazodefault              integer NOT NULL DEFAULT 0 CHECK (plazodefault >= 0),
  retirorendimientomensual  boolean NOT NULL DEFAULT false,
  cuentaintdevengado        character(40),
  cuentaintdevnopagado      character(40),
  autorizacionretiro        boolean NOT NULL DEFAULT false,
  activo                    boolean NOT NULL DEFAULT false
);

-- Every ledger account of a product is an account of the chart (blank is kept as NULL).
DO $$
DECLARE
  c text;
BEGIN
  FOREACH c IN ARRAY ARRAY['cuentamovimiento', 'cuentaisr', 'cuentaide', 'cuentaintpagado',
                           'cuentaordendeudor', 'cuentaordenacreedor', 'cuentaintdevengado', 'cuentaintdevnopagado'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'productop_' || c || '_fkey' AND conrelid = 'productop'::regclass) THEN
      EXECUTE format('ALTER TABLE productop ADD CONSTRAINT %I FOREIGN KEY (%I) REFERENCES catalogo (cuenta)',
                     'productop_' || c || '_fkey', c);
    END IF;
  END LOOP;
END $$;

-- One product by key, or every product (NULL) in key order.
CREATE OR REPLACE FUNCTION sproductop(pproducto text)
RETURNS TABLE (productopid varchar, cuentamovimiento character(40), cuentaisr character(40), cuentaide character(40),
               cuentaintpagado character(40), cuentaordendeudor character(40), cuentaordenacreedor character(40),
               clasificacionproductoid integer, productorendimiento varchar, descripcion varchar,
               manejasaldo integer, aceptadepositos integer, aceptaretiros integer, aplicaide integer, aplicaisr integer,
               manejacuentaorden integer, tasa numeric, plazoinicial integer, plazofinal integer, montoinicial numeric,
               montofinal numeric, plazodefault integer, retirorendimientomensual integer,
               cuentaintdevengado character(40), cuentaintdevnopagado character(40), autorizacionretiro integer,
               activo integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.productopid, p.cuentamovimiento, p.cuentaisr, p.cuentaide, p.cuentaintpagado, p.cuentaordendeudor,
         p.cuentaordenacreedor, p.clasificacionproductoid, coalesce(p.productorendimiento, ''), p.descripcion,
         zflag(p.manejasaldo), zflag(p.aceptadepositos), zflag(p.aceptaretiros), zflag(p.aplicaide),
         zflag(p.aplicaisr), zflag(p.manejacuentaorden), p.tasa, p.plazoinicial, p.plazofinal, p.montoinicial,
         p.montofinal, p.plazodefault, zflag(p.retirorendimientomensual), p.cuentaintdevengado,
         p.cuentaintdevnopagado, zflag(p.autorizacionretiro), zflag(p.activo)
  FROM productop p
  WHERE pproducto IS NULL OR p.productopid = upper(btrim(pproducto))
  ORDER BY p.productopid;
$$;

-- The checks shared by insert and update; returns nothing, raises the first failure, naming the field.
DROP FUNCTION IF EXISTS zproductopcheck(text, integer, text, integer, integer, integer, numeric, numeric, numeric);
CREATE OR REPLACE FUNCTION zproductopcheck(pproducto text, pdescripcion text, pclasificacion integer,
                                           prendimiento text, pcuentamovimiento text, pcuentaisr text,
                                           pcuentaide text, pcuentaintpagado text, paplicaisr integer,
                                           paplicaide integer, pplazoinicial integer, pplazofinal integer,
                                           pplazodefault integer, pmontoinicial numeric, pmontofinal numeric,
                                           ptasa numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  vrend text := upper(btrim(coalesce(prendimiento, '')));
  vclase integer;
BEGIN
  IF zblank(pdescripcion) THEN
    RAISE EXCEPTION 'No ha especificado la Descripción';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM clasificacionproducto c WHERE c.clasificacionproductoid = pclasificacion) THEN
    RAISE EXCEPTION 'No ha especificado la Clasificación';
  END IF;
  -- A maturity pays into the yield product: only a savings account lets the client take the money out.
  IF vrend <> '' AND vrend = pproducto THEN
    RAISE EXCEPTION 'El producto % no puede ser su propio producto de rendimiento', vrend;
  END IF;
  IF vrend <> '' THEN
    SELECT p.clasificacionproductoid INTO vclase FROM productop p WHERE p.productopid = vrend;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'El producto de rendimiento % no existe', vrend;
    END IF;
    IF vclase <> 1 THEN
      RAISE EXCEPTION 'El producto de rendimiento % debe ser un producto de ahorro', vrend;
    END IF;
  END IF;
  IF ptasa < 0 THEN
    RAISE EXCEPTION 'La tasa no puede ser negativa';
  END IF;
  IF pplazoinicial < 0 OR pplazofinal < 0 OR pplazodefault < 0 OR pmontoinicial < 0 OR pmontofinal < 0 THEN
    RAISE EXCEPTION 'Los plazos y montos no pueden ser negativos';
  END IF;
  -- A final term or amount of 0 means the product sets no upper limit.
  IF pplazofinal > 0 AND pplazoinicial > pplazofinal THEN
    RAISE EXCEPTION 'El plazo inicial no puede ser mayor que el plazo final';
  END IF;
  IF pmontofinal > 0 AND pmontoinicial > pmontofinal THEN
    RAISE EXCEPTION 'El monto inicial no puede ser mayor que el monto final';
  END IF;
  -- Every movement of a product is booked on its own account; the taxes it applies and the interest an
  -- investment pays need theirs.
  IF zblank(pcuentamovimiento) THEN
    RAISE EXCEPTION 'No ha especificado la Cuenta Movimiento';
  END IF;
  IF coalesce(paplicaisr, 0) <> 0 AND zblank(pcuentaisr) THEN
    RAISE EXCEPTION 'No ha especificado la Cuenta ISR (el producto Aplica ISR)';
  END IF;
  IF coalesce(paplicaide, 0) <> 0 AND zblank(pcuentaide) THEN
    RAISE EXCEPTION 'No ha especificado la Cuenta IDE (el producto Aplica IDE)';
  END IF;
  IF pclasificacion = 2 AND zblank(pcuentaintpagado) THEN
    RAISE EXCEPTION 'No ha especificado la Cuenta Int. Pagado (producto de inversión)';
  END IF;
  IF pclasificacion = 2 AND vrend = '' THEN
    RAISE EXCEPTION 'No ha especificado el Producto de Rendimiento (producto de inversión)';
  END IF;
END $$;

-- Inserts (pnuevo) or updates a product from the values both calls take, mapped to the row once. An insert
-- refuses a key that exists, an update one that does not (the key of a stored product does not change).
CREATE OR REPLACE FUNCTION zproductopguarda(pnuevo boolean,
  pproducto text, pcuentamovimiento text, pcuentaisr text, pcuentaide text, pcuentaintpagado text,
  pcuentaordendeudor text, pcuentaordenacreedor text, pclasificacion integer, prendimiento text,
  pdescripcion text, pmanejasaldo integer, paceptadepositos integer, paceptaretiros integer, paplicaide integer,
  paplicaisr integer, pmanejacuentaorden integer, ptasa numeric, pplazoinicial integer, pplazofinal integer,
  pmontoinicial numeric, pmontofinal numeric, pplazodefault integer, pretirorendimientomensual integer,
  pcuentaintdevengado text, pcuentaintdevnopagado text, pautorizacionretiro integer, pactivo integer)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  vclave text;
  vrend text := nullif(upper(btrim(coalesce(prendimiento, ''))), '');
  vpagan text;
  r productop%ROWTYPE;
  vantes productop%ROWTYPE;
BEGIN
  vclave := zclaveproducto(pproducto);
  IF pnuevo THEN
    PERFORM zclavenuevaproducto(vclave);
    -- The yield product keeps its class while this save relies on it (see below).
    PERFORM 1 FROM productop p WHERE p.productopid = vrend FOR SHARE;
    IF EXISTS (SELECT 1 FROM productop p WHERE p.productopid = vclave) THEN
      RAISE EXCEPTION 'El producto % ya existe', vclave;
    END IF;
  ELSE
    -- Contract money sits on the movement account, which each posting reads from the product: while a
    -- contract holds money it stays. Withdrawals and cancellations weigh the balance only while the product
    -- keeps one, so that flag stays too. The contracts are locked before the product, as their writers do.
    SELECT * INTO vantes FROM productop p WHERE p.productopid = vclave;
    IF FOUND AND to_regclass('public.contrato') IS NOT NULL
       AND (rtrim(coalesce(pcuentamovimiento, '')) <> coalesce(vantes.cuentamovimiento::text, '')
            OR (pmanejasaldo <> 0) IS DISTINCT FROM vantes.manejasaldo) THEN
      PERFORM 1 FROM contrato c WHERE c.productopid = vclave ORDER BY c.contratoid FOR SHARE;
    END IF;
    -- The yield product keeps its class while this save relies on it: it is locked with the product, the
    -- lower key first, as every save of a product takes the two.
    IF vrend < vclave THEN
      PERFORM 1 FROM productop p WHERE p.productopid = vrend FOR SHARE;
    END IF;
    PERFORM 1 FROM productop p WHERE p.productopid = vclave FOR UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'El producto % no existe', vclave;
    END IF;
    IF vrend > vclave THEN
      PERFORM 1 FROM productop p WHERE p.productopid = vrend FOR SHARE;
    END IF;
  END IF;
  PERFORM zproductopcheck(vclave, pdescripcion, pclasificacion, prendimiento, pcuentamovimiento, pcuentaisr,
                          pcuentaide, pcuentaintpagado, paplicaisr, paplicaide, pplazoinicial, pplazofinal,
                          pplazodefault, pmontoinicial, pmontofinal, ptasa);
  SELECT vclave, zcuentaproducto(pcuentamovimiento), zcuentaproducto(pcuentaisr), zcuentaproducto(pcuentaide),
         zcuentaproducto(pcuentaintpagado), zcuentaproducto(pcuentaordendeudor),
         zcuentaproducto(pcuentaordenacreedor), coalesce(pclasificacion, 0),
         nullif(upper(btrim(coalesce(prendimiento, ''))), ''), btrim(coalesce(pdescripcion, '')),
         pmanejasaldo <> 0, paceptadepositos <> 0, paceptaretiros <> 0, paplicaide <> 0, paplicaisr <> 0,
         pmanejacuentaorden <> 0, ptasa, pplazoinicial, pplazofinal, round(pmontoinicial, 2), round(pmontofinal, 2),
         pplazodefault, pretirorendimientomensual <> 0, zcuentaproducto(pcuentaintdevengado),
         zcuentaproducto(pcuentaintdevnopagado), pautorizacionretiro <> 0, pactivo <> 0
  INTO r;
  IF pnuevo THEN
    INSERT INTO productop SELECT r.*;
  ELSE
    SELECT * INTO vantes FROM productop p WHERE p.productopid = vclave;
    IF r.cuentamovimiento IS DISTINCT FROM vantes.cuentamovimiento AND to_regclass('public.contrato') IS NOT NULL
       AND EXISTS (SELECT 1 FROM contrato c WHERE c.productopid = vclave AND c.saldo <> 0) THEN
      RAISE EXCEPTION 'El producto % tiene contratos con saldo, no puede cambiarse la Cuenta Movimiento', vclave;
    END IF;
    -- The class says what its contracts are (savings take deposits and withdrawals, investments are funded
    -- once and paid out at maturity), so it stays while any contract was not cancelled. The product's lock
    -- keeps new contracts out meanwhile (their key).
    IF r.clasificacionproductoid <> vantes.clasificacionproductoid AND to_regclass('public.contrato') IS NOT NULL
       AND EXISTS (SELECT 1 FROM contrato c WHERE c.productopid = vclave AND c.estatuscontratoid <> 3) THEN
      RAISE EXCEPTION 'El producto % tiene contratos sin cancelar, no puede cambiarse la Clasificación', vclave;
    END IF;
    -- Without a balance kept, a withdrawal or a cancelled folio would take a contract below nothing and past
    -- what its pledges hold.
    IF r.manejasaldo IS DISTINCT FROM vantes.manejasaldo AND to_regclass('public.contrato') IS NOT NULL
       AND EXISTS (SELECT 1 FROM contrato c WHERE c.productopid = vclave AND c.estatuscontratoid <> 3) THEN
      RAISE EXCEPTION 'El producto % tiene contratos sin cancelar, no puede cambiarse Maneja Saldo', vclave;
    END IF;
    -- Maturities of the products that name this one as their yield product pay into it: it stays savings.
    -- Their saves lock it before they read its class, so none is missed here.
    IF r.clasificacionproductoid <> vantes.clasificacionproductoid AND r.clasificacionproductoid <> 1 THEN
      SELECT string_agg(p.productopid, ', ' ORDER BY p.productopid) INTO vpagan
      FROM productop p WHERE p.productorendimiento = vclave AND p.productopid <> vclave;
      IF vpagan IS NOT NULL THEN
        RAISE EXCEPTION 'El producto % es el producto de rendimiento de %, debe seguir siendo de ahorro', vclave, vpagan;
      END IF;
    END IF;
    UPDATE productop p SET
      cuentamovimiento = r.cuentamovimiento, cuentaisr = r.cuentaisr, cuentaide = r.cuentaide,
      cuentaintpagado = r.cuentaintpagado, cuentaordendeudor = r.cuentaordendeudor,
      cuentaordenacreedor = r.cuentaordenacreedor, clasificacionproductoid = r.clasificacionproductoid,
      productorendimiento = r.productorendimiento, descripcion = r.descripcion, manejasaldo = r.manejasaldo,
      aceptadepositos = r.aceptadepositos, aceptaretiros = r.aceptaretiros, aplicaide = r.aplicaide,
      aplicaisr = r.aplicaisr, manejacuentaorden = r.manejacuentaorden, tasa = r.tasa,
      plazoinicial = r.plazoinicial, plazofinal = r.plazofinal, montoinicial = r.montoinicial,
      montofinal = r.montofinal, plazodefault = r.plazodefault, retirorendimientomensual = r.retirorendimientomensual,
      cuentaintdevengado = r.cuentaintdevengado, cuentaintdevnopagado = r.cuentaintdevnopagado,
      autorizacionretiro = r.autorizacionretiro, activo = r.activo
    WHERE p.productopid = vclave;
  END IF;
  RETURN vclave;
END $$;

-- The insert and the update take the same values and differ only in the flag they pass on.
DO $do$
DECLARE
  a record := zargumentos('zproductopguarda', 2);
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES ('iproductopc', true), ('uproductopc', false)) AS t (nombre, nuevo) LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$I(%3$s)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
BEGIN
  PERFORM zllamador(%1$L);
  PERFORM zimportes(ptasa, pmontoinicial, pmontofinal);
  PERFORM ztextos(pproducto, pcuentamovimiento, pcuentaisr, pcuentaide, pcuentaintpagado, pcuentaordendeudor,
                  pcuentaordenacreedor, prendimiento, pdescripcion, pcuentaintdevengado, pcuentaintdevnopagado);
  RETURN zproductopguarda(%2$s, %4$s);
END $b$$f$,
      r.nombre, r.nuevo::text, a.firma, a.nombres);
  END LOOP;
END $do$;

-- A product that contracts, other products or loan products refer to stays; deactivate it instead.
CREATE OR REPLACE FUNCTION dproductopc(pproducto text)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vclave text;
BEGIN
  PERFORM zllamador('dproductopc');
  PERFORM ztextos(pproducto);
  vclave := upper(btrim(coalesce(pproducto, '')));
  PERFORM 1 FROM productop p WHERE p.productopid = vclave FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El producto % no existe', vclave;
  END IF;
  IF to_regclass('public.contrato') IS NOT NULL THEN
    IF EXISTS (SELECT 1 FROM contrato c WHERE c.productopid = vclave) THEN
      RAISE EXCEPTION 'El producto % tiene contratos, no se puede eliminar', vclave;
    END IF;
  END IF;
  IF EXISTS (SELECT 1 FROM productop p WHERE p.productorendimiento = vclave AND p.productopid <> vclave) THEN
    RAISE EXCEPTION 'El producto % recibe el rendimiento de otro producto, no se puede eliminar', vclave;
  END IF;
  IF to_regclass('public.productoa') IS NOT NULL THEN
    IF EXISTS (SELECT 1 FROM productoa a WHERE a.cuentareciprocidad = vclave) THEN
      RAISE EXCEPTION 'El producto % es la cuenta de reciprocidad de un producto de crédito, no se puede eliminar', vclave;
    END IF;
  END IF;
  DELETE FROM productop p WHERE p.productopid = vclave;
  RETURN vclave;
END $$;

-- The two products the program relies on: "AA", the ordinary savings account that loans are paid into, and
-- "RE", the clearing account of client 1 that offsets transfers to bank accounts. Their ledger accounts are
-- set by the institution (the demo data sets them).
INSERT INTO productop (productopid, clasificacionproductoid, descripcion, manejasaldo, aceptadepositos,
                       aceptaretiros, aplicaide, aplicaisr, tasa, activo)
VALUES ('AA', 1, 'AHORRO ORDINARIO', true, true, true, true, true, 0, true),
       ('RE', 1, 'CUENTA PUENTE DE TRANSFERENCIAS', false, true, true, false, false, 0, true)
ON CONFLICT (productopid) DO NOTHING;
