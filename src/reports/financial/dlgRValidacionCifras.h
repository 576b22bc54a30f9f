// dlgRValidacionCifras: the "Validacion de cifras" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRValidacionCifras : public wxDialog
{
public:
    explicit dlgRValidacionCifras(wxWindow* parent);
};
