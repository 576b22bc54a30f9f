// dlgBalanzaGrid: the "Balanza de Comprobación" window: every account's opening balance, debits, credits and
// closing balance for a branch (or all) and a fiscal period or a range of dates, filled when it opens, with
// the sums of the postable accounts, "balanza.pdf" signed by the branch's manager and accountant, and
// "balanza.csv"; a double click opens the account's ledger.
#pragma once
#include <cstdint>
#include <string>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgBalanzaGrid : public wxDialog, public MonthReportParts
{
public:
    explicit dlgBalanzaGrid(wxWindow* parent);

    wxDatePickerCtrl* FechaInicial() const { return m_fechaInicial; }
    wxDatePickerCtrl* FechaFinal() const { return m_fechaFinal; }
    wxCheckBox* PorFechas() const { return m_porFechas; }

    // " Por Fechas" clicked: the date pickers or the year and period fields take the filter.
    void ToggleFechas();
    // A double click on a row: the ledger of its account, for the year and month of the refresh that listed
    // the row (by dates, the final date's), whatever the fields read since.
    void OpenAuxiliar(int row, int col);

    // The grid column of the names (the store keeps them with the postable marker in front).
    static constexpr int kColumnaNombre = 5;

private:
    std::string Query() const;
    wxString Title() const;
    void AddTail();
    // The refresh's month (by dates, the final date's), for the ledger.
    void KeepLedgerMonth();

    wxDatePickerCtrl* m_fechaInicial;
    wxDatePickerCtrl* m_fechaFinal;
    wxCheckBox* m_porFechas;
};
