// dlgGarantia: "Garantia", one guarantee of the loan being edited (a property, a vehicle or a savings
// contract of the borrower), captured or changed in the loan's guarantee list (PrestamoGarantias); the
// loan's save writes it. The type chosen opens the fields that belong to it.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "model/cGarantia.h"

class cPrestamo;
class wxDateEvent;

class dlgGarantia : public wxDialog
{
public:
    // clienteID: the borrower, whose savings contracts "Contrato:" lists. key -1 captures a new guarantee;
    // otherwise the PrestamoGarantias entry under key is edited (a key the list lacks opens a new one).
    dlgGarantia(wxWindow* parent, cPrestamo* prestamo, long clienteID, int key);

    // The handlers of the event table.
    void OnGuardar(wxCommandEvent& event);
    void OnTipoGarantia(wxCommandEvent& event);
    void OnFechaAvaluo(wxDateEvent& event);
    void OnContrato(wxCommandEvent& event);

    const cGarantia& Garantia() const { return m_garantia; }
    bool Edicion() const { return m_edit; }
    // The contract id of each "Contrato:" entry, in list order.
    const std::vector<int32_t>& Contratos() const { return m_contratos; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    wxOwnerDrawnComboBox* TipoGarantia() const { return m_tipo; }
    wxTextCtrl* NombrePropietario() const { return m_nombrePropietario; }
    wxTextCtrl* Ubicacion() const { return m_ubicacion; }
    wxTextCtrl* NoTomo() const { return m_noTomo; }
    wxTextCtrl* NoRegistro() const { return m_noRegistro; }
    wxTextCtrl* ValorComercial() const { return m_valorComercial; }
    wxTextCtrl* MarcaAuto() const { return m_marcaAuto; }
    wxTextCtrl* TipoAuto() const { return m_tipoAuto; }
    wxTextCtrl* ModeloAuto() const { return m_modeloAuto; }
    wxTextCtrl* ValorEBC() const { return m_valorEBC; }
    wxTextCtrl* NoSerie() const { return m_noSerie; }
    wxTextCtrl* NoMotor() const { return m_noMotor; }
    wxTextCtrl* NoPolizaSeguro() const { return m_noPolizaSeguro; }
    wxDatePickerCtrl* FechaAvaluo() const { return m_fechaAvaluo; }
    wxDatePickerCtrl* UltimoAvaluo() const { return m_ultimoAvaluo; }
    wxOwnerDrawnComboBox* Contrato() const { return m_contrato; }

private:
    void BuildLayout();
    void FillContratos(long clienteID);
    void ShowGarantia();
    // Opens the fields of a type and locks the others; a type outside 1 to 8 changes nothing.
    void ApplyTypeRule(int32_t tipo);
    void TakeControls();

    cPrestamo* m_prestamo;
    int m_key;
    bool m_edit = false;
    cGarantia m_garantia;
    std::vector<int32_t> m_contratos;

    wxToolBar* m_toolbar = nullptr;
    wxOwnerDrawnComboBox *m_tipo = nullptr, *m_contrato = nullptr;
    wxTextCtrl *m_nombrePropietario = nullptr, *m_ubicacion = nullptr, *m_noTomo = nullptr, *m_noRegistro = nullptr;
    wxTextCtrl *m_valorComercial = nullptr, *m_marcaAuto = nullptr, *m_tipoAuto = nullptr, *m_modeloAuto = nullptr;
    wxTextCtrl *m_valorEBC = nullptr, *m_noSerie = nullptr, *m_noMotor = nullptr, *m_noPolizaSeguro = nullptr;
    wxDatePickerCtrl *m_fechaAvaluo = nullptr, *m_ultimoAvaluo = nullptr;

    wxDECLARE_EVENT_TABLE();
};
