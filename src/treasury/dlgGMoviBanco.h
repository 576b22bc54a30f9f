// dlgGMoviBanco: the "Movimientos tesorería" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgGMoviBanco : public wxDialog
{
public:
    explicit dlgGMoviBanco(wxWindow* parent);
};
