// dlgAbonosAut: "Abonos Automaticos", the payments an employer company hands in at the cash desk for the loans
// of its staff: the amounts due of a period as the database computes them, one row per loan, spread and
// queued into the cash transaction as loan payment lines; it writes nothing to the database itself.
#pragma once
#include <cstdint>
#include <memory>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include "common/cFecha.h"
#include "model/cAbonoPrestamo.h"
#include "servicing/PagoGrid.h"

class wxDateEvent;

class dlgAbonosAut : public wxDialog
{
public:
    dlgAbonosAut(wxWindow* parent, long clienteID, const wxString& clave, cFecha fecha);

    // The grid's columns: the result columns of scalculopagoempresa.
    enum Columna {
        ColPrestamoID,
        ColReferencia,
        ColClave,
        ColNombre,
        ColNoPago,
        ColCapital,
        ColInteres,
        ColMoratorio,
        ColOtros,
        ColIva,
        ColSubTotal,
        ColPago,
        ColClienteID,
        NumColumnas
    };

    void OnGuardar(wxCommandEvent& event);
    void OnDistribuir(wxCommandEvent& event);
    void OnLiquidar(wxCommandEvent& event);
    void OnEmpresa(wxCommandEvent& event);
    void OnFechaInicial(wxDateEvent& event);
    void OnFechaFinal(wxDateEvent& event);
    void OnCellChange(wxGridEvent& event);

    void LlenaGrid();
    void LlenaGridLiquidar();

    wxGrid* Grid() const { return m_pagos->Grid(); }
    wxOwnerDrawnComboBox* EmpresaChoice() const { return m_empresa; }
    wxDatePickerCtrl* FechaInicial() const { return m_desde; }
    wxDatePickerCtrl* FechaFinal() const { return m_hasta; }
    wxTextCtrl* ConceptoField() const { return m_concepto; }
    wxTextCtrl* AbonoField() const { return m_abono; }
    wxTextCtrl* TotalField() const { return m_pagos->Total(0); }
    double GetTotalPago() const { return TotalPago; }

    long ClienteID; // the cash desk's client: kept, not used
    char Clave[24];
    cFecha Fecha;
    cAbonoPrestamo AbonoPrestamo;
    double TotalPago = 0;  // the Pago sum of the last fill; F5 refuses more
    int32_t EmpresaID = 0; // the company chosen; 0 for "<TODOS>" and before any choice

private:
    // The fill with one of the two functions: the company, the date and the period.
    void LlenaGridCon(const char* funcion);

    wxOwnerDrawnComboBox* m_empresa = nullptr;
    wxDatePickerCtrl* m_desde = nullptr;
    wxDatePickerCtrl* m_hasta = nullptr;
    wxTextCtrl* m_concepto = nullptr;
    wxTextCtrl* m_abono = nullptr;
    std::unique_ptr<PagoGrid> m_pagos;

    wxDECLARE_EVENT_TABLE();
};
