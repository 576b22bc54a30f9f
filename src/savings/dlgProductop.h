// dlgProductop: the savings product editor ("Producto de captación"): one product's classification, rate,
// terms and amounts, yield product, flags and eight ledger accounts, saved through cProductoP.
#pragma once
#include "model/cProductoP.h"
#include "savings/ProductoDialog.h"
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgProductop : public ProductoDialog
{
public:
    // Position: the product's place in CatalogoProductosP in key order; -1 (or no product there) a new one.
    dlgProductop(wxWindow* parent, int position);

    // The eight account choices, in the order of their choice ids (10007 to 10014).
    enum Cuenta {
        kMovimiento,
        kISR,
        kIDE,
        kIntPagado,
        kOrdenDeudor,
        kOrdenAcreedor,
        kIntDevengado,
        kIntDevNoPagado,
        kCuentas
    };

    // Tool 10025 and F10.
    void OnGuardar(wxCommandEvent& event);

    const cProductoP& Record() const { return m_record; }
    wxTextCtrl* Tasa() const { return m_tasa; }
    wxTextCtrl* PlazoInicial() const { return m_plazoInicial; }
    wxTextCtrl* PlazoFinal() const { return m_plazoFinal; }
    wxTextCtrl* PlazoDefault() const { return m_plazoDefault; }
    wxTextCtrl* MontoInicial() const { return m_montoInicial; }
    wxTextCtrl* MontoFinal() const { return m_montoFinal; }
    wxOwnerDrawnComboBox* Clasificacion() const { return m_clasificacion; }
    wxOwnerDrawnComboBox* Rendimiento() const { return m_rendimiento; }
    wxOwnerDrawnComboBox* CuentaChoice(Cuenta c) const { return m_cuentas[c]; }
    // The check box of a flag by its id (10015 to 10023).
    wxCheckBox* Flag(int id) const;

private:
    void BuildGenerales(wxWindow* page);
    void BuildParametros(wxWindow* page);
    void ShowRecord() override;
    void TakeControls() override;
    void OnClasificacion(wxCommandEvent& event);
    void OnRendimiento(wxCommandEvent& event);

    cProductoP m_record;
    wxTextCtrl *m_tasa, *m_plazoInicial, *m_plazoFinal, *m_plazoDefault;
    wxTextCtrl *m_montoInicial, *m_montoFinal;
    wxOwnerDrawnComboBox *m_clasificacion, *m_rendimiento;
    std::vector<std::string> m_rendimientos; // the keys of the yield list's entries after "<NO APLICA>"
    wxCheckBox *m_aceptaDepositos, *m_aceptaRetiros, *m_manejaSaldo, *m_retiroRendimientoMensual;
    wxCheckBox *m_autorizacionRetiro, *m_activo, *m_aplicaISR, *m_aplicaIDE, *m_manejaCuentaOrden;
};
