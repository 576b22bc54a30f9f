// dlgEdoResultadosGrid on festadoderesultadosxml: the toolbar, then the parameters.
#include "reports/financial/dlgEdoResultadosGrid.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Session.h"
#include "common/pdf/pdfxml.h"
#include "common/report/ReportDialogFrame.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportFilters.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// Builds a toolbar and four parameters, and turns each tool click into a fresh database call. Both
// handlers go through StatementCall, which reads the controls and stores the branch id as it
// composes the command. One handler prints the returned markup to PDF, the other writes the
// returned document to a file.
const char *const kPdfFile = "estadoderesultados.pdf";
const char *const kXlsFile = "estadoresultados.xls";
const double kFontSize = 8;

wxSizerFlags Cell(int border = 2)
{
    return wxSizerFlags().CentreVertical().Border(wxALL, border);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgEdoResultadosGrid, wxDialog)
    EVT_TOOL(dlgEdoResultadosGrid::kPdf, dlgEdoResultadosGrid::OnPDF)
    EVT_TOOL(dlgEdoResultadosGrid::kCsv, dlgEdoResultadosGrid::OnCSV)
wxEND_EVENT_TABLE()
    // clang-format on

    dlgEdoResultadosGrid::dlgEdoResultadosGrid(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Estado de Resultados", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_sucursalId(gSucursalID)
{
    auto *top = new wxBoxSizer(wxVERTICAL);

    m_toolbar = MakeReportToolBar(this);
    // The tool ids must stay the ones in the event table, which is what leads a click to its
    // handler.
    AddReportTool(m_toolbar, kPdf, " PDF", "PDF", "pdf");
    m_toolbar->AddSeparator();
    AddReportTool(m_toolbar, kCsv, " CSV", "CSV", "csv");
    m_toolbar->AddSeparator();
    // Realize comes after the last tool, as wxToolBar needs it to lay out what was added.
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags().Expand());

    auto *box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow *area = box->GetStaticBox();
    // Two columns filled in turn: a label, then its control. The eight items added below make four
    // rows, so a new parameter needs both or the later pairs shift.
    auto *grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    auto label = [&](const wxString &text) { grid->Add(new wxStaticText(area, kTexto, text), Cell()); };
    label("Sucursal:");
    m_sucursal = MakeBranchChoice(area, kSucursal);
    grid->Add(m_sucursal, Cell());
    label("Ejercicio:");
    m_ejercicio = MakeReportTextField(area, kTexto, 5, 6, CurrentYearText());
    grid->Add(m_ejercicio, Cell());
    label("Periodo:");
    m_periodo = MakeReportTextField(area, kTexto, 3, 4, CurrentMonthText());
    grid->Add(m_periodo, Cell());
    label("En Miles:");
    m_miles = new wxCheckBox(area, kMiles, wxEmptyString);
    grid->Add(m_miles, Cell(5));
    box->Add(grid, wxSizerFlags(1).Expand());
    top->Add(box, wxSizerFlags(0).CentreHorizontal().Border(wxALL, 2));

    SetSizerAndFit(top);
    // Centred after the fit, so the final size is the one used.
    CentreOnParent(wxBOTH);
}

std::string dlgEdoResultadosGrid::StatementCall()
{
    // Cleared before the lookup, so an exception there would leave 0 and not the branch of an
    // earlier call.
    m_sucursalId = 0;
    m_sucursalId = SucursalIDFromName(m_sucursal->GetValue());
    return FormatCommand("SELECT * FROM festadoderesultadosxml(%i, %i, %i, %i);", m_sucursalId,
                         ReportNumber(m_ejercicio->GetValue()), ReportNumber(m_periodo->GetValue()),
                         m_miles->GetValue() ? 1 : 0);
}

void dlgEdoResultadosGrid::OnPDF(wxCommandEvent &)
{
    // If the old file can't be removed, the handler stops before StatementCall, so no query runs
    // and the stored branch id stays as it was.
    if (!RemoveReportFile(kPdfFile))
        return;
    PrintPlainMarkup(StatementCall(), kPdfFile, Echo::Bare, kFontSize);
}

void dlgEdoResultadosGrid::OnCSV(wxCommandEvent &)
{
    ReportDocumentTextFile(StatementCall(), kXlsFile, Echo::Bare);
}
