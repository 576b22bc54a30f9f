// dlgEjercicio: the "Ejercicio" window. The closing period of a fiscal year in every branch; with rows marked
// and a capital account chosen, " Cerrar" closes the year in one transaction.
#pragma once
#include <cstdint>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "accounting/PeriodTable.h"

class dlgEjercicio : public wxDialog
{
public:
    explicit dlgEjercicio(wxWindow* parent);
    ~dlgEjercicio() override;

    // F2: the branches with the closing period of the year typed.
    void LlenaGrid();
    void OnActualizar(wxCommandEvent& event);
    void OnCerrar(wxCommandEvent& event);
    void OnBuscar(wxCommandEvent& event);
    void OnCuenta(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxOwnerDrawnComboBox* Cuenta() const { return m_cuenta; }
    PeriodTable& Table() { return m_table; }

private:
    wxTextCtrl* m_ejercicio;
    wxOwnerDrawnComboBox* m_cuenta;
    PeriodTable m_table;
    // The year of the last fill: the close acts only on the year whose rows are shown.
    int32_t m_ejercicioMostrado = 0;

    wxDECLARE_EVENT_TABLE();
};
