// dlgR04C0451: the "R04 C-0451 Desagregado de créditos para el consumo, la vivienda y el comercio" window, a stand-in
// until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgR04C0451 : public wxDialog
{
public:
    explicit dlgR04C0451(wxWindow *parent);
};
