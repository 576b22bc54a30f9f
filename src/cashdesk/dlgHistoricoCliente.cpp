// dlgHistoricoCliente on the report parts: a grid over its row store, the CSV file and the PDF tables; the
// client block from cCliente.
#include "cashdesk/dlgHistoricoCliente.h"
#include "common/Command.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/pdf/ReportTables.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportFilters.h"
#include "model/cCliente.h"
#include <wx/sizer.h>

namespace {

// Shows the movements of one client in a grid and exports the same rows as PDF and CSV. The
// constructor builds the window and fills it once; the fill loads the client for the PDF's
// heading, runs the query and puts its rows in m_rows. m_filled records whether that succeeded,
// and both exports return at once without it. These columns, the PDF titles, widths and alignments
// and the CSV heading are separate lists of twelve in one order, so a changed column must be
// changed in all of them.
const std::vector<ReportColumn> kColumns = {{"Fecha", 100, ReportCell::Date},
                                            {"Serie", 50},
                                            {"Folio", 100},
                                            {"Deposito", 100, ReportCell::Amount},
                                            {"Retiro", 100, ReportCell::Amount},
                                            {"Interes", 100, ReportCell::Amount},
                                            {"Moratorio", 100, ReportCell::Amount},
                                            {"IVA", 100, ReportCell::Amount},
                                            {"ISR", 100, ReportCell::Amount},
                                            {"IDE", 100, ReportCell::Amount},
                                            {"Total", 100, ReportCell::Amount},
                                            {wxString::FromUTF8("Descripción"), 200}};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgHistoricoCliente, wxDialog)
    EVT_TOOL(dlgHistoricoCliente::kPdf, dlgHistoricoCliente::OnExportPdf)
    EVT_TOOL(dlgHistoricoCliente::kCsv, dlgHistoricoCliente::OnExportCsv)
wxEND_EVENT_TABLE()
// clang-format on

dlgHistoricoCliente::dlgHistoricoCliente(wxWindow* parent, int32_t clienteID)
    : wxDialog(parent, wxID_ANY, "Historico de movimientos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_clienteID(clienteID)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* tools = MakeReportToolBar(this);
    AddReportTool(tools, kPdf, " PDF", "PDF", "pdf");
    tools->AddSeparator();
    AddReportTool(tools, kCsv, " CSV", "CSV", "csv");
    tools->Realize();
    top->Add(tools, wxSizerFlags().Expand());
    // The grid is built over m_rows and must exist before the fill, which writes through both.
    m_grid = MakeReportStoreGrid(this, wxSize(1280, 600), m_rows, kColumns);
    top->Add(m_grid, wxSizerFlags(1).Expand());
    FillHistoricoCliente();
    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);
}

void dlgHistoricoCliente::FillHistoricoCliente()
{
    LogLine("Llena Grid");
    // Cleared first, so that the exports stay blocked unless this fill reaches its end.
    m_filled = false;
    // A client that cannot be read leaves the key and names empty; the server's message is shown.
    cCliente cliente;
    cliente.Clear();
    cliente.ClienteID = m_clienteID;
    cliente.Modified = 1;
    // Guarded apart from the movements: a client that fails to load does not stop the query below
    // from running.
    RunGuarded([&] { cliente.Load(); });
    if (cliente.NotFound) cliente.Clear();
    // For a cleared client only the two joining blanks remain.
    const wxString nombre =
        FromLatin1(cliente.Nombre) + " " + FromLatin1(cliente.Paterno) + " " + FromLatin1(cliente.Materno);
    // Label and value pairs for the top of the PDF; the empty pairs leave blank rows. Each row has
    // two cells, matching the two widths given in OnExportPdf.
    m_header = {{"", ""}, {"CLAVE:", FromLatin1(cliente.Clave)}, {"", ""}, {"NOMBRE:", nombre}, {"", ""}, {"", ""}};
    // Covers both the query and the copying of its rows, so a failure in either leaves m_filled
    // false.
    m_filled = RunGuarded([&] {
        // The cast matches %li, which expects a long, while the id is an int32_t.
        RunCommand(FormatCommand("select * from shistoricocliente(%li);", static_cast<long>(m_clienteID)), Echo::Bare);
        FillReportRows(m_grid, m_rows, kColumns, SessionResult, ReportTotals(), &m_spare);
    });
    // Reset after success and failure alike, once FillReportRows has finished reading it.
    SetSessionResult(nullptr);
    // A fill that stopped halfway must not leave part of its rows on display.
    if (!m_filled) ClearReportRows(m_grid, m_rows);
    m_grid->ForceRefresh();
}

void dlgHistoricoCliente::OnExportPdf(wxCommandEvent&)
{
    // Tests the fill, not the number of rows: a client without movements can still be exported.
    if (!m_filled) return;
    const std::vector<wxString> titles = {"FECHA",     "SERIE", "FOLIO", "DEPOSITO", "RETIRO", "INTERES",
                                          "MORATORIO", "IVA",   "ISR",   "IDE",      "TOTAL",  "DESCRIPCION"};
    // One width per title; the twelve add up to 200, with the extra room given to the total and
    // the description.
    const ColumnWidths widths = {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 20, 30};
    // The 2 falls on the eight amount columns, from DEPOSITO to TOTAL, and the 0 on the date,
    // serie, folio and description.
    const ColumnAligns aligns = {0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 0};
    ReportPdfFile("historicomovimientos.pdf", ReportPage::Portrait, "HISTORICO DE MOVIMIENTOS",
                  [&](ReportDocument& doc) {
                      PrintReportRows(doc, m_header, {30, 50}, {0, 0}, 2);
                      PrintReportTableSubtotals(doc, titles, m_rows, widths, aligns, 12, 6);
                  });
}

void dlgHistoricoCliente::OnExportCsv(wxCommandEvent&)
{
    if (!m_filled) return;
    // The heading is one text with its names parted by "|", and must follow the column order of
    // m_rows.
    ReportCsvFile("historicomovimientos.csv",
                  "FECHA|SERIE|FOLIO|DEPOSITO|RETIRO|INTERES|MORATORIO|IVA|ISR|IDE|TOTAL|DESCRIPCION", m_rows);
}
