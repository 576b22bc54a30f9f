// dlgRSaldosInversiones: the "Saldos de inversiones" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRSaldosInversiones : public wxDialog
{
public:
    explicit dlgRSaldosInversiones(wxWindow* parent);
};
