// dlgGMunicipios: the municipalities of a state ("Municipios"), chosen in its state list, from which
// municipalities are created and edited (in the municipality window).
#pragma once
#include "common/CatalogList.h"
#include <cstdint>
#include <memory>
#include <wx/dialog.h>
#include <wx/odcombo.h>

class dlgGMunicipios : public wxDialog
{
public:
    explicit dlgGMunicipios(wxWindow *parent);
    ~dlgGMunicipios() override;

    // The chosen state's municipalities by name, as the database holds them now.
    void FillGrid();

    CatalogList &List() { return *m_list; }
    wxOwnerDrawnComboBox *Estado() const { return m_estado; }
    int32_t EstadoID() const { return m_estadoId; }

private:
    void OnEstado(wxCommandEvent &event);
    void OpenEditor(int id);

    std::unique_ptr<CatalogList> m_list;
    wxOwnerDrawnComboBox *m_estado = nullptr;
    int32_t m_estadoId = 0;
};
