// dlgAvala on saval_avala(branch, paterno, materno, nombre).
#include "loans/dlgAvala.h"
#include <string>
#include <utility>
#include <wx/sizer.h>
#include "common/Command.h"
#include "common/Guarded.h"
#include "common/Latin1GridTable.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/ZelvoError.h"

// Shows a read-only, three-column grid with the rows saval_avala returns for the names given to
// the constructor. The constructor hands the grid its table, sets up the columns and then runs
// FillGrid, which sends the query, sizes the grid to the result and copies the cells into the
// table. The result is read through shared session state, so the cells are copied before it is
// dropped.
wxBEGIN_EVENT_TABLE(dlgAvala, wxDialog)
    EVT_GRID_LABEL_LEFT_CLICK(dlgAvala::OnGridEvent)
    EVT_GRID_CELL_LEFT_CLICK(dlgAvala::OnGridEvent)
    EVT_GRID_CELL_RIGHT_CLICK(dlgAvala::OnGridEvent)
    EVT_GRID_CELL_CHANGED(dlgAvala::OnGridEvent)
wxEND_EVENT_TABLE()

dlgAvala::dlgAvala(wxWindow* parent, wxString paterno, wxString materno, wxString nombre)
    : wxDialog(parent, wxID_ANY, "Avala", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_paterno(std::move(paterno)), m_materno(std::move(materno)), m_nombre(std::move(nombre))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(630, 300), wxWANTS_CHARS);
    // The rows are kept as the database's bytes: a person of a common surname fills thousands of them.
    m_table = new Latin1GridTable(0);
    SetLatin1Table(m_grid, m_table);
    // This single row lasts only until FillGrid, which deletes every row before it queries.
    m_grid->AppendRows(1);
    m_grid->AppendCols(3);
    const char* const captions[] = {"Clave", "Prestamo", "Estatus"};
    for (int c = 0; c < 3; ++c) {
        m_grid->SetColLabelValue(c, captions[c]);
        m_grid->SetColSize(c, 200);
    }
    top->Add(m_grid, wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    SetMinSize(GetSize());
    Centre(wxBOTH);
    FillGrid();
}

void dlgAvala::FillGrid()
{
    LogLine("Llena Grid");
    const std::string query = FormatCommand("select * from saval_avala(%i, '%s', '%s', '%s');", 0, m_paterno,
                                            m_materno, m_nombre);
    LogLine(query);
    m_grid->BeginBatch();
    if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    try {
        RunCommand(query, Echo::None);
        const int rows = ResultRows();
        if (rows > 0) m_grid->AppendRows(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 3; ++c) m_table->AssignLatin1Value(r, c, ResultValue(r, c));
        // Dropped only after the copy, because ResultValue reads the session's current result.
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        // The batch is closed around the message box so the grid can repaint while the box is
        // open, then opened again so that the EndBatch below still has its partner.
        m_grid->EndBatch();
        ShowErrorBox(e.Text());
        m_grid->BeginBatch();
    }
    m_grid->EndBatch();
    m_grid->EnableEditing(false);
    m_grid->ForceRefresh();
}

void dlgAvala::OnGridEvent(wxGridEvent& event) { event.Skip(); }
