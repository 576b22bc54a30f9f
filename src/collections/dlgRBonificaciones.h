// dlgRBonificaciones: the bonuses report ("Reporte de bonificaciones"): the interest and late-interest waivers
// granted on loan payments over a period, for a branch or all branches, a range of client keys and a
// collector, with "bonificaciones.pdf" (landscape) and "bonificaciones.csv".
#pragma once
#include "common/report/PagosReportDialog.h"

class dlgRBonificaciones : public PagosReportDialog
{
public:
    explicit dlgRBonificaciones(wxWindow* parent);

    // The collector the report filters by, as sent: the serie, "<TODOS>", or "" while nothing was chosen.
    wxString Gestor() const;
};
