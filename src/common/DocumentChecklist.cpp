// DocumentChecklist: columns, fill, the delivered mark and the scan commands of the checklist windows.
#include "common/DocumentChecklist.h"
#include <cstdio>
#include <utility>
#include <vector>
#include <wx/accel.h>
#include <wx/filedlg.h>
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/GridRow.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/cDocumento.h"
#include "common/Pictures.h"

namespace {
// Relative to the current directory. View removes this file, calls the load transfer and then
// opens the same name, so the transfer has to leave its document here.
const char* const kDocumentFile = "doc.pdf";

// Looks up with find so that an unknown type gives an empty name and adds no entry to the
// catalogue.
wxString TypeName(int32_t tipo)
{
    auto it = CatalogoTipoDocumento.find(tipo);
    return it == CatalogoTipoDocumento.end() ? wxString() : FromLatin1(it->second.Descripcion);
}

// The same lookup with the bytes as the catalogue holds them, for the log echo that Fill builds.
std::string TypeNameLatin1(int32_t tipo)
{
    auto it = CatalogoTipoDocumento.find(tipo);
    return it == CatalogoTipoDocumento.end() ? std::string() : std::string(it->second.Descripcion);
}
} // namespace

// The leading space is kept even for an unknown user. Fill and ToggleEntregado both go through
// here, so a cell reads the same after a refill as after a mark.
wxString ChecklistUserName(const std::string& serie)
{
    auto it = CatalogoUsuarios.find(serie);
    return " " + (it == CatalogoUsuarios.end() ? wxString() : FromLatin1(it->second.Nombre));
}

// Builds the table and its model from the same header descriptions, then hooks up the events that
// keep m_row in step with the highlighted row and route changes of the delivered box through
// ToggleEntregado.
DocumentChecklist::DocumentChecklist(wxWindow* parent, DocumentTransfers transfers, bool resizableColumns)
    : m_rowHeader(""), m_transfers(std::move(transfers))
{
    m_table = new wxAdvTable(parent, wxDefaultPosition, wxSize(910, 500));
    // The document and type ids are kept in hidden columns.
    wxAdvHdrCell cols[ColCount] = {wxAdvHdrCell("", -1, wxALIGN_CENTRE_HORIZONTAL),
                                   wxAdvHdrCell("", -1, wxALIGN_CENTRE_HORIZONTAL),
                                   wxAdvHdrCell("Documento", 345, wxALIGN_LEFT),
                                   wxAdvHdrCell("Usuario", 245, wxALIGN_LEFT),
                                   wxAdvHdrCell("Entregado", 0, wxALIGN_CENTRE_HORIZONTAL),
                                   wxAdvHdrCell("Fecha", 100, wxALIGN_CENTRE_HORIZONTAL),
                                   wxAdvHdrCell("Digitalizado", 100, wxALIGN_CENTRE_HORIZONTAL)};
    // The model is sized from the header cells, one row by ColCount columns, so the table starts
    // with the single row that Fill later reuses.
    m_model = new wxAdvDefaultTableDataModel(CountLeafHeaderCells(1, &m_rowHeader), CountLeafHeaderCells(ColCount, cols));
    m_table->Create(m_model, &m_rowHeader, cols, ColCount, "");
    m_table->SetRowSelectMode();
    m_table->m_colsResizable = resizableColumns;
    // The table highlights a row on a press, wherever the button is released, and on the arrow keys: the
    // tools act on the row it shows. A whole row highlighted is a range to the table, not a cell.
    FollowGridRow(m_table, [this](int row) { Follow(row); });
    m_table->Bind(wxEVT_GRID_RANGE_SELECT, [this](wxGridRangeSelectEvent& event) {
        // Skipped first so that the table's own handling of the selection still runs. If several
        // rows are selected, the top one becomes current.
        event.Skip();
        Follow(event.GetTopRow());
    });
    // Ahead of the table's own key handling, which would tick the box without asking or storing anything.
    m_table->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { OnKey(event); });
    // A double click on the box is two clicks, each asked and stored: the table's own flip in between is not.
    m_table->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [](wxGridEvent& event) {
        if (event.GetCol() == ColEntregado)
            event.Veto();
        else
            event.Skip();
    });
}

wxToolBar* DocumentChecklist::MakeToolBar(wxWindow* parent, bool labels)
{
    wxToolBar* toolbar = labels ? MakeReportToolBar(parent)
                                : new wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                wxTB_HORIZONTAL | wxTB_NODIVIDER);
    toolbar->SetToolBitmapSize(wxSize(27, 27));
    toolbar->AddTool(IdVerDocumento, " F2-Ver Doc.", ToolPicture("buscar"), "Visualizar documento");
    toolbar->AddSeparator();
    toolbar->AddTool(IdCapturar, "F3-Capturar", ToolPicture("nuevo"), "Capturar documento");
    toolbar->AddSeparator();
    toolbar->AddTool(IdBorrar, "F4-Borrar", ToolPicture("borrar"), "Borrar Documento");
    // The tools have to be added before Realize, which lays them out.
    toolbar->Realize();
    return toolbar;
}

void DocumentChecklist::SetKeys(wxWindow* window)
{
    SetFunctionKeys(window, {{WXK_F1, IdAyuda}, {WXK_F4, IdNuevo}, {WXK_F10, IdGuardar}});
}

// Reads the whole result into local rows first and only then rebuilds the table. If the command
// fails, the rows gathered so far are shown, or one blank row when there are none.
void DocumentChecklist::Fill(const std::string& command)
{
    LogLine("Buscar cliente en base a la captura ");
    std::vector<std::vector<wxString>> rows;
    std::string echo;
    RunGuarded([&] {
        RunCommand(command, Echo::Bare);
        for (int r = 0; r < ResultRows(); ++r) {
            // Result column 3 is the document type; it fills the hidden type column and also gives
            // the name shown.
            const int32_t tipo = ResultInt(r, 3);
            const std::string fecha = DisplayDate(ResultDate(r, 6));
            echo += TypeNameLatin1(tipo) + "\n";
            // The values follow the order of the constructor's header cells, because they are
            // copied to the model by index. The scanned mark is derived: a number above 0 in
            // result column 7 ticks the box, anything else leaves it empty.
            rows.push_back({ResultString(r, 0), ResultString(r, 3), " " + TypeName(tipo),
                            ChecklistUserName(ResultValue(r, 1)), ResultString(r, 5), FromLatin1(fecha),
                            ResultInt64(r, 7) > 0 ? wxString("1") : wxString()});
        }
        // Dropped only after the loop has copied what it needs into rows.
        SetSessionResult(nullptr);
    });
    LogLines(echo);

    // The table keeps its first row, emptied; the others are added with a blank label.
    if (m_table->GetRowCount() > 1) m_table->RemoveRows(1, m_table->GetRowCount() - 1);
    // Values and types are cut to one row together, since both are indexed by the same row numbers
    // further down.
    m_model->m_values.resize(1);
    m_model->m_types.resize(1);
    for (wxString& cell : m_model->m_values[0]) cell.clear();
    // No row is current after a refill, so the tools ask for a selection instead of acting on a
    // row number from the old list.
    m_row = -1;
    const int n = static_cast<int>(rows.size());
    // The first row already exists, so only n - 1 are added: 3 documents insert 2 rows and 2
    // labels, while 0 or 1 insert nothing.
    if (n > 1) {
        m_model->InsertRows(1, n - 1);
        std::vector<wxAdvHdrCell> labels(n - 1, m_rowHeader);
        m_table->InsertHeaderCells(n - 1, m_table->m_rowHeaders, m_table, labels.data(), -1, true);
        m_table->RecomputeLayout();
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < ColCount; ++c) m_model->m_values[r][c] = rows[r][c];
    // One kind per column, in header order; the delivered and scanned columns are drawn as boxes.
    static const int kinds[ColCount] = {wxADV_TYPE_LEFT, wxADV_TYPE_LEFT,     wxADV_TYPE_LEFT, wxADV_TYPE_LEFT,
                                        wxADV_TYPE_BOOL, wxADV_TYPE_CENTRED, wxADV_TYPE_BOOL};
    // Runs over the model's rows rather than n, so the blank row of an empty checklist gets its
    // types as well.
    for (int r = 0; r < m_model->GetRowCount(); ++r)
        for (int c = 0; c < ColCount; ++c) m_model->m_types[r][c] = kinds[c];
    // The cells were written straight into m_values and m_types, so the table has to be told once
    // at the end.
    m_model->NotifyTableChanged();
}

void DocumentChecklist::SetCell(int row, int col, const wxString& value) { m_model->SetValue(row, col, value); }

// Makes a row current and caches its ids from the hidden columns. A row outside the table is
// ignored and the previous one stays current. View, Capture and Delete later use the cached
// m_tipo.
void DocumentChecklist::Follow(int row)
{
    if (row < 0 || row >= RowCount()) return;
    m_row = row;
    m_tipo = ReportNumber(Cell(row, ColTipoDocumentoID));
    m_documentoId = ReportNumber(Cell(row, ColDocumentoID));
}

// Takes over the toggling keys only on an editable delivered cell; other keys are skipped on to
// the table. A key handled here is not skipped, or the table would flip the box a second time.
void DocumentChecklist::OnKey(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const int row = m_table->m_cursor.m_row, col = m_table->m_cursor.m_col;
    const bool toggles = code == WXK_SPACE || code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_BACK;
    if (!toggles || col != ColEntregado || row < 0 || row >= RowCount() || !m_table->IsCellEditable(row, col)) {
        event.Skip();
        return;
    }
    // The mark goes the way of a click on the box: ticked, then asked and stored, or put back.
    SetCell(row, col, ReportNumber(Cell(row, col)) == 1 ? "0" : "1");
    CellLeftClick(row, col);
}

// Expects the box to show its new state already when the delivered column is clicked. Follow runs
// first so that the ids logged below belong to this row.
void DocumentChecklist::CellLeftClick(int row, int col)
{
    if (row < 0 || row >= RowCount()) return;
    Follow(row);
    if (col == ColEntregado) ToggleEntregado(row);
    LogLine("Renglon " + std::to_string(row));
    LogLine("DocumentoID " + std::to_string(m_documentoId));
    LogLine("TipoDocumentoID " + ToLatin1CString(Cell(row, ColTipoDocumentoID)));
}

// Stores a mark the cell already shows, or puts the cell back. With the box just ticked the cell
// reads "1", so before is "0"; if the user declines or the update fails, "0" is written back.
void DocumentChecklist::ToggleEntregado(int row)
{
    LogLine("Dando click a entregado");
    const wxString value = Cell(row, ColEntregado);
    LogLine("Valor de Check --->  " + ToLatin1CString(value));
    const int v = ReportNumber(value);
    const wxString before = v == 1 ? "0" : "1";
    const long id = ReportNumber(Cell(row, ColDocumentoID));
    // The empty row of a checklist without documents has nothing to mark.
    if (id < 1 || !AskRegistrar()) {
        SetCell(row, ColEntregado, before);
        return;
    }
    // One date serves both the record and the grid cell, so the two agree even if midnight passes
    // in between.
    cFecha hoy;
    hoy.Today();
    const std::string serie = ToLatin1CString(gSerie);
    // The record is loaded before it is changed, so Update works on its stored values with only
    // user, date and mark replaced. A failure anywhere in the block makes stored false.
    const bool stored = RunGuarded([&] {
        cDocumento doc;
        doc.Clear();
        doc.DocumentoID = static_cast<int32_t>(id);
        doc.Load();
        doc.SetUsuario(serie.c_str());
        doc.SetFecha(hoy);
        const unsigned char entregado = v == 1 ? 1 : 0;
        // The field is assigned directly, so Modified has to be raised by hand, and only when the
        // mark really differs.
        if (doc.Entregado != entregado) {
            doc.Entregado = entregado;
            doc.Modified = 1;
        }
        doc.Update();
    });
    if (!stored) {
        SetCell(row, ColEntregado, before);
        return;
    }
    // Reached only after a successful update; the row is refreshed in place without running the
    // select again.
    SetCell(row, ColUsuario, ChecklistUserName(serie));
    SetCell(row, ColFecha, FromLatin1(hoy.Texto));
}

// Checks the upper bound as well, since the table may have fewer rows than when m_row was set. The
// blank row of an empty checklist counts as a row here.
bool DocumentChecklist::HasCurrentRow() const { return m_row >= 0 && m_row < m_table->GetRowCount(); }

bool DocumentChecklist::RequireCurrentRow()
{
    if (HasCurrentRow()) return true;
    ShowErrorBox(wxString("Seleccione el registro"));
    return false;
}

// Reads the current row's document and asks the window's owner callback whom it belongs to,
// leaving the answer in m_owner. Call it with a current row and inside RunGuarded: a failure
// leaves m_owner with its former value, so the caller must not go on to use it.
void DocumentChecklist::LoadCurrent()
{
    cDocumento doc;
    doc.Clear();
    doc.DocumentoID = ReportNumber(Cell(m_row, ColDocumentoID));
    doc.Load();
    m_owner = m_transfers.owner(doc);
}

void DocumentChecklist::View()
{
    if (!RequireCurrentRow()) return;
    // Removes the document of an earlier view so that it cannot be shown in place of this one. The
    // result is ignored because the file may not exist.
    std::remove(kDocumentFile);
    RunGuarded([&] {
        LoadCurrent();
        // Without an owner there is nothing to fetch, and the command ends without a message.
        if (m_owner < 1) return;
        const unsigned int oid = m_transfers.load(m_owner, m_tipo);
        LogLine("ID " + std::to_string(oid));
        // An oid of 0 means no document was loaded, so nothing is opened.
        if (oid != 0) OpenDocument(kDocumentFile);
    });
}

// Asks for a PDF and stores it under the owner and type of the current row. Cancelling the chooser
// leaves everything as it was.
void DocumentChecklist::Capture()
{
    if (!RequireCurrentRow()) return;
    wxFileDialog chooser(m_table->GetParent(), "Seleccione el Archivo", ".", wxEmptyString,
                         "PDF Archivos (*.pdf)|*.pdf", wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (chooser.ShowModal() != wxID_OK) return;
    const wxString path = chooser.GetPath();
    LogLine(ToLatin1CString(path));
    LogLine(ToLatin1CString(chooser.GetFilename()));
    const int row = m_row;
    RunGuarded([&] {
        LoadCurrent();
        LogLine(std::to_string(m_owner));
        if (m_owner < 1) return;
        // The box is ticked only after the save returns, so a failed transfer leaves the cell
        // unchanged.
        m_transfers.save(std::string(path.fn_str()), m_owner, m_tipo);
        SetCell(row, ColDigitalizado, "1");
        ShowRegistroExitoso(wxString::FromUTF8("Información"));
    });
}

// Works in two guarded steps with the question between them; if the record cannot be read, the
// user is not asked.
void DocumentChecklist::Delete()
{
    if (!RequireCurrentRow()) return;
    const int row = m_row;
    // The record is read before the question, as the user sees it.
    if (!RunGuarded([&] { LoadCurrent(); })) return;
    // Row and owner are copied before the question, so the removal uses the values read for this
    // record.
    const long owner = m_owner;
    // The question comes first in the condition, so it appears even for a document without an
    // owner; the removal is then left out.
    if (!AskPregunta("Borrar Foto ?") || owner < 1) return;
    RunGuarded([&] {
        m_transfers.remove(owner, m_tipo);
        // Unticked only once the removal has gone through. Fill leaves such a cell empty instead
        // of "0".
        SetCell(row, ColDigitalizado, "0");
        ShowRegistroExitoso(wxString::FromUTF8("Información"));
    });
}
