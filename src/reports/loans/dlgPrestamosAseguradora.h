// dlgPrestamosAseguradora: the "Préstamos para aseguradora" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgPrestamosAseguradora : public wxDialog
{
public:
    explicit dlgPrestamosAseguradora(wxWindow* parent);
};
