#!/usr/bin/env bash
# Installs or upgrades the ZELVO database: cluster roles, the database with its defaults, every file of
# install.list in that order (tables once, functions replaced), the grants, and optionally the demo data.
# Usage: db/install.sh DBNAME [--demo]
# The connection comes from PGHOST, PGPORT, PGUSER and PGPASSWORD, and must be a superuser's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
db=${1:?database name}
demo=${2:-}
psql_q() { psql -X -q -v ON_ERROR_STOP=1 "$@"; }

psql_q -d postgres <<'SQL'
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelvo_owner') THEN
    CREATE ROLE zelvo_owner NOLOGIN CREATEROLE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelvo_usuarios') THEN
    CREATE ROLE zelvo_usuarios NOLOGIN;
  END IF;
END $$;
-- The owner creates login roles for users and lets them read other sessions' addresses.
GRANT zelvo_usuarios TO zelvo_owner WITH ADMIN OPTION;
GRANT pg_read_all_stats TO zelvo_owner WITH ADMIN OPTION;
SQL

if [ -z "$(psql -X -tA -d postgres -c "SELECT 1 FROM pg_database WHERE datname = '$db'")" ]; then
  psql_q -d postgres -c "CREATE DATABASE \"$db\" OWNER zelvo_owner ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8' TEMPLATE template0"
fi
psql_q -d postgres <<SQL
ALTER DATABASE "$db" SET client_encoding = 'LATIN1';
ALTER DATABASE "$db" SET DateStyle = 'ISO, DMY';
-- Passwords travel as parameters: no statement logging, however configured, writes a parameter's value.
ALTER DATABASE "$db" SET log_parameter_max_length = 0;
ALTER DATABASE "$db" SET log_parameter_max_length_on_error = 0;
-- A workstation whose network dropped is noticed within about a minute, also while a query of its runs, and its
-- open transaction ends, so its locks do not hold up the retry. A session that is only idle is never cut off.
ALTER DATABASE "$db" SET tcp_keepalives_idle = 30;
ALTER DATABASE "$db" SET tcp_keepalives_interval = 10;
ALTER DATABASE "$db" SET tcp_keepalives_count = 3;
ALTER DATABASE "$db" SET client_connection_check_interval = '10s';
REVOKE ALL ON DATABASE "$db" FROM PUBLIC;
GRANT CONNECT, TEMPORARY ON DATABASE "$db" TO zelvo_usuarios;
SQL

# Extensions need the superuser; everything else is created as the owner.
psql_q -d "$db" -c "CREATE EXTENSION IF NOT EXISTS unaccent SCHEMA public"
psql_q -d "$db" -c "CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public"

# run_list LIST [schema]: the files of LIST in one transaction. With schema, the functions of ours that no file
# (re)created, such as an overload whose arguments changed (beside its successor with a default, it makes every
# call ambiguous), are dropped at the end of it; one that something still uses is kept, with a warning. A
# function whose result changed since an older install cannot be replaced in place: the transaction is run
# again with it dropped first, as the server's hint names it, one such function a pass.
run_list() {
  local list=$1 schema=${2:-} dir f files=() drops=() drop out
  dir=$(dirname "$list")
  while read -r f; do
    [ -f "$dir/$f" ] || { echo "install: missing $dir/$f" >&2; return 1; }
    files+=("$f")
  done < <(grep -v -E '^\s*(#|$)' "$list" || true)
  while :; do
    if out=$({
      # Messages in English, as the hints are read below.
      echo "SET lc_messages = 'C';"
      echo "SET client_min_messages = warning;"
      echo "SET ROLE zelvo_owner;"
      if [ -n "$schema" ]; then
        # Each function's row as it was: one the files create or replace is written anew.
        echo "CREATE TEMP TABLE zinstall_previas ON COMMIT DROP AS"
        echo "  SELECT p.oid AS funcion, p.xmin AS version FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace;"
      fi
      echo "SET check_function_bodies = off;"
      echo "SET client_encoding = 'UTF8';"
      for drop in "${drops[@]}"; do echo "$drop;"; done
      for f in "${files[@]}"; do
        echo "\\echo $f"
        echo "\\i '${dir//\'/\'\'}/${f//\'/\'\'}'"
      done
      if [ -n "$schema" ]; then
        cat <<'SQL'
DO $$
DECLARE
  f regprocedure;
BEGIN
  FOR f IN
    SELECT p.oid::regprocedure FROM zinstall_previas v JOIN pg_proc p ON p.oid = v.funcion AND p.xmin = v.version
    WHERE p.proowner = 'zelvo_owner'::regrole
      AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e')
    ORDER BY 1
  LOOP
    BEGIN
      EXECUTE format('DROP ROUTINE %s', f);
    EXCEPTION WHEN dependent_objects_still_exist THEN
      RAISE WARNING 'install: % is no longer created but is kept, as other objects use it', f;
    END;
  END LOOP;
END $$;
SQL
      fi
    } | psql_q -1 -d "$db" 2>&1 >/dev/null); then
      [ -z "$out" ] || printf '%s\n' "$out" >&2
      return 0
    fi
    drop=$(sed -n -E '/Use DROP (FUNCTION|PROCEDURE) [^;]+ first\.$/{s/^.*Use (DROP [^;]+) first\.$/\1/p;q}' <<<"$out")
    if [ -z "$drop" ] || [[ " ${drops[*]} " == *" $drop "* ]]; then
      printf '%s\n' "$out" >&2
      return 1
    fi
    echo "install: $drop first, as its result has changed" >&2
    drops+=("$drop")
  done
}

run_list "$here/install.list" schema

# A report on the portfolio or the deposits at a date, or on the ledger's lines, directly or through helpers, is
# planned for its own arguments on every call: after five calls in one session PostgreSQL may otherwise keep one
# generic plan, which for the portfolio runs for minutes and for the ledger reports, blind to the branch and the
# account range, twice as long. The setting holds for the helpers it calls; set on them, it would stop
# PostgreSQL inlining them.
psql_q -d "$db" <<'SQL'
SET client_min_messages = warning;
SET ROLE zelvo_owner;
DO $$
DECLARE
  nombres text[] := ARRAY['cartera_al', 'captacion_al', 'zsaldoslineas'];
  nuevos text[];
  f regprocedure;
BEGIN
  LOOP
    SELECT array_agg(DISTINCT p.proname) INTO nuevos
    FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
    WHERE n.nspname = 'public' AND p.prokind = 'f' AND NOT p.proname = ANY (nombres)
      AND p.prosrc ~ ('\m(' || array_to_string(nombres, '|') || ')\s*\(');
    EXIT WHEN nuevos IS NULL;
    nombres := nombres || nuevos;
  END LOOP;
  FOR f IN
    SELECT p.oid::regprocedure FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
    WHERE n.nspname = 'public' AND p.prokind = 'f' AND p.proname = ANY (nombres) AND p.proname NOT LIKE 'z%'
      AND NOT coalesce(p.proconfig::text, '') LIKE '%plan_cache_mode=%'
  LOOP
    EXECUTE format('ALTER FUNCTION %s SET plan_cache_mode = force_custom_plan', f);
  END LOOP;
END $$;
SQL

# The modules of the writing functions (db/function-modules.list), replaced as a whole.
{
  echo "SET client_min_messages = warning;"
  echo "SET ROLE zelvo_owner;"
  echo "DELETE FROM funcionmodulo;"
  grep -v -E '^\s*(#|$)' "$here/function-modules.list" | while read -r f modules; do
    if ! [[ $f =~ ^[a-z_][a-z0-9_]*$ ]] || [ -z "$modules" ]; then
      echo "install: bad line in function-modules.list: $f $modules" >&2
      exit 1
    fi
    for m in $modules; do
      [[ $m =~ ^[0-9]+$ ]] || { echo "install: bad module $m of $f in function-modules.list" >&2; exit 1; }
      echo "INSERT INTO funcionmodulo (funcion, moduloid) VALUES ('$f', $m);"
    done
  done
  cat <<'SQL'
DO $$
DECLARE
  v text;
BEGIN
  SELECT string_agg(f.funcion || ' ' || f.moduloid, ', ') INTO v FROM funcionmodulo f
  WHERE f.moduloid <> 0 AND NOT EXISTS (SELECT 1 FROM modulo m WHERE m.moduloid = f.moduloid);
  IF v IS NOT NULL THEN
    RAISE EXCEPTION 'function-modules.list names modules that do not exist: %', v;
  END IF;
END $$;
SQL
} | psql_q -1 -d "$db" >/dev/null

# No numeric column of ours holds NaN or an infinity, whatever path writes it: one CHECK per table, <table>_finito,
# over all its numeric columns. What a check costs: for every statement that writes a table, PostgreSQL reads each of
# its checks back from the stored text and plans it again, about 4,000 instructions per node of the expression,
# whether the nodes sit in one check or in several. A posting writes a dozen tables, so the checks are kept small:
# a column with a precision refuses both infinities by its type (22003, before any check), so only NaN is left to
# refuse, and NaN sorts above every number; greatest and least skip nulls as a check on each column would. A column
# without a precision also needs its infinities refused. The text is written as PostgreSQL prints it back, so a check
# whose name, columns or text differ from what this install wants (one check per column, from an earlier install) is
# replaced, and an unchanged one is left alone.
psql_q -d "$db" <<'SQL'
SET client_min_messages = warning;
SET ROLE zelvo_owner;
DO $$
DECLARE
  r record;
  viejos text;
BEGIN
  FOR r IN
    SELECT x.oid, x.relname, x.nombre, x.columnas,
           CASE WHEN x.libres IS NULL AND cardinality(x.columnas) = 1 THEN format('(%s <> ''NaN''::numeric)', x.lista)
                WHEN x.libres IS NULL THEN format('(GREATEST(%s) < ''NaN''::numeric)', x.lista)
                ELSE format('((GREATEST(%s) < ''Infinity''::numeric) AND (LEAST(%s) > ''-Infinity''::numeric))',
                            x.lista, x.libres)
           END AS texto
    FROM (SELECT c.oid, c.relname, left(c.relname, 56) || '_finito' AS nombre,
                 array_agg(a.attnum ORDER BY a.attnum) AS columnas,
                 string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) AS lista,
                 string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) FILTER (WHERE a.atttypmod < 0) AS libres
          FROM pg_attribute a
          JOIN pg_class c ON c.oid = a.attrelid
          JOIN pg_namespace n ON n.oid = c.relnamespace
          WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped
            AND a.atttypid = 'numeric'::regtype
            AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = c.oid AND d.deptype = 'e')
          GROUP BY c.oid, c.relname) x
  LOOP
    SELECT string_agg(format('DROP CONSTRAINT %I, ', k.conname), '') INTO viejos
    FROM pg_constraint k
    WHERE k.conrelid = r.oid AND k.contype = 'c' AND k.conname LIKE '%\_finito'
      AND (k.conname <> r.nombre OR NOT (k.conkey @> r.columnas AND k.conkey <@ r.columnas)
           OR pg_get_expr(k.conbin, k.conrelid) <> r.texto);
    IF viejos IS NOT NULL OR NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conrelid = r.oid AND k.conname = r.nombre) THEN
      EXECUTE format('ALTER TABLE %I %s ADD CONSTRAINT %I CHECK %s', r.relname, coalesce(viejos, ''), r.nombre, r.texto);
    END IF;
  END LOOP;
END $$;
SQL

psql_q -d "$db" <<'SQL'
SET client_min_messages = error;
SET ROLE zelvo_owner;
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC, zelvo_usuarios;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM PUBLIC, zelvo_usuarios;
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO zelvo_usuarios;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO zelvo_usuarios;
SQL
# Tables the program reads directly (one name a line in db/direct-read.list).
if [ -f "$here/direct-read.list" ]; then
  for t in $(grep -v -E '^\s*(#|$)' "$here/direct-read.list" || true); do
    psql_q -d "$db" -c "SET ROLE zelvo_owner; GRANT SELECT ON TABLE public.$t TO zelvo_usuarios"
  done
fi

# Every function of ours runs as the owner with a pinned search path; internal helpers (z…) excepted.
bad=$(psql -X -tA -d "$db" <<'SQL'
SELECT p.proname FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
WHERE n.nspname = 'public' AND p.proname NOT LIKE 'z%'
  AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e')
  AND (NOT p.prosecdef OR NOT coalesce(p.proconfig::text, '') LIKE '%search_path=public, pg_temp%')
ORDER BY 1;
SQL
)
if [ -n "$bad" ]; then
  echo "install: functions without SECURITY DEFINER and SET search_path = public, pg_temp:" >&2
  echo "$bad" >&2
  exit 1
fi

if [ "$demo" = "--demo" ]; then
  run_list "$here/demo/install.list"
fi
echo "install: database $db ready"
