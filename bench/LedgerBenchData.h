// A busy ledger year for the ledger report benches: entries of the head office (or of several branches) spread
// over the twelve months of 2027 or another year (types in turn), each a debit on one postable account and a
// credit on another, and the year's budget.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "common/report/ReportFilters.h"
#include "support/DialogInput.h"

// The SQL (run as the superuser) that adds so many two-line entries a month of the year, spread in turn over the
// first so many branches (branches beyond the demo's head office are added, with the year's periods); every
// branch is given the demo head office's budget of 2026 for the year, which the figures validation compares with.
inline std::string LedgerYearSql(int entriesPerMonth, int branches = 1, int year = 2027)
{
    const std::string b = std::to_string(branches);
    std::string sql = R"SQL(
    SET session_replication_role = replica;
    INSERT INTO sucursal (sucursalid, nombre, esquema, razonsocial)
    SELECT n, 'SUCURSAL ' || n, 'SUCURSAL' || n, 'CAJA POPULAR' FROM generate_series(2, )SQL" + b + R"SQL() AS n
    ON CONFLICT DO NOTHING;
    SELECT setval(pg_get_serial_sequence('sucursal', 'sucursalid'), (SELECT max(sucursalid) FROM sucursal));
    INSERT INTO ejercicio (sucursalid, ejercicio) SELECT s.sucursalid, {YEAR} FROM sucursal s ON CONFLICT DO NOTHING;
    INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie)
    SELECT s.sucursalid, {YEAR}, n, f.inicial, f.final, true, 'ADM'
    FROM sucursal s CROSS JOIN generate_series(1, 13) AS n CROSS JOIN LATERAL zfechasperiodo({YEAR}, n) AS f
    ON CONFLICT (sucursalid, ejercicio, periodo) DO NOTHING;
    INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto,
                        seriealta)
    SELECT p.sucursalid, 'ADM', p.periodoid, make_date({YEAR}, m, 1 + n % 28), (ARRAY['D', 'I', 'E', 'O'])[1 + n % 4],
           100000 + n / 4, 100000 + n / 4, 'P', 'MOVIMIENTO DE PRUEBA ' || n, 'ADM'
    FROM generate_series(1, 12) AS m CROSS JOIN generate_series(0, )SQL" +
           std::to_string(entriesPerMonth - 1) + R"SQL() AS n
    JOIN periodo p ON p.sucursalid = 1 + n % )SQL" + b + R"SQL( AND p.ejercicio = {YEAR} AND p.periodo = m;
    WITH c AS (SELECT array_agg(cuenta ORDER BY cuenta) AS a FROM catalogo WHERE tipo = 1)
    INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto)
    SELECT z.sucursalid, z.periodoid, z.polizaid, c.a[1 + (z.polizaid * 7 + l) % array_length(c.a, 1)],
           CASE WHEN l = 1 THEN 1 + z.polizaid % 997 ELSE 0 END, CASE WHEN l = 2 THEN 1 + z.polizaid % 997 ELSE 0 END,
           'PRUEBA', 'MOVIMIENTO DE PRUEBA'
    FROM poliza z CROSS JOIN generate_series(1, 2) AS l CROSS JOIN c
    WHERE z.concepto LIKE 'MOVIMIENTO DE PRUEBA %';
    INSERT INTO polizanumero AS x (periodoid, tipo, ultimo)
    SELECT periodoid, tipo, max(numero) FROM poliza GROUP BY periodoid, tipo
    ON CONFLICT (periodoid, tipo) DO UPDATE SET ultimo = greatest(x.ultimo, EXCLUDED.ultimo);
    SET session_replication_role = DEFAULT;
    INSERT INTO presupuesto (estado, orden, sucursalid, ejercicio, periodo, importe)
    SELECT x.estado, x.orden, s.sucursalid, {YEAR}, x.periodo, x.importe
    FROM presupuesto x CROSS JOIN sucursal s
    WHERE x.sucursalid = 1 AND x.ejercicio = 2026
    ON CONFLICT DO NOTHING;
    ANALYZE poliza;
    ANALYZE movipoliza;
)SQL";
    const std::string mark = "{YEAR}", value = std::to_string(year);
    for (size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at + value.size()))
        sql.replace(at, mark.size(), value);
    return sql;
}

// The start every ledger bench shares: StartHeadOfficeBench on the database enlarged by
// LedgerYearSql(entriesPerMonth, branches), the session as the demo administrator's login leaves it.
inline bool StartLedgerBench(bench::Bench& b, int argc, char** argv, const std::string& said, int entriesPerMonth,
                             int branches, int* exitCode)
{
    if (!bench::StartHeadOfficeBench(b, argc, argv, said, LedgerYearSql(entriesPerMonth, branches), exitCode))
        return false;
    bench::UseDemoLogin();
    return true;
}

// The same start, and then the journal lines the ledger holds (those of 2027 alone where yearOnly): the count a
// ledger bench prints above its figures and checks against what it built.
inline bool StartLedgerBench(bench::Bench& b, int argc, char** argv, const std::string& said, int entriesPerMonth,
                             int branches, int* exitCode, long long* lines, bool yearOnly = false)
{
    if (!StartLedgerBench(b, argc, argv, said, entriesPerMonth, branches, exitCode))
        return false;
    *lines = b.AdminCount(yearOnly ? "select count(*) from movipoliza m join poliza z using (polizaid) where z.fecha >= "
                                     "'2027-01-01'"
                                   : "select count(*) from movipoliza");
    return true;
}

// The busy branch's year of the journal reports: 100,000 two-line entries of the head office over 2027, the
// journal lines of 2027 counted.
inline bool StartBusyYearBench(bench::Bench& b, int argc, char** argv, long long* lines, int* exitCode)
{
    return StartLedgerBench(b, argc, argv, "200,000 journal lines in 2027", 8334, 1, exitCode, lines, true);
}

// A dated journal report window set to the whole of 2027.
template <class Window> void SetYear2027(Window* dlg)
{
    dlg->FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Jan, 2027));
    dlg->FechaFinal()->SetValue(wxDateTime(31, wxDateTime::Dec, 2027));
}

// A ledger report window of June 2027 whose tool (the id given) refreshes it: shown and drawn, its refresh measured
// against its function for the head office (the function run once first, for the server's caches and plans), then
// for every branch, as "<what>, 06/2027, head office" and ", all branches". The rows are the grid's less its sums
// row. The window stays open; the refresh is given back for more figures.
template <class Window>
std::function<int()> MeasureLedgerMonth(const bench::Bench& b, int runs, Window* dlg, int tool, const std::string& what,
                                        const std::string& headOffice, const std::string& allBranches,
                                        std::vector<bench::Figures>& figures)
{
    dlg->Ejercicio()->ChangeValue("2027");
    dlg->Periodo()->ChangeValue("6");
    dlg->Show();
    bench::Bench::Draw(dlg);
    auto refresh = [dlg, tool] {
        SendCommand(dlg, tool);
        return dlg->Report().Grid()->GetNumberRows() - 1;
    };
    bench::Bench::Run(headOffice);
    figures.push_back(b.Measure(runs, what + ", 06/2027, head office", headOffice, refresh));
    ShowChoiceText(dlg->Sucursal(), "<CONSOLIDADO>");
    figures.push_back(b.Measure(runs, what + ", 06/2027, all branches", allBranches, refresh));
    return refresh;
}

// The journal lines of the bench's ledger (the superuser counts them), printed above the figures under the label
// given.
inline void PrintLedgerFigures(int runs, const std::vector<bench::Figures>& figures, long long lines,
                               const char* label = "Journal lines")
{
    bench::Bench::DrainEvents();
    std::printf("%s: %lld\n", label, lines);
    bench::PrintFigures(runs, figures);
}
