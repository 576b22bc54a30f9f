// dlgDocumentosP: the loan's document checklist, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgDocumentosP : public wxDialog
{
public:
    dlgDocumentosP(wxWindow* parent, long prestamoID);
};
