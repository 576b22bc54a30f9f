// dlgProductopGrid: the "Tipo de movimientos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgProductopGrid : public wxDialog
{
public:
    explicit dlgProductopGrid(wxWindow* parent);
};
