// dlgRProductosColocacion: the "Productos colocación" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRProductosColocacion : public wxDialog
{
public:
    explicit dlgRProductosColocacion(wxWindow* parent);
};
