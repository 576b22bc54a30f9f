// dlgMinistraciones: "Ministraciones", the disbursement tranches of the loan being edited (the loan dialog's
// record and PrestamoMinistraciones): new ones, changes and removals, all kept in memory until the loan is
// saved.
#pragma once
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/toolbar.h>

class cPrestamo;

class dlgMinistraciones : public wxDialog
{
public:
    dlgMinistraciones(wxWindow* parent, cPrestamo* prestamo);

    // One row per tranche in key order: "No", date, amount, status ("ELIMINADA" once removed); exactly as
    // many rows as tranches, and no row selected.
    void LlenaGrid();

    // The handlers of the event table.
    void OnNuevo(wxCommandEvent& event);
    void OnEditar(wxCommandEvent& event);
    void OnEliminar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnCellClick(wxGridEvent& event);
    void OnCellDClick(wxGridEvent& event);
    void OnGridEvent(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    wxGrid* Grid() const { return m_grid; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    int SelectedRow() const { return m_selectedRow; }

private:
    // The tranche editor on the row's tranche (the key row + 1); a removed tranche is not edited.
    void Edit(int row);

    cPrestamo* m_prestamo;
    wxToolBar* m_toolbar = nullptr;
    wxGrid* m_grid = nullptr;
    int m_selectedRow = -1;

    wxDECLARE_EVENT_TABLE();
};
