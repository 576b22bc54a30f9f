// ChangeLogView: the body the change-log windows share (a client file's, a loan's). It puts the " CSV" tool
// and a grid of 100-pixel columns into its window, fills them from the log function's rows (one row per
// logged state, oldest first) with every cell whose text differs from the cell above in red, and writes the
// rows to the log's CSV file. The window keeps its own event table and calls ExportCsv from its handler.
#pragma once
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include "common/report/ReportRowStore.h"

struct ChangeLogLayout
{
    int csvToolId = 2;
    std::vector<wxString> captions; // one per logged field, in the log function's column order
    wxString csvFile;               // its encoding as CsvFileIsUtf8 says
    wxString csvHeader;             // the CSV captions joined by '|'
    wxSize gridSize = wxSize(1280, 400);
};

class ChangeLogView
{
public:
    // Adds the toolbar and the grid (no rows yet) to the dialog's vertical layout.
    ChangeLogView(wxDialog* dialog, ChangeLogLayout layout);
    ChangeLogView(const ChangeLogView&) = delete;
    ChangeLogView& operator=(const ChangeLogView&) = delete;

    // Echoes "Llena Grid", then sends the command (echoed bare) and shows its rows. An empty command (there
    // is no record whose log to read) shows an empty log. A failed command shows the server's message and
    // leaves the log empty, so that the file holds the header alone.
    void Fill(const std::string& command);
    // Fits the dialog to the grid, makes that its minimum size and centres it over its parent.
    void Finish();
    // Writes and opens the CSV file of the rows read ("Generar Archivo CSV" echoed).
    bool ExportCsv() const;

    wxGrid* Grid() const { return m_grid; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    const ReportRowStore& Rows() const { return m_rows; }

private:
    void Clear();

    wxDialog* m_dialog;
    ChangeLogLayout m_layout;
    wxBoxSizer* m_top;
    wxToolBar* m_toolbar;
    wxGrid* m_grid;
    ReportRowStore m_rows;
};
