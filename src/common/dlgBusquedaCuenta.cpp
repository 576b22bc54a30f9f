// dlgBusquedaCuenta on scatalogolike.
#include "common/dlgBusquedaCuenta.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/GridRow.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "common/Help.h"

namespace {
// Lets the user pick a ledger account by pattern. Fill runs the query, collects the accounts in
// m_cuentas and writes them to the grid in the map's order. Clicks and cursor moves record the
// current row in m_clickedRow, which Enter then hands to ChooseRow; a double click goes there
// directly. ChooseRow reads the code from the grid cell into the global AccountSelection. Opening
// the dialog does not clear that global, so closing without a pick leaves its earlier value.
const int kRefreshId = 0;
const int kHelpId = 1;
const int kHelpTopic = 601;
} // namespace

dlgBusquedaCuenta::dlgBusquedaCuenta(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Cuentas", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* fields = new wxFlexGridSizer(2, 0, 0);
    fields->Add(new wxStaticText(area, wxID_ANY, "Cuenta: "), wxSizerFlags().Right().CentreVertical().Border(wxALL, 2));
    m_patron = new wxTextCtrl(area, wxID_ANY);
    m_patron->SetMaxLength(99);
    SetWidthInUnits(m_patron, 30);
    fields->Add(m_patron, wxSizerFlags().CentreVertical().Border(wxALL, 2));
    box->Add(fields);
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 5));

    wxToolBar* toolbar = MakeReportToolBar(this);
    AddReportTool(toolbar, kRefreshId, "F2 Actualizar", "F2 Actualizar", "actualizar");
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    // As many empty rows as the chart of accounts had at its last load.
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(800, 400), wxWANTS_CHARS);
    // These rows are blank until the first refresh, so picking one yields an empty code.
    m_grid->CreateGrid(static_cast<int>(CatalogoCuentas.size()), 3);
    const char* captions[] = {"Cuenta", "", "Nombre"};
    const int widths[] = {200, 20, 560};
    for (int c = 0; c < 3; ++c) {
        m_grid->SetColLabelValue(c, captions[c]);
        m_grid->SetColSize(c, widths[c]);
    }
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->EnableEditing(false);
    top->Add(m_grid, wxSizerFlags(1).Expand());

    SetSizerAndFit(top);
    Centre(wxBOTH);

    SetFunctionKeys(this, {{WXK_F1, kHelpId}});

    Bind(wxEVT_MENU, &dlgBusquedaCuenta::OnActualizar, this, kRefreshId);
    Bind(wxEVT_MENU, &dlgBusquedaCuenta::OnAyuda, this, kHelpId);
    // The hook sees keys before the focused control does, so Enter picks an account even while the
    // cursor is in the pattern field; it does not start a search.
    Bind(wxEVT_CHAR_HOOK, &dlgBusquedaCuenta::OnCharHook, this);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &dlgBusquedaCuenta::OnCellClick, this);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &dlgBusquedaCuenta::OnCellDClick, this);
    // Enter takes the highlighted account, wherever the keys moved it after a click.
    FollowGridRow(m_grid, [this](int row) { m_clickedRow = row; });
    m_grid->SetFocus();
}

void dlgBusquedaCuenta::OnActualizar(wxCommandEvent&) { Fill(ToLatin1CString(m_patron->GetValue())); }

void dlgBusquedaCuenta::Fill(const std::string& pattern)
{
    LogLine("Llena Grid");
    // The map, the remembered row and the grid are reset before the query, so after an error Enter
    // cannot pick an account from the previous list.
    m_cuentas.clear();
    m_clickedRow = -1;
    if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    try {
        RunCommand(FormatCommand("SELECT * from scatalogolike('%s');", pattern), Echo::Bare);
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return;
    }
    for (int r = 0; r < ResultRows(); ++r) {
        cCuentaContable cuenta;
        cuenta.ReadRow(r);
        // emplace keeps the first row for a code and ignores later ones, so a repeated code
        // appears once. The map also sorts by code, whatever order the query returned.
        m_cuentas.emplace(ResultValue(r, 0), cuenta);
    }
    SetSessionResult(nullptr);
    LogLine("termina de leer catalogo like de Cuentas");

    int a = 0;
    for (const auto& entry : m_cuentas) {
        // The grid was emptied above, so each account adds its own row; a counts the rows written
        // so far.
        if (m_grid->GetNumberRows() < a + 1) m_grid->AppendRows(1);
        m_grid->SetCellValue(a, 0, FromLatin1(entry.second.Cuenta));
        // Accounts whose Tipo is 1 get the star; others get a blank.
        m_grid->SetCellValue(a, 1, entry.second.Tipo == 1 ? "*" : " ");
        m_grid->SetCellValue(a, 2, FromLatin1(entry.second.Nombre));
        ++a;
    }
    // The rows just added moved the cursor by themselves: Enter before a pick still takes nothing.
    m_clickedRow = -1;
    m_grid->EnableEditing(false);
    m_grid->ForceRefresh();
}

void dlgBusquedaCuenta::OnCellClick(wxGridEvent& event)
{
    m_clickedRow = event.GetRow();
    // Passes the click on, so that the grid still does its own handling, such as moving the
    // cursor.
    event.Skip();
}

void dlgBusquedaCuenta::OnCellDClick(wxGridEvent& event)
{
    // Sets the row itself, so the pick does not depend on an earlier single click having been
    // recorded.
    m_clickedRow = event.GetRow();
    ChooseRow(m_clickedRow);
}

void dlgBusquedaCuenta::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        LogLine("return presionado");
        ChooseRow(m_clickedRow);
        // Returns without Skip, so Enter does not also move the grid's cursor or act on another
        // control.
        return;
    }
    // Other keys must be passed on, or typing in the pattern field and moving in the grid would
    // stop working.
    event.Skip();
}

void dlgBusquedaCuenta::ChooseRow(int row)
{
    // With no row picked, m_clickedRow is -1 and the code becomes empty, yet the dialog still ends
    // with 1. Callers have to check AccountSelection as well as the return code.
    AccountSelection = row >= 0 && row < m_grid->GetNumberRows() ? m_grid->GetCellValue(row, 0) : wxString();
    LogLine(ToLatin1CString(AccountSelection));
    // EndModal may be called only during a modal run; a modeless window just stores the code and
    // stays open.
    if (IsModal()) EndModal(1);
    else SetReturnCode(1);
}

void dlgBusquedaCuenta::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
