// dlgGGestion on fclientexclave and sgestioncliente; the actions are edited in dlgGestion.
#include "collections/dlgGGestion.h"
#include <cstdlib>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "collections/dlgGestion.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"
#include "model/cGestion.h"
#include "shell/Help.h"

namespace {

const int kBuscarId = 10005;
const int kNuevoId = 10006;
const int kEditarId = 10007;
const int kAyudaId = 10009;
const int kHelpTopic = 25;

} // namespace

dlgGGestion::dlgGGestion(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Gestion de cobranza", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    box->Add(new wxStaticText(area, wxID_ANY, "Clave:", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
             wxSizerFlags().CentreVertical().Border(wxALL, 2));
    m_clave = new wxTextCtrl(area, wxID_ANY, gHomoclave, wxDefaultPosition, wxSize(120, -1));
    m_clave->SetMaxLength(20);
    box->Add(m_clave, wxSizerFlags().CentreVertical().Border(wxALL, 2));
    m_nombre = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(350, -1), wxTE_READONLY);
    m_nombre->SetForegroundColour(wxColour(0, 0, 255));
    m_nombre->SetBackgroundColour(wxColour(237, 236, 235));
    box->Add(m_nombre, wxSizerFlags().CentreVertical().Border(wxALL, 2));
    top->Add(box, wxSizerFlags().Border(wxALL, 5));

    m_toolbar = MakeReportToolBar(this);
    AddReportTool(m_toolbar, kBuscarId, "F3-Buscar", "Buscar", "buscar");
    m_toolbar->AddSeparator();
    AddReportTool(m_toolbar, kNuevoId, "F4-Nuevo", "Nuevo", "nuevo");
    m_toolbar->AddSeparator();
    AddReportTool(m_toolbar, kEditarId, "F5-Editar", "Editar", "editar");
    m_toolbar->Realize();
    top->Add(m_toolbar);

    // The "ID" column is there for the selection to read, never shown.
    m_columns = {{"ID", 0},
                 {"Serie", 100},
                 {"Fecha", 100, ReportCell::Date},
                 {"Prestamo", 100},
                 {"Vigencia", 100, ReportCell::Date},
                 {"Evento", 250}};
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(680, 400), wxWANTS_CHARS);
    m_grid->CreateGrid(0, 0);
    SetUpReportGrid(m_grid, m_columns);
    m_grid->SetColMinimalAcceptableWidth(0);
    m_grid->HideCol(0);
    top->Add(m_grid);

    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_NORMAL, WXK_F3, kBuscarId);
    keys[1].Set(wxACCEL_NORMAL, WXK_F4, kNuevoId);
    keys[2].Set(wxACCEL_NORMAL, WXK_F5, kEditarId);
    keys[3].Set(wxACCEL_NORMAL, WXK_F1, kAyudaId);
    SetAcceleratorTable(wxAcceleratorTable(4, keys));
    Bind(wxEVT_MENU, &dlgGGestion::OnBuscar, this, kBuscarId);
    Bind(wxEVT_MENU, &dlgGGestion::OnNuevo, this, kNuevoId);
    Bind(wxEVT_MENU, &dlgGGestion::OnEditar, this, kEditarId);
    Bind(wxEVT_MENU, &dlgGGestion::OnAyuda, this, kAyudaId);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &dlgGGestion::OnCellLeftClick, this);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &dlgGGestion::OnCellDoubleClick, this);

    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);
    m_clave->SetFocus();
}

void dlgGGestion::ResetSelection()
{
    m_selectedRow = -1;
    m_gestionId = 0;
    m_grid->ClearSelection();
}

void dlgGGestion::FillList()
{
    m_grid->BeginBatch();
    const bool filled = RunGuarded([this] {
        RunCommand(FormatCommand("SELECT * from sgestioncliente(%li);", m_clienteId), Echo::Bare);
        // The ids echoed one a line, written at once: a client with thousands of actions is common.
        std::string ids;
        for (int r = 0; r < ResultRows(); ++r) ids.append(ResultValue(r, 0)).push_back('\n');
        LogLines(ids);
        FillReportRows(m_grid, m_rows, m_columns, SessionResult);
        SetSessionResult(nullptr);
    });
    if (!filled) ClearReportRows(m_grid, m_rows);
    m_grid->EnableEditing(false);
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

void dlgGGestion::OnBuscar(wxCommandEvent&)
{
    // Whatever the search finds, the previous client and its chosen action are gone.
    m_clienteId = 0;
    ResetSelection();
    LogLine("Buscar cliente en base a la captura ");
    const std::string key = EchoClientKey(m_clave);
    m_nombre->ChangeValue(wxEmptyString);
    ClearReportRows(m_grid, m_rows);
    m_grid->ForceRefresh();

    ClientKeyMatch match;
    if (!RunGuarded([&] { match = SearchClientKey(this, m_clave, key, gHomoclave); })) return;
    if (match.clienteId <= 0) return;
    m_clienteId = match.clienteId;
    m_nombre->ChangeValue(match.nombre);
    FillList();
}

void dlgGGestion::RefreshList()
{
    LogLine("Buscar cliente en base a la captura ");
    ClientKeyMatch match;
    const std::string key = ToLatin1CString(m_clave->GetValue().Upper());
    if (!RunGuarded([&] { match = MatchClientKey(key, Echo::None); })) return;
    if (match.clienteId <= 0) {
        m_nombre->ChangeValue("NO ENCONTRADO");
        return;
    }
    // Another client now: the action chosen before belongs to the previous one.
    if (match.clienteId != m_clienteId) ResetSelection();
    m_clienteId = match.clienteId;
    m_nombre->ChangeValue(match.nombre);
    FillList();
    if (m_selectedRow >= m_grid->GetNumberRows()) ResetSelection();
}

void dlgGGestion::OnNuevo(wxCommandEvent&)
{
    LogLine("Nuevo");
    cGestion gestion;
    gestion.Clear();
    if (m_clienteId < 1) {
        ShowErrorBox(std::string("Debe seleccionar primeramente al cliente !!!"));
        return;
    }
    LogLine("ClienteID ---> " + std::to_string(m_clienteId));
    {
        dlgGestion editor(this, m_clienteId, m_gestionId, gestion);
        editor.ShowModal();
    }
    RefreshList();
}

void dlgGGestion::OnEditar(wxCommandEvent&)
{
    LogLine("Editar");
    EditSelected();
}

void dlgGGestion::EditSelected()
{
    if (m_selectedRow < 0 || m_selectedRow >= m_grid->GetNumberRows() || m_gestionId < 1) {
        ShowErrorBox(std::string("Seleccione el registro a Editar"));
        return;
    }
    cGestion gestion;
    gestion.Clear();
    gestion.GestionID = static_cast<int32_t>(m_gestionId);
    if (!RunGuarded([&] { gestion.Load(); })) return;
    LogLine(ToLatin1CString(m_grid->GetCellValue(m_selectedRow, 0)));
    {
        dlgGestion editor(this, m_clienteId, m_gestionId, gestion);
        editor.ShowModal();
    }
    RefreshList();
}

void dlgGGestion::ChooseRow(int row)
{
    if (row < 0 || row >= m_grid->GetNumberRows()) return;
    m_selectedRow = row;
    m_gestionId = std::atol(ToLatin1CString(m_grid->GetCellValue(row, 0)).c_str());
    LogLine("GestionID " + std::to_string(m_gestionId));
}

void dlgGGestion::OnCellLeftClick(wxGridEvent& event)
{
    ChooseRow(event.GetRow());
    event.Skip();
}

void dlgGGestion::OnCellDoubleClick(wxGridEvent& event)
{
    ChooseRow(event.GetRow());
    LogLine("Editar");
    EditSelected();
}

void dlgGGestion::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
