// dlgRAnexosdelCatalogo: the "Anexos del catálogo" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRAnexosdelCatalogo : public wxDialog
{
public:
    explicit dlgRAnexosdelCatalogo(wxWindow* parent);
};
