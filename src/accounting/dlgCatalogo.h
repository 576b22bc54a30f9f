// dlgCatalogo: the account editor ("Cuenta") of the chart of accounts. It edits a copy of the account at a
// position of CatalogoCuentas (or a new one for -1) and, once the database has taken the change, brings
// the map and its row count in step.
#pragma once
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "model/cCuentaContable.h"

class dlgCatalogo : public wxDialog
{
public:
    dlgCatalogo(wxWindow* parent, int position);
    ~dlgCatalogo() override;

    void OnGuardar(wxCommandEvent& event);
    void OnBuscar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnAcumula(wxCommandEvent& event);
    void OnRubro(wxCommandEvent& event);
    void OnNaturaleza(wxCommandEvent& event);
    void OnTipo(wxCommandEvent& event);
    void OnCtaMayor(wxCommandEvent& event);
    void OnNombreTexto(wxCommandEvent& event);
    void OnNombreTecla(wxKeyEvent& event);

    wxTextCtrl* CuentaText() const { return m_cuenta; }
    wxTextCtrl* NombreText() const { return m_nombre; }
    wxOwnerDrawnComboBox* Acumula() const { return m_acumula; }
    wxOwnerDrawnComboBox* Rubro() const { return m_rubro; }
    wxOwnerDrawnComboBox* Naturaleza() const { return m_naturaleza; }
    wxOwnerDrawnComboBox* Tipo() const { return m_tipo; }
    wxOwnerDrawnComboBox* CtaMayor() const { return m_ctaMayor; }
    wxCheckBox* Inactiva() const { return m_inactiva; }
    const cCuentaContable& Record() const { return m_record; }

    // The longest name the database keeps.
    static constexpr int kNombreMaximo = 100;

private:
    void ShowRecord();
    void CutNombre();
    // The position of a combo into a field of the record, echoed with its caption.
    void TakeChoice(wxOwnerDrawnComboBox* combo, const char* echo, int32_t& field);

    cCuentaContable m_record;
    wxTextCtrl* m_cuenta;
    wxOwnerDrawnComboBox* m_acumula;
    wxTextCtrl* m_nombre;
    wxOwnerDrawnComboBox* m_rubro;
    wxOwnerDrawnComboBox* m_naturaleza;
    wxOwnerDrawnComboBox* m_tipo;
    wxOwnerDrawnComboBox* m_ctaMayor;
    wxCheckBox* m_inactiva;

    wxDECLARE_EVENT_TABLE();
};
