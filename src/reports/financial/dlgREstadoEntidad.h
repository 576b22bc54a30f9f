// dlgREstadoEntidad: the "Estado de la Entidad" window: for a branch (or all) and a fiscal year's period, each
// account's debits and credits of the period and of the year up to it, with "estadoentidad.pdf" and
// "estadoentidad.csv".
#pragma once
#include "common/report/ReportWindowParts.h"
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgREstadoEntidad : public wxDialog, public MonthReportParts
{
public:
    explicit dlgREstadoEntidad(wxWindow* parent);

    static constexpr int kActualizar = 10008;
    static constexpr int kPdf = 10006;
    static constexpr int kCsv = 10007;

private:
    std::string Query() const;
    wxString Title() const;
};
