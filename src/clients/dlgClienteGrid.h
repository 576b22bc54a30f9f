// dlgClienteGrid: the "Expedientes" window, the client files of one year and month, the highest id first.
// It lists CatalogoClientes and hands the windows it opens the row of the selected client.
#pragma once
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

class Latin1GridTable;

class dlgClienteGrid : public wxDialog
{
public:
    explicit dlgClienteGrid(wxWindow* parent);

    // Writes CatalogoClientes into the grid, row 0 the highest ClienteID; appends rows, never removes any.
    void FillGrid();

    wxGrid* Grid() const { return m_grid; }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    int RememberedRow() const { return m_row; }

private:
    void OnActualizar(wxCommandEvent& event);
    void OnBuscar(wxCommandEvent& event);
    void OnNuevaPersonaFisica(wxCommandEvent& event);
    void OnNuevaPersonaMoral(wxCommandEvent& event);
    void OnEditar(wxCommandEvent& event);
    void OnCuentas(wxCommandEvent& event);
    void OnDocumentacion(wxCommandEvent& event);
    void OnLogExpediente(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellDoubleClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    // Empties the grid, loads the clients of Ejercicio and Periodo and fills the grid again.
    void Reload();
    // "Editar" and the double click: the file window of the remembered row, then the reload.
    void Edit();
    // Cuentas, Documentación and Log: echoes the command's text and row and opens the window of the row.
    template <class Window> void OpenForRow(const char* echo);
    // True when the remembered row holds a client; otherwise shows "Seleccione el registro a Editar".
    bool RowHoldsClient() const;

    wxToolBar* m_toolbar;
    wxOwnerDrawnComboBox* m_sucursal;
    wxTextCtrl* m_ejercicio;
    wxTextCtrl* m_periodo;
    wxGrid* m_grid;
    Latin1GridTable* m_table; // the grid's rows, owned by the grid
    int m_row; // the grid row last clicked, moved to by the cursor or whose label was clicked; -1 when none

    wxDECLARE_EVENT_TABLE();
};
