// dlgRProductosCaptacion: the "Productos captación" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRProductosCaptacion : public wxDialog
{
public:
    explicit dlgRProductosCaptacion(wxWindow* parent);
};
