// The fiscal-year close on a year of 1,000,000 journal lines over two branches and 300 accounts (100 each of
// assets, income and expenses): the "Ejercicio" window's " Cerrar" from the question answered to the
// "Registro Exitoso" box, against the close alone ("BEGIN;", "select * from pcierraejercicio(...);",
// "COMMIT;"). Target: the close within 5 s. The window's refresh (one row per branch) is timed beside its
// select. A close can run once per year, so every run works on a fresh copy of the prepared database.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "accounting/dlgEjercicio.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "support/SecondBranch.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *const kClose = "select * from pcierraejercicio('320401', 'ADM', 2025);";
const char *const kList = "select * from speriodocierreejercicio(2025);";
const int kRuns = 3;
const int kRefreshes = 50;

// The year 2025 of the demo with a second branch: 500,016 balanced two-line entries spread over its twelve
// months in both branches, each line on one of the 300 accounts; periods 1 to 12 then closed. The entries are
// loaded in bulk (triggers off): the figures are about the close, not the load.
const char *const kYear = R"SQL(
    INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo)
    VALUES ('1901', '1', 'ACTIVOS DE PRUEBA', 0, 0, 0), ('4901', '4', 'INGRESOS DE PRUEBA', 3, 1, 0),
           ('5901', '5', 'GASTOS DE PRUEBA', 4, 0, 0);
    INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo)
    SELECT g.raiz || lpad(k::text, 3, '0'), g.raiz, g.nombre || ' ' || k, g.rubro, g.naturaleza, 1
    FROM (VALUES ('1901', 'ACTIVO DE PRUEBA', 0, 0), ('4901', 'INGRESO DE PRUEBA', 3, 1),
                 ('5901', 'GASTO DE PRUEBA', 4, 0)) AS g (raiz, nombre, rubro, naturaleza)
    CROSS JOIN generate_series(1, 100) AS k;
    INSERT INTO ejercicio (sucursalid, ejercicio) VALUES (1, 2025), (2, 2025);
    INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie)
    SELECT s, 2025, n, f.inicial, f.final, true, 'ADM'
    FROM generate_series(1, 2) AS s CROSS JOIN generate_series(1, 13) AS n
    CROSS JOIN LATERAL zfechasperiodo(2025, n) AS f;

    SET session_replication_role = replica;
    CREATE TEMP TABLE cuentas AS
    SELECT row_number() OVER (ORDER BY cuenta) - 1 AS i, cuenta FROM catalogo
    WHERE rtrim(cuenta) LIKE '_901___' AND tipo = 1;
    INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto,
                        seriealta)
    SELECT s, 'ADM', p.periodoid, make_date(2025, m, 1 + n % 28), 'D', n, n, 'P', 'MOVIMIENTO DE PRUEBA ' || n,
           'ADM'
    FROM generate_series(1, 2) AS s CROSS JOIN generate_series(1, 12) AS m
    CROSS JOIN generate_series(1, 20834) AS n
    JOIN periodo p ON p.sucursalid = s AND p.ejercicio = 2025 AND p.periodo = m;
    INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto)
    SELECT z.sucursalid, z.periodoid, z.polizaid, c.cuenta,
           CASE WHEN l = 1 THEN 1 + z.polizaid % 997 ELSE 0 END,
           CASE WHEN l = 2 THEN 1 + z.polizaid % 997 ELSE 0 END,
           'PRUEBA', 'MOVIMIENTO DE PRUEBA'
    FROM poliza z CROSS JOIN generate_series(1, 2) AS l
    JOIN cuentas c ON c.i = (z.polizaid * 7 + l * 131) % 300
    WHERE z.concepto LIKE 'MOVIMIENTO DE PRUEBA %';
    INSERT INTO polizanumero AS x (periodoid, tipo, ultimo)
    SELECT periodoid, tipo, max(numero) FROM poliza GROUP BY periodoid, tipo
    ON CONFLICT (periodoid, tipo) DO UPDATE SET ultimo = greatest(x.ultimo, EXCLUDED.ultimo);
    SET session_replication_role = DEFAULT;
    UPDATE periodo SET abierto = false WHERE ejercicio = 2025 AND periodo <= 12;
)SQL";

std::string Copy(const bench::Bench &b, int n)
{
    return b.Database() + "_" + std::to_string(n);
}

// The entries the close posted and whether the year is closed, "2 true" when all went well.
std::string Outcome(const bench::Bench &b, const std::string &copy)
{
    return b.AdminValue("SELECT (SELECT count(*) FROM poliza WHERE origen = 'CIERRE') || ' ' || "
                        "(SELECT bool_and(cerrado) FROM ejercicio WHERE ejercicio = 2025)",
                        copy);
}

} // namespace

int main(int, char **argv)
{
    bench::Bench b("ejercicio_bench", "zelvo_bench_ejercicio");
    if (!b.Start(argv[0]))
        return 2;
    // The question is answered Yes, the success box OK; any other box means something failed.
    b.Expect("Pregunta", wxID_YES);
    b.Expect("Registro Exitoso", wxID_OK);
    gSerie = "ADM";
    gSucursalID = 1;

    std::printf("Preparing the database (1,000,032 lines of 2025 over two branches and 300 accounts)...\n");
    const auto prepStart = bench::Clock::now();
    if (!b.Prepare(std::string()))
        return 1;
    AddSecondBranch(b.Database());
    if (!b.Exec(kYear) || !b.Exec("ANALYZE;"))
        return 1;
    std::printf("  prepared in %.1f s\n", bench::Seconds(prepStart, bench::Clock::now()));

    b.QuietEcho("ejercicio-bench-echo.log");
    std::vector<double> alone, window, list, refresh;
    int status = 0;
    for (int run = 0; run < kRuns; ++run) {
        // The close alone, as the window's transaction sends it.
        if (!b.MakeCopy(Copy(b, 2 * run)) || !b.OpenSession(Copy(b, 2 * run)))
            return 1;
        alone.push_back(bench::Bench::Time(1, [] {
            BeginTransaction();
            bench::Bench::Run(kClose);
            CommitTransaction();
        }));
        std::string outcome = Outcome(b, Copy(b, 2 * run));
        if (outcome != "2 true") {
            std::fprintf(stderr, "ejercicio_bench: the close alone left %s\n", outcome.c_str());
            status = 1;
        }

        // The window on another copy: filled, rows marked, the account chosen; then " Cerrar".
        if (!b.MakeCopy(Copy(b, 2 * run + 1)) || !b.OpenSession(Copy(b, 2 * run + 1)))
            return 1;
        LoadCatalogCuentas();
        auto *dlg = new dlgEjercicio(nullptr);
        dlg->Ejercicio()->SetValue("2025");
        // The list holds one row per branch: each figure is the mean of many refreshes.
        list.push_back(bench::Bench::Time(1,
                                          [] {
                                              for (int i = 0; i < kRefreshes; ++i)
                                                  bench::Bench::Run(kList);
                                          }) /
                       kRefreshes);
        refresh.push_back(bench::Bench::Time(1,
                                             [dlg] {
                                                 for (int i = 0; i < kRefreshes; ++i)
                                                     dlg->LlenaGrid();
                                             }) /
                          kRefreshes);
        for (int r = 0; r < dlg->Table().RowCount(); ++r)
            dlg->Table().Table()->SetCellValue(r, PeriodTable::ColMarca, "1");
        dlg->Cuenta()->SetText("320401");
        wxCommandEvent cerrar(wxEVT_MENU, 10006);
        window.push_back(bench::Bench::Time(1, [&] { dlg->OnCerrar(cerrar); }));
        outcome = Outcome(b, Copy(b, 2 * run + 1));
        if (outcome != "2 true" || b.BoxShown()) {
            std::fprintf(stderr, "ejercicio_bench: the window's close left %s\n", outcome.c_str());
            status = 1;
        }
        dlg->Destroy();
        bench::Bench::DrainEvents();
        CloseSession();
        b.DropCopy(Copy(b, 2 * run));
        b.DropCopy(Copy(b, 2 * run + 1));
    }
    SetQueryLogSink(nullptr);

    const double a = bench::Median(alone), w = bench::Median(window), l = bench::Median(list),
                 r = bench::Median(refresh);
    std::printf("Runs: %d (medians), each on a fresh copy\n", kRuns);
    std::printf("  the close alone (BEGIN, pcierraejercicio, COMMIT): %8.1f ms\n", a * 1000);
    std::printf("  the window's close, question to success box:      %8.1f ms  (%.2fx; target 5 s)\n", w * 1000, w / a);
    std::printf("  %s alone:    %8.2f ms\n", kList, l * 1000);
    std::printf("  the window's refresh (LlenaGrid):                   %8.2f ms  (%.2fx, goal 1.2x)\n", r * 1000,
                r / l);
    if (status)
        std::fprintf(stderr, "ejercicio_bench: a close did not post its two entries and close the year\n");

    return b.End(status);
}
