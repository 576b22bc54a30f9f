-- Gapless numbers that many transactions draw at once (the branch's transaction numbers, the journal entry
-- numbers of a period and type). A counter row locked until its drawer commits makes every other drawer wait
-- for that commit, so the postings of a whole branch would go one at a time. Instead each counter keeps a pool
-- of numbers ready to be handed out: a draw takes the lowest one no other transaction holds and deletes it.
-- A transaction that rolls back gives its number back with its delete, and the next draw takes it, so the
-- numbers are unique and a gap lasts only until that next draw. When the pool is empty, the draw adds a block
-- of new numbers after the counter's own row (which then holds the highest number put in the pool), under that
-- row's lock; only draws that also find the pool empty wait for it. So that this hardly ever happens, the
-- drawer of every half block's number tops the pool up ahead of time when it can take the counter's row
-- without waiting (zanticipanumeros): a block put in the pool shows only when its drawer commits, and a pool
-- left to run dry would make every other teller wait for that commit. A counter row set by hand (an
-- administrator or a test moving the numbering on) empties its pool, so numbering goes on after the number set.

CREATE TABLE IF NOT EXISTS numerolibre (
  contador  text NOT NULL,
  numero    integer NOT NULL CHECK (numero > 0),
  PRIMARY KEY (contador, numero)
);

-- A pool's floor: no number below it can be free again (each was taken by a draw that committed). A draw's
-- scan starts there: the index keeps the entries of every taken number until the table is vacuumed, and a
-- scan from the bottom would walk over all of them, ever longer the more the tellers post.
CREATE TABLE IF NOT EXISTS numeropiso (
  contador  text PRIMARY KEY,
  piso      integer NOT NULL
);
-- Taken numbers leave dead entries behind: vacuum often, whatever the table's size.
ALTER TABLE numerolibre SET (autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_threshold = 1000,
                             autovacuum_vacuum_cost_delay = 0);

-- The lowest free number of a pool, taken; NULL when none is free.
CREATE OR REPLACE FUNCTION ztomanumerolibre(pcontador text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  vnumero integer;
BEGIN
  DELETE FROM numerolibre l
  WHERE l.ctid = (SELECT x.ctid FROM numerolibre x
                  WHERE x.contador = pcontador
                    AND x.numero >= coalesce((SELECT p.piso FROM numeropiso p WHERE p.contador = pcontador), 0)
                  ORDER BY x.numero LIMIT 1 FOR UPDATE SKIP LOCKED)
  RETURNING l.numero INTO vnumero;
  RETURN vnumero;
END $$;

-- True when the caller, which just drew pnumero, should try to top the pool up: every half block.
CREATE OR REPLACE FUNCTION zanticipar(pnumero integer, pbloque integer) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT pnumero % greatest(pbloque / 2, 1) = 0;
$$;

-- Ahead of time, holding the counter's row (ptope, the highest number put in the pool): the floor rises to
-- the lowest number still in the pool. Those another transaction holds count, as they come back if it rolls
-- back; those the caller took do not show here, but the floor it writes goes back with them. Answers whether
-- fewer than a block remain above pnumero, when the caller raises its counter by a block and adds it
-- (zreponenumeros, zagreganumerosanticipados).
CREATE OR REPLACE FUNCTION zanticipanumeros(pcontador text, pnumero integer, ptope integer, pbloque integer)
RETURNS boolean LANGUAGE plpgsql AS $$
DECLARE
  vpiso integer;
BEGIN
  SELECT min(l.numero) INTO vpiso FROM numerolibre l
  WHERE l.contador = pcontador
    AND l.numero >= coalesce((SELECT p.piso FROM numeropiso p WHERE p.contador = pcontador), 0);
  IF vpiso IS NOT NULL THEN
    INSERT INTO numeropiso AS p (contador, piso) VALUES (pcontador, vpiso)
    ON CONFLICT (contador) DO UPDATE SET piso = EXCLUDED.piso WHERE p.piso < EXCLUDED.piso;
  END IF;
  RETURN ptope - pnumero < pbloque;
END $$;

-- A draw about to raise its counter's row by a block says so, so the row's trigger keeps the pool
-- (zcontadorfijado); pcontador NULL when done.
CREATE OR REPLACE FUNCTION zreponenumeros(pcontador text) RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('zelvo.reponenumeros', coalesce(pcontador, ''), true);
$$;

-- After the caller raised its counter from ptope - pbloque to ptope (holding the counter's row), ahead of time
-- (zanticipanumeros): all the new numbers go to the pool.
CREATE OR REPLACE FUNCTION zagreganumerosanticipados(pcontador text, ptope integer, pbloque integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zreponenumeros(NULL);
  INSERT INTO numerolibre (contador, numero)
  SELECT pcontador, g FROM generate_series(ptope - pbloque + 1, ptope) AS g;
END $$;

-- The same for a draw that found the pool empty: the new numbers but the first go to the pool, and the first
-- is the caller's.
CREATE OR REPLACE FUNCTION zagreganumeroslibres(pcontador text, ptope integer, pbloque integer) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zagreganumerosanticipados(pcontador, ptope, pbloque - 1);
  RETURN ptope - pbloque + 1;
END $$;

-- Called by a counter row's trigger when the row changes: unless its own draw raised it, the pool goes.
CREATE OR REPLACE FUNCTION zcontadorfijado(pcontador text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(current_setting('zelvo.reponenumeros', true), '') <> pcontador THEN
    DELETE FROM numerolibre l WHERE l.contador = pcontador;
    -- the counter may have moved down
    DELETE FROM numeropiso p WHERE p.contador = pcontador;
  END IF;
END $$;

-- The number a pool's next draw would take now, or NULL when it is empty (a look only: nothing is held).
CREATE OR REPLACE FUNCTION zproximonumerolibre(pcontador text) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT min(l.numero) FROM numerolibre l WHERE l.contador = pcontador;
$$;
