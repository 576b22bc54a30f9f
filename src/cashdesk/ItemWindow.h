// What the item windows of the cash desk share (deposit, investment funding, loan disbursements): their
// layout, the grey boxes that show a figure, the contract entries of their lists, and the questions they ask
// of the pending transaction before adding to it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "cashdesk/dlgDepositoNormal.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"

// The layout: a toolbar with the tool " F10-Guardar" (tooltip " Guardar"), then a notebook of one page
// holding a box without a label around a two-column grid whose first row is two empty cells; F10 runs the
// tool. Controls of the grid are made with `area` as their parent.
struct ItemWindowLayout
{
    wxToolBar* toolbar = nullptr;
    wxWindow* area = nullptr;
    wxFlexGridSizer* cells = nullptr;
    wxBoxSizer* top = nullptr;
    wxWindow* page = nullptr;
    wxStaticBoxSizer* box = nullptr;
    int saveId = 0;
};

// The width of the drop-down lists of contracts and loans, wide enough to read an entry.
constexpr int kAnchoLista = 200;

ItemWindowLayout BeginItemWindow(wxDialog* dialog, int saveId);
// One row of the grid: a caption on the right of its cell and the field on the left of its own.
void AddItemRow(ItemWindowLayout& layout, const wxString& caption, wxWindow* field);
// One row whose left cell is a control too.
void AddItemRow(ItemWindowLayout& layout, wxWindow* left, wxWindow* field);
// Names the page, binds F10, sizes the window to its contents and centres it on the screen.
void EndItemWindow(wxDialog* dialog, ItemWindowLayout& layout, const wxString& pageName);

// The head an item line starts with: the client, no reference, the client key, the teller's serie and
// today's date (posting stamps the transaction's); its ids and amounts stay at 0 until the save.
template <class Line> void StartItemLine(Line& line, long clienteID, const wxString& clave)
{
    line.ClienteID = static_cast<int32_t>(clienteID);
    line.ReferenciaID = 0;
    CopyBounded(line.Clave, ToLatin1CString(clave));
    CopyBounded(line.Serie, ToLatin1CString(gSerie));
    line.SetFecha(cFecha().Today());
}

// Runs a window's first fill: the message it raised ("" when none), to be shown once the window is built.
std::string FillFailure(const std::function<void()>& fill);

// The end of an item window's constructor: its lists filled, its line started, the focus given, and a
// failed fill shown.
template <class Line>
void OpenItemWindow(const std::function<void()>& fill, Line& line, long clienteID, const wxString& clave,
                    wxWindow* focus)
{
    const std::string failure = FillFailure(fill);
    StartItemLine(line, clienteID, clave);
    focus->SetFocus();
    if (!failure.empty()) ShowErrorBox(failure);
}

// A read-only box showing a figure or a text: grey background (180, 180, 180), dark blue text (0, 0, 150),
// at most maxLength characters, as wide as so many character units.
wxTextCtrl* MakeShownBox(wxWindow* parent, int id, long style, unsigned long maxLength, int units);

// A contract as the cash desk lists it: the product code, one blank and the number written "%06ld".
wxString ContractEntry(const char* producto, long numero);
// The code of a list entry: the text before its first blank (the whole entry without one), as the normal
// deposit reads a contract's product code (ProductoDeEntrada); here also a loan's number. The contract
// number of an entry is the normal deposit's NumeroDeEntrada.
inline std::string CodigoDeEntrada(const wxString& entrada) { return ProductoDeEntrada(entrada); }
// The first row of a contract query (scontrato's columns) whose column 8, the contract number, equals the
// number; -1 when none has it.
int ContractRowOfNumber(long numero, const PGresult* result = SessionResult);

// Whether an investment contract is already being funded in the pending transaction.
bool InvestmentPending(int32_t contratoID);
// Whether a loan is already being disbursed in the pending transaction.
bool DisbursementPending(int32_t prestamoID);

// The refusals of the item windows (UTF-8; raised as Latin-1). The dialog stays open after each.
extern const char* const kSeleccioneContrato;   // no contract chosen, or it left the list meanwhile
extern const char* const kImporteNoMayorCero;   // an amount of 0 or less
extern const char* const kSeleccionePrestamo;   // no loan chosen, or it is no longer waiting
// "El contrato <number> ya está en esta transacción, Verifique !!!" (Latin-1)
std::string ContratoPendienteText(long numero);
// "El préstamo <number> ya está en esta transacción, Verifique !!!" (Latin-1)
std::string PrestamoPendienteText(const std::string& noPrestamo);
