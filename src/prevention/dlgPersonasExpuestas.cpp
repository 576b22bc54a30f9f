// dlgPersonasExpuestas on spersonasexpuestas, dlistapld and the person editor dlgListaPLD.
#include "prevention/dlgPersonasExpuestas.h"
#include <vector>
#include <wx/msgdlg.h>
#include "clients/ExpedienteControls.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/cListaPLD.h"
#include "prevention/dlgListaPLD.h"

namespace {
// The first four are given to the list's tools and kAyuda to its help. The list turns them into
// calls of the hooks set in the constructor, so this class has no event table.
const int kActualizar = 10005, kNuevo = 10006, kEditar = 10007, kEliminar = 10008, kAyuda = 10010;
const int kHelpTopic = 261;
} // namespace

// The list is made first because the filter fields live in its filter area. The hooks come next,
// and only then the first search, which reads those fields.
dlgPersonasExpuestas::dlgPersonasExpuestas(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Personas politicamente expuestas", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    CatalogListLayout layout;
    layout.tools = StandardListTools({{CatalogListTool::Actualizar, kActualizar},
                                      {CatalogListTool::Nuevo, kNuevo},
                                      {CatalogListTool::Editar, kEditar},
                                      {CatalogListTool::Eliminar, kEliminar}});
    layout.helpId = kAyuda;
    // Three pairs of label and field make six cells, so the filters share one row.
    layout.filterColumns = 6;
    layout.gridSize = wxSize(1180, 400);
    // The ID column has width 0 and is not seen, yet editing and deleting read the person's ID
    // from it. It has to stay column 0, and the columns have to follow the order of the query's
    // result.
    m_list = std::make_unique<CatalogList>(this, top,
                                           std::vector<CatalogListColumn>{{"ID", 0},
                                                                          {wxString::FromUTF8("Nombre ó razon social"), 250},
                                                                          {"Paterno", 150},
                                                                          {"Materno", 150},
                                                                          {"RFC", 100},
                                                                          {"Alias", 200},
                                                                          {"Direccion", 200},
                                                                          {"Tipo Lista", 100}},
                                           0, kHelpTopic, layout);
    wxWindow* area = m_list->FilterArea();
    m_nombre = MakeExpedienteField(area, 140, 41);
    m_paterno = MakeExpedienteField(area, 40, 31);
    m_materno = MakeExpedienteField(area, 40, 31);
    AddPair(m_list->FilterGrid(), MakeExpedienteLabel(area, "  Filtro Nombre:"), m_nombre);
    AddPair(m_list->FilterGrid(), MakeExpedienteLabel(area, "  Filtro Paterno:"), m_paterno);
    AddPair(m_list->FilterGrid(), MakeExpedienteLabel(area, "  Filtro Materno:"), m_materno);
    // The hooks capture this. That holds because the list belongs to the dialog and is destroyed
    // with it.
    m_list->onRefresh = [this] {
        FillGrid();
        LogLine("Actualizando datos");
    };
    m_list->onNew = [this] {
        LogLine("Agregando persona");
        // -1 stands for a person not stored yet; the edit hook passes only IDs above 0.
        OpenEditor(-1);
    };
    m_list->onEdit = [this](int r) {
        LogLine("Editando persona");
        // The ID comes from the text of the hidden cell. A result of 0 or less means the row holds
        // no person, and the user is told to choose one.
        const int id = ReportNumber(m_list->Grid()->GetCellValue(r, 0));
        LogLine(std::to_string(id));
        if (id > 0)
            OpenEditor(id);
        else
            ShowErrorBox(std::string("Seleccione el registro a Editar"));
    };
    m_list->onDelete = [this](int r) { Delete(r); };
    // Every command ends with the search under the filters of that moment.
    m_list->afterEach = [this] { FillGrid(); };

    // Needs the three filter fields, which FillGrid reads; while they are empty, the search goes
    // out with three empty texts.
    FillGrid();
    m_list->FitAndFocus(top);
}

dlgPersonasExpuestas::~dlgPersonasExpuestas() = default;

void dlgPersonasExpuestas::FillGrid()
{
    LogLine("Llena Grid");
    // The filters are read at the moment of the search and compared by the database function, not
    // here. An empty field is sent as ''.
    m_list->FillFromQuery(FormatCommand("select * from spersonasexpuestas('%s', '%s', '%s');", m_nombre->GetValue(),
                                        m_paterno->GetValue(), m_materno->GetValue()));
}

// How the editor was closed is not looked at: the afterEach hook repeats the search in either
// case, so a saved change shows up without further steps.
void dlgPersonasExpuestas::OpenEditor(int listaPLDId)
{
    dlgListaPLD editor(this, listaPLDId);
    editor.ShowModal();
}

void dlgPersonasExpuestas::Delete(int row)
{
    const int id = ReportNumber(m_list->Grid()->GetCellValue(row, 0));
    LogLine(std::to_string(id));
    // A row without a person ends here silently, before the question; the edit hook shows a
    // message in the same case.
    if (id <= 0) return;
    LogLine("Eliminando persona--> " + std::to_string(id));
    // No is the default button, so pressing Enter by habit deletes nothing.
    wxMessageDialog ask(this, "Desea eliminar la persona", "Eliminar", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (ask.ShowModal() != wxID_YES) return;
    LogLine("Eliminando persona ");
    // The person is loaded by ID and then deleted, both inside the guard: an exception in Load
    // skips the Delete. The list is not refreshed here because afterEach does it.
    RunGuarded([&] {
        cListaPLD persona;
        persona.ListaPLDID = id;
        persona.Load();
        persona.Delete();
    });
}
