// dlgBusqueda: the client search. Five search fields, the matches in a grid, and a double click that puts
// the chosen client into ClientSelection and closes the window.
#pragma once
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

class dlgBusqueda : public wxDialog
{
public:
    explicit dlgBusqueda(wxWindow* parent);

    // Tool 0 and F2: the search with the five fields as typed.
    void OnActualizar(wxCommandEvent& event);
    // Copies the row into ClientSelection and ends the modal run with 1.
    void ChooseRow(int row);

    wxTextCtrl* Clave() const { return m_clave; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxTextCtrl* Paterno() const { return m_paterno; }
    wxTextCtrl* Materno() const { return m_materno; }
    wxTextCtrl* Grupo() const { return m_grupo; }
    wxGrid* Grid() const { return m_grid; }

private:
    void Search();
    void OnCellDClick(wxGridEvent& event);

    wxTextCtrl* m_clave;
    wxTextCtrl* m_nombre;
    wxTextCtrl* m_paterno;
    wxTextCtrl* m_materno;
    wxTextCtrl* m_grupo;
    wxGrid* m_grid;
};
