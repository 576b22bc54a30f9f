// dlgCuentasContratos: the accounts and contracts of a client, opened with a row of the client list; a
// stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgCuentasContratos : public wxDialog
{
public:
    // row: a row of the client list, resolved through FindClienteByRow (clients/ClienteLookups.h).
    dlgCuentasContratos(wxWindow* parent, int row);
};
