// dlgBalanceGeneralGrid: "Balance General", the balance sheet of a branch or of all of them at the end of a
// period, drawn from the markup fbalancegeneralxml returns into "balancegeneral.pdf" or written as it comes
// into "balancegeneral.xls". It has no grid: each tool runs the function afresh with the filters shown.
#pragma once
#include <cstdint>
#include <string>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

class dlgBalanceGeneralGrid : public wxDialog
{
public:
    explicit dlgBalanceGeneralGrid(wxWindow *parent);

    enum { kTexto = 10004, kPdf = 10005, kCsv = 10006, kSucursal = 10008, kMiles = 10009 };

    void OnPDF(wxCommandEvent &event);
    void OnCSV(wxCommandEvent &event);
    void OnSucursal(wxCommandEvent &event);

    // The call with the filters as they stand: branch (0 for "<CONSOLIDADO>"), year, period, thousands.
    std::string StatementCall() const;

    wxToolBar *ToolBar() const { return m_toolbar; }
    wxOwnerDrawnComboBox *BranchChoice() const { return m_sucursal; }
    wxTextCtrl *Ejercicio() const { return m_ejercicio; }
    wxTextCtrl *Periodo() const { return m_periodo; }
    wxCheckBox *Miles() const { return m_miles; }

private:
    wxToolBar *m_toolbar = nullptr;
    wxOwnerDrawnComboBox *m_sucursal = nullptr;
    wxTextCtrl *m_ejercicio = nullptr;
    wxTextCtrl *m_periodo = nullptr;
    wxCheckBox *m_miles = nullptr;

    wxDECLARE_EVENT_TABLE();
};
