// dlgTablonGrid: the notice board of a client ("Tablón de Avisos"): finds the client by key, lists the
// client's notices and opens the notice editor for a new notice or the selected one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "common/report/ReportGrid.h"

class dlgTablonGrid : public wxDialog
{
public:
    explicit dlgTablonGrid(wxWindow* parent);

    // F3: the client of the typed key (or the one chosen in the client search) and its notices.
    void OnBuscar(wxCommandEvent& event);
    // F4: the editor on a new notice of the chosen client.
    void OnNuevo(wxCommandEvent& event);
    // F5 and a double click: the editor on the selected notice.
    void OnEditar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellDoubleClick(wxGridEvent& event);
    // After the editor: the key's client again and its notices.
    void RefreshList();
    // Replaces the list with the chosen client's notices.
    void FillList();

    long ClienteID() const { return m_clienteId; }
    int SelectedRow() const { return m_selectedRow; }
    int32_t SelectedTablonID() const { return m_tablonId; }
    wxTextCtrl* Clave() const { return m_clave; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxGrid* Grid() const { return m_grid; }
    wxToolBar* ToolBar() const { return m_toolbar; }

private:
    void ClearList();
    void ResetSelection();
    void EditSelected();

    long m_clienteId = 0;
    int m_selectedRow = -1;
    int32_t m_tablonId = 0;
    wxTextCtrl* m_clave = nullptr;
    wxTextCtrl* m_nombre = nullptr;
    wxToolBar* m_toolbar = nullptr;
    wxGrid* m_grid = nullptr;
    std::vector<ReportColumn> m_columns;
    ReportRowStore m_rows;
};
