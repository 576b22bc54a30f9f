// dlgProcesaInv: the "Procesar vencimientos" window: the funded investments that have reached their maturity,
// of which the user marks those to settle ("*P") and whether each is reinvested ("*R"). Each marked one is
// settled by the database in a transaction of its own.
#pragma once
#include <vector>
#include <wx/dialog.h>
#include <wx/toolbar.h>
#include "common/report/ReportTable.h"

class dlgProcesaInv : public wxDialog
{
public:
    enum
    {
        ColID, ColClave, ColContrato, ColTP, ColInicio, ColVencimiento, ColUltimoPago, ColTasa, ColMonto, ColDiasT,
        ColDiasP, ColBruto, ColISR, ColNeto, ColPromotor, ColProcesar, ColReinvertir, ColCount
    };

    explicit dlgProcesaInv(wxWindow* parent);
    ~dlgProcesaInv() override;

    // The list of matured investments, as sprocesarvencimientos gives it now; a failed list shows the
    // server's message and leaves the table empty.
    void FillVencimientos();
    // Tool 1: settles the marked rows, one transaction each.
    void OnGuardar(wxCommandEvent& event);

    wxAdvTable* Table() const { return m_table; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    int RowCount() const { return m_table->GetRowCount(); }
    wxString Cell(int row, int col) const { return m_table->GetCellValue(row, col); }

private:
    std::vector<ReportColumn> m_columns;
    ReportRowStore m_rows;
    ReportRowStore m_spare; // the rows of the last list, written over by the next one
    wxToolBar* m_toolbar = nullptr;
    wxAdvTable* m_table = nullptr;

    wxDECLARE_EVENT_TABLE();
};
