// dlgTablonGrid: the notice board of a client ("Tablón de Avisos"): finds the client by key, lists the
// client's notices and opens the notice editor for a new notice or the selected one.
#pragma once
#include <cstdint>
#include <wx/dialog.h>
#include "common/report/ClientItemList.h"

class dlgTablonGrid : public wxDialog
{
public:
    explicit dlgTablonGrid(wxWindow* parent);

    // F3 search, F4 new, F5 and a double click edit; the list read again after the editor.
    ClientItemList& List() { return m_list; }

    long ClienteID() const { return m_list.ClienteID(); }
    int SelectedRow() const { return m_list.SelectedRow(); }
    int32_t SelectedTablonID() const { return static_cast<int32_t>(m_list.SelectedID()); }
    wxTextCtrl* Clave() const { return m_list.Clave(); }
    wxTextCtrl* Nombre() const { return m_list.Nombre(); }
    wxGrid* Grid() const { return m_list.Grid(); }
    wxToolBar* ToolBar() const { return m_list.ToolBar(); }

private:
    ClientItemList m_list;
};
