// dlgClientePLDGrid on sclientepldgrid, the client search and dlgClientePLD.
#include "prevention/dlgClientePLDGrid.h"
#include <vector>
#include <wx/sizer.h>
#include "clients/ExpedienteControls.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"
#include "prevention/dlgClientePLD.h"

namespace {
// Lists the clients' risk profiles and opens the editor on them. The constructor builds the list,
// adds the filters, hooks the tools to this window's methods and runs the first fill. Two queries
// feed the same rows: one by the year and month typed, the other by the key of a client picked in
// the search. An editor run ends with the period query, so a list narrowed by a search goes back
// to the whole period.
const int kBuscar = 0, kActualizar = 1, kNuevo = 2, kEditar = 3, kAyuda = 6;
const int kHelpTopic = 21;
} // namespace

dlgClientePLDGrid::dlgClientePLDGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Conoce a tus clientes", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    CatalogListLayout layout;
    layout.tools = StandardListTools({{CatalogListTool::Actualizar, kActualizar},
                                      {CatalogListTool::Buscar, kBuscar},
                                      {CatalogListTool::Nuevo, kNuevo},
                                      {CatalogListTool::Editar, kEditar}});
    layout.helpId = kAyuda;
    // Three filters, each a caption and its control, make six cells: one row.
    layout.filterColumns = 6;
    layout.gridSize = wxSize(680, 400);
    // The ID column has width 0, out of sight, but onEdit reads the profile's id from it, so it
    // must stay column 0.
    m_list = std::make_unique<CatalogList>(
        this, top,
        std::vector<CatalogListColumn>{
            {"ID", 0, wxALIGN_RIGHT}, {"Clave", 150}, {"Nombre", 300}, {"Nivel de riesgo", 200}},
        0, kHelpTopic, layout);
    // The branch is shown but narrows nothing: the profiles are the institution's.
    wxWindow* area = m_list->FilterArea();
    m_sucursal = MakeBranchChoice(area);
    AddPair(m_list->FilterGrid(), MakeExpedienteLabel(area, "   Sucursal:"), m_sucursal);
    m_ejercicio = MakeExpedienteField(area, 5, 6);
    // Year and month need their values before the first FillGrid below, which builds its query
    // from these fields.
    m_ejercicio->ChangeValue(CurrentYearText());
    AddPair(m_list->FilterGrid(), MakeExpedienteLabel(area, "  Ejercicio:"), m_ejercicio);
    m_periodo = MakeExpedienteField(area, 3, 4);
    m_periodo->ChangeValue(CurrentMonthText());
    AddPair(m_list->FilterGrid(), MakeExpedienteLabel(area, "  Periodo:"), m_periodo);
    m_list->onRefresh = [this] { FillGrid(); };
    m_list->onSearch = [this] { OnBuscar(); };
    m_list->onNew = [this] { OpenEditor(-1); };
    m_list->onEdit = [this](int r) {
        const int id = ReportNumber(m_list->Grid()->GetCellValue(r, 0));
        LogLine(std::to_string(id));
        OpenEditor(id);
    };
    // Every editor run ends with the list of the period, emptied first.
    m_list->afterEach = [this] { FillGrid(); };

    FillGrid();
    m_list->FitAndFocus(top);
}

dlgClientePLDGrid::~dlgClientePLDGrid() = default;

void dlgClientePLDGrid::FillGrid()
{
    // Both texts pass through ReportNumber and enter the command as integers: "2024" and "3" give
    // sclientepldgrid(2024, 3).
    m_list->FillFromQuery(FormatCommand("select * from sclientepldgrid(%i, %i);",
                                        ReportNumber(m_ejercicio->GetValue()), ReportNumber(m_periodo->GetValue())));
}

void dlgClientePLDGrid::FillGridByClave(const std::string& latin1Key)
{
    // The same function name as in FillGrid, called with one text instead of two numbers.
    m_list->FillFromQuery(FormatCommand("select * from sclientepldgrid('%s');", latin1Key));
}

void dlgClientePLDGrid::OnBuscar()
{
    LogLine("Busca cliente");
    const wxString clave = ChooseClientKey(this);
    // Closed without a choice: the list stays as it is.
    if (clave.empty()) return;
    // The year and month fields keep their values but play no part in this list.
    FillGridByClave(ToLatin1CString(clave));
}

void dlgClientePLDGrid::OpenEditor(int clientePLDId)
{
    // ShowModal returns once the editor is closed. Its result is not needed, as the refill in
    // afterEach does not depend on whether anything was saved.
    dlgClientePLD editor(this, clientePLDId);
    editor.ShowModal();
}
