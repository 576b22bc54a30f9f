// dlgCliente: the file of a natural person, opened with a row of the client list (-1 for a new file);
// a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgCliente : public wxDialog
{
public:
    // row: a row of the client list, resolved through FindClienteByRow (clients/ClienteLookups.h).
    dlgCliente(wxWindow* parent, int row);
};
