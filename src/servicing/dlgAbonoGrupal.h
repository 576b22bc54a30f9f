// dlgAbonoGrupal: "Abono Grupal", the payments the members of a solidarity group make at the cash desk, in one
// go, on their loans of one group application, with deposits into each member's two savings contracts. It
// shows the amounts due the database computes for each member, spreads a typed amount over them and queues
// the paid rows into the cash transaction; it writes nothing to the database itself.
#pragma once
#include <memory>
#include <string>
#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include "common/cFecha.h"
#include "model/cAbonoPrestamo.h"
#include "servicing/PagoGrid.h"

class dlgAbonoGrupal : public wxDialog
{
public:
    dlgAbonoGrupal(wxWindow* parent, long clienteID, const wxString& clave, cFecha fecha);
    ~dlgAbonoGrupal() override;

    // The grid's columns: the result columns of scalculopagogrupo.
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

    void OnGuardar(wxCommandEvent& event);
    void OnDistribuir(wxCommandEvent& event);
    void OnLiquidar(wxCommandEvent& event);
    void OnPrestamo(wxCommandEvent& event);
    void OnCellChange(wxGridEvent& event);

    void LlenaGrid();
    void LlenaGridLiquidar();
    void CalculaTotales();

    wxGrid* Grid() const { return m_pagos->Grid(); }
    wxOwnerDrawnComboBox* PrestamoChoice() const { return m_prestamo; }
    wxTextCtrl* AbonoField() const { return m_abono; }
    wxTextCtrl* TotalField(int i) const { return m_pagos->Total(i); }
    double GetTotalPago() const { return TotalPago; }

    long ClienteID;
    char Clave[24];
    cFecha Fecha;
    cAbonoPrestamo AbonoPrestamo;
    double TotalPago = 0; // the Pago sum of the last fill; F5 refuses more
    wxArrayString* Prestamos = nullptr;

private:
    wxOwnerDrawnComboBox* m_prestamo = nullptr;
    wxTextCtrl* m_abono = nullptr;
    std::unique_ptr<PagoGrid> m_pagos;

    wxDECLARE_EVENT_TABLE();
};
