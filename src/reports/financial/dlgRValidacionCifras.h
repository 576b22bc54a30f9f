// dlgRValidacionCifras: "Validación de Cifras", the main lines of the statements of a branch or of all of them
// over the six periods ending at a period, with that period's budget and the variance, shown as the database
// writes them (rvalidacioncifras). The branch is taken when it is picked.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <cstdint>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRValidacionCifras : public wxDialog
{
public:
    explicit dlgRValidacionCifras(wxWindow *parent);

    ReportDialogFrame &Report() { return m_report; }
    wxOwnerDrawnComboBox *Sucursal() const { return m_sucursal; }
    wxTextCtrl *Ejercicio() const { return m_ejercicio; }
    wxTextCtrl *Periodo() const { return m_periodo; }
    int32_t SelectedBranchId() const { return m_sucursalId; }

private:
    void OnSucursal(wxCommandEvent &event);

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox *m_sucursal;
    wxTextCtrl *m_ejercicio;
    wxTextCtrl *m_periodo;
    int32_t m_sucursalId;
};
