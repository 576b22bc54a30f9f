// dlgEdoResultadosGrid: the "Estado de resultados" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgEdoResultadosGrid : public wxDialog
{
public:
    explicit dlgEdoResultadosGrid(wxWindow* parent);
};
