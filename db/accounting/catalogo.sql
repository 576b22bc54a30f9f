-- Chart of accounts: codes, the accumulation tree and the postable (afectable) accounts.
-- Codes are character(40): returned blank-padded, compared without trailing blanks.

CREATE TABLE IF NOT EXISTS catalogo (
  cuenta            character(40) PRIMARY KEY CHECK (btrim(cuenta) <> '' AND cuenta = btrim(cuenta)),
  acumulaa          character(40) REFERENCES catalogo (cuenta),
  nombre            varchar(100) NOT NULL CHECK (btrim(nombre) <> ''),
  rubro             smallint NOT NULL CHECK (rubro BETWEEN 0 AND 6),
  naturaleza        smallint NOT NULL CHECK (naturaleza IN (0, 1)),
  tipo              smallint NOT NULL CHECK (tipo IN (0, 1)),
  dato6             integer NOT NULL DEFAULT 0,
  dato7             integer NOT NULL DEFAULT 1,
  ctamayor          smallint NOT NULL DEFAULT 0 CHECK (ctamayor BETWEEN 0 AND 3),
  fechamodificacion date NOT NULL DEFAULT CURRENT_DATE,
  CHECK (acumulaa IS NULL OR acumulaa <> cuenta)
);
CREATE INDEX IF NOT EXISTS catalogo_acumulaa ON catalogo (acumulaa);

-- Column 8 is a character code: the nature's letter, D(eudora) or A(creedora).
CREATE OR REPLACE FUNCTION scatalogo(pcuenta text)
RETURNS TABLE (cuenta character(40), acumulaa character(40), nombre varchar, rubro integer, naturaleza integer,
               tipo integer, dato6 integer, dato7 integer, datotexto integer, ctamayor integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT c.cuenta, c.acumulaa, c.nombre, c.rubro::integer, c.naturaleza::integer, c.tipo::integer, c.dato6, c.dato7,
         ascii(CASE WHEN c.naturaleza = 0 THEN 'D' ELSE 'A' END), c.ctamayor::integer
  FROM catalogo c
  WHERE pcuenta IS NULL OR c.cuenta = btrim(pcuenta)::character(40)
  ORDER BY c.cuenta;
$$;

-- Codes are kept in capitals, as the chart window sends them.
CREATE OR REPLACE FUNCTION zcodigocuenta(pcuenta text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT upper(btrim(pcuenta)) $$;

-- The parent an account accumulates into: blank or "<NINGUNA>" means none.
CREATE OR REPLACE FUNCTION zacumulaa(pacumulaa text) RETURNS character(40)
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pacumulaa IS NULL OR upper(btrim(pacumulaa)) IN ('', '<NINGUNA>') THEN NULL
              ELSE zcodigocuenta(pacumulaa)::character(40) END;
$$;

-- Who else books on an account without a foreign key to say so (loan products, the tellers' cash), and
-- the savings products and checkbooks that do: the first holder as the words that follow "La cuenta X",
-- or NULL when nothing names it.
CREATE OR REPLACE FUNCTION zcuentaasignada(pcuenta character(40)) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  vclave text;
BEGIN
  IF EXISTS (SELECT 1 FROM chequera q WHERE q.cuenta = pcuenta) THEN
    RETURN 'pertenece a una chequera';
  END IF;
  SELECT a.producto INTO vclave FROM productoa a
  WHERE pcuenta IN (a.cuentaactivovigente, a.cuentaactivovencida, a.cuentanormaldevengadovigente,
                    a.cuentanormaldevengadovencido, a.cuentamoratoriodevengadovigente,
                    a.cuentamoratoriodevengadovencido, a.cuentaactivoreserva, a.cuentapasivoiva, a.cuentapasivoide,
                    a.cuentainteresnormal, a.cuentainteresmoratorio, a.cuentainteresnormalnocobradovigente,
                    a.cuentainteresmoratorionocobradovigente, a.cuentainteresnormalnocobradovencido,
                    a.cuentainteresmoratorionocobradovencido, a.cuentagastosreserva, a.cuentaordendeudornormal,
                    a.cuentainteresnormalbonificado, a.cuentainteresmoratoriobonificado, a.cuentaordenacreedornormal,
                    a.cuentaordenacreedormoratorio, a.cuentaordendeudormoratorio)
  ORDER BY a.producto LIMIT 1;
  IF FOUND THEN
    RETURN format('pertenece al producto de préstamo %s', vclave);
  END IF;
  SELECT p.productopid INTO vclave FROM productop p
  WHERE pcuenta IN (p.cuentamovimiento, p.cuentaisr, p.cuentaide, p.cuentaintpagado, p.cuentaordendeudor,
                    p.cuentaordenacreedor, p.cuentaintdevengado, p.cuentaintdevnopagado)
  ORDER BY p.productopid LIMIT 1;
  IF FOUND THEN
    RETURN format('pertenece al producto de ahorro %s', vclave);
  END IF;
  SELECT rtrim(u.serie) INTO vclave FROM usuario u WHERE u.cuenta = pcuenta ORDER BY u.serie LIMIT 1;
  IF FOUND THEN
    RETURN format('es la cuenta de caja del usuario %s', vclave);
  END IF;
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION zcatalogocheck(pcuenta text, pacumulaa character(40), pnombre text, prubro integer,
                                          pnaturaleza integer, ptipo integer, pctamayor integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  vpadre catalogo%ROWTYPE;
  vcodigo character(40);
  vpasos integer := 0;
BEGIN
  IF zblank(pcuenta) THEN
    RAISE EXCEPTION 'No ha especificado la cuenta.';
  END IF;
  IF length(zcodigocuenta(pcuenta)) > 40 THEN
    RAISE EXCEPTION 'La cuenta no puede pasar de 40 caracteres';
  END IF;
  IF zblank(pnombre) THEN
    RAISE EXCEPTION 'No ha especificado el nombre de la cuenta';
  END IF;
  IF length(rtrim(pnombre)) > 100 THEN
    RAISE EXCEPTION 'El nombre de la cuenta no puede pasar de 100 caracteres';
  END IF;
  IF prubro IS NULL OR prubro < 0 THEN
    RAISE EXCEPTION 'No ha especificado el rubro de la cuenta';
  END IF;
  IF pnaturaleza IS NULL OR pnaturaleza < 0 THEN
    RAISE EXCEPTION 'No ha especificado la naturaleza de la cuenta';
  END IF;
  IF ptipo IS NULL OR ptipo < 0 THEN
    RAISE EXCEPTION 'No ha especificado si es afectable, acumulable ..';
  END IF;
  IF prubro > 6 THEN
    RAISE EXCEPTION 'Rubro de cuenta inválido: %', prubro;
  END IF;
  IF pnaturaleza > 1 THEN
    RAISE EXCEPTION 'Naturaleza de cuenta inválida: %', pnaturaleza;
  END IF;
  IF ptipo > 1 THEN
    RAISE EXCEPTION 'Tipo de cuenta inválido: %', ptipo;
  END IF;
  IF pctamayor IS NULL OR pctamayor NOT BETWEEN 0 AND 3 THEN
    RAISE EXCEPTION 'Cuenta de mayor inválida: %', pctamayor;
  END IF;
  IF pacumulaa IS NOT NULL THEN
    SELECT * INTO vpadre FROM catalogo c WHERE c.cuenta = pacumulaa;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'La cuenta acumuladora % no existe', rtrim(pacumulaa);
    END IF;
    IF vpadre.tipo = 1 THEN
      RAISE EXCEPTION 'La cuenta acumuladora % es afectable: solo una cuenta acumulable puede tener subcuentas',
        rtrim(pacumulaa);
    END IF;
    -- The parent's chain must not pass through this account.
    vcodigo := pacumulaa;
    WHILE vcodigo IS NOT NULL LOOP
      IF vcodigo = zcodigocuenta(pcuenta)::character(40) THEN
        RAISE EXCEPTION 'La cuenta % no puede acumular en sí misma ni en una de sus subcuentas', zcodigocuenta(pcuenta);
      END IF;
      SELECT c.acumulaa INTO vcodigo FROM catalogo c WHERE c.cuenta = vcodigo;
      vpasos := vpasos + 1;
      EXIT WHEN vpasos > 100;
    END LOOP;
  END IF;
END $$;

-- Code and name are stored in capitals.
CREATE OR REPLACE FUNCTION icatalogoc(pcuenta text, pacumulaa text, pnombre text, prubro integer, pnaturaleza integer,
                                      ptipo integer, pdato6 integer, pdato7 integer, pfecha date, pctamayor integer)
RETURNS character(40) LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vpadre character(40);
  vcodigo text;
BEGIN
  PERFORM zllamador('icatalogoc');
  PERFORM ztextos(pcuenta, pacumulaa, pnombre);
  vpadre := zacumulaa(pacumulaa);
  vcodigo := zcodigocuenta(pcuenta);
  PERFORM zcatalogocheck(pcuenta, vpadre, pnombre, prubro, pnaturaleza, ptipo, pctamayor);
  -- Every account field reads a code up to its first blank, so one with a blank inside would book on another
  -- account. Checked on new codes only: an account stored before with one can still be changed.
  IF vcodigo ~ '\s' THEN
    RAISE EXCEPTION 'La cuenta no puede llevar espacios';
  END IF;
  IF EXISTS (SELECT 1 FROM catalogo c WHERE c.cuenta = vcodigo::character(40)) THEN
    RAISE EXCEPTION 'La cuenta % ya existe', vcodigo;
  END IF;
  INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo, dato6, dato7, ctamayor, fechamodificacion)
  VALUES (vcodigo, vpadre, upper(rtrim(pnombre)), prubro, pnaturaleza, ptipo, coalesce(pdato6, 0),
          coalesce(pdato7, 1), pctamayor, coalesce(pfecha, CURRENT_DATE));
  RETURN vcodigo::character(40);
END $$;

-- The code identifies the account; it cannot be changed. A postable account stays postable while lines,
-- a checkbook, a product or a teller book on it. An account with lines keeps its rubro: the openings, the
-- year-end close and the earlier years' result read it over all the account's lines, closed periods included;
-- a wrong one is mended by moving the balance to a new account.
CREATE OR REPLACE FUNCTION ucatalogoc(pcuenta text, pacumulaa text, pnombre text, prubro integer, pnaturaleza integer,
                                      ptipo integer, pdato6 integer, pdato7 integer, pfecha date, pctamayor integer)
RETURNS character(40) LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vpadre character(40);
  vactual catalogo%ROWTYPE;
  vuso text;
BEGIN
  PERFORM zllamador('ucatalogoc');
  PERFORM ztextos(pcuenta, pacumulaa, pnombre);
  vpadre := zacumulaa(pacumulaa);
  PERFORM zcatalogocheck(pcuenta, vpadre, pnombre, prubro, pnaturaleza, ptipo, pctamayor);
  SELECT * INTO vactual FROM catalogo c WHERE c.cuenta = zcodigocuenta(pcuenta)::character(40) FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La cuenta % no existe', zcodigocuenta(pcuenta);
  END IF;
  IF vactual.tipo = 1 AND ptipo = 0 THEN
    IF EXISTS (SELECT 1 FROM movipoliza m WHERE m.cuenta = vactual.cuenta) THEN
      RAISE EXCEPTION 'La cuenta % tiene movimientos, no puede dejar de ser afectable', rtrim(vactual.cuenta);
    END IF;
    vuso := zcuentaasignada(vactual.cuenta);
    IF vuso IS NOT NULL THEN
      RAISE EXCEPTION 'La cuenta % %, no puede dejar de ser afectable', rtrim(vactual.cuenta), vuso;
    END IF;
  END IF;
  IF vactual.rubro <> prubro AND EXISTS (SELECT 1 FROM movipoliza m WHERE m.cuenta = vactual.cuenta) THEN
    RAISE EXCEPTION
      'La cuenta % tiene movimientos, no puede cambiar de rubro: traspase su saldo a una cuenta del rubro correcto',
      rtrim(vactual.cuenta);
  END IF;
  IF vactual.tipo = 0 AND ptipo = 1
     AND EXISTS (SELECT 1 FROM catalogo c WHERE c.acumulaa = vactual.cuenta) THEN
    RAISE EXCEPTION 'La cuenta % tiene subcuentas, no puede ser afectable', rtrim(vactual.cuenta);
  END IF;
  UPDATE catalogo c SET acumulaa = vpadre, nombre = upper(rtrim(pnombre)), rubro = prubro, naturaleza = pnaturaleza,
         tipo = ptipo, dato6 = coalesce(pdato6, 0), dato7 = coalesce(pdato7, 1), ctamayor = pctamayor,
         fechamodificacion = coalesce(pfecha, CURRENT_DATE)
  WHERE c.cuenta = vactual.cuenta;
  RETURN vactual.cuenta;
END $$;

-- An account with lines, sub-accounts or anything that books on it stays.
CREATE OR REPLACE FUNCTION dcatalogoc(pcuenta text)
RETURNS character(40) LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vcuenta character(40);
  vuso text;
BEGIN
  PERFORM zllamador('dcatalogoc');
  PERFORM ztextos(pcuenta);
  IF zblank(pcuenta) THEN
    RAISE EXCEPTION 'No ha especificado la cuenta.';
  END IF;
  SELECT c.cuenta INTO vcuenta FROM catalogo c WHERE c.cuenta = zcodigocuenta(pcuenta)::character(40) FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La cuenta % no existe', zcodigocuenta(pcuenta);
  END IF;
  IF EXISTS (SELECT 1 FROM movipoliza m WHERE m.cuenta = vcuenta) THEN
    RAISE EXCEPTION 'La cuenta % tiene movimientos, no puede borrarse', rtrim(vcuenta);
  END IF;
  IF EXISTS (SELECT 1 FROM catalogo c WHERE c.acumulaa = vcuenta) THEN
    RAISE EXCEPTION 'La cuenta % tiene subcuentas, no puede borrarse', rtrim(vcuenta);
  END IF;
  vuso := zcuentaasignada(vcuenta);
  IF vuso IS NOT NULL THEN
    RAISE EXCEPTION 'La cuenta % %, no puede borrarse', rtrim(vcuenta), vuso;
  END IF;
  -- The regulatory expenses report maps accounts by code, without a key.
  IF to_regclass('public.gastoregulatorio') IS NOT NULL THEN
    IF EXISTS (SELECT 1 FROM gastoregulatorio g WHERE g.cuenta = vcuenta) THEN
      RAISE EXCEPTION 'La cuenta % está asignada a un gasto del reporte regulatorio, no puede borrarse', rtrim(vcuenta);
    END IF;
  END IF;
  BEGIN
    DELETE FROM catalogo c WHERE c.cuenta = vcuenta;
  EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'La cuenta % está en uso, no puede borrarse', rtrim(vcuenta);
  END;
  RETURN vcuenta;
END $$;
