// wxAdvTable: opening a table of 10 columns the way the list dialogs fill it and painting its first screen, for
// each row count given on the command line (default 10,000, 100,000 and 1,000,000), against the first count's
// figure (goal: the largest within 2 times the smallest, and 1,000,000 rows within 150 ms); then scrolling a
// 100,000-row table one page at a time, counting the cells drawn against the cells visible.
// Run under a display (xvfb-run): bench_advtable_bench [rows ...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include "BenchSupport.h"
#include "widgets/advtable/wxAdvTable.h"

namespace {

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

typedef std::vector<std::vector<wxString>> Texts;

// The texts of a list, one row of columns each.
Texts ListTexts(int rows)
{
    Texts texts(rows, std::vector<wxString>(kCols));
    for (int r = 0; r < rows; ++r) {
        auto& row = texts[r];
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
    return texts;
}

// A list's model over texts made beforehand, typed by column as the report tables' model types them. The
// texts of each row count are made once, before any timing: a model of a million rows made (and the last one
// freed) just before each opening left the heap and the machine in another state for each count, and that,
// not the table, made the figures of the counts differ from run to run.
class ListModel : public wxAdvDefaultTableDataModel
{
public:
    explicit ListModel(const Texts& texts) : wxAdvDefaultTableDataModel(0, kCols), m_texts(texts) {}
    wxString GetValue(int row, int col) override { return m_texts[row][col]; }
    int GetCellType(int, int col) override { return kTypes[col]; }

private:
    const Texts& m_texts;
};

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

// Opens the table the way the report dialogs fill it (FillReportTable: one blank label per row) and returns when
// its first screen is painted.
wxAdvTable* OpenTable(wxFrame* frame, wxAdvDefaultTableDataModel* model, int rows, long* cellsDrawn, int* paints)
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
    table->InsertRows(rows - 1, rowHeader, -1);
    table->RecomputeLayout();
    model->NotifyTableChanged();
    table->Refresh(false);
    table->Update();
    // A new window is drawn at the toolkit's next frame; give up after two seconds.
    const auto start = std::chrono::steady_clock::now();
    while (*paints == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) wxTheApp->Yield(true);
    return table;
}



// Milliseconds to open a table of so many rows and paint its first screen; -1 when it never painted.
double OpenOnce(Window& w, const Texts& texts, long* drawn, long* visible)
{
    const int rows = int(texts.size());
    wxAdvDefaultTableDataModel* model = new ListModel(texts);
    long cellsDrawn = 0;
    int paints = 0;
    // The toolkit draws a new window at its next frame: at once after a pause, and up to a frame period later
    // right after another drawing. Each opening starts after a pause, so that the figure is the table's work
    // and not the phase of the frame clock.
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    wxAdvTable* table = OpenTable(w.frame, model, rows, &cellsDrawn, &paints);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (paints == 0) return -1;
    *drawn = cellsDrawn;
    *visible = VisibleCells(table);
    table->Destroy();
    wxTheApp->Yield(true);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (!bench::StartToolkit("advtable_bench", argv[0])) return 2;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {10000, 100000, 1000000};
    int status = 0;
    {
        Window w;
        std::printf("Machine: %u cores, load %s\n", std::thread::hardware_concurrency(), bench::Load().c_str());
        // The counts take turns, round after round, so that a busy moment of the machine falls on all of them
        // alike rather than on one count's runs.
        const int rounds = 9;
        std::printf("Open and paint the first screen (medians of %d, the counts taking turns):\n", rounds);
        std::vector<std::vector<double>> openTimes(counts.size());
        std::vector<long> drawn(counts.size()), visible(counts.size());
        std::vector<Texts> texts;
        for (int rows : counts) texts.push_back(ListTexts(rows));
        for (int round = 0; round < rounds && status == 0; ++round)
            for (size_t i = 0; i < counts.size(); ++i) {
                const double ms = OpenOnce(w, texts[i], &drawn[i], &visible[i]);
                if (ms < 0) {
                    std::fprintf(stderr, "advtable_bench: the first screen was never painted\n");
                    status = 1;
                    break;
                }
                openTimes[i].push_back(ms);
            }
        for (size_t i = 0; i < counts.size() && status == 0; ++i) {
            const double ms = bench::Median(openTimes[i]), first = bench::Median(openTimes[0]);
            std::printf("  %8d rows  %8.1f ms (best %.1f)  ratio to %d rows %.2f (goal 2.00)  cells drawn %ld, visible %ld\n",
                        counts[i], ms, *std::min_element(openTimes[i].begin(), openTimes[i].end()), counts.front(), ms / first,
                        drawn[i], visible[i]);
        }

        const int rows = 100000;
        long cellsDrawn = 0;
        int paints = 0;
        texts.clear();
        const Texts scrolled = ListTexts(rows);
        wxAdvTable* table = OpenTable(w.frame, new ListModel(scrolled), rows, &cellsDrawn, &paints);
        std::vector<double> times;
        long drawnTotal = 0, visibleTotal = 0, overdrawn = 0;
        for (int page = 0; page < 200; ++page) {
            wxAdvRange before;
            table->GetVisibleRange(before);
            cellsDrawn = 0;
            const auto start = std::chrono::steady_clock::now();
            wxScrollWinEvent event(wxEVT_SCROLLWIN_PAGEDOWN, 0, wxVERTICAL);
            event.SetEventObject(table);
            table->GetEventHandler()->ProcessEvent(event);
            table->Update();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            wxAdvRange vis;
            table->GetVisibleRange(vis);
            const long visible = VisibleCells(table);
            drawnTotal += cellsDrawn;
            visibleTotal += visible;
            if (cellsDrawn > visible) ++overdrawn;
            if (vis.m_row1 == before.m_row1) table->Scroll(0, 0); // at the end: start again from the top
        }
        std::printf("Scroll one page of %d rows (median of 200): %.2f ms, cells drawn per page %.0f, visible %.0f, "
                    "pages drawing more than visible %ld\n",
                    rows, bench::Median(times), drawnTotal / 200.0, visibleTotal / 200.0, overdrawn);
        table->Destroy();
    }
    wxEntryCleanup();
    return status;
}
