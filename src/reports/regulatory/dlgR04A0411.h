// dlgR04A0411: the "R04 A-0411 Cartera por tipo de crédito" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgR04A0411 : public wxDialog
{
public:
    explicit dlgR04A0411(wxWindow* parent);
};
