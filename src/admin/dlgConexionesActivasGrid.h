// dlgConexionesActivasGrid: the "Conexiones activas" window: the connections to the program's database, with
// the database user and the client's address of each, straight from the server's activity view.
#pragma once
#include <wx/dialog.h>
#include <wx/grid.h>

class Latin1GridTable;

class dlgConexionesActivasGrid : public wxDialog
{
public:
    explicit dlgConexionesActivasGrid(wxWindow *parent);

    // Empties the grid and shows the connections of a new query; a failed query shows the server's message
    // and leaves the grid empty.
    void FillGrid();

    wxGrid *Grid() const { return m_grid; }

private:
    void OnActualizar(wxCommandEvent &event);
    void OnAyuda(wxCommandEvent &event);
    void OnKeyDown(wxKeyEvent &event);

    wxGrid *m_grid = nullptr;
    Latin1GridTable *m_table = nullptr; // owned by the grid
};
