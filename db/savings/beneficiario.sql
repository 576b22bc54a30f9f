-- Beneficiaries and reference persons named in a savings contract.

CREATE TABLE IF NOT EXISTS beneficiario (
  beneficiarioid       serial PRIMARY KEY,
  contratoid           integer NOT NULL REFERENCES contrato (contratoid) ON DELETE CASCADE,
  nombre               varchar(80) NOT NULL CHECK (btrim(nombre) <> ''),
  paterno              varchar(20) NOT NULL CHECK (btrim(paterno) <> ''),
  materno              varchar(20) NOT NULL DEFAULT '',
  porcentaje           numeric(5,2) NOT NULL DEFAULT 0 CHECK (porcentaje BETWEEN 0 AND 100),
  parentesco           varchar(20) NOT NULL CHECK (btrim(parentesco) <> ''),
  clienteid            integer NOT NULL DEFAULT 1 CHECK (clienteid > 0), -- 1: not a client
  calle                varchar(80) NOT NULL DEFAULT '',
  noexterior           varchar(10) NOT NULL DEFAULT '',
  nointerior           varchar(10) NOT NULL DEFAULT '',
  entrecalles          varchar(80) NOT NULL DEFAULT '',
  referenciadomicilio  varchar(80) NOT NULL DEFAULT '',
  codigopostal         integer NOT NULL DEFAULT 0,
  telefonocasa         varchar(20) NOT NULL DEFAULT '',
  coloniaid            integer NOT NULL CHECK (coloniaid > 0),
  municipioid          integer NOT NULL CHECK (municipioid > 0),
  estadoid             integer NOT NULL CHECK (estadoid > 0)
);
CREATE INDEX IF NOT EXISTS beneficiario_contrato ON beneficiario (contratoid);
-- A beneficiary who is a client points at the file; 1 stands for one who is not.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'beneficiario_clienteid_fkey' AND conrelid = 'beneficiario'::regclass) THEN
    ALTER TABLE beneficiario ADD CONSTRAINT beneficiario_clienteid_fkey FOREIGN KEY (clienteid) REFERENCES cliente;
  END IF;
END $$;

-- The shares of a contract's beneficiaries may not add up to more than 100%. Checked at commit, since a
-- save rewrites the beneficiaries one by one.
CREATE OR REPLACE FUNCTION zbeneficiarioporcentaje() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vtotal numeric;
BEGIN
  SELECT sum(b.porcentaje) INTO vtotal FROM beneficiario b WHERE b.contratoid = NEW.contratoid;
  IF vtotal > 100 THEN
    RAISE EXCEPTION 'Los porcentajes de los beneficiarios del contrato suman %, más del 100', round(vtotal, 2);
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS beneficiario_porcentaje ON beneficiario;
CREATE CONSTRAINT TRIGGER beneficiario_porcentaje AFTER INSERT OR UPDATE ON beneficiario
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION zbeneficiarioporcentaje();

-- The lines of a contract or a loan (beneficiaries, guarantors, guarantees) are kept alike: one row per line,
-- keyed by a serial id, hanging from its owner. pnombre names the line in messages ('El aval').

-- Locks line pid of table ptabla (key column pclave) for an update and checks that it hangs from the owner the
-- caller sent (column pcolumnadueno, owner pnombredueno); a line never moves to another owner.
CREATE OR REPLACE FUNCTION zlineadueno(ptabla regclass, pclave text, pid integer, pcolumnadueno text,
                                       pdueno integer, pnombre text, pnombredueno text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vdueno integer;
  n integer;
BEGIN
  EXECUTE format('SELECT %I FROM %s WHERE %I = $1 FOR UPDATE', pcolumnadueno, ptabla, pclave) INTO vdueno USING pid;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n = 0 THEN
    RAISE EXCEPTION '% % no existe', pnombre, pid;
  END IF;
  IF vdueno <> pdueno THEN
    RAISE EXCEPTION '% % no pertenece al % %', pnombre, pid, pnombredueno, pdueno;
  END IF;
END $$;

-- Deletes line pid of table ptabla (key column pclave); refuses one that does not exist.
CREATE OR REPLACE FUNCTION zborralinea(ptabla regclass, pclave text, pid integer, pnombre text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  EXECUTE format('DELETE FROM %s WHERE %I = $1', ptabla, pclave) USING pid;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n = 0 THEN
    RAISE EXCEPTION '% % no existe', pnombre, pid;
  END IF;
  RETURN pid;
END $$;

-- For the install only: the entry points of the line kept in table plinea, with key plinea || 'id' and named
-- pnombre in messages ('El aval'). Each checks its caller. i<line> and u<line> hand their arguments to the
-- line's save, z<line>guarda, whose arguments are pnuevo, the line's id and the values: both signatures are
-- written from the save's. d<line> deletes the line.
CREATE OR REPLACE FUNCTION pg_temp.zlineaentradas(plinea text, pnombre text)
RETURNS void LANGUAGE plpgsql AS $do$
DECLARE
  vguarda text := 'z' || plinea || 'guarda';
  vclave text := plinea || 'id';
  a record := zargumentos(vguarda::regproc, 3);
BEGIN
  EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$I(%3$s)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
BEGIN
  PERFORM zllamador(%1$L);
  RETURN %2$s(true, NULL, %4$s);
END $b$$f$, 'i' || plinea, vguarda, a.firma, a.nombres);
  EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$I(%5$s integer, %3$s)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
BEGIN
  PERFORM zllamador(%1$L);
  RETURN %2$s(false, %5$s, %4$s);
END $b$$f$, 'u' || plinea, vguarda, a.firma, a.nombres, 'p' || vclave);
  EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$I(%2$s integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
BEGIN
  PERFORM zllamador(%1$L);
  RETURN zborralinea(%3$L, %4$L, %2$s, %5$L);
END $b$$f$, 'd' || plinea, 'p' || vclave, plinea, vclave, pnombre);
END $do$;

CREATE OR REPLACE FUNCTION sbeneficiarios(pcontratoid integer)
RETURNS TABLE (beneficiarioid integer, contratoid integer, nombre varchar, paterno varchar, materno varchar,
               porcentaje numeric, parentesco varchar, clienteid integer, calle varchar, noexterior varchar,
               nointerior varchar, entrecalles varchar, referenciadomicilio varchar, codigopostal integer,
               telefonocasa varchar, coloniaid integer, municipioid integer, estadoid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT b.beneficiarioid, b.contratoid, b.nombre, b.paterno, b.materno, b.porcentaje, b.parentesco, b.clienteid,
         b.calle, b.noexterior, b.nointerior, b.entrecalles, b.referenciadomicilio, b.codigopostal,
         b.telefonocasa, b.coloniaid, b.municipioid, b.estadoid
  FROM beneficiario b WHERE b.contratoid = pcontratoid
  ORDER BY b.beneficiarioid;
$$;

CREATE OR REPLACE FUNCTION zbeneficiariocheck(pcontratoid integer, pnombre text, ppaterno text, pporcentaje numeric,
                                              pparentesco text, pclienteid integer, pcoloniaid integer,
                                              pmunicipioid integer, pestadoid integer)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM contrato c WHERE c.contratoid = pcontratoid) THEN
    RAISE EXCEPTION 'El contrato % no existe', pcontratoid;
  END IF;
  IF zblank(pnombre) THEN
    RAISE EXCEPTION 'No ha especificado el nombre';
  END IF;
  IF zblank(ppaterno) THEN
    RAISE EXCEPTION 'No ha especificado apellido  Paterno';
  END IF;
  IF zblank(pparentesco) THEN
    RAISE EXCEPTION 'No ha especificado el parentesco';
  END IF;
  IF coalesce(pestadoid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Estado de la Referencia o Beneficiario';
  END IF;
  IF coalesce(pmunicipioid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Municipio de la Referencia o Beneficiario';
  END IF;
  IF coalesce(pcoloniaid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado la Colonia de la Referencia o Beneficiario';
  END IF;
  IF pporcentaje < 0 OR pporcentaje > 100 THEN
    RAISE EXCEPTION 'El porcentaje del beneficiario debe estar entre 0 y 100';
  END IF;
  IF pclienteid > 1 AND to_regclass('public.cliente') IS NOT NULL THEN
    IF NOT EXISTS (SELECT 1 FROM cliente c WHERE c.clienteid = pclienteid) THEN
      RAISE EXCEPTION 'El cliente % no existe', pclienteid;
    END IF;
  END IF;
END $$;

-- A beneficiary inserted (pnuevo) or updated (pbeneficiarioid) from the values both calls take, mapped to the
-- row once.
CREATE OR REPLACE FUNCTION zbeneficiarioguarda(pnuevo boolean,
  pbeneficiarioid integer, pcontratoid integer, pnombre text, ppaterno text, pmaterno text, pporcentaje numeric,
  pparentesco text, pclienteid integer, pcalle text, pnoexterior text, pnointerior text, pentrecalles text,
  preferencia text, pcodigopostal integer, ptelefono text, pcoloniaid integer, pmunicipioid integer,
  pestadoid integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  r beneficiario%ROWTYPE;
BEGIN
  PERFORM zimportes(pporcentaje);
  PERFORM ztextos(pnombre, ppaterno, pmaterno, pparentesco, pcalle, pnoexterior, pnointerior, pentrecalles,
                  preferencia, ptelefono);
  IF NOT pnuevo THEN
    PERFORM zlineadueno('beneficiario', 'beneficiarioid', pbeneficiarioid, 'contratoid', pcontratoid,
                        'El beneficiario', 'contrato');
  END IF;
  PERFORM zbeneficiariocheck(pcontratoid, pnombre, ppaterno, pporcentaje, pparentesco, pclienteid, pcoloniaid,
                             pmunicipioid, pestadoid);
  SELECT pbeneficiarioid, pcontratoid, pnombre, ppaterno, coalesce(pmaterno, ''), pporcentaje, pparentesco,
         CASE WHEN coalesce(pclienteid, 0) < 1 THEN 1 ELSE pclienteid END, coalesce(pcalle, ''),
         coalesce(pnoexterior, ''), coalesce(pnointerior, ''), coalesce(pentrecalles, ''), coalesce(preferencia, ''),
         coalesce(pcodigopostal, 0), coalesce(ptelefono, ''), pcoloniaid, pmunicipioid, pestadoid
  INTO r;
  IF pnuevo THEN
    r.beneficiarioid := nextval(pg_get_serial_sequence('beneficiario', 'beneficiarioid'));
    INSERT INTO beneficiario SELECT r.*;
  ELSE
    UPDATE beneficiario b SET nombre = r.nombre, paterno = r.paterno, materno = r.materno,
      porcentaje = r.porcentaje, parentesco = r.parentesco, clienteid = r.clienteid, calle = r.calle,
      noexterior = r.noexterior, nointerior = r.nointerior, entrecalles = r.entrecalles,
      referenciadomicilio = r.referenciadomicilio, codigopostal = r.codigopostal, telefonocasa = r.telefonocasa,
      coloniaid = r.coloniaid, municipioid = r.municipioid, estadoid = r.estadoid
    WHERE b.beneficiarioid = pbeneficiarioid;
  END IF;
  RETURN r.beneficiarioid;
END $$;

-- ibeneficiario, ubeneficiario and dbeneficiario.
SELECT pg_temp.zlineaentradas('beneficiario', 'El beneficiario');
