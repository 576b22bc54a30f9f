// BankEntryLines: the lines area of the bank deposit and withdrawal dialogs, the editor of the journal entry
// that books a bank movement. It shows MovimientosPoliza with its sums, adds, edits and deletes lines (one at a
// time in dlgMoviPoliza) and keeps the bank line: the line under key 0, on the checkbook's ledger account,
// whose amount follows the movement's. The bank line is never deleted and never given another account.
#pragma once
#include <map>
#include <string>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include "model/cPoliza.h"

class BankEntryLines
{
public:
    // The commands of the area: the tools, and the Insert and Delete keys outside a field being typed in.
    enum { kEditar = 10006, kNuevo = 10007, kEliminar = 10008, kInsertar = 10011 };

    // Adds the area to the dialog's sizer in a box: the tools " Nuevo", " Editar" and " Eliminar", the grid of
    // the lines (with their branch) and the sums; binds the tools, the keys and the grid's clicks and Enter.
    // poliza is the dialog's entry header, which the line editor marks modified. echoReferencia: the refresh
    // echoes each line's reference (the deposit's).
    BankEntryLines(wxDialog* dialog, wxSizer* top, cPoliza& poliza, bool echoReferencia);

    // Rebuilds the grid and the sums from MovimientosPoliza.
    void Refresh();

    // The bank line of a new movement: MovimientosPoliza emptied, then one line under key 0 on the account,
    // with no amount, the session's branch, the reference and the concept given.
    void StartBankLine(const char* cuenta, const std::string& referencia, const std::string& concepto);
    // The line under key 0; null when the entry has none.
    cMoviPoliza* BankLine();
    // The bank line's amounts and reference, each marking the line modified only when it changes; nothing
    // without a bank line.
    void SetBankAmounts(double cargo, double abono);
    void SetBankReference(const std::string& referencia);
    // A line the dialog adds (a contract's, say) under the next free key, with the session's branch; returns
    // the key.
    int AddLine(const char* cuenta, double cargo, double abono, const std::string& referencia,
                const std::string& concepto);
    // A line the dialog keeps as its own: the one under key takes the account, amounts, reference and concept
    // (marked modified only by a change) while it stands; deleted or never added, AddLine. Returns its key.
    int SetLine(int key, const char* cuenta, double cargo, double abono, const std::string& referencia,
                const std::string& concepto);
    // The key of the first line standing on the account other than the bank line; -1 when none.
    int LineOn(const char* cuenta) const;

    // The entry as a save found it, put back when the save is rolled back: the header and every line with
    // their ids and flags, so that a retry writes the whole entry again.
    struct Snapshot
    {
        cPoliza poliza;
        std::map<int, cMoviPoliza> lines;
    };
    Snapshot Take() const;
    void Restore(const Snapshot& snapshot);

    wxGrid* Grid() const { return m_grid; }
    wxTextCtrl* TotalCargos() const { return m_totalCargos; }
    wxTextCtrl* TotalAbonos() const { return m_totalAbonos; }
    // The row the commands act on: the one the grid highlights (a click, the arrow keys, a row label); row 0 when
    // the window opens, -1 after a later refill until the user picks one. The column of the last left click.
    int CurrentRow() const { return m_row; }
    int CurrentCol() const { return m_col; }

private:
    // The line editor on a position (-1: a new line), then the refresh. The bank line opens with its account
    // kept.
    void OpenPartida(int position);
    // Column 6 (the concept) of a row, "" outside the grid.
    std::string RowConcept(int row) const;
    void OnNuevo(wxCommandEvent& event);
    void OnInsertar(wxCommandEvent& event);
    void OnEditar(wxCommandEvent& event);
    void OnEliminar(wxCommandEvent& event);
    void OnCellClick(wxGridEvent& event);
    void OnCellDClick(wxGridEvent& event);
    void OnGridKey(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);

    wxDialog* m_dialog;
    cPoliza& m_poliza;
    bool m_echoReferencia;
    wxGrid* m_grid = nullptr;
    wxTextCtrl* m_totalCargos = nullptr;
    wxTextCtrl* m_totalAbonos = nullptr;
    int m_row = 0;
    int m_col = 0;
    bool m_filled = false; // Refresh has run once
};
