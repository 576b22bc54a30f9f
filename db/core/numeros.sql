-- Gapless numbers that many transactions draw at once (the branch's transaction numbers, the journal entry
-- numbers of a period and type). A counter row locked until its drawer commits makes every other drawer wait
-- for that commit, so the postings of a whole branch would go one at a time. Instead each counter keeps a pool
-- of numbers ready to be handed out: a draw takes the lowest one no other transaction holds and deletes it.
-- A transaction that rolls back gives its number back with its delete, and the next draw takes it, so the
-- numbers are unique and a gap lasts only until that next draw. When the pool is empty, the draw adds a block
-- of new numbers after the counter's own row (which then holds the highest number put in the pool), under that
-- row's lock; only draws that also find the pool empty wait for it. A counter row set by hand (an
-- administrator or a test moving the numbering on) empties its pool, so numbering goes on after the number set.

CREATE TABLE IF NOT EXISTS numerolibre (
  contador  text NOT NULL,
  numero    integer NOT NULL CHECK (numero > 0),
  PRIMARY KEY (contador, numero)
);

-- The lowest free number of a pool, taken; NULL when none is free.
CREATE OR REPLACE FUNCTION ztomanumerolibre(pcontador text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  vnumero integer;
BEGIN
  DELETE FROM numerolibre l
  WHERE l.contador = pcontador
    AND l.numero = (SELECT x.numero FROM numerolibre x WHERE x.contador = pcontador
                    ORDER BY x.numero LIMIT 1 FOR UPDATE SKIP LOCKED)
  RETURNING l.numero INTO vnumero;
  RETURN vnumero;
END $$;

-- A draw about to raise its counter's row by a block says so, so the row's trigger keeps the pool
-- (zcontadorfijado); pcontador NULL when done.
CREATE OR REPLACE FUNCTION zreponenumeros(pcontador text) RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('zelvo.reponenumeros', coalesce(pcontador, ''), true);
$$;

-- After the caller raised its counter from ptope - pbloque to ptope (holding the counter's row): the new
-- numbers but the first go to the pool, and the first is the caller's.
CREATE OR REPLACE FUNCTION zagreganumeroslibres(pcontador text, ptope integer, pbloque integer) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zreponenumeros(NULL);
  INSERT INTO numerolibre (contador, numero)
  SELECT pcontador, g FROM generate_series(ptope - pbloque + 2, ptope) AS g;
  RETURN ptope - pbloque + 1;
END $$;

-- Called by a counter row's trigger when the row changes: unless its own draw raised it, the pool goes.
CREATE OR REPLACE FUNCTION zcontadorfijado(pcontador text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(current_setting('zelvo.reponenumeros', true), '') <> pcontador THEN
    DELETE FROM numerolibre l WHERE l.contador = pcontador;
  END IF;
END $$;

-- The number a pool's next draw would take now, or NULL when it is empty (a look only: nothing is held).
CREATE OR REPLACE FUNCTION zproximonumerolibre(pcontador text) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT min(l.numero) FROM numerolibre l WHERE l.contador = pcontador;
$$;
