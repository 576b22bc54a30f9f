// wxAdvTable benchmarks: opening a 100,000 x 10 table and painting its first screen, and scrolling it
// one page at a time (counting the cells drawn). Run under a display (xvfb-run).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include "BenchSupport.h"
#include "widgets/advtable/wxAdvTable.h"

namespace {

const int kRows = 100000;
const int kCols = 10;

// Draws as its base does and counts the cells it was asked for.
template <class Base> class Counting : public Base
{
public:
    explicit Counting(long* counter) : m_counter(counter) {}
    void Draw(wxAdvTable* table, wxDC& dc, int x, int y, int width, int height, const wxString& value,
              bool inSelection, bool isCursor, wxAdvCellAttribute* attribute) override
    {
        ++*m_counter;
        Base::Draw(table, dc, x, y, width, height, value, inSelection, isCursor, attribute);
    }

private:
    long* m_counter;
};

// A list dialog's columns: hidden key, texts, a date, amounts and a check.
std::vector<wxAdvHdrCell> ColumnCells()
{
    const char* labels[kCols] = {"ID", "Clave", "Nombre", "Fecha", "Saldo", "Interés", "Moratorio", "Sucursal",
                                 "Estatus", "*"};
    const int widths[kCols] = {-1, 90, 220, 90, 100, 100, 100, 120, 80, 30};
    std::vector<wxAdvHdrCell> cells;
    for (int i = 0; i < kCols; ++i) cells.emplace_back(wxString::FromUTF8(labels[i]), widths[i], 0);
    return cells;
}

const int kTypes[kCols] = {wxADV_TYPE_LEFT,  wxADV_TYPE_LEFT,  wxADV_TYPE_LEFT, wxADV_TYPE_CENTRED,
                           wxADV_TYPE_RIGHT, wxADV_TYPE_RIGHT, wxADV_TYPE_RIGHT, wxADV_TYPE_LEFT,
                           wxADV_TYPE_LEFT,  wxADV_TYPE_BOOL};

wxAdvDefaultTableDataModel* FilledModel()
{
    auto* model = new wxAdvDefaultTableDataModel(kRows, kCols);
    for (int r = 0; r < kRows; ++r) {
        auto& row = model->m_values[r];
        row[0] = wxString::Format("%d", 500000 + r);
        row[1] = wxString::Format("MAT-%06d", r);
        row[2] = "SOCIO DE PRUEBA NUMERO " + row[0];
        row[3] = wxString::Format("%02d/%02d/2024", r % 28 + 1, r % 12 + 1);
        row[4] = wxString::Format("%d,%03d.%02d", r % 900 + 1, r % 1000, r % 100);
        row[5] = "1,234.56";
        row[6] = "0.00";
        row[7] = "MATRIZ";
        row[8] = "VIGENTE";
        row[9] = r % 3 ? "0" : "1";
    }
    return model;
}

struct Window
{
    Window()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1030, 600));
        frame->Show();
        for (int i = 0; i < 10; ++i) wxTheApp->Yield(true);
    }
    ~Window() { delete frame; }
    wxFrame* frame;
};

// Cells in the visible range that take room (the hidden key column takes none).
long VisibleCells(wxAdvTable* table)
{
    wxAdvRange vis;
    if (!table->GetVisibleRange(vis)) return 0;
    long cols = 0;
    for (int c = vis.m_col1; c <= vis.m_col2; ++c) cols += table->m_colLeaves[c]->m_rect.width > 0;
    return long(vis.m_row2 - vis.m_row1 + 1) * cols;
}

// Opens the table the way the list dialogs fill it and returns when its first screen is painted.
wxAdvTable* OpenTable(wxFrame* frame, wxAdvDefaultTableDataModel* model, long* cellsDrawn, int* paints,
                      bool numberedRows = false)
{
    auto* table = new wxAdvTable(frame, wxID_ANY, wxDefaultPosition, frame->GetClientSize());
    table->Bind(wxEVT_PAINT, [paints](wxPaintEvent& e) {
        ++*paints;
        e.Skip();
    });
    for (int type : {wxADV_TYPE_LEFT, wxADV_TYPE_CENTRED, wxADV_TYPE_RIGHT})
        table->RegisterRenderer(type, new Counting<wxAdvStringCellRenderer>(cellsDrawn));
    table->RegisterRenderer(wxADV_TYPE_BOOL, new Counting<wxAdvBoolCellRenderer>(cellsDrawn));

    std::vector<wxAdvHdrCell> cols = ColumnCells();
    wxAdvHdrCell rowHeader("");
    rowHeader.m_horizontalAlign = 0;
    table->Create(model, &rowHeader, cols.data(), kCols, "");
    table->SetRowSelectMode();
    table->m_colsResizable = true;
    if (numberedRows) {
        table->InsertHeaderCells(kRows - 1, table->m_rowHeaders, table, nullptr, -1, true);
    } else {
        std::vector<wxAdvHdrCell> blank(kRows - 1, rowHeader);
        table->InsertHeaderCells(kRows - 1, table->m_rowHeaders, table, blank.data(), -1, true);
    }
    table->RecomputeLayout();
    for (int c = 0; c < kCols; ++c) {
        for (int r = 0; r < kRows; ++r) model->m_types[r][c] = kTypes[c];
        model->NotifyTableChanged();
    }
    table->Refresh(false);
    table->Update();
    for (int i = 0; i < 50 && *paints == 0; ++i) wxTheApp->Yield(true);
    return table;
}

void BM_FillModel100k(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<wxAdvDefaultTableDataModel> model(FilledModel());
        benchmark::DoNotOptimize(model.get());
    }
}
BENCHMARK(BM_FillModel100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Argument 0: blank row labels, as the dialogs give them. Argument 1: numbered labels (rows inserted
// without cells of their own), each of which has to be measured.
void BM_OpenAndPaintFirstScreen100k(benchmark::State& state)
{
    Window w;
    long cellsDrawn = 0;
    int paints = 0;
    long lastDrawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        wxAdvDefaultTableDataModel* model = FilledModel();
        cellsDrawn = 0;
        paints = 0;
        state.ResumeTiming();

        wxAdvTable* table = OpenTable(w.frame, model, &cellsDrawn, &paints, state.range(0) == 1);

        state.PauseTiming();
        if (paints == 0) state.SkipWithError("the first screen was never painted");
        lastDrawn = cellsDrawn;
        state.counters["visible_cells"] = double(VisibleCells(table));
        table->Destroy();
        state.ResumeTiming();
    }
    state.counters["cells_drawn_while_opening"] = double(lastDrawn);
}
BENCHMARK(BM_OpenAndPaintFirstScreen100k)
    ->ArgName("numbered_rows")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_ScrollOnePage100k(benchmark::State& state)
{
    Window w;
    long cellsDrawn = 0;
    int paints = 0;
    wxAdvTable* table = OpenTable(w.frame, FilledModel(), &cellsDrawn, &paints);
    long drawnTotal = 0, pages = 0, visibleTotal = 0, overdrawn = 0;
    for (auto _ : state) {
        wxAdvRange before;
        table->GetVisibleRange(before);
        cellsDrawn = 0;
        paints = 0;
        wxScrollWinEvent page(wxEVT_SCROLLWIN_PAGEDOWN, 0, wxVERTICAL);
        page.SetEventObject(table);
        table->GetEventHandler()->ProcessEvent(page);
        table->Update();

        state.PauseTiming();
        wxAdvRange vis;
        table->GetVisibleRange(vis);
        const long visible = VisibleCells(table);
        drawnTotal += cellsDrawn;
        visibleTotal += visible;
        if (cellsDrawn > visible) ++overdrawn;
        ++pages;
        if (vis.m_row1 == before.m_row1) table->Scroll(0, 0); // at the end: start again from the top
        state.ResumeTiming();
    }
    state.counters["cells_drawn_per_page"] = double(drawnTotal) / double(pages);
    state.counters["visible_cells_per_page"] = double(visibleTotal) / double(pages);
    state.counters["pages_drawing_more_than_visible"] = double(overdrawn);
    table->Destroy();
}
BENCHMARK(BM_ScrollOnePage100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    if (!bench::StartToolkit("advtable_bench", argv[0])) return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
