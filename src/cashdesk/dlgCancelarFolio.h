// dlgCancelarFolio: "Cancelar Folio", the cancellation of a registered folio; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>

class dlgCancelarFolio : public wxDialog
{
public:
    explicit dlgCancelarFolio(wxWindow* parent);
};
