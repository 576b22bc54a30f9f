// dlgBalanceGeneralGrid on fbalancegeneralxml: the filters, then the PDF and CSV tools.
#include "reports/financial/dlgBalanceGeneralGrid.h"
#include "common/Command.h"
#include "common/Session.h"
#include "common/pdf/pdfxml.h"
#include "common/report/ReportDialogFrame.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportFilters.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// Shows four filters and two tools that turn the same database function into a file. The event
// table ties the tools and the branch combo to their handlers through the ids the constructor
// gives the controls. Both tools ask StatementCall for the command at the moment of the click, so
// no result is kept between clicks and a changed filter counts at once.
const char *const kPdfFile = "balancegeneral.pdf";
const char *const kXlsFile = "balancegeneral.xls";
const double kFontSize = 6;

wxSizerFlags Cell()
{
    return wxSizerFlags().CentreVertical().Border(wxALL, 2);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgBalanceGeneralGrid, wxDialog)
    EVT_TOOL(dlgBalanceGeneralGrid::kPdf, dlgBalanceGeneralGrid::OnPDF)
    EVT_TOOL(dlgBalanceGeneralGrid::kCsv, dlgBalanceGeneralGrid::OnCSV)
    EVT_COMBOBOX(dlgBalanceGeneralGrid::kSucursal, dlgBalanceGeneralGrid::OnSucursal)
wxEND_EVENT_TABLE()
    // clang-format on

    dlgBalanceGeneralGrid::dlgBalanceGeneralGrid(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Balance General", wxDefaultPosition, wxDefaultSize, kReportDialogStyle)
{
    auto *top = new wxBoxSizer(wxVERTICAL);

    auto *box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    // The filters are children of the static box, not of the dialog. The combo's event still
    // reaches the dialog's table because command events travel up through the parents.
    wxWindow *area = box->GetStaticBox();
    // Eight columns hold the four pairs of label and control in one row; a fifth pair would start
    // a second row.
    auto *grid = new wxFlexGridSizer(8, 0, 0);
    auto label = [&](const wxString &text) { grid->Add(new wxStaticText(area, kTexto, text), Cell()); };
    label("Sucursal:");
    m_sucursal = MakeBranchChoice(area, kSucursal);
    grid->Add(m_sucursal, Cell());
    label("     Ejercicio:");
    m_ejercicio = MakeReportTextField(area, kTexto, 5, 6, CurrentYearText());
    grid->Add(m_ejercicio, Cell());
    label("     Periodo:");
    m_periodo = MakeReportTextField(area, kTexto, 3, 4, CurrentMonthText());
    grid->Add(m_periodo, Cell());
    label("     En Miles:");
    m_miles = new wxCheckBox(area, kMiles, wxEmptyString);
    grid->Add(m_miles, Cell());
    box->Add(grid);
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 5));

    m_toolbar = MakeReportToolBar(this);
    AddReportTool(m_toolbar, kPdf, " PDF", "PDF", "pdf");
    m_toolbar->AddSeparator();
    AddReportTool(m_toolbar, kCsv, " CSV", "CSV", "csv");
    // Realize comes after the last tool is added, since it lays out the tools present at that
    // point.
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags().Expand());

    // Fitting waits until both the box and the toolbar are in the sizer, and centring follows
    // because it depends on the final size.
    SetSizerAndFit(top);
    Centre(wxBOTH);
}

std::string dlgBalanceGeneralGrid::StatementCall() const
{
    // Branch 3 for March 2024 in thousands gives "SELECT * FROM fbalancegeneralxml(3, 2024, 3,
    // 1);".
    return FormatCommand("SELECT * FROM fbalancegeneralxml(%i, %i, %i, %i);",
                         SucursalIDFromName(m_sucursal->GetValue()), ReportNumber(m_ejercicio->GetValue()),
                         ReportNumber(m_periodo->GetValue()), m_miles->GetValue() ? 1 : 0);
}

void dlgBalanceGeneralGrid::OnPDF(wxCommandEvent &)
{
    // When the earlier PDF can't be removed the click ends here, before the function is run.
    if (!RemoveReportFile(kPdfFile))
        return;
    PrintPlainMarkup(StatementCall(), kPdfFile, Echo::Bare, kFontSize);
}

void dlgBalanceGeneralGrid::OnCSV(wxCommandEvent &)
{
    ReportDocumentTextFile(StatementCall(), kXlsFile, Echo::Bare);
}

void dlgBalanceGeneralGrid::OnSucursal(wxCommandEvent &)
{
    // Logs the position in the list and changes nothing else; StatementCall finds the branch from
    // the combo's text.
    LogLine("SucursalID === " + std::to_string(m_sucursal->GetSelection()));
}
