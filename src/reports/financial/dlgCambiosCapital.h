// dlgCambiosCapital: the "Cambios en el capital" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgCambiosCapital : public wxDialog
{
public:
    explicit dlgCambiosCapital(wxWindow* parent);
};
