// dlgConciliacion: the "Conciliación" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgConciliacion : public wxDialog
{
public:
    explicit dlgConciliacion(wxWindow* parent);
};
