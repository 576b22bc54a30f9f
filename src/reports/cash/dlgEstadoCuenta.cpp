// dlgEstadoCuenta on sestadocuentaencabezado and sestadocuenta (the drawn statement), redo_ctatipoformato,
// redo_cta and redo_ctaxml (the printed form) and fclientexclave (the key lookup).
#include "reports/cash/dlgEstadoCuenta.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/pdf/FormPrinter.h"
#include "common/pdf/ReportTables.h"
#include "common/pdf/pdfxml.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportDialogFrame.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportFilters.h"

namespace {

// Each kind of statement has a file of its own, so making one does not remove the PDF of the
// other.
const char* const kAutomaticoFile = "estadocuentat.pdf";
const char* const kFormadoFile = "estadocuentaf.pdf";
const int kNombreLength = 30; // what the name field shows of a name
const wxColour kNameBackground(237, 236, 235);
const wxColour kNameText(0, 0, 255);

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgEstadoCuenta, wxDialog)
    EVT_TOOL(dlgEstadoCuenta::kPersonalizado, dlgEstadoCuenta::OnPersonalizado)
    EVT_TOOL(dlgEstadoCuenta::kAutomatico, dlgEstadoCuenta::OnAutomatico)
    EVT_TOOL(dlgEstadoCuenta::kBuscarCliente, dlgEstadoCuenta::OnBuscarCliente)
    EVT_COMBOBOX(dlgEstadoCuenta::kSucursal, dlgEstadoCuenta::OnSucursal)
    EVT_CHAR_HOOK(dlgEstadoCuenta::OnKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

dlgEstadoCuenta::dlgEstadoCuenta(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de estado de cuenta", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle)
{
    // No client is chosen yet: the record starts empty and is filled by the F3 lookup.
    m_cliente.Clear();
    auto* top = new wxBoxSizer(wxVERTICAL);

    m_toolbar = MakeReportToolBar(this);
    AddSeparatedTools(m_toolbar, {{kPersonalizado, " Personalizado", "Estado de cuenta personalizado", "pdf"},
                                  {kAutomatico, " Automatico", "Estado de cuenta automatico", "pdf"}});
    top->Add(m_toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    // Three columns: caption, control, and a cell that is either empty or holds the client's name.
    // Cells are filled in the order of the calls, so each row needs all three.
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    auto label = [&](const wxString& text, bool right = false) {
        auto* l = new wxStaticText(area, kTexto, text, wxDefaultPosition, wxDefaultSize,
                                   right ? wxALIGN_RIGHT : wxALIGN_LEFT);
        grid->Add(l, right ? FilterCell().Right() : FilterCell());
    };
    for (int i = 0; i < 3; ++i) label(wxEmptyString);

    label("Sucursal:", true);
    m_sucursal = MakeBranchChoice(area, kSucursal, 200);
    grid->Add(m_sucursal, FilterCell());
    // Fills the third cell; without it the next caption would move up into this row.
    label(wxEmptyString);

    label("Clave:");
    // Puts the key field and the search button into a single cell of the outer grid, which leaves
    // the third column to the name.
    auto* keyCell = new wxFlexGridSizer(1, 2, 0, 0);
    m_clave = MakeReportTextField(area, kTexto, 20, 21);
    keyCell->Add(m_clave, FilterCell());
    wxToolBar* search = MakeReportToolBar(area);
    AddReportTool(search, kBuscarCliente, " F3 Buscar", " F3 Buscar", "buscar");
    search->Realize();
    keyCell->Add(search);
    grid->Add(keyCell);
    // Read-only, since the name is a result of the lookup and not something to search by.
    m_nombre = MakeReportTextField(area, kTexto, kNombreLength, 31, wxEmptyString, wxTE_READONLY);
    m_nombre->SetBackgroundColour(kNameBackground);
    m_nombre->SetForegroundColour(kNameText);
    grid->Add(m_nombre, FilterCell().Expand());

    label("Ejercicio:");
    // Year and month start at the current ones, so the usual statement needs only the client's
    // key.
    m_ejercicio = MakeReportTextField(area, kTexto, 5, 6, CurrentYearText());
    grid->Add(m_ejercicio, FilterCell());
    label(wxEmptyString);

    label("Periodo:");
    m_periodo = MakeReportTextField(area, kTexto, 3, 4, CurrentMonthText());
    // The last row may stay one cell short because nothing is added after it.
    grid->Add(m_periodo, FilterCell());

    box->Add(grid);
    top->Add(box, wxSizerFlags().CentreHorizontal().Border(wxALL, 5));
    SetSizerAndFit(top);
    Centre(wxBOTH);
}

// Finds the branch's ID from the name shown in the box on each call, so there is no stored copy to
// keep in step with the choice.
int32_t dlgEstadoCuenta::BranchId() const { return SucursalIDFromName(m_sucursal->GetValue()); }

int32_t dlgEstadoCuenta::EjercicioNumber() const { return ReportNumber(m_ejercicio->GetValue()); }

int32_t dlgEstadoCuenta::PeriodoNumber() const { return ReportNumber(m_periodo->GetValue()); }

// The ID and the record are cleared together so that they never describe different clients. The ID
// 0 is what EstadoCuentaAutomatico refuses.
void dlgEstadoCuenta::ClearClient()
{
    m_clienteId = 0;
    m_cliente.Clear();
}

void dlgEstadoCuenta::OnBuscarCliente(wxCommandEvent&)
{
    wxString nombre;
    switch (ClientKeyLookup(this, m_clave, m_clienteId, &m_cliente, &nombre)) {
    // The lookup was given the ID and the record to fill, so only the name is left to show. It is
    // cut to 30 characters here because a field's length limit applies to typing, not to text set
    // by the program.
    case ClientKeyResult::Found: m_nombre->ChangeValue(nombre.Left(kNombreLength)); break;
    case ClientKeyResult::NotFound:
        // The statement is never drawn for the client found before.
        ClearClient();
        // The key stays in its field so that it can be corrected, whereas a lookup left without a
        // choice empties both fields below.
        m_nombre->ChangeValue("NO ENCONTRADO");
        break;
    case ClientKeyResult::NoChoice:
        ClearClient();
        m_clave->ChangeValue(wxEmptyString);
        m_nombre->ChangeValue(wxEmptyString);
        break;
    }
}

void dlgEstadoCuenta::OnSucursal(wxCommandEvent&) { LogLine("Sucursal"); }

void dlgEstadoCuenta::OnKeyDown(wxKeyEvent& event) { EchoReturnKey(event); }

void dlgEstadoCuenta::OnPersonalizado(wxCommandEvent&) { EstadoCuentaPersonalizado(); }

void dlgEstadoCuenta::OnAutomatico(wxCommandEvent&) { EstadoCuentaAutomatico(); }

// Unlike the automatic statement, this one sends the key as typed and does not look at
// m_clienteId, so it runs without an F3 search before it.
void dlgEstadoCuenta::EstadoCuentaPersonalizado()
{
    FormPrinter printer("estadocuenta", Echo::Bare);
    // An earlier statement is never the one opened.
    if (!RemoveReportFile(printer.DataFile()) || !RemoveReportFile(kFormadoFile)) return;
    // The database's answer decides how the form is printed: markup from redo_ctaxml or a form
    // filled from redo_cta. Both receive the same branch, key, year and month and write the same
    // PDF file.
    const FormRoute route = printer.ChooseRoute("SELECT * FROM redo_ctatipoformato();");
    if (route == FormRoute::Failed) return;
    const int32_t sucursal = BranchId();
    const std::string clave = ToLatin1CString(m_clave->GetValue());
    if (route == FormRoute::Markup) {
        PrintPlainMarkup(FormatCommand("SELECT * FROM redo_ctaxml(%i,'%s',%i,%i);", sucursal, clave, EjercicioNumber(),
                                       PeriodoNumber()),
                         kFormadoFile, Echo::Bare);
        // The markup route is complete at this point; going on would print the form a second time
        // into the same file.
        return;
    }
    printer.PrintForm(
        FormatCommand("SELECT * FROM redo_cta(%i,'%s',%i,%i);", sucursal, clave, EjercicioNumber(), PeriodoNumber()),
        kFormadoFile);
}

void dlgEstadoCuenta::EstadoCuentaAutomatico()
{
    LogLine("Desplegando Estado de cuenta");
    // The queries go by the client's ID, which only a successful lookup provides.
    if (m_clienteId <= 0) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return;
    }
    // The old PDF goes first, then the data is fetched. If either step fails, no document is
    // started and no earlier statement is left to be taken for the new one.
    if (!RemoveReportFile(kAutomaticoFile) || !FillEstadoCuenta()) return;
    // Drawing works only from the rows already held in memory, so the queries are finished before
    // the document is opened.
    ReportPdfFile(kAutomaticoFile, ReportPage::Statement, wxEmptyString,
                  [this](ReportDocument& doc) { PrintEstadoCuenta(doc); });
}

// Runs two queries in turn and copies each result into members. The heading has to be copied out
// before the second query, because the result functions read the session's current result.
bool dlgEstadoCuenta::FillEstadoCuenta()
{
    LogLine("Generando Estado de Cuenta");
    // Emptied before anything can fail, so rows of an earlier statement are not mixed with the new
    // ones.
    m_encabezado.clear();
    m_movimientos.clear();
    const int32_t sucursal = BranchId();
    // Read once, so that the heading and the movements are asked for the same year and month.
    const int32_t ejercicio = EjercicioNumber(), periodo = PeriodoNumber();
    try {
        // For branch 2, client 15 and March 2024 the command is "select * from
        // sestadocuentaencabezado(2, 15, 2024, 3);".
        RunCommand(FormatCommand("select * from sestadocuentaencabezado(%i, %li, %i, %i);", sucursal, m_clienteId,
                                 ejercicio, periodo),
                   Echo::Bare);
        const int headings = ResultRows();
        m_encabezado.reserve(headings);
        // Only the first column is taken: each heading row is a single line of text.
        for (int r = 0; r < headings; ++r) m_encabezado.push_back({ResultString(r, 0)});
        RunCommand(FormatCommand("select * from sestadocuenta(%i, %li, %i, %i);", sucursal, m_clienteId, ejercicio,
                                 periodo),
                   Echo::Bare);
        const int lines = ResultRows();
        m_movimientos.reserve(lines);
        for (int r = 0; r < lines; ++r) {
            // Eight cells, the number of columns PrintEstadoCuenta draws. The two have to change
            // together.
            ReportRow row(8);
            for (int c = 0; c < 8; ++c) row[c] = ResultString(r, c);
            m_movimientos.push_back(std::move(row));
        }
        // Everything needed is copied by now, so the session's result is let go.
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        // Half a statement is no statement.
        m_encabezado.clear();
        m_movimientos.clear();
        ShowErrorBox(e.Text());
        return false;
    }
    return true;
}

// Draws from the two vectors FillEstadoCuenta left and changes neither.
void dlgEstadoCuenta::PrintEstadoCuenta(ReportDocument& doc) const
{
    // One centred column 200 wide, the same as the table below, so the heading sits over its
    // middle.
    PrintStatementHeading(m_encabezado, doc, {200}, {PDF_ALIGN_CENTER});
    // Eight columns of 25 make 200. The captions are eight empty texts; the first two columns are
    // aligned left and the other six right.
    PrintStatementTable(doc, std::vector<wxString>(8), m_movimientos, ColumnWidths(8, 25),
                        {PDF_ALIGN_LEFT, PDF_ALIGN_LEFT, PDF_ALIGN_RIGHT, PDF_ALIGN_RIGHT, PDF_ALIGN_RIGHT,
                         PDF_ALIGN_RIGHT, PDF_ALIGN_RIGHT, PDF_ALIGN_RIGHT});
}
