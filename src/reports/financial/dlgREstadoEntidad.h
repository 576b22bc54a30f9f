// dlgREstadoEntidad: the "Estado de la entidad" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgREstadoEntidad : public wxDialog
{
public:
    explicit dlgREstadoEntidad(wxWindow* parent);
};
