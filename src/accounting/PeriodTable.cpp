// PeriodTable: columns, fill and marks of the branch table shared by the periods and fiscal-year windows.
#include "accounting/PeriodTable.h"
#include <vector>
#include "common/EditorKeys.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include <wx/toolbar.h>

// The table exists before the toolbar and the filter box, as a child of the same window;
// FinishWindow later places it in the sizer. Calls go constructor, StartWindow, FinishWindow, then
// Fill.
PeriodTable::PeriodTable(wxWindow* parent) : m_rowHeader("")
{
    m_table = new wxAdvTable(parent, wxDefaultPosition, wxSize(530, 300));
    // The branch id and the period id are kept in hidden columns.
    wxAdvHdrCell cols[ColCount] = {wxAdvHdrCell("ID", -1, wxALIGN_LEFT),       wxAdvHdrCell("Sucursal", 100, wxALIGN_LEFT),
                                   wxAdvHdrCell("PeriodoID", -1, wxALIGN_LEFT), wxAdvHdrCell("Ejercicio", 100, wxALIGN_LEFT),
                                   wxAdvHdrCell("Periodo", 100, wxALIGN_LEFT),  wxAdvHdrCell("Estatus", 100, wxALIGN_LEFT),
                                   wxAdvHdrCell("*", 100, wxALIGN_CENTRE_HORIZONTAL)};
    // The model's size is counted from the header cells: one row by the seven columns of the enum.
    // The order of cols must follow that enum, since cells are addressed by its values.
    m_model = new wxAdvDefaultTableDataModel(CountLeafHeaderCells(1, &m_rowHeader), CountLeafHeaderCells(ColCount, cols));
    m_table->Create(m_model, &m_rowHeader, cols, ColCount, "");
    m_table->SetRowSelectMode();
    m_table->m_colsResizable = true;
}

// Keeps the sizer and the box in members for FinishWindow, so it must run first; the caller adds
// its filters to the returned box in between.
wxStaticBoxSizer* PeriodTable::StartWindow(wxDialog* dialog, int actualizarId, const std::vector<Tool>& tools)
{
    m_top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* toolbar = MakeReportToolBar(dialog);
    AddReportTool(toolbar, actualizarId, " F2-Actualizar", " Actualizar", "actualizar");
    for (const Tool& tool : tools) {
        toolbar->AddSeparator();
        AddReportTool(toolbar, tool.id, tool.label, tool.label, "guardar");
    }
    toolbar->Realize();
    m_top->Add(toolbar, wxSizerFlags().Expand());
    m_box = new wxStaticBoxSizer(wxHORIZONTAL, dialog, wxEmptyString);
    return m_box;
}

void PeriodTable::FinishWindow(wxDialog* dialog, int actualizarId, int ayudaId)
{
    m_top->Add(m_box, wxSizerFlags().CentreHorizontal().Border(wxALL, 5));
    m_top->Add(m_table, wxSizerFlags(1).Expand());
    // The table was created before the box, so without this move Tab would reach it ahead of the
    // filters.
    m_table->MoveAfterInTabOrder(m_box->GetStaticBox());
    dialog->SetSizerAndFit(m_top);
    // Read after the fit, so the fitted size becomes the lower limit.
    dialog->SetMinSize(dialog->GetSize());
    dialog->Centre(wxBOTH);
    RemovePlaceholderRow();
    SetFunctionKeys(dialog, {{WXK_F2, actualizarId}, {WXK_F1, ayudaId}});
}

// Works in two stages: the result is first copied into local rows under the guard, then the model
// and the row headers are grown to match and the cells written. With no rows the growing is
// skipped and the table stays empty.
bool PeriodTable::Fill(const std::string& command)
{
    m_table->RemoveRows(0, m_table->GetRowCount());
    m_table->SetRowSelectMode();
    // The rows of earlier fills are no longer shown: drop them rather than let the model grow.
    m_model->m_values.clear();
    m_model->m_types.clear();

    std::vector<std::vector<wxString>> rows;
    bool ok = RunGuarded([&] {
        RunCommand(command, Echo::Bare);
        for (int r = 0; r < ResultRows(); ++r) {
            std::vector<wxString> row;
            // Copies columns 0 to 4; the status text and the mark pushed next bring each row to
            // ColCount cells, which the write loop below relies on. A status of 1 gives ABIERTO,
            // while 0 or 2 gives CERRADO.
            for (int c = ColSucursalID; c < ColEstatus; ++c) row.push_back(ResultString(r, c));
            row.push_back(ResultInt(r, ColEstatus) == 1 ? "ABIERTO" : "CERRADO");
            row.push_back("0");
            rows.push_back(std::move(row));
        }
        // Every cell has been copied to a string by now, so nothing below needs the session's
        // result.
        SetSessionResult(nullptr);
    });

    const int n = static_cast<int>(rows.size());
    if (n > 0) {
        m_model->InsertRows(0, n);
        // The table needs one row header cell per model row: 12 branches take 12 copies of the
        // blank header.
        std::vector<wxAdvHdrCell> labels(n, m_rowHeader);
        m_table->InsertHeaderCells(n, m_table->m_rowHeaders, m_table, labels.data(), 0, true);
        m_table->RecomputeLayout();
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < ColCount; ++c) m_model->SetCellValue(r, c, rows[r][c]);
    // Formats are set again on each fill, for every row the model holds. The mark column is
    // boolean, so its "0" shows as an unticked box.
    for (int c = 0; c < ColCount; ++c) {
        for (int r = 0; r < m_model->GetRowCount(); ++r)
            m_model->SetCellFormat(r, c, c == ColMarca ? wxADV_TYPE_BOOL : wxADV_TYPE_LEFT);
        m_model->NotifyTableChanged();
    }
    return ok;
}

int PeriodTable::Mark(int row) { return ReportNumber(Cell(row, ColMarca)); }

int32_t PeriodTable::SucursalID(int row) { return ReportNumber(Cell(row, ColSucursalID)); }

// Stops at the first row marked 1; an empty table gives false.
bool PeriodTable::AnyMarked()
{
    for (int r = 0; r < RowCount(); ++r)
        if (Mark(r) == 1) return true;
    return false;
}
