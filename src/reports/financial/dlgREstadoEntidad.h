// dlgREstadoEntidad: the "Estado de la Entidad" window: for a branch (or all) and a fiscal year's period, each
// account's debits and credits of the period and of the year up to it, with "estadoentidad.pdf" and
// "estadoentidad.csv".
#pragma once
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgREstadoEntidad : public wxDialog
{
public:
    explicit dlgREstadoEntidad(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_report.BranchChoice(); }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }

    static constexpr int kActualizar = 10008;
    static constexpr int kPdf = 10006;
    static constexpr int kCsv = 10007;

private:
    std::string Query() const;
    wxString Title() const;

    ReportDialogFrame m_report;
    wxTextCtrl* m_ejercicio;
    wxTextCtrl* m_periodo;
};
