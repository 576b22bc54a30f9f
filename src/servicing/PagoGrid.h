// PagoGrid: the grid of the loan payment windows (individual, group and employer) and its totals row. It fills
// the rows an amounts-due function returns, keeps the totals after every edit, spreads a typed amount over the
// rows (F5) and turns the paid rows into the cash transaction's loan payment lines and savings deposits (F10).
// Each window gives its columns, which are its function's result columns in the same order, and the rule
// that splits a partial payment; a window without deposit or balance columns simply lacks them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include "common/cFecha.h"
#include "model/cAbonoPrestamo.h"
#include "servicing/PagoPrestamo.h"

class Latin1GridTable;

// The tools every payment window has, by these ids: save (F10) and spread (F5).
constexpr int kPagoGuardarId = 10007;
constexpr int kPagoDistribuirId = 10006;

// What a column of a payment grid holds.
enum class DatoPago {
    Otro, // shown only
    PrestamoID,
    Referencia,
    Clave,
    No,
    Capital,
    Interes,
    Moratorio,
    Otros,
    Iva,
    SubTotal,
    Pago,
    Mov1,
    Mov2,
    Total,
    ClienteID,
    Contrato1,
    Contrato2,
    Saldo,
    Producto1,
    Producto2,
    BonificacionInteres,
    BonificacionMoratorio,
    NumDatos
};

struct ColumnaPago
{
    const char* titulo;    // UTF-8; "" leaves the caption empty
    int ancho;             // pixels; 0 hides the column
    DatoPago dato;
    bool importe;          // an amount: read with ParseAmount, shown with AmountToText
    int alineacion;        // horizontal; every cell is vertically centred
    bool editable;
    const wxColour* fondo; // nullptr: the grid's own
};

// The colours of the payment windows.
extern const wxColour kFondoCaptura; // RGB 255, 255, 200: what the teller types
extern const wxColour kFondoSaldo;   // RGB 255, 0, 0: the loan's balance
extern const wxColour kFondoTotal;   // RGB 237, 236, 235: read-only totals, in blue

class PagoGrid
{
public:
    // The grid under parent (it receives every key), no row labels, captions left-aligned and vertically
    // centred, width 0 hiding a column, and 21 empty rows.
    PagoGrid(wxWindow* parent, const wxSize& size, const std::vector<ColumnaPago>& columnas);

    wxGrid* Grid() const { return m_grid; }

    // The totals row of the window: a static box without caption holding a blank label 650 wide, "TOTALES:"
    // 70 wide and one read-only field per width, blue on grey: the sums of Pago, Mov1, Mov2 and TOTAL, as many
    // of them as the grid has.
    wxStaticBoxSizer* CreaTotales(wxWindow* parent, const std::vector<int>& anchos);
    wxTextCtrl* Total(int i) const { return i >= 0 && i < static_cast<int>(m_totales.size()) ? m_totales[i] : nullptr; }

    // The fill: echoes "Llena Grid cuando es Edicion de prestamo" and the command, and replaces every row by
    // the command's rows plus an empty last row, amounts written as the windows show them. Returns the sum of
    // the rows' Pago (the most F5 spreads). A command that fails leaves one empty row and zero totals and
    // shows the server's message.
    double Llena(const std::string& command);

    // After every edit: each row's TOTAL is Pago + Mov1 + Mov2 (emptied when not above 0), and the totals.
    // A grid without a TOTAL column rewrites no cell.
    void CalculaTotales();

    // F5: the amount typed, refused with "La cantidad capturada es mayor que el pago, Verifique !!!" above
    // totalPago; otherwise each row gets its SubTotal of the last fill as Pago in grid order while the money
    // lasts (its SubTotal shown again), the row where it runs out the rest, and the rows left without money
    // have SubTotal and Pago emptied. Money those SubTotals cannot take is refused, naming it, and the grid
    // is left as it was.
    void Distribuye(const wxString& abono, double totalPago);

    // F10: every row but the last is checked first (PreparaPagos, each row at its loan's VAT rate); a refusal is
    // shown and nothing is queued. Then each paid row becomes a copy of a loan payment line in
    // PendingLoanPayments (concepto in Latin-1, already upper-cased; fecha on a full payment, today's date on
    // a split one), and each Mov1 or Mov2 above 0 whose contract is at least 1 a deposit in PendingDeposits.
    // "deposito" is echoed first when echoDeposito. Returns true when the rows were queued.
    bool Encola(const ReglaPago& regla, const std::string& concepto, const cFecha& fecha, cAbonoPrestamo& abono,
                bool echoDeposito);

    // The column that holds a value; -1 when the grid has none.
    int Columna(DatoPago dato) const { return m_columna[static_cast<size_t>(dato)]; }

    // The loans in force that a payment window offers for a client: the loan number, a blank and its unpaid
    // capital. Returns the server's message when the list fails (the choices are then empty), else "".
    static std::string PrestamosVigentes(long clienteID, wxArrayString& choices);
    // The loan number of a loan choice's text: up to its first blank.
    static std::string ClavePrestamo(const wxOwnerDrawnComboBox* choice);
    // The payment windows' keys: F10 sends their save tool, F5 their spread tool.
    static void AsignaTeclas(wxWindow* window);

private:
    const std::string& Celda(int row, DatoPago dato) const;
    Centavos Importe(int row, DatoPago dato) const;
    int32_t Entero(int row, DatoPago dato) const;
    void MuestraTotales(const Centavos (&sumas)[4]);
    // Ends a cell edit still open, keeping what was typed.
    void CierraEdicion();

    std::vector<ColumnaPago> m_columnas;
    int m_columna[static_cast<size_t>(DatoPago::NumDatos)];
    wxGrid* m_grid = nullptr;
    Latin1GridTable* m_table = nullptr; // owned by the grid
    std::vector<wxTextCtrl*> m_totales;
    std::vector<Centavos> m_subtotales; // each row's SubTotal as the last fill gave it: what F5 spreads over
};
