// dlgGMunicipios: the municipalities of a state ("Municipios"), chosen in its state list, from which
// municipalities are created and edited (in the municipality window).
#pragma once
#include "admin/DivisionListDialog.h"

class dlgGMunicipios : public DivisionListDialog
{
public:
    explicit dlgGMunicipios(wxWindow *parent);
    ~dlgGMunicipios() override;

    // The chosen state's municipalities by name, as the database holds them now.
    void FillGrid() override;

private:
    void OnEstado(wxCommandEvent &event);
    void OpenEditor(int id) override;
};
