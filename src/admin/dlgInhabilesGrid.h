// dlgInhabilesGrid: the list of non-working days ("Inhabiles") of every branch, from which days are created,
// edited (in the day window) and deleted.
#pragma once
#include "common/CatalogList.h"
#include <memory>
#include <wx/dialog.h>

class dlgInhabilesGrid : public wxDialog
{
public:
    explicit dlgInhabilesGrid(wxWindow *parent);
    ~dlgInhabilesGrid() override;

    // Reloads CatalogoInhabiles and shows it in ascending id (not by date, and without the branch): a row's
    // position is the day's position in the map, which the day window is given.
    void FillGrid();

    CatalogList &List() { return *m_list; }

private:
    void OpenDay(int position);
    void DeleteDay(int row);

    std::unique_ptr<CatalogList> m_list;
};
