// dlgAbonoI: "Abono Individual", a payment on one of a client's loans at the cash desk. It shows the amounts
// due that the database computes, spreads a typed amount over them and queues the paid rows as loan payment
// lines and savings deposits of the cash transaction; it writes nothing to the database itself.
#pragma once
#include "common/cFecha.h"
#include "model/cAbonoPrestamo.h"
#include "servicing/PagoGrid.h"
#include <cstdint>
#include <memory>
#include <string>
#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgAbonoI : public wxDialog
{
public:
    dlgAbonoI(wxWindow* parent, long clienteID, const wxString& clave, cFecha fecha);
    ~dlgAbonoI() override;

    // The grid's columns.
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
        ColBonificacionInteres,
        ColBonificacionMoratorio,
        NumColumnas
    };

    void OnGuardar(wxCommandEvent& event);
    void OnDistribuir(wxCommandEvent& event);
    void OnLiquidar(wxCommandEvent& event);
    void OnLiquidarInteres(wxCommandEvent& event);
    void OnPrestamo(wxCommandEvent& event);
    void OnCellChange(wxGridEvent& event);

    void LlenaGrid();
    void LlenaGridLiquidar();
    void LlenaGridLiquidarInteres();
    void CalculaTotales();

    wxGrid* Grid() const;
    wxOwnerDrawnComboBox* PrestamoChoice() const { return m_prestamo; }
    wxTextCtrl* ConceptoField() const { return m_concepto; }
    wxTextCtrl* AbonoField() const { return m_abono; }
    wxTextCtrl* DiasField() const { return m_dias; }
    wxTextCtrl* TotalField(int i) const;
    double GetTotalPago() const { return TotalPago; }

    long ClienteID;
    char Clave[24];
    cFecha Fecha;
    cAbonoPrestamo AbonoPrestamo;
    double TotalPago = 0; // the Pago sum of the last fill; F5 refuses more
    wxArrayString* Prestamos = nullptr;

private:
    // The loan key of the combo's text: up to its first blank.
    std::string ClavePrestamo() const;

    wxOwnerDrawnComboBox* m_prestamo = nullptr;
    wxTextCtrl* m_concepto = nullptr;
    wxTextCtrl* m_abono = nullptr;
    wxTextCtrl* m_dias = nullptr;
    std::unique_ptr<PagoGrid> m_pagos;

    wxDECLARE_EVENT_TABLE();
};
