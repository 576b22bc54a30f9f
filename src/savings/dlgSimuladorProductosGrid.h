// dlgSimuladorProductosGrid: the "Simulador de productos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgSimuladorProductosGrid : public wxDialog
{
public:
    explicit dlgSimuladorProductosGrid(wxWindow* parent);
};
