// The contract list of the account opening window on a database enlarged to 100,000 more contracts (20,000 more
// clients with five each) and a client with fifty: FillContratos writing his fifty contracts into the window's
// list, against the time of its select "SELECT * from scontratoxcliente(%li);" alone on the same connection.
// Goal: within 1.2x. The search's list step (emptied to ten rows, then filled) is shown beside it.
// Needs the environment bench/BenchSupport.h names.
#include <cstdio>
#include <string>
#include <vector>
#include <wx/frame.h>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "savings/dlgApertura.h"

namespace {

const char* const kTag = "contratos_bench";
const char* const kDatabase = "zelvo_bench_contratos";
const int kRuns = 41;
const int kContratos = 50;

// 20,000 more clients holding five savings accounts each, and the demo client 5 holding fifty accounts and
// investments in all.
std::string EnlargeSql()
{
    return bench::MoreClientsSql(20000, "BK") +
           bench::SavingsAccountsSql("SELECT clienteid FROM cliente WHERE clave LIKE 'BK%'", 5) + R"SQL(
    -- Client 5: his two accounts, 24 more savings accounts and 24 investments.
    INSERT INTO contrato
    SELECT (jsonb_populate_record(c, jsonb_build_object(
              'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')),
              'clienteid', 5, 'nocontrato', 2000000 + row_number() OVER ()))).*
    FROM contrato c, generate_series(1, 24) AS n
    WHERE c.clienteid = 2 AND c.productopid IN ('AA', 'PF');
)SQL";
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "100,000 more contracts, a client with " + std::to_string(kContratos),
                           EnlargeSql(), &exitCode))
        return exitCode;
    b.QuietEcho();
    bench::TillSession();
    LoadCatalogEstatusContrato();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* apertura = new dlgApertura(frame);

    std::printf("Runs: %d (medians)\n", kRuns);
    apertura->FillContratos(5);
    const double fn = bench::Bench::Time(kRuns, [] { bench::Bench::Run("SELECT * from scontratoxcliente(5);"); });
    const double w = bench::Bench::Time(kRuns, [&] { apertura->FillContratos(5); });
    const double s = bench::Bench::Time(kRuns, [&] {
        apertura->Lista().Reset(10);
        apertura->FillContratos(5);
    });
    const int listed = apertura->Grid()->GetNumberRows();
    std::printf("  %-34s function %7.3f ms  FillContratos %7.3f ms  ratio %.2f  (%d contracts listed)\n",
                "scontratoxcliente(5)", fn * 1000, w * 1000, w / fn, listed);
    std::printf("  %-34s %7.3f ms  ratio %.2f\n", "emptied to ten rows, then filled", s * 1000, s / fn);
    const int status = listed != kContratos || b.BoxShown() ? 1 : 0;

    SetQueryLogSink(nullptr);
    apertura->Destroy();
    frame->Destroy();
    bench::Bench::DrainEvents();
    return b.End(status);
}
