// dlgEdoResultadosSuc: the "Edo. resultados sucursales" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgEdoResultadosSuc : public wxDialog
{
public:
    explicit dlgEdoResultadosSuc(wxWindow* parent);
};
