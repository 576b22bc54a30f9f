// dlgCambioPassword: the "Cambio de password" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgCambioPassword : public wxDialog
{
public:
    explicit dlgCambioPassword(wxWindow* parent);
};
