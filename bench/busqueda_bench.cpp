// The client search on a database enlarged to 50,000 more clients (10,000 of them members of 1,000 groups): each
// field searched by a prefix, the window's whole refresh (dlgBusqueda, F2) against sbusquedacliente alone on the
// same connection. The goal is a prefix search within 50 ms, and the window within 1.2 times its function.
// Needs the test cluster's environment (see bench/BenchSupport.h) and a display (xvfb-run).
#include <cstdio>
#include <string>
#include <vector>
#include <wx/frame.h>
#include "BenchSupport.h"
#include "common/Session.h"
#include "common/dlgBusqueda.h"

namespace {

const int kRuns = 15;

struct Search
{
    const char* what;
    const char* clave;
    const char* nombre;
    const char* paterno;
    const char* materno;
    const char* grupo;
};

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("busqueda_bench", "zelvo_bench_busqueda");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "50,000 more clients, 1,000 groups",
                           bench::MoreClientsSql(50000, "BX") + bench::GroupsSql("BX"), &exitCode))
        return exitCode;

    b.QuietEcho();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* d = new dlgBusqueda(frame);
    const std::vector<Search> searches = {
        {"paterno prefix", "", "", "PATERNO 12", "", ""},
        {"paterno, accents and case", "", "", "paterno 12", "", ""},
        {"name prefix", "", "NOMBRE 123", "", "", ""},
        {"key prefix", "BX0000123", "", "", "", ""},
        {"maternal surname prefix", "", "", "", "MATERNO 45", ""},
        {"group prefix", "", "", "", "", "GRUPO BANCO 12"},
        {"paterno and name", "", "NOMBRE 1", "PATERNO 1", "", ""},
    };
    std::vector<bench::Figures> figures;
    for (const Search& s : searches) {
        const std::string call = FormatCommand("select * from sbusquedacliente('%s', '%s', '%s',' %s', '%s');",
                                               s.clave, s.nombre, s.paterno, s.materno, s.grupo);
        figures.push_back(b.Measure(kRuns, s.what, call, [&] {
            d->Clave()->ChangeValue(s.clave);
            d->Nombre()->ChangeValue(s.nombre);
            d->Paterno()->ChangeValue(s.paterno);
            d->Materno()->ChangeValue(s.materno);
            d->Grupo()->ChangeValue(s.grupo);
            wxCommandEvent event(wxEVT_MENU, 0);
            d->ProcessWindowEvent(event);
            return d->Grid()->GetNumberRows();
        }));
    }
    bench::PrintFigures(kRuns, figures);
    int status = 0;
    for (const bench::Figures& f : figures)
        if (f.rows == 0) status = 1;
    d->Destroy();
    frame->Destroy();
    bench::Bench::DrainEvents();
    return b.End(status);
}
