// dlgR09C0922: the "R09 C-0922 Desagregado de gastos de operación y promoción" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgR09C0922 : public wxDialog
{
public:
    explicit dlgR09C0922(wxWindow* parent);
};
