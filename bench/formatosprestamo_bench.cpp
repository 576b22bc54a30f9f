// The printed forms of the loan list on the demo enlarged to 100,000 more loans (each with a guarantor, a
// third of them disbursed with their 12 stored instalments) and a group application of 15 members with 16
// instalments each: three commands of "Prestamos" against the time of the stored functions they call.
//   - "Tabla Grup." of the 15 members (markup, a titled document): ftablagrupalxml alone against the command
//     (route, select, drawing, saving);
//   - "Contrato Ind." of the demo's loan with three guarantors (markup): fcontratoindividualxml alone against the
//     command;
//   - "Solicitud Ind." of a member of the 15 (FDF, one copy per member joined): the member list and the 15
//     fills alone against the command with the real pdftk, and with pdftk left out (a stand-in that only writes
//     its output), which is the program's own share.
// Goal: the program's own share within 1.2x of the functions; pdftk and the PDF drawing are the work itself.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include "BenchSupport.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/pdf/PdfTestTools.h"
#include "model/Catalogs.h"
#include "servicing/dlgPrestamoGrid.h"
#include "support/DialogInput.h"

namespace {

using namespace bench;

const int kRuns = 15;
const int kFdfRuns = 5;
const int kMembers = 15;

// 100,000 loans of the 20,000 clients of MoreClientsSql, each with one guarantor, every third delivered with 12
// stored instalments; group 100 of the first 15 of those clients with an application (600000) of one loan each,
// all delivered with 16 weekly instalments.
const char* const kEnlarge = R"SQL(
    SET session_replication_role = replica;  -- the change log's triggers are not what is measured
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 400000 + g, 1, 100000 + 1 + g % 20000 FROM generate_series(1, 100000) AS g;
    INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid, finalidadid,
                          condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio, monto, fecha,
                          fechaentrega, fechaprimerpago, periododias, nosolicitud, tipointegrante, destino, usuarioalta)
    SELECT 1, 'PI', 'ADM', 'ADM', 1, 100000 + 1 + g % 20000, CASE WHEN g % 3 = 0 THEN 3 ELSE 1 + g % 2 END, 1, 4,
           'PF' || lpad(g::text, 8, '0'), 12, 36, 72, 1000 + (g % 150) * 100, date '2020-01-01' + (g % 3650),
           date '2020-01-08' + (g % 3650), date '2020-02-07' + (g % 3650), 30, 400000 + g, 4, 'DESTINO ' || g, 'ADM'
    FROM generate_series(1, 100000) AS g;
    INSERT INTO aval (empresaid, prestamoid, tipoviviendaid, nombre, paterno, materno, calle, noexterior,
                      coloniaid, municipioid, estadoid)
    SELECT 1, p.prestamoid, 1, 'AVAL ' || p.prestamoid, 'PATERNO', 'MATERNO', 'CALLE ' || p.prestamoid % 97, '1', 1, 1, 21
    FROM prestamo p WHERE p.nosolicitud > 400000;
    INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva)
    SELECT p.prestamoid, k, p.fechaprimerpago + 30 * (k - 1), p.monto - round(p.monto / 12, 2) * (k - 1),
           round(p.monto / 12, 2), round((p.monto - round(p.monto / 12, 2) * (k - 1)) * 0.03, 2), 0
    FROM prestamo p CROSS JOIN generate_series(1, 12) AS k
    WHERE p.nosolicitud > 400000 AND p.estatusprestamoid = 3;

    INSERT INTO grupo (grupoid, sucursalid, nombre, nointegrantes, horapago) VALUES (100, 1, 'GRUPO DE PRUEBA', 15, '09:00');
    INSERT INTO integrante (clienteid, grupoid, nointegrante, marca)
    SELECT 100000 + g, 100, g, 1 FROM generate_series(1, 15) AS g;
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid) VALUES (1, 600000, 100, 100001);
    INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, integranteid, clienteid, estatusprestamoid,
                          finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                          monto, fecha, fechaentrega, fechaprimerpago, periododias, nosolicitud, tipointegrante,
                          usuarioalta)
    SELECT 1, 'PG', 'ADM', 'ADM', 100, i.integranteid, i.clienteid, 3, 1, 1, 'PGB' || lpad(i.nointegrante::text, 5, '0'),
           16, 48, 96, 5000, date '2026-07-13', date '2026-07-20', date '2026-07-27', 7, 600000, 4, 'ADM'
    FROM integrante i WHERE i.grupoid = 100;
    INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva)
    SELECT p.prestamoid, k, p.fechaprimerpago + 7 * (k - 1), 5000 - 312.5 * (k - 1), 312.50,
           round((5000 - 312.5 * (k - 1)) * 0.0093, 2), 0
    FROM prestamo p CROSS JOIN generate_series(1, 16) AS k WHERE p.grupoid = 100;
    SET session_replication_role = DEFAULT;
)SQL";

// The list on the loan's month, its row clicked; false when the row is not there.
bool Select(dlgPrestamoGrid* dlg, long loan, const char* year, const char* month)
{
    dlg->Ejercicio()->ChangeValue(year);
    dlg->Periodo()->ChangeValue(month);
    dlg->LlenaGrid();
    for (int r = 0; r < dlg->Grid()->GetNumberRows(); ++r)
        if (dlg->Grid()->GetCellValue(r, 0) == wxString::Format("%li", loan)) dlg->List().Click(r);
    return dlg->List().SelectedPrestamoID == loan;
}

// The medians of a step alone and of the command, run by turns so that both see the same load.
std::pair<double, double> ByTurns(int runs, const std::function<void()>& alone, const std::function<void()>& command)
{
    alone(); // warm the server's caches and plans once
    command();
    const std::vector<double> t = Bench::TimeByTurns(runs, {alone, command});
    return {t[0], t[1]};
}

} // namespace

int main(int argc, char** argv)
{
    Bench b("formatosprestamo_bench", "zelvo_bench_formatosprestamo");
    int exitCode = 0;
    if (!StartBench(b, argc, argv, "100,000 more loans with guarantors and schedules, a group application of 15",
                    MoreClientsSql(20000, "BF") + kEnlarge, &exitCode))
        return exitCode;

    const WorkFolder folder("formatosprestamo-bench"); // the files and the echo go there
    b.QuietEcho("echo.log");
    LoadCatalogs();
    gSerie = "ADM";
    gSucursalID = 1;
    gNombreSucursal = "MATRIZ";

    const long member =
        static_cast<long>(Bench::Count("select min(prestamoid) from sintegrantesprestamo(100, 600000);"));
    // The first client's individual loan, with its three guarantors and three guarantees.
    const long individual = static_cast<long>(
        Bench::Count("select min(g.prestamoid) from fbuscaclavecliente(2) k, sprestamogridcliente(0, k.clave) g "
                     "where g.clasificacion = 'INDIVIDUAL';"));
    const std::string tabla = "SELECT * FROM ftablagrupalxml(1,100,600000);";
    const std::string contrato = "SELECT * FROM fcontratoindividualxml(" + std::to_string(individual) + ");";
    const std::string integrantes = "select * from sintegrantesprestamo(100,600000) order by prestamoid;";
    std::vector<std::string> fills;
    RunCommand(integrantes, Echo::None);
    for (int r = 0; r < ResultRows(); ++r)
        fills.push_back(FormatCommand("SELECT * FROM fsolicitudprestamo(%li,%i);", static_cast<long>(ResultInt(r, 0)), 1));
    SetSessionResult(nullptr);

    int status = fills.size() == static_cast<size_t>(kMembers) ? 0 : 1;
    auto* dlg = new dlgPrestamoGrid(nullptr);
    dlg->Show();
    Bench::DrainEvents();

    // "Tabla Grup." and "Contrato Ind.", drawn from markup.
    if (!Select(dlg, member, "2026", "7")) status = 1;
    const auto [tablaAlone, tablaCommand] = ByTurns(kRuns, [&] { Bench::Run(tabla); }, [&] { SendCommand(dlg, 10); });
    const bool drawn = wxFileExists("tablagrupal.pdf");
    if (!Select(dlg, individual, "2026", "2")) status = 1;
    const auto [contratoAlone, contratoCommand] = ByTurns(kRuns, [&] { Bench::Run(contrato); }, [&] { SendCommand(dlg, 13); });

    // "Solicitud Ind." of the group: the member list and the fills, then the command without pdftk and with it.
    if (!Select(dlg, member, "2026", "7")) status = 1;
    auto fillsAlone = [&] {
        Bench::Run(integrantes);
        for (const std::string& fill : fills) Bench::Run(fill);
    };
    SetRunExternalProgramHook([](const std::vector<wxString>& argv) {
        // Only the output pdftk would write: the word after "output".
        for (size_t i = 0; i + 1 < argv.size(); ++i)
            if (argv[i] == "output") wxFFile(argv[i + 1], "wb").Write(std::string("%PDF-1.4\n"));
        return 0;
    });
    const auto [alone, withoutPdftk] = ByTurns(kRuns, fillsAlone, [&] { SendCommand(dlg, 7); });
    SetRunExternalProgramHook(nullptr);
    const auto [alone2, withPdftk] = ByTurns(kFdfRuns, fillsAlone, [&] { SendCommand(dlg, 7); });
    const bool joined = wxFileExists("solicitudprestamof.pdf") && PdfPages("solicitudprestamof.pdf") == kMembers;

    dlg->Destroy();
    Bench::DrainEvents();
    if (b.BoxShown() || !drawn || !joined) status = 1;

    std::printf("Loans: 100,000 more; a group application of %d members; runs: %d (%d with pdftk), medians\n", kMembers,
                kRuns, kFdfRuns);
    std::printf("  Tabla Grup.:   ftablagrupalxml alone %8.2f ms, command %8.2f ms  (%.2fx)\n", tablaAlone * 1000,
                tablaCommand * 1000, tablaCommand / tablaAlone);
    std::printf("  Contrato Ind.: fcontratoindividualxml alone %8.2f ms, command %8.2f ms  (%.2fx)\n",
                contratoAlone * 1000, contratoCommand * 1000, contratoCommand / contratoAlone);
    std::printf("  Solicitud Ind. (15 copies): member list and fills alone %8.2f ms, command without pdftk %8.2f ms "
                "(%.2fx, goal 1.2x)\n",
                alone * 1000, withoutPdftk * 1000, withoutPdftk / alone);
    std::printf("    with pdftk (16 runs of it): %8.2f ms  (%.2fx of the fills, %.2f ms alone then)\n", withPdftk * 1000,
                withPdftk / alone2, alone2 * 1000);
    if (status) std::fprintf(stderr, "%s: a command did not produce its document\n", b.Name());
    return b.End(status);
}
