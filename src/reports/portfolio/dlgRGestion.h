// dlgRGestion: the collection management report ("Reporte de gestion de cobranza"): the collection actions
// recorded between two dates, for a branch or all, a range of client keys and a promoter of the login branch,
// with "gestion.pdf" (landscape) and "gestion.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgRGestion : public wxDialog, public PeriodReportParts, public ClientKeyRangeParts
{
public:
    enum
    {
        IdPdf = 10005,
        IdCsv = 10006,
        IdActualizar = 10007,
        IdSucursal = 10008,
        IdPromotor = 10009,
        IdFechaInicial = 10010,
        IdFechaFinal = 10011,
        IdBuscarDesde = 10012,
        IdBuscarHasta = 10013,
        IdAyuda = 10014
    };

    explicit dlgRGestion(wxWindow* parent);

    wxOwnerDrawnComboBox* Promotores() const { return m_promotor; }

private:
    std::string Query() const;
    wxString Title() const;

    wxOwnerDrawnComboBox* m_promotor = nullptr;
};
