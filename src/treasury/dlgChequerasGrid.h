// dlgChequerasGrid: the "Chequeras" window, the list of the institution's bank accounts as CatalogoChequeras
// holds them, from which a checkbook is created or edited in dlgChequera.
#pragma once
#include <memory>
#include <wx/dialog.h>
#include "common/CatalogList.h"

class dlgChequerasGrid : public wxDialog
{
public:
    explicit dlgChequerasGrid(wxWindow* parent);

    // The rows from the catalogue in id order: the id (hidden), the account number and the bank.
    void FillGrid();

    CatalogList& List() { return *m_list; }

private:
    void OpenEditor(int position);

    std::unique_ptr<CatalogList> m_list;
};
