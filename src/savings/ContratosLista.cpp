// The contract list shared by the account opening window and the client accounts window.
#include "savings/ContratosLista.h"
#include <string>
#include "common/GridRow.h"
#include "common/Guarded.h"
#include "common/Latin1GridTable.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/ZelvoError.h"
#include "common/cFecha.h"
#include "model/Catalogs.h"
#include "model/cContrato.h"
#include "savings/dlgContrato.h"

namespace {

// Keeps a grid of one client's contracts and opens the contract editor on them. FillContratos
// copies the session's result into the grid, the grid events pass the current row through Follow
// into m_row and m_contrato, and Nuevo and Editar act on that state. The owner supplies two
// callbacks, one asked for the client at each action and one run after the editor closes.
enum
{
    COL_ID,
    COL_TIPO,
    COL_CONTRATO,
    COL_INICIO,
    COL_VENCIMIENTO,
    COL_SALDO,
    COL_ESTATUS,
    COL_COUNT
};

struct Column
{
    const char* caption;
    int width;
};
// The ID column has width 0: unseen, but Follow reads the contract's key from it.
const Column kColumns[COL_COUNT] = {{"ID", 0},           {"Tipo", 100},  {"Contrato", 120}, {"Inicio", 120},
                                    {"Vencimiento", 120}, {"Saldo", 120}, {"Estatus", 100}};

const char* const kSinCliente = "Debe seleccionar primeramente al cliente !!!";

// A date of the result as the list shows it: dd/mm/yyyy, one blank for none.
const char* ShownDate(const char* raw, cFecha& date)
{
    date.Parse(raw);
    return DisplayDate(date);
}

} // namespace

ContratosLista::ContratosLista(wxWindow* parent, std::function<long()> clienteId, std::function<void()> afterEditor)
    : m_parent(parent), m_clienteId(std::move(clienteId)), m_afterEditor(std::move(afterEditor))
{
    m_grid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, wxSize(710, 300));
    m_table = new Latin1GridTable;
    // The table must be in place before AppendCols, which adds the columns through it.
    SetLatin1Table(m_grid, m_table);
    // Without a minimum of 0 the grid would not accept the zero width of the ID column.
    m_grid->SetColMinimalAcceptableWidth(0);
    m_grid->AppendCols(COL_COUNT);
    for (int c = 0; c < COL_COUNT; ++c)
        SetListColumn(m_grid, c, kColumns[c].caption, kColumns[c].width, c == COL_SALDO ? wxALIGN_RIGHT : -1);
    m_grid->EnableEditing(false);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
        Pick(event.GetRow());
        // Skip lets the grid's own handler run too, which moves the cursor to the clicked cell.
        event.Skip();
    });
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& event) {
        Pick(event.GetRow());
        Editar();
    });
    // F5 and F6 act on the contract the grid highlights, also when the keyboard moved it after a click.
    FollowGridRow(m_grid, [this](int row) { Follow(row); });
}

// Row -1 and contract 0 mean nothing is selected; Editar refuses either.
void ContratosLista::Forget()
{
    m_row = -1;
    m_contrato = 0;
}

void ContratosLista::FillContratos(long clienteId)
{
    Forget();
    try {
        RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li);", clienteId), Echo::Bare);
    } catch (const ZelvoError& e) {
        // On failure the old rows stay on view, but the selection is already gone.
        ShowErrorBox(e.Text());
        return;
    }
    const int rows = ResultRows();
    m_grid->BeginBatch();
    // Rows are only added here. With 10 rows and 3 contracts, rows 3 to 9 keep their content, so
    // Reset is what empties the list.
    if (m_grid->GetNumberRows() < rows) m_grid->AppendRows(rows - m_grid->GetNumberRows());
    cFecha date;
    for (int r = 0; r < rows; ++r) {
        LogLine(ResultValue(r, 3));
        m_table->AssignLatin1Value(r, COL_ID, ResultValue(r, 0));
        m_table->AssignLatin1Value(r, COL_TIPO, ResultValue(r, 3));
        m_table->AssignLatin1Value(r, COL_CONTRATO, ResultValue(r, 8));
        m_table->AssignLatin1Value(r, COL_INICIO, ShownDate(ResultValue(r, 9), date));
        m_table->AssignLatin1Value(r, COL_VENCIMIENTO, ShownDate(ResultValue(r, 10), date));
        m_table->AssignLatin1Value(r, COL_SALDO, ResultValue(r, 11));
        // A status the catalogue lacks shows nothing.
        const cCatalogo* estatus = CatalogEntry(CatalogoEstatusContrato, ResultInt(r, 18));
        m_table->AssignLatin1Value(r, COL_ESTATUS, estatus ? estatus->Descripcion : "");
    }
    // The result is let go only after the loop, since ResultValue reads from the session.
    SetSessionResult(nullptr);
    m_grid->EnableEditing(false);
    m_grid->EndBatch();
    m_grid->ForceRefresh();
    // The rows added moved the grid's cursor by itself.
    Forget();
}

void ContratosLista::Reset(int emptyRows)
{
    m_grid->BeginBatch();
    if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    if (emptyRows > 0) m_grid->AppendRows(emptyRows);
    m_grid->EndBatch();
    Forget();
}

void ContratosLista::Follow(int row)
{
    m_row = row;
    // An empty cell converts to 0, the value for no contract.
    m_contrato = std::strtol(m_table->Latin1Value(row, COL_ID).c_str(), nullptr, 10);
}

void ContratosLista::Pick(int row)
{
    Follow(row);
    LogLine("ContratoID " + std::to_string(m_contrato));
}

void ContratosLista::Nuevo()
{
    const long clienteId = m_clienteId();
    LogLine("Nuevo");
    cContrato contrato;
    contrato.Clear();
    // Cleared even when no client is chosen, so Editar then needs a row picked again.
    m_contrato = 0;
    if (clienteId < 1) {
        ShowErrorBox(wxString(kSinCliente));
        return;
    }
    LogLine("ClienteID ---> " + std::to_string(clienteId));
    {
        // The inner block destroys the editor before the callback runs, whichever way it was
        // closed.
        dlgContrato editor(m_parent, clienteId, 0, contrato);
        editor.ShowModal();
    }
    m_afterEditor();
}

void ContratosLista::Editar()
{
    const long clienteId = m_clienteId();
    LogLine("Editar");
    // An empty row holds no contract: editing it would open a new one unasked.
    if (m_row < 0 || m_contrato < 1) {
        ShowErrorBox(wxString("Seleccione el registro a Editar"));
        return;
    }
    if (clienteId < 1) {
        ShowErrorBox(wxString(kSinCliente));
        return;
    }
    cContrato contrato;
    contrato.Clear();
    contrato.ContratoID = static_cast<int32_t>(m_contrato);
    // A failed load ends here, with no editor opened and no callback.
    if (!RunGuarded([&] { contrato.Load(); })) return;
    LogLine(m_table->Latin1Value(m_row, COL_ID));
    {
        dlgContrato editor(m_parent, clienteId, m_contrato, contrato);
        editor.ShowModal();
    }
    m_afterEditor();
}
