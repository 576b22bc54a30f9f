// dlgOcupacionGrid: the occupations ("Ocupaciones") in id order, from which occupations are created, renamed (in
// the occupation window) and deleted.
#pragma once
#include "common/CatalogList.h"
#include <memory>
#include <wx/dialog.h>

class dlgOcupacionGrid : public wxDialog
{
public:
    explicit dlgOcupacionGrid(wxWindow *parent);
    ~dlgOcupacionGrid() override;

    // Reloads CatalogoOcupaciones and shows it in ascending id.
    void FillGrid();

    CatalogList &List() { return *m_list; }

private:
    void OpenEditor(int id);
    void DeleteOccupation(int row);

    std::unique_ptr<CatalogList> m_list;
};
