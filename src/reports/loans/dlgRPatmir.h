// dlgRPatmir: the "Reporte patmir" window: the Patmir member file "patmir.csv", one comma-separated line per
// row of rpatmir for a branch and a range of dates (each member, once per loan of the range), written as the
// database gives it; the loan's id, the row's last column, is kept but neither shown nor written.
#pragma once
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportDialogFrame.h"

class dlgRPatmir : public wxDialog
{
public:
    explicit dlgRPatmir(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxDatePickerCtrl* FechaInicial() const { return m_desde; }
    wxDatePickerCtrl* FechaFinal() const { return m_hasta; }

private:
    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_sucursal;
    wxDatePickerCtrl* m_desde;
    wxDatePickerCtrl* m_hasta;
};
