// dlgGGestion: the collection actions of a client ("Gestion de cobranza"): finds the client by key, lists the
// actions recorded on the client's loans and opens the action editor for a new action or the chosen one.
#pragma once
#include <wx/dialog.h>
#include "common/report/ClientItemList.h"

class dlgGGestion : public wxDialog
{
public:
    explicit dlgGGestion(wxWindow* parent);

    // F3 search, F4 new, F5 and a double click edit; the list read again after the editor.
    ClientItemList& List() { return m_list; }

    long ClienteID() const { return m_list.ClienteID(); }
    int SelectedRow() const { return m_list.SelectedRow(); }
    long SelectedGestionID() const { return m_list.SelectedID(); }
    wxTextCtrl* Clave() const { return m_list.Clave(); }
    wxTextCtrl* Nombre() const { return m_list.Nombre(); }
    wxGrid* Grid() const { return m_list.Grid(); }
    wxToolBar* ToolBar() const { return m_list.ToolBar(); }

private:
    ClientItemList m_list;
};
