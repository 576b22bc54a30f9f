// dlgAvala: "Avala", the loans a person already backs as guarantor, found by the person's paternal and
// maternal surnames and given names. Read once when the window opens; it changes nothing.
#pragma once
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/string.h>

class Latin1GridTable;

class dlgAvala : public wxDialog
{
public:
    dlgAvala(wxWindow* parent, wxString paterno, wxString materno, wxString nombre);

    // Lists the loans saval_avala finds for the three names: the borrower's key, the loan number and the
    // status. A failed select shows the server's message and leaves the grid without rows.
    void FillGrid();

    wxGrid* Grid() const { return m_grid; }

private:
    void OnGridEvent(wxGridEvent& event);

    wxString m_paterno;
    wxString m_materno;
    wxString m_nombre;
    wxGrid* m_grid = nullptr;
    Latin1GridTable* m_table = nullptr; // owned by the grid

    wxDECLARE_EVENT_TABLE();
};
