// dlgCorteCaja on the report parts: the branch choice, date picker and toolbar of the report windows, three
// grids over their row stores, the CSV layout and the PDF tables.
#include "cashdesk/dlgCorteCaja.h"
#include "common/Command.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/pdf/ReportTables.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportFilters.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// Shows the cash cut of one day for a branch and a series, and exports it as PDF and CSV.
// FillCorteCaja does the reading: it runs once at the end of the constructor and again on F2,
// filling three row stores and then the combined summary list and the title texts. The exports use
// those kept rows and titles, not the filter controls, so they match the last fill even if a
// filter has been changed since. m_filled guards them and is true only after a complete fill.
const int kSucursalId = 10008;
const int kFechaId = 10009;
const int kAyudaId = 10010;

// Each column list is used twice, to build its grid and to fill its rows, so both follow a change
// made here. Accented captions go through FromUTF8 because a plain literal would be converted by
// the current locale.
const std::vector<ReportColumn> kResumen = {{"TP", 40},
                                            {wxString::FromUTF8("Descripción"), 295},
                                            {wxString::FromUTF8("Depósito"), 110, ReportCell::Amount},
                                            {"Retiro", 110, ReportCell::Amount},
                                            {"Saldo", 110, ReportCell::Amount}};
const std::vector<ReportColumn> kTabulacion = {
    {"Instrumento", 180}, {"Cantidad", 150}, {"Total", 150, ReportCell::Amount}};
// Fourteen columns, with the amounts starting at index 6. The header line below and the widths,
// alignments and titles in OnPdf repeat this order by hand, so a column added here must be added
// there too.
const std::vector<ReportColumn> kDetalle = {{"TP", 50},
                                            {"Clave", 110},
                                            {"Serie", 80},
                                            {"Folio", 85},
                                            {"Factura", 85},
                                            {wxString::FromUTF8("Póliza"), 80},
                                            {wxString::FromUTF8("Depósito"), 100, ReportCell::Amount},
                                            {"Retiro", 100, ReportCell::Amount},
                                            {"Interes", 95, ReportCell::Amount},
                                            {"Moratorio", 95, ReportCell::Amount},
                                            {"IVA", 95, ReportCell::Amount},
                                            {"ISR", 95, ReportCell::Amount},
                                            {"IDE", 95, ReportCell::Amount},
                                            {"Total", 100, ReportCell::Amount}};
const char* const kDetailHeader = "TP|CLAVE|SERIE|FOLIO|FACTURA|POLIZA|DEPOSITO|RETIRO|INTERES|MORATORIO|IVA|ISR|IDE|TOTAL";

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgCorteCaja, wxDialog)
    EVT_TOOL(dlgCorteCaja::kActualizar, dlgCorteCaja::OnActualizar)
    EVT_TOOL(dlgCorteCaja::kPdf, dlgCorteCaja::OnPdf)
    EVT_TOOL(dlgCorteCaja::kCsv, dlgCorteCaja::OnCsv)
    EVT_COMBOBOX(kSucursalId, dlgCorteCaja::OnSucursal)
    EVT_KEY_DOWN(dlgCorteCaja::OnKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

dlgCorteCaja::dlgCorteCaja(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Corte de caja", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* filtros = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = filtros->GetStaticBox();
    auto caption = [&](const char* text) {
        filtros->Add(new wxStaticText(area, wxID_ANY, text), wxSizerFlags().CentreVertical().Border(wxALL, 2));
    };
    caption("Sucursal:");
    m_sucursal = MakeBranchChoice(area, kSucursalId);
    filtros->Add(m_sucursal, wxSizerFlags().CentreVertical().Border(wxALL, 2));
    caption("     Fecha:");
    m_fecha = MakeReportDatePicker(area, kFechaId);
    filtros->Add(m_fecha, wxSizerFlags().CentreVertical().Border(wxALL, 2));
    caption("     Serie:");
    // Starts with the global series but can be edited; what it holds at the time of a fill is what
    // the queries receive.
    m_serie = new wxTextCtrl(area, wxID_ANY, gSerie);
    m_serie->SetMaxLength(3);
    SetWidthInUnits(m_serie, 4);
    filtros->Add(m_serie, wxSizerFlags().CentreVertical().Border(wxALL, 2));
    top->Add(filtros, wxSizerFlags().Expand().Border(wxALL, 2));

    wxToolBar* tools = MakeReportToolBar(this);
    AddReportTool(tools, kActualizar, " F2-Actualizar", "Actualizar", "actualizar");
    tools->AddSeparator();
    AddReportTool(tools, kPdf, " PDF", "PDF", "pdf");
    tools->AddSeparator();
    AddReportTool(tools, kCsv, " CSV", "CSV", "csv");
    tools->Realize();
    top->Add(tools, wxSizerFlags().Expand());

    auto* cuadros = new wxBoxSizer(wxHORIZONTAL);
    m_resumen = MakeReportStoreGrid(this, wxSize(795, 200), m_resumenRows, kResumen);
    m_tabulacion = MakeReportStoreGrid(this, wxSize(500, 200), m_tabulacionRows, kTabulacion);
    cuadros->Add(m_resumen, wxSizerFlags(1).Expand().Border(wxALL, 2));
    cuadros->Add(m_tabulacion, wxSizerFlags().Expand().Border(wxALL, 2));
    top->Add(cuadros, wxSizerFlags().Expand());
    auto* detalle = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    m_detalle = MakeReportStoreGrid(detalle->GetStaticBox(), wxSize(1295, 300), m_detailRows, kDetalle);
    detalle->Add(m_detalle, wxSizerFlags(1).Expand());
    top->Add(detalle, wxSizerFlags(1).Expand().Border(wxALL, 2));

    SetFunctionKeys(this, {{WXK_F2, kActualizar}, {WXK_F1, kAyudaId}});
    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);
    // Must stay last: the fill reads the filter controls and writes to the three grids created
    // above.
    FillCorteCaja();
}

void dlgCorteCaja::FillCorteCaja()
{
    // The export data is invalidated before anything is read, so a fill that fails cannot leave
    // the previous day's rows ready for export.
    m_summaryList.clear();
    m_filled = false;
    LogLine("Llena Grid");
    m_sucursalID = SucursalIDFromName(m_sucursal->GetValue());
    // Branch, date and series are read once, ahead of the snapshot, so the three queries share the
    // same filters.
    const cFecha fecha = ReportDate(m_fecha);
    const wxString serie = m_serie->GetValue();
    // The three sections read one state of the day, so a folio registered or cancelled meanwhile is in all of
    // them or in none; a failure rolls the snapshot back.
    const bool ok = RunGuarded([&] {
        ReadInSnapshot([&] {
            RunCommand(FormatCommand("select * from rcortecajaresumen(%i, '%s', '%s' );", m_sucursalID, fecha.TextoSQL,
                                     serie),
                       Echo::Bare);
            // Each command's rows arrive in SessionResult, which the next command replaces, so
            // every fill has to follow its own query directly.
            FillReportRows(m_resumen, m_resumenRows, kResumen, SessionResult);
            RunCommand(FormatCommand("select * from rcortecajatabulacion(%i, '%s', '%s' );", m_sucursalID,
                                     fecha.TextoSQL, serie),
                       Echo::Bare);
            FillReportRows(m_tabulacion, m_tabulacionRows, kTabulacion, SessionResult);
            RunCommand(FormatCommand("select * from rcortecajadetalle(%i, '%s', '%s' );", m_sucursalID, fecha.TextoSQL,
                                     serie),
                       Echo::Bare);
            FillReportRows(m_detalle, m_detailRows, kDetalle, SessionResult);
            SetSessionResult(nullptr);
        });
    });
    if (!ok) {
        // A raised error skips the reset inside the snapshot, so it is repeated here.
        SetSessionResult(nullptr);
        // All three are emptied because the failure may have come midway: if the second query
        // raised, the summary would already show the new day beside the old count and detail.
        ClearReportRows(m_resumen, m_resumenRows);
        ClearReportRows(m_tabulacion, m_tabulacionRows);
        ClearReportRows(m_detalle, m_detailRows);
        return;
    }
    // Joins the five-column summary and the three-column count into one list for the exports. 14
    // is the width of the detail table, the same column count that OnPdf passes when it prints
    // this list.
    m_summaryList = ReportSectionRows(m_resumenRows, m_tabulacionRows, 14);
    // The titles are captured with the rows, so a later change of date or branch cannot put a
    // wrong heading over them. DisplayDate yields Latin-1 bytes, hence the conversion.
    m_tituloFecha = FromLatin1(DisplayDate(fecha));
    m_tituloSucursal = m_sucursal->GetValue();
    // Set only once rows, list and titles are all in place.
    m_filled = true;
}

void dlgCorteCaja::OnActualizar(wxCommandEvent&)
{
    FillCorteCaja();
    LogLine("Actualizando datos");
}

void dlgCorteCaja::OnPdf(wxCommandEvent&)
{
    // After a failed fill the tool does nothing, and no file is written.
    if (!m_filled) return;
    // The widths add up to 200: 68 for the six text columns, 112 for seven amounts of 16, and 20
    // for the total. Widening one column means narrowing another to keep the table's width.
    const ColumnWidths widths = {7, 20, 7, 11, 12, 11, 16, 16, 16, 16, 16, 16, 16, 20};
    // The value changes from 0 to 2 at index 6, where the amounts begin.
    const ColumnAligns aligns = {0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2};
    const std::vector<wxString> titles = {"TP",      "CLAVE",  "SERIE",     "FOLIO", "FACTURA", "POLIZA", "DEPOSITO",
                                          "RETIRO",  "INTERES", "MORATORIO", "IVA",   "ISR",     "IDE",    "TOTAL"};
    const wxString title = wxString::Format("CORTE DE CAJA AL %s - %s", m_tituloFecha, m_tituloSucursal);
    ReportPdfFile("cortecaja.pdf", ReportPage::Portrait, title, [&](ReportDocument& doc) {
        // The summary list shares the detail's widths and alignments, so both parts line up on the
        // page.
        PrintReportRows(doc, m_summaryList, widths, aligns, 14);
        // 14 is the column count and 6 the index of DEPOSITO, the first amount column; both must
        // move with the column list.
        PrintReportTableSubtotals(doc, titles, m_detailRows, widths, aligns, 14, 6);
    });
}

void dlgCorteCaja::OnCsv(wxCommandEvent&)
{
    if (!m_filled) return;
    // The summary rows come before the header line, the detail after it.
    CsvLayout summary;
    summary.headerLine = false;
    summary.echo = false;
    CsvLayout detail;
    // This text is separate from the grid captions, so renaming a caption does not alter the
    // exported header.
    detail.header = kDetailHeader;
    detail.echo = false;
    // Both parts are joined in memory and handed over as one string, which gives a single file.
    ReportBytesFile("cortecaja.csv", CsvBytes(summary, m_summaryList, false) + CsvBytes(detail, m_detailRows, false));
}

// Picking a branch does not reload anything; the grids keep the earlier branch until F2.
void dlgCorteCaja::OnSucursal(wxCommandEvent&) { LogLine("Sucursal"); }

// Key events do not travel up from child controls, so this sees only keys pressed while the dialog
// itself has the focus.
void dlgCorteCaja::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == 13 || event.GetKeyCode() == WXK_NUMPAD_ENTER) LogLine("return presionado");
    // Passes the key on; without it the dialog would swallow every key that reaches this handler.
    event.Skip();
}
