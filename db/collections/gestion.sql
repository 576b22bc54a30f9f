-- Collection actions on an overdue loan: the event, the collector, the date, text and result, and how long
-- the action stays in force.

CREATE TABLE IF NOT EXISTS gestion (
  gestionid      serial PRIMARY KEY,
  tipo           integer NOT NULL DEFAULT 0,       -- 0 an action a collector records; others come from processes
  eventoid       integer NOT NULL REFERENCES evento,
  clienteid      integer NOT NULL DEFAULT 0,       -- the loan's client, taken from the loan
  serie          varchar(3) NOT NULL,
  prestamoid     integer NOT NULL,                 -- foreign key below
  fechagestion   date,
  horagestion    varchar(5) NOT NULL DEFAULT to_char(localtimestamp, 'HH24:MI'),
  texto          varchar(255) NOT NULL DEFAULT '',
  resultado      varchar(257) NOT NULL DEFAULT '',
  fechavigencia  date,
  activa         integer NOT NULL DEFAULT 1 CHECK (activa IN (0, 1)),
  fecharegistro  date NOT NULL DEFAULT current_date,
  atendida       integer NOT NULL DEFAULT 0 CHECK (atendida IN (0, 1))
);
CREATE INDEX IF NOT EXISTS gestion_prestamo ON gestion (prestamoid);
CREATE INDEX IF NOT EXISTS gestion_cliente ON gestion (clienteid);
-- Actions follow their loan: an undisbursed loan that is deleted takes its actions with it.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'gestion_prestamoid_fkey' AND conrelid = 'gestion'::regclass) THEN
    ALTER TABLE gestion ADD CONSTRAINT gestion_prestamoid_fkey FOREIGN KEY (prestamoid) REFERENCES prestamo
      ON DELETE CASCADE;
  END IF;
END $$;

-- The client of a loan, once the loan table is there.
CREATE OR REPLACE FUNCTION zprestamocliente(pprestamoid integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v integer;
BEGIN
  IF EXISTS (SELECT 1 FROM pg_attribute a
             WHERE a.attrelid = to_regclass('public.prestamo') AND a.attname = 'clienteid' AND NOT a.attisdropped) THEN
    EXECUTE 'SELECT clienteid FROM public.prestamo WHERE prestamoid = $1' INTO v USING pprestamoid;
    IF v IS NULL THEN
      RAISE EXCEPTION 'El préstamo % no existe', pprestamoid;
    END IF;
  END IF;
  RETURN coalesce(v, 0);
END $$;

-- In force while active and not past its validity date.
CREATE OR REPLACE FUNCTION sgestion(pid integer)
RETURNS TABLE (gestionid integer, tipo integer, eventoid integer, clienteid integer, serie varchar,
               prestamoid integer, fechagestion date, horagestion varchar, texto varchar, resultado varchar,
               fechavigencia date, activa integer, fecharegistro date, estatus text, atendida integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT g.gestionid, g.tipo, g.eventoid, g.clienteid, g.serie, g.prestamoid, g.fechagestion, g.horagestion,
         g.texto, g.resultado, g.fechavigencia, g.activa, g.fecharegistro,
         CASE WHEN g.activa = 1 AND (g.fechavigencia IS NULL OR g.fechavigencia >= current_date)
              THEN 'VIGENTE' ELSE 'VENCIDA' END,
         g.atendida
  FROM gestion g WHERE g.gestionid = pid;
$$;

CREATE OR REPLACE FUNCTION zgestionguarda(pid integer, ptipo integer, peventoid integer, pserie text,
  pprestamoid integer, pfechagestion text, ptexto text, presultado text, pfechavigencia text, pactiva integer,
  patendida integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vfecha date := ztextdate(pfechagestion);
  vvigencia date := ztextdate(pfechavigencia);
  vcliente integer;
  vid integer;
BEGIN
  IF coalesce(peventoid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el evento';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM evento e WHERE e.eventoid = peventoid) THEN
    RAISE EXCEPTION 'El evento % no existe', peventoid;
  END IF;
  IF zblank(pserie) THEN
    RAISE EXCEPTION 'No ha especificado la serie';
  END IF;
  IF coalesce(pprestamoid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el prestamo';
  END IF;
  IF coalesce(pactiva, 0) NOT IN (0, 1) OR coalesce(patendida, 0) NOT IN (0, 1) THEN
    RAISE EXCEPTION 'Las marcas de la gestión deben ser 0 o 1';
  END IF;
  IF length(rtrim(pserie)) > 3 OR length(coalesce(ptexto, '')) > 255 OR length(coalesce(presultado, '')) > 257 THEN
    RAISE EXCEPTION 'La serie (3), el texto (255) o el resultado (257) de la gestión exceden su longitud';
  END IF;
  vcliente := zprestamocliente(pprestamoid);
  IF pid IS NULL THEN
    INSERT INTO gestion (tipo, eventoid, clienteid, serie, prestamoid, fechagestion, texto, resultado,
                         fechavigencia, activa, atendida)
    VALUES (coalesce(ptipo, 0), peventoid, vcliente, rtrim(pserie), pprestamoid, vfecha, coalesce(ptexto, ''),
            coalesce(presultado, ''), vvigencia, coalesce(pactiva, 0), coalesce(patendida, 0))
    RETURNING gestionid INTO vid;
    RETURN vid;
  END IF;
  UPDATE gestion SET eventoid = peventoid, clienteid = vcliente, serie = rtrim(pserie), prestamoid = pprestamoid,
                     fechagestion = vfecha, texto = coalesce(ptexto, ''), resultado = coalesce(presultado, ''),
                     fechavigencia = vvigencia, activa = coalesce(pactiva, 0), atendida = coalesce(patendida, 0)
  WHERE gestionid = pid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La gestión % no existe', pid;
  END IF;
  RETURN pid;
END $$;

CREATE OR REPLACE FUNCTION igestion(ptipo integer, peventoid integer, pserie text, pprestamoid integer,
  pfechagestion text, ptexto text, presultado text, pfechavigencia text, pactiva integer, patendida integer)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('igestion');
  SELECT ztextos(pserie, pfechagestion, ptexto, presultado, pfechavigencia);
  SELECT zgestionguarda(NULL, ptipo, peventoid, pserie, pprestamoid, pfechagestion, ptexto, presultado,
                        pfechavigencia, pactiva, patendida);
$$;

CREATE OR REPLACE FUNCTION ugestion(pid integer, peventoid integer, pserie text, pprestamoid integer,
  pfechagestion text, ptexto text, presultado text, pfechavigencia text, pactiva integer, patendida integer)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('ugestion');
  SELECT ztextos(pserie, pfechagestion, ptexto, presultado, pfechavigencia);
  SELECT zgestionguarda(pid, NULL, peventoid, pserie, pprestamoid, pfechagestion, ptexto, presultado,
                        pfechavigencia, pactiva, patendida);
$$;

-- The actions recorded on a client's loans, newest first: id, collector, date, loan number, valid-until date
-- and event.
CREATE OR REPLACE FUNCTION sgestioncliente(pclienteid integer)
RETURNS TABLE (gestionid integer, serie varchar, fechagestion date, noprestamo varchar, fechavigencia date,
               evento varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT g.gestionid, g.serie, g.fechagestion, p.noprestamo, g.fechavigencia, e.nombre
  FROM gestion g
  JOIN evento e ON e.eventoid = g.eventoid
  LEFT JOIN prestamo p ON p.prestamoid = g.prestamoid
  WHERE g.clienteid = pclienteid
  ORDER BY g.fechagestion DESC NULLS LAST, g.gestionid DESC;
$$;
