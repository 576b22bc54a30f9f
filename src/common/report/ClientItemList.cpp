// The list of one client's items: layout, key search, refresh, chosen row, new and edit.
#include "common/report/ClientItemList.h"
#include <cstdlib>
#include <utility>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "common/Globals.h"
#include "common/GridRow.h"
#include "common/Guarded.h"
#include "common/Help.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"

ClientItemList::ClientItemList(wxDialog* dialog, const ClientItemListLayout& layout, std::vector<ReportColumn> columns,
                               Query query, OpenNew openNew, OpenItem openItem)
    : m_dialog(dialog), m_layout(layout), m_columns(std::move(columns)), m_query(std::move(query)),
      m_openNew(std::move(openNew)), m_openItem(std::move(openItem))
{
    const wxSizerFlags wide = m_layout.expand ? wxSizerFlags().Expand() : wxSizerFlags();
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, dialog, wxEmptyString);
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
    top->Add(box, wxSizerFlags(wide).Border(wxALL, 5));

    m_toolbar = MakeReportToolBar(dialog);
    AddReportTool(m_toolbar, m_layout.buscarId, "F3-Buscar", "Buscar", "buscar");
    m_toolbar->AddSeparator();
    AddReportTool(m_toolbar, m_layout.nuevoId, "F4-Nuevo", "Nuevo", "nuevo");
    if (m_layout.separatorBeforeEditar) m_toolbar->AddSeparator();
    AddReportTool(m_toolbar, m_layout.editarId, "F5-Editar", "Editar", "editar");
    m_toolbar->Realize();
    top->Add(m_toolbar, wide);

    // The grid shows the row store itself: a client with thousands of items is common, and a fill copies no text.
    m_grid = MakeReportStoreGrid(dialog, m_layout.gridSize, m_rows, m_columns);
    // The id is there for the selection to read, never shown.
    m_grid->HideCol(0);
    top->Add(m_grid, m_layout.expand ? wxSizerFlags(1).Expand() : wxSizerFlags());

    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_NORMAL, WXK_F3, m_layout.buscarId);
    keys[1].Set(wxACCEL_NORMAL, WXK_F4, m_layout.nuevoId);
    keys[2].Set(wxACCEL_NORMAL, WXK_F5, m_layout.editarId);
    keys[3].Set(wxACCEL_NORMAL, WXK_F1, m_layout.ayudaId);
    dialog->SetAcceleratorTable(wxAcceleratorTable(4, keys));
    dialog->Bind(wxEVT_MENU, [this](wxCommandEvent&) { Search(); }, m_layout.buscarId);
    dialog->Bind(wxEVT_MENU, [this](wxCommandEvent&) { New(); }, m_layout.nuevoId);
    dialog->Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            LogLine("Editar");
            Edit();
        },
        m_layout.editarId);
    const int topic = m_layout.helpTopic;
    dialog->Bind(wxEVT_MENU, [topic](wxCommandEvent&) { ShowHelpTopic(topic); }, m_layout.ayudaId);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
        ChooseRow(event.GetRow(), true);
        event.Skip();
    });
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& event) {
        ChooseRow(event.GetRow(), m_layout.doubleClickEchoesId);
        LogLine("Editar");
        Edit();
    });
    // F5 edits the highlighted item, wherever the keys or a refill moved the cursor after a click.
    FollowGridRow(m_grid, [this](int row) { ChooseRow(row, false); });

    dialog->SetSizerAndFit(top);
    dialog->CentreOnParent(wxBOTH);
    m_clave->SetFocus();
}

std::string ClientItemList::SelectedIdText() const
{
    if (m_selectedRow < 0 || m_selectedRow >= m_grid->GetNumberRows()) return std::string();
    return ToLatin1CString(m_grid->GetCellValue(m_selectedRow, 0));
}

void ClientItemList::ResetSelection()
{
    m_selectedRow = -1;
    m_itemId = 0;
    m_grid->ClearSelection();
}

void ClientItemList::ChooseRow(int row, bool echo)
{
    if (row < 0 || row >= m_grid->GetNumberRows()) return;
    m_selectedRow = row;
    m_itemId = std::atol(ToLatin1CString(m_grid->GetCellValue(row, 0)).c_str());
    if (echo) LogLine(m_layout.idWord + " " + std::to_string(m_itemId));
}

void ClientItemList::Fill()
{
    // The refill moves the cursor by itself, to rows whose items may have moved: the chosen item is found again.
    const long chosen = m_itemId;
    m_grid->BeginBatch();
    const bool filled = RunGuarded([this] {
        RunCommand(m_query(m_clienteId), Echo::Bare);
        // The ids echoed one a line, written at once: a client with thousands of items is common.
        std::string ids;
        for (int r = 0; r < ResultRows(); ++r) ids.append(ResultValue(r, 0)).push_back('\n');
        LogLines(ids);
        FillReportRows(m_grid, m_rows, m_columns, SessionResult, ReportTotals(), &m_spare);
        SetSessionResult(nullptr);
    });
    if (!filled) ClearReportRows(m_grid, m_rows, &m_spare);
    m_grid->EnableEditing(false);
    m_grid->EndBatch();
    m_grid->ForceRefresh();
    KeepChoice(chosen);
}

void ClientItemList::KeepChoice(long itemId)
{
    ResetSelection();
    if (itemId < 1) return;
    for (int r = 0; r < m_grid->GetNumberRows(); ++r) {
        if (std::atol(ToLatin1CString(m_grid->GetCellValue(r, 0)).c_str()) != itemId) continue;
        // The id column is out of sight: the cursor goes to the first one shown.
        const int col = m_grid->GetNumberCols() > 1 ? 1 : 0;
        m_grid->MakeCellVisible(r, col);
        m_grid->SetGridCursor(r, col);
        ChooseRow(r, false);
        return;
    }
}

void ClientItemList::Search()
{
    m_clienteId = 0;
    ResetSelection();
    LogLine("Buscar cliente en base a la captura ");
    const std::string key = EchoClientKey(m_clave);
    m_nombre->ChangeValue(wxEmptyString);
    ClearReportRows(m_grid, m_rows, &m_spare);
    m_grid->ForceRefresh();

    ClientKeyMatch match;
    if (!RunGuarded([&] { match = SearchClientKey(m_dialog, m_clave, key, gHomoclave); })) return;
    if (match.clienteId <= 0) return;
    m_clienteId = match.clienteId;
    m_nombre->ChangeValue(match.nombre);
    Fill();
}

void ClientItemList::Refresh()
{
    LogLine("Buscar cliente en base a la captura ");
    ClientKeyMatch match;
    const std::string key = ToLatin1CString(m_clave->GetValue().Upper());
    if (!RunGuarded([&] { match = MatchClientKey(key, Echo::None); })) return;
    if (match.clienteId <= 0) {
        // The key in the field names nobody now: the client listed before is no longer the one acted on.
        m_nombre->ChangeValue("NO ENCONTRADO");
        m_clienteId = 0;
        ResetSelection();
        ClearReportRows(m_grid, m_rows, &m_spare);
        m_grid->ForceRefresh();
        return;
    }
    // Another client now: the item chosen before belongs to the previous one.
    if (match.clienteId != m_clienteId) ResetSelection();
    m_clienteId = match.clienteId;
    m_nombre->ChangeValue(match.nombre);
    Fill();
}

void ClientItemList::New()
{
    LogLine("Nuevo");
    if (m_clienteId < 1) {
        ShowErrorBox(std::string("Debe seleccionar primeramente al cliente !!!"));
        return;
    }
    LogLine("ClienteID ---> " + std::to_string(m_clienteId));
    m_openNew(m_clienteId);
    Refresh();
}

void ClientItemList::Edit()
{
    if (m_selectedRow < 0 || m_selectedRow >= m_grid->GetNumberRows() || m_itemId < 1) {
        ShowErrorBox(std::string("Seleccione el registro a Editar"));
        return;
    }
    if (!m_openItem(m_clienteId, m_itemId)) return;
    Refresh();
}
