// Report files: removal, the CSV format, the PDF export, and the checks around each of them.
#include "common/report/ReportFiles.h"
#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/ZelvoError.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"

namespace {

// Writes report content to disk as CSV, raw bytes or PDF and opens the finished file. The writers
// delete the old file first, so a failed run cannot leave a stale report behind under the same
// name. Document text becomes a one-row CSV, CSV becomes bytes, and the bytes pass through
// WriteReportFile; a PDF is drawn and saved by its own document object instead. When a writer
// returns false, the step that failed has already shown its message, so callers need not show
// another.
void ShowFileError(const char* what, const wxString& fileName)
{
    ShowErrorBox(wxString::FromUTF8(what) + " " + fileName);
}

std::string Encode(const wxString& text, bool utf8)
{
    if (utf8) {
        // The length is passed along with the pointer, so a NUL inside the text does not cut it
        // short.
        const wxScopedCharBuffer bytes = text.utf8_str();
        return std::string(bytes.data(), bytes.length());
    }
    return ToLatin1CString(text);
}

// Writes the bytes into a new file; false when the file could not be created (created = false) or written.
bool WriteNewFile(const wxString& fileName, const std::string& bytes, bool& created)
{
    FILE* f = std::fopen(fileName.fn_str(), "wb");
    created = f != nullptr;
    if (!f) return false;
    // An empty string asks for 0 bytes and gets 0, so an empty file counts as written.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fwrite may only have filled the stdio buffer, so a full disk can first show up in fflush or
    // fclose. Both calls stand to the left of && so that they run even when ok is already false;
    // otherwise the handle would stay open.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

} // namespace

bool RemoveReportFile(const wxString& fileName)
{
    // A missing file counts as removed, since all that matters is that the name is free.
    if (::unlink(fileName.fn_str()) == 0 || errno == ENOENT) return true;
    ShowFileError("No se pudo borrar el archivo", fileName);
    return false;
}

bool CsvFileIsUtf8(const wxString& fileName)
{
    static const char* const utf8Files[] = {
        "cartascobranza.csv",   "devengadoprestamos.csv", "detallemovimientos.csv", "detalleprestamos.csv",
        "devengamientoprestamo.csv", "historicomovimientos.csv", "logacceso.csv", "logexpediente.csv",
        "logprestamo.csv",      "interesdev.csv"};
    // Only the part after the last slash is compared, and case matters: "/tmp/logacceso.csv" gives
    // true, "LogAcceso.csv" gives false.
    wxString name = fileName.AfterLast('/');
    for (const char* f : utf8Files)
        if (name == f) return true;
    return false;
}

std::string CsvBytes(const CsvLayout& layout, const ReportRowStore& rows, bool utf8)
{
    const std::string crlf = "\r\n";
    std::string out;
    if (!layout.titleLine.empty()) out += Encode(layout.titleLine, utf8) + crlf;
    if (!layout.secondTitleLine.empty()) out += Encode(layout.secondTitleLine, utf8) + crlf;
    if (layout.headerLine) out += Encode(layout.header, utf8) + crlf;
    const std::string separator = Encode(layout.separator, utf8);
    for (const ReportRow& row : rows) {
        // A fixed column count gives every line the same number of fields: with 3 columns and "|",
        // a row holding a and b becomes "a|b|", and a row of five is cut after its third text.
        size_t count = layout.columns < 0 ? row.size() : static_cast<size_t>(layout.columns);
        for (size_t c = 0; c < count; ++c) {
            if (c > 0) out += separator;
            if (c < row.size()) out += Encode(row[c], utf8);
        }
        // The loop puts separators only between fields, so this adds the closing one. A line
        // without fields stays a bare CR LF.
        if (layout.separatorAfterEach && count > 0) out += separator;
        out += crlf;
    }
    return out;
}

bool WriteReportFile(const wxString& fileName, const std::string& bytes)
{
    if (!RemoveReportFile(fileName)) return false;
    bool created = false;
    if (!WriteNewFile(fileName, bytes, created)) {
        // Only a file this call created is deleted; the flag also picks the message.
        if (created) ::unlink(fileName.fn_str());
        ShowFileError(created ? "No se pudo escribir el archivo" : "No se pudo crear el archivo", fileName);
        return false;
    }
    return true;
}

bool ReportBytesFile(const wxString& fileName, const std::string& bytes)
{
    if (!WriteReportFile(fileName, bytes)) return false;
    OpenDocument(fileName);
    return true;
}

bool ReportCsvFile(const wxString& fileName, const CsvLayout& layout, const ReportRowStore& rows)
{
    // Removing here stops the work before the echo and the encoding when the old file cannot be
    // replaced. WriteReportFile removes again and then normally finds nothing, which counts as
    // success.
    if (!RemoveReportFile(fileName)) return false;
    if (layout.echo) LogLine(ToLatin1CString(layout.echoText));
    return ReportBytesFile(fileName, CsvBytes(layout, rows, CsvFileIsUtf8(fileName)));
}

bool ReportDocumentTextFile(const std::string& command, const wxString& fileName, Echo echo)
{
    if (!RemoveReportFile(fileName)) return false;
    ReportRowStore rows;
    try {
        RunCommand(command, echo);
        // Without a row the store stays empty, and CsvBytes then returns an empty string. The text
        // is read before the session result is dropped on the next line.
        if (ResultRows() > 0) rows.push_back({ResultString(0, 0)});
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return false;
    }
    CsvLayout layout;
    // With no header and the column count left at -1, the single field comes out as its text plus
    // CR LF, without separators.
    layout.headerLine = false;
    layout.echo = false;
    return ReportCsvFile(fileName, layout, rows);
}

bool ReportPdfFile(const wxString& fileName, ReportPage page, const wxString& title,
                   const std::function<void(ReportDocument&)>& body)
{
    if (!RemoveReportFile(fileName)) return false;
    std::unique_ptr<ReportDocument> doc;
    // A new ReportPage value needs its case here, because doc is used right after the switch
    // without a null check.
    switch (page) {
    case ReportPage::Portrait: doc = std::make_unique<pdfReporte>(title); break;
    case ReportPage::Landscape: doc = std::make_unique<pdfReporteL>(title); break;
    case ReportPage::Landscape2: doc = std::make_unique<pdfReporteL2>(title); break;
    case ReportPage::Statement: doc = std::make_unique<pdfReporteEdocta>(title); break;
    }
    doc->AliasNbPages("{nb}");
    doc->Renglon = 0;
    if (body) body(*doc);
    if (!doc->SaveAsFile(fileName)) {
        ::unlink(fileName.fn_str());
        ShowFileError("No se pudo escribir el archivo", fileName);
        return false;
    }
    OpenDocument(fileName);
    return true;
}

bool ReportPdfFile(const ReportPdfLayout& layout, const wxString& title, const ReportRowStore& rows)
{
    return ReportPdfFile(layout.fileName, layout.page, title, [&](ReportDocument& doc) {
        // The number of titles sets the column count passed to the table writers;
        // PrintTrialBalanceTable is the one that gets no count.
        const int columns = static_cast<int>(layout.titles.size());
        switch (layout.writer) {
        case ReportWriter::Table: PrintReportTable(layout.titles, rows, layout.widths, layout.aligns, columns, doc); break;
        case ReportWriter::TableSubtotals:
            PrintReportTableSubtotals(doc, layout.titles, rows, layout.widths, layout.aligns, columns, layout.fontSize);
            break;
        case ReportWriter::TableL: PrintReportTableL(layout.titles, rows, layout.widths, layout.aligns, columns, doc); break;
        case ReportWriter::TableL2: PrintReportTableL2(layout.titles, rows, layout.widths, layout.aligns, columns, doc); break;
        case ReportWriter::TableWrapped:
            PrintReportTableWrapped(layout.titles, rows, layout.widths, layout.aligns, columns, layout.wrapColumn, doc);
            break;
        case ReportWriter::TrialBalance: PrintTrialBalanceTable(doc, layout.titles, rows, layout.widths, layout.aligns); break;
        }
    });
}
