// dlgConexionesActivasGrid on pg_stat_activity.
#include "admin/dlgConexionesActivasGrid.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Latin1GridTable.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "shell/Help.h"
#include "shell/Pictures.h"
#include <string>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace {
// Lists the users and addresses connected to the database named in gBD, in a two-column grid
// backed by a Latin1GridTable. The constructor builds the toolbar and grid, binds the events and
// then calls FillGrid, which the Actualizar tool calls again. FillGrid runs the query, fits the
// row count to the result and writes the values straight into m_table, so the grid must be
// repainted afterwards.
const int kActualizarId = 0;
const int kAyudaId = 1;
const int kHelpTopic = 14;
} // namespace

dlgConexionesActivasGrid::dlgConexionesActivasGrid(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Conexiones activas", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *tools = new wxBoxSizer(wxHORIZONTAL);
    auto *toolbar =
        new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_TEXT | wxNO_BORDER);
    toolbar->SetToolBitmapSize(wxSize(27, 27));
    toolbar->AddTool(kActualizarId, "Actualizar", ToolPicture("actualizar"), "Actualizar");
    toolbar->AddSeparator();
    // Realize comes after the tools are added, because the toolbar lays out what it holds at that
    // moment.
    toolbar->Realize();
    tools->Add(toolbar);
    top->Add(tools);

    // wxWANTS_CHARS lets the grid receive keys such as Enter, which the dialog would otherwise use
    // for its own navigation; OnKeyDown looks for them.
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(600, 400), wxWANTS_CHARS);
    // The server's Latin-1 texts are kept as they come and converted only when drawn.
    m_table = new Latin1GridTable(2);
    // This list keeps the grid's own row labels.
    SetLatin1Table(m_grid, m_table, m_grid->GetRowLabelSize());
    SetListColumn(m_grid, 0, "Usuario", 200);
    SetListColumn(m_grid, 1, "Direccion IP", 290);
    top->Add(m_grid, wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    top->SetSizeHints(this);
    Centre(wxBOTH);

    // Help has no tool on the bar: F1 is turned into a menu event with kAyudaId, which the binding
    // below takes to OnAyuda.
    SetFunctionKeys(this, {{WXK_F1, kAyudaId}});
    Bind(wxEVT_MENU, &dlgConexionesActivasGrid::OnActualizar, this, kActualizarId);
    Bind(wxEVT_MENU, &dlgConexionesActivasGrid::OnAyuda, this, kAyudaId);
    m_grid->Bind(wxEVT_KEY_DOWN, &dlgConexionesActivasGrid::OnKeyDown, this);
    FillGrid();
    m_grid->SetFocus();
}

void dlgConexionesActivasGrid::FillGrid()
{
    LogLine("Llena Grid");
    m_grid->ClearSelection();
    // Every row of the earlier query is overwritten or removed, whether this one succeeds or not.
    const bool filled = RunGuarded([&] {
        RunCommand(FormatCommand("select usename, client_addr from pg_stat_activity where datname='%s';",
                                 ToLatin1CString(gBD)),
                   Echo::Bare);
        const int rows = ResultRows();
        const int have = m_grid->GetNumberRows();
        // Only the difference in rows is removed or added. With 5 rows shown and 3 returned,
        // DeleteRows(3, 2) drops the last two; with 3 shown and 5 returned, AppendRows(2) adds two
        // at the end.
        if (have > rows)
            m_grid->DeleteRows(rows, have - rows);
        else if (have < rows)
            m_grid->AppendRows(rows - have);
        for (int r = 0; r < rows; ++r) {
            m_table->AssignLatin1Value(r, 0, ResultValue(r, 0));
            m_table->AssignLatin1Value(r, 1, ResultValue(r, 1));
        }
        // The session's result is let go only after the loop, which still reads its values from
        // it.
        SetSessionResult(nullptr);
    });
    // A failed query may leave rows of the earlier one, so they all go. The count is tested first,
    // so nothing is deleted from an empty grid.
    if (!filled && m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    // The cells were written into the table behind the grid's back: have them drawn again.
    m_grid->GetGridWindow()->Refresh();
}

void dlgConexionesActivasGrid::OnActualizar(wxCommandEvent &)
{
    FillGrid();
    LogLine("Actualizando conexiones activas");
}

void dlgConexionesActivasGrid::OnAyuda(wxCommandEvent &)
{
    ShowHelpTopic(kHelpTopic);
}

void dlgConexionesActivasGrid::OnKeyDown(wxKeyEvent &event)
{
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
        LogLine("return presionado");
    // Skip passes the key on, so the grid still handles Enter, the arrows and the rest itself.
    event.Skip();
}
