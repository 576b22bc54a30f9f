// dlgRBonificaciones: the "Bonificaciones" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRBonificaciones : public wxDialog
{
public:
    explicit dlgRBonificaciones(wxWindow* parent);
};
