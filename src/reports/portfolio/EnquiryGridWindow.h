// EnquiryGridWindow: what the small enquiry windows share, held by each window (which derives from wxDialog) as
// one member. They show the rows one stored function returns for the ids they were opened with, fetched once
// while they are built; some export those rows to a PDF and a CSV file. The frame lays out the optional PDF and
// CSV toolbar and the grid, fills the grid (and the kept rows) with the cell formats, colours and alignments of
// its columns, and writes the files on the shared report writers. EnquiryHeaderBlock holds the label and value
// rows some windows print above their table.
//
// A window states its layout and columns, builds the frame, fills it and finishes:
//
//     m_frame.Build(layout, {{"Fecha", 100, ReportCell::Date}, {"Saldo", 100, ReportCell::Amount,
//     EnquiryAlign::Right}}); m_frame.Fill(FormatCommand("select * from sfuncion(%li);", id)); m_frame.Finish();
#pragma once
#include "common/report/ReportFiles.h"
#include "common/report/ReportGrid.h"
#include "common/report/ReportRowStore.h"
#include <string>
#include <vector>
#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

enum class EnquiryAlign {
    Default, // the grid's own (left)
    Right,
    Centre
};

struct EnquiryColumn
{
    wxString caption;
    int width = 100; // pixels; 0 hides the column ("ID")
    ReportCell kind = ReportCell::Text;
    EnquiryAlign align = EnquiryAlign::Default;
    wxColour background = wxNullColour; // none: the grid's own
    wxColour text = wxNullColour;
    // Red text (255, 0, 0) in a cell whose amount, read as ParseAmount reads it (to the cent), is below zero.
    bool redBelowZero = false;
};

struct EnquiryLayout
{
    // A vertical sizer made the window's; false: a horizontal one that is never attached, so the grid alone
    // fills the window's client area.
    bool attachedSizer = true;
    bool exports = false; // the toolbar with tools 2 " PDF" and 3 " CSV"
    wxSize gridSize = wxDefaultSize;
    bool rowSelection = true;      // false: the grid's default selection of single cells
    bool emptiedBeforeFill = true; // false: the grid starts with one empty row and only grows
    bool keepsRows = false;        // the rows the exports print
};

class cCliente;

// The label and value rows printed above a window's table.
class EnquiryHeaderBlock
{
public:
    void Clear() { m_rows.clear(); }
    // The client's rows: a blank, "CLAVE:" and the key, a blank, "NOMBRE:" and the given names and both surnames.
    void AddClient(const cCliente& cliente);
    void Add(const wxString& label, const wxString& value) { m_rows.push_back({label, value}); }
    void AddBlank() { Add(wxEmptyString, wxEmptyString); }
    const ReportRows& Rows() const { return m_rows; }

private:
    ReportRows m_rows;
};

// The PDF of an enquiry window: file, title, column titles, widths (mm) and alignments (0 left, 2 right).
struct EnquiryPdf
{
    wxString fileName;
    wxString title;
    std::vector<wxString> titles;
    ColumnWidths widths;
    ColumnAligns aligns;
    bool logs = false; // "Generar Archivo PDF" echoed first
};

class EnquiryGridWindow
{
public:
    static constexpr int kPdfTool = 2;
    static constexpr int kCsvTool = 3;

    explicit EnquiryGridWindow(wxDialog* dialog) : m_dialog(dialog) {}
    EnquiryGridWindow(const EnquiryGridWindow&) = delete;
    // A sizer the dialog never took is ours to free; its items let go of the windows, which the dialog frees.
    ~EnquiryGridWindow()
    {
        if (!m_layout.attachedSizer) delete m_sizer;
    }
    EnquiryGridWindow& operator=(const EnquiryGridWindow&) = delete;

    // The sizer, the toolbar when the window exports, and the grid with its columns (one row when the grid is
    // not emptied before the fill).
    void Build(const EnquiryLayout& layout, std::vector<EnquiryColumn> columns);
    // Echoes "Llena Grid" and the command (bare), runs it and writes its rows, result column k into grid column
    // k. A failed command shows the server's message and leaves the rows the grid had.
    void Fill(const std::string& command);
    // Adds the grid to the sizer, fits the window and centres it on its parent.
    void Finish();

    // The exports of the kept rows; a file that cannot be removed or written is named in a message and
    // nothing is opened.
    bool ExportPdf(const EnquiryPdf& pdf, const EnquiryHeaderBlock* header = nullptr) const;
    bool ExportCsv(const wxString& fileName, const wxString& header) const;

    wxGrid* Grid() const { return m_grid; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    wxSizer* Sizer() const { return m_sizer; }
    const ReportRowStore& Rows() const { return m_rows; }

private:
    wxDialog* m_dialog;
    EnquiryLayout m_layout;
    std::vector<EnquiryColumn> m_columns;
    wxBoxSizer* m_sizer = nullptr;
    wxToolBar* m_toolbar = nullptr;
    wxGrid* m_grid = nullptr;
    ReportRowStore m_rows;
};

// What an enquiry window that exports gives its tests, held as a second base beside wxDialog (which stays
// first, so the event tables work as before): the frame, its grid, toolbar and kept rows.
class EnquiryWindowParts
{
public:
    wxGrid* Grid() const { return m_frame.Grid(); }
    wxToolBar* ToolBar() const { return m_frame.ToolBar(); }
    const ReportRowStore& Rows() const { return m_frame.Rows(); }

protected:
    explicit EnquiryWindowParts(wxDialog* dialog) : m_frame(dialog) {}

    EnquiryGridWindow m_frame;
};

// A cell's text, "" for a cell the grid does not have; and the decimal number at its start (0 when there is
// none), as the windows read hidden ids.
wxString EnquiryCellText(const wxGrid* grid, int row, int col);
long EnquiryCellNumber(const wxGrid* grid, int row, int col);
