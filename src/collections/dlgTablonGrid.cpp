// dlgTablonGrid on fclientexclave and ftablon; the notices are edited in dlgTablon.
#include "collections/dlgTablonGrid.h"
#include <cstdlib>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "collections/dlgTablon.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"
#include "model/cTablon.h"
#include "shell/Help.h"

namespace {

const int kBuscarId = 10005;
const int kNuevoId = 10006;
const int kEditarId = 10007;
const int kAyudaId = 10009;
const int kHelpTopic = 25;

void ShowError(wxWindow* parent, const char* text)
{
    wxMessageDialog box(parent, text, "Error", wxOK | wxICON_ERROR);
    box.ShowModal();
}

} // namespace

dlgTablonGrid::dlgTablonGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Tablón de Avisos"), wxDefaultPosition, wxDefaultSize,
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
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 5));

    m_toolbar = MakeReportToolBar(this);
    AddReportTool(m_toolbar, kBuscarId, "F3-Buscar", "Buscar", "buscar");
    m_toolbar->AddSeparator();
    AddReportTool(m_toolbar, kNuevoId, "F4-Nuevo", "Nuevo", "nuevo");
    AddReportTool(m_toolbar, kEditarId, "F5-Editar", "Editar", "editar");
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags().Expand());

    // The "ID" column is there for the selection to read, never shown.
    m_columns = {{"ID", 0},
                 {"Serie", 100},
                 {"Fecha", 120, ReportCell::Date},
                 {wxString::FromUTF8("Descripción"), 270},
                 {"Vencimiento", 120, ReportCell::Date},
                 {"Estatus", 100}};
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(740, 300), wxWANTS_CHARS);
    m_grid->CreateGrid(0, 0);
    SetUpReportGrid(m_grid, m_columns);
    m_grid->HideCol(0);
    top->Add(m_grid, wxSizerFlags(1).Expand());

    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_NORMAL, WXK_F3, kBuscarId);
    keys[1].Set(wxACCEL_NORMAL, WXK_F4, kNuevoId);
    keys[2].Set(wxACCEL_NORMAL, WXK_F5, kEditarId);
    keys[3].Set(wxACCEL_NORMAL, WXK_F1, kAyudaId);
    SetAcceleratorTable(wxAcceleratorTable(4, keys));
    Bind(wxEVT_MENU, &dlgTablonGrid::OnBuscar, this, kBuscarId);
    Bind(wxEVT_MENU, &dlgTablonGrid::OnNuevo, this, kNuevoId);
    Bind(wxEVT_MENU, &dlgTablonGrid::OnEditar, this, kEditarId);
    Bind(wxEVT_MENU, &dlgTablonGrid::OnAyuda, this, kAyudaId);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &dlgTablonGrid::OnCellLeftClick, this);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &dlgTablonGrid::OnCellDoubleClick, this);

    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);
    m_clave->SetFocus();
}

void dlgTablonGrid::ResetSelection()
{
    m_selectedRow = -1;
    m_tablonId = 0;
    m_grid->ClearSelection();
}

void dlgTablonGrid::ClearList()
{
    ClearReportRows(m_grid, m_rows);
    m_grid->ForceRefresh();
}

void dlgTablonGrid::FillList()
{
    ClearReportRows(m_grid, m_rows);
    const bool filled = RunGuarded([this] {
        RunCommand(FormatCommand("SELECT * from ftablon(%li);", m_clienteId), Echo::Bare);
        for (int r = 0; r < ResultRows(); ++r) LogLine(ResultValue(r, 0));
        FillReportRows(m_grid, m_rows, m_columns, SessionResult);
        SetSessionResult(nullptr);
    });
    if (!filled) ClearReportRows(m_grid, m_rows);
    m_grid->EnableEditing(false);
    m_grid->ForceRefresh();
}

void dlgTablonGrid::OnBuscar(wxCommandEvent&)
{
    // Whatever the search finds, the previous client and its selection are gone.
    m_clienteId = 0;
    ResetSelection();
    LogLine("Buscar cliente en base a la captura ");
    const std::string key = EchoClientKey(m_clave);
    m_nombre->ChangeValue(wxEmptyString);
    ClearList();

    ClientKeyMatch match;
    if (!RunGuarded([&] { match = SearchClientKey(this, m_clave, key, gHomoclave); })) return;
    if (match.clienteId <= 0) return;
    m_clienteId = match.clienteId;
    m_nombre->ChangeValue(match.nombre);
    FillList();
}

void dlgTablonGrid::RefreshList()
{
    LogLine("Buscar cliente en base a la captura ");
    ClientKeyMatch match;
    const std::string key = ToLatin1CString(m_clave->GetValue().Upper());
    if (!RunGuarded([&] { match = MatchClientKey(key, Echo::None); })) return;
    if (match.clienteId <= 0) {
        m_nombre->ChangeValue("NO ENCONTRADO");
        return;
    }
    // Another client now: the row selected before belongs to the previous one.
    if (match.clienteId != m_clienteId) ResetSelection();
    m_clienteId = match.clienteId;
    m_nombre->ChangeValue(match.nombre);
    FillList();
    if (m_selectedRow >= m_grid->GetNumberRows()) ResetSelection();
}

void dlgTablonGrid::OnNuevo(wxCommandEvent&)
{
    LogLine("Nuevo");
    if (m_clienteId < 1) {
        ShowError(this, "Debe seleccionar primeramente al cliente !!!");
        return;
    }
    LogLine("ClienteID ---> " + std::to_string(m_clienteId));
    cTablon tablon;
    tablon.Clear();
    {
        dlgTablon editor(this, tablon, m_clienteId, 0);
        editor.ShowModal();
    }
    RefreshList();
}

void dlgTablonGrid::OnEditar(wxCommandEvent&)
{
    LogLine("Editar");
    EditSelected();
}

void dlgTablonGrid::EditSelected()
{
    if (m_selectedRow < 0 || m_selectedRow >= m_grid->GetNumberRows() || m_tablonId < 1) {
        ShowError(this, "Seleccione el registro a Editar");
        return;
    }
    LogLine(ToLatin1CString(m_grid->GetCellValue(m_selectedRow, 0)));
    cTablon tablon;
    tablon.Clear();
    tablon.TablonID = m_tablonId;
    if (!RunGuarded([&] { tablon.Load(); })) return;
    {
        dlgTablon editor(this, tablon, m_clienteId, m_tablonId);
        editor.ShowModal();
    }
    RefreshList();
}

void dlgTablonGrid::OnCellLeftClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (row >= 0 && row < m_grid->GetNumberRows()) {
        m_selectedRow = row;
        m_tablonId = static_cast<int32_t>(std::atol(ToLatin1CString(m_grid->GetCellValue(row, 0)).c_str()));
        LogLine("TablonID " + std::to_string(m_tablonId));
    }
    event.Skip();
}

void dlgTablonGrid::OnCellDoubleClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (row >= 0 && row < m_grid->GetNumberRows()) {
        m_selectedRow = row;
        m_tablonId = static_cast<int32_t>(std::atol(ToLatin1CString(m_grid->GetCellValue(row, 0)).c_str()));
    }
    LogLine("Editar");
    EditSelected();
}

void dlgTablonGrid::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
