// dlgCobranzaEsperada: the "Cobranza esperada" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgCobranzaEsperada : public wxDialog
{
public:
    explicit dlgCobranzaEsperada(wxWindow* parent);
};
