// dlgPeriodo: the "Periodos" window. One period of a fiscal year in every branch, opened or closed in the
// branches the user marks.
#pragma once
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include "accounting/PeriodTable.h"
#include "model/cPeriodo.h"

class dlgPeriodo : public wxDialog
{
public:
    explicit dlgPeriodo(wxWindow* parent);
    ~dlgPeriodo() override;

    // F2: the branches with the period of the year and month typed.
    void LlenaGrid();
    void OnActualizar(wxCommandEvent& event);
    void OnAbrir(wxCommandEvent& event);
    void OnCerrar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }
    PeriodTable& Table() { return m_table; }

private:
    // Sends the open or the close for every marked branch, each in its own transaction.
    void RunMarked(bool abrir);

    wxTextCtrl* m_ejercicio;
    wxTextCtrl* m_periodo;
    PeriodTable m_table;
    cPeriodo m_record;
    // The year and month of the last fill: the commands act only on the rows shown for them.
    int32_t m_ejercicioMostrado = 0;
    int32_t m_periodoMostrado = 0;

    wxDECLARE_EVENT_TABLE();
};
