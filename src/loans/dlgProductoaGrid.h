// dlgProductoaGrid: the "Catálogo de productos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgProductoaGrid : public wxDialog
{
public:
    explicit dlgProductoaGrid(wxWindow* parent);
};
