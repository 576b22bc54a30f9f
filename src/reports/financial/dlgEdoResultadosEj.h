// dlgEdoResultadosEj: the "Edo. resultados x ejercicio" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgEdoResultadosEj : public wxDialog
{
public:
    explicit dlgEdoResultadosEj(wxWindow* parent);
};
