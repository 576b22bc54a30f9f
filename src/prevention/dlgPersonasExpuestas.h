// dlgPersonasExpuestas: the "Listas" window, the persons of the institution's watch lists found by name and
// surnames; adds, edits and deletes them through the person editor.
#pragma once
#include <memory>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include "common/CatalogList.h"

class dlgPersonasExpuestas : public wxDialog
{
public:
    explicit dlgPersonasExpuestas(wxWindow* parent);
    ~dlgPersonasExpuestas() override;

    // The search under the three filters as typed ("select * from spersonasexpuestas('%s', '%s', '%s');"); a
    // refused search shows the server's message and leaves the list empty.
    void FillGrid();

    CatalogList& List() { return *m_list; }
    wxTextCtrl* FiltroNombre() const { return m_nombre; }
    wxTextCtrl* FiltroPaterno() const { return m_paterno; }
    wxTextCtrl* FiltroMaterno() const { return m_materno; }

private:
    void OpenEditor(int listaPLDId);
    void Delete(int row);

    std::unique_ptr<CatalogList> m_list;
    wxTextCtrl* m_nombre;
    wxTextCtrl* m_paterno;
    wxTextCtrl* m_materno;
};
