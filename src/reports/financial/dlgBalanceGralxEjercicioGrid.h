// dlgBalanceGralxEjercicioGrid: the "Balance gral. x ejercicio" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgBalanceGralxEjercicioGrid : public wxDialog
{
public:
    explicit dlgBalanceGralxEjercicioGrid(wxWindow* parent);
};
