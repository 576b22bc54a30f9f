// A 1,000-page table report built and saved through the report pages and table writers, against its floor: the
// same texts, lines and boxes written with bare libharu (read back from the report's own recording, so both write
// the same content). Rounds interleave the two; the medians and the best rounds are printed with their ratio
// (goal: within 1.1 times libharu). The process sets its memory allocator up as the program does at start.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>
#include <hpdf.h>
#include <wx/init.h>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/Process.h"
#include "common/pdf/ReportPages.h"
#include "common/pdf/ReportTables.h"

namespace {

using bench::Clock;

int gPages = 1000; // the first argument, for profiling runs on fewer pages
const int kRowsPerPage = 80;
const int kRounds = 7;
const double k = 72 / 25.4;

ReportRows TableRows()
{
    ReportRows rows;
    rows.reserve(static_cast<size_t>(gPages) * kRowsPerPage);
    for (int i = 0; i < gPages * kRowsPerPage; ++i)
        rows.push_back({wxString::Format("%06d", i), wxString::Format("MA-%05d", i % 9000),
                        wxString::FromUTF8("MUÑOZ PÉREZ JOSÉ ÁNGEL"), "15/03/2024", wxString::Format("%d.50", i),
                        "1,234.56", "12.00", "ACTIVO"});
    return rows;
}

// The report as the report dialogs print it; false when it was not written whole.
bool Report(const ReportRows& rows, std::vector<std::vector<PdfRecordedOp>>* recorded)
{
    const std::vector<wxString> titles = {"No.", "CLAVE", "NOMBRE", "FECHA", "MONTO", "SALDO", "TASA", "ESTATUS"};
    const ColumnWidths widths = {15, 20, 60, 20, 25, 25, 15, 20};
    const ColumnAligns aligns = {0, 0, 0, 1, 2, 2, 2, 0};
    pdfReporte report(wxString::FromUTF8("SALDOS DE CUENTAS AL 15/03/2024 - <CONSOLIDADO>"));
    report.AliasNbPages("{nb}");
    report.Renglon = 0;
    PrintReportTable(titles, rows, widths, aligns, 8, report);
    const bool ok = report.SaveAsFile("bench-1000-paginas.pdf") && report.PageCount() == gPages;
    if (recorded)
        for (int p = 1; p <= report.PageCount(); ++p) recorded->push_back(report.PageOps(p));
    return ok;
}

// The same content with bare libharu, written as plainly as the library allows: every line and box as one
// path stroked once per page, then every text in one text object, the font set only when it changes.
bool Floor(const std::vector<std::vector<PdfRecordedOp>>& pages, double pageH)
{
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    if (!doc) return false;
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_Font fonts[2] = {HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding"),
                          HPDF_GetFont(doc, "Helvetica-Bold", "WinAnsiEncoding")};
    for (const std::vector<PdfRecordedOp>& ops : pages) {
        HPDF_Page page = HPDF_AddPage(doc);
        HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        bool path = false;
        for (const PdfRecordedOp& op : ops)
            if (op.kind == PdfOpKind::Line || op.kind == PdfOpKind::Rect || (op.kind == PdfOpKind::Cell && op.border)) {
                HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(op.x * k), static_cast<HPDF_REAL>((pageH - op.y - op.h) * k),
                                    static_cast<HPDF_REAL>(op.w * k), static_cast<HPDF_REAL>(op.h * k));
                path = true;
            }
        if (path) HPDF_Page_Stroke(page);
        HPDF_Page_BeginText(page);
        int font = -1;
        double size = 0;
        for (const PdfRecordedOp& op : ops) {
            if ((op.kind != PdfOpKind::Cell && op.kind != PdfOpKind::Text) || op.text.empty()) continue;
            if (font != (op.bold ? 1 : 0) || size != op.size) {
                font = op.bold ? 1 : 0;
                size = op.size;
                HPDF_Page_SetFontAndSize(page, fonts[font], static_cast<HPDF_REAL>(size));
            }
            HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(op.x * k), static_cast<HPDF_REAL>((pageH - op.y - op.h / 2) * k),
                              op.text.c_str());
        }
        HPDF_Page_EndText(page);
    }
    const bool ok = HPDF_SaveToFile(doc, "bench-1000-paginas-libharu.pdf") == HPDF_OK;
    HPDF_Free(doc);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) gPages = std::max(1, std::atoi(argv[1]));
    wxInitializer toolkit;
    PrepareProcessMemory();
    gRazonSocial = wxString::FromUTF8("CAJA POPULAR SAN JOSÉ");
    const ReportRows rows = TableRows();
    std::vector<std::vector<PdfRecordedOp>> pages;
    if (!Report(rows, &pages)) {
        std::fprintf(stderr, "pdf_bench: the report was not written\n");
        return 1;
    }
    std::printf("Machine: %u cores, load %s\n", std::thread::hardware_concurrency(), bench::Load().c_str());
    std::vector<double> report, floor;
    bool ok = true;
    for (int round = 0; round < kRounds; ++round) {
        auto start = Clock::now();
        ok = Report(rows, nullptr) && ok;
        report.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        start = Clock::now();
        ok = Floor(pages, 297) && ok;
        floor.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::remove("bench-1000-paginas.pdf");
    std::remove("bench-1000-paginas-libharu.pdf");
    const double r = bench::Median(report), f = bench::Median(floor);
    std::printf("Rounds: %d (medians)\n", kRounds);
    std::printf("  %d-page table report  %8.1f ms (best %8.1f)  bare libharu %8.1f ms (best %8.1f)  ratio %.2f (goal 1.10)\n",
                gPages, r, *std::min_element(report.begin(), report.end()), f,
                *std::min_element(floor.begin(), floor.end()), r / f);
    std::printf("Load at the end: %s\n", bench::Load().c_str());
    return ok ? 0 : 1;
}
