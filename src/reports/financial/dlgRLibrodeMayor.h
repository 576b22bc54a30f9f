// dlgRLibrodeMayor: the "Mayor general" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRLibrodeMayor : public wxDialog
{
public:
    explicit dlgRLibrodeMayor(wxWindow* parent);
};
