// dlgTraspasaSaldos: the "Traspaso de saldos de cuentas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgTraspasaSaldos : public wxDialog
{
public:
    explicit dlgTraspasaSaldos(wxWindow* parent);
};
