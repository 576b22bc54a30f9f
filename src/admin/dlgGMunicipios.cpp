// dlgGMunicipios on smunicipio and the municipality window.
#include "admin/dlgGMunicipios.h"
#include "admin/dlgMunicipio.h"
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
const int kActualizar = 0, kNuevo = 1, kEditar = 2, kAyuda = 5;
const int kEstadoId = 10006;
const int kHelpTopic = 42;
} // namespace

dlgGMunicipios::dlgGMunicipios(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Municipios", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    CatalogListLayout layout;
    layout.tools = {{CatalogListTool::Actualizar, kActualizar, " F2-Actualizar", "Actualizar", "actualizar", WXK_F2},
                    {CatalogListTool::Nuevo, kNuevo, " Nuevo", "Agregar Municipio", "nuevo"},
                    {CatalogListTool::Editar, kEditar, " Editar", "Editar Municipio", "editar"}};
    layout.helpId = kAyuda;
    layout.filterColumns = 2;
    layout.gridSize = wxSize(430, 400);
    layout.noRowText = "Seleccione el Registro";
    m_list = std::make_unique<CatalogList>(
        this, top, std::vector<CatalogListColumn>{{"", 0}, {"Nombre Municipio", 400}}, 0, kHelpTopic, layout);
    wxArrayString estados;
    for (const auto &entry : CatalogoEstados)
        estados.Add(FromLatin1(entry.second.Nombre));
    m_estado = MakeReportChoice(m_list->FilterArea(), kEstadoId, 300, estados);
    AddPair(m_list->FilterGrid(), MakeExpedienteLabel(m_list->FilterArea(), "Estado :"), m_estado);

    m_list->onRefresh = [this] { FillGrid(); };
    m_list->onNew = [this] {
        LogLine(std::to_string(m_list->SelectedRow()));
        if (m_estadoId == 0) {
            ShowErrorBox(std::string("Seleccione el Estado"));
            return;
        }
        OpenEditor(-1);
    };
    m_list->onEdit = [this](int row) {
        const int id = m_list->IdAt(row);
        if (!m_list->EditByDoubleClick())
            LogLine(std::to_string(id));
        OpenEditor(id);
    };
    Bind(wxEVT_COMBOBOX, &dlgGMunicipios::OnEstado, this, kEstadoId);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    m_list->Grid()->SetFocus();
}

dlgGMunicipios::~dlgGMunicipios() = default;

void dlgGMunicipios::FillGrid()
{
    LogLine("Llena Grid");
    m_list->FillFromQuery(FormatCommand("select * from smunicipio(%li) order by nombremunicipio;", m_estadoId), {0, 2});
}

void dlgGMunicipios::OnEstado(wxCommandEvent &event)
{
    LogLine(std::to_string(event.GetSelection()));
    if (const auto *entry = CatalogEntryAt(CatalogoEstados, event.GetSelection())) {
        LogLine("Estado " + std::to_string(entry->first));
        m_estadoId = entry->first;
    }
    FillGrid();
}

void dlgGMunicipios::OpenEditor(int id)
{
    auto *editor = new dlgMunicipio(this, id, m_estadoId);
    editor->ShowModal();
    editor->Destroy();
    FillGrid();
}
