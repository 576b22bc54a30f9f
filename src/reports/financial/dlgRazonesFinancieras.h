// dlgRazonesFinancieras: the "Razones financieras" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRazonesFinancieras : public wxDialog
{
public:
    explicit dlgRazonesFinancieras(wxWindow* parent);
};
