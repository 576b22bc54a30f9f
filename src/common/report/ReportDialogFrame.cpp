// The shared report window: layout, standard commands, fill and exports.
#include "common/report/ReportDialogFrame.h"
#include "common/AccountChoice.h"
#include <algorithm>
#include <memory>
#include <wx/statbox.h>
#include "common/Globals.h"
#include "common/GridRow.h"
#include "common/Guarded.h"
#include "common/cImporte.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/Help.h"

// Only the filter box and its sizers are made here, so that the Add calls have somewhere to put
// their controls. The toolbar and the list wait for Finish, because their shape depends on the
// columns and tools stated in between.
ReportDialogFrame::ReportDialogFrame(wxDialog* dialog, const ReportFrameLayout& layout)
    : m_dialog(dialog), m_layout(layout)
{
    // Otherwise the id stays 0 until Fill looks it up from the branch choice.
    if (m_layout.branchFromPick) m_branchId = gSucursalID;
    m_top = new wxBoxSizer(wxVERTICAL);
    m_filterBox = new wxStaticBoxSizer(wxVERTICAL, m_dialog, wxEmptyString);
    m_filters = new wxFlexGridSizer(m_layout.filterColumns, 0, 0);
    m_filters->AddGrowableCol(0);
    m_filterBox->Add(m_filters);
    m_top->Add(m_filterBox, wxSizerFlags().CentreHorizontal().Border(wxALL, m_layout.border));
    m_dialog->SetSizer(m_top);
}

ReportDialogFrame::~ReportDialogFrame()
{
    // The table, a child of the window, outlives the row store and the result it shows.
    if (m_table) static_cast<ReportTableModel*>(m_table->m_model)->Detach();
}

// The controls are children of the static box rather than of the dialog, as wxWidgets advises for
// what stands inside a wxStaticBoxSizer.
wxWindow* ReportDialogFrame::FilterParent() const { return m_filterBox->GetStaticBox(); }

void ReportDialogFrame::AddCell(wxWindow* control)
{
    m_filters->Add(control, wxSizerFlags().CentreVertical().Border(wxALL, 2));
}

void ReportDialogFrame::AddControl(wxWindow* control) { AddCell(control); }

// No border is given here, unlike AddCell: a composite cell brings its own, as the key field in
// AddClientKeyField does.
void ReportDialogFrame::AddSizer(wxSizer* sizer) { m_filters->Add(sizer, wxSizerFlags().Expand()); }

// Labels and plain text fields all carry labelId, so the id tells none of them apart. A window
// that needs one later must keep the returned pointer.
wxStaticText* ReportDialogFrame::AddLabel(const wxString& text, bool rightAligned)
{
    auto* label = new wxStaticText(FilterParent(), m_layout.labelId, text, wxDefaultPosition, wxDefaultSize,
                                   rightAligned ? wxALIGN_RIGHT : wxALIGN_LEFT);
    wxSizerFlags flags = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    if (rightAligned) flags.Right();
    m_filters->Add(label, flags);
    return label;
}

// A label of one space still takes up a cell, which keeps the controls after it in their columns.
void ReportDialogFrame::AddBlank() { AddLabel(" "); }

// The choice is kept in m_branch, which Fill reads on each run. The handlers sit on the dialog and
// are told apart by branchId, since command events travel up from the control to its window.
wxOwnerDrawnComboBox* ReportDialogFrame::AddBranchChoice(int width)
{
    m_branch = MakeBranchChoice(FilterParent(), m_layout.branchId, width);
    AddCell(m_branch);
    if (!m_layout.branchFromPick) {
        m_dialog->Bind(wxEVT_COMBOBOX, [](wxCommandEvent&) { LogLine("Sucursal"); }, m_layout.branchId);
        return m_branch;
    }
    m_dialog->Bind(
        wxEVT_COMBOBOX,
        [this](wxCommandEvent&) {
            LogLine("Sucursal");
            // A name that matches no branch gives 0, which replaces the earlier id and is what the
            // next fill sends. Picking branch 3 logs "Sucursal" and then "Sucursal 3"; without a
            // match only the first line appears.
            m_branchId = SucursalIDFromName(m_branch->GetValue());
            if (m_branchId != 0) LogLine("Sucursal " + std::to_string(m_branchId));
        },
        m_layout.branchId);
    return m_branch;
}

wxOwnerDrawnComboBox* ReportDialogFrame::AddAccountChoice(int choiceId, int toolId, const wxString& logWord,
                                                          bool logCode, bool codeLineEnd)
{
    const AccountChoiceField field =
        MakeAccountChoiceField(FilterParent(), choiceId, toolId, AccountChoiceEntries());
    AddSizer(field.cell);
    wxOwnerDrawnComboBox* choice = field.choice;
    const std::string word = ToLatin1CString(logWord);
    m_dialog->Bind(
        wxEVT_COMBOBOX,
        [word, choice, logCode, codeLineEnd](wxCommandEvent&) {
            // An empty word silences the code as well, even with logCode set.
            if (word.empty()) return;
            if (!logCode) {
                LogLine(word);
                return;
            }
            // With the word "Cuenta" and code 1101 this writes "Cuenta", a line break and "1101".
            // Without codeLineEnd, whatever is logged next continues on the line of the code,
            // though the text is flushed either way.
            QueryLog() << word << '\n' << AccountCodeOf(choice->GetValue());
            if (codeLineEnd)
                QueryLog() << '\n' << std::flush;
            else
                QueryLog() << std::flush;
        },
        choiceId);
    m_dialog->Bind(wxEVT_TOOL, [this, choice](wxCommandEvent&) { SearchAccountInto(m_dialog, choice); }, toolId);
    return choice;
}

wxOwnerDrawnComboBox* ReportDialogFrame::AddChoice(int id, int width, const wxArrayString& entries,
                                                   const wxString& logWord)
{
    wxOwnerDrawnComboBox* choice = MakeReportChoice(FilterParent(), id, width, entries);
    AddCell(choice);
    const std::string word = ToLatin1CString(logWord);
    if (!word.empty()) m_dialog->Bind(wxEVT_COMBOBOX, [word](wxCommandEvent&) { LogLine(word); }, id);
    return choice;
}

wxDatePickerCtrl* ReportDialogFrame::AddDatePicker(int id)
{
    wxDatePickerCtrl* picker = MakeReportDatePicker(FilterParent(), id);
    AddCell(picker);
    return picker;
}

wxCheckBox* ReportDialogFrame::AddCheckBox(int id)
{
    auto* box = new wxCheckBox(FilterParent(), id, wxEmptyString);
    AddCell(box);
    return box;
}

wxTextCtrl* ReportDialogFrame::AddTextField(int maxLength, int widthUnits, const wxString& initial, long style)
{
    wxTextCtrl* text = MakeReportTextField(FilterParent(), m_layout.labelId, maxLength, widthUnits, initial, style);
    AddCell(text);
    return text;
}

wxTextCtrl* ReportDialogFrame::AddYearField() { return AddTextField(5, 6, CurrentYearText()); }

wxTextCtrl* ReportDialogFrame::AddPeriodField() { return AddTextField(3, 4, CurrentMonthText()); }

// The calls fill the grid from left to right, so their order is the order on screen. Three labels
// and three controls make six cells, exactly one row at the default filterColumns of 6.
std::pair<wxTextCtrl*, wxTextCtrl*> ReportDialogFrame::AddBranchYearPeriod()
{
    AddLabel("Sucursal:");
    AddBranchChoice();
    AddLabel("     Ejercicio:", false);
    wxTextCtrl* year = AddYearField();
    AddLabel("     Periodo:", false);
    return {year, AddPeriodField()};
}

wxDatePickerCtrl* ReportDialogFrame::AddBranchDate(int dateId, const wxString& dateLabel)
{
    AddLabel("Sucursal:");
    AddBranchChoice();
    AddLabel(dateLabel);
    return AddDatePicker(dateId);
}

ReportFrameLayout SmallIdReportLayout()
{
    ReportFrameLayout layout;
    layout.refreshId = 0;
    layout.pdfId = 1;
    layout.csvId = 2;
    layout.labelId = 3;
    layout.branchId = 4;
    layout.filterColumns = 12;
    layout.border = 2;
    layout.gridGrows = true;
    layout.helpId = -1;
    return layout;
}

// Builds the columns and the header in one pass, so both keep the same order. The separator must
// be set in csv beforehand: with "|" and the names "clave" and "saldo" the header becomes
// "clave|saldo". Any header already in csv is replaced.
std::vector<ReportColumn> CaptionedColumns(const std::vector<std::pair<const char*, const char*>>& captionsAndNames,
                                           CsvLayout& csv, int width)
{
    std::vector<ReportColumn> columns;
    csv.header.clear();
    for (const auto& [caption, name] : captionsAndNames) {
        columns.push_back({wxString::FromUTF8(caption), width});
        // The column has just been added, so the size is 1 for the first name and the separator
        // goes in from the second on.
        if (columns.size() > 1) csv.header += csv.separator;
        csv.header += wxString::FromUTF8(name);
    }
    return columns;
}

std::pair<wxDatePickerCtrl*, wxDatePickerCtrl*> ReportDialogFrame::AddBranchDateRange(int fromId, int toId,
                                                                                       const wxString& finalLabel)
{
    AddLabel("Sucursal:");
    AddBranchChoice();
    AddLabel("     Fecha Inicial:");
    wxDatePickerCtrl* from = AddDatePicker(fromId);
    AddLabel(finalLabel);
    return {from, AddDatePicker(toId)};
}

// The field and its tool share a nested sizer and so count as one cell of the filter grid. The
// handler keeps the clienteId pointer and writes through it at each search, so the variable must
// live as long as the window takes commands.
wxTextCtrl* ReportDialogFrame::AddClientKeyField(int toolId, long* clienteId, ClientKeyAfter after)
{
    auto* group = new wxFlexGridSizer(1, 3, 0, 0);
    group->AddGrowableCol(0);
    auto* key = new wxTextCtrl(FilterParent(), m_layout.labelId);
    key->SetMaxLength(20);
    SetWidthInUnits(key, 21);
    group->Add(key, wxSizerFlags().CentreVertical().Border(wxALL, 2));
    wxToolBar* tool = MakeReportToolBar(FilterParent());
    AddReportTool(tool, toolId, " F3 Buscar", " F3 Buscar", "buscar");
    tool->Realize();
    group->Add(tool, wxSizerFlags().Expand());
    AddSizer(group);
    wxDialog* dialog = m_dialog;
    m_dialog->Bind(
        wxEVT_MENU,
        [dialog, key, clienteId, after](wxCommandEvent&) {
            if (!after) {
                ClientKeyLookup(dialog, key, *clienteId);
                return;
            }
            // Each search starts with a new, cleared record, so the callback never receives the
            // client of an earlier search.
            cCliente client;
            client.Clear();
            ClientKeyResult result = ClientKeyLookup(dialog, key, *clienteId, &client);
            after(result, client);
        },
        toolId);
    return key;
}

// Both lookups write to the same clienteId, so it cannot tell the two ends of the range apart. The
// two blanks bring the cells to six, a full row at the default column count, and the next filter
// starts a new row.
std::pair<wxTextCtrl*, wxTextCtrl*> ReportDialogFrame::AddClientKeyRange(int fromToolId, int toToolId, long* clienteId)
{
    AddLabel("De la Clave:");
    wxTextCtrl* from = AddClientKeyField(fromToolId, clienteId);
    AddLabel("     A la Clave:");
    wxTextCtrl* to = AddClientKeyField(toToolId, clienteId);
    AddBlank();
    AddBlank();
    return {from, to};
}

ReportDialogFrame::LoanChoices ReportDialogFrame::AddLoanChoices(int gestorId, int clasificacionId, int productoId)
{
    LoanChoices choices;
    AddLabel("Gestor:");
    choices.gestor = AddChoice(gestorId, 250, UserChoiceEntries(true), "Promotor");
    AddLabel(wxString::FromUTF8("     Clasificación:"));
    choices.clasificacion =
        AddChoice(clasificacionId, 300, ReportCatalogEntries(CatalogoClasificacionCredito), "Clasificacion");
    AddLabel("     Producto:");
    choices.producto = AddChoice(productoId, 300, ReportLoanProductEntries(), "Saldos Prestamos");
    return choices;
}

wxOwnerDrawnComboBox* ReportDialogFrame::AddCompanyChoice(int id, int32_t* empresaId, int width)
{
    wxOwnerDrawnComboBox* choice = MakeReportChoice(FilterParent(), id, width, ReportCompanyEntries());
    AddCell(choice);
    // The company is worked out once per choice: the refresh sends the id of the last one.
    m_dialog->Bind(
        wxEVT_COMBOBOX,
        [choice, empresaId](wxCommandEvent& event) {
            LogLine(std::to_string(event.GetSelection()));
            *empresaId = EmpresaIDFromName(choice->GetValue());
            if (*empresaId > 0) LogLine("Empresa " + std::to_string(*empresaId));
        },
        id);
    return choice;
}

void ReportDialogFrame::SetColumns(std::vector<ReportColumn> columns) { m_columns = std::move(columns); }

// The tool is only noted here. Finish makes the button and binds the command, so a tool added
// after it would never appear.
void ReportDialogFrame::AddTool(int id, const wxString& label, const wxString& help, const char* picture,
                                std::function<void()> handler)
{
    m_tools.push_back({id, label, help, picture, std::move(handler)});
}

// Call it once, after the filters, columns, tools, lists above and after-change handler are set,
// since it builds from them. The query, title, totals and fill hooks are read when a fill or
// export runs. The order inside matters too: the sizers are complete before the window is fitted,
// and the list exists before its events are bound.
void ReportDialogFrame::Finish()
{
    m_toolbar = MakeReportToolBar(m_dialog);
    struct Tool
    {
        int id;
        wxString label, help;
        const char* picture;
    };
    // Standard and own tools go into one list, so that toolOrder can mix them freely.
    std::vector<Tool> tools;
    if (m_layout.refreshId >= 0)
        tools.push_back({m_layout.refreshId, m_layout.refreshLabel, m_layout.refreshHelp, "actualizar"});
    if (m_layout.pdfId >= 0) tools.push_back({m_layout.pdfId, m_layout.pdfLabel, m_layout.pdfHelp, "pdf"});
    if (m_layout.csvId >= 0) tools.push_back({m_layout.csvId, m_layout.csvLabel, m_layout.csvHelp, "csv"});
    for (const ExtraTool& tool : m_tools) tools.push_back({tool.id, tool.label, tool.help, tool.picture});
    // The order also selects: with the default ids, {10006, 10007} shows CSV and then refresh, and
    // no PDF button. The commands are bound further down whatever the order says, so F2 still
    // refreshes when its button is left out.
    if (!m_layout.toolOrder.empty()) {
        std::vector<Tool> ordered;
        for (int id : m_layout.toolOrder)
            for (const Tool& tool : tools)
                if (tool.id == id) ordered.push_back(tool);
        tools = std::move(ordered);
    }
    for (size_t i = 0; i < tools.size(); ++i) {
        if (i > 0) m_toolbar->AddSeparator();
        AddReportTool(m_toolbar, tools[i].id, tools[i].label, tools[i].help, tools[i].picture);
    }
    m_toolbar->Realize();
    // With toolbarFirst the column reads toolbar, filters, lists above, grid; otherwise filters,
    // toolbar, lists above, grid.
    if (m_layout.toolbarFirst)
        m_top->Insert(0, m_toolbar, wxSizerFlags().Expand());
    else
        m_top->Add(m_toolbar, wxSizerFlags().Expand());
    if (m_listsAbove) m_top->Add(m_listsAbove, wxSizerFlags().Expand());

    wxWindow* parent = m_dialog;
    wxStaticBoxSizer* box = nullptr;
    if (m_layout.gridInBox) {
        box = new wxStaticBoxSizer(wxVERTICAL, m_dialog, wxEmptyString);
        parent = box->GetStaticBox();
    }
    // Either m_table or m_grid is made, never both, and the other stays null. The rest of the
    // class tells the two kinds of window apart by these pointers.
    wxWindow* list;
    if (m_layout.advTable) {
        m_table = MakeReportTable(parent, m_columns, m_layout.gridSize, &m_rows);
        m_table->m_colsResizable = m_layout.tableColumnsResize;
        if (m_afterChange) static_cast<ReportTableModel*>(m_table->m_model)->SetAfterChange(m_afterChange);
        list = m_table;
    } else {
        m_grid = m_view = new ReportGridView(parent, wxID_ANY, wxPoint(0, 0), m_layout.gridSize, wxWANTS_CHARS);
        // The true makes the grid the owner of its table, which it deletes itself. m_resultTable
        // and m_storeTable are borrowed pointers and must not be deleted here.
        if (m_layout.rowsFromResult)
            m_grid->SetTable(m_resultTable = new ResultGridTable(m_columns), true);
        else
            m_grid->SetTable(m_storeTable = new ReportGridTable(m_rows), true);
        SetUpReportGrid(m_grid, m_columns);
        if (m_layout.editableGrid) m_grid->EnableEditing(true);
        list = m_grid;
    }
    if (box) {
        box->Add(list, wxSizerFlags(1).Expand());
        m_top->Add(box, wxSizerFlags(m_layout.gridGrows ? 1 : 0).Expand().Border(wxALL, 5));
    } else if (m_layout.gridGrows) {
        m_top->Add(list, wxSizerFlags(1).Expand());
    } else {
        // The row is added with proportion 0 and without Expand, so the list keeps its size when
        // the user enlarges the window.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(list, wxSizerFlags(1));
        m_top->Add(row, wxSizerFlags(0));
    }

    // A window without filters (one that loads once, as it is built) shows no empty box above its tools.
    if (m_filters->GetItemCount() == 0) m_top->Hide(m_filterBox);
    // The filter box has to be hidden before this, because hidden items do not count in the fit.
    // SetSizeHints then makes the fitted size the smallest the window can take.
    m_top->Fit(m_dialog);
    m_top->SetSizeHints(m_dialog);
    m_dialog->Centre(wxBOTH);
    // The table's placeholder row served the fit; the window opens with nothing listed.
    if (m_table) ClearReportTable(m_table, m_rows);
    m_clickedRow = -1;

    if (m_layout.accelerators) {
        std::vector<wxAcceleratorEntry> keys;
        // Ids are tested with >= 0 because 0 is a valid command: the small-id layout refreshes
        // with 0 and has helpId -1, so it gets F2 but no F1.
        if (m_layout.helpId >= 0) keys.emplace_back(wxACCEL_NORMAL, WXK_F1, m_layout.helpId);
        if (m_layout.refreshKey && m_layout.refreshId >= 0) keys.emplace_back(wxACCEL_NORMAL, WXK_F2, m_layout.refreshId);
        if (!keys.empty()) m_dialog->SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
    }

    // Tool clicks and accelerator keys both arrive as wxEVT_MENU, of which wxEVT_TOOL is another
    // name, so one binding serves the button and its key.
    if (m_layout.refreshId >= 0) m_dialog->Bind(wxEVT_MENU, [this](wxCommandEvent&) { Refresh(); }, m_layout.refreshId);
    if (m_layout.pdfId >= 0) m_dialog->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ExportPdf(); }, m_layout.pdfId);
    if (m_layout.csvId >= 0) m_dialog->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ExportCsv(); }, m_layout.csvId);
    for (const ExtraTool& tool : m_tools) {
        std::function<void()> handler = tool.handler;
        m_dialog->Bind(wxEVT_MENU, [handler](wxCommandEvent&) { if (handler) handler(); }, tool.id);
    }
    if (m_layout.helpId >= 0) {
        const int topic = m_layout.helpTopic;
        m_dialog->Bind(
            wxEVT_MENU, [topic](wxCommandEvent&) { if (topic >= 0) ShowHelpTopic(topic); }, m_layout.helpId);
    }
    m_dialog->Bind(wxEVT_CHAR_HOOK, &ReportDialogFrame::OnKey, this);
    list->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
        m_clickedRow = event.GetRow();
        // Without Skip the grid would not handle the click itself, and its cursor would stay where
        // it was.
        event.Skip();
    });
    FollowGridRow(list, [this](int row) { m_clickedRow = row; });
    // The table highlights whole rows on a press (released in any cell) and on the arrow keys.
    if (m_table)
        list->Bind(wxEVT_GRID_RANGE_SELECT, [this](wxGridRangeSelectEvent& event) {
            // For a range this takes the upper end: rows 4 to 7 give 4.
            m_clickedRow = event.GetTopRow();
            event.Skip();
        });

    if (m_layout.focusGrid) list->SetFocus();
}

// The dialog sees the key here before the focused control does. Return is only logged; Skip passes
// this and every other key on.
void ReportDialogFrame::OnKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) LogLine("return presionado");
    event.Skip();
}

// With RefreshLog::After the line is written even when the fill failed, and then only once the
// error box has been closed.
bool ReportDialogFrame::Refresh()
{
    const std::string line = ToLatin1CString(m_layout.refreshLogText);
    if (m_layout.refreshLog == RefreshLog::Before) LogLine(line);
    const bool ok = Fill();
    if (m_layout.refreshLog == RefreshLog::After) LogLine(line);
    return ok;
}

void ReportDialogFrame::ClearGridRows()
{
    if (m_table)
        ClearReportTable(m_table, m_rows);
    else if (m_resultTable)
        m_resultTable->SetResult(nullptr);
    else
        ClearReportRows(m_grid, m_rows, &m_spare);
}

// Runs the hooks, empties what is kept of the last refresh, queries, and shows the rows, either
// written over the old ones or filled into an emptied list. A ZelvoError ends in the failure
// branch with a message and false. m_filled becomes true only when everything, the commit
// included, has succeeded.
bool ReportDialogFrame::Fill()
{
    LogLine(ToLatin1CString(m_layout.fillLogText));
    if (m_beforeFill) m_beforeFill();
    if (!m_layout.branchFromPick) m_branchId = m_branch ? SucursalIDFromName(m_branch->GetValue()) : 0;
    // Rows of an earlier refresh never outlive a failed one.
    m_filled = false;
    m_failed = false;
    m_clickedRow = -1;
    std::string failure;
    // A grid on the store or on the result keeps its rows until the new ones are in: when as many come, they are
    // written over the old ones and only the cells that then look otherwise are repainted.
    ReportGridView* const view = m_ownFill ? nullptr : m_view;
    // This has to come before any row changes, since RepaintChanged later needs the old looks to
    // compare with.
    if (view) view->NoteLooks();
    bool rewritten = false;
    {
        // Otherwise the grid is laid out and repainted once, when the rows are in (or gone, after a failure); the
        // table of a frame on wxAdvTable has no grid and the locker then does nothing.
        std::unique_ptr<wxGridUpdateLocker> batch;
        // Locks the grid and empties it, at most once per fill: the locker doubles as the mark
        // that it was done. It is released at the end of the block, before the after-fill hook or
        // the error box.
        const auto clearInBatch = [&] {
            if (batch) return;
            batch = std::make_unique<wxGridUpdateLocker>(m_grid);
            ClearGridRows();
        };
        if (view) {
            // The store is emptied without passing the grid, so that the grid keeps its rows on
            // screen until the new ones can be written over them.
            if (m_storeTable) ClearReportRows(nullptr, m_rows, &m_spare);
        } else {
            clearInBatch();
        }
        // Needed with rowsFromResult too, where the store may hold texts that Rows made for an
        // export of the previous result.
        m_rows.clear();
        // Until a new result is kept there is nothing to make rows from. This lets Rows return the
        // empty store, also after a failed query.
        m_rowsMade = true;
        // The table was emptied above, so it no longer shows this result when it is let go.
        m_tableResult.reset();
        if (m_clearOthers) m_clearOthers();
        // Rows from several commands come from one state of the data, or a posting committed between two of them
        // is in one part of the document and not in another.
        int32_t snapshot = 0;
        try {
            // A fill of one query needs no snapshot. The variable is set only while a snapshot
            // opened by this fill is pending, which is how the handler below knows what to end.
            if (m_fillOthers || m_ownFill) {
                BeginSnapshot();
                snapshot = TransactionDepth;
            }
            if (m_fillOthers) m_fillOthers();
            if (m_ownFill) {
                ShowOwnRows(m_ownFill());
            } else {
                RunCommand(m_query ? m_query() : std::string(), Echo::Bare);
                if (m_layout.rowsFromResult) {
                    // The rows are made when they are drawn or exported.
                    PGresult* result = OwnedResult::TakeSessionResult();
                    if (m_resultTable) {
                        // With 40 rows on screen and 41 in the result, the old rows cannot be
                        // written over, and the grid is emptied and filled anew.
                        rewritten = view && view->CanRewrite(ResultRows(result));
                        if (rewritten) {
                            view->ForgetRows();
                            m_resultTable->SetResult(result);
                            view->TakeFirstCell();
                        } else {
                            clearInBatch();
                            m_resultTable->SetResult(result);
                        }
                    } else {
                        m_tableResult.reset(result);
                    }
                    if (m_table) ShowResultInTable(m_table, m_columns, result);
                    // From here the texts exist only in the result, and the first call of Rows
                    // turns them into the store.
                    m_rowsMade = false;
                } else if (m_table) {
                    FillReportTable(m_table, m_rows, m_columns, SessionResult);
                } else {
                    // The totals enter the count because a sums row takes up a grid row as well.
                    rewritten = view && view->CanRewrite(ReportRowCount(SessionResult, m_totals));
                    if (rewritten) {
                        RewriteReportRows(view, m_rows, m_columns, SessionResult, m_totals, &m_spare, m_rowColour);
                    } else {
                        clearInBatch();
                        FillReportRows(m_grid, m_rows, m_columns, SessionResult, m_totals, &m_spare, m_rowColour);
                    }
                }
            }
            if (snapshot) {
                // Zeroed before the commit, so that if the commit throws, the handler does not get
                // the depth of a transaction already being ended.
                snapshot = 0;
                CommitTransaction();
            }
            SetSessionResult(nullptr);
            // The title is fixed along with the rows. If the user fills for January and then sets
            // the date to February, the PDF still says January, like its rows.
            m_filledTitle = m_title ? m_title() : wxString();
            m_filled = true;
        } catch (const ZelvoError& e) {
            failure = e.Text();
            // Before the box, whose modal loop lets the frame's timer run; a caller's transaction is the caller's
            // to end.
            AbandonSnapshot(snapshot);
            rewritten = false;
            clearInBatch();
        }
    }
    // This stands outside the block above so that the grid is unlocked, and can repaint, while the
    // error box is open.
    if (!m_filled) {
        if (view) view->DropLooks();
        m_failed = true;
        SetSessionResult(nullptr);
        // A second time in this fill: m_fillOthers may have filled some of the lists before a
        // later command failed.
        if (m_clearOthers) m_clearOthers();
        // The list moved its cursor by itself while rows came and went: that picks no row.
        m_clickedRow = -1;
        ShowErrorBox(failure);
        return false;
    }
    // The hook finds m_filled set, so Rows, EditRows and Title already give this refresh's data.
    if (m_afterFill) m_afterFill();
    // After the hook, which may change texts and marks in sight.
    if (rewritten)
        view->RepaintChanged();
    else if (view)
        view->DropLooks();
    // A row chosen before may hold another record now, and the list moved its cursor by itself while the rows
    // came in: neither picks a row.
    m_clickedRow = -1;
    return true;
}

// The grid was emptied beforehand, so appending as many rows as the store holds makes the two
// agree. Only Amount columns are searched for negatives: "-50.00" is marked, while zero, an empty
// text or a row too short to reach the column is passed over.
void ReportDialogFrame::ShowOwnRows(ReportRows rows)
{
    m_rows = std::move(rows);
    if (!m_grid || m_rows.empty()) return;
    m_grid->AppendRows(static_cast<int>(m_rows.size()));
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].kind != ReportCell::Amount) continue;
        for (size_t r = 0; r < m_rows.size(); ++r) {
            const ReportRow& row = m_rows[r];
            if (c < row.size() && !row[c].empty() && ParseAmount(row[c]).Valor < 0)
                MarkNegative(static_cast<int>(r), static_cast<int>(c));
        }
    }
}

// Needs a grid. A grid on the row store keeps its marks in its table; otherwise the cell of the
// grid is marked directly.
void ReportDialogFrame::MarkNegative(int row, int col)
{
    if (m_storeTable)
        m_storeTable->MarkNegative(row, col);
    else
        MarkNegativeCell(m_grid, row, col);
}

void ReportDialogFrame::AppendRows(const ReportRows& rows, size_t shown)
{
    if (m_table || m_resultTable || !m_rowsMade) return;
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    // With three rows and shown at 1, the store grows by three and the grid by one; with shown at
    // 5 the grid grows by three. The store may therefore end in rows the grid does not show.
    shown = std::min(shown, rows.size());
    if (m_grid && shown > 0) m_grid->AppendRows(static_cast<int>(shown));
}

// With rowsFromResult the texts are made on the first call after a fill and reused until the next,
// hence the mutable members. The reference is to the store itself, whose contents the next fill
// replaces.
const ReportRowStore& ReportDialogFrame::Rows() const
{
    if (!m_rowsMade) {
        m_rowsMade = true;
        // A null grid fills the store alone, since the list already draws from the result.
        FillReportRows(nullptr, m_rows, m_columns, m_resultTable ? m_resultTable->Result() : m_tableResult.get());
    }
    return m_rows;
}

wxString ReportDialogFrame::Title() const
{
    if (m_filled) return m_filledTitle;
    return m_title ? m_title() : wxString();
}

// Nothing is queried again: the file gets the rows of the last fill, whatever the filters say now.
// An empty file name means the report has no PDF, and the command returns false without writing.
bool ReportDialogFrame::ExportPdf()
{
    if (m_pdf.fileName.empty()) return false;
    if (m_exportRows) return ReportPdfFile(m_pdf, Title(), m_exportRows(Rows()));
    return ReportPdfFile(m_pdf, Title(), Rows());
}

bool ReportDialogFrame::ExportCsv()
{
    if (m_csvFile.empty()) return false;
    // The rows made for the export are a temporary that lasts until the file is written; the store
    // and the grid stay as they are.
    if (m_exportRows) return ReportCsvFile(m_csvFile, m_csv, m_exportRows(Rows()));
    return ReportCsvFile(m_csvFile, m_csv, Rows());
}
