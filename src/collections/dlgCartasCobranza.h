// dlgCartasCobranza: the "Cartas para cobranza" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgCartasCobranza : public wxDialog
{
public:
    explicit dlgCartasCobranza(wxWindow* parent);
};
