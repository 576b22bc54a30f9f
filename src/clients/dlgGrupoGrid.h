// dlgGrupoGrid: the "Grupos" window, the list of the solidarity groups with their member counts. From it a
// group is found through one of its members, created, and opened in the group editor.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include "common/CatalogList.h"
#include "model/cGrupo.h"

class dlgGrupoGrid : public wxDialog
{
public:
    explicit dlgGrupoGrid(wxWindow* parent);
    ~dlgGrupoGrid() override;

    // Reloads CatalogoGrupos from the database and shows it.
    void FillGrid();

    CatalogList& List() { return *m_list; }

private:
    // Shows the groups: id, name, member count.
    void ShowGroups(const std::map<int32_t, cGrupo>& groups);
    void OnBuscar();
    void OpenEditor(int grupoId);

    std::unique_ptr<CatalogList> m_list;
    std::vector<std::string> m_counts; // the member counts' texts, kept from fill to fill
    // The group a search found, shown alone: the catalogue itself stays whole for the other windows.
    std::map<int32_t, cGrupo> m_found;
};
