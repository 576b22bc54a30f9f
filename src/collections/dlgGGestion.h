// dlgGGestion: the "Gestión de cobranza" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgGGestion : public wxDialog
{
public:
    explicit dlgGGestion(wxWindow* parent);
};
