// DivisionListDialog: the part the municipality and neighbourhood lists share.
#include "admin/DivisionListDialog.h"
#include "clients/ExpedienteControls.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include <string>
#include <vector>
#include <wx/sizer.h>

namespace {
// Builds a list window with a hidden id column and a name column, and ties the list's refresh and
// edit requests to methods the derived class supplies. The derived class adds its filters through
// MakeEstados and AddFilter, then calls FinishLayout.
const int kActualizar = 0, kNuevo = 1, kEditar = 2;
const int kHelpTopic = 42;
} // namespace

DivisionListDialog::DivisionListDialog(wxWindow *parent, const wxString &title, const wxString &what, int helpId,
                                       const wxString &nameCaption, int nameWidth)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_top(new wxBoxSizer(wxVERTICAL))
{
    CatalogListLayout layout;
    layout.tools = {{CatalogListTool::Actualizar, kActualizar, " F2-Actualizar", "Actualizar", "actualizar", WXK_F2},
                    {CatalogListTool::Nuevo, kNuevo, " Nuevo", "Agregar " + what, "nuevo"},
                    {CatalogListTool::Editar, kEditar, " Editar", "Editar " + what, "editar"}};
    layout.helpId = helpId;
    layout.filterColumns = 2;
    layout.gridSize = wxSize(nameWidth + 30, 400);
    layout.noRowText = "Seleccione el Registro";
    m_list = std::make_unique<CatalogList>(
        this, m_top, std::vector<CatalogListColumn>{{"", 0}, {nameCaption, nameWidth}}, 0, kHelpTopic, layout);
    // FillGrid is pure virtual, so it is left to this callback; during this constructor no derived
    // version could be reached.
    m_list->onRefresh = [this] { FillGrid(); };
    m_list->onEdit = [this](int row) {
        const int id = m_list->IdAt(row);
        // An edit by double click opens the editor without logging the id.
        if (!m_list->EditByDoubleClick())
            LogLine(std::to_string(id));
        OpenEditor(id);
    };
}

DivisionListDialog::~DivisionListDialog() = default;

wxOwnerDrawnComboBox *DivisionListDialog::MakeEstados(int id)
{
    // Only names go in, in the catalogue's order; the state's id is not stored with its entry.
    wxArrayString estados;
    for (const auto &entry : CatalogoEstados)
        estados.Add(FromLatin1(entry.second.Nombre));
    m_estado = MakeReportChoice(m_list->FilterArea(), id, 300, estados);
    return m_estado;
}

void DivisionListDialog::AddFilter(const char *utf8Caption, wxWindow *control)
{
    // The control should be created over FilterArea, as the caption is, because both go into that
    // area's grid.
    AddPair(m_list->FilterGrid(), MakeExpedienteLabel(m_list->FilterArea(), utf8Caption), control);
}

void DivisionListDialog::FinishLayout()
{
    m_list->FitAndFocus(m_top);
}
