// A report window of every branch measured on a bench's database: made, its filters set, its refresh against its
// function alone, then destroyed; and a report's PDF and CSV timed, with the lines that print them.
#pragma once
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "common/report/ReportFilters.h"

namespace bench {

// A report's PDF and CSV, each the median of three runs, and the rows of the report; ok false when one failed.
struct Exports
{
    double pdf = 0, csv = 0;
    size_t rows = 0;
    bool ok = true;
};

template <class Report> Exports TimeExports(Report& report)
{
    Exports e;
    e.pdf = Bench::Time(3, [&] {
        if (!report.ExportPdf()) e.ok = false;
    });
    e.csv = Bench::Time(3, [&] {
        if (!report.ExportCsv()) e.ok = false;
    });
    e.rows = report.Rows().size();
    return e;
}

// The lines of the exports under the figures, by the files' name without its ending.
inline void PrintExports(const char* file, const Exports& e)
{
    std::printf("  %s.pdf (%zu rows)  %8.2f ms\n", file, e.rows, e.pdf * 1000);
    std::printf("  %s.csv (%zu rows)  %8.2f ms\n", file, e.rows, e.csv * 1000);
}

// A report window made, its branch set to every branch and its other filters by set (given the window), its
// refresh (the window's fill, a member without arguments) measured against the call by the rows of its grid, its
// PDF and CSV timed when exports is given, and the window destroyed.
template <class Window, class Set, class Fill>
Figures MeasureConsolidated(const Bench& b, int runs, const std::string& what, const std::string& call, Set set,
                            Fill fill, Exports* exports = nullptr)
{
    auto* window = new Window(nullptr);
    ShowChoiceText(window->Sucursal(), kConsolidado);
    set(*window);
    const Figures f = b.Measure(runs, what, call, [&] {
        (window->*fill)();
        return window->Report().Grid()->GetNumberRows();
    });
    if (exports) *exports = TimeExports(window->Report());
    window->Destroy();
    return f;
}

// A span of days a report is filled for: what its figures are called, its first and last days, and the call the
// fill sends.
struct DaySpan
{
    const char* what;
    wxDateTime from, to;
    const char* call;
};

// One report window filled for each span in turn, the same window throughout (its first and last days set, then its
// report filled), measured against the span's call; rows gives the rows the window holds.
template <class Window, class Rows>
void MeasureSpans(const Bench& b, int runs, Window* window, const std::vector<DaySpan>& spans, Rows rows,
                  std::vector<Figures>& figures)
{
    for (const DaySpan& s : spans) {
        window->FechaInicial()->SetValue(s.from);
        window->FechaFinal()->SetValue(s.to);
        figures.push_back(b.Measure(runs, s.what, s.call, [&] {
            window->Report().Fill();
            return rows(*window);
        }));
    }
}

// The filters of a month's report: its Ejercicio and Periodo.
inline auto Month(const char* ejercicio, const char* periodo)
{
    return [=](auto& window) {
        window.Ejercicio()->ChangeValue(ejercicio);
        window.Periodo()->ChangeValue(periodo);
    };
}

// Of a span's: its first and last days.
inline auto Span(const wxDateTime& from, const wxDateTime& to)
{
    return [=](auto& window) {
        window.FechaInicial()->SetValue(from);
        window.FechaFinal()->SetValue(to);
    };
}

} // namespace bench
