// dlgRAnaliticoMovs: the "Analitico de movimientos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRAnaliticoMovs : public wxDialog
{
public:
    explicit dlgRAnaliticoMovs(wxWindow* parent);
};
