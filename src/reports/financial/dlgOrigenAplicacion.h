// dlgOrigenAplicacion: the "Origen y aplicación" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgOrigenAplicacion : public wxDialog
{
public:
    explicit dlgOrigenAplicacion(wxWindow* parent);
};
