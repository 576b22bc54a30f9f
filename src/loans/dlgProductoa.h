// dlgProductoa: the loan product editor ("Productos de Préstamo"): one product's classification, purpose,
// reciprocity, amortisation table, formulas, rates, limits and flags, and its 22 ledger accounts, saved
// through cProductoA and kept in step in CatalogoProductosA.
#pragma once
#include "model/cProductoA.h"
#include "savings/ProductoDialog.h"
#include <wx/checkbox.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgProductoa : public ProductoDialog
{
public:
    // Position: the product's place in CatalogoProductosA in key order; -1 (or no product there) a new one.
    dlgProductoa(wxWindow *parent, int position);

    // The 22 accounts, by their column in a product row (1 to 22). Their list is 10005 + column and their
    // search tool 10041 + column.
    static constexpr int kCuentas = 22;

    // Tool 10041 and F10.
    void OnGuardar(wxCommandEvent &event);

    const cProductoA &Record() const { return m_record; }
    wxTextCtrl *TasaNormal() const { return m_tasaNormal; }
    wxTextCtrl *TasaMoratorio() const { return m_tasaMoratorio; }
    wxTextCtrl *Tantos() const { return m_tantos; }
    wxTextCtrl *DiasTraspaso() const { return m_diasTraspaso; }
    wxTextCtrl *PorcentajeSeguro() const { return m_porcentajeSeguro; }
    wxTextCtrl *NoAvales() const { return m_noAvales; }
    wxTextCtrl *MontoInicial() const { return m_montoInicial; }
    wxTextCtrl *MontoFinal() const { return m_montoFinal; }
    wxTextCtrl *PlazoMaximo() const { return m_plazoMaximo; }
    wxCheckBox *AplicaIVA() const { return m_aplicaIVA; }
    wxCheckBox *AplicaIDE() const { return m_aplicaIDE; }
    wxCheckBox *AplicaSeguro() const { return m_aplicaSeguro; }
    wxCheckBox *CobraAmortizacionCompleta() const { return m_cobraAmortizacionCompleta; }
    wxCheckBox *Activo() const { return m_activo; }
    // A catalogue list of tab "Generales" by its id (10028 to 10034, 10040); nullptr for any other id.
    wxOwnerDrawnComboBox *Catalogo(int id) const;
    // The account list of a column (1 to 22).
    wxOwnerDrawnComboBox *Cuenta(int column) const { return m_cuentas[column - 1]; }

private:
    void BuildGenerales(wxWindow *page);
    void BuildCuentas(wxWindow *page);
    void ShowRecord() override;
    void TakeControls() override;
    // The eight catalogue choices: each writes its entry's key or id into the working copy at once.
    void OnCuentaReciprocidad(wxCommandEvent &event);
    void OnTipoTablaAmort(wxCommandEvent &event);
    void OnFinalidad(wxCommandEvent &event);
    void OnGastoCobranza(wxCommandEvent &event);
    void OnSeguro(wxCommandEvent &event);
    void OnMoratorio(wxCommandEvent &event);
    void OnInteres(wxCommandEvent &event);
    void OnClasificacion(wxCommandEvent &event);

    cProductoA m_record;
    wxTextCtrl *m_tasaNormal, *m_tasaMoratorio, *m_tantos, *m_diasTraspaso;
    wxTextCtrl *m_porcentajeSeguro, *m_noAvales, *m_montoInicial, *m_montoFinal, *m_plazoMaximo;
    wxCheckBox *m_aplicaIVA, *m_aplicaIDE, *m_aplicaSeguro, *m_cobraAmortizacionCompleta, *m_activo;
    wxOwnerDrawnComboBox *m_clasificacion, *m_finalidad, *m_reciprocidad, *m_tipoTabla;
    wxOwnerDrawnComboBox *m_gastoCobranza, *m_seguro, *m_moratorio, *m_interes;
};
