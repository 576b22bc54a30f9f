// dlgAlerta: the collection alert window, a stand-in until the collections dialogs are built.
#pragma once
#include <wx/dialog.h>

class dlgAlerta : public wxDialog
{
public:
    dlgAlerta(wxWindow* parent, const wxString& serie);
    // Re-arms the main frame's alert test.
    ~dlgAlerta() override;

private:
    wxString m_serie;
};
