// dlgAbonosAut: "Abonos Automaticos", the payments an employer company hands in at the cash desk for the loans
// of its staff: the amounts due of a period as the database computes them, one row per loan, spread and
// queued into the cash transaction as loan payment lines; it writes nothing to the database itself.
#pragma once
#include <cstdint>
#include <wx/datectrl.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "servicing/AbonoDialog.h"

class wxDateEvent;

class dlgAbonosAut : public AbonoDialog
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
    void OnLiquidar(wxCommandEvent& event);
    void OnEmpresa(wxCommandEvent& event);
    void OnFechaInicial(wxDateEvent& event);
    void OnFechaFinal(wxDateEvent& event);

    void LlenaGrid();
    void LlenaGridLiquidar();

    wxOwnerDrawnComboBox* EmpresaChoice() const { return m_empresa; }
    wxDatePickerCtrl* FechaInicial() const { return m_desde; }
    wxDatePickerCtrl* FechaFinal() const { return m_hasta; }
    wxTextCtrl* ConceptoField() const { return m_concepto; }
    wxTextCtrl* TotalField() const { return m_pagos->Total(0); }

    // The cash desk's client (ClienteID) is kept, not used.
    int32_t EmpresaID = 0; // the company chosen; 0 for "<TODOS>" and before any choice

private:
    // The fill with one of the two functions: the company, the date and the period.
    void LlenaGridCon(const char* funcion);

    wxOwnerDrawnComboBox* m_empresa = nullptr;
    wxDatePickerCtrl* m_desde = nullptr;
    wxDatePickerCtrl* m_hasta = nullptr;
    wxTextCtrl* m_concepto = nullptr;

    wxDECLARE_EVENT_TABLE();
};
