// dlgPrestamoGridM: "Prestamos Ministrados", the loans given in tranches with what has been disbursed of them;
// new loans in tranches, the loan window of the selected row with its tranche count, and the selected loan's
// amortisation table. The grid, the fill and the selection are LoanListGrid's.
#pragma once
#include <memory>
#include <string>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/toolbar.h>
#include "common/pdf/ReportTables.h"
#include "servicing/LoanListGrid.h"

class dlgPrestamoGridM : public wxDialog
{
public:
    explicit dlgPrestamoGridM(wxWindow* parent);
    ~dlgPrestamoGridM() override;

    // The loans of sprestamogridm, exactly as many rows as it returns.
    void LlenaGrid();
    // The header lines and the schedule lines (the totals last) of a loan's amortisation table; false when
    // the loan has no general data.
    bool BuildTablaPagos(long prestamoID);

    // The event table's handlers.
    void OnActualizar(wxCommandEvent& event);
    void OnNuevoIndividual(wxCommandEvent& event);
    void OnEditar(wxCommandEvent& event);
    void OnTablaInd(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnCellClick(wxGridEvent& event);
    void OnCellDClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    wxGrid* Grid() const { return m_list->Grid(); }
    LoanListGrid& List() { return *m_list; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    const ReportRows& RenglonesEncabezado() const { return m_encabezado; }
    const ReportRows& RenglonesTabla() const { return m_tabla; }

private:
    // The loan window on the selected row's loan with the row's tranche count, then a refill.
    void Edit(const std::string& echo);

    wxToolBar* m_toolbar = nullptr;
    std::unique_ptr<LoanListGrid> m_list;
    ReportRows m_encabezado;
    ReportRows m_tabla;

    wxDECLARE_EVENT_TABLE();
};
