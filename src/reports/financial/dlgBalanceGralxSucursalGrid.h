// dlgBalanceGralxSucursalGrid: the "Balance gral. sucursales" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgBalanceGralxSucursalGrid : public wxDialog
{
public:
    explicit dlgBalanceGralxSucursalGrid(wxWindow* parent);
};
