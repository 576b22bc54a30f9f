// dlgCorteCaja: "Corte de caja", the day's cut of the cash desk for a branch (or all) and a teller serie: the
// summary by kind of movement, the cash count by instrument and the detail by folio, filled on opening and on
// F2, exported as "cortecaja.pdf" and "cortecaja.csv".
#pragma once
#include "common/report/ReportGrid.h"
#include "common/report/ReportRowStore.h"
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgCorteCaja : public wxDialog
{
public:
    static constexpr int kActualizar = 10007;
    static constexpr int kPdf = 10005;
    static constexpr int kCsv = 10006;

    explicit dlgCorteCaja(wxWindow* parent);

    // Runs the three report functions on the filters and rebuilds the grids and both export lists. A failed
    // call shows the server's message and leaves every list empty: nothing is exported until a fill succeeds.
    void FillCorteCaja();
    void OnActualizar(wxCommandEvent& event);
    void OnPdf(wxCommandEvent& event);
    void OnCsv(wxCommandEvent& event);
    void OnSucursal(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxTextCtrl* Serie() const { return m_serie; }
    wxGrid* Resumen() const { return m_resumen; }
    wxGrid* Tabulacion() const { return m_tabulacion; }
    wxGrid* Detalle() const { return m_detalle; }
    // The summary list (summary and count with their headings and separators) and the detail list, 14 texts a row.
    const ReportRowStore& SummaryRows() const { return m_summaryList; }
    const ReportRowStore& DetailRows() const { return m_detailRows; }

private:
    wxOwnerDrawnComboBox* m_sucursal;
    wxDatePickerCtrl* m_fecha;
    wxTextCtrl* m_serie;
    wxGrid* m_resumen;
    wxGrid* m_tabulacion;
    wxGrid* m_detalle;
    ReportRowStore m_resumenRows, m_tabulacionRows, m_detailRows, m_summaryList;
    int32_t m_sucursalID = 0;
    bool m_filled = false;
    // The date and branch of the fill the lists hold, for the PDF's title.
    wxString m_tituloFecha, m_tituloSucursal;

    wxDECLARE_EVENT_TABLE();
};
