// dlgPolizas on spolizas; cancels through pcancelapoliza, prints rpolizaxml into "polizas.pdf".
#include "accounting/dlgPolizas.h"
#include <cstdlib>
#include <string>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "accounting/dlgCopiarPoliza.h"
#include "accounting/dlgPoliza.h"
#include "common/GridRow.h"
#include "common/Command.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Latin1GridTable.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/cFecha.h"
#include "common/pdf/pdfxml.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "model/cPoliza.h"
#include "shell/Help.h"

namespace {
// Lists journal entries by filter and edits, cancels, copies or prints the chosen one. The filters
// go into one select whose rows fill the grid, and each row carries its entry's id in column 0.
// Mouse and cursor set SelectedRow; the tools that act on an entry check it before turning it into
// an id. New, edit and copy end in a refill, as does a cancellation that succeeds or is declined.
// A refill drops the choice, so the id must be read from its row before LlenaGrid runs.
enum {
    kActualizarId = 0,
    kNuevaId = 1,
    kEditarId = 2,
    kPdfId = 3,
    kCopiarId = 8,
    kCancelarId = 9,
    kAyudaId = 11,
    kSucursalId = 10008,
    kTipoId = 10009
};
const int kHelpTopic = 602;
const int kColumns = 8;

void ShowSelectError(const char* text)
{
    wxMessageDialog box(nullptr, text, "Error", wxOK | wxICON_ERROR);
    box.ShowModal();
}
} // namespace

wxBEGIN_EVENT_TABLE(dlgPolizas, wxDialog)
    EVT_MENU(kActualizarId, dlgPolizas::OnActualizar)
    EVT_MENU(kNuevaId, dlgPolizas::OnNueva)
    EVT_MENU(kEditarId, dlgPolizas::OnEditar)
    EVT_MENU(kCancelarId, dlgPolizas::OnCancelar)
    EVT_MENU(kCopiarId, dlgPolizas::OnCopiar)
    EVT_MENU(kPdfId, dlgPolizas::OnPDF)
    EVT_MENU(kAyudaId, dlgPolizas::OnAyuda)
    EVT_GRID_CELL_LEFT_CLICK(dlgPolizas::OnCellLeftClick)
    EVT_GRID_CELL_LEFT_DCLICK(dlgPolizas::OnCellDoubleClick)
wxEND_EVENT_TABLE()

dlgPolizas::dlgPolizas(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Polizas", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxToolBar* toolbar = MakeReportToolBar(this);
    AddSeparatedTools(toolbar, {{kActualizarId, " F2-Actualizar", "Actualizar", "actualizar"},
                                {kNuevaId, " Nueva", "Agregar Nueva Poliza", "nuevo"},
                                {kEditarId, " Editar", "Editar Poliza", "editar"},
                                {kCancelarId, " Cancelar", "Cancelar", "borrar"},
                                {kCopiarId, " Copiar", "Copiar Poliza", "layout"},
                                {kPdfId, " PDF", "PDF", "pdf"}});
    top->Add(toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* filters = new wxFlexGridSizer(1, 10, 0, 0);
    m_sucursal = AddBranchFilter(filters, area, wxID_ANY, "   Sucursal:", kSucursalId);
    m_ejercicio = AddFilterField(filters, area, wxID_ANY, "  Ejercicio:", wxID_ANY, 5, 6, CurrentYearText());
    m_periodo = AddFilterField(filters, area, wxID_ANY, "  Periodo:", wxID_ANY, 3, 4, CurrentMonthText());
    filters->Add(new wxStaticText(area, wxID_ANY, "  Tipo:"), FilterCell());
    wxArrayString tipos;
    for (const char* t : {"Diario", "Ingreso", "Egreso", "Orden", "<TODAS>"}) tipos.Add(t);
    m_tipo = MakeReportChoice(area, kTipoId, 120, tipos);
    ShowChoiceText(m_tipo, "Diario");
    filters->Add(m_tipo, FilterCell());
    m_serie = AddFilterField(filters, area, wxID_ANY, "  Serie:", wxID_ANY, 3, 4, gSerie);
    box->Add(filters);
    top->Add(box, wxSizerFlags().Border(wxALL, 2));

    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(1000, 550), wxWANTS_CHARS);
    FollowGridRow(m_grid, [this](int row) { SelectedRow = row; });
    // Months of thousands of entries: the cells keep the result's bytes and are converted only when drawn.
    m_table = new Latin1GridTable;
    SetLatin1Table(m_grid, m_table, 50);
    // Column 0 gets a width of 0 below to hide the id; lowering the minimum first lets the grid
    // accept it.
    m_grid->SetColMinimalAcceptableWidth(0);
    m_grid->AppendCols(kColumns);
    // Both arrays follow the column numbers LlenaGrid writes by, so moving a column here means
    // changing the indexes 2 and 7 there, and 0 in RowPolizaID.
    const char* captions[kColumns] = {"", "Sucursal", "Fecha", "Serie", "Tipo", "No", "Concepto", "Referencia"};
    const int widths[kColumns] = {0, 120, 90, 50, 50, 80, 350, 190};
    for (int c = 0; c < kColumns; ++c) {
        m_grid->SetColLabelValue(c, captions[c]);
        m_grid->SetColSize(c, widths[c]);
    }
    m_grid->AppendRows(20);
    m_grid->Bind(wxEVT_KEY_DOWN, &dlgPolizas::OnKeyDown, this);
    top->Add(m_grid, wxSizerFlags(1).Expand());

    SetSizerAndFit(top);
    Centre(wxBOTH);
    SelectedRow = -1;

    SetFunctionKeys(this, {{WXK_F1, kAyudaId}, {WXK_F2, kActualizarId}});
    m_grid->SetFocus();
    // The first fill comes last because it reads the filter fields and writes through m_table,
    // which must all exist by now. It also replaces the 20 blank rows.
    LlenaGrid();
}

dlgPolizas::~dlgPolizas() = default;

void dlgPolizas::ResetSelection()
{
    SelectedRow = -1;
    m_grid->ClearSelection();
}

// Both ends are tested: -1 means no row, and the number must lie within the present list. With 5
// rows, 4 passes and 5 does not.
bool dlgPolizas::HasSelection() const { return SelectedRow >= 0 && SelectedRow < m_grid->GetNumberRows(); }

// The id is read back from the cell's text: "1234" gives 1234 and an empty cell gives 0. The row
// is not checked here, so callers pass one that HasSelection or a range test has accepted.
int32_t dlgPolizas::RowPolizaID(int row) const
{
    return static_cast<int32_t>(std::atol(m_table->Latin1Value(row, 0).c_str()));
}

void dlgPolizas::LlenaGrid()
{
    LogLine("Llena Grid");
    const int32_t sucursal = SucursalIDFromName(m_sucursal->GetValue());
    // Only the first letter is sent: "Diario" becomes "D" and "<TODAS>" becomes "<".
    const std::string tipo = ToLatin1CString(m_tipo->GetValue().Left(1));
    const std::string serie = ToLatin1CString(m_serie->GetValue());
    const int32_t ejercicio = ReportNumber(m_ejercicio->GetValue());
    const int32_t periodo = ReportNumber(m_periodo->GetValue());
    // The serie goes before the type, unlike on the screen. Branch 3, year 2024, month 5, serie A
    // and "Diario" are passed as 3, 2024, 5, A, D.
    const std::string command =
        FormatCommand("select * from spolizas(%i,%i,%i,'%s','%s');", sucursal, ejercicio, periodo, serie, tipo);
    // The message is kept until the batch below has ended: the error box is modal, and the grid
    // would not repaint behind it while its updates are held.
    std::string failure;
    {
        wxGridUpdateLocker batch(m_grid);
        try {
            RunCommand(command, Echo::Bare);
            // The grid comes to hold exactly the result's rows; the rows it keeps are overwritten in place,
            // so a refill of a long month costs little more than its select.
            const int rows = ResultRows();
            const int have = m_grid->GetNumberRows();
            // Only the difference is removed or added: 20 rows for a result of 5 lose 15 from row
            // 5 on, and 20 rows for 32 gain 12. An empty result removes them all.
            if (have > rows) m_grid->DeleteRows(rows, have - rows);
            if (have < rows) m_grid->AppendRows(rows - have);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < 7; ++c) {
                    if (c == 2) {
                        cFecha fecha;
                        fecha.Parse(ResultValue(r, c));
                        m_table->AssignLatin1Value(r, c, DisplayDate(fecha));
                    } else {
                        m_table->AssignLatin1Value(r, c, ResultValue(r, c));
                    }
                }
                // No result column is read for the last grid column, so it is blanked in each row.
                m_table->AssignLatin1Value(r, 7, "");
            }
            SetSessionResult(nullptr);
        } catch (const ZelvoError& e) {
            // A failure part way could leave rows of the old and the new result side by side, so
            // the whole list is emptied.
            failure = e.Text();
            if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
        }
        m_grid->EnableEditing(false);
    }
    // A row chosen before could hold another entry now, and the grid moved its cursor by itself while rows came
    // and went: neither picks an entry.
    ResetSelection();
    m_grid->ForceRefresh();
    if (!failure.empty()) ShowErrorBox(failure);
}

void dlgPolizas::OnActualizar(wxCommandEvent&) { LlenaGrid(); }

void dlgPolizas::OnNueva(wxCommandEvent&)
{
    cPoliza poliza;
    poliza.Clear();
    // No line of an entry opened before may reach the new one.
    MovimientosPoliza.clear();
    {
        // The inner block destroys the editor before the refill starts. ShowModal's answer is not
        // looked at, so the list is refilled after a closed editor too.
        dlgPoliza editor(this, poliza);
        editor.ShowModal();
    }
    LlenaGrid();
}

void dlgPolizas::OnEditar(wxCommandEvent&)
{
    LogLine(std::to_string(SelectedRow));
    if (!HasSelection()) {
        ShowSelectError("Seleccione el registro a Editar");
        return;
    }
    EditRow(SelectedRow);
}

void dlgPolizas::OnCellDoubleClick(wxGridEvent& event)
{
    if (event.GetRow() < 0 || event.GetRow() >= m_grid->GetNumberRows()) return;
    SelectedRow = event.GetRow();
    EditRow(SelectedRow);
}

void dlgPolizas::EditRow(int row)
{
    cPoliza poliza;
    poliza.Clear();
    const int32_t id = RowPolizaID(row);
    // Modified is raised only when the id differs from the one Clear left; a row with that same id
    // leaves the record unmodified.
    if (poliza.PolizaID != id) {
        poliza.PolizaID = id;
        poliza.Modified = 1;
    }
    // The editor opens only if the load succeeded; a failed load goes straight on to the refill.
    if (RunGuarded([&] { poliza.Load(); })) {
        dlgPoliza editor(this, poliza);
        editor.ShowModal();
    }
    LlenaGrid();
}

void dlgPolizas::OnCancelar(wxCommandEvent&)
{
    LogLine(std::to_string(SelectedRow));
    if (!HasSelection()) {
        ShowSelectError("Seleccione el registro a Editar");
        return;
    }
    // Declining refills and so clears the choice. An error in the cancellation below returns
    // without a refill, which leaves the row chosen for another try.
    if (!AskPregunta("Cancelar la Poliza ?")) {
        LlenaGrid();
        return;
    }
    const int32_t id = RowPolizaID(SelectedRow);
    if (!RunGuarded([&] { CancelPoliza(ToLatin1CString(gSerie), id); })) return;
    ShowRegistroExitoso("Mensaje");
    LlenaGrid();
}

void dlgPolizas::OnCopiar(wxCommandEvent&)
{
    LogLine(std::to_string(SelectedRow));
    if (!HasSelection()) {
        ShowSelectError("Seleccione la poliza a Copiar");
        return;
    }
    {
        dlgCopiarPoliza copia(this, RowPolizaID(SelectedRow));
        copia.ShowModal();
    }
    LlenaGrid();
}

void dlgPolizas::OnPDF(wxCommandEvent&)
{
    LogLine(std::to_string(SelectedRow));
    if (!HasSelection()) {
        ShowSelectError("Seleccione el registro");
        return;
    }
    const int32_t id = RowPolizaID(SelectedRow);
    // Printing does not refill, so the row stays chosen. An error in the select skips the drawing
    // and the saving and only shows its message.
    try {
        pdfxml doc;
        doc.NumeraPaginas = true;
        doc.AliasNbPages("{nb}");
        const wxString markup = LoadPlainMarkup(FormatCommand("SELECT * FROM rpolizaxml(%li);", id), Echo::Bare);
        const bool drawn = DrawMarkupPage(doc, markup);
        SaveAndOpenDocument(doc, "polizas.pdf", drawn);
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
    }
}

void dlgPolizas::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }

void dlgPolizas::OnCellLeftClick(wxGridEvent& event)
{
    // The row is recorded before the grid handles the click. Skip passes the event on; without it
    // the grid would not move its cursor to the cell.
    SelectedRow = event.GetRow();
    event.Skip();
}

void dlgPolizas::OnKeyDown(wxKeyEvent& event) { EchoReturnKey(event); }
