// dlgAutorizacionGrid: "Autorizaciones", the authorisation codes issued in one month by the users of a
// branch, with their status and the loan a code was used on; "Nuevo" records a new one.
#pragma once
#include <vector>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "common/report/ReportGrid.h"

class ResultGridTable;

class dlgAutorizacionGrid : public wxDialog
{
public:
    enum { kNuevo = 0, kActualizar = 1, kAyuda = 5 };

    explicit dlgAutorizacionGrid(wxWindow* parent);

    // The list for the branch, year and month shown in the filters; a failed query shows its message and
    // leaves the list empty.
    void FillAutorizaciones();

    void OnActualizar(wxCommandEvent& event);
    void OnNuevo(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }
    wxGrid* Grid() const { return m_grid; }
    wxToolBar* ToolBar() const { return m_toolbar; }

private:
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellLeftDClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    std::vector<ReportColumn> m_columns;
    wxToolBar* m_toolbar = nullptr;
    wxOwnerDrawnComboBox* m_sucursal = nullptr;
    wxTextCtrl* m_ejercicio = nullptr;
    wxTextCtrl* m_periodo = nullptr;
    wxGrid* m_grid = nullptr;
    ResultGridTable* m_table = nullptr; // owned by the grid

    wxDECLARE_EVENT_TABLE();
};
