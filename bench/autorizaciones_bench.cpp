// The list of authorisations on a database enlarged to 120,000 codes from 2030 on, 10,000 of them issued
// in March 2031 by the head office's users (a third used on withdrawals, a third on loan payments): the
// window's whole refresh ("Autorizaciones", FillAutorizaciones) against "select * from sautorizaciongrid(...);"
// alone, for the head office and for every branch. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see BenchSupport.h). With --prepare it only builds the
// database and leaves it.
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "cashdesk/dlgAutorizacionGrid.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "model/Catalogs.h"

namespace {

const char* const kName = "autorizaciones_bench";
const char* const kDatabase = "zelvo_bench_autorizaciones";
const int kRuns = 41;

// 110,000 codes over the days from January 2030 to February 2031 and 10,000 in March 2031, issued by the
// demo's administrator and teller; one in three used on a withdrawal, one in three on a demo loan's payment.
const char* const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO autorizacion (serie, fecha, bonificacionnormal, bonificacionmoratorio, tipo, motivo, utilizada, clave,
                          referencia, referencia2)
SELECT CASE WHEN g % 2 = 0 THEN 'ADM' ELSE 'CAJ' END,
       CASE WHEN g <= 10000 THEN date '2031-03-01' + g % 31 ELSE date '2030-01-01' + g % 424 END,
       (g % 500) * 2.5, (g % 70) * 1.25, 0, left('CONDONACION AUTORIZADA ' || g, 23),
       CASE WHEN g % 3 = 0 THEN 0 ELSE 1 END, 'B' || lpad(g::text, 9, '0'),
       CASE WHEN g % 3 = 2 THEN (SELECT min(p.prestamoid) FROM prestamo p WHERE p.noprestamo IS NOT NULL) ELSE 0 END,
       CASE WHEN g % 3 = 0 THEN 0 ELSE 2 + g % 14 END
FROM generate_series(1, 120000) g;
)SQL";

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kName, kDatabase);
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "120,000 authorisations, 10,000 in March 2031", kData, &exitCode))
        return exitCode;

    // The window opens on the month of the list.
    SetClockHook([] { return wxDateTime(15, wxDateTime::Mar, 2031, 12, 0, 0); });
    std::vector<bench::Figures> figures;
    auto* list = new dlgAutorizacionGrid(nullptr);
    for (const char* sucursal : {"MATRIZ", "<CONSOLIDADO>"}) {
        list->Sucursal()->SetValue(sucursal);
        const int id = std::string(sucursal) == "MATRIZ" ? 1 : 0;
        figures.push_back(b.Measure(kRuns, std::string("March 2031, ") + sucursal,
                                    "select * from sautorizaciongrid(" + std::to_string(id) + ", 2031, 3);", [list] {
                                        list->FillAutorizaciones();
                                        return list->Grid()->GetNumberRows();
                                    }));
    }
    list->Destroy();
    SetClockHook(nullptr);

    bench::PrintFigures(kRuns, figures);
    return b.End();
}
