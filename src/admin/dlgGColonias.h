// dlgGColonias: the neighbourhoods of a municipality ("Colonias"), chosen through a state list and a
// municipality list, from which neighbourhoods are created and edited (in the neighbourhood window).
#pragma once
#include "admin/DivisionListDialog.h"
#include <cstdint>
#include <wx/odcombo.h>

class dlgGColonias : public DivisionListDialog
{
public:
    explicit dlgGColonias(wxWindow *parent);
    ~dlgGColonias() override;

    // The chosen municipality's neighbourhoods by name, as the database holds them now.
    void FillGrid() override;

    wxOwnerDrawnComboBox *Municipio() const { return m_municipio; }
    int32_t MunicipioID() const { return m_municipioId; }

private:
    void OnEstado(wxCommandEvent &event);
    void OnMunicipio(wxCommandEvent &event);
    void OpenEditor(int id) override;

    wxOwnerDrawnComboBox *m_municipio = nullptr;
    int32_t m_municipioId = 0;
};
