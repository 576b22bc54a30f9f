// PagosReportDialog: what the bonuses report (dlgRBonificaciones) and the recovery by dates report
// (dlgRecuperacionFecha) are alike in, both over the loan payments of a period: the report frame with F1 on
// help topic 842, and the filters of the branch and the dates, the range of client keys, the collector and
// the grouping box, with their ids. Each report keeps its own class, title, further filters, columns,
// function and files.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class PagosReportDialog : public wxDialog, public PeriodReportParts, public ClientKeyRangeParts
{
public:
    enum {
        IdPdf = 10005,
        IdCsv = 10006,
        IdActualizar = 10007,
        IdSucursal = 10008,
        IdGestor = 10009,
        IdBuscarDesde = 10010,
        IdBuscarHasta = 10011,
        IdFechaInicial = 10012,
        IdFechaFinal = 10013,
        IdAgrupar = 10014,
        IdAyuda = 10015
    };

    wxOwnerDrawnComboBox* Gestores() const { return m_gestor; }
    wxCheckBox* Agrupar() const { return m_agrupar; }

protected:
    PagosReportDialog(wxWindow* parent, const wxString& title);

    wxOwnerDrawnComboBox* m_gestor = nullptr;
    wxCheckBox* m_agrupar = nullptr;
};
