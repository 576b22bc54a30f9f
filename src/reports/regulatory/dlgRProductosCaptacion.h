// dlgRProductosCaptacion: the "Reporte de productos de captación" window: the savings and deposit products of a
// branch (or all), one row per product of rproductoscaptacion, shown and written to "productoscaptacion.csv" after
// its two title lines exactly as the database gives them.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>

class dlgRProductosCaptacion : public wxDialog, public ReportWindowParts
{
public:
    explicit dlgRProductosCaptacion(wxWindow *parent);
};
