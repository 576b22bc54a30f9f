// dlgPrestamoGrid: the "Prestamos" window, the loans applied for in a month of a branch (or all branches), or
// the loans of one client, with the windows of the selected loan, renewal and restructuring, and the change
// log, and the printed forms of the selected loan. The grid, the fill and the selection are LoanListGrid's; the
// printed forms LoanForms'.
#pragma once
#include <memory>
#include <string>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "servicing/LoanForms.h"
#include "servicing/LoanListGrid.h"

class dlgPrestamoGrid : public wxDialog
{
public:
    explicit dlgPrestamoGrid(wxWindow* parent);
    ~dlgPrestamoGrid() override;

    // The fill by branch, year and month of the filters; the fill by the client key of the last search.
    void LlenaGrid();
    void LlenaGridCliente();

    wxGrid* Grid() const { return m_list->Grid(); }
    LoanListGrid& List() { return *m_list; }
    const LoanListGrid& List() const { return *m_list; }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    wxToolBar* FormsToolBar() const { return m_forms; }

private:
    void OnActualizar(wxCommandEvent& event);
    void OnBuscar(wxCommandEvent& event);
    void OnNuevoIndividual(wxCommandEvent& event);
    void OnNuevoGrupal(wxCommandEvent& event);
    void OnEditar(wxCommandEvent& event);
    void OnRenovacion(wxCommandEvent& event);
    void OnReestructura(wxCommandEvent& event);
    void OnDocumentacion(wxCommandEvent& event);
    void OnLogPrestamo(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnCellClick(wxGridEvent& event);
    void OnCellDClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // The printed forms of the selected loan (the second toolbar).
    void OnSolicitudInd(wxCommandEvent& event);
    void OnSolicitudGrup(wxCommandEvent& event);
    void OnTablaInd(wxCommandEvent& event);
    void OnTablaGrup(wxCommandEvent& event);
    void OnPagareInd(wxCommandEvent& event);
    void OnPagareGrup(wxCommandEvent& event);
    void OnContratoInd(wxCommandEvent& event);
    void OnContratoGrup(wxCommandEvent& event);
    void OnVerificacion(wxCommandEvent& event);
    void OnCheckList(wxCommandEvent& event);
    void OnCedula(wxCommandEvent& event);
    void OnAvisoPrivacidad(wxCommandEvent& event);

    // The loan window of the selected row (group or individual by its classification), then a fresh fill.
    void Edit(const std::string& echo);
    // True when a row is selected; otherwise shows "Seleccione el registro a Editar".
    bool RowSelected() const;
    // Renewal (module 511) or restructuring (512) of the selected loan.
    void Replace(bool renewal);
    // The branch the form commands send: the "Sucursal:" choice's, 0 for "<CONSOLIDADO>".
    int32_t Branch() const;
    // The members of a form printed per member: the loan alone, or every member loan of its application when
    // the selected row is "GRUPAL"; each member's fill command from the format (loan id, branch[, 1]).
    LoanForms::MemberFills LoanOrGroup(const char* format, bool copy) const;
    // A form of the selected loan's group application on the route the database chooses: titled markup or one
    // filled form, both sent the branch, the group and the application number.
    void GroupForm(const char* form, const char* markup, const char* markupOutput, const char* fill,
                   const char* fillOutput);

    wxToolBar* m_toolbar;
    wxToolBar* m_forms;
    wxOwnerDrawnComboBox* m_sucursal;
    int32_t m_filledBranch = 0; // the branch the last fill sent
    wxTextCtrl* m_ejercicio;
    wxTextCtrl* m_periodo;
    std::unique_ptr<LoanListGrid> m_list;
    std::unique_ptr<LoanForms> m_printed;

    wxDECLARE_EVENT_TABLE();
};
