// dlgRGestion: the "Gestion" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRGestion : public wxDialog
{
public:
    explicit dlgRGestion(wxWindow* parent);
};
