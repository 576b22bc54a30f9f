// dlgEjercicio: the "Ejercicio" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgEjercicio : public wxDialog
{
public:
    explicit dlgEjercicio(wxWindow* parent);
};
