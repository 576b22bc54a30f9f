// AbonoPrestamoDialog: what the individual and group payment windows add to the shared payment window: the
// client's loans in force to choose from, the grid's columns as scalculopagoindividual and scalculopagogrupo
// return them, and the fills a loan choice and " Liquidar" start. Each window sends its own functions.
#pragma once
#include <string>
#include <wx/arrstr.h>
#include <wx/odcombo.h>
#include "servicing/AbonoDialog.h"

class AbonoPrestamoDialog : public AbonoDialog
{
public:
    ~AbonoPrestamoDialog() override;

    // The grid's columns, in the order of the calculation functions' results.
    enum Columna {
        ColPrestamoID,
        ColReferencia,
        ColClave,
        ColNombre,
        ColNo,
        ColCapital,
        ColInteres,
        ColMoratorio,
        ColOtros,
        ColIva,
        ColSubTotal,
        ColPago,
        ColMov1,
        ColMov2,
        ColTotal,
        ColClienteID,
        ColContrato1,
        ColAtraso,
        ColContrato2,
        ColSaldo,
        ColProducto1,
        ColProducto2,
        NumColumnas
    };

    // A loan chosen: its position echoed, then the amounts due.
    void OnPrestamo(wxCommandEvent& event);
    // " Liquidar": the payoff amounts.
    void OnLiquidar(wxCommandEvent& event);

    virtual void LlenaGrid() = 0;
    virtual void LlenaGridLiquidar() = 0;
    void CalculaTotales() { m_pagos->CalculaTotales(); }

    wxOwnerDrawnComboBox* PrestamoChoice() const { return m_prestamo; }
    wxTextCtrl* TotalField(int i) const { return m_pagos->Total(i); }

    wxArrayString* Prestamos = nullptr;

protected:
    // After the shared frame: the client's loans in force into Prestamos (a failed list leaves it empty).
    AbonoPrestamoDialog(wxWindow* parent, const wxString& title, long clienteID, const wxString& clave,
                        cFecha fecha);

    // The loan combo over Prestamos, 300 wide.
    wxOwnerDrawnComboBox* MakePrestamoChoice(wxWindow* parent, int id);
    // The grid and the four totals below the window's boxes; then the message of a failed loan list, if any.
    void AddPagos(wxSizer* top, const wxSize& size, const std::vector<ColumnaPago>& columnas);
    // The loan number of the combo's text: up to its first blank.
    std::string ClavePrestamo() const { return PagoGrid::ClavePrestamo(m_prestamo); }

    wxOwnerDrawnComboBox* m_prestamo = nullptr;

private:
    std::string m_prestamosFailure;
};
