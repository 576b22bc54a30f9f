// dlgSucursalGrid: the branch list ("Sucursales"), from which branches are created, edited (in the branch
// window) and deleted.
#pragma once
#include "common/CatalogList.h"
#include <memory>
#include <wx/dialog.h>

class dlgSucursalGrid : public wxDialog
{
public:
    explicit dlgSucursalGrid(wxWindow *parent);
    ~dlgSucursalGrid() override;

    // Reloads CatalogoSucursales and shows it in ascending id: a row's position is the branch's position in
    // the map, which the branch window is given.
    void FillGrid();

    CatalogList &List() { return *m_list; }

private:
    void OpenBranch(int position);
    void DeleteBranch(int row);

    std::unique_ptr<CatalogList> m_list;
};
