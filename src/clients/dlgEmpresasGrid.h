// dlgEmpresasGrid: the "Empresas" window, the list of the employer companies, from which companies are
// created, edited (in the company editor) and deleted.
#pragma once
#include <memory>
#include <wx/dialog.h>
#include "common/CatalogList.h"

class dlgEmpresasGrid : public wxDialog
{
public:
    explicit dlgEmpresasGrid(wxWindow* parent);
    ~dlgEmpresasGrid() override;

    // Reloads CatalogoEmpresas from the database and shows it; a row's position is the company's position
    // in the map, which the editor is given.
    void FillGrid();

    CatalogList& List() { return *m_list; }

private:
    void OpenEditor(int position);
    void DeleteCompany(int row);

    std::unique_ptr<CatalogList> m_list;
};
