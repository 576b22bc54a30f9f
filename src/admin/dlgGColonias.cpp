// dlgGColonias on scolonia, the municipality catalogue and the neighbourhood window.
#include "admin/dlgGColonias.h"
#include "admin/dlgColonia.h"
#include "clients/ExpedienteControls.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include <string>
#include <vector>
#include <wx/sizer.h>

namespace {
const int kActualizar = 0, kNuevo = 1, kEditar = 2, kAyuda = 6;
const int kMunicipioId = 10006, kEstadoId = 10007;
const int kHelpTopic = 42;
} // namespace

dlgGColonias::dlgGColonias(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Colonias", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    CatalogListLayout layout;
    layout.tools = {{CatalogListTool::Actualizar, kActualizar, " F2-Actualizar", "Actualizar", "actualizar", WXK_F2},
                    {CatalogListTool::Nuevo, kNuevo, " Nuevo", "Agregar Colonia", "nuevo"},
                    {CatalogListTool::Editar, kEditar, " Editar", "Editar Colonia", "editar"}};
    layout.helpId = kAyuda;
    layout.filterColumns = 2;
    layout.gridSize = wxSize(530, 400);
    layout.noRowText = "Seleccione el Registro";
    m_list = std::make_unique<CatalogList>(
        this, top, std::vector<CatalogListColumn>{{"", 0}, {"Nombre Colonia", 500}}, 0, kHelpTopic, layout);
    wxWindow *area = m_list->FilterArea();
    wxArrayString estados;
    for (const auto &entry : CatalogoEstados)
        estados.Add(FromLatin1(entry.second.Nombre));
    m_municipio = MakeReportChoice(area, kMunicipioId, 400, wxArrayString());
    m_estado = MakeReportChoice(area, kEstadoId, 300, estados);
    AddPair(m_list->FilterGrid(), MakeExpedienteLabel(area, "Municipio:"), m_municipio);
    AddPair(m_list->FilterGrid(), MakeExpedienteLabel(area, "Estado :"), m_estado);

    m_list->onRefresh = [this] { FillGrid(); };
    m_list->onNew = [this] {
        LogLine(std::to_string(m_list->SelectedRow()));
        if (m_estadoId == 0)
            ShowErrorBox(std::string("Seleccione el Estado"));
        else if (m_municipioId == 0)
            ShowErrorBox(std::string("Seleccione el Municipio"));
        else
            OpenEditor(-1);
    };
    m_list->onEdit = [this](int row) {
        const int id = m_list->IdAt(row);
        if (!m_list->EditByDoubleClick())
            LogLine(std::to_string(id));
        OpenEditor(id);
    };
    Bind(wxEVT_COMBOBOX, &dlgGColonias::OnEstado, this, kEstadoId);
    Bind(wxEVT_COMBOBOX, &dlgGColonias::OnMunicipio, this, kMunicipioId);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    m_list->Grid()->SetFocus();
}

dlgGColonias::~dlgGColonias() = default;

void dlgGColonias::FillGrid()
{
    LogLine("Llena Grid");
    m_list->FillFromQuery(FormatCommand("select * from scolonia(%li) order by nombrecolonia;", m_municipioId), {0, 3});
}

void dlgGColonias::OnEstado(wxCommandEvent &event)
{
    LogLine(std::to_string(event.GetSelection()));
    m_estadoId = 0;
    m_municipioId = 0;
    const auto *entry = CatalogEntryAt(CatalogoEstados, event.GetSelection());
    if (!entry)
        return;
    LogLine("Estado " + std::to_string(entry->first));
    m_estadoId = entry->first;
    LoadCatalogMunicipios(m_estadoId);
    wxArrayString municipios;
    for (const auto &municipio : CatalogoMunicipios)
        municipios.Add(FromLatin1(municipio.second.Nombre));
    m_municipio->Clear();
    ShowChoiceText(m_municipio, wxString());
    m_municipio->Append(municipios);
    // The grid keeps the rows it shows until a municipality is chosen or the list is refreshed.
}

void dlgGColonias::OnMunicipio(wxCommandEvent &event)
{
    LogLine(std::to_string(event.GetSelection()));
    m_municipioId = 0;
    if (const auto *entry = CatalogEntryAt(CatalogoMunicipios, event.GetSelection())) {
        LogLine("Municipio " + std::to_string(entry->first));
        m_municipioId = entry->first;
    }
    FillGrid();
}

void dlgGColonias::OpenEditor(int id)
{
    auto *editor = new dlgColonia(this, id, m_municipioId);
    editor->ShowModal();
    editor->Destroy();
    FillGrid();
}
