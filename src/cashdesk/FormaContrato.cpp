// The contract form of the normal deposit and the withdrawal.
#include "cashdesk/FormaContrato.h"
#include <cstdlib>
#include "cashdesk/ItemWindow.h"
#include "cashdesk/MovimientosPendientes.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/cProductoP.h"
#include "model/cTransaccion.h"

namespace {
// The contract id of a number among the client's contracts, asked again; 0 when none has it.
int32_t ContratoDelNumero(long clienteID, long numero)
{
    // The same query that filled the list, so column 8 holds the number shown in an entry and
    // column 0 the id belonging to it.
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li);", clienteID), Echo::Bare);
    const int fila = ContractRowOfNumber(numero);
    const int32_t contrato = fila < 0 ? 0 : ResultInt(fila, 0);
    // The id is already copied into a plain integer, so the session's result can be let go here.
    SetSessionResult(nullptr);
    return contrato;
}
} // namespace

// Undoes the first half of ContractEntry: "AB 000123" gives "AB". Without a blank, find returns
// npos and substr keeps the whole text. A product code must therefore hold no blank itself.
std::string ProductoDeEntrada(const wxString& entrada)
{
    const std::string texto = ToLatin1CString(entrada);
    return texto.substr(0, texto.find(' '));
}

long NumeroDeEntrada(const wxString& entrada)
{
    const std::string texto = ToLatin1CString(entrada);
    const size_t blanco = texto.find(' ');
    // Base 10 is stated because the number is padded with zeros: "000123" must read as 123, while
    // base 0 would take it as octal, 83.
    return blanco == std::string::npos ? 0 : std::strtol(texto.c_str() + blanco + 1, nullptr, 10);
}

// Creates the controls between BeginItemWindow and EndItemWindow, since the latter fits the dialog
// to the rows it finds. The order of the AddItemRow calls is the order on screen.
void FormaContrato::Build(wxDialog* dialog, const wxString& pagina, bool conCosto)
{
    ItemWindowLayout layout = BeginItemWindow(dialog, kGuardarId);
    toolbar = layout.toolbar;
    wxWindow* area = layout.area;

    cantidad = new wxTextCtrl(area, kCantidadId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    cantidad->SetMaxLength(15);
    SetWidthInUnits(cantidad, 16);
    AddItemRow(layout, "Cantidad:", cantidad);

    contratos = new wxPenStyleComboBox(area, kContratoId, wxEmptyString, wxDefaultPosition, wxSize(kAnchoLista, -1),
                                       wxArrayString(), wxCB_READONLY);
    SetReportChoiceButtons(contratos);
    AddItemRow(layout, "Aplicar A:", contratos);

    // This row has no caption: the product code box takes the caption's cell and the description
    // stands beside it. ShowProducto fills both.
    producto = MakeShownBox(area, wxID_ANY, 0, 4, 5);
    descripcion = MakeShownBox(area, wxID_ANY, 0, 40, 41);
    AddItemRow(layout, producto, descripcion);

    concepto = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1), wxTE_MULTILINE);
    LimitTextLength(concepto, 120);
    AddItemRow(layout, "Concepto:", concepto);

    // Without the cost row costo stays null, which Take tests before reading it.
    if (conCosto) {
        costo = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
        costo->SetMaxLength(15);
        SetWidthInUnits(costo, 16);
        AddItemRow(layout, "Costo:", costo);
    }
    EndItemWindow(dialog, layout, pagina);
}

// Appends to the list without clearing it, so it is meant to run once, after Build has made the
// combo box. The query's result stays in the session; FillFailure drops it when the fill runs
// through Open.
void FormaContrato::FillContratos(long clienteID)
{
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li);", clienteID), Echo::Bare);
    for (int r = 0; r < ResultRows(); ++r) {
        const cProductoP* p = ProductoPorCodigo(ResultValue(r, 3));
        // Investments are funded through their own window; a product the catalogue does not know yet
        // cannot be told from one.
        if (!p || p->ClasificacionProductoID == 2) continue;
        contratos->Append(ContractEntry(ResultValue(r, 3), static_cast<long>(ResultInt(r, 8))));
    }
}

template <class Line>
void FormaContrato::Open(wxDialog* dialog, const wxString& pagina, bool conCosto, long clienteID, const wxString& clave,
                         Line& linea)
{
    // Build has to come first: the fill appends to contratos, and cantidad is passed on as the
    // control to focus.
    Build(dialog, pagina, conCosto);
    OpenItemWindow([&] { FillContratos(clienteID); }, linea, clienteID, clave, cantidad);
}
// The template's body is visible only in this file, so each line type needs its instantiation
// here; a window using another type would not link.
template void FormaContrato::Open(wxDialog*, const wxString&, bool, long, const wxString&, cDeposito&);
template void FormaContrato::Open(wxDialog*, const wxString&, bool, long, const wxString&, cRetiro&);

void FormaContrato::ShowProducto()
{
    const wxString entrada = contratos->GetValue();
    LogLine(ToLatin1CString(entrada));
    const std::string codigo = ProductoDeEntrada(entrada);
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    producto->ChangeValue(FromLatin1(codigo));
    const cProductoP* p = ProductoPorCodigo(codigo.c_str());
    // A code the catalogue lacks empties the description, so that of an earlier choice does not
    // linger.
    descripcion->ChangeValue(p ? FromLatin1(p->Descripcion) : wxString());
}

// Checks from cheap to costly: the choice, then the amounts, and only then the query for the
// contract. Each refusal leaves through Raise, so a caller receives a complete Captura or none.
FormaContrato::Captura FormaContrato::Take(long clienteID) const
{
    const int elegido = contratos->GetSelection();
    if (elegido == wxNOT_FOUND) Raise(Latin1(kSeleccioneContrato));
    const wxString entrada = contratos->GetString(elegido);
    Captura captura;
    captura.importe = ParseAmount(cantidad->GetValue()).Valor;
    captura.costo = costo ? ParseAmount(costo->GetValue()).Valor : 0;
    // Written as a negated comparison so that a value that is not a number is refused along with 0
    // and negatives. A cost of 0 passes.
    if (!(captura.importe > 0) || captura.costo < 0) Raise(Latin1(kImporteNoMayorCero));

    captura.producto = ProductoDeEntrada(entrada);
    const long numero = NumeroDeEntrada(entrada);
    LogLine("Contrato --> " + std::to_string(numero));
    // The list keeps only texts, so the id is looked up again from the number in the chosen entry.
    captura.contratoID = ContratoDelNumero(clienteID, numero);
    // The contract went away since the list was filled.
    if (captura.contratoID == 0) Raise(Latin1(kSeleccioneContrato));
    wxString texto = concepto->GetValue();
    // Trims the right end only; leading blanks of the concept are kept.
    texto.Trim(true);
    captura.concepto = ToLatin1CString(texto);
    return captura;
}
