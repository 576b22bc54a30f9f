// dlgGrupo: the "Grupo" window, which creates or changes a solidarity group: its branch, name, payment time
// and members (clients of the institution, each with a number and a mark). The group and all its
// memberships are saved together or not at all.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "model/EntityRecord.h"
#include "model/cGrupo.h"
#include "widgets/advtable/wxAdvTable.h"

class dlgGrupo : public wxDialog
{
public:
    enum { ColID, ColNo, ColClave, ColNombre, ColMarca, ColCount };

    // grupoId -1 opens a new group; any other id the stored group (an id that reads no group shows a
    // message, and the window then closes as soon as it is shown).
    dlgGrupo(wxWindow* parent, int grupoId);

    int ShowModal() override;

    // The member rows of a group, as sintegrantesgrupo lists them; false when they could not be read (the
    // message shown).
    bool FillIntegrantes(int grupoId);

    const cGrupo& Grupo() const { return m_grupo; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxTextCtrl* HoraPago() const { return m_horaPago; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxAdvTable* Table() const { return m_table; }
    wxAdvDefaultTableDataModel* Model() const { return m_model; }
    int RowCount() const { return m_table->GetRowCount(); }
    wxString Cell(int row, int col) { return m_table->GetCellValue(row, col); }

private:
    void BuildLayout();
    // Appends rows of five cells at the end of the table, with their cell kinds.
    void AppendRows(const std::vector<std::vector<wxString>>& rows);
    void SetCellKinds();
    // The client of every member row, before anything is written: the key's client; a stored membership
    // whose client has no key keeps its own. A key that no client has refuses the save.
    std::vector<int32_t> ResolveMembers();
    void WriteGroup(const std::vector<int32_t>& clientes);
    // Inside the save, under the group's lock: raises "modified by another user" when a stored member the save
    // writes back is no longer as the window read it.
    void CheckMembersAsRead();

    void OnGuardar(wxCommandEvent& event);
    void OnNuevoIntegrante(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnSucursal(wxCommandEvent& event);

    cGrupo m_grupo;
    wxTextCtrl* m_nombre = nullptr;
    wxTextCtrl* m_horaPago = nullptr;
    wxOwnerDrawnComboBox* m_sucursal = nullptr;
    wxAdvTable* m_table = nullptr;
    wxAdvDefaultTableDataModel* m_model = nullptr; // owned by the table
    wxAdvHdrCell m_rowHeader;
    bool m_loadFailed = false;
    // The stored members as the window read them, by membership id.
    std::map<int32_t, RowAsRead> m_membersAsRead;
};
