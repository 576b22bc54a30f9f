// dlgProcesaInv: the "Procesar vencimientos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgProcesaInv : public wxDialog
{
public:
    explicit dlgProcesaInv(wxWindow* parent);
};
