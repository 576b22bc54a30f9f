// dlgContrato: "Apertura de cuenta o contrato", the editor of one contract of a client (a savings account or an
// investment) with its beneficiaries and references: the product gives the maturity and the rate, the save
// writes the contract and its beneficiaries in one transaction.
#pragma once
#include <vector>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "model/cContrato.h"

// Which controls a product's classification turns on: the contract number never; the contract date for
// classification 1 and 2; the maturity, amount, rate, maturity action and linked account for 2 (investment
// products) only; the status list of a stored investment when it opens, and never after a product is chosen.
struct ControlesContrato
{
    bool noContrato;
    bool fechaContrato;
    bool condiciones;
    bool estatusAlAbrir;
    bool estatusAlElegir;
};
ControlesContrato ControlesPorClasificacion(int clasificacionId);

class dlgContrato : public wxDialog
{
public:
    // contratoId 0 and a cleared record: a new contract of the client; a stored contract's id and record: the
    // contract is loaded again and its beneficiaries with it.
    dlgContrato(wxWindow* parent, long clienteId, long contratoId, cContrato contrato);

    // F10: the form into the record, checked, asked, written with its beneficiaries; "Registro Exitoso".
    void OnGuardar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnPromotor(wxCommandEvent& event);
    void OnProducto(wxCommandEvent& event);
    void OnAccion(wxCommandEvent& event);
    void OnCuentaEje(wxCommandEvent& event);
    void OnEstatus(wxCommandEvent& event);
    void OnFechaContrato(wxDateEvent& event);
    void OnVencimiento(wxDateEvent& event);
    // The beneficiaries: new, edit and remove (marked deleted until the contract is saved).
    void OnNuevaPartida(wxCommandEvent& event);
    void OnEditarPartida(wxCommandEvent& event);
    void OnEliminarPartida(wxCommandEvent& event);
    void OnBeneficiarioClick(wxGridEvent& event);
    void OnBeneficiarioDobleClick(wxGridEvent& event);

    // Redraws the beneficiaries' grid from BeneficiariosContrato: the entries not deleted, numbered from 1.
    void FillBeneficiarios();

    const cContrato& Contrato() const { return m_contrato; }
    int Clasificacion() const { return m_clasificacion; }
    int BeneficiarioRow() const { return m_beneficiarioRow; }

    wxToolBar* ToolBar() const { return m_toolbar; }
    wxOwnerDrawnComboBox* Promotor() const { return m_promotor; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }
    wxTextCtrl* NoContrato() const { return m_noContrato; }
    wxDatePickerCtrl* FechaContrato() const { return m_fechaContrato; }
    wxDatePickerCtrl* Vencimiento() const { return m_vencimiento; }
    wxTextCtrl* Monto() const { return m_monto; }
    wxTextCtrl* Tasa() const { return m_tasa; }
    wxOwnerDrawnComboBox* Accion() const { return m_accion; }
    wxOwnerDrawnComboBox* CuentaEje() const { return m_cuentaEje; }
    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }
    wxToolBar* BeneficiariosTools() const { return m_beneficiariosTools; }
    wxGrid* Beneficiarios() const { return m_beneficiarios; }

private:
    void BuildLayout(const wxArrayString& estatus);
    void ShowNewContract();
    void ShowStoredContract();
    // The ten controls of the form on or off by the classification; opening tells the status list's rule.
    void EnableByClasificacion(bool opening);
    void EnableForm(bool enabled);
    // The status whose description the list shows, or -1.
    int EstatusShown() const;
    // The key of the entry shown in a row of the beneficiaries' grid, or -1 for a row without one.
    int KeyOfRow(int row) const;
    void EditarPartida(int row);
    // The form into the record, as the save reads it.
    void CopyFields();

    const long m_clienteId;
    const long m_contratoId;
    cContrato m_contrato;
    int m_clasificacion = 0;
    long m_siguiente = 0;
    int m_beneficiarioRow = -1;
    std::vector<int> m_rowKeys; // the key of BeneficiariosContrato each grid row shows

    wxToolBar* m_toolbar = nullptr;
    wxOwnerDrawnComboBox* m_promotor = nullptr;
    wxOwnerDrawnComboBox* m_producto = nullptr;
    wxTextCtrl* m_noContrato = nullptr;
    wxDatePickerCtrl* m_fechaContrato = nullptr;
    wxDatePickerCtrl* m_vencimiento = nullptr;
    wxTextCtrl* m_monto = nullptr;
    wxTextCtrl* m_tasa = nullptr;
    wxOwnerDrawnComboBox* m_accion = nullptr;
    wxOwnerDrawnComboBox* m_cuentaEje = nullptr;
    wxOwnerDrawnComboBox* m_estatus = nullptr;
    wxToolBar* m_beneficiariosTools = nullptr;
    wxGrid* m_beneficiarios = nullptr;

    wxDECLARE_EVENT_TABLE();
};
