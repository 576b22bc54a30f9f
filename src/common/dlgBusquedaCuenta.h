// dlgBusquedaCuenta: the ledger account picker. The accounts whose code or name starts with the typed
// pattern, the postable ones marked; a double click or Enter leaves the chosen code in AccountSelection.
#pragma once
#include <map>
#include <string>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include "model/cCuentaContable.h"

class dlgBusquedaCuenta : public wxDialog
{
public:
    explicit dlgBusquedaCuenta(wxWindow* parent);

    // Tool 0: the accounts matching the pattern field.
    void OnActualizar(wxCommandEvent& event);
    // Puts the code of the row into AccountSelection ("" for no row) and ends the modal run with 1.
    void ChooseRow(int row);

    wxTextCtrl* Patron() const { return m_patron; }
    wxGrid* Grid() const { return m_grid; }
    int ClickedRow() const { return m_clickedRow; }

private:
    void Fill(const std::string& pattern);
    void OnCellClick(wxGridEvent& event);
    void OnCellDClick(wxGridEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnAyuda(wxCommandEvent& event);

    wxTextCtrl* m_patron;
    wxGrid* m_grid;
    int m_clickedRow = -1;
    // The accounts of the last refresh, by code.
    std::map<std::string, cCuentaContable> m_cuentas;
};
