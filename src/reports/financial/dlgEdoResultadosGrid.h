// dlgEdoResultadosGrid: "Estado de Resultados", the income statement of a branch or of all of them for the
// year to date up to a period, drawn from the markup festadoderesultadosxml returns into
// "estadoderesultados.pdf" or written as it comes into "estadoresultados.xls". It has no grid: each tool runs
// the function afresh with the parameters shown.
#pragma once
#include <cstdint>
#include <string>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

class dlgEdoResultadosGrid : public wxDialog
{
public:
    explicit dlgEdoResultadosGrid(wxWindow *parent);

    enum { kPdf = 0, kTexto = 1, kSucursal = 2, kMiles = 4, kCsv = 6 };

    void OnPDF(wxCommandEvent &event);
    void OnCSV(wxCommandEvent &event);

    // The call with the parameters as they stand; sets the selected branch id anew.
    std::string StatementCall();

    wxToolBar *ToolBar() const { return m_toolbar; }
    wxOwnerDrawnComboBox *BranchChoice() const { return m_sucursal; }
    wxTextCtrl *Ejercicio() const { return m_ejercicio; }
    wxTextCtrl *Periodo() const { return m_periodo; }
    wxCheckBox *Miles() const { return m_miles; }
    int32_t SelectedBranchId() const { return m_sucursalId; }

private:
    wxToolBar *m_toolbar = nullptr;
    wxOwnerDrawnComboBox *m_sucursal = nullptr;
    wxTextCtrl *m_ejercicio = nullptr;
    wxTextCtrl *m_periodo = nullptr;
    wxCheckBox *m_miles = nullptr;
    int32_t m_sucursalId = 0;

    wxDECLARE_EVENT_TABLE();
};
