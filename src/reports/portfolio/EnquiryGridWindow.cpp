// The enquiry windows' shared frame: layout, fill and exports.
#include "reports/portfolio/EnquiryGridWindow.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/pdf/ReportTables.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/cCliente.h"

// Turns a list of column descriptions into a grid, fills it from one database command and writes
// the kept rows to PDF or CSV. Build must come first, since it creates the sizer and the grid that
// Fill and Finish use; Finish comes last and sizes the window. Fill and the exports share m_rows,
// which receives rows only when the layout asks for it, so a window that exports needs keepsRows
// as well as exports. The files carry the same formatted texts as the cells.
void EnquiryHeaderBlock::AddClient(const cCliente& cliente)
{
    AddBlank();
    Add("CLAVE:", FromLatin1(cliente.Clave));
    AddBlank();
    Add("NOMBRE:", FromLatin1(cliente.Nombre) + " " + FromLatin1(cliente.Paterno) + " " + FromLatin1(cliente.Materno));
}

// The layout is copied because it is read again later: Fill looks at its row flags, and the
// destructor at attachedSizer, to know whether the sizer still belongs to this object.
void EnquiryGridWindow::Build(const EnquiryLayout& layout, std::vector<EnquiryColumn> columns)
{
    m_layout = layout;
    m_columns = std::move(columns);
    m_sizer = new wxBoxSizer(m_layout.attachedSizer ? wxVERTICAL : wxHORIZONTAL);
    // The windows whose sizer is not attached hold nothing but the grid, which then fills them.
    if (m_layout.attachedSizer) m_dialog->SetSizer(m_sizer);
    // The toolbar enters the sizer here and the grid only in Finish, which puts the tools above
    // the grid. Realize follows the last tool.
    if (m_layout.exports) {
        m_toolbar = MakeReportToolBar(m_dialog);
        AddReportTool(m_toolbar, kPdfTool, " PDF", "PDF", "pdf");
        m_toolbar->AddSeparator();
        AddReportTool(m_toolbar, kCsvTool, " CSV", "CSV", "csv");
        m_toolbar->Realize();
        m_sizer->Add(m_toolbar, wxSizerFlags().Expand());
    }

    m_grid = new wxGrid(m_dialog, wxID_ANY, wxPoint(0, 0), m_layout.gridSize, wxWANTS_CHARS, "grid");
    m_grid->CreateGrid(0, 0);
    m_grid->AppendRows(1);
    m_grid->AppendCols(static_cast<int>(m_columns.size()));
    if (m_layout.rowSelection) m_grid->SetSelectionMode(wxGrid::wxGridSelectRows);
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const int col = static_cast<int>(c);
        m_grid->SetColLabelValue(col, m_columns[c].caption);
        // This minimum belongs to the whole grid, so one hidden column also lowers it for the
        // others.
        if (m_columns[c].width == 0) m_grid->SetColMinimalAcceptableWidth(0);
        m_grid->SetColSize(col, m_columns[c].width);
    }
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
}

void EnquiryGridWindow::Fill(const std::string& command)
{
    LogLine("Llena Grid");
    LogLine(command);
    PGresult* result = nullptr;
    // The pointer starts as null because a command that throws never reaches the assignment.
    RunGuarded([&] { result = RunCommand(command, Echo::None); });
    const int n = ResultRows(result);

    // Holds back repainting until the function ends, so thousands of cell changes are drawn once.
    wxGridUpdateLocker batch(m_grid);
    if (m_layout.emptiedBeforeFill) {
        m_rows.clear();
        if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
        m_grid->AppendRows(n);
    }
    for (int r = 0; r < n; ++r) {
        // Used by grids that are not emptied: they start with one row, so a first result of three
        // rows adds one at r = 1 and one at r = 2, and an empty result leaves the blank row.
        if (m_grid->GetNumberRows() < r + 1) m_grid->AppendRows(1);
        ReportRow kept;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const EnquiryColumn& column = m_columns[c];
            const int col = static_cast<int>(c);
            const char* raw = ResultValue(r, col, result);
            const wxString text = FormatReportCell(column.kind, raw);
            m_grid->SetCellValue(r, col, text);
            if (column.align != EnquiryAlign::Default)
                m_grid->SetCellAlignment(r, col, column.align == EnquiryAlign::Right ? wxALIGN_RIGHT : wxALIGN_CENTRE,
                                         wxALIGN_CENTRE);
            if (column.background.IsOk()) m_grid->SetCellBackgroundColour(r, col, column.background);
            if (column.text.IsOk()) m_grid->SetCellTextColour(r, col, column.text);
            // Comes after the column's own text colour so that red wins. The test reads the
            // database's value, not the formatted text, and zero keeps its colour.
            if (column.redBelowZero && ParseAmount(raw).Valor < 0) m_grid->SetCellTextColour(r, col, wxColour(255, 0, 0));
            if (m_layout.keepsRows) kept.push_back(text);
        }
        if (m_layout.keepsRows) m_rows.push_back(std::move(kept));
    }
    // Must wait until the loop has read its last value from the result.
    SetSessionResult(nullptr);
    m_grid->EnableEditing(false);
    m_grid->ForceRefresh();
}

// Proportion 1 gives the grid the free space along the sizer's direction. The window is centred
// last because its position depends on the fitted size.
void EnquiryGridWindow::Finish()
{
    m_sizer->Add(m_grid, wxSizerFlags(1));
    m_sizer->Fit(m_dialog);
    m_sizer->SetSizeHints(m_dialog);
    m_dialog->CentreOnParent(wxBOTH);
}

// The number of titles sets how many columns are printed, so widths and alignments need as many
// entries. With a header block, its label and value pairs are printed before the table.
bool EnquiryGridWindow::ExportPdf(const EnquiryPdf& pdf, const EnquiryHeaderBlock* header) const
{
    if (pdf.logs) LogLine("Generar Archivo PDF");
    const int columns = static_cast<int>(pdf.titles.size());
    return ReportPdfFile(pdf.fileName, ReportPage::Portrait, pdf.title, [&](ReportDocument& doc) {
        if (header) {
            PrintReportRows(doc, header->Rows(), {30, 50}, {0, 0}, 2);
            PrintReportTableSubtotals(doc, pdf.titles, m_rows, pdf.widths, pdf.aligns, columns, 8);
        } else {
            PrintReportTable(pdf.titles, m_rows, pdf.widths, pdf.aligns, columns, doc);
        }
    });
}

bool EnquiryGridWindow::ExportCsv(const wxString& fileName, const wxString& header) const
{
    return ReportCsvFile(fileName, header, m_rows);
}

// Valid rows run from 0 to the row count less one: in a grid of three rows, row 3 or -1 gives an
// empty text without asking the grid.
wxString EnquiryCellText(const wxGrid* grid, int row, int col)
{
    if (row < 0 || row >= grid->GetNumberRows() || col < 0 || col >= grid->GetNumberCols()) return wxString();
    return grid->GetCellValue(row, col);
}

// A missing cell and a cell holding "0" both give 0, so callers cannot tell them apart.
long EnquiryCellNumber(const wxGrid* grid, int row, int col)
{
    return ReportNumber(EnquiryCellText(grid, row, col));
}
