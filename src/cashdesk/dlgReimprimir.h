// dlgReimprimir: "Reimpresión de folios", the reprint of a registered folio; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>

class dlgReimprimir : public wxDialog
{
public:
    explicit dlgReimprimir(wxWindow* parent);
};
