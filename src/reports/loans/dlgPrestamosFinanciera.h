// dlgPrestamosFinanciera: the "Préstamos para financiera" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgPrestamosFinanciera : public wxDialog
{
public:
    explicit dlgPrestamosFinanciera(wxWindow* parent);
};
