// The shared layout and checks of the cash desk's item windows.
#include "cashdesk/ItemWindow.h"
#include <cstdio>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "common/EditorKeys.h"
#include "common/Result.h"
#include "common/ZelvoError.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/cTransaccion.h"

namespace {

wxSizerFlags CaptionFlags() { return wxSizerFlags().Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL); }
wxSizerFlags FieldFlags() { return wxSizerFlags().Align(wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL); }

} // namespace

// Makes the outer parts and hands them back unfinished: the page has no sizer and the notebook no
// page until EndItemWindow. Rows are added between the two calls.
ItemWindowLayout BeginItemWindow(wxDialog* dialog, int saveId)
{
    ItemWindowLayout layout;
    layout.saveId = saveId;
    layout.top = new wxBoxSizer(wxVERTICAL);
    layout.toolbar = MakeSaveToolBar(dialog, saveId);
    layout.top->Add(layout.toolbar, wxSizerFlags().Expand());

    auto* book = new wxNotebook(dialog, wxID_ANY);
    layout.page = new wxPanel(book);
    layout.box = new wxStaticBoxSizer(wxVERTICAL, layout.page, wxEmptyString);
    // The static box is the parent for the row controls, as wxWidgets advises for controls laid
    // out inside a wxStaticBoxSizer.
    layout.area = layout.box->GetStaticBox();
    layout.cells = new wxFlexGridSizer(2, 5, 5);
    // Two blanks fill the first grid row, so the rows that follow start in the left column.
    layout.cells->Add(new wxStaticText(layout.area, wxID_ANY, " "));
    layout.cells->Add(new wxStaticText(layout.area, wxID_ANY, " "));
    return layout;
}

void AddItemRow(ItemWindowLayout& layout, const wxString& caption, wxWindow* field)
{
    AddItemRow(layout, new wxStaticText(layout.area, wxID_ANY, caption), field);
}

// The grid places its cells in order of addition, two to a row, so both must be added, left one
// first; a single one would shift every later row.
void AddItemRow(ItemWindowLayout& layout, wxWindow* left, wxWindow* field)
{
    layout.cells->Add(left, CaptionFlags());
    layout.cells->Add(field, FieldFlags());
}

void EndItemWindow(wxDialog* dialog, ItemWindowLayout& layout, const wxString& pageName)
{
    layout.box->Add(layout.cells, wxSizerFlags().Border(wxALL, 5));
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(layout.box, wxSizerFlags(1).Expand().Border(wxALL, 5));
    layout.page->SetSizer(pageSizer);
    // The cast holds because BeginItemWindow created the page as a child of the notebook.
    auto* book = static_cast<wxNotebook*>(layout.page->GetParent());
    book->AddPage(layout.page, pageName);
    layout.top->Add(book, wxSizerFlags(1).Expand().Border(wxALL, 5));

    SetSaveKey(dialog, layout.saveId);
    // Fitting measures the contents, so it follows the last row and the page; centring follows in
    // turn because it depends on the final size.
    dialog->SetSizerAndFit(layout.top);
    dialog->Centre(wxBOTH);
}

// Only a ZelvoError becomes text; any other exception passes through to the caller. Returning the
// message lets OpenItemWindow start the line and set the focus before showing it.
std::string FillFailure(const std::function<void()>& fill)
{
    std::string failure;
    try {
        fill();
    } catch (const ZelvoError& e) {
        failure = e.Text();
    }
    // Reached after success and after a caught failure alike, so the fill's rows do not stay
    // behind as the session's result.
    SetSessionResult(nullptr);
    return failure;
}

wxTextCtrl* MakeShownBox(wxWindow* parent, int id, long style, unsigned long maxLength, int units)
{
    auto* box = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style | wxTE_READONLY);
    box->SetMaxLength(maxLength);
    SetWidthInUnits(box, units);
    box->SetBackgroundColour(wxColour(180, 180, 180));
    box->SetForegroundColour(wxColour(0, 0, 150));
    return box;
}

wxString ContractEntry(const char* producto, long numero)
{
    // Six digits is a minimum width: 123 becomes "000123", while 1234567 is written in full.
    return wxString::Format("%s %06ld", FromLatin1(producto), numero);
}

int ContractRowOfNumber(long numero, const PGresult* result)
{
    for (int r = 0; r < ResultRows(result); ++r)
        if (ResultInt(r, 8, result) == numero) return r;
    // Row 0 is a valid match, so callers must test for a negative value, not for zero.
    return -1;
}

// Compares the contract id inside each pending item, not the map's key; with nothing pending the
// answer is false.
bool InvestmentPending(int32_t contratoID)
{
    for (const auto& [key, deposito] : PendingInvestmentDeposits)
        if (deposito.ContratoID == contratoID) return true;
    return false;
}

bool DisbursementPending(int32_t prestamoID)
{
    for (const auto& [key, dispersion] : PendingDisbursements)
        if (dispersion.PrestamoID == prestamoID) return true;
    return false;
}

const char* const kSeleccioneContrato = "Seleccione el contrato, Verifique !!!";
const char* const kImporteNoMayorCero = "El importe debe ser mayor a cero, Verifique !!!";
const char* const kSeleccionePrestamo = "Seleccione el préstamo, Verifique !!!";

std::string ContratoPendienteText(long numero)
{
    // Room for the longest long, 20 characters with its sign, and the terminator.
    char texto[32];
    std::snprintf(texto, sizeof texto, "%06ld", numero);
    return Latin1("El contrato ") + texto + Latin1(" ya está en esta transacción, Verifique !!!");
}

std::string PrestamoPendienteText(const std::string& noPrestamo)
{
    // The loan number goes in unconverted, so it must already be Latin-1 like the text around it.
    return Latin1("El préstamo ") + noPrestamo + Latin1(" ya está en esta transacción, Verifique !!!");
}
