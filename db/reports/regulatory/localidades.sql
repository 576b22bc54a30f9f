-- The regulatory reports by locality: R08 B-0821, the traditional deposits by locality of their holders
-- (r08b0821, from captacion_al), and R09 C-0922, the operating and promotion expenses by locality of the
-- branch that bore them (r09c0922, from the ledger balances). Both at the last day of a fiscal period, for a
-- branch (0: all), after the ledger reports' check of the year and period. Post nothing. No text carries
-- '|', CR or LF (zcsv), and each function returns exactly the columns its report reads.
--
-- A locality is written as its nine digits: state (2), municipality (3) and the locality's own key (4), as
-- the prevention reports write it (zlugarpld); the key alone repeats from one municipality to the next.

-- The locality of each branch, kept with the regulatory parameters (the branch row holds its state,
-- municipality and neighbourhood but no locality). A branch without a row takes the first locality of its
-- municipality, or 0001 when the catalogue has none, as the prevention reports do.
CREATE TABLE IF NOT EXISTS localidadsucursal (
  sucursalid  integer PRIMARY KEY REFERENCES sucursal,
  localidad   varchar(9) NOT NULL CHECK (localidad ~ '^[0-9]{9}$')
);

CREATE OR REPLACE FUNCTION zlocalidadsucursal(psucursalid integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT l.localidad::text FROM localidadsucursal l WHERE l.sucursalid = psucursalid),
    (SELECT zlugarpld(s.estadoid, s.municipioid,
                      coalesce((SELECT min(l.clave) FROM localidad l WHERE l.municipioid = s.municipioid), '0001'))
     FROM sucursal s WHERE s.sucursalid = psucursalid),
    '');
$$;

-- The expense accounts R09 C-0922 reports, each mapped to the concept it is reported under: the concept's
-- accounting classification before the regulator, its perception type (salaries, fees ...), a description,
-- and the payee's name and position when the concept pays one person (a director's salary, an auditor's
-- fees). Accounts with the same concept are reported together. An account of the chart that is not listed
-- here is not reported.
CREATE TABLE IF NOT EXISTS gastoregulatorio (
  cuenta          character(40) PRIMARY KEY,
  clasificacion   varchar(20) NOT NULL CHECK (btrim(clasificacion) <> ''),
  tipopercepcion  varchar(40) NOT NULL DEFAULT '',
  descripcion     varchar(120) NOT NULL CHECK (btrim(descripcion) <> ''),
  nombre          varchar(120) NOT NULL DEFAULT '',
  puesto          varchar(80) NOT NULL DEFAULT ''
);

-- R08 B-0821: one row per accounting classification and locality of the demand and term deposits (savings
-- products of classification 1 and 2; the social share is capital, not a deposit) open at the period's end:
--   0-3  the period as yyyymm, the federation's key, the entity's key and its level
--   4    the sub-report (1: the report has one)
--   5    the row's number within the report, from 1
--   6    the accounting classification: the ledger account of the product that carries the deposits
--   7    the holder's locality (empty for a holder without one)
--   8    the number of contracts
--   9    their balance at the date
-- Rows in the order of classification and locality.
CREATE OR REPLACE FUNCTION r08b0821(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (periodo text, clavefederacion text, claveentidad text, nivelentidad text, subreporte integer,
               secuencia integer, clasificacioncontable text, localidad text, contratos integer, monto numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date;
BEGIN
  vfecha := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  RETURN QUERY
  WITH d AS (
    SELECT zcsv(rtrim(p.cuentamovimiento)) AS cuenta,
           zcsv(coalesce(zlugarpld(l.estadoid, l.municipioid, l.clave), '')) AS localidad,
           count(*)::integer AS contratos, sum(k.saldo) AS monto
    FROM captacion_al(vfecha, coalesce(psucursalid, 0)) k
    JOIN productop p ON p.productopid = k.productopid
    JOIN cliente c ON c.clienteid = k.clienteid
    LEFT JOIN localidad l ON l.localidadid = c.localidadid
    WHERE k.clasificacion IN (1, 2)
    GROUP BY 1, 2
  )
  SELECT lpad(pejercicio::text, 4, '0') || lpad(pperiodo::text, 2, '0'), zcsv(zclavefederacion()),
         zcsv(zclaveentidad()), zcsv(znivelentidad()), 1,
         (row_number() OVER (ORDER BY d.cuenta COLLATE "C", d.localidad COLLATE "C"))::integer,
         d.cuenta, d.localidad, d.contratos, d.monto::numeric(18,2)
  FROM d
  ORDER BY d.cuenta COLLATE "C", d.localidad COLLATE "C";
END $$;

-- R09 C-0922: the period's expenses of the accounts mapped in gastoregulatorio, one row per locality of the
-- branch that bore them and concept:
--   0-3  the period as yyyymm, the federation's key, the entity's key and its level
--   4    the sub-report (1: the report has one)
--   5    the row's number within the report, from 1
--   6    the concept's accounting classification
--   7-9  the payee's name and position (empty when the concept names none), the perception type
--   10   the concept's description followed by ", LOCALIDAD " and the branch's locality
--   11   the amount: the debits less the credits of the period on the concept's accounts (the trial
--        balance's movement, cancelled entries left out; in period 13 the year's closing entry too, as the
--        statements leave it out), for that branch or those branches
-- Concepts without movement in the period are left out. Rows in the order of locality and classification.
CREATE OR REPLACE FUNCTION r09c0922(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (periodo text, clavefederacion text, claveentidad text, nivelentidad text, subreporte integer,
               secuencia integer, clasificacioncontable text, nombre text, puesto text, tipopercepcion text,
               descripcion text, dato numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  RETURN QUERY
  WITH cierre AS (
    -- The closing entry brings every expense to zero: it is no expense of the period.
    SELECT l.sucursalid, a.acumuladora AS cuenta, sum(l.cargo - l.abono) AS importe
    FROM periodo p
    JOIN poliza z ON z.periodoid = p.periodoid
    JOIN movipoliza l ON l.polizaid = z.polizaid
    JOIN zcuentasacumuladas() a ON a.cuenta = l.cuenta
    WHERE pperiodo = 13 AND p.ejercicio = pejercicio AND p.periodo = 13 AND z.origen = 'CIERRE'
      AND NOT z.cancelada AND z.cancelaa IS NULL
      AND a.acumuladora IN (SELECT g.cuenta FROM gastoregulatorio g)
    GROUP BY 1, 2
  ),
  s AS (
    -- Each branch's movement on each mapped account (a branch of its own when one is asked for).
    SELECT b.sucursalid, m.cuenta, m.cargos - m.abonos - coalesce(c.importe, 0) AS importe
    FROM sucursal b
    CROSS JOIN LATERAL zsaldosperiodos(b.sucursalid, pejercicio, pperiodo, pperiodo) m
    LEFT JOIN cierre c ON c.sucursalid = b.sucursalid AND c.cuenta = m.cuenta
    WHERE (coalesce(psucursalid, 0) <= 0 OR b.sucursalid = psucursalid)
      AND m.cuenta IN (SELECT g.cuenta FROM gastoregulatorio g)
  ),
  d AS (
    SELECT zcsv(zlocalidadsucursal(s.sucursalid)) AS localidad, zcsv(btrim(g.clasificacion)) AS clasificacion,
           zcsv(btrim(g.nombre)) AS nombre, zcsv(btrim(g.puesto)) AS puesto,
           zcsv(btrim(g.tipopercepcion)) AS tipopercepcion, zcsv(btrim(g.descripcion)) AS descripcion,
           sum(s.importe) AS importe
    FROM s JOIN gastoregulatorio g ON g.cuenta = s.cuenta
    GROUP BY 1, 2, 3, 4, 5, 6
    HAVING sum(s.importe) <> 0
  )
  SELECT lpad(pejercicio::text, 4, '0') || lpad(pperiodo::text, 2, '0'), zcsv(zclavefederacion()),
         zcsv(zclaveentidad()), zcsv(znivelentidad()), 1,
         (row_number() OVER (ORDER BY d.localidad COLLATE "C", d.clasificacion COLLATE "C", d.nombre COLLATE "C",
                                      d.puesto COLLATE "C", d.tipopercepcion COLLATE "C", d.descripcion COLLATE "C"))::integer,
         d.clasificacion, d.nombre, d.puesto, d.tipopercepcion,
         d.descripcion || CASE WHEN d.localidad <> '' THEN ', LOCALIDAD ' || d.localidad ELSE '' END,
         d.importe::numeric(18,2)
  FROM d
  ORDER BY d.localidad COLLATE "C", d.clasificacion COLLATE "C", d.nombre COLLATE "C", d.puesto COLLATE "C",
           d.tipopercepcion COLLATE "C", d.descripcion COLLATE "C";
END $$;
