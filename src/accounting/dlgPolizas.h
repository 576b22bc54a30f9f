// dlgPolizas: the "Pólizas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgPolizas : public wxDialog
{
public:
    explicit dlgPolizas(wxWindow* parent);
};
