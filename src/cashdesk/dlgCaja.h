// dlgCaja: the "Registro movimientos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgCaja : public wxDialog
{
public:
    explicit dlgCaja(wxWindow* parent);
};
