// A month's report window (branch, Ejercicio and Periodo, a text grid and a CSV file) measured on a bench's
// database: the consolidated refresh of one period of 2026 against its function alone, then its CSV timed. The
// bench keeps the echo in memory (EchoInMemory), so that the window is seen to send the call measured.
#pragma once
#include "BenchSupport.h"
#include "common/report/ReportFilters.h"
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// One window's refresh measured against its function, then its CSV timed; false when a step failed or the
// window sent another call.
template <class Window>
bool MeasureMonthWindow(const Bench &b, int runs, const std::string &what, const char *call, int periodo,
                        std::vector<Figures> &figures, double &csv, size_t &rows)
{
    auto *window = new Window(nullptr);
    ShowChoiceText(window->Sucursal(), kConsolidado);
    window->Ejercicio()->ChangeValue("2026");
    window->Periodo()->ChangeValue(std::to_string(periodo));
    bool ok = true;
    figures.push_back(b.Measure(runs, what, call, [&] {
        if (!window->Report().Fill())
            ok = false;
        return window->Report().Grid()->GetNumberRows();
    }));
    csv = Bench::Time(runs, [&] {
        if (!window->Report().ExportCsv())
            ok = false;
    });
    rows = window->Report().Rows().size();
    if (!b.Sends([window] { window->Report().Fill(); }, call)) {
        std::fprintf(stderr, "%s: the window sent another call than %s\n", what.c_str(), call);
        ok = false;
    }
    window->Destroy();
    Bench::DrainEvents();
    return ok && static_cast<int>(rows) == figures.back().rows;
}

} // namespace bench
