// dlgUsuario: the "Usuario" window, which creates a user (its database login role, its row and its module
// permissions) or changes one, with the permissions on nine tabs, one per main menu.
#pragma once
#include "common/report/ClientKeyLookup.h"
#include "model/cUsuario.h"
#include "widgets/advtable/wxAdvTable.h"
#include <array>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgUsuario : public wxDialog
{
public:
    // The permission tabs, in notebook order, and the menu number each one lists.
    static constexpr int kTabs = 9;
    static const int kMenuOfTab[kTabs];
    static const char *const kTabCaption[kTabs];

    // row -1: a new user (a serie from the database, the login branch); 0 or more: the user at that position
    // of CatalogoUsuarios in key order (the list's row).
    dlgUsuario(wxWindow *parent, int row);
    ~dlgUsuario() override;

    // A new user that could get no serie is never shown: the error was shown instead, and ShowModal gives
    // wxID_CANCEL at once.
    int ShowModal() override;
    bool Abandoned() const { return m_abandoned; }

    // Fills one tab's table: for a new user every module of its menu, ticked for the department's; for a
    // stored user the modules it has permission rows for, ticked where granted.
    void FillPermisos(wxAdvTable *table, int nuevo, int menu, int departamentoId, wxAdvDefaultTableDataModel *model);
    // Copies one tab's ticks into PermisosUsuario (an entry changes, and turns modified, only when its tick
    // differs from it).
    void CollectPermisos(wxAdvDefaultTableDataModel *model, wxAdvTable *table);

    const cUsuario &Record() const { return m_usuario; }
    wxOwnerDrawnComboBox *Sucursal() const { return m_sucursal; }
    wxOwnerDrawnComboBox *Departamento() const { return m_departamento; }
    wxOwnerDrawnComboBox *Cuenta() const { return m_cuenta; }
    wxTextCtrl *Clave() const { return m_clave; }
    wxTextCtrl *UsuarioID() const { return m_usuarioId; }
    wxTextCtrl *Password() const { return m_password; }
    wxTextCtrl *Nombre() const { return m_nombre; }
    wxTextCtrl *Folio() const { return m_folio; }
    wxTextCtrl *Serie() const { return m_serie; }
    wxTextCtrl *Factura() const { return m_factura; }
    wxDatePickerCtrl *FechaCambioPassword() const { return m_fecha; }
    wxCheckBox *Activo() const { return m_activo; }
    wxNotebook *Tabs() const { return m_tabs; }
    wxAdvTable *Table(int tab) const { return m_tables[tab]; }
    wxAdvDefaultTableDataModel *Model(int tab) const { return m_models[tab]; }
    long ClienteID() const { return m_clienteId; }

private:
    void BuildLayout();
    void BuildTabs(wxSizer *top);
    void StartNewUser();
    void ShowStoredUser(int row);
    void LoadClaveCliente(long clienteId);
    void LoadPassword(const char *serie);
    void TakeRecord();

    void OnGuardar(wxCommandEvent &event);
    void OnBuscarCliente(wxCommandEvent &event);
    void OnAyuda(wxCommandEvent &event);
    void OnSucursal(wxCommandEvent &event);
    void OnDepartamento(wxCommandEvent &event);
    void OnCuenta(wxCommandEvent &event);
    void OnFechaCambioPassword(wxDateEvent &event);
    void OnCellLeftClick(wxGridEvent &event);

    cUsuario m_usuario;
    long m_clienteId = 0;
    ShownClientKey m_claveMostrada;
    bool m_abandoned = false;
    wxOwnerDrawnComboBox *m_sucursal = nullptr;
    wxOwnerDrawnComboBox *m_departamento = nullptr;
    wxOwnerDrawnComboBox *m_cuenta = nullptr;
    wxTextCtrl *m_clave = nullptr;
    wxTextCtrl *m_usuarioId = nullptr;
    wxTextCtrl *m_password = nullptr;
    wxTextCtrl *m_nombre = nullptr;
    wxTextCtrl *m_folio = nullptr;
    wxTextCtrl *m_serie = nullptr;
    wxTextCtrl *m_factura = nullptr;
    wxDatePickerCtrl *m_fecha = nullptr;
    wxCheckBox *m_activo = nullptr;
    wxNotebook *m_tabs = nullptr;
    wxAdvHdrCell m_rowHeader;
    std::array<wxAdvTable *, kTabs> m_tables{};
    std::array<wxAdvDefaultTableDataModel *, kTabs> m_models{}; // owned by their tables
};
