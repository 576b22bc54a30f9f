// dlgLogCliente: the change log of a client file, opened with a row of the client list; a stand-in until
// its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgLogCliente : public wxDialog
{
public:
    // row: a row of the client list, resolved through FindClienteByRow (clients/ClienteLookups.h).
    dlgLogCliente(wxWindow* parent, int row);
};
