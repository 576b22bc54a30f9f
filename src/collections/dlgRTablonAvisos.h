// dlgRTablonAvisos: the "Tablon Avisos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRTablonAvisos : public wxDialog
{
public:
    explicit dlgRTablonAvisos(wxWindow* parent);
};
