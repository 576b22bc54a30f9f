-- Collection events: what a collection action records (a call, a visit, a letter, a promise...), with the
-- days an action of that kind stays in force, its order in the lists and its marks.
CREATE TABLE IF NOT EXISTS evento (
  eventoid     serial PRIMARY KEY,
  categoria    integer NOT NULL DEFAULT 0,   -- 1 contact, 2 visit, 3 letter, 4 agreement, 5 legal
  nombre       varchar(43) NOT NULL UNIQUE CHECK (btrim(nombre) <> ''),
  diasvigencia integer NOT NULL DEFAULT 0,
  orden        integer NOT NULL DEFAULT 0,
  promesa      integer NOT NULL DEFAULT 0,   -- 1 when the action records a promise of payment
  visita       integer NOT NULL DEFAULT 0,   -- 1 when the collector went to the address
  activo       integer NOT NULL DEFAULT 1
);

INSERT INTO evento (eventoid, categoria, nombre, diasvigencia, orden, promesa, visita, activo) VALUES
  (1, 1, 'LLAMADA TELEFONICA', 3, 1, 0, 0, 1),
  (2, 2, 'VISITA DOMICILIARIA', 7, 2, 0, 1, 1),
  (3, 1, 'PROMESA DE PAGO', 7, 3, 1, 0, 1),
  (4, 3, 'CARTA DE COBRANZA', 15, 4, 0, 0, 1),
  (5, 2, 'VISITA A AVALES', 7, 5, 0, 1, 1),
  (6, 4, 'CONVENIO DE PAGO', 30, 6, 1, 0, 1),
  (7, 5, 'TURNADO A JURIDICO', 60, 7, 0, 0, 1)
ON CONFLICT (eventoid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('evento', 'eventoid'), greatest((SELECT max(eventoid) FROM evento), 1));

CREATE OR REPLACE FUNCTION sevento(pid integer)
RETURNS TABLE (eventoid integer, categoria integer, nombre varchar, diasvigencia integer, orden integer,
               promesa integer, visita integer, activo integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT e.eventoid, e.categoria, e.nombre, e.diasvigencia, e.orden, e.promesa, e.visita, e.activo
  FROM evento e WHERE pid IS NULL OR pid < 1 OR e.eventoid = pid ORDER BY e.eventoid;
$$;
