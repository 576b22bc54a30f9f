// dlgUsuarioGrid: the "Usuarios" window, the list of the users, from which users are created and edited (in
// the user window) and a user's access log is opened.
#pragma once
#include "common/CatalogList.h"
#include <memory>
#include <wx/dialog.h>

class dlgUsuarioGrid : public wxDialog
{
public:
    enum { kLogAccesos = 3 };

    explicit dlgUsuarioGrid(wxWindow *parent);
    ~dlgUsuarioGrid() override;

    // Shows CatalogoUsuarios as it stands, in serie order: a row's position is the user's position in the
    // map, which the user window is given.
    void FillGrid();

    CatalogList &List() { return *m_list; }

private:
    void OpenUser(int row);
    void OpenLog();
    void DeleteUser(int row);

    std::unique_ptr<CatalogList> m_list;
};
