// dlgPolizas: the journal entries of a branch (or all), a year, a month, a type and a serie, with new, edit,
// cancel, copy and print of the entry chosen by a click, a row label or the grid's cursor. Grid column 0 holds
// the entry's id, hidden.
#pragma once
#include <cstdint>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class Latin1GridTable;

class dlgPolizas : public wxDialog
{
public:
    explicit dlgPolizas(wxWindow* parent);
    ~dlgPolizas() override;

    // Runs spolizas with the filters and makes the grid hold exactly its rows; nothing stays selected. A
    // select that fails empties the list and shows the server's message.
    void LlenaGrid();
    void OnActualizar(wxCommandEvent& event);
    void OnNueva(wxCommandEvent& event);
    void OnEditar(wxCommandEvent& event);
    void OnCancelar(wxCommandEvent& event);
    void OnCopiar(wxCommandEvent& event);
    void OnPDF(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellDoubleClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    wxGrid* Grid() const { return m_grid; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }
    wxOwnerDrawnComboBox* Tipo() const { return m_tipo; }
    wxTextCtrl* Serie() const { return m_serie; }

    int SelectedRow = -1; // row last clicked, its label clicked or moved to by the cursor; -1 none

private:
    bool HasSelection() const;
    // The entry id of a grid row (column 0).
    int32_t RowPolizaID(int row) const;
    // Opens the editor on the entry of the row, then refills.
    void EditRow(int row);
    void ResetSelection();

    wxGrid* m_grid = nullptr;
    Latin1GridTable* m_table = nullptr; // owned by the grid
    wxOwnerDrawnComboBox* m_sucursal = nullptr;
    wxTextCtrl* m_ejercicio = nullptr;
    wxTextCtrl* m_periodo = nullptr;
    wxOwnerDrawnComboBox* m_tipo = nullptr;
    wxTextCtrl* m_serie = nullptr;

    wxDECLARE_EVENT_TABLE();
};
