// dlgClientePLDGrid: the "Conoce a tu cliente" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgClientePLDGrid : public wxDialog
{
public:
    explicit dlgClientePLDGrid(wxWindow* parent);
};
