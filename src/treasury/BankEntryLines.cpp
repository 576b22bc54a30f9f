// The lines area of the bank movement dialogs on MovimientosPoliza and dlgMoviPoliza.
#include "treasury/BankEntryLines.h"
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "accounting/PartidasGrid.h"
#include "accounting/dlgMoviPoliza.h"
#include "clients/ExpedienteControls.h"
#include "common/AccountChoice.h"
#include "common/Globals.h"
#include "common/GridRow.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/EntityRecord.h"

namespace {
// Keeps the lines of a journal entry in the global map MovimientosPoliza and shows them in a grid
// with two totals. User commands act on m_row, the row followed from the grid, and go through the
// line editor or the deletion, after which Refresh rebuilds the grid from the map. The methods the
// dialog calls to start, add or change lines touch only the map, so the dialog calls Refresh
// itself when they should show. Deleted lines stay in the map with a flag, and key 0 is reserved
// for the bank line. Because the map is global, two areas open at once would share the same lines.
const int kBankKey = 0;
const char* const kSeleccione = "Seleccione el registro";
const char* const kBancoFijo = "La partida del banco no puede eliminarse";

wxTextCtrl* MakeTotal(wxWindow* parent)
{
    wxTextCtrl* total = MakeExpedienteField(parent, 12, 13, FieldLook::ReadOnly, wxTE_RIGHT, wxID_ANY);
    // ChangeValue sets the text without sending a text event, so no handler takes it for typing.
    total->ChangeValue(AmountToText(0.0));
    return total;
}
} // namespace

// The header is held by reference and the event bindings hold this object's address, so both have
// to last as long as the dialog handles events.
BankEntryLines::BankEntryLines(wxDialog* dialog, wxSizer* top, cPoliza& poliza, bool echoReferencia)
    : m_dialog(dialog), m_poliza(poliza), m_echoReferencia(echoReferencia)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, dialog, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    wxToolBar* tools = MakeReportToolBar(area);
    AddReportTool(tools, kNuevo, " Nuevo", " Nuevo", "nuevo");
    tools->AddSeparator();
    AddReportTool(tools, kEditar, " Editar", " Editar", "editar");
    tools->AddSeparator();
    AddReportTool(tools, kEliminar, " Eliminar", " Eliminar", "borrar");
    tools->AddSeparator();
    tools->Realize();
    box->Add(tools, wxSizerFlags().Expand());

    // wxWANTS_CHARS lets the grid receive Enter, which the dialog would otherwise use for its own
    // navigation; OnGridKey depends on it.
    m_grid = new wxGrid(area, wxID_ANY, wxDefaultPosition, wxSize(950, 270), wxWANTS_CHARS);
    SetUpPartidasGrid(m_grid, true);
    // Supr, Enter and " Editar" act on the line the grid highlights, also when the keyboard moved it after a click.
    FollowGridRow(m_grid, [this](int row) { m_row = row; });
    box->Add(m_grid, wxSizerFlags(1).Expand());

    auto* foot = new wxBoxSizer(wxHORIZONTAL);
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    auto hint = [&](const char* text, int width) {
        foot->Add(new wxStaticText(area, wxID_ANY, text, wxDefaultPosition, wxSize(width, -1),
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE),
                  cell);
    };
    hint(" ", 5);
    hint(" <INS> Agregar", 100);
    hint(" <SUPR> Eliminar", 100);
    hint("Sumas: ", 490);
    m_totalCargos = MakeTotal(area);
    foot->Add(m_totalCargos, cell);
    m_totalAbonos = MakeTotal(area);
    foot->Add(m_totalAbonos, cell);
    box->Add(foot);
    top->Add(box, wxSizerFlags(1).Expand().Border(wxALL, 5));

    // The tools sit in the box: their commands reach the dialog through it.
    dialog->Bind(wxEVT_MENU, &BankEntryLines::OnNuevo, this, kNuevo);
    dialog->Bind(wxEVT_MENU, &BankEntryLines::OnInsertar, this, kInsertar);
    dialog->Bind(wxEVT_MENU, &BankEntryLines::OnEditar, this, kEditar);
    dialog->Bind(wxEVT_MENU, &BankEntryLines::OnEliminar, this, kEliminar);
    // This event reaches the dialog before the focused control handles the key, so Insert and
    // Delete work wherever the focus is.
    dialog->Bind(wxEVT_CHAR_HOOK, &BankEntryLines::OnCharHook, this);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &BankEntryLines::OnCellClick, this);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &BankEntryLines::OnCellDClick, this);
    m_grid->Bind(wxEVT_KEY_DOWN, &BankEntryLines::OnGridKey, this);
}

void BankEntryLines::Refresh()
{
    // The sums come from the same call that fills the rows, so the totals belong to the lines just
    // shown.
    const PartidasSums sums = FillPartidasGrid(m_grid, true, m_echoReferencia);
    m_totalCargos->ChangeValue(AmountToText(sums.Cargos));
    m_totalAbonos->ChangeValue(AmountToText(sums.Abonos));
    // The refill moved the grid's cursor by itself: no line is chosen until the user picks one. The first fill
    // opens the window, with the cursor on the first row.
    m_row = m_filled ? -1 : 0;
    m_filled = true;
}

void BankEntryLines::StartBankLine(const char* cuenta, const std::string& referencia, const std::string& concepto)
{
    // Drops the lines of whichever entry was open before, since the map is shared.
    MovimientosPoliza.clear();
    cMoviPoliza line;
    line.Clear();
    // With no session branch (0) the line keeps the value Clear left.
    if (gSucursalID != 0) AssignField(line.SucursalID, gSucursalID, line.Modified);
    line.SetCuenta(cuenta);
    line.SetReferencia(referencia.c_str());
    line.SetConcepto(concepto.c_str());
    MovimientosPoliza[kBankKey] = line;
}

// The pointer leads into the map. Adding other lines leaves it valid, but StartBankLine and
// Restore replace the contents, so it should be fetched again after them.
cMoviPoliza* BankEntryLines::BankLine()
{
    auto it = MovimientosPoliza.find(kBankKey);
    return it == MovimientosPoliza.end() ? nullptr : &it->second;
}

void BankEntryLines::SetBankAmounts(double cargo, double abono)
{
    cMoviPoliza* bank = BankLine();
    if (!bank) return;
    // Both sides are written at each call: going from (500, 0) to (0, 500) clears the charge as
    // well as setting the credit.
    AssignField(bank->Cargo, cargo, bank->Modified);
    AssignField(bank->Abono, abono, bank->Modified);
}

void BankEntryLines::SetBankReference(const std::string& referencia)
{
    if (cMoviPoliza* bank = BankLine()) bank->SetReferencia(referencia.c_str());
}

int BankEntryLines::AddLine(const char* cuenta, double cargo, double abono, const std::string& referencia,
                            const std::string& concepto)
{
    cMoviPoliza line;
    line.Clear();
    if (gSucursalID != 0) line.SucursalID = gSucursalID;
    line.SetCuenta(cuenta);
    line.Cargo = cargo;
    line.Abono = abono;
    line.SetReferencia(referencia.c_str());
    line.SetConcepto(concepto.c_str());
    // The amounts and branch are assigned directly, so the flag is set by hand; a new line counts
    // as modified even with zero amounts.
    line.Modified = 1;
    const int key = NuevaPartidaKey();
    MovimientosPoliza[key] = line;
    return key;
}

int BankEntryLines::SetLine(int key, const char* cuenta, double cargo, double abono, const std::string& referencia,
                            const std::string& concepto)
{
    auto it = key == kBankKey ? MovimientosPoliza.end() : MovimientosPoliza.find(key);
    if (it == MovimientosPoliza.end() || it->second.Deleted) return AddLine(cuenta, cargo, abono, referencia, concepto);
    cMoviPoliza& line = it->second;
    // A stored line keeps the account's padding: rewritten only when it names another account.
    if (!SameAccountCode(line.Cuenta, cuenta)) line.SetCuenta(cuenta);
    AssignField(line.Cargo, cargo, line.Modified);
    AssignField(line.Abono, abono, line.Modified);
    line.SetReferencia(referencia.c_str());
    line.SetConcepto(concepto.c_str());
    return key;
}

int BankEntryLines::LineOn(const char* cuenta) const
{
    for (const auto& [key, line] : MovimientosPoliza)
        if (key != kBankKey && !line.Deleted && SameAccountCode(line.Cuenta, cuenta)) return key;
    return -1;
}

// Both members are copies, so changes made during the save do not reach the snapshot.
BankEntryLines::Snapshot BankEntryLines::Take() const { return Snapshot{m_poliza, MovimientosPoliza}; }

void BankEntryLines::Restore(const Snapshot& snapshot)
{
    // The header is filled in place because m_poliza refers to the dialog's own object.
    m_poliza.CopyFrom(snapshot.poliza);
    MovimientosPoliza = snapshot.lines;
    Refresh();
}

void BankEntryLines::OpenPartida(int position)
{
    {
        // The inner block destroys the editor before the grid is refilled. The refill follows
        // whatever the editor returned, so a cancelled edit also leaves no row chosen.
        dlgMoviPoliza editor(m_dialog, &m_poliza, position);
        // A new line comes as -1 and has no key yet, hence the range test before PartidaKey.
        if (position >= 0 && PartidaKey(position) == kBankKey) editor.KeepCuenta();
        editor.ShowModal();
    }
    Refresh();
}

std::string BankEntryLines::RowConcept(int row) const
{
    // The chosen row can be -1 after a refill, so the range is checked before the grid is asked.
    if (row < 0 || row >= m_grid->GetNumberRows()) return std::string();
    return ToLatin1CString(m_grid->GetCellValue(row, 6));
}

void BankEntryLines::OnInsertar(wxCommandEvent&)
{
    LogLine("Nueva Partida");
    OpenPartida(-1);
}

void BankEntryLines::OnNuevo(wxCommandEvent& event)
{
    // Set before the editor opens, so the header counts as modified even when the editor is
    // cancelled.
    m_poliza.Modified = 1;
    OnInsertar(event);
}

void BankEntryLines::OnEditar(wxCommandEvent&)
{
    // Two cases are refused: no row chosen, as after a refill, and further down a row that holds
    // no line.
    if (m_row < 0) {
        ShowErrorBox(std::string(kSeleccione));
        return;
    }
    LogLine(RowConcept(m_row));
    if (PartidaAtRow(m_grid, m_row) < 0) {
        ShowErrorBox(std::string(kSeleccione));
        return;
    }
    LogLine("Editar " + std::to_string(m_row));
    OpenPartida(m_row);
}

void BankEntryLines::OnCellDClick(wxGridEvent& event)
{
    // The event is not skipped, so the grid's own double-click handling does not run as well.
    m_row = event.GetRow();
    m_col = event.GetCol();
    if (m_row < 0) {
        ShowErrorBox(std::string(kSeleccione));
        return;
    }
    LogLine(RowConcept(m_row));
    // A row without a line gives a new line, under the next free key.
    if (PartidaAtRow(m_grid, m_row) >= 0) {
        LogLine("Editar ..  " + std::to_string(m_row));
        OpenPartida(m_row);
    } else {
        LogLine("Nueva Partida");
        OpenPartida(-1);
    }
}

void BankEntryLines::OnGridKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        LogLine("return presionado");
        LogLine("Editar");
        // A row without a line opens an empty one, which the editor adds under the next free key.
        OpenPartida(PartidaAtRow(m_grid, m_row));
    }
    // The grid has to see the key too, or the arrows would no longer move its cursor.
    event.Skip();
}

void BankEntryLines::OnCharHook(wxKeyEvent& event)
{
    // Insert adds a line and Delete removes one, except in a field being typed in, which keeps its keys.
    const int key = event.GetKeyCode();
    // Requiring no modifier leaves combinations such as Shift+Insert and Shift+Delete to their
    // usual clipboard use.
    if ((key == WXK_INSERT || key == WXK_DELETE) && event.GetModifiers() == wxMOD_NONE) {
        const auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
        // A read-only field, such as the totals, does not count as typing, and neither does having
        // no focused window.
        if (!field || !field->IsEditable()) {
            // The key becomes a menu command, so it runs the same kind of handler as the tools.
            // Returning without Skip keeps the focused control from acting on it too.
            wxCommandEvent command(wxEVT_MENU, key == WXK_INSERT ? kInsertar : kEliminar);
            command.SetEventObject(m_dialog);
            m_dialog->ProcessWindowEvent(command);
            return;
        }
    }
    event.Skip();
}

void BankEntryLines::OnCellClick(wxGridEvent& event)
{
    m_row = event.GetRow();
    m_col = event.GetCol();
    LogLine("iCurrentRecord " + std::to_string(m_row));
    LogLine("iCurrentCol " + std::to_string(m_col));
    // Lets the grid move its cursor to the clicked cell.
    event.Skip();
}

void BankEntryLines::OnEliminar(wxCommandEvent&)
{
    const int row = m_row;
    if (row < 0) {
        ShowErrorBox(std::string(kSeleccione));
        return;
    }
    LogLine(RowConcept(row));
    const int position = PartidaAtRow(m_grid, row);
    if (position < 0) {
        ShowErrorBox(std::string(kSeleccione));
        return;
    }
    LogLine("Borrar   " + std::to_string(row));
    if (m_grid->GetCellValue(row, 1).empty()) return;
    const int key = PartidaKey(position);
    // Checked before the question, so the user is not asked to confirm a deletion that will be
    // refused.
    if (key == kBankKey) {
        ShowErrorBox(std::string(kBancoFijo));
        return;
    }
    if (!AskPregunta("Eliminar Partida ?")) return;
    // The line is flagged and not erased; LineOn and SetLine pass over it from then on. The test
    // on key keeps operator[] from creating a line under a negative key.
    if (key >= 0) MovimientosPoliza[key].Deleted = 1;
    m_poliza.Modified = 1;
    Refresh();
    // The rows below moved up: the next command must not hit the line that now stands here.
    m_row = -1;
    m_grid->ClearSelection();
}
