-- Loan products: limits, rates, formulas and the 22 ledger accounts their loans post to.

CREATE TABLE IF NOT EXISTS productoa (
  producto                                varchar(4) PRIMARY KEY CHECK (producto = upper(btrim(producto)) AND producto <> ''),
  cuentaactivovigente                     character(40),
  cuentaactivovencida                     character(40),
  cuentanormaldevengadovigente            character(40),
  cuentanormaldevengadovencido            character(40),
  cuentamoratoriodevengadovigente         character(40),
  cuentamoratoriodevengadovencido         character(40),
  cuentaactivoreserva                     character(40),
  cuentapasivoiva                         character(40),
  cuentapasivoide                         character(40),
  cuentainteresnormal                     character(40),
  cuentainteresmoratorio                  character(40),
  cuentainteresnormalnocobradovigente     character(40),
  cuentainteresmoratorionocobradovigente  character(40),
  cuentainteresnormalnocobradovencido     character(40),
  cuentainteresmoratorionocobradovencido  character(40),
  cuentagastosreserva                     character(40),
  cuentaordendeudornormal                 character(40),
  cuentainteresnormalbonificado           character(40),
  cuentainteresmoratoriobonificado        character(40),
  cuentaordenacreedornormal               character(40),
  cuentaordenacreedormoratorio            character(40),
  cuentaordendeudormoratorio              character(40),
  gastocobranzaid                         integer NOT NULL DEFAULT 0,
  seguroid                                integer NOT NULL DEFAULT 0,
  moratorioid                             integer NOT NULL DEFAULT 0,
  interesid                               integer NOT NULL DEFAULT 0,
  finalidadid                             integer NOT NULL DEFAULT 0,
  -- the savings product that holds the reciprocity savings a loan requires
  cuentareciprocidad                      varchar(4) REFERENCES productop (productopid),
  tipotablaamortizacionid                 integer NOT NULL DEFAULT 0,
  descripcion                             varchar(43) NOT NULL DEFAULT '',
  tasanormal                              numeric(9,4) NOT NULL DEFAULT 0 CHECK (tasanormal >= 0),
  tasamoratorio                           numeric(9,4) NOT NULL DEFAULT 0 CHECK (tasamoratorio >= 0),
  tantos                                  integer NOT NULL DEFAULT 0 CHECK (tantos >= 0),
  diastraspaso                            integer NOT NULL DEFAULT 0 CHECK (diastraspaso >= 0),
  aplicaiva                               boolean NOT NULL DEFAULT false,
  aplicaseguro                            boolean NOT NULL DEFAULT false,
  aplicaide                               boolean NOT NULL DEFAULT false,
  porcentajeseguro                        numeric(9,4) NOT NULL DEFAULT 0 CHECK (porcentajeseguro >= 0),
  noavales                                integer NOT NULL DEFAULT 0 CHECK (noavales >= 0),
  montoinicial                            numeric(18,2) NOT NULL DEFAULT 0 CHECK (montoinicial >= 0),
  montofinal                              numeric(18,2) NOT NULL DEFAULT 0 CHECK (montofinal >= 0),
  -- longest term, in months
  plazomaximo                             integer NOT NULL DEFAULT 0 CHECK (plazomaximo >= 0),
  cobraamortizacioncompleta               boolean NOT NULL DEFAULT false,
  clasificacioncreditoid                  integer NOT NULL DEFAULT 0,
  activo                                  boolean NOT NULL DEFAULT false
);

-- One product by key, or every product (NULL) in key order.
CREATE OR REPLACE FUNCTION sproductoa(pproducto text)
RETURNS TABLE (producto varchar, cuentaactivovigente character(40), cuentaactivovencida character(40),
               cuentanormaldevengadovigente character(40), cuentanormaldevengadovencido character(40),
               cuentamoratoriodevengadovigente character(40), cuentamoratoriodevengadovencido character(40),
               cuentaactivoreserva character(40), cuentapasivoiva character(40), cuentapasivoide character(40),
               cuentainteresnormal character(40), cuentainteresmoratorio character(40),
               cuentainteresnormalnocobradovigente character(40), cuentainteresmoratorionocobradovigente character(40),
               cuentainteresnormalnocobradovencido character(40), cuentainteresmoratorionocobradovencido character(40),
               cuentagastosreserva character(40), cuentaordendeudornormal character(40),
               cuentainteresnormalbonificado character(40), cuentainteresmoratoriobonificado character(40),
               cuentaordenacreedornormal character(40), cuentaordenacreedormoratorio character(40),
               cuentaordendeudormoratorio character(40), gastocobranzaid integer, seguroid integer,
               moratorioid integer, interesid integer, finalidadid integer, cuentareciprocidad varchar,
               tipotablaamortizacionid integer, descripcion varchar, tasanormal numeric, tasamoratorio numeric,
               tantos integer, diastraspaso integer, aplicaiva integer, aplicaseguro integer, aplicaide integer,
               porcentajeseguro numeric, noavales integer, montoinicial numeric, montofinal numeric,
               plazomaximo integer, cobraamortizacioncompleta integer, clasificacioncreditoid integer,
               activo integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT a.producto, a.cuentaactivovigente, a.cuentaactivovencida, a.cuentanormaldevengadovigente,
         a.cuentanormaldevengadovencido, a.cuentamoratoriodevengadovigente, a.cuentamoratoriodevengadovencido,
         a.cuentaactivoreserva, a.cuentapasivoiva, a.cuentapasivoide, a.cuentainteresnormal,
         a.cuentainteresmoratorio, a.cuentainteresnormalnocobradovigente, a.cuentainteresmoratorionocobradovigente,
         a.cuentainteresnormalnocobradovencido, a.cuentainteresmoratorionocobradovencido, a.cuentagastosreserva,
         a.cuentaordendeudornormal, a.cuentainteresnormalbonificado, a.cuentainteresmoratoriobonificado,
         a.cuentaordenacreedornormal, a.cuentaordenacreedormoratorio, a.cuentaordendeudormoratorio,
         a.gastocobranzaid, a.seguroid, a.moratorioid, a.interesid, a.finalidadid,
         coalesce(a.cuentareciprocidad, ''), a.tipotablaamortizacionid, a.descripcion, a.tasanormal,
         a.tasamoratorio, a.tantos, a.diastraspaso, zflag(a.aplicaiva), zflag(a.aplicaseguro), zflag(a.aplicaide),
         a.porcentajeseguro, a.noavales, a.montoinicial, a.montofinal, a.plazomaximo,
         zflag(a.cobraamortizacioncompleta), a.clasificacioncreditoid, zflag(a.activo)
  FROM productoa a
  WHERE pproducto IS NULL OR a.producto = upper(btrim(pproducto))
  ORDER BY a.producto;
$$;

-- A formula id of a loan product: 0 for none, else a formula of the catalogue.
CREATE OR REPLACE FUNCTION zproductoaformula(pformulaid integer, pcampo text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF coalesce(pformulaid, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM formula f WHERE f.formulaid = pformulaid) THEN
    RAISE EXCEPTION 'La fórmula % de % no existe', pformulaid, pcampo;
  END IF;
END $$;

-- Insert (pnuevo) or update of a loan product; the key is the first value and is not returned.
CREATE OR REPLACE FUNCTION zproductoaguarda(
  pnuevo boolean, pproducto text, pc1 text, pc2 text, pc3 text, pc4 text, pc5 text, pc6 text, pc7 text, pc8 text,
  pc9 text, pc10 text, pc11 text, pc12 text, pc13 text, pc14 text, pc15 text, pc16 text, pc17 text, pc18 text,
  pc19 text, pc20 text, pc21 text, pc22 text, pgastocobranzaid integer, pseguroid integer, pmoratorioid integer,
  pinteresid integer, pfinalidadid integer, pcuentareciprocidad text, ptipotablaamortizacionid integer,
  pdescripcion text, ptasanormal numeric, ptasamoratorio numeric, ptantos integer, pdiastraspaso integer,
  paplicaiva integer, paplicaseguro integer, paplicaide integer, pporcentajeseguro numeric, pnoavales integer,
  pmontoinicial numeric, pmontofinal numeric, pplazomaximo integer, pcobraamortizacioncompleta integer,
  pclasificacioncreditoid integer, pactivo integer)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  vclave text := zclaveproducto(pproducto);
  vrecip text := nullif(upper(btrim(coalesce(pcuentareciprocidad, ''))), '');
  r productoa%ROWTYPE;
  vantes productoa%ROWTYPE;
  vcampo text;
BEGIN
  -- The accounts the product's loans carry a balance on (portfolio, accrued receivable, memorandum pair)
  -- are read at each posting and not kept per loan: while a loan owes on them they stay. So does the income
  -- account while accrued interest is unsettled, since a settlement takes back what it did not earn from the
  -- account the accrual credited. So do the terms
  -- its loans are scheduled and charged on (table type, insurance, tax), read at the payout and at each
  -- payment, while a loan is authorised or in force. The loans are locked before the product, as their
  -- writers do, so a payment, accrual or authorisation in flight is seen.
  IF NOT pnuevo THEN
    SELECT * INTO vantes FROM productoa a WHERE a.producto = vclave;
    IF FOUND AND to_regclass('public.prestamo') IS NOT NULL
       AND (ARRAY[rtrim(coalesce(pc1, '')), rtrim(coalesce(pc3, '')), rtrim(coalesce(pc17, '')),
                  rtrim(coalesce(pc20, '')), rtrim(coalesce(pc10, ''))]
              IS DISTINCT FROM
              ARRAY[coalesce(vantes.cuentaactivovigente::text, ''), coalesce(vantes.cuentanormaldevengadovigente::text, ''),
                    coalesce(vantes.cuentaordendeudornormal::text, ''), coalesce(vantes.cuentaordenacreedornormal::text, ''),
                    coalesce(vantes.cuentainteresnormal::text, '')]
            OR (coalesce(ptipotablaamortizacionid, 0), paplicaseguro <> 0, pporcentajeseguro::numeric(9,4),
                paplicaiva <> 0)
              IS DISTINCT FROM
              (vantes.tipotablaamortizacionid, vantes.aplicaseguro, vantes.porcentajeseguro, vantes.aplicaiva)) THEN
      PERFORM 1 FROM prestamo x WHERE x.producto = vclave ORDER BY x.prestamoid FOR SHARE;
    END IF;
  END IF;
  IF pnuevo THEN
    PERFORM zclavenuevaproducto(vclave);
  END IF;
  PERFORM 1 FROM productoa a WHERE a.producto = vclave FOR UPDATE;
  IF pnuevo AND FOUND THEN
    RAISE EXCEPTION 'El producto % ya existe', vclave;
  ELSIF NOT pnuevo AND NOT FOUND THEN
    RAISE EXCEPTION 'El producto % no existe', vclave;
  END IF;
  IF vrecip IS NOT NULL AND NOT EXISTS (SELECT 1 FROM productop p WHERE p.productopid = vrecip) THEN
    RAISE EXCEPTION 'El producto de reciprocidad % no existe', vrecip;
  END IF;
  IF ptasanormal < 0 OR ptasamoratorio < 0 OR pporcentajeseguro < 0 THEN
    RAISE EXCEPTION 'Las tasas no pueden ser negativas';
  END IF;
  IF ptantos < 0 OR pdiastraspaso < 0 OR pnoavales < 0 OR pplazomaximo < 0 OR pmontoinicial < 0 OR pmontofinal < 0 THEN
    RAISE EXCEPTION 'Los plazos, montos y cantidades no pueden ser negativos';
  END IF;
  -- A final amount of 0 sets no upper limit.
  IF pmontofinal > 0 AND pmontoinicial > pmontofinal THEN
    RAISE EXCEPTION 'El monto inicial no puede ser mayor que el monto final';
  END IF;
  IF btrim(coalesce(pdescripcion, '')) = '' THEN
    RAISE EXCEPTION 'No ha especificado la Descripción del Producto';
  END IF;
  -- Catalogue ids: 0 stands for none; any other id must be one its catalogue holds.
  PERFORM zproductoaformula(pgastocobranzaid, 'Gasto de Cobranza');
  PERFORM zproductoaformula(pseguroid, 'Seguro');
  PERFORM zproductoaformula(pmoratorioid, 'Moratorio');
  PERFORM zproductoaformula(pinteresid, 'Interés');
  IF coalesce(pfinalidadid, 0) <> 0
     AND NOT EXISTS (SELECT 1 FROM finalidad f WHERE f.finalidadid = pfinalidadid) THEN
    RAISE EXCEPTION 'La finalidad % no existe', pfinalidadid;
  END IF;
  IF coalesce(ptipotablaamortizacionid, 0) <> 0
     AND NOT EXISTS (SELECT 1 FROM tipotablaamortizacion t
                     WHERE t.tipotablaamortizacionid = ptipotablaamortizacionid) THEN
    RAISE EXCEPTION 'El tipo de tabla de amortización % no existe', ptipotablaamortizacionid;
  END IF;
  IF coalesce(pclasificacioncreditoid, 0) <> 0
     AND NOT EXISTS (SELECT 1 FROM clasificacioncredito c
                     WHERE c.clasificacioncreditoid = pclasificacioncreditoid) THEN
    RAISE EXCEPTION 'La clasificación de crédito % no existe', pclasificacioncreditoid;
  END IF;
  r.producto := vclave;
  r.cuentaactivovigente := zcuentaproducto(pc1);
  r.cuentaactivovencida := zcuentaproducto(pc2);
  r.cuentanormaldevengadovigente := zcuentaproducto(pc3);
  r.cuentanormaldevengadovencido := zcuentaproducto(pc4);
  r.cuentamoratoriodevengadovigente := zcuentaproducto(pc5);
  r.cuentamoratoriodevengadovencido := zcuentaproducto(pc6);
  r.cuentaactivoreserva := zcuentaproducto(pc7);
  r.cuentapasivoiva := zcuentaproducto(pc8);
  r.cuentapasivoide := zcuentaproducto(pc9);
  r.cuentainteresnormal := zcuentaproducto(pc10);
  r.cuentainteresmoratorio := zcuentaproducto(pc11);
  r.cuentainteresnormalnocobradovigente := zcuentaproducto(pc12);
  r.cuentainteresmoratorionocobradovigente := zcuentaproducto(pc13);
  r.cuentainteresnormalnocobradovencido := zcuentaproducto(pc14);
  r.cuentainteresmoratorionocobradovencido := zcuentaproducto(pc15);
  r.cuentagastosreserva := zcuentaproducto(pc16);
  r.cuentaordendeudornormal := zcuentaproducto(pc17);
  r.cuentainteresnormalbonificado := zcuentaproducto(pc18);
  r.cuentainteresmoratoriobonificado := zcuentaproducto(pc19);
  r.cuentaordenacreedornormal := zcuentaproducto(pc20);
  r.cuentaordenacreedormoratorio := zcuentaproducto(pc21);
  r.cuentaordendeudormoratorio := zcuentaproducto(pc22);
  r.gastocobranzaid := coalesce(pgastocobranzaid, 0);
  r.seguroid := coalesce(pseguroid, 0);
  r.moratorioid := coalesce(pmoratorioid, 0);
  r.interesid := coalesce(pinteresid, 0);
  r.finalidadid := coalesce(pfinalidadid, 0);
  r.cuentareciprocidad := vrecip;
  r.tipotablaamortizacionid := coalesce(ptipotablaamortizacionid, 0);
  r.descripcion := btrim(coalesce(pdescripcion, ''));
  r.tasanormal := ptasanormal;
  r.tasamoratorio := ptasamoratorio;
  r.tantos := ptantos;
  r.diastraspaso := pdiastraspaso;
  r.aplicaiva := paplicaiva <> 0;
  r.aplicaseguro := paplicaseguro <> 0;
  r.aplicaide := paplicaide <> 0;
  r.porcentajeseguro := pporcentajeseguro;
  r.noavales := pnoavales;
  r.montoinicial := round(pmontoinicial, 2);
  r.montofinal := round(pmontofinal, 2);
  r.plazomaximo := pplazomaximo;
  r.cobraamortizacioncompleta := pcobraamortizacioncompleta <> 0;
  r.clasificacioncreditoid := coalesce(pclasificacioncreditoid, 0);
  r.activo := pactivo <> 0;
  IF pnuevo THEN
    INSERT INTO productoa SELECT r.*;
  ELSE
    SELECT * INTO vantes FROM productoa a WHERE a.producto = vclave;
    vcampo := CASE
      WHEN r.cuentaactivovigente IS DISTINCT FROM vantes.cuentaactivovigente THEN 'Activo Vigente'
      WHEN r.cuentanormaldevengadovigente IS DISTINCT FROM vantes.cuentanormaldevengadovigente
        THEN 'Normal Devengado Vigente'
      WHEN r.cuentaordendeudornormal IS DISTINCT FROM vantes.cuentaordendeudornormal THEN 'Orden Deudor Normal'
      WHEN r.cuentaordenacreedornormal IS DISTINCT FROM vantes.cuentaordenacreedornormal THEN 'Orden Acreedor Normal'
    END;
    IF vcampo IS NOT NULL AND to_regclass('public.prestamo') IS NOT NULL
       AND EXISTS (SELECT 1 FROM prestamo x
                   WHERE x.producto = vclave
                     AND (x.saldoinsoluto <> 0
                          OR EXISTS (SELECT 1 FROM amortizacion y
                                     WHERE y.prestamoid = x.prestamoid
                                       AND (y.interesdevengado <> y.devengadosaldado
                                            OR y.interesorden <> y.ordensaldado)))) THEN
      RAISE EXCEPTION 'El producto % tiene préstamos con saldo, no puede cambiarse la cuenta %', vclave, vcampo;
    END IF;
    IF r.cuentainteresnormal IS DISTINCT FROM vantes.cuentainteresnormal AND to_regclass('public.prestamo') IS NOT NULL
       AND EXISTS (SELECT 1 FROM prestamo x JOIN amortizacion y ON y.prestamoid = x.prestamoid
                   WHERE x.producto = vclave AND y.interesdevengado <> y.devengadosaldado) THEN
      RAISE EXCEPTION 'El producto % tiene préstamos con interés devengado sin liquidar, no puede cambiarse la cuenta Interés Normal',
        vclave;
    END IF;
    vcampo := CASE
      WHEN r.tipotablaamortizacionid IS DISTINCT FROM vantes.tipotablaamortizacionid THEN 'Tipo Tabla Amort.'
      WHEN r.aplicaseguro IS DISTINCT FROM vantes.aplicaseguro THEN 'Aplica Seguro'
      WHEN r.porcentajeseguro IS DISTINCT FROM vantes.porcentajeseguro THEN '% Seguro'
      WHEN r.aplicaiva IS DISTINCT FROM vantes.aplicaiva THEN 'Aplica IVA'
    END;
    IF vcampo IS NOT NULL AND to_regclass('public.prestamo') IS NOT NULL
       AND EXISTS (SELECT 1 FROM prestamo x WHERE x.producto = vclave AND x.estatusprestamoid IN (2, 3, 4)) THEN
      RAISE EXCEPTION 'El producto % tiene préstamos autorizados o vigentes, no puede cambiarse %', vclave, vcampo;
    END IF;
    UPDATE productoa a SET
      cuentaactivovigente = r.cuentaactivovigente, cuentaactivovencida = r.cuentaactivovencida,
      cuentanormaldevengadovigente = r.cuentanormaldevengadovigente,
      cuentanormaldevengadovencido = r.cuentanormaldevengadovencido,
      cuentamoratoriodevengadovigente = r.cuentamoratoriodevengadovigente,
      cuentamoratoriodevengadovencido = r.cuentamoratoriodevengadovencido,
      cuentaactivoreserva = r.cuentaactivoreserva, cuentapasivoiva = r.cuentapasivoiva,
      cuentapasivoide = r.cuentapasivoide, cuentainteresnormal = r.cuentainteresnormal,
      cuentainteresmoratorio = r.cuentainteresmoratorio,
      cuentainteresnormalnocobradovigente = r.cuentainteresnormalnocobradovigente,
      cuentainteresmoratorionocobradovigente = r.cuentainteresmoratorionocobradovigente,
      cuentainteresnormalnocobradovencido = r.cuentainteresnormalnocobradovencido,
      cuentainteresmoratorionocobradovencido = r.cuentainteresmoratorionocobradovencido,
      cuentagastosreserva = r.cuentagastosreserva, cuentaordendeudornormal = r.cuentaordendeudornormal,
      cuentainteresnormalbonificado = r.cuentainteresnormalbonificado,
      cuentainteresmoratoriobonificado = r.cuentainteresmoratoriobonificado,
      cuentaordenacreedornormal = r.cuentaordenacreedornormal,
      cuentaordenacreedormoratorio = r.cuentaordenacreedormoratorio,
      cuentaordendeudormoratorio = r.cuentaordendeudormoratorio, gastocobranzaid = r.gastocobranzaid,
      seguroid = r.seguroid, moratorioid = r.moratorioid, interesid = r.interesid, finalidadid = r.finalidadid,
      cuentareciprocidad = r.cuentareciprocidad, tipotablaamortizacionid = r.tipotablaamortizacionid,
      descripcion = r.descripcion, tasanormal = r.tasanormal, tasamoratorio = r.tasamoratorio, tantos = r.tantos,
      diastraspaso = r.diastraspaso, aplicaiva = r.aplicaiva, aplicaseguro = r.aplicaseguro,
      aplicaide = r.aplicaide, porcentajeseguro = r.porcentajeseguro, noavales = r.noavales,
      montoinicial = r.montoinicial, montofinal = r.montofinal, plazomaximo = r.plazomaximo,
      cobraamortizacioncompleta = r.cobraamortizacioncompleta, clasificacioncreditoid = r.clasificacioncreditoid,
      activo = r.activo
    WHERE a.producto = vclave;
  END IF;
  RETURN vclave;
END $$;

-- The insert and the update take the same values and differ only in the flag they pass on.
DO $do$
DECLARE
  a record := zargumentos('zproductoaguarda', 2);
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES ('iproductoac', true), ('uproductoac', false)) AS t (nombre, nuevo) LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$I(%3$s)
RETURNS text LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
  SELECT zllamador(%1$L);
  SELECT zimportes(ptasanormal, ptasamoratorio, pporcentajeseguro, pmontoinicial, pmontofinal);
  SELECT ztextos(pproducto, pc1, pc2, pc3, pc4, pc5, pc6, pc7, pc8, pc9, pc10, pc11, pc12, pc13, pc14, pc15, pc16,
                 pc17, pc18, pc19, pc20, pc21, pc22, pcuentareciprocidad, pdescripcion);
  SELECT zproductoaguarda(%2$s, %4$s);
$b$$f$,
      r.nombre, r.nuevo::text, a.firma, a.nombres);
  END LOOP;
END $do$;

-- A product with loans stays; deactivate it instead.
CREATE OR REPLACE FUNCTION dproductoac(pproducto text)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vclave text;
BEGIN
  PERFORM zllamador('dproductoac');
  PERFORM ztextos(pproducto);
  vclave := upper(btrim(coalesce(pproducto, '')));
  PERFORM 1 FROM productoa a WHERE a.producto = vclave FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El producto % no existe', vclave;
  END IF;
  IF to_regclass('public.prestamo') IS NOT NULL THEN
    IF EXISTS (SELECT 1 FROM prestamo p WHERE p.producto = vclave) THEN
      RAISE EXCEPTION 'El producto % tiene préstamos, no se puede eliminar', vclave;
    END IF;
  END IF;
  DELETE FROM productoa a WHERE a.producto = vclave;
  RETURN vclave;
END $$;
