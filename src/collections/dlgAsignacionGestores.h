// dlgAsignacionGestores: the "Asignacion de gestores" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgAsignacionGestores : public wxDialog
{
public:
    explicit dlgAsignacionGestores(wxWindow* parent);
};
