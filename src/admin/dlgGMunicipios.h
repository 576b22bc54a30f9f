// dlgGMunicipios: the "Municipios" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgGMunicipios : public wxDialog
{
public:
    explicit dlgGMunicipios(wxWindow* parent);
};
