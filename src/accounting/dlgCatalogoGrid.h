// dlgCatalogoGrid: the chart of accounts ("Cuentas"), drawn from the catalogue map CatalogoCuentas in code
// order, with new, edit and delete. Grid row i is the i-th account of the map.
#pragma once
#include <wx/dialog.h>
#include <wx/grid.h>

class Latin1GridTable;

class dlgCatalogoGrid : public wxDialog
{
public:
    explicit dlgCatalogoGrid(wxWindow* parent);
    ~dlgCatalogoGrid() override;

    // Rewrites the grid from the map: as many rows as slot 1 of CatalogRowCounts.
    void LlenaGrid();
    void OnNuevo(wxCommandEvent& event);
    void OnEditar(wxCommandEvent& event);
    void OnEliminar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellDoubleClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    wxGrid* Grid() const { return m_grid; }
    int SelectedRow = -1; // row last clicked, moved to by the cursor or whose label was clicked; -1 none

private:
    // Opens the editor on the selected row, refills and brings that row back into view.
    void EditSelected();
    // Forgets the selected row, also on screen.
    void ResetSelection();

    wxGrid* m_grid;
    Latin1GridTable* m_table; // owned by the grid

    wxDECLARE_EVENT_TABLE();
};
