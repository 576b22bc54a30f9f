// FormaContrato: the form the normal deposit and the withdrawal share: the " F10-Guardar" toolbar over one
// notebook page with the amount, the client's contracts ("Aplicar A:"), the chosen contract's product code
// and description, the concept and, for the deposit, the cost; the contract list, the product a choice shows,
// and the checked capture a save takes.
#pragma once
#include <cstdint>
#include <string>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "cashdesk/wxPenStyleComboBox.h"


class FormaContrato
{
public:
    enum { kCantidadId = 10005, kContratoId = 10006, kGuardarId = 10009 };

    // What a save takes from the form once it passed the checks.
    struct Captura
    {
        std::string producto; // the chosen contract's product code
        int32_t contratoID = 0;
        double importe = 0;
        double costo = 0;     // 0 without the cost row
        std::string concepto; // Latin-1, trailing white space removed
    };

    // Builds the toolbar and the page named pagina into the dialog (the cost row when asked), binds F10 to the
    // save tool, and sizes and centres the dialog. The dialog binds kContratoId and kGuardarId itself.
    void Build(wxDialog* dialog, const wxString& pagina, bool conCosto);
    // The client's contracts as "%s %06ld" (product code, contract number), investment products left out;
    // raises a failed query.
    void FillContratos(long clienteID);
    // What a window does as it opens: Build, the contract list (a failed query shown, the list left empty),
    // the line prepared (every id and amount at 0 but the client, the client key, the user's serie, today) and
    // the focus in the amount.
    // For the deposit's and the withdrawal's lines.
    template <class Line>
    void Open(wxDialog* dialog, const wxString& pagina, bool conCosto, long clienteID, const wxString& clave,
              Line& linea);
    // The chosen contract's product code and its description.
    void ShowProducto();
    // The chosen contract, the amount and the cost, checked before anything else happens: no contract (or one
    // gone since the list was filled) raises "Seleccione el contrato, Verifique !!!", an amount that is not a
    // positive number or a negative cost "El importe debe ser mayor a cero, Verifique !!!". Echoes
    // "Contrato --> " with the contract number.
    Captura Take(long clienteID) const;

    wxToolBar* toolbar = nullptr;
    wxTextCtrl* cantidad = nullptr;
    wxPenStyleComboBox* contratos = nullptr;
    wxTextCtrl* producto = nullptr;
    wxTextCtrl* descripcion = nullptr;
    wxTextCtrl* concepto = nullptr;
    wxTextCtrl* costo = nullptr; // none without the cost row
};

// The product code and contract number of a contract list entry: the text before its first blank, and the
// text after it read as a decimal number (0 when there is none).
std::string ProductoDeEntrada(const wxString& entrada);
long NumeroDeEntrada(const wxString& entrada);
