// dlgPrestamoGridM: "Prestamos Ministrados", the loans given in tranches with what has been disbursed of them;
// new loans in tranches, the loan window of the selected row with its tranche count, and the selected loan's
// amortisation table and printed forms. The grid, the fill and the selection are LoanListGrid's; the printed
// forms LoanForms'.
#pragma once
#include <memory>
#include <string>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/toolbar.h>
#include "common/pdf/ReportTables.h"
#include "servicing/LoanForms.h"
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
    // The printed forms of the selected loan, always filled into their blank forms: the application and the
    // promissory note as the loan's only member (copy 00), the contract as one form.
    void OnSolicitudInd(wxCommandEvent& event);
    void OnPagareInd(wxCommandEvent& event);
    void OnContratoInd(wxCommandEvent& event);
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
    // The selected loan as the only member of a form printed per member (copy 00).
    LoanForms::MemberFills LoanAlone(const char* format, bool copy) const;

    wxToolBar* m_toolbar = nullptr;
    std::unique_ptr<LoanListGrid> m_list;
    std::unique_ptr<LoanForms> m_printed;
    ReportRows m_encabezado;
    ReportRows m_tabla;

    wxDECLARE_EVENT_TABLE();
};
