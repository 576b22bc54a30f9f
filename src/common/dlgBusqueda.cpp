// dlgBusqueda on sbusquedacliente.
#include "common/dlgBusqueda.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"

namespace {
// Lets the user search for a client and hands the chosen one to the caller through global strings.
// OnActualizar empties the grid and Search sends the five fields to the database function, then
// copies the rows into the cells. ChooseRow reads the choice back from those cells, not from the
// query result, so the column order in the grid, in Search and in ChooseRow must stay the same.
// The globals are cleared on opening, so closing without a choice leaves them empty.
const int kRefreshId = 0;
}

dlgBusqueda::dlgBusqueda(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Busqueda", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* fields = new wxFlexGridSizer(2, 0, 0);
    // Adds a label and its text box as one row of the two-column sizer. Both are children of the
    // static box, not of the dialog.
    auto field = [&](const char* label, int width) {
        fields->Add(new wxStaticText(area, wxID_ANY, label), wxSizerFlags().Right().CentreVertical().Border(wxALL, 2));
        auto* text = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1));
        fields->Add(text, wxSizerFlags().Left().CentreVertical().Border(wxALL, 2));
        return text;
    };
    m_clave = field("Clave:", 120);
    m_nombre = field("Nombre o Razon Social:", 350);
    m_paterno = field("Paterno:", 350);
    m_materno = field("Materno:", 350);
    m_grupo = field("Grupo:", 350);
    box->Add(fields);
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 5));

    wxToolBar* toolbar = MakeReportToolBar(this);
    AddReportTool(toolbar, kRefreshId, " F2 Actualizar", "Actualizar", "actualizar");
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(900, 350), wxWANTS_CHARS);
    // The ten blank rows are just the opening look; the first search deletes them.
    m_grid->CreateGrid(10, 6);
    const char* captions[] = {"Clave", "Nombre", "Paterno", "Materno", "Grupo", "Estatus"};
    const int widths[] = {120, 150, 150, 150, 150, 150};
    for (int c = 0; c < 6; ++c) {
        m_grid->SetColLabelValue(c, captions[c]);
        m_grid->SetColSize(c, widths[c]);
    }
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetSelectionMode(wxGrid::wxGridSelectRows);
    m_grid->EnableEditing(false);
    top->Add(m_grid, wxSizerFlags(1).Expand());

    SetSizerAndFit(top);
    Centre(wxBOTH);

    // Removes the previous choice, so that a caller cannot take it for a new one when the user
    // cancels.
    gClaveCliente.clear();
    gNombreCompletoCliente.clear();
    gPaternoCliente.clear();
    gMaternoCliente.clear();
    gNombreCliente.clear();
    gGrupoCliente.clear();

    // F2 carries the same id as the tool, so both reach OnActualizar through one menu binding.
    SetFunctionKeys(this, {{WXK_F2, kRefreshId}});

    Bind(wxEVT_MENU, &dlgBusqueda::OnActualizar, this, kRefreshId);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &dlgBusqueda::OnCellDClick, this);
}

void dlgBusqueda::OnActualizar(wxCommandEvent&)
{
    LogLine("Actualizar");
    // Emptied before the query runs, so a failed search leaves no old matches to choose from.
    if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    Search();
}

void dlgBusqueda::Search()
{
    LogLine("Llena Grid");
    const std::string command =
        FormatCommand("select * from sbusquedacliente('%s', '%s', '%s',' %s', '%s');", m_clave->GetValue(),
                      m_nombre->GetValue(), m_paterno->GetValue(), m_materno->GetValue(), m_grupo->GetValue());
    try {
        RunCommand(command, Echo::Bare);
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return;
    }
    const int rows = ResultRows();
    // One batch: the grid grows once and lays itself out once, not per row.
    m_grid->BeginBatch();
    // Adds just the missing rows. Surplus rows are not removed here, so Search relies on
    // OnActualizar having emptied the grid.
    if (m_grid->GetNumberRows() < rows) m_grid->AppendRows(rows - m_grid->GetNumberRows());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 6; ++c) m_grid->SetCellValue(r, c, ResultString(r, c));
    m_grid->EndBatch();
    // The session's result is let go only after the loop has copied its values into the cells.
    SetSessionResult(nullptr);
    m_grid->EnableEditing(false);
    m_grid->ForceRefresh();
}

void dlgBusqueda::OnCellDClick(wxGridEvent& event) { ChooseRow(event.GetRow()); }

void dlgBusqueda::ChooseRow(int row)
{
    // A row outside the grid reads as empty texts, so ChooseRow then leaves an empty selection and
    // still reports 1.
    auto cell = [&](int col) {
        return row >= 0 && row < m_grid->GetNumberRows() ? m_grid->GetCellValue(row, col) : wxString();
    };
    LogLine(ToLatin1CString(cell(0)));
    gClaveCliente = cell(0);
    // Surnames come first: columns 2, 3 and 1, as in "PEREZ LOPEZ ANA". An empty part still leaves
    // its separating blank.
    gNombreCompletoCliente = cell(2) + " " + cell(3) + " " + cell(1);
    gPaternoCliente = cell(2);
    gMaternoCliente = cell(3);
    gNombreCliente = cell(1);
    gGrupoCliente = cell(4);
    // EndModal is valid only while the dialog runs modally; otherwise just the return code is set
    // and the window stays open.
    if (IsModal()) EndModal(1);
    else SetReturnCode(1);
}
