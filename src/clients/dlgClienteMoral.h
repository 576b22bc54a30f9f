// dlgClienteMoral: the file of a legal person, opened with a row of the client list (-1 for a new file);
// a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgClienteMoral : public wxDialog
{
public:
    // row: a row of the client list, resolved through FindClienteByRow (clients/ClienteLookups.h).
    dlgClienteMoral(wxWindow* parent, int row);
};
