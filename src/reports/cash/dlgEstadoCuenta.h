// dlgEstadoCuenta: the "Estado de cuenta" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgEstadoCuenta : public wxDialog
{
public:
    explicit dlgEstadoCuenta(wxWindow* parent);
};
