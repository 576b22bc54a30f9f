// dlgGGestion: the collection actions of a client ("Gestion de cobranza"): finds the client by key, lists the
// actions recorded on the client's loans and opens the action editor for a new action or the chosen one.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "common/report/ReportGrid.h"

class dlgGGestion : public wxDialog
{
public:
    explicit dlgGGestion(wxWindow* parent);

    // F3: the client of the typed key (or the one chosen in the client search) and its actions.
    void OnBuscar(wxCommandEvent& event);
    // F4: the editor on a new action of the chosen client.
    void OnNuevo(wxCommandEvent& event);
    // F5 and a double click: the editor on the chosen action.
    void OnEditar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellDoubleClick(wxGridEvent& event);
    // After the editor: the key's client again and its actions.
    void RefreshList();
    // Replaces the list with the chosen client's actions.
    void FillList();

    long ClienteID() const { return m_clienteId; }
    int SelectedRow() const { return m_selectedRow; }
    long SelectedGestionID() const { return m_gestionId; }
    wxTextCtrl* Clave() const { return m_clave; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxGrid* Grid() const { return m_grid; }
    wxToolBar* ToolBar() const { return m_toolbar; }

private:
    void ResetSelection();
    void ChooseRow(int row);
    void EditSelected();

    long m_clienteId = 0;
    int m_selectedRow = -1;
    long m_gestionId = 0;
    wxTextCtrl* m_clave = nullptr;
    wxTextCtrl* m_nombre = nullptr;
    wxToolBar* m_toolbar = nullptr;
    wxGrid* m_grid = nullptr;
    std::vector<ReportColumn> m_columns;
    ReportRowStore m_rows;
};
