// dlgMonitoreoOperaciones: the "Monitoreo de operaciones" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgMonitoreoOperaciones : public wxDialog
{
public:
    explicit dlgMonitoreoOperaciones(wxWindow* parent);
};
