// dlgProductopGrid: the savings product list ("Productos de captación"), from which products are created,
// edited and deleted.
#pragma once
#include "common/CatalogList.h"
#include <memory>
#include <wx/dialog.h>

class dlgProductopGrid : public wxDialog
{
public:
    explicit dlgProductopGrid(wxWindow* parent);

    // Reloads CatalogoProductosP and rebuilds the rows from it: code, classification, description.
    void FillGrid();

    CatalogList& List() { return *m_list; }

private:
    std::unique_ptr<CatalogList> m_list;
};
