// The product catalogues the product benches enlarge the demo with: savings products and loan products, each
// with its accounts, and what the federation's product schedules show of them.
#pragma once
#include <string>

namespace bench {

// 400 more savings products B001.., each with its eight accounts, a third of them of each classification
// (demand savings, term, social share).
inline const char *SavingsProductsSql()
{
    return R"SQL(
    INSERT INTO productop (productopid, cuentamovimiento, cuentaisr, cuentaide, cuentaintpagado,
                           cuentaordendeudor, cuentaordenacreedor, clasificacionproductoid, productorendimiento,
                           descripcion, manejasaldo, aceptadepositos, aceptaretiros, aplicaide, aplicaisr, tasa,
                           plazoinicial, plazofinal, montoinicial, montofinal, plazodefault, cuentaintdevengado,
                           cuentaintdevnopagado, activo)
    SELECT 'B' || lpad(g::text, 3, '0'), '210101', '230101', '230102', '510101', '610102', '620102', 1 + g % 3,
           CASE WHEN g % 3 = 1 THEN 'AA' END, 'PRODUCTO DE AHORRO NUMERO ' || g, true, true, g % 2 = 0,
           true, true, (g % 90) / 10.0, 0, 30 * (g % 12), 0, 1000 * g, 0, '510101', '210103', true
    FROM generate_series(1, 400) AS g;
)SQL";
}

// Loan products up to 500, the demo's included, each a copy of the demo's individual product with its 22
// accounts; one in seven inactive.
inline const char *LoanProductsSql()
{
    return R"SQL(
    CREATE TEMP TABLE modelo AS SELECT * FROM productoa WHERE producto = 'PI';
    INSERT INTO productoa
    SELECT (json_populate_record(m, json_build_object(
              'producto', 'B' || lpad(g::text, 3, '0'),
              'descripcion', 'CREDITO DE PRUEBA NUMERO ' || g,
              'tasanormal', 12 + g % 40, 'montofinal', 1000 * g,
              'clasificacioncreditoid', 1 + g % 2, 'activo', g % 7 <> 0))).*
    FROM modelo m, generate_series(1, 500 - (SELECT count(*) FROM productoa)::integer) AS g;
    DROP TABLE modelo;
)SQL";
}

// The schedules' own data of the products above (SavingsProductsSql, LoanProductsSql) as the demo's products
// have theirs: the demand savings like the demo's ordinary savings, the term deposits like its term deposit, the
// loans in turn like its individual, group and multiple-disbursement products.
inline const char *ProductSchedulesSql()
{
    return R"SQL(
    INSERT INTO cedulaproductop (productopid, revisiontasa, aplicacion, diasbase, periodicidad, diaspago)
    SELECT p.productopid, c.revisiontasa, c.aplicacion, c.diasbase, c.periodicidad, c.diaspago
    FROM productop p
    JOIN cedulaproductop c ON c.productopid = CASE p.clasificacionproductoid WHEN 2 THEN 'PF' ELSE 'AA' END
    WHERE p.productopid LIKE 'B%' AND p.clasificacionproductoid IN (1, 2)
    ON CONFLICT (productopid) DO NOTHING;
    INSERT INTO cedulaproductoa (producto, disposicion, tipopago, frecuencia, tipotasa)
    SELECT a.producto, c.disposicion, c.tipopago, c.frecuencia, c.tipotasa
    FROM productoa a
    JOIN cedulaproductoa c ON c.producto = (ARRAY['PI', 'PG', 'PIT'])[1 + substr(a.producto, 2)::integer % 3]
    WHERE a.producto LIKE 'B%'
    ON CONFLICT (producto) DO NOTHING;
)SQL";
}

} // namespace bench
