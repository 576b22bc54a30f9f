// dlgClienteGrid: the client list on scliente(year, month), its search and the windows of the selected row.
#include "clients/dlgClienteGrid.h"
#include <charconv>
#include <string>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include "clients/ClienteLookups.h"
#include "clients/dlgCliente.h"
#include "clients/dlgClienteMoral.h"
#include "clients/dlgDocumentos.h"
#include "clients/dlgLogCliente.h"
#include "common/GridRow.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Latin1GridTable.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/cCliente.h"
#include "savings/dlgCuentasContratos.h"
#include "shell/Help.h"

namespace {

// Tool, control and key identifiers. The event table matches on these values, so each handler and
// the tool or key that triggers it must share one constant. ID_FILTROS is given to several filter
// controls at once, so it cannot tell them apart.
enum
{
    ID_BUSCAR = 0,
    ID_ACTUALIZAR = 1,
    ID_NUEVA_FISICA = 2,
    ID_NUEVA_MORAL = 3,
    ID_EDITAR = 4,
    ID_CUENTAS = 5,
    ID_FILTROS = 6,
    ID_SUCURSAL = 7,
    ID_DOCUMENTACION = 15,
    ID_AYUDA = 17,
    ID_LOG = 18
};

// Grid columns from left to right. The order must match the entries of kColumns, and a new column
// goes before COL_COUNT, which sizes both that array and the grid.
enum Column
{
    COL_ID,
    COL_SOLICITUD,
    COL_FECHA,
    COL_ESTATUS,
    COL_CLAVE,
    COL_NOMBRE,
    COL_TIPO,
    COL_PERSONA,
    COL_COUNT
};

struct ColumnSpec
{
    const char* caption;
    int width;
    // Any other value is a wxWidgets alignment flag for the column's cells.
    int horizontal; // -1: the grid's default alignment
};

const ColumnSpec kColumns[COL_COUNT] = {
    {"ID", 0, wxALIGN_RIGHT},         {"Solicitud", 100, wxALIGN_RIGHT}, {"Fecha", 150, -1},
    {"Estatus", 150, wxALIGN_CENTRE}, {"Clave", 150, -1},                {"Nombre", 300, -1},
    {"Tipo", 150, wxALIGN_CENTRE},    {"Persona", 200, wxALIGN_CENTRE},
};

const char* const kSeleccione = "Seleccione el registro a Editar";

// Gives the text of a catalog entry, or an empty string when the id is not in the catalog, so a
// cell can be filled without a null test. The pointer refers to the catalog's own storage: use it
// before that catalog is reloaded.
const char* Descripcion(const std::map<int32_t, cCatalogo>& catalog, int32_t id)
{
    const cCatalogo* entry = CatalogEntry(catalog, id);
    return entry ? entry->Descripcion : "";
}

} // namespace

wxBEGIN_EVENT_TABLE(dlgClienteGrid, wxDialog)
    EVT_TOOL(ID_ACTUALIZAR, dlgClienteGrid::OnActualizar)
    EVT_TOOL(ID_BUSCAR, dlgClienteGrid::OnBuscar)
    EVT_TOOL(ID_NUEVA_FISICA, dlgClienteGrid::OnNuevaPersonaFisica)
    EVT_TOOL(ID_NUEVA_MORAL, dlgClienteGrid::OnNuevaPersonaMoral)
    EVT_TOOL(ID_EDITAR, dlgClienteGrid::OnEditar)
    EVT_TOOL(ID_CUENTAS, dlgClienteGrid::OnCuentas)
    EVT_TOOL(ID_DOCUMENTACION, dlgClienteGrid::OnDocumentacion)
    EVT_TOOL(ID_LOG, dlgClienteGrid::OnLogExpediente)
    EVT_MENU(ID_AYUDA, dlgClienteGrid::OnAyuda)
    EVT_GRID_CELL_LEFT_CLICK(dlgClienteGrid::OnCellLeftClick)
    EVT_GRID_CELL_LEFT_DCLICK(dlgClienteGrid::OnCellDoubleClick)
wxEND_EVENT_TABLE()

dlgClienteGrid::dlgClienteGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Expedientes", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER),
      m_row(-1)
{
    cFecha today;
    today.Today();
    // The month's clients are asked for first: the server answers while the window is built, which sends
    // nothing meanwhile.
    ClientesAhead clientes(today.Anio, today.Mes);

    auto* top = new wxBoxSizer(wxVERTICAL);

    m_toolbar = MakeReportToolBar(this);
    AddListTools(m_toolbar, {
                                {ID_ACTUALIZAR, " F2-Actualizar", "Actualizar", "actualizar"},
                                {ID_BUSCAR, "F3-Buscar", "Buscar", "buscar"},
                                {ID_NUEVA_FISICA, u8"Pers. Física", u8"Nueva Pers. Física", "nuevo"},
                                {ID_NUEVA_MORAL, "Pers. Moral", "Nuevo Pers. Moral", "nuevo"},
                                {ID_EDITAR, "Editar", "Editar", "editar"},
                                {ID_CUENTAS, "Cuentas", "Cuentas", "expediente"},
                                {ID_DOCUMENTACION, u8"Documentación", u8"Documentación", "expediente"},
                                {ID_LOG, "Log expediente", "Log expediente", "expediente"},
                            });
    top->Add(m_toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    m_sucursal = AddBranchFilter(box, area, ID_FILTROS, "   Sucursal:", ID_SUCURSAL);
    const wxString year = wxString::Format("%i", today.Anio), month = wxString::Format("%i", today.Mes);
    m_ejercicio = AddFilterField(box, area, ID_FILTROS, "  Ejercicio:", ID_FILTROS, 5, 6, year);
    m_periodo = AddFilterField(box, area, ID_FILTROS, "  Periodo:", ID_FILTROS, 3, 4, month);
    top->Add(box, wxSizerFlags().CentreHorizontal().Border(wxALL, 5));

    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(1230, 500));
    // Keeps m_row in step with the grid's cursor, so moving by keyboard also picks a client.
    // Cursor moves made by the program arrive here too, which is why FillGrid resets m_row at its
    // end.
    FollowGridRow(m_grid, [this](int row) { m_row = row; });
    m_table = new Latin1GridTable;
    SetLatin1Table(m_grid, m_table);
    // The minimum is lowered before the columns are sized, so that the ID column can take its
    // width of 0 and stay hidden while its cells are still filled.
    m_grid->SetColMinimalAcceptableWidth(0);
    m_grid->SetSelectionMode(wxGrid::wxGridSelectRows);
    m_grid->AppendCols(COL_COUNT);
    for (int c = 0; c < COL_COUNT; ++c)
        SetListColumn(m_grid, c, kColumns[c].caption, kColumns[c].width, kColumns[c].horizontal);
    top->Add(m_grid, wxSizerFlags(1).Expand());
    // Keys pressed in the grid come here before the grid handles them.
    m_grid->Bind(wxEVT_KEY_DOWN, &dlgClienteGrid::OnKeyDown, this);

    SetSizerAndFit(top);
    Centre(wxBOTH);
    // F2 and F3 send the same ids as their tools, so key and button run the same handler.
    SetFunctionKeys(this, {{WXK_F1, ID_AYUDA}, {WXK_F2, ID_ACTUALIZAR}, {WXK_F3, ID_BUSCAR}});
    m_grid->SetFocus();

    // The request made at the top must be completed before FillGrid, which reads only
    // CatalogoClientes and asks the server for nothing.
    clientes.Load();
    FillGrid();
}

// Writes CatalogoClientes into the grid. It adds rows but never removes any, so a caller whose
// list may have become shorter deletes the old rows first, as Reload and OnBuscar do.
void dlgClienteGrid::FillGrid()
{
    // Rows count from the highest id down, so a refill can move every client: no row stays picked.
    m_row = -1;
    m_grid->ClearSelection();
    m_grid->BeginBatch();
    // The rows the clients need and the grid lacks, appended at once.
    const int missing = static_cast<int>(CatalogoClientes.size()) - m_grid->GetNumberRows();
    // With 120 clients and 100 rows, 20 are appended; after the rows were deleted, all 120 are. A
    // zero or negative difference appends nothing.
    if (missing > 0) m_grid->AppendRows(missing);
    // A month holds thousands of clients: cells are assigned in place from the record's bytes, with no
    // temporary string per cell.
    char number[16];
    std::string nombre;
    int r = 0;
    // Walking the map backwards puts the highest key in row 0: ids 3, 7 and 9 land in rows 2, 1
    // and 0. The other windows receive this row number, so the order here must agree with
    // FindClienteByRow.
    for (auto it = CatalogoClientes.rbegin(); it != CatalogoClientes.rend(); ++it, ++r) {
        const cCliente& c = it->second;
        // A client with PersonaID 2 is listed by RazonSocial, the others by surnames and name.
        // Both spaces are always added, so an empty Materno leaves two in a row.
        if (c.PersonaID == 2) {
            nombre.assign(c.RazonSocial);
        } else {
            nombre.assign(c.Paterno).append(" ").append(c.Materno).append(" ").append(c.Nombre);
        }
        *std::to_chars(number, number + sizeof number - 1, c.ClienteID).ptr = '\0';
        m_table->AssignLatin1Value(r, COL_ID, number);
        *std::to_chars(number, number + sizeof number - 1, c.NoSolicitud).ptr = '\0';
        m_table->AssignLatin1Value(r, COL_SOLICITUD, number);
        m_table->AssignLatin1Value(r, COL_FECHA, DisplayDate(c.FechaSolicitud));
        m_table->AssignLatin1Value(r, COL_ESTATUS, Descripcion(CatalogoEstatusCliente, c.EstatusClienteID));
        m_table->AssignLatin1Value(r, COL_CLAVE, c.Clave);
        m_table->AssignLatin1Value(r, COL_NOMBRE, nombre.c_str());
        m_table->AssignLatin1Value(r, COL_TIPO, Descripcion(CatalogoTipoCliente, c.TipoClienteID));
        m_table->AssignLatin1Value(r, COL_PERSONA, Descripcion(CatalogoPersona, c.PersonaID));
    }
    m_grid->EndBatch();
    // Appending rows moved the grid's cursor by itself: that picks no client.
    m_row = -1;
    // The cells were written straight into the table, without the grid being told, so it has to be
    // repainted explicitly.
    m_grid->ForceRefresh();
}

// Fetches the list again for the year and month now in the filter fields. This also replaces the
// result of a search with that month's clients.
void dlgClienteGrid::Reload()
{
    if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    const int32_t periodo = ReportNumber(m_periodo->GetValue());
    const int32_t ejercicio = ReportNumber(m_ejercicio->GetValue());
    LoadCatalogClientes(ejercicio, periodo);
    FillGrid();
}

void dlgClienteGrid::OnActualizar(wxCommandEvent&) { Reload(); }

void dlgClienteGrid::OnBuscar(wxCommandEvent&)
{
    LogLine("Busca cliente");
    const wxString clave = ChooseClientKey(this);
    if (clave.empty()) return; // closed without a choice: the list stays as it was
    cCliente found;
    found.Clear();
    try {
        found.LoadByClave(ToLatin1CString(clave).c_str());
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return;
    }
    // The list is emptied only after the lookup has succeeded, so a server error leaves it
    // untouched. A key that is not found gives an empty grid, and a match gives a single row.
    CatalogoClientes.clear();
    if (!found.NotFound) CatalogoClientes[found.ClienteID].CopyFrom(found);
    CatalogRowCounts[34] = static_cast<int32_t>(CatalogoClientes.size());
    if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    m_grid->ForceRefresh();
    FillGrid();
}

void dlgClienteGrid::OnNuevaPersonaFisica(wxCommandEvent&)
{
    dlgCliente file(this, -1);
    file.ShowModal();
    Reload();
}

void dlgClienteGrid::OnNuevaPersonaMoral(wxCommandEvent&)
{
    dlgClienteMoral file(this, -1);
    file.ShowModal();
    Reload();
}

// Guards the actions that need a client: with no row picked, or one beyond the list, it shows the
// message and returns false.
bool dlgClienteGrid::RowHoldsClient() const
{
    // A row remembered from a longer list holds no client once the list is shorter.
    if (FindClienteByRow(m_row)) return true;
    ShowErrorBox(wxString(kSeleccione));
    return false;
}

void dlgClienteGrid::Edit()
{
    LogLine(std::to_string(m_row));
    if (RowHoldsClient()) {
        LogLine(ToLatin1CString(m_grid->GetCellValue(m_row, COL_TIPO)));
        // The window is chosen by the text FillGrid put in the Persona column, not by PersonaID,
        // so the catalog's description matters here. Any text other than "MORAL", an empty one
        // included, opens dlgCliente.
        if (m_grid->GetCellValue(m_row, COL_PERSONA) == "MORAL") {
            dlgClienteMoral file(this, m_row);
            file.ShowModal();
        } else {
            dlgCliente file(this, m_row);
            file.ShowModal();
        }
    }
    // Runs even when no client was picked. It must follow the modal window, which works with a row
    // number that a new list could give to another client.
    Reload();
}

void dlgClienteGrid::OnEditar(wxCommandEvent&) { Edit(); }

// Uses m_row, already set by the left click that begins a double click.
void dlgClienteGrid::OnCellDoubleClick(wxGridEvent&) { Edit(); }

// Opens a modal window built from a parent and a row. Unlike Edit it does not reload, so the list
// and the picked row remain as they were. The row is logged before the check, so an attempt
// without a client leaves a trace too.
template <class Window> void dlgClienteGrid::OpenForRow(const char* echo)
{
    LogLine(echo);
    LogLine(std::to_string(m_row));
    if (!RowHoldsClient()) return;
    Window window(this, m_row);
    window.ShowModal();
}

void dlgClienteGrid::OnCuentas(wxCommandEvent&) { OpenForRow<dlgCuentasContratos>("Cuentas y contratos"); }

void dlgClienteGrid::OnDocumentacion(wxCommandEvent&) { OpenForRow<dlgDocumentos>("Documentos"); }

void dlgClienteGrid::OnLogExpediente(wxCommandEvent&) { OpenForRow<dlgLogCliente>("Log"); }

void dlgClienteGrid::OnCellLeftClick(wxGridEvent& event)
{
    // Taken from the click itself, so a client can be picked again after FillGrid has set m_row to
    // -1.
    m_row = event.GetRow();
    // Lets the grid go on with its own handling of the click, such as moving the cursor and
    // selecting the row.
    event.Skip();
}

void dlgClienteGrid::OnKeyDown(wxKeyEvent& event) { EchoReturnKey(event); }

void dlgClienteGrid::OnAyuda(wxCommandEvent&) { ShowHelpTopic(21); }
