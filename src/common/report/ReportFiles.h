// The files a report writes into the working directory: its CSV file and its PDF through the report page
// classes. Each step is checked; a file is opened only when it was written whole.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <wx/string.h>
#include "common/Session.h"
#include "common/pdf/ReportPages.h"
#include "common/report/ReportRowStore.h"

// Removes the previous file of a report. When it cannot be removed, shows a message naming it and returns
// false.
bool RemoveReportFile(const wxString& fileName);

// True for the CSV files written in UTF-8 without byte-order mark; every other CSV file is Latin-1.
bool CsvFileIsUtf8(const wxString& fileName);

struct CsvLayout
{
    wxString header;                 // the captions joined by the separator
    bool headerLine = true;          // false for the files without one
    wxString titleLine;              // a line before the header, when not empty
    wxString secondTitleLine;        // a second one after it, when not empty
    wxString separator = "|";
    bool separatorAfterEach = false; // a separator after every field, the last one included
    int columns = -1;                // texts written of each row; -1 all
    bool echo = true;                // echoText to the echo before the file is written
    wxString echoText = "Generar Archivo CSV";
};

// The file's content: every line ended by CR LF, texts exactly as stored (no quoting), in Latin-1 ('?' for
// what Latin-1 cannot hold) or UTF-8.
std::string CsvBytes(const CsvLayout& layout, const ReportRowStore& rows, bool utf8);

// Removes the old file of that name and writes the bytes, exactly as given, into a new one: the checked step
// every report file goes through. When a step fails the message names the file, no partial file is left
// and the result is false. Opens nothing.
bool WriteReportFile(const wxString& fileName, const std::string& bytes);

// Removes the old file of that name, writes the bytes into a new one and opens it. When a step fails the
// message names the file, nothing is opened and the result is false.
bool ReportBytesFile(const wxString& fileName, const std::string& bytes);

// Removes the old file, writes the new one and opens it. When a step fails the message names the file,
// nothing is opened and the result is false.
bool ReportCsvFile(const wxString& fileName, const CsvLayout& layout, const ReportRowStore& rows);
inline bool ReportCsvFile(const wxString& fileName, const wxString& header, const ReportRowStore& rows)
{
    CsvLayout layout;
    layout.header = header;
    return ReportCsvFile(fileName, layout, rows);
}

// Runs a function whose row 0, column 0 is a whole document (a statement's markup) and writes that text as the
// file's one line: unchanged, line ends inside it included, then CR LF, in Latin-1; 0 bytes without a row. The
// old file goes first; a failed command shows the server's message and writes nothing. Opens the file.
bool ReportDocumentTextFile(const std::string& command, const wxString& fileName, Echo echo);

// pdfReporte, pdfReporteL, pdfReporteL2 and the account statement's pdfReporteEdocta.
enum class ReportPage { Portrait, Landscape, Landscape2, Statement };
enum class ReportWriter { Table, TableSubtotals, TableL, TableL2, TableWrapped, TrialBalance };

// How a report prints its row store: file, page class, table writer, and the column titles (capitals),
// widths in millimetres and alignments (0 left, 1 centred, 2 right).
struct ReportPdfLayout
{
    wxString fileName;
    ReportPage page = ReportPage::Portrait;
    ReportWriter writer = ReportWriter::Table;
    std::vector<wxString> titles;
    ColumnWidths widths;
    ColumnAligns aligns;
    double fontSize = 7; // TableSubtotals only
    int wrapColumn = -1; // TableWrapped only: the column whose texts wrap
};

// Removes the old file, draws the document (the "{nb}" alias set, the row counter at 0) with body, saves and
// opens it. A failed step shows a message naming the file and opens nothing.
bool ReportPdfFile(const wxString& fileName, ReportPage page, const wxString& title,
                   const std::function<void(ReportDocument&)>& body);
bool ReportPdfFile(const ReportPdfLayout& layout, const wxString& title, const ReportRowStore& rows);
