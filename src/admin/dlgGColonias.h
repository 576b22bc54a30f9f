// dlgGColonias: the neighbourhoods of a municipality ("Colonias"), chosen through a state list and a
// municipality list, from which neighbourhoods are created and edited (in the neighbourhood window).
#pragma once
#include "common/CatalogList.h"
#include <cstdint>
#include <memory>
#include <wx/dialog.h>
#include <wx/odcombo.h>

class dlgGColonias : public wxDialog
{
public:
    explicit dlgGColonias(wxWindow *parent);
    ~dlgGColonias() override;

    // The chosen municipality's neighbourhoods by name, as the database holds them now.
    void FillGrid();

    CatalogList &List() { return *m_list; }
    wxOwnerDrawnComboBox *Estado() const { return m_estado; }
    wxOwnerDrawnComboBox *Municipio() const { return m_municipio; }
    int32_t EstadoID() const { return m_estadoId; }
    int32_t MunicipioID() const { return m_municipioId; }

private:
    void OnEstado(wxCommandEvent &event);
    void OnMunicipio(wxCommandEvent &event);
    void OpenEditor(int id);

    std::unique_ptr<CatalogList> m_list;
    wxOwnerDrawnComboBox *m_municipio = nullptr;
    wxOwnerDrawnComboBox *m_estado = nullptr;
    int32_t m_estadoId = 0;
    int32_t m_municipioId = 0;
};
