// The operations monitoring, the alert analysis and the dollar value report over the month of 200,000
// operations of the prevention benches (bench/PldBenchData.h), with 10,000 watch-list entries of which 40 name
// clients of the month, and the dollar's rates of sixteen years: each stored function alone and each window's
// whole refresh (goal 1.2 times its function; the monitoring's within 2 s), and the monitoring's save of
// 1,000 marks, each row in its own committed transaction (goal 5 s).
#include <cstdio>
#include <string>
#include "BenchSupport.h"
#include "PldBenchData.h"
#include "common/Command.h"
#include "model/Catalogs.h"
#include "prevention/dlgAnalisisAlertas.h"
#include "prevention/dlgMonitoreoOperaciones.h"
#include "prevention/dlgRValorDolar.h"

namespace {

const int kRuns = 7;

// Watch-list entries: 40 with the names of clients of the month, the rest of nobody's; rates from 2000.
const char* const kMore = R"SQL(
    INSERT INTO listapld (tipolistapldid, nombre, paterno, materno)
    SELECT 1 + g % 5, CASE WHEN c.personaid = 2 THEN c.razonsocial ELSE c.nombre END,
           CASE WHEN c.personaid = 2 THEN '' ELSE c.paterno END, CASE WHEN c.personaid = 2 THEN '' ELSE c.materno END
    FROM (SELECT c.*, row_number() OVER (ORDER BY c.clienteid) AS g FROM cliente c WHERE c.clave LIKE 'PX%') c
    WHERE c.g % 125 = 3;
    INSERT INTO listapld (tipolistapldid, nombre, paterno, materno)
    SELECT 1 + g % 5, 'PERSONA ' || g, 'LISTADA ' || (g % 311), 'VIGILADA ' || (g % 173)
    FROM generate_series(1, 10000) AS g;
    INSERT INTO tipocambio (fecha, tipocambio)
    SELECT d::date, 10 + extract(doy FROM d) / 100.0 FROM generate_series(date '2000-01-01', date '2016-12-31',
                                                                          interval '1 day') AS d
    ON CONFLICT DO NOTHING;
)SQL";

void SetPeriod(wxDatePickerCtrl* desde, wxDatePickerCtrl* hasta, const wxDateTime& a, const wxDateTime& b)
{
    desde->SetValue(a);
    hasta->SetValue(b);
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("monitoreo_bench", "zelvo_bench_monitoreo");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "200,000 operations in March 2016, 10,000 watch-list entries",
                           pldbench::MonthSql() + kMore, &exitCode))
        return exitCode;
    b.QuietEcho();
    LoadCatalogSucursales();
    int status = 0;
    const wxDateTime marzo1(1, wxDateTime::Mar, 2016), marzo31(31, wxDateTime::Mar, 2016);

    auto* monitoreo = new dlgMonitoreoOperaciones(nullptr);
    monitoreo->Show();
    monitoreo->Filters().sucursal->SetValue("<CONSOLIDADO>");
    SetPeriod(monitoreo->Filters().desde, monitoreo->Filters().hasta, marzo1, marzo31);
    monitoreo->FillGrid(); // warms the server's caches and plans
    const bench::Figures m = b.Measure(kRuns, "smonitoreooperaciones, March 2016",
                                       "select * from smonitoreooperaciones(0,'2016-03-01', '2016-03-31');",
                                       [&] {
                                           monitoreo->FillGrid();
                                           return monitoreo->Table()->GetRowCount();
                                       });
    if (m.shown != m.rows || m.window > 2.0) status = 1;

    auto* analisis = new dlgAnalisisAlertas(nullptr);
    analisis->Show();
    analisis->Filters().sucursal->SetValue("<CONSOLIDADO>");
    SetPeriod(analisis->Filters().desde, analisis->Filters().hasta, marzo1, marzo31);
    analisis->FillGrid();
    const bench::Figures a = b.Measure(kRuns, "sanalisisalertas, March 2016",
                                       "select * from sanalisisalertas(0,'2016-03-01', '2016-03-31');", [&] {
                                           analisis->FillGrid();
                                           return static_cast<int>(analisis->Report().Rows().size());
                                       });
    if (a.shown != a.rows) status = 1;
    analisis->Destroy();

    auto* valor = new dlgRValorDolar(nullptr);
    valor->Show();
    valor->Filters().sucursal->SetValue("<CONSOLIDADO>");
    SetPeriod(valor->Filters().desde, valor->Filters().hasta, wxDateTime(1, wxDateTime::Jan, 2000),
              wxDateTime(31, wxDateTime::Dec, 2016));
    valor->FillGrid();
    const bench::Figures v = b.Measure(kRuns, "rvalordolar, 2000 to 2016",
                                       "select * from rvalordolar(0,'2000-01-01', '2016-12-31');", [&] {
                                           valor->FillGrid();
                                           return static_cast<int>(valor->Report().Rows().size());
                                       });
    if (v.shown != v.rows) status = 1;
    valor->Destroy();

    bench::PrintFigures(kRuns, {m, a, v});
    std::printf("  the monitoring's refresh:            %8.2f ms (limit 2000)\n", m.window * 1000);

    // The first days of March hold 1,000 of the listed operations or a few more: every one of them saved.
    const long long dia = bench::Bench::Count(
        "select min(d) from (select extract(day from fecha)::bigint as d, sum(count(*)) over (order by fecha) as n "
        "from smonitoreooperaciones(0, '2016-03-01', '2016-03-31') group by fecha) x where n >= 1000");
    SetPeriod(monitoreo->Filters().desde, monitoreo->Filters().hasta, marzo1,
              wxDateTime(static_cast<wxDateTime::wxDateTime_t>(dia), wxDateTime::Mar, 2016));
    monitoreo->FillGrid();
    const int marcas = monitoreo->Table()->GetRowCount();
    // The save's question is answered Yes and its confirmation OK; any other box is a failure.
    b.Expect("Guardar alertas ?", wxID_YES);
    b.Expect("Registro Exitoso", wxID_OK);
    const double save = bench::Bench::Time(1, [monitoreo] { monitoreo->OnGuardar(); });
    std::printf("  saving the marks of %d rows: %8.2f ms, %.2f s for 1,000 (limit 5)\n", marcas, save * 1000,
                save * 1000.0 / marcas);
    if (save * 1000.0 / marcas > 5.0 || TransactionDepth != 0) status = 1;
    monitoreo->Destroy();

    if (b.BoxShown()) status = 1;
    if (status) std::fprintf(stderr, "monitoreo_bench: a figure over its limit, or a window short of its rows\n");
    return b.End(status);
}
