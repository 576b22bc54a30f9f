// dlgProductoaGrid: the loan product list ("Productos de prestamos"), from which products are created,
// edited and deleted.
#pragma once
#include "common/CatalogList.h"
#include <memory>
#include <wx/dialog.h>

class dlgProductoaGrid : public wxDialog
{
public:
    explicit dlgProductoaGrid(wxWindow *parent);

    // Rebuilds the rows from CatalogoProductosA (key and description), which the editor and the delete
    // keep in step with the database; nothing is read from the database.
    void FillGrid();

    CatalogList &List() { return *m_list; }

private:
    std::unique_ptr<CatalogList> m_list;
};
