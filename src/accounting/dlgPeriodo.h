// dlgPeriodo: the "Periodos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgPeriodo : public wxDialog
{
public:
    explicit dlgPeriodo(wxWindow* parent);
};
