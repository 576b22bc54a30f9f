// dlgAuxiliarGrid: the "Auxiliar" window, the ledger of one account for a fiscal year, period and branch
// (0 all): its movements with the balance before and after each and the sums, loaded once when it is built,
// with "auxiliar.pdf" and "auxiliar.csv"; a double click on a movement opens its journal entry. The trial
// balance, the account balances and the minimum-catalogue report open it on a double click.
#pragma once
#include <cstdint>
#include <wx/dialog.h>
#include <wx/grid.h>
#include "common/report/ReportDialogFrame.h"

class dlgAuxiliarGrid : public wxDialog
{
public:
    dlgAuxiliarGrid(wxWindow* parent, const wxString& cuenta, int32_t ejercicio, int32_t periodo, int32_t sucursalId);

    ReportDialogFrame& Report() { return m_report; }
    // The grid column that holds each movement's entry id, shown first and without width.
    static constexpr int kColumnaPoliza = 9;

    // A double click on a row: the journal entry of that movement in the entry editor.
    void OpenPoliza(int row, int col);

private:
    std::string Query() const;
    wxString Title() const;

    ReportDialogFrame m_report;
    const wxString m_cuenta;
    const int32_t m_ejercicio;
    const int32_t m_periodo;
    const int32_t m_sucursalId;
};

// The echo of a double click on a grid row: the row and the column as shown (both from 0), then the text that
// identifies the row (an account code, an entry id).
void LogDobleClic(wxGrid* grid, int row, int col, const wxString& texto);

// The drill-down of the reports that list accounts: the echo of the double click, then the ledger of the
// row's account (grid column 0, whatever it holds) built under the busy cursor, shown modally and destroyed.
void AbreAuxiliar(wxWindow* opener, wxGrid* grid, int row, int col, int32_t ejercicio, int32_t periodo,
                  int32_t sucursalId);
