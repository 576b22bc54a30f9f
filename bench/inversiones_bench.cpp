// The investment windows on a database enlarged to 20,000 funded investments (5,000 more clients with an
// ordinary savings account and four investments each; 1,000 of them matured a month ago): the balances
// report's and the investments report's whole refresh against their functions alone, the balances report's
// PDF and CSV, the maturity list against sprocesarvencimientos alone, and the processing of every matured
// investment through the window (one transaction each; target 10 s). Goal: within 1.2x.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/msgdlg.h>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "savings/dlgProcesaInv.h"
#include "savings/dlgRInversiones.h"
#include "savings/dlgRSaldosInversiones.h"

namespace {

const char* const kTag = "inversiones_bench";
const char* const kDatabase = "zelvo_bench_inversiones";
const int kRuns = 11;

// The clients' ordinary accounts and their investments written whole, each funded by its INV movement; the first
// 1,000 investments ran 90 days from 120 days ago, the others run 360 days from up to 299 days ago. Promoters,
// rates, amounts and actions at maturity vary.
std::string EnlargeSql()
{
    return bench::MoreClientsSql(5000, "BI") + R"SQL(
    SET client_min_messages = warning;
    INSERT INTO contrato (sucursalid, promotor, productopid, clienteid, usuario, nocontrato, fechacontrato,
                          fechavencimiento, fechaultimopagointeres, tasa, estatuscontratoid)
    SELECT 1, 'ADM', 'AA', c.clienteid, 'ADM', 800000 + c.clienteid, date '2026-01-05', date '2026-01-05',
           date '2026-01-05', 1.5, 1
    FROM cliente c WHERE c.clave LIKE 'BI%';
    INSERT INTO contrato (sucursalid, promotor, productopid, clienteid, usuario, nocontrato, fechacontrato,
                          fechavencimiento, fechaultimopagointeres, monto, tasa, accionvencimiento, estatuscontratoid,
                          saldo)
    SELECT 1, (ARRAY['ADM', 'CAJ', 'GES'])[1 + g % 3], 'PF', 100000 + 1 + (g - 1) / 4, 'ADM', 1000000 + g, f.inicio,
           f.inicio + f.plazo, f.inicio, 1000 + (g % 500) * 100, 5 + g % 4, g % 5, 1, 1000 + (g % 500) * 100
    FROM generate_series(1, 20000) AS g
    CROSS JOIN LATERAL (SELECT CASE WHEN g <= 1000 THEN current_date - 120 ELSE current_date - g % 300 END AS inicio,
                               CASE WHEN g <= 1000 THEN 90 ELSE 360 END AS plazo) f;
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, tipo, fecha, importe, efectivo,
                                    concepto, serie)
    SELECT k.contratoid, k.clienteid, 1, 2000000 + k.nocontrato - 1000000, 'INV', k.fechacontrato, k.monto, k.monto,
           'DEPOSITO DE INVERSION', 'CAJ'
    FROM contrato k WHERE k.nocontrato > 1000000;
    UPDATE contadorcontrato SET siguiente = (SELECT max(nocontrato) + 1 FROM contrato);
)SQL";
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "20,000 funded investments of 5,000 more clients, 1,000 matured",
                                     EnlargeSql(), &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    const bench::WorkFolder folder("inversiones-bench-work"); // the report files go there
    LoadCatalogs();
    int status = 0;
    std::vector<bench::Figures> figures;
    // Today as the database has it: the window's date, and the reports' dates.
    const long long ymd = bench::Bench::Count("SELECT to_char(current_date, 'YYYYMMDD')::bigint");
    const int year = static_cast<int>(ymd / 10000), month = static_cast<int>(ymd / 100 % 100),
              day = static_cast<int>(ymd % 100);
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month, day);
    SetClockHook([=] {
        return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year,
                          12, 0, 0);
    });

    // The balances report at today: every investment of the database.
    auto* saldos = new dlgRSaldosInversiones(nullptr);
    ShowChoiceText(saldos->Sucursal(), kConsolidado);
    saldos->Promotor()->SetSelection(0);
    saldos->Producto()->SetSelection(0);
    figures.push_back(b.Measure(kRuns, "Saldos de inversiones",
                                "select * from rsaldosinversiones(0, '" + std::string(iso) + "', '', '','<TODOS>', '<TODOS>');",
                                [&] {
                                    saldos->FillSaldosInversiones();
                                    return saldos->Report().Grid()->GetNumberRows();
                                }));
    const double pdf = bench::Bench::Time(3, [&] {
        if (!saldos->Report().ExportPdf()) status = 1;
    });
    const double csv = bench::Bench::Time(3, [&] {
        if (!saldos->Report().ExportCsv()) status = 1;
    });
    const size_t saldoRows = saldos->Report().Rows().size();
    saldos->Destroy();

    // The investments report of the last 400 days: every investment again.
    auto* inversiones = new dlgRInversiones(nullptr);
    ShowChoiceText(inversiones->Sucursal(), kConsolidado);
    inversiones->FechaInicial()->SetValue(CurrentTime().GetDateOnly() - wxDateSpan::Days(400));
    const std::string desde = std::string(inversiones->FechaInicial()->GetValue().FormatISODate().utf8_str());
    figures.push_back(b.Measure(kRuns, "Inversiones",
                                "select * from rinversiones(0, '" + desde + "', '" + std::string(iso) + "', '', '', '', -1, '' );",
                                [&] {
                                    inversiones->FillInversiones();
                                    return inversiones->Report().Grid()->GetNumberRows();
                                }));
    inversiones->Destroy();

    // The maturity list, then its processing: every row marked, one transaction each.
    auto* procesa = new dlgProcesaInv(nullptr);
    figures.push_back(b.Measure(kRuns, "Procesar vencimientos", "select * from sprocesarvencimientos(0);", [&] {
        procesa->FillVencimientos();
        return procesa->RowCount();
    }));
    const int matured = procesa->RowCount();
    for (int r = 0; r < matured; ++r) procesa->Table()->SetCellValue(r, dlgProcesaInv::ColProcesar, "1");
    // The boxes of the run answered as the user does: Yes to the question, OK to the success.
    b.Expect("Procesar vencimientos ?", wxID_YES);
    b.Expect("Registro Exitoso", wxID_OK);
    const auto start = bench::Clock::now();
    wxCommandEvent tool(wxEVT_MENU, 1);
    procesa->ProcessWindowEvent(tool);
    const double processing = bench::Seconds(start, bench::Clock::now());
    const long long settled = bench::Bench::Count("SELECT count(*) FROM sprocesarvencimientos(0)");
    procesa->Destroy();
    bench::Bench::DrainEvents();
    SetClockHook(nullptr);

    bench::PrintFigures(kRuns, figures);
    std::printf("  saldosinversiones.pdf (%zu rows)  %8.2f ms\n", saldoRows, pdf * 1000);
    std::printf("  saldosinversiones.csv (%zu rows)  %8.2f ms\n", saldoRows, csv * 1000);
    std::printf("  processing %d matured investments   %8.2f s  (%.2f ms each, target 10 s)\n", matured, processing,
                matured > 0 ? processing * 1000 / matured : 0.0);
    if (b.Answered("Registro Exitoso") != 1 || settled != 0 || matured < 1000 || saldoRows < 20000) {
        std::fprintf(stderr, "%s: %d matured listed, %lld left after the run, %zu balance rows\n", kTag, matured,
                     settled, saldoRows);
        status = 1;
    }
    return b.End(status);
}
