// dlgParametrosPrevencion: the "Parametros de prevención" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgParametrosPrevencion : public wxDialog
{
public:
    explicit dlgParametrosPrevencion(wxWindow* parent);
};
