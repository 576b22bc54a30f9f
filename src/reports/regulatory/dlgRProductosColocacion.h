// dlgRProductosColocacion: the "Reporte de productos de colocación" window: the loan products of a branch (or all),
// one row per product of rproductoscolocacion, shown and written to "productoscolocacion.csv" after its two title
// lines exactly as the database gives them.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>

class dlgRProductosColocacion : public wxDialog, public ReportWindowParts
{
public:
    explicit dlgRProductosColocacion(wxWindow *parent);
};
