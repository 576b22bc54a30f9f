// dlgPrestamoGridM on sprestamogridm(), and the amortisation table of a loan on sgeneralesprestamo(id) and
// samortizacion(id, 0), drawn as "ta%05li-%02i.pdf" and joined by pdftk into "tablas.pdf"; the application,
// promissory note and contract of the selected loan filled from fsolicitudprestamo, fpagareindividual and
// fcontratoindividual.
#include "servicing/dlgPrestamoGridM.h"
#include <vector>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include "common/Command.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "common/pdf/FormPrinter.h"
#include "common/pdf/ReportPages.h"
#include "common/pdf/pdfxml.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "loans/dlgPrestamo.h"
#include "model/Catalogs.h"
#include "model/cPrestamo.h"
#include "shell/Help.h"

namespace {

// Lists loans in a grid and acts on the selected one. Toolbar buttons and function keys carry the
// ids below, the event table turns them into handlers, and those work on the selection that a
// click leaves in m_list. The loan windows end in a fresh LlenaGrid. The amortisation table passes
// through BuildTablaPagos, which turns two queries into m_encabezado and m_tabla, then through a
// PDF drawn from both and a pdftk run; a failed draw or join stops it before anything is opened.
// The two queries share one session result, so the first is read and released before the second
// runs.
enum
{
    ID_NUEVO_INDIVIDUAL = 0,
    ID_ACTUALIZAR = 1,
    ID_EDITAR = 3,
    ID_SOLICITUD = 6,
    ID_TABLA = 7,
    ID_PAGARE = 8,
    ID_CONTRATO = 9,
    ID_AYUDA = 11
};

// These positions must follow the order of Columns(): COL_MINISTRACIONES is 5 because "Ministr."
// is the sixth entry there. A column added in one place only would make Edit read the wrong cell.
enum Column
{
    COL_ID,
    COL_SOLICITUD,
    COL_REFERENCIA,
    COL_FECHA,
    COL_NOMBRE,
    COL_MINISTRACIONES,
    COL_MONTO,
    COL_MINISTRADO,
    COL_POR_MINISTRAR
};

const std::vector<LoanListColumn>& Columns()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The ID column has width 0.
    static const std::vector<LoanListColumn> columns = {
        {"ID", 0, ReportCell::Text, wxALIGN_RIGHT},
        {"Solicitud", 100, ReportCell::Text, wxALIGN_CENTRE},
        {"Referencia", 125, ReportCell::Text, wxALIGN_LEFT},
        {"Fecha", 100, ReportCell::Date, -1},
        {"Nombre", 250, ReportCell::Text, wxALIGN_LEFT},
        {"Ministr.", 60, ReportCell::Text, wxALIGN_CENTRE},
        {"Monto", 125, ReportCell::Amount, wxALIGN_RIGHT},
        {"$ Ministrado", 125, ReportCell::Amount, wxALIGN_RIGHT},
        {"$ Por Ministrar", 125, ReportCell::Amount, wxALIGN_RIGHT},
    };
    return columns;
}

const char* const kSeleccione = "Seleccione el registro a Editar";
const char* const kTablas = "tablas.pdf";

// Rounds first and formats second; the sums in BuildTablaPagos stay unrounded until they come
// through here.
wxString Amount(double value) { return AmountToText(RoundAmount(value)); }

// Removes a file of the working directory when it is there; false when it stays.
bool Remove(const wxString& file) { return !wxFileExists(file) || wxRemoveFile(file); }

} // namespace

// wxWidgets raises the same event for a tool and a menu entry, so EVT_TOOL also answers a function
// key that sends its id. The grid events name no id and reach the dialog by propagating up from
// the grid.
wxBEGIN_EVENT_TABLE(dlgPrestamoGridM, wxDialog)
    EVT_TOOL(ID_ACTUALIZAR, dlgPrestamoGridM::OnActualizar)
    EVT_TOOL(ID_NUEVO_INDIVIDUAL, dlgPrestamoGridM::OnNuevoIndividual)
    EVT_TOOL(ID_EDITAR, dlgPrestamoGridM::OnEditar)
    EVT_TOOL(ID_TABLA, dlgPrestamoGridM::OnTablaInd)
    EVT_TOOL(ID_SOLICITUD, dlgPrestamoGridM::OnSolicitudInd)
    EVT_TOOL(ID_PAGARE, dlgPrestamoGridM::OnPagareInd)
    EVT_TOOL(ID_CONTRATO, dlgPrestamoGridM::OnContratoInd)
    EVT_MENU(ID_AYUDA, dlgPrestamoGridM::OnAyuda)
    EVT_GRID_CELL_LEFT_CLICK(dlgPrestamoGridM::OnCellClick)
    EVT_GRID_CELL_LEFT_DCLICK(dlgPrestamoGridM::OnCellDClick)
wxEND_EVENT_TABLE()

dlgPrestamoGridM::dlgPrestamoGridM(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Prestamos Ministrados", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    cFecha today;
    today.Today();
    LoadCatalogPrestamos(today.Anio, today.Mes);

    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeReportToolBar(this, true);
    AddListTools(m_toolbar, {
                                {ID_ACTUALIZAR, " F2-Actualizar", "Actualizar", "actualizar"},
                                {ID_NUEVO_INDIVIDUAL, "Indivivual", "Nuevo Prestamo Individual", "nuevo"},
                                {ID_EDITAR, "Editar", "Editar", "editar"},
                                {ID_SOLICITUD, "Solicitud Ind.", "Solicitud Ind.", "imprimir"},
                                {ID_TABLA, "Tabla Ind.", u8"Tablas de Amortización Individual", "imprimir"},
                                {ID_PAGARE, u8"Pagaré Ind.", u8"Pagaré Individual", "imprimir"},
                                {ID_CONTRATO, "Contrato Ind.", "Contrato Individual", "imprimir"},
                            });
    top->Add(m_toolbar, wxSizerFlags().Expand());

    // Grid() and LlenaGrid() dereference m_list, so neither may be called before this point.
    // LoanForms is built on a reference to the same list, which must therefore exist first; as
    // m_list is also declared before m_printed, it is destroyed after it.
    m_list = std::make_unique<LoanListGrid>(this, wxSize(1040, 500), Columns(), CatalogRowCounts[38]);
    m_printed = std::make_unique<LoanForms>(*m_list);
    top->Add(Grid(), wxSizerFlags(1).Expand());
    // Key events do not propagate to the parent window as command events do, so the handler is
    // bound on the grid itself and not in the event table.
    Grid()->Bind(wxEVT_KEY_DOWN, &dlgPrestamoGridM::OnKeyDown, this);
    LlenaGrid();

    SetSizerAndFit(top);
    Centre(wxBOTH);
    // Comes after the first fill, so the window opens with no loan selected and the commands ask
    // for one.
    m_list->ResetSelection();
    SetFunctionKeys(this, {{WXK_F2, ID_ACTUALIZAR}, {WXK_F1, ID_AYUDA}});
    Grid()->SetFocus();
}

dlgPrestamoGridM::~dlgPrestamoGridM() = default;

void dlgPrestamoGridM::LlenaGrid()
{
    LogLine("Llena Grid de prestamos");
    m_list->Fill("select * from sprestamogridm();");
}

void dlgPrestamoGridM::OnActualizar(wxCommandEvent&) { LlenaGrid(); }

void dlgPrestamoGridM::OnNuevoIndividual(wxCommandEvent&)
{
    {
        // Here -1 stands where Edit passes a loan id, and 2 where it passes the tranche count. The
        // inner block destroys the loan window before the list is filled again, which happens
        // whatever ShowModal returned.
        dlgPrestamo loan(this, -1, 2);
        loan.ShowModal();
    }
    LlenaGrid();
}

void dlgPrestamoGridM::Edit(const std::string& echo)
{
    // The echo is logged before the selection is checked, so a refused edit leaves a line in the
    // log too.
    LogLine(echo);
    if (!m_list->HasSelection()) {
        ShowErrorBox(wxString(kSeleccione));
        return;
    }
    // The row and its cells are read before the loan window opens, since the refill at the end
    // replaces the grid's contents.
    const int row = m_list->SelectedRow;
    LogLine(m_list->Latin1Cell(row, COL_POR_MINISTRAR));
    const std::string ministraciones = m_list->Latin1Cell(row, COL_MINISTRACIONES);
    LogLine("Ministraciones " + ministraciones);
    // The tranche count comes from the text of the grid cell, not from a new query, so the loan
    // window gets the count as it was at the last fill.
    const int n = ReportNumber(FromLatin1(ministraciones));
    {
        dlgPrestamo loan(this, m_list->SelectedPrestamoID, n);
        loan.ShowModal();
    }
    LlenaGrid();
}

void dlgPrestamoGridM::OnEditar(wxCommandEvent&) { Edit(std::to_string(m_list->SelectedPrestamoID)); }

void dlgPrestamoGridM::OnCellDClick(wxGridEvent&)
{
    // Without a selection there is no row to read, so an empty echo is passed and Edit shows the
    // message.
    Edit(m_list->HasSelection() ? m_list->Latin1Cell(m_list->SelectedRow, COL_POR_MINISTRAR) : std::string());
}

void dlgPrestamoGridM::OnCellClick(wxGridEvent& event)
{
    // The row is recorded before the event is skipped; Skip lets wxGrid carry on with its own
    // handling of the click, such as moving the cursor.
    m_list->Click(event.GetRow());
    event.Skip();
}

void dlgPrestamoGridM::OnKeyDown(wxKeyEvent& event) { EchoReturnKey(event); }

void dlgPrestamoGridM::OnAyuda(wxCommandEvent&) { ShowHelpTopic(52); }

// ---- Amortisation table

bool dlgPrestamoGridM::BuildTablaPagos(long prestamoID)
{
    // Lines are appended to m_encabezado and m_tabla without clearing them, so the caller empties
    // both first. False comes back before anything has been appended.
    LogLine(Latin1("Consultando Tablas de Amortización"));
    RunCommand(FormatCommand("select * from sgeneralesprestamo(%li);", prestamoID), Echo::Bare);
    if (ResultRows() == 0) {
        SetSessionResult(nullptr);
        return false;
    }
    auto text = [](int col) { return ResultString(0, col); };
    // The values are copied out while the first result is still current. The rate is divided by
    // twelve: 36 in column 5 prints as "3.00%". The empty last pair adds a blank line after the
    // header.
    const struct
    {
        const char* label;
        wxString value;
    } lines[] = {
        {"CLAVE:", text(0)},
        {"PRESTAMO:", text(1)},
        {"NOMBRE:", text(2)},
        {"PROMOTOR:", text(3)},
        {"MONTO:", AmountToText(ParseAmount(ResultValue(0, 4)))},
        {"TASA MENSUAL:", wxString::Format("%2.2f%%", ParseAmount(ResultValue(0, 5)).Valor / 12)},
        {"NUMERO DE PAGOS:", text(6)},
        {"TIPO DE PAGO:", wxString::Format("%i DIAS", static_cast<int>(ResultInt(0, 7)))},
        {"PLAZO:", wxString::Format("%i DIAS", static_cast<int>(ResultInt(0, 8)))},
        {"", ""},
    };
    for (const auto& line : lines) m_encabezado.push_back({line.label, line.value});
    // Released only now that the header lines hold their own text; the next command brings a new
    // result.
    SetSessionResult(nullptr);

    RunCommand(FormatCommand("select * from samortizacion(%li,0);", prestamoID), Echo::Bare);
    double capital = 0, interes = 0, iva = 0, total = 0;
    // With no schedule rows the loop is passed over and the table holds just a totals line of
    // zeros; the function still returns true.
    for (int r = 0; r < ResultRows(); ++r) {
        const double c = ParseAmount(ResultValue(r, 3)).Valor, i = ParseAmount(ResultValue(r, 4)).Valor;
        const double v = ParseAmount(ResultValue(r, 5)).Valor, t = ParseAmount(ResultValue(r, 6)).Valor;
        // The balance after the payment: column 2 less the capital of this row, so 1000 with a
        // capital of 250 gives 750.
        const double saldo = ParseAmount(ResultValue(r, 2)).Valor - c;
        m_tabla.push_back({ResultString(r, 0), ResultString(r, 7), Amount(c), Amount(i), Amount(v), Amount(t),
                           Amount(saldo)});
        capital += c;
        interes += i;
        iva += v;
        total += t;
    }
    SetSessionResult(nullptr);
    // Seven cells like the rows above, with number, date and balance left blank, so the sums fall
    // under their own columns.
    m_tabla.push_back({"", "", Amount(capital), Amount(interes), Amount(iva), Amount(total), ""});
    return true;
}

void dlgPrestamoGridM::OnTablaInd(wxCommandEvent&)
{
    if (!m_list->HasSelection()) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return;
    }
    const long prestamoID = m_list->SelectedPrestamoID;
    cPrestamo prestamo;
    prestamo.PrestamoID = static_cast<int32_t>(prestamoID);
    // The loan is loaded just for its application number, which names the files. RunGuarded
    // returns false on failure and the handler ends without a further message of its own.
    if (!RunGuarded([&] { prestamo.Load(); })) return;
    const long solicitud = prestamo.NoSolicitud;
    // Application 123 gives "ta00123-00.pdf", a name the search pattern below also matches.
    const wxString member = wxString::Format("ta%05li-%02i.pdf", solicitud, 0);

    // What an earlier run left goes first: a failed run must never open an older table.
    wxString old = wxFindFirstFile(wxString::Format("ta%05li-*.pdf", solicitud), wxFILE);
    // Names are gathered first and removed afterwards, so the directory does not change while
    // wxFindNextFile is still walking it.
    std::vector<wxString> stale;
    for (; !old.empty(); old = wxFindNextFile()) stale.push_back(old);
    for (const wxString& file : stale) Remove(file);
    // A leftover member file does not stop the run, but a "tablas.pdf" that cannot be removed
    // does, because that is the file opened at the end.
    if (!Remove(kTablas)) {
        ShowFormError();
        return;
    }

    m_tabla.clear();
    m_encabezado.clear();
    // Two outcomes are kept apart: RunGuarded returning false means the queries failed, while
    // built staying false means the loan has no general data.
    bool built = false;
    if (!RunGuarded([&] { built = BuildTablaPagos(prestamoID); })) return;
    if (!built) {
        ShowFormError();
        return;
    }

    pdfReporte doc("TABLA DE AMORTIZACION INDIVIDUAL");
    doc.AliasNbPages("{nb}");
    PrintReportRows(doc, m_encabezado, {30, 50}, {0, 0}, 2);
    // Headings, widths and alignments have seven entries each, matching the seven cells that
    // BuildTablaPagos puts in a row; a new column has to be added to all four.
    PrintReportTableSubtotals(doc, {"No.", "Fecha", "Capital", "Interes", "IVA", "Total", "Saldo"}, m_tabla,
                              {10, 60, 25, 25, 25, 25, 25}, {1, 2, 2, 2, 2, 2, 2}, 7, 8);
    PrintFirmaBlock(doc, {wxString()});
    if (!doc.SaveAsFile(member)) {
        Remove(member);
        ShowFormError();
        return;
    }
    // The pattern of the command as users know it is echoed; pdftk is given the one file this run drew.
    const wxString echo = wxString::Format("pdftk ta%05li-*.pdf cat output tablas.pdf dont_ask", solicitud);
    // On failure the output is removed as well, so a partly written file is not left under the
    // name that users open.
    if (!RunPdftk({member, "cat", "output", kTablas, "dont_ask"}, echo, kTablas)) {
        Remove(kTablas);
        ShowFormError();
        return;
    }
    OpenDocument(kTablas);
}

// ---- Printed forms: the FDF route always, headed by the loan's own branch (the list holds every branch's).

LoanForms::MemberFills dlgPrestamoGridM::LoanAlone(const char* format, bool copy) const
{
    // The id and branch are copied into the lambda, so it does not depend on the selection
    // afterwards. The format is kept as a bare pointer and must outlive the lambda, as the string
    // literals passed below do.
    const std::vector<long> loans = {m_list->SelectedPrestamoID};
    const int32_t branch = m_list->SelectedSucursalID;
    return [loans, format, copy, branch](const cPrestamo&) { return LoanForms::Fills(format, loans, branch, copy); };
}

void dlgPrestamoGridM::OnSolicitudInd(wxCommandEvent&)
{
    if (!m_printed->Start({"solicitudprestamo.fdf", "solicitudprestamoi.pdf"})) return;
    // The format has two placeholders, loan and branch, so copy is false. OnPagareInd has a third
    // and passes true; flag and format must change together.
    m_printed->Members("solicitudprestamo", "si", LoanAlone("SELECT * FROM fsolicitudprestamo(%li,%i);", false),
                       "solicitudprestamoi.pdf");
}

void dlgPrestamoGridM::OnPagareInd(wxCommandEvent&)
{
    if (!m_printed->Start({"pagareindividual.fdf", "pagares.pdf"})) return;
    m_printed->Members("pagareindividual", "pi", LoanAlone("SELECT * FROM fpagareindividual(%li,%i,%i);", true),
                       "pagares.pdf");
}

void dlgPrestamoGridM::OnContratoInd(wxCommandEvent&)
{
    if (!m_printed->Start({"contratoindividual.fdf", "contratoindividual1.pdf"})) return;
    // Filled by one command instead of per member. The cast makes the loan id match %li, which a
    // variable argument list would not convert by itself.
    LoanForms::Single("contratoindividual",
                      FormatCommand("SELECT * FROM fcontratoindividual(%li,%i,%i);",
                                    static_cast<long>(m_list->SelectedPrestamoID), m_list->SelectedSucursalID, 1),
                      "contratoindividual1.pdf");
}
