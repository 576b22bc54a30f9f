// dlgR03C0331: the "R03 C-0331 Resultados de titulos valuados a valor razonable y conservados al vencimiento" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgR03C0331 : public wxDialog
{
public:
    explicit dlgR03C0331(wxWindow* parent);
};
