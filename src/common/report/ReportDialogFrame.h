// ReportDialogFrame: what every report window shares, held by the window (which derives from wxDialog) as
// one member. It lays out the filter box, the toolbar and the grid, binds the standard commands, fills the
// grid and the row store from the report's function, and writes the PDF and CSV files from the store.
//
// A report window adds its filter controls, states its columns, query, title and files, then calls Finish:
//
//     m_report.AddLabel("Sucursal:");
//     m_sucursal = m_report.AddBranchChoice();
//     ...
//     m_report.SetColumns({{"Clave", 100}, {"Saldo", 120, ReportCell::Amount}});
//     m_report.SetQuery([this] { return FormatCommand("select * from rsaldos(%i, '%s');", m_report.BranchId(), ...); });
//     m_report.SetTitle([this] { return "SALDOS AL " + ...; });
//     m_report.SetPdf({"saldos.pdf", ReportPage::Portrait, ReportWriter::Table, {"CLAVE", "SALDO"}, {20, 20}, {0, 2}});
//     m_report.SetCsv("saldos.csv", "CLAVE|SALDO");
//     m_report.Finish();
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportFilters.h"
#include "common/report/ReportGrid.h"
#include "common/report/ReportRowStore.h"
#include "common/report/ReportTable.h"
#include "common/report/ResultGridTable.h"
#include "common/Result.h"
#include "model/cCliente.h"

// The style of a report window: the default dialog frame with a resize border.
const long kReportDialogStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;

// Where the refresh tool writes its "Actualizando datos" line: after the fill, before it, or not at all.
enum class RefreshLog { After, Before, None };

// The ids and shape of a report window. The defaults are the numbered-id layout; the small-id layout uses
// refresh 0, PDF 1, CSV 2, labels 3, branch 4, a 2-pixel border, twelve filter columns and a growing grid.
struct ReportFrameLayout
{
    int filterColumns = 6;
    int border = 5;       // around the filter box
    int labelId = 10004;  // static texts and plain text fields
    int branchId = 10008;
    int refreshId = 10007; // -1: no refresh tool (and no F2)
    int pdfId = 10005;    // -1: no PDF tool
    int csvId = 10006;    // -1: no CSV tool
    int helpId = -1;      // the command F1 sends; -1: none
    int helpTopic = 263;  // -1: the command does nothing
    bool accelerators = true; // F1 and F2
    bool refreshKey = true;   // F2 refreshes
    bool focusGrid = true;
    bool gridGrows = false;   // the grid takes the dialog's growth (small-id layout)
    bool toolbarFirst = false; // the toolbar above the filter box instead of below it
    wxSize gridSize = wxSize(880, 400);
    bool advTable = false;    // the rows show in a wxAdvTable (check-box and hidden columns, no sums row), not a grid
    bool tableColumnsResize = false; // advTable: the user widens columns by dragging their headers' borders
    // The rows stay in the refresh's result and each text is made when the list draws it or an export
    // writes it, so a list of tens of thousands of rows refreshes in about the time of its query (no sums row).
    bool rowsFromResult = false;
    bool gridInBox = false;   // the grid inside a static box without a label, 5 pixels around it
    RefreshLog refreshLog = RefreshLog::After;
    wxString refreshLogText = "Actualizando datos";
    wxString fillLogText = "Llena Grid"; // the line every fill starts with
    // The branch id follows the picks in the branch choice (echoing "Sucursal" and, when a branch matched,
    // "Sucursal <id>"), starting on the login branch; the fill sends it as it stands, without a lookup.
    bool branchFromPick = false;
    // The grid's cells can be edited; an edit shows in the grid only, never in the row store or a file.
    bool editableGrid = false;
    // The toolbar's tools by id, left to right, the standard ones and the window's own (AddTool) mixed as
    // the window lists them; a separator stands between two tools. Empty: refresh, PDF, CSV, then the
    // window's own in the order added. Ids of tools the window does not have are passed over.
    std::vector<int> toolOrder;
    wxString refreshLabel = " F2-Actualizar", refreshHelp = "Actualizar";
    wxString pdfLabel = " PDF", pdfHelp = "PDF";
    wxString csvLabel = " CSV", csvHelp = "CSV";

    // The tools labelled and explained "F2-Actualizar", "PDF" and "CSV", without the leading blank.
    void UnspacedToolLabels()
    {
        refreshLabel = refreshHelp = "F2-Actualizar";
        pdfLabel = pdfHelp = "PDF";
        csvLabel = csvHelp = "CSV";
    }
};

// The small-id layout: refresh 0, PDF 1, CSV 2, static texts and plain fields 3, branch 4, twelve filter
// columns, a 2-pixel border and a grid that takes the window's growth; no help command.
ReportFrameLayout SmallIdReportLayout();

// The columns of a report whose file names its fields otherwise than the grid's captions: pairs of a caption
// and a field name (UTF-8), each column so many pixels wide; the names, joined by the layout's separator,
// become the layout's header.
std::vector<ReportColumn> CaptionedColumns(const std::vector<std::pair<const char*, const char*>>& captionsAndNames,
                                           CsvLayout& csv, int width = 100);

class ReportDialogFrame
{
public:
    explicit ReportDialogFrame(wxDialog* dialog, const ReportFrameLayout& layout = ReportFrameLayout());
    ~ReportDialogFrame();
    ReportDialogFrame(const ReportDialogFrame&) = delete;
    ReportDialogFrame& operator=(const ReportDialogFrame&) = delete;

    // Filter controls, left to right and row by row in the filter grid; each cell vertically centred with a
    // 2-pixel border. FilterParent is the parent of any other control a window adds with AddControl.
    wxWindow* FilterParent() const;
    wxStaticText* AddLabel(const wxString& text, bool rightAligned = true);
    void AddBlank();
    void AddControl(wxWindow* control);
    void AddSizer(wxSizer* sizer);
    wxOwnerDrawnComboBox* AddBranchChoice(int width = 200);
    // A read-only list whose selection writes logWord to the echo (nothing when empty) and refreshes nothing.
    wxOwnerDrawnComboBox* AddChoice(int id, int width, const wxArrayString& entries, const wxString& logWord);
    wxDatePickerCtrl* AddDatePicker(int id);
    // A check box without a label of its own (the label before it says what it is).
    wxCheckBox* AddCheckBox(int id);
    // An account choice of the ledger reports: the chart's list with its "Buscar" tool, which runs the account
    // search into it (a search closed without a pick changes nothing). A selection writes logWord to the echo
    // (nothing when empty), and with logCode the chosen code after it, the line left open unless codeLineEnd.
    wxOwnerDrawnComboBox* AddAccountChoice(int choiceId, int toolId, const wxString& logWord, bool logCode = false,
                                           bool codeLineEnd = false);
    wxTextCtrl* AddTextField(int maxLength, int widthUnits, const wxString& initial = wxString(), long style = 0);
    wxTextCtrl* AddYearField();   // "%i" of the current year, 5 characters, 6 units
    wxTextCtrl* AddPeriodField(); // the current month, 3 characters, 4 units
    // The row of a month's report: "Sucursal:" and the branch choice, "     Ejercicio:" and the year field,
    // "     Periodo:" and the month field; returns the two fields.
    std::pair<wxTextCtrl*, wxTextCtrl*> AddBranchYearPeriod();
    // The row of a report at one date: "Sucursal:" and the branch choice, dateLabel and the date's picker;
    // returns the picker.
    wxDatePickerCtrl* AddBranchDate(int dateId, const wxString& dateLabel = "Fecha:");
    // The row of a period's report: "Sucursal:" and the branch choice, "     Fecha Inicial:" and its picker,
    // the final date's label (finalLabel) and its picker; returns the two pickers.
    std::pair<wxDatePickerCtrl*, wxDatePickerCtrl*> AddBranchDateRange(int fromId, int toId,
                                                                       const wxString& finalLabel = "     Fecha Final:");
    // A client-key field with its " F3 Buscar" tool, which runs ClientKeyLookup into clienteId; after, when
    // given, receives each lookup's outcome and the client found (cleared when none), so that the window can
    // show it or clear what showed the previous one.
    using ClientKeyAfter = std::function<void(ClientKeyResult, const cCliente&)>;
    wxTextCtrl* AddClientKeyField(int toolId, long* clienteId, ClientKeyAfter after = ClientKeyAfter());
    // The key range of a report row: "De la Clave:" and "     A la Clave:" with their fields and tools (each
    // lookup into clienteId), then two blank cells. The report reads the two fields' texts.
    std::pair<wxTextCtrl*, wxTextCtrl*> AddClientKeyRange(int fromToolId, int toToolId, long* clienteId);
    // The loan row of a portfolio report: "Gestor:" and the collectors ("<TODOS>" and every user, echoing
    // "Promotor"), "     Clasificación:" and the credit classifications ("Clasificacion"), "     Producto:" and
    // the loan products ("Saldos Prestamos"); 250, 300 and 300 pixels wide.
    struct LoanChoices
    {
        wxOwnerDrawnComboBox* gestor;
        wxOwnerDrawnComboBox* clasificacion;
        wxOwnerDrawnComboBox* producto;
    };
    LoanChoices AddLoanChoices(int gestorId, int clasificacionId, int productoId);
    // The employer list of a report ("<TODOS>" and every company), so many pixels wide. A choice echoes its
    // position and, when it names a company, "Empresa " and its id; it sets *empresaId (0: no company).
    wxOwnerDrawnComboBox* AddCompanyChoice(int id, int32_t* empresaId, int width = 250);

    // What the report is.
    void SetColumns(std::vector<ReportColumn> columns);
    void SetTotals(ReportTotals totals) { m_totals = std::move(totals); }
    // Paints whole grid rows by their result row at each fill (the grid only; not with rowsFromResult or
    // advTable).
    void SetRowColour(ReportRowColour rowColour) { m_rowColour = std::move(rowColour); }
    // The report call, built when the fill runs (after the branch id is known).
    void SetQuery(std::function<std::string()> query) { m_query = std::move(query); }
    // The PDF title from the filters; taken at each successful fill.
    void SetTitle(std::function<wxString()> title) { m_title = std::move(title); }
    void SetPdf(ReportPdfLayout pdf) { m_pdf = std::move(pdf); }
    void SetCsv(const wxString& fileName, const CsvLayout& csv)
    {
        m_csvFile = fileName;
        m_csv = csv;
    }
    void SetCsv(const wxString& fileName, const wxString& header)
    {
        m_csvFile = fileName;
        m_csv = CsvLayout();
        m_csv.header = header;
    }
    // A tool of the window's own, after the standard ones with a separator before it (or where the
    // layout's toolOrder puts it); its command runs handler. Added before Finish.
    void AddTool(int id, const wxString& label, const wxString& help, const char* picture,
                 std::function<void()> handler);
    // Runs after each refresh that succeeded, once its rows are in the store: the place to keep what else of
    // that refresh an export needs (a date for a file name, say).
    void SetAfterFill(std::function<void()> afterFill) { m_afterFill = std::move(afterFill); }
    // Runs at the start of every refresh, before anything is queried: the place to empty what else the
    // window keeps of the refresh before (a tape, say), so that a failed refresh leaves nothing behind.
    void SetBeforeFill(std::function<void()> beforeFill) { m_beforeFill = std::move(beforeFill); }
    // From the after-fill hook: rows the window makes from the fill's own (a totals row of its own rule, a
    // signature block), added after them to the row store, of which the first `shown` show in the grid too;
    // the exports write them all. Not with rowsFromResult or advTable.
    void AppendRows(const ReportRows& rows, size_t shown);
    // From the after-fill hook: the store's rows, for texts the window works out over the fill's own (a
    // running balance); the grid shows them as changed. Not with rowsFromResult or advTable.
    ReportRowStore& EditRows() { return m_rows; }
    // Draws a grid cell's text in red (a negative amount the window worked out itself).
    void MarkNegative(int row, int col);
    // The rows the PDF and CSV write, made from the store when they run (a blank line after each group, say);
    // unset, they write the store as it is.
    void SetExportRows(std::function<ReportRows(const ReportRowStore&)> exportRows)
    {
        m_exportRows = std::move(exportRows);
    }
    // With advTable: called with the row and column of a cell the user changed (a tick), once it is stored.
    void SetAfterChange(std::function<void(int row, int col)> afterChange) { m_afterChange = std::move(afterChange); }
    // Lists of the window's own that the same refresh fills: shown in a row between the toolbar and the grid
    // (the sizer, added before Finish); fill runs their commands and fills them before the frame's own query,
    // raising the server's message as the frame's does; clear empties them at the start of every refresh and
    // after a refresh that failed, so no list keeps rows of an earlier one.
    void SetListsAbove(wxSizer* row) { m_listsAbove = row; }
    void SetOtherLists(std::function<void()> fill, std::function<void()> clear)
    {
        m_fillOthers = std::move(fill);
        m_clearOthers = std::move(clear);
    }
    // A fill of the window's own in place of the query, for a report whose rows are not one query's rows as they
    // come (blocks dealt out into columns, several calls): it runs its commands (a failure raises the server's
    // message) and returns the rows, each with the texts of the columns in order. The frame clears, shows them
    // in the grid (an Amount column's negative texts in red; its texts are shown as given, so an empty one stays
    // empty), keeps them as the row store and exports them; after a failure the store stays empty. Not with
    // rowsFromResult or advTable.
    void SetOwnFill(std::function<ReportRows()> fill) { m_ownFill = std::move(fill); }
    // Adds the toolbar and the grid, sizes and centres the window, installs the keys, binds the commands.
    void Finish();

    // The commands. Fill tells whether the refresh succeeded (on failure the message was shown).
    bool Fill();
    // The refresh tool's command: the fill with the "Actualizando datos" line where the layout puts it.
    bool Refresh();
    bool ExportPdf();
    bool ExportCsv();

    wxDialog* Dialog() const { return m_dialog; }
    wxGrid* Grid() const { return m_grid; }         // null with advTable
    wxAdvTable* Table() const { return m_table; }   // null without advTable
    wxToolBar* ToolBar() const { return m_toolbar; }
    wxOwnerDrawnComboBox* BranchChoice() const { return m_branch; }
    // The texts of the last fill's rows (made from the result when the window keeps it).
    const ReportRowStore& Rows() const;
    int32_t BranchId() const { return m_branchId; }
    // The row last clicked, moved to by the cursor or whose label was clicked; -1 after each fill.
    int ClickedRow() const { return m_clickedRow; }
    // The rows in the store come from a refresh that succeeded; the last refresh failed (nothing to export).
    // Before the first refresh both are false.
    bool Filled() const { return m_filled; }
    bool FillFailed() const { return m_failed; }
    // The title the PDF will carry: the one of the last successful fill, else the filters' current one.
    wxString Title() const;

private:
    void AddCell(wxWindow* control);
    void OnKey(wxKeyEvent& event);
    void ShowOwnRows(ReportRows rows);
    void ClearGridRows();

    wxDialog* m_dialog;
    ReportFrameLayout m_layout;
    wxBoxSizer* m_top;
    wxStaticBoxSizer* m_filterBox;
    wxFlexGridSizer* m_filters;
    wxToolBar* m_toolbar = nullptr;
    wxGrid* m_grid = nullptr;
    wxAdvTable* m_table = nullptr;
    wxOwnerDrawnComboBox* m_branch = nullptr;

    std::vector<ReportColumn> m_columns;
    ReportTotals m_totals;
    ReportRowColour m_rowColour;
    std::function<std::string()> m_query;
    std::function<wxString()> m_title;
    ReportPdfLayout m_pdf;
    wxString m_csvFile;
    CsvLayout m_csv;

    struct ExtraTool
    {
        int id;
        wxString label, help;
        const char* picture;
        std::function<void()> handler;
    };
    std::vector<ExtraTool> m_tools;
    std::function<void()> m_afterFill;
    std::function<void()> m_beforeFill;
    std::function<void(int, int)> m_afterChange;
    wxSizer* m_listsAbove = nullptr;
    std::function<void()> m_fillOthers, m_clearOthers;
    std::function<ReportRows(const ReportRowStore&)> m_exportRows;
    std::function<ReportRows()> m_ownFill;

    mutable ReportRowStore m_rows;
    mutable bool m_rowsMade = true;  // false while the rows are still only in the kept result
    ResultGridTable* m_resultTable = nullptr; // the grid's table with rowsFromResult, which keeps the result
    ReportGridTable* m_storeTable = nullptr;  // the grid's table over the row store otherwise
    ReportGridView* m_view = nullptr;         // the grid, when its rows can be written over in place
    OwnedResult m_tableResult;                // the result the wxAdvTable shows with rowsFromResult
    ReportRowStore m_spare; // the rows of the refresh before, whose texts the next one writes over
    int32_t m_branchId = 0;
    int m_clickedRow = -1;
    bool m_filled = false; // the rows come from a successful fill
    bool m_failed = false; // the last fill failed
    wxString m_filledTitle;
};
