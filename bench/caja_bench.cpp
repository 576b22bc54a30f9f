// The teller window's lists on a database enlarged to 100,000 more savings contracts (20,000 more clients
// with five each): the normal deposit's contract list of a client as the window fills it (the window opened)
// against its stored function's own time on the same connection, and the client search's figures; and the
// movement list rebuilt over a transaction of 500 pending items. The goal is a window within 1.2 times its
// function.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "cashdesk/MovimientosPendientes.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgDepositoNormal.h"
#include "common/Globals.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "model/cTransaccion.h"
#include "support/DialogInput.h"
#include <cstdio>
#include <string>
#include <vector>
#include <wx/frame.h>

namespace {

const int kRuns = 41;

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("caja_bench", "zelvo_bench_caja");
    // The new clients hold five savings accounts each; the demo client 2 gets five more too.
    const std::string accounts =
        bench::SavingsAccountsSql("SELECT clienteid FROM cliente WHERE clave LIKE 'BC%' OR clienteid = 2", 5);
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "100,000 more savings contracts",
                           bench::FiledClientsSql(20000, "BC") + accounts, &exitCode))
        return exitCode;
    b.QuietEcho();
    bench::TillSession();
    auto *frame = new wxFrame(nullptr, wxID_ANY, "bench");
    cTransaccion t;

    int status = 0;
    std::printf("Runs: %d (medians)\n", kRuns);
    size_t listed = 0;
    std::vector<double> m =
        bench::Bench::TimeByTurns(kRuns, {[] { bench::Bench::Run("SELECT * from scontratoxcliente(2);"); },
                                          [&] {
                                              auto *d = new dlgDepositoNormal(frame, 2, &t, "CLAVE");
                                              listed = d->Contratos()->GetCount();
                                              delete d;
                                          }});
    std::printf("  %-34s function %7.2f ms  window opened %7.2f ms  (%zu contracts listed)\n", "scontratoxcliente",
                m[0] * 1000, m[1] * 1000, listed);
    if (listed < 7)
        status = 1;

    auto *caja = new dlgCaja(frame);
    // The demo client's notice is shown at every lookup, as a teller sees it.
    b.Expect("AVISO", wxID_OK);
    const std::string key = bench::Bench::Text("select * from fbuscaclavecliente(2);");
    m = bench::Bench::TimeByTurns(kRuns, {[&] {
                                              bench::Bench::TimeCommands(
                                                  {"SELECT * from fclientexclave('" + key + "');",
                                                   "SELECT * from fdepositomensualefectivo(2);",
                                                   "select texto from ftablon(2) where vigente='VIGENTE';"});
                                          },
                                          [&] {
                                              caja->Clave()->ChangeValue(key);
                                              SendCommand(caja, dlgCaja::kBuscar);
                                          }});
    std::printf("  %-34s functions %6.2f ms  window %7.2f ms  ratio %.2f\n", "F3 (key, month, notices)", m[0] * 1000,
                m[1] * 1000, m[1] / m[0]);
    if (caja->ClienteID() != 2)
        status = 1;

    for (int i = 1; i <= 500; ++i) {
        cDeposito d;
        CopyBounded(d.Clave, key);
        CopyBounded(d.Producto, i % 2 ? "AA" : "PS");
        d.Importe = i;
        PendingDeposits[i] = d;
    }
    m = bench::Bench::TimeByTurns(kRuns, {[] { ListaMovimientosPendientes(); }, [&] { caja->RefreshMovements(); }});
    std::printf("  %-34s list %7.2f ms  grid %7.2f ms\n", "500 pending items", m[0] * 1000, m[1] * 1000);
    t.Clear();

    caja->Destroy();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    return b.End(status);
}
