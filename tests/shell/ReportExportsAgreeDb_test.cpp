// Every report window the menus open, refreshed on the demo's 2026 history as its button does, then written to
// CSV and PDF through its tools: the grid, the CSV and the PDF say the same. The grid's captions and cells, in the
// order the grid shows them, are in the CSV in the same place; each grid row's cells follow each other in the PDF's
// text, the rows in the grid's order. What a file's own layout writes otherwise is a field of its case.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <wx/datectrl.h>
#include <wx/odcombo.h>
#include <wx/toolbar.h>
#include "common/Seams.h"
#include "common/Text.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportFilters.h"
#include "common/report/ReportGrid.h"
#include "shell/FrameFixture.h"
#include "shell/MenuCommands.h"
#include "support/DialogInput.h"
#include "support/Golden.h"
#include "widgets/advtable/wxAdvTable.h"

namespace {

// A window's filters and what its files' own layouts do. The branch is "<CONSOLIDADO>" (all branches) where the
// window offers it; a period's pickers read the year's first day and today, the year and month fields stay as they
// open (the current ones), a single picker reads today or from (yyyymmdd).
struct ReportCase
{
    const char* window;  // the class its menu command opens
    int from = 0;
    std::function<void(wxDialog*)> more = nullptr; // any other filter, set as a user sets it
    bool ownHeader = false;   // the CSV header names the fields its own way (a fixed file layout): not read
    int pdfColumns = -1;      // the PDF prints only the first so many columns (its titles); -1 all
    std::set<size_t> pdfLeftOut = {}; // columns the PDF's own layout leaves out
    bool ownRows = false;     // the files write rows of their own between and after the grid's
    int marked = -1;          // the files may put a mark (a character) before this column's texts
    int csvColumns = -1;      // the CSV writes only the first so many columns; -1 all
    const char* separator = "|"; // of a CSV without a header line
    std::map<size_t, int> cut = {}; // columns the files keep cut to so many characters
};

// What one window showed and wrote.
struct Texts
{
    std::vector<std::string> captions; // empty for a table, whose captions are its header cells
    std::vector<std::vector<std::string>> rows;
};

template <class T> void Collect(wxWindow* window, std::vector<T*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        Collect(child, found);
    }
}

template <class T> std::vector<T*> All(wxWindow* window)
{
    std::vector<T*> found;
    Collect(window, found);
    return found;
}

std::string Trimmed(const wxString& text) { return Utf8(wxString(text).Trim(true).Trim(false)); }

// The ids of the refresh, PDF and CSV tools, by their labels (-1 when the window has none), and every label.
struct ReportTools
{
    int refresh = -1, pdf = -1, csv = -1;
    std::vector<std::string> labels;
};

ReportTools FindTools(wxDialog* dialog)
{
    ReportTools tools;
    for (wxToolBar* bar : All<wxToolBar>(dialog))
        for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
            const std::string label = Trimmed(tool->GetLabel());
            tools.labels.push_back(label);
            if (label == "F2-Actualizar" || label == "Actualizar") tools.refresh = tool->GetId();
            if (label == "PDF") tools.pdf = tool->GetId();
            if (label == "CSV") tools.csv = tool->GetId();
        }
    return tools;
}

wxDateTime Day(int yyyymmdd)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(yyyymmdd % 100),
                      static_cast<wxDateTime::Month>(yyyymmdd / 100 % 100 - 1), yyyymmdd / 10000);
}

void SetFilters(wxDialog* dialog, const ReportCase& c)
{
    for (wxOwnerDrawnComboBox* choice : All<wxOwnerDrawnComboBox>(dialog)) {
        const int consolidado = choice->FindString("<CONSOLIDADO>");
        if (consolidado != wxNOT_FOUND) PickEntry(choice, consolidado);
    }
    const std::vector<wxDatePickerCtrl*> pickers = All<wxDatePickerCtrl>(dialog);
    const wxDateTime today = wxDateTime::Today();
    for (size_t i = 0; i < pickers.size(); ++i) {
        wxDateTime date = today;
        if (pickers.size() >= 2 && i == 0) date = wxDateTime(1, wxDateTime::Jan, today.GetYear());
        else if (pickers.size() == 1 && c.from) date = Day(c.from);
        ChooseDate(pickers[i], date.GetYear(), date.GetMonth() + 1, date.GetDay());
    }
    if (c.more) c.more(dialog);
}

bool HasReportList(wxDialog* dialog) { return !All<ReportGridView>(dialog).empty() || !All<wxAdvTable>(dialog).empty(); }

// Picks the entry naming a bank account in the window's account list.
void PickBankAccount(wxDialog* dialog, const char* account)
{
    for (wxOwnerDrawnComboBox* choice : All<wxOwnerDrawnComboBox>(dialog)) {
        const int at = EntryStartingWith(choice, account);
        if (at >= 0) PickEntry(choice, at);
    }
}

Texts ShownTexts(wxDialog* dialog)
{
    Texts shown;
    for (ReportGridView* grid : All<ReportGridView>(dialog)) {
        // The columns in the order the grid shows them.
        std::vector<int> order;
        for (int at = 0; at < grid->GetNumberCols(); ++at) order.push_back(grid->GetColAt(at));
        for (int c : order) shown.captions.push_back(Utf8(grid->GetColLabelValue(c)));
        for (int r = 0; r < grid->GetNumberRows(); ++r) {
            std::vector<std::string> row;
            for (int c : order) row.push_back(Utf8(grid->GetCellValue(r, c)));
            shown.rows.push_back(row);
        }
        return shown;
    }
    for (wxAdvTable* table : All<wxAdvTable>(dialog)) {
        for (int r = 0; r < table->GetRowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < table->GetColCount(); ++c) row.push_back(Utf8(table->GetCellValue(r, c)));
            shown.rows.push_back(row);
        }
        return shown;
    }
    return shown;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// The CSV's lines as UTF-8, read in the file's own encoding.
std::vector<std::string> CsvLines(const std::string& path)
{
    const std::string bytes = FileBytes(path);
    const std::string text = CsvFileIsUtf8(wxString::FromUTF8(path.c_str())) ? bytes : Utf8(FromLatin1(bytes));
    std::vector<std::string> lines = Split(text, "\r\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// A caption compared as a file's header writes it: capitals, no accents, single blanks.
std::string HeaderForm(const std::string& utf8)
{
    wxString text = wxString::FromUTF8(utf8.c_str()).Upper();
    const wxString accented = wxString::FromUTF8("ÁÉÍÓÚÜ"), plain = "AEIOUU";
    for (size_t i = 0; i < accented.length(); ++i) text.Replace(accented[i], plain[i]);
    text.Replace(".", "");
    std::string out;
    for (char ch : Trimmed(text))
        if (ch != ' ' || (!out.empty() && out.back() != ' ')) out.push_back(ch);
    return out;
}

// Blanks as pdftotext -layout lays them: a run of them reads as one.
std::string OneBlank(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t') {
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
        } else {
            out.push_back(ch);
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string Bare(const std::string& text)
{
    const size_t from = text.find_first_not_of(' '), to = text.find_last_not_of(' ');
    return from == std::string::npos ? std::string() : text.substr(from, to - from + 1);
}

class ReportExportsAgree : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeFrame();
        ASSERT_TRUE(SessionConnected);
        ClearOpenedDocuments();
    }
    void TearDown() override
    {
        ClearOpenedDocuments();
        FrameTest::TearDown();
    }

    // Opens the window as its menu command does (the command's own factory; the module check is the menu's).
    static const MenuRow* RowOf(const char* window)
    {
        std::size_t count = 0;
        const MenuRow* rows = MenuTable(&count);
        for (std::size_t i = 0; i < count; ++i)
            if (rows[i].className && std::string(rows[i].className) == window) return &rows[i];
        return nullptr;
    }

    void Check(const ReportCase& c)
    {
        SCOPED_TRACE(c.window);
        const MenuRow* row = RowOf(c.window);
        ASSERT_NE(row, nullptr) << "no menu command opens it";
        BoxRecorder boxes;
        WindowPtr<wxDialog> dialog(row->open(m_frame));
        const ReportTools tools = FindTools(dialog.get());
        ASSERT_TRUE(tools.pdf >= 0 || tools.csv >= 0) << ::testing::PrintToString(tools.labels);
        ASSERT_TRUE(HasReportList(dialog.get())) << "no report grid";
        SetFilters(dialog.get(), c);
        // A window without a refresh tool fills as it opens.
        if (tools.refresh >= 0) SendCommand(dialog.get(), tools.refresh);
        const Texts shown = ShownTexts(dialog.get());
        ASSERT_FALSE(shown.rows.empty()) << "the filters show no rows: the case guards nothing";
        for (const auto& [column, length] : c.cut) EXPECT_LT(column, shown.rows[0].size());
        std::string csvPath, pdfPath;
        if (tools.csv >= 0) {
            ClearOpenedDocuments();
            SendCommand(dialog.get(), tools.csv);
            ASSERT_EQ(OpenedDocuments().size(), 1u) << "the CSV tool writes and opens its file";
            csvPath = Utf8(OpenedDocuments()[0]);
        }
        if (tools.pdf >= 0) {
            ClearOpenedDocuments();
            SendCommand(dialog.get(), tools.pdf);
            ASSERT_EQ(OpenedDocuments().size(), 1u) << "the PDF tool writes and opens its file";
            pdfPath = Utf8(OpenedDocuments()[0]);
        }
        EXPECT_TRUE(boxes.shown.empty()) << ::testing::PrintToString(boxes.shown);
        const Texts written = AsFilesWrite(shown, c);
        if (!csvPath.empty()) ExpectCsvAgrees(written, CsvLines(csvPath), csvPath, c);
        if (!pdfPath.empty()) ExpectPdfAgrees(written, pdfPath, c);
    }

    // The grid's texts as the files hold them: a column the store keeps cut, cut as long.
    static Texts AsFilesWrite(Texts shown, const ReportCase& c)
    {
        for (auto& row : shown.rows)
            for (const auto& [column, length] : c.cut)
                if (column < row.size()) row[column] = Utf8(wxString::FromUTF8(row[column].c_str()).Left(length));
        return shown;
    }

    static void ExpectCsvAgrees(const Texts& shown, const std::vector<std::string>& lines, const std::string& path,
                                const ReportCase& rules)
    {
        ASSERT_GE(lines.size(), shown.rows.size()) << path << ": fewer lines than grid rows";
        const size_t first = lines.size() - shown.rows.size();
        // The separator is the one the header joins the captions with.
        std::string separator = rules.separator;
        const size_t columns = rules.csvColumns >= 0 ? static_cast<size_t>(rules.csvColumns) : shown.captions.size();
        // A layout that ends every line with the separator leaves an empty field after the last.
        auto fieldsOf = [&](const std::string& line) {
            std::vector<std::string> fields = Split(line, separator);
            if (fields.size() == columns + 1 && fields.back().empty()) fields.pop_back();
            return fields;
        };
        if (first > 0 && !shown.captions.empty() && !rules.ownHeader) {
            const std::string& header = lines[first - 1];
            for (const char* s : {"|", ",", ";", "\t"})
                if (Split(header, s).size() >= columns && Split(header, s).size() <= columns + 1) separator = s;
            const std::vector<std::string> fields = fieldsOf(header);
            EXPECT_EQ(fields.size(), columns) << path << " header: " << header;
            for (size_t c = 0; c < columns; ++c)
                EXPECT_EQ(c < fields.size() ? HeaderForm(fields[c]) : "(none)", HeaderForm(shown.captions[c]))
                    << path << " header, column " << c;
        }
        int reported = 0;
        if (rules.ownRows) {
            // Each grid row is a later line of the file, its fields as shown but for the blanks around them.
            size_t next = 0;
            for (size_t r = 0; r < shown.rows.size() && reported < 5; ++r) {
                auto same = [&](const std::string& line) {
                    const std::vector<std::string> fields = fieldsOf(line);
                    if (fields.size() < shown.rows[r].size()) return false;
                    for (size_t c = 0; c < shown.rows[r].size(); ++c)
                        if (Bare(fields[c]) != Bare(shown.rows[r][c]) &&
                            (static_cast<int>(c) != rules.marked || fields[c].empty() ||
                             Bare(fields[c].substr(1)) != Bare(shown.rows[r][c])))
                            return false;
                    return true;
                };
                size_t at = next;
                while (at < lines.size() && !same(lines[at])) ++at;
                if (at == lines.size()) {
                    ADD_FAILURE() << path << " row " << r << " is not a later line of the file: "
                                  << ::testing::PrintToString(shown.rows[r]);
                    ++reported;
                    continue;
                }
                next = at + 1;
            }
            return;
        }
        for (size_t r = 0; r < shown.rows.size() && reported < 5; ++r) {
            const std::vector<std::string> fields = fieldsOf(lines[first + r]);
            if (fields.size() != columns)
                ADD_FAILURE() << path << " row " << r << " has " << fields.size() << " fields: " << lines[first + r];
            for (size_t c = 0; c < std::min(columns, shown.rows[r].size()); ++c) {
                const std::string written = c < fields.size() ? fields[c] : "(none)";
                if (written == shown.rows[r][c]) continue;
                ADD_FAILURE() << path << " row " << r << " column " << c << ": grid \"" << shown.rows[r][c]
                              << "\", CSV \"" << written << "\"";
                if (++reported == 5) break;
            }
        }
    }

    // The PDF's text in the order it was drawn (pdftotext -raw), lines joined: each row's cells come one after the
    // other, within about the row's own length, and the rows in the grid's order; what lies between two rows (a
    // rule, a page's titles and captions) is passed over.
    static void ExpectPdfAgrees(const Texts& shown, const std::string& path, const ReportCase& rules)
    {
        std::string text = OneBlank(CommandOutput("pdftotext -raw -enc UTF-8 '" + path + "' - 2>/dev/null"));
        std::replace(text.begin(), text.end(), '\n', ' ');
        text = OneBlank(text);
        size_t next = 0;
        int reported = 0;
        for (size_t r = 0; r < shown.rows.size() && reported < 5; ++r) {
            std::vector<std::string> cells;
            size_t length = 0;
            for (size_t c = 0; c < shown.rows[r].size(); ++c) {
                if (rules.pdfColumns >= 0 && static_cast<int>(c) >= rules.pdfColumns) break;
                const std::string cell = OneBlank(shown.rows[r][c]);
                if (rules.pdfLeftOut.count(c)) continue;
                length += cell.size() + 2;
                if (!cell.empty()) cells.push_back(cell);
            }
            if (cells.empty()) continue; // a blank row leaves no text
            // The first place from which the row's cells follow each other closely.
            size_t from = text.find(cells[0], next), at = std::string::npos;
            for (; from != std::string::npos; from = text.find(cells[0], from + 1)) {
                at = from;
                for (size_t k = 0; k < cells.size() && at != std::string::npos && at - from <= length + 8; ++k) {
                    at = text.find(cells[k], at);
                    if (at != std::string::npos) at += cells[k].size();
                }
                if (at != std::string::npos && at - from <= length + 8) break;
            }
            if (from == std::string::npos) {
                ADD_FAILURE() << path << " row " << r << " is not whole in the PDF: " << ::testing::PrintToString(cells)
                              << "\nthe PDF from there: " << text.substr(std::min(text.size(), next), 300);
                ++reported;
                continue;
            }
            next = at;
        }
    }

    void CheckAll(const std::vector<ReportCase>& cases)
    {
        TestDirectory dir;
        for (const ReportCase& c : cases) {
            // Each window's files in a folder of its own, left for inspection.
            const wxString folder = wxGetCwd();
            wxMkdir(c.window);
            wxSetWorkingDirectory(c.window);
            Check(c);
            wxSetWorkingDirectory(folder);
        }
    }
};

// The CSV header of a fixed file layout names the fields its own way: only the rows are compared.
ReportCase OwnHeader(const char* window)
{
    ReportCase c{window};
    c.ownHeader = true;
    return c;
}

// The BBVA account's movements of the current month (the demo's reconciliation).
void PickBbva(wxDialog* dialog) { PickBankAccount(dialog, "0198765432"); }

std::vector<ReportCase> CashCases()
{
    ReportCase altasBajas = OwnHeader("dlgAltasBajasGrid");
    // The page holds the columns up to the reason of leaving, which runs past the page's edge when long.
    altasBajas.pdfColumns = 8;
    ReportCase tabulacion = OwnHeader("dlgTabulacionGrid");
    tabulacion.from = 20260922; // the demo's day at the head office's till
    ReportCase conciliacion{"dlgConciliacion"}, movimientos{"dlgRMovsTesoreria"};
    conciliacion.more = movimientos.more = PickBbva;
    // The reconciliation's page leaves out the movement's id and branch and marks a reconciled one with "*".
    conciliacion.pdfLeftOut = {0, 1, 10, 11};
    return {
        altasBajas,
        tabulacion,
        {"dlgEstadisticoGrid"},
        {"dlgFoliosGrid"},
        OwnHeader("dlgParteSocialGrid"),
        {"dlgSaldosClientesGrid"},
        {"dlgRAnaliticoMovs"},
        conciliacion,
        movimientos,
    };
}

std::vector<ReportCase> LoanCases()
{
    ReportCase saldos = OwnHeader("dlgSaldosPrestamosGrid");
    saldos.pdfColumns = 27; // the page leaves out the last two columns
    ReportCase patmir = OwnHeader("dlgRPatmir");
    patmir.separator = ",";
    ReportCase buroF{"dlgBuroF"};
    buroF.separator = ",";
    buroF.csvColumns = 50; // the trailer's columns serve the tape alone
    ReportCase cartas{"dlgCartasCobranza"};
    cartas.csvColumns = 22; // the letter's fields; the rest serve the window
    ReportCase monitoreo{"dlgMonitoreoOperaciones"};
    monitoreo.csvColumns = monitoreo.pdfColumns = 5; // the alert's rule and level are the window's own
    ReportCase cobranza{"dlgCobranzaEsperada"};
    cobranza.cut = {{1, 28}}; // the files keep the company's first 28 characters
    ReportCase gestion{"dlgRGestion"};
    gestion.pdfColumns = 8; // the result, last, runs past the page's edge when long
    return {
        saldos,
        OwnHeader("dlgPrestamosGrid"),
        OwnHeader("dlgCirculoF"),
        OwnHeader("dlgSaldosPrestamos2"),
        OwnHeader("dlgPrestamosAseguradora"),
        {"dlgPrestamosFinanciera"},
        patmir,
        buroF,
        OwnHeader("dlgBuroM"),
        {"dlgRSaldosInversiones"},
        {"dlgRInversiones"},
        cartas,
        OwnHeader("dlgRecuperacionFecha"),
        cobranza,
        {"dlgCarteraVencidaGrid"},
        {"dlgRTablonAvisos"},
        {"dlgRBonificaciones"},
        gestion,
        monitoreo,
        OwnHeader("dlgROPR"),
        OwnHeader("dlgROPI"),
        {"dlgRValorDolar"},
        {"dlgAnalisisAlertas"},
        {"dlgRRiesgoComun"},
    };
}

std::vector<ReportCase> LedgerCases()
{
    // The files add the sums and the signatures after the accounts.
    ReportCase balanza = OwnHeader("dlgBalanzaGrid");
    balanza.ownRows = true;
    balanza.marked = 1; // "*" before the name of a postable account
    // The files put a blank line after each account's movements.
    ReportCase auxiliar = OwnHeader("dlgReporteAuxiliarMov"), auditoria = OwnHeader("dlgReporteAuxiliarMovAudi");
    auxiliar.ownRows = auditoria.ownRows = true;
    return {
        {"dlgREstadoEntidad"},
        {"dlgDevengamientoAhorro"},
        {"dlgDevengamientoInversion"},
        balanza,
        {"dlgBalanceGralxEjercicioGrid"},
        {"dlgBalanceGralxSucursalGrid"},
        {"dlgEdoResultadosEj"},
        {"dlgEdoResultadosSuc"},
        OwnHeader("dlgReporteCatalogo"),
        auxiliar,
        OwnHeader("dlgReporteDiario"),
        {"dlgRAnexosdelCatalogo"},
        {"dlgRLibrodeMayor"},
        {"dlgSaldoCtasGrid"},
        {"dlgRValidacionCifras"},
        auditoria,
    };
}

std::vector<ReportCase> RegulatoryCases()
{
    return {
        {"dlgR01A0111"},
        OwnHeader("dlgR04C0451"),
        {"dlgR08B0821"},
        {"dlgR09C0922"},
        OwnHeader("dlgRProductosCaptacion"),
        OwnHeader("dlgRAnaliticoCaptacion"),
        OwnHeader("dlgRCaptacionComite"),
        OwnHeader("dlgRProductosColocacion"),
        OwnHeader("dlgRAnaliticoCreditos"),
        OwnHeader("dlgRCarteraComite"),
        OwnHeader("dlgRCaptacionSocial"),
        OwnHeader("dlgRCaptacionComite2"),
        OwnHeader("dlgRCarteraComite2"),
    };
}

// Menu windows with a report grid and an export that are no case, and why.
const std::map<std::string, const char*> kNoCase = {
    {"dlgROPP", "the demo holds no worrying operation"},
    {"dlgRInteresDev", "the demo runs no loan accrual"},
    {"dlgDevengamientoPrestamo", "its PDF is of the accrual it saves"},
};

} // namespace

// One suite a subsystem, each its own process within its time.
class CashReportExports : public ReportExportsAgree
{
};
class LoanReportExports : public ReportExportsAgree
{
};
class LedgerReportExports : public ReportExportsAgree
{
};
class RegulatoryReportExports : public ReportExportsAgree
{
};

TEST_F(CashReportExports, GridCsvAndPdfSayTheSame) { CheckAll(CashCases()); }
TEST_F(LoanReportExports, GridCsvAndPdfSayTheSame) { CheckAll(LoanCases()); }
TEST_F(LedgerReportExports, GridCsvAndPdfSayTheSame) { CheckAll(LedgerCases()); }
TEST_F(RegulatoryReportExports, GridCsvAndPdfSayTheSame) { CheckAll(RegulatoryCases()); }

// Every window of the menus with a report grid and a PDF or CSV tool is a case or named with its reason.
TEST_F(RegulatoryReportExports, EveryMenuWindowWithAnExportedGridIsACase)
{
    std::set<std::string> cases;
    for (const auto& list : {CashCases(), LoanCases(), LedgerCases(), RegulatoryCases()})
        for (const ReportCase& c : list) cases.insert(c.window);
    std::size_t count = 0;
    const MenuRow* rows = MenuTable(&count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!rows[i].className || !rows[i].open) continue;
        const std::string name = rows[i].className;
        BoxRecorder boxes;
        WindowPtr<wxDialog> dialog(rows[i].open(m_frame));
        const ReportTools tools = FindTools(dialog.get());
        const bool exported = (tools.pdf >= 0 || tools.csv >= 0) && HasReportList(dialog.get());
        EXPECT_EQ(exported, cases.count(name) + kNoCase.count(name) > 0) << name;
    }
}
