// dlgDocumentos: the document checklist of a client, opened with a row of the client list; a stand-in
// until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgDocumentos : public wxDialog
{
public:
    // row: a row of the client list, resolved through FindClienteByRow (clients/ClienteLookups.h).
    dlgDocumentos(wxWindow* parent, int row);
};
