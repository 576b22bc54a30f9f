-- Document types and the document checklists of client files (and of loans): which document, delivered or
-- not, by whom and when, and whether a scan of it is stored. The database creates the checklist rows; the
-- program only reads and marks them.

-- indicador1: asked for a client file; indicador2: asked for a loan; indicador3: required.
CREATE TABLE IF NOT EXISTS tipodocumento (
  tipodocumentoid serial PRIMARY KEY,
  descripcion     varchar(50) NOT NULL CHECK (btrim(descripcion) <> ''),
  indicador1      integer NOT NULL DEFAULT 0,
  indicador2      integer NOT NULL DEFAULT 0,
  codigo          varchar(4) NOT NULL DEFAULT '',
  indicador3      integer NOT NULL DEFAULT 0
);

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'clientedoc_tipodocumentoid_fkey') THEN
    ALTER TABLE clientedoc ADD CONSTRAINT clientedoc_tipodocumentoid_fkey
      FOREIGN KEY (tipodocumentoid) REFERENCES tipodocumento;
  END IF;
END $$;

CREATE TABLE IF NOT EXISTS documento (
  documentoid     serial PRIMARY KEY,
  usuario         varchar(3) NOT NULL DEFAULT '',
  clienteid       integer NOT NULL REFERENCES cliente,
  tipodocumentoid integer NOT NULL REFERENCES tipodocumento,
  prestamoid      integer,                -- the loan of a loan's checklist (foreign key below)
  entregado       integer NOT NULL DEFAULT 0 CHECK (entregado IN (0, 1)),
  fecha           date
);
CREATE UNIQUE INDEX IF NOT EXISTS documento_cliente ON documento (clienteid, tipodocumentoid) WHERE prestamoid IS NULL;
CREATE UNIQUE INDEX IF NOT EXISTS documento_prestamo ON documento (prestamoid, tipodocumentoid) WHERE prestamoid IS NOT NULL;
-- A loan's checklist goes with the loan when an undisbursed loan is deleted.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'documento_prestamoid_fkey' AND conrelid = 'documento'::regclass) THEN
    ALTER TABLE documento ADD CONSTRAINT documento_prestamoid_fkey FOREIGN KEY (prestamoid) REFERENCES prestamo
      ON DELETE CASCADE;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION stipodocumento(pid integer)
RETURNS TABLE (tipodocumentoid integer, descripcion varchar, indicador1 integer, indicador2 integer,
               codigo varchar, indicador3 integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT t.tipodocumentoid, t.descripcion, t.indicador1, t.indicador2, t.codigo, t.indicador3
  FROM tipodocumento t WHERE pid IS NULL OR pid < 1 OR t.tipodocumentoid = pid ORDER BY t.tipodocumentoid;
$$;

-- The stored scan of a checklist row: its large object's id, 0 when none. Client files keep their scans per
-- client and type, loans per loan and type (docprestamo, with the loan's other tables).
CREATE OR REPLACE FUNCTION zdocumentodigitalizado(pclienteid integer, pprestamoid integer, ptipodocumentoid integer)
RETURNS bigint LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN pprestamoid IS NULL
              THEN coalesce((SELECT d.loid::bigint FROM clientedoc d
                             WHERE d.clienteid = pclienteid AND d.tipodocumentoid = ptipodocumentoid), 0)
              ELSE coalesce((SELECT d.loid::bigint FROM docprestamo d
                             WHERE d.prestamoid = pprestamoid AND d.nodocumento = ptipodocumentoid), 0) END;
$$;

CREATE OR REPLACE FUNCTION sdocumento(pid integer)
RETURNS TABLE (documentoid integer, usuario varchar, clienteid integer, tipodocumentoid integer,
               prestamoid integer, entregado integer, fecha date, digitalizado bigint)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT d.documentoid, d.usuario, d.clienteid, d.tipodocumentoid, coalesce(d.prestamoid, 0), d.entregado, d.fecha,
         zdocumentodigitalizado(d.clienteid, d.prestamoid, d.tipodocumentoid)
  FROM documento d WHERE d.documentoid = pid;
$$;

-- The checklist of a client file: one row per document type asked for client files, created on first
-- sight, in type order.
CREATE OR REPLACE FUNCTION sdocumentoingreso(pclienteid integer)
RETURNS TABLE (documentoid integer, usuario varchar, clienteid integer, tipodocumentoid integer,
               prestamoid integer, entregado integer, fecha date, digitalizado bigint)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('sdocumentoingreso');
  IF coalesce(pclienteid, 0) < 2 OR NOT EXISTS (SELECT 1 FROM cliente c WHERE c.clienteid = pclienteid) THEN
    RETURN;
  END IF;
  INSERT INTO documento (clienteid, tipodocumentoid)
  SELECT pclienteid, t.tipodocumentoid FROM tipodocumento t
  WHERE t.indicador1 <> 0
    AND NOT EXISTS (SELECT 1 FROM documento d
                    WHERE d.clienteid = pclienteid AND d.tipodocumentoid = t.tipodocumentoid AND d.prestamoid IS NULL)
  ON CONFLICT DO NOTHING;
  RETURN QUERY
    SELECT d.documentoid, d.usuario, d.clienteid, d.tipodocumentoid, 0, d.entregado, d.fecha,
           zdocumentodigitalizado(d.clienteid, d.prestamoid, d.tipodocumentoid)
    FROM documento d
    WHERE d.clienteid = pclienteid AND d.prestamoid IS NULL
    ORDER BY d.tipodocumentoid;
END $$;

-- The checklist of a loan: one row per document type asked for loans, created on first sight for the loan's
-- borrower (two workstations opening it at once still leave one row per type), in type order; the borrower
-- in column 2, the loan in column 4. A loan id that reads no loan has none.
CREATE OR REPLACE FUNCTION sdocumentoprestamo(pprestamoid integer)
RETURNS TABLE (documentoid integer, usuario varchar, clienteid integer, tipodocumentoid integer,
               prestamoid integer, entregado integer, fecha date, digitalizado bigint)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('sdocumentoprestamo');
  INSERT INTO documento (clienteid, tipodocumentoid, prestamoid)
  SELECT p.clienteid, t.tipodocumentoid, p.prestamoid FROM prestamo p CROSS JOIN tipodocumento t
  WHERE p.prestamoid = pprestamoid AND t.indicador2 <> 0
    AND NOT EXISTS (SELECT 1 FROM documento d
                    WHERE d.prestamoid = p.prestamoid AND d.tipodocumentoid = t.tipodocumentoid)
  ON CONFLICT DO NOTHING;
  RETURN QUERY
    SELECT d.documentoid, d.usuario, d.clienteid, d.tipodocumentoid, d.prestamoid, d.entregado, d.fecha,
           zdocumentodigitalizado(d.clienteid, d.prestamoid, d.tipodocumentoid)
    FROM documento d
    WHERE d.prestamoid = pprestamoid
    ORDER BY d.tipodocumentoid;
END $$;

-- Marks a checklist row delivered or not, with the user and the date ('dd/mm/yyyy', or '' / ' ' for none).
-- The user is the caller's own serie.
-- The row stays the document of its own client, loan and type.
CREATE OR REPLACE FUNCTION udocumento(pid integer, pusuario text, pclienteid integer, ptipodocumentoid integer,
                                      pprestamoid integer, pentregado integer, pfecha text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  d documento;
  vfecha date;
BEGIN
  u := zllamador('udocumento');
  PERFORM ztextos(pusuario, pfecha);
  PERFORM zexigeserie(u, pusuario);
  vfecha := zdmy(pfecha);
  SELECT * INTO d FROM documento x WHERE x.documentoid = pid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El documento % no existe', pid;
  END IF;
  IF d.clienteid <> pclienteid OR d.tipodocumentoid <> ptipodocumentoid
     OR coalesce(d.prestamoid, 0) <> coalesce(pprestamoid, 0) THEN
    RAISE EXCEPTION 'El documento % no corresponde al cliente, préstamo y tipo indicados', pid;
  END IF;
  IF zblank(pusuario) THEN
    RAISE EXCEPTION 'No ha especificado el usuario';
  END IF;
  IF coalesce(pentregado, 0) NOT IN (0, 1) THEN
    RAISE EXCEPTION 'Entregado debe ser 0 o 1';
  END IF;
  UPDATE documento SET usuario = rtrim(pusuario), entregado = coalesce(pentregado, 0), fecha = vfecha
  WHERE documentoid = pid;
  RETURN pid;
END $$;
