// dlgHomonimos: the homonym list of the natural-person file.
#include "clients/dlgHomonimos.h"
#include <wx/sizer.h>
#include "common/Command.h"
#include "common/Latin1GridTable.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/ZelvoError.h"

namespace {
struct Column
{
    const char* caption;
    int width;
};
// The order is that of the fields in the query's result: the same index picks the caption, the
// grid column and the field read in FillGrid.
const Column kColumns[3] = {{"Clave", 200}, {"Nombre", 400}, {"Sucursal", 200}};
} // namespace

// The names are copied into members first because FillGrid builds its query from them, which also
// lets the search be run again later with the same names.
dlgHomonimos::dlgHomonimos(wxWindow* parent, const wxString& paterno, const wxString& materno,
                           const wxString& nombre)
    : wxDialog(parent, wxID_ANY, "Homonimos", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_paterno(paterno), m_materno(materno), m_nombre(nombre)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(830, 300), wxWANTS_CHARS);
    m_table = new Latin1GridTable(3);
    SetLatin1Table(m_grid, m_table);
    for (int c = 0; c < 3; ++c) {
        m_grid->SetColLabelValue(c, kColumns[c].caption);
        m_grid->SetColSize(c, kColumns[c].width);
    }
    m_grid->AppendRows(1);
    FillGrid();
    top->Add(m_grid, wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);
}

void dlgHomonimos::FillGrid()
{
    LogLine("Llena Grid");
    const std::string command =
        FormatCommand("select * from shomonimos(%i, '%s', '%s', '%s');", 0, m_paterno, m_materno, m_nombre);
    LogLine(command);
    // Only a list: a failed command shows no row and no message.
    PGresult* result = nullptr;
    // Only ZelvoError is absorbed; any other exception leaves FillGrid. A null result then counts
    // as zero rows and takes the same path as a search without a match, so old rows are cleared in
    // both cases.
    try {
        result = RunCommand(command, Echo::None);
    } catch (const ZelvoError&) {
        result = nullptr;
    }
    const int n = result ? ResultRows(result) : 0;
    m_rows.clear();
    m_grid->BeginBatch();
    if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    if (n > 0) m_grid->AppendRows(n);
    for (int r = 0; r < n; ++r) {
        std::array<std::string, 3> row;
        for (int c = 0; c < 3; ++c) {
            row[c] = ResultValue(r, c, result);
            m_table->SetLatin1Value(r, c, row[c]);
        }
        // Moved only after its cells have been written to the table, since the move leaves the
        // strings unspecified. Row r of the grid and entry r of m_rows therefore hold the same
        // client.
        m_rows.push_back(std::move(row));
    }
    // Comes after the loop, which still reads from the result; by now m_rows has its own copies of
    // the texts.
    SetSessionResult(nullptr);
    m_grid->EnableEditing(false);
    m_grid->EndBatch();
    // The cells were written straight into the table and not through the grid, so the repaint is
    // asked for here, once the batch is closed.
    m_grid->ForceRefresh();
}
