// The shared change-log body: toolbar, grid, the fill that marks each change and the CSV file.
#include "common/report/ChangeLogView.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/ZelvoError.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportFilters.h"

namespace {
// Shows a query's rows in a read-only grid and paints red each cell that differs from the one
// above it. Fill keeps the same texts in m_rows, which serve both for comparing neighbouring rows
// and for the CSV file, so the export runs no second query. The constructor builds toolbar and
// grid into m_top; Finish then sizes the dialog from that sizer.
const wxColour kChanged(255, 0, 0);
}

ChangeLogView::ChangeLogView(wxDialog* dialog, ChangeLogLayout layout) : m_dialog(dialog), m_layout(std::move(layout))
{
    m_top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeReportToolBar(m_dialog);
    AddReportTool(m_toolbar, m_layout.csvToolId, " CSV", "CSV", "csv");
    m_toolbar->AddSeparator();
    m_toolbar->Realize();
    m_top->Add(m_toolbar, wxSizerFlags().Expand());

    const int columns = static_cast<int>(m_layout.captions.size());
    m_grid = new wxGrid(m_dialog, wxID_ANY, wxDefaultPosition, m_layout.gridSize, wxWANTS_CHARS);
    // Starts with no rows; the column count fixed here is the one Fill reads from the query.
    m_grid->CreateGrid(0, columns, wxGrid::wxGridSelectRows);
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    for (int c = 0; c < columns; ++c) {
        m_grid->SetColLabelValue(c, m_layout.captions[c]);
        m_grid->SetColSize(c, 100);
    }
    m_grid->EnableEditing(false);
    m_top->Add(m_grid, wxSizerFlags(1).Expand());
    m_dialog->SetSizer(m_top);
}

void ChangeLogView::Clear()
{
    m_rows.clear();
    if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
}

void ChangeLogView::Fill(const std::string& command)
{
    LogLine("Llena Grid");
    const int columns = m_grid->GetNumberCols();
    // Kept until the batch has ended, so that the error box opens over a grid that is no longer
    // frozen.
    std::string failure;
    m_grid->BeginBatch();
    Clear();
    // An empty command just empties the view.
    if (!command.empty()) {
        try {
            RunCommand(command, Echo::Bare);
            const int rows = ResultRows();
            m_grid->AppendRows(rows);
            for (int r = 0; r < rows; ++r) {
                ReportRow row;
                row.reserve(columns);
                for (int c = 0; c < columns; ++c) {
                    row.push_back(ResultString(r, c));
                    m_grid->SetCellValue(r, c, row.back());
                    // Any difference from the row above, a letter's case or a trailing blank too, is a change.
                    if (r > 0 && row.back() != m_rows.back()[c]) m_grid->SetCellBackgroundColour(r, c, kChanged);
                }
                m_rows.push_back(std::move(row));
            }
            SetSessionResult(nullptr);
        } catch (const ZelvoError& e) {
            failure = e.Text();
            // Rows read before the failure are removed, so neither grid nor CSV shows part of a
            // result.
            Clear();
        }
    }
    m_grid->EnableEditing(false);
    m_grid->EndBatch();
    m_grid->ForceRefresh();
    if (!failure.empty()) ShowErrorBox(failure);
}

void ChangeLogView::Finish()
{
    m_top->Fit(m_dialog);
    m_top->SetSizeHints(m_dialog);
    m_dialog->CentreOnParent();
}

// ReportCsvFile echoes "Generar Archivo CSV".
bool ChangeLogView::ExportCsv() const { return ReportCsvFile(m_layout.csvFile, m_layout.csvHeader, m_rows); }
