// dlgRInversiones: the "Inversiones" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRInversiones : public wxDialog
{
public:
    explicit dlgRInversiones(wxWindow* parent);
};
