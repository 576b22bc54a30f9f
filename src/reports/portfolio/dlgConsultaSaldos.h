// dlgConsultaSaldos: the "Consulta de saldos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgConsultaSaldos : public wxDialog
{
public:
    explicit dlgConsultaSaldos(wxWindow* parent);
};
