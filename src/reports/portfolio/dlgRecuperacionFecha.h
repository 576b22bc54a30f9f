// dlgRecuperacionFecha: the "Recuperación por fechas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRecuperacionFecha : public wxDialog
{
public:
    explicit dlgRecuperacionFecha(wxWindow* parent);
};
