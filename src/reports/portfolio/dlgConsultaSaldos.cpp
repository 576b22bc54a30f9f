// dlgConsultaSaldos on fclientexclave, fconsultaprestamos, sconsultasaldod, ftablon, fconsultaamortizacion,
// scalculoabonod and fadeudoxml, and for a group fgrupoxclave, sgrupobusqueda, fconsultaprestamosgrupales,
// sconsultasaldodgrupales, fconsultaamortizaciongrupal and fadeudogrupalxml (a group has no amounts band). The
// grids' hidden "ID" cells carry the loan and contract ids.
#include "reports/portfolio/dlgConsultaSaldos.h"
#include "common/report/ListWindowParts.h"
#include "clients/ClienteLookups.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "common/pdf/pdfxml.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"
#include "cashdesk/dlgHistoricoCliente.h"
#include "reports/portfolio/dlgAvaladosConsultaSaldos.h"
#include "reports/portfolio/dlgAvalesConsultaSaldos.h"
#include "reports/portfolio/dlgConsultaDev.h"
#include "reports/portfolio/dlgConsultaHD.h"
#include "reports/portfolio/dlgConsultaPRD.h"
#include "reports/portfolio/dlgConsultaPRDGrupal.h"
#include "reports/portfolio/dlgDevengaCapConsultaSaldos.h"
#include <string>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// Finds one client or one group, shows its loans and accounts side by side and opens the
// statements and detail windows for the row picked. The two searches set GroupMode, drop the
// previous selection and fill both grids. A click on a loan then fills the instalments and, for a
// client, the amounts due. Row clicks leave their ids in SelectedLoanId, SelectedContractId and
// m_selectedLoanRow, which the tools read later. GroupMode 1 switches to the group queries and
// refuses the tools that need a client.
const wxColour kNameBackground(237, 236, 235);
const wxColour kNameText(0, 0, 255);

wxStaticText* Label(wxWindow* parent, const wxString& text, int id = wxID_ANY)
{
    return new wxStaticText(parent, id, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
}

// A read-only field of the search band: the client's or the group's name.
wxTextCtrl* NameField(wxWindow* parent, int maxLength, int units)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    field->SetMaxLength(maxLength);
    SetWidthInUnits(field, units);
    field->SetBackgroundColour(kNameBackground);
    field->SetForegroundColour(kNameText);
    return field;
}

// A grid of the window: no rows, the columns given, whole rows selected, no row labels; the "ID" column, when
// there is one, has no width at all.
wxGrid* MakeGrid(wxWindow* parent, int id, const wxSize& size, const std::vector<ReportColumn>& columns)
{
    auto* grid = new wxGrid(parent, id, wxDefaultPosition, size, wxWANTS_CHARS);
    // A wxGrid has no table until CreateGrid runs, so this comes before any call that touches
    // columns or attributes.
    grid->CreateGrid(0, 0);
    SetUpReportGrid(grid, columns);
    for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].kind == ReportCell::Amount) {
            // SetColAttr takes over the reference, so each column gets its own new attribute and
            // nothing is released here.
            auto* attr = new wxGridCellAttr;
            attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
            grid->SetColAttr(static_cast<int>(c), attr);
        }
    }
    if (!columns.empty() && columns[0].width == 0) {
        // The minimum is lowered first so that it cannot keep the column wider than zero. The
        // cells stay readable, which is how LoanIdAt gets at the hidden id.
        grid->SetColMinimalAcceptableWidth(0);
        grid->SetColSize(0, 0);
    }
    return grid;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgConsultaSaldos, wxDialog)
    EVT_TOOL(dlgConsultaSaldos::kBuscarCliente, dlgConsultaSaldos::OnSearchClient)
    EVT_TOOL(dlgConsultaSaldos::kBuscarGrupo, dlgConsultaSaldos::OnSearchGroup)
    EVT_TOOL(dlgConsultaSaldos::kAdeudo, dlgConsultaSaldos::OnPrintAdeudo)
    EVT_TOOL(dlgConsultaSaldos::kAvales, dlgConsultaSaldos::OnAvales)
    EVT_TOOL(dlgConsultaSaldos::kAvalados, dlgConsultaSaldos::OnAvalados)
    EVT_TOOL(dlgConsultaSaldos::kHistorico, dlgConsultaSaldos::OnHistorico)
    EVT_TOOL(dlgConsultaSaldos::kDevCaptacion, dlgConsultaSaldos::OnDevengamientoCaptacion)
    EVT_TOOL(dlgConsultaSaldos::kDevPrestamo, dlgConsultaSaldos::OnDevengamientoPrestamo)
    EVT_DATE_CHANGED(dlgConsultaSaldos::kFecha, dlgConsultaSaldos::OnCalculationDateChanged)
    EVT_GRID_CMD_CELL_LEFT_CLICK(dlgConsultaSaldos::kPrestamosGrid, dlgConsultaSaldos::OnLoanRowClick)
    EVT_GRID_CMD_CELL_LEFT_CLICK(dlgConsultaSaldos::kCuentasGrid, dlgConsultaSaldos::OnAccountRowClick)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(dlgConsultaSaldos::kPrestamosGrid, dlgConsultaSaldos::OnLoanRowDoubleClick)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(dlgConsultaSaldos::kCuentasGrid, dlgConsultaSaldos::OnAccountRowDoubleClick)
    EVT_CHAR_HOOK(dlgConsultaSaldos::OnKeyDownBalance)
wxEND_EVENT_TABLE()
// clang-format on

dlgConsultaSaldos::dlgConsultaSaldos(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Consulta de Saldos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // ID has to stay at position 0 with width 0: MakeGrid hides the first column by that width,
    // and LoanIdAt reads the loan id from it.
    m_columnasPrestamos = {{"ID", 0, ReportCell::Text, 0},           {"Promotor", 150, ReportCell::Text, 2},
                           {"Referencia", 100, ReportCell::Text, 3}, {"Fecha", 100, ReportCell::Date, 4},
                           {"TP", 50, ReportCell::Text, 5},          {"Saldo", 100, ReportCell::Amount, 7},
                           {"Estatus", 120, ReportCell::Text, 6}};
    // OnAccountRowDoubleClick reads ID and TP by their positions, 0 and 1, and passes them on as
    // the contract and the product type.
    m_columnasCuentas = {{"ID", 0}, {"TP", 50}, {"Descripcion", 350}, {"Saldo", 120, ReportCell::Amount}};
    m_columnasAmortizacion = {{"No.", 50},
                              {"Fecha", 80, ReportCell::Date, 1},
                              {"Capital", 80, ReportCell::Amount, 2},
                              {"Interes", 80, ReportCell::Amount, 3},
                              {"Moratorio", 80, ReportCell::Amount, 4},
                              {"IVA", 80, ReportCell::Amount, 5},
                              {"Otros", 80, ReportCell::Amount, 6},
                              {"Capital P.", 80, ReportCell::Amount, 7},
                              {"Interes P.", 80, ReportCell::Amount, 8},
                              {"Moratorio P", 80, ReportCell::Amount, 9},
                              {"IVA P.", 80, ReportCell::Amount, 10},
                              {"Otros P", 80, ReportCell::Amount, 11},
                              {"Estatus", 80, ReportCell::Text, 12},
                              {wxString::FromUTF8("Días"), 80, ReportCell::Text, 15},
                              {"Fecha Pago", 80, ReportCell::Date, 13}};

    auto* top = new wxBoxSizer(wxVERTICAL);
    // The bands are added from top to bottom: search, tools, the two grids, instalments, amounts.
    BuildSearchBand(top);
    BuildToolBar(top);

    auto* grids = new wxBoxSizer(wxHORIZONTAL);
    m_prestamos = MakeGrid(this, kPrestamosGrid, wxSize(650, 150), m_columnasPrestamos);
    m_cuentas = MakeGrid(this, kCuentasGrid, wxSize(550, 150), m_columnasCuentas);
    grids->Add(m_prestamos, wxSizerFlags(1));
    grids->Add(m_cuentas);
    top->Add(grids);

    auto* schedule = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    // The grid is a child of the static box, not of the dialog, as wxWidgets advises for controls
    // laid out inside a wxStaticBoxSizer.
    m_amortizaciones = MakeGrid(schedule->GetStaticBox(), wxID_ANY, wxSize(1200, 300), m_columnasAmortizacion);
    schedule->Add(m_amortizaciones, wxSizerFlags(1).Expand());
    top->Add(schedule, wxSizerFlags().Border(wxALL, 5));

    BuildAmountsBand(top);

    SetSizerAndFit(top);
    // Comes after the fit, so the fitted size becomes the smallest one the user can drag the
    // window to.
    SetMinSize(GetSize());
    Centre(wxBOTH);

    // Emptied when the window opens, so that a key and name left by an earlier lookup do not carry
    // over.
    gClaveCliente.clear();
    gNombreCompletoCliente.clear();
}

void dlgConsultaSaldos::BuildSearchBand(wxSizer* top)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    // Four columns put both searches on one line: label and key row for the client, then label and
    // key row for the group.
    auto* band = new wxFlexGridSizer(4, 0, 0);
    band->AddGrowableCol(0);

    // One row of a key, its search tool and its name.
    auto keyRow = [area](wxTextCtrl*& key, int keyLength, int keyUnits, const wxString& initial, int toolId,
                         const wxString& toolLabel, const wxString& toolHelp, wxTextCtrl*& name, int nameLength,
                         int nameUnits) {
        // key and name are references to the member pointers, so the two calls below set m_clave
        // with m_nombre and m_grupo with m_nombreGrupo.
        auto* row = new wxFlexGridSizer(1, 3, 0, 0);
        row->AddGrowableCol(0);
        key = new wxTextCtrl(area, wxID_ANY, initial);
        key->SetMaxLength(keyLength);
        SetWidthInUnits(key, keyUnits);
        row->Add(key, FilterCell());
        // Each search has a tool bar of its own inside the box. Its command events travel up
        // through the parents to the dialog, where the event table matches them by tool id.
        wxToolBar* tool = MakeReportToolBar(area);
        AddReportTool(tool, toolId, toolLabel, toolHelp, "buscar");
        tool->Realize();
        row->Add(tool, wxSizerFlags().Expand());
        name = NameField(area, nameLength, nameUnits);
        row->Add(name, FilterCell().Expand());
        return row;
    };
    band->Add(Label(area, "Clave:"), FilterCell().Right());
    band->Add(keyRow(m_clave, 20, 21, gHomoclave, kBuscarCliente, wxEmptyString, "Buscar", m_nombre, 50, 46));
    band->Add(Label(area, "Grupo:"), FilterCell().Right());
    band->Add(keyRow(m_grupo, 20, 21, wxEmptyString, kBuscarGrupo, " ", " Buscar", m_nombreGrupo, 30, 31));
    box->Add(band);
    top->Add(box, wxSizerFlags().Border(wxALL, 5));
}

void dlgConsultaSaldos::BuildToolBar(wxSizer* top)
{
    m_toolbar = MakeReportToolBar(this);
    // The first value of each entry is the id that the event table binds to a handler, so a new
    // tool needs a line in both places.
    AddListTools(m_toolbar, {{kAdeudo, "Adeudo  ", "Imprimir Adeudo", "imprimir"},
                             {kAvales, "Avales", "Avales", "expediente"},
                             {kAvalados, "Avalados", "Avalados", "expediente"},
                             {kHistorico, "Historico", "Historico de movimientos", "expediente"},
                             {kDevCaptacion, u8"Dev. captación", u8"Devengamiento captación", "expediente"},
                             {kDevPrestamo, "Dev. Prestamo", "Devengamiento Prestamo", "expediente"}});
    top->Add(m_toolbar, wxSizerFlags().Expand());
}

void dlgConsultaSaldos::BuildAmountsBand(wxSizer* top)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    // Twelve columns hold six pairs of label and field. The date and the first five captions fill
    // the first line, and Dias, the seventh pair, wraps to a second one.
    auto* band = new wxFlexGridSizer(12, 0, 0);
    band->AddGrowableCol(0);
    band->Add(Label(area, wxString::FromUTF8("Fecha Cálculo:"), kFecha), FilterCell().Right());
    m_fecha = MakeReportDatePicker(area, kFecha);
    band->Add(m_fecha, FilterCell());
    // The order fixes the meaning of m_importes: 0 to 4 are amounts, with the total at 4, and 5 is
    // the days. ShowAmountsDue writes by the same positions.
    const char* captions[] = {"Saldo Venc.:", "  Interés:", "  Moratorio:", "  IVA:", "  Total Pago:", "Dias:"};
    for (int i = 0; i < 6; ++i) {
        band->Add(Label(area, wxString::FromUTF8(captions[i])), FilterCell().Right());
        const bool days = i == 5;
        m_importes[i] = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxTE_READONLY | (days ? 0 : wxTE_RIGHT));
        m_importes[i]->SetMaxLength(days ? 5 : 12);
        SetWidthInUnits(m_importes[i], days ? 8 : 13);
        band->Add(m_importes[i], FilterCell());
    }
    // The total to pay stands out in yellow on red.
    m_importes[4]->SetForegroundColour(wxColour(255, 255, 0));
    m_importes[4]->SetBackgroundColour(wxColour(255, 0, 0));
    box->Add(band);
    top->Add(box, wxSizerFlags().Border(wxALL, 5));
}

int32_t dlgConsultaSaldos::LoanIdAt(int row) const
{
    // The row has to exist; callers check it against the number of rows first.
    return ReportNumber(m_prestamos->GetCellValue(row, 0));
}

// Puts back the values that the tools read as "nothing chosen": ids at 0 and rows at -1. The rows
// in the grids, the client and the group are left alone, so a search that finds nobody has to
// empty the grids itself.
void dlgConsultaSaldos::ClearSelections()
{
    SelectedRow = -1;
    SelectedLoanId = 0;
    SelectedGroupLoanId = 0;
    SelectedContractId = 0;
    m_selectedLoanRow = -1;
    m_prestamos->ClearSelection();
    m_cuentas->ClearSelection();
}

// Replaces the rows of a grid with the answer to a command. The old rows go before the command
// runs, so a failed query does not leave them standing under the new client or loan.
void dlgConsultaSaldos::FillGrid(wxGrid* grid, const std::vector<ReportColumn>& columns, const std::string& command)
{
    // Holds back repainting until the function returns, so the grid is not drawn row by row.
    wxGridUpdateLocker batch(grid);
    ReportRowStore rows;
    ClearReportRows(grid, rows);
    RunGuarded([&] {
        RunCommand(command, Echo::Bare);
        // RunCommand leaves its answer in SessionResult, and the rows are taken from there before
        // the next line drops it.
        FillReportRows(grid, rows, columns, SessionResult);
        SetSessionResult(nullptr);
    });
    grid->EnableEditing(false);
    grid->ForceRefresh();
}

void dlgConsultaSaldos::OnSearchClient(wxCommandEvent&)
{
    // Set before anything is filled, because the row and tool handlers choose their queries by
    // this mode.
    GroupMode = 0;
    // ChangeValue sets the text without sending a text event, which SetValue would do.
    m_grupo->ChangeValue(wxEmptyString);
    m_nombreGrupo->ChangeValue(wxEmptyString);
    CurrentClientId = 0;
    // Whatever the lookup finds, nothing selected of the previous client stays selected, and none of its
    // amounts is shown under the next name.
    ClearSelections();
    ClearAmounts();
    LogLine("Buscar cliente en base a la captura ");
    LogLine("Busca cliente");
    LogLine(ToLatin1CString(m_clave->GetValue()));
    m_nombre->ChangeValue(wxEmptyString);

    if (!m_clave->GetValue().empty()) {
        const Lookup typed = ShowClient(m_clave->GetValue());
        // Rows left without a client would open as nobody's (an account drill-down on client 0 shows nothing).
        if (typed == Lookup::Failed) ForgetClientRows();
        // Found and Failed both end the search here. A key that matches nobody goes on to the
        // selection dialog, as an empty box does.
        if (typed != Lookup::NotFound) return;
    }
    LogLine("Presentar dialogo y seleccionar ");
    const wxString chosen = ChooseClientKey(this);
    // The box takes the key before ShowClient runs, because FillClientBalances asks for the loans
    // by the text of the box and not by the key passed in.
    m_clave->ChangeValue(chosen);
    // A key the search gives that names no client counts as no choice.
    if (chosen.empty() || ShowClient(chosen) != Lookup::Found) {
        // Reached when the dialog gives no key, when the key matches nobody and when the lookup
        // fails. The window goes back to its opening state, with gHomoclave in the key box and
        // empty grids.
        CurrentClientId = 0;
        m_clave->ChangeValue(gHomoclave);
        m_nombre->ChangeValue(wxEmptyString);
        ForgetClientRows();
    }
}

// Looks the key up and, when it finds a client, shows the name, both grids and the client's
// notices. Failed means the lookup itself broke off, and NotFound that it gave no id above 0; in
// both cases the window is left untouched for the caller to deal with. The key has to equal the
// text of m_clave.
dlgConsultaSaldos::Lookup dlgConsultaSaldos::ShowClient(const wxString& key)
{
    ClientKeyMatch match;
    if (!RunGuarded([&] { match = MatchClientKey(ToLatin1CString(key), Echo::Bare); })) return Lookup::Failed;
    if (match.clienteId <= 0) return Lookup::NotFound;
    LogLine("Encontro cliente");
    // Set before the grids are filled, since the accounts query uses this id.
    CurrentClientId = static_cast<int>(match.clienteId);
    m_nombre->ChangeValue(match.nombre);
    FillClientBalances();
    ShowClientNotices(CurrentClientId);
    return Lookup::Found;
}

void dlgConsultaSaldos::FillClientBalances()
{
    LogLine("Llena Grid");
    ReportRowStore none;
    // The instalments belong to a loan of the previous client and come back when a loan is
    // clicked.
    ClearReportRows(m_amortizaciones, none);
    m_amortizaciones->ForceRefresh();
    FillGrid(m_prestamos, m_columnasPrestamos,
             FormatCommand("select * from fconsultaprestamos('%s');", m_clave->GetValue()));
    // The accounts' balances are today's, whatever the calculation date shows.
    cFecha hoy;
    hoy.Today();
    FillGrid(m_cuentas, m_columnasCuentas,
             FormatCommand("select * from sconsultasaldod(%li, cast('%s' as date));",
                           static_cast<long>(CurrentClientId), hoy.Texto));
}

void dlgConsultaSaldos::OnLoanRowClick(wxGridEvent& event)
{
    // Lets wxGrid handle the click as well, so that the cursor and the selection still move.
    event.Skip();
    const int row = event.GetRow();
    if (row < 0 || row >= m_prestamos->GetNumberRows()) return;
    SelectedRow = row;
    m_selectedLoanRow = row;
    SelectedLoanId = LoanIdAt(row);
    // A loan and an account are not chosen together. With the contract at 0, the savings accrual
    // tool asks for an account again.
    SelectedContractId = 0;
    LogLine("Llena Grid Presamoid" + std::to_string(SelectedLoanId));
    // The client and the group function fill the same columns, so both have to return the same
    // fields.
    FillGrid(m_amortizaciones, m_columnasAmortizacion,
             FormatCommand(GroupMode == 1 ? "select * from fconsultaamortizaciongrupal(%i);"
                                          : "select * from fconsultaamortizacion(%i);",
                           SelectedLoanId));
    cFecha hoy;
    hoy.Today();
    wxDateTime dia = CurrentTime();
    dia.ResetTime();
    // While the flag is up, OnCalculationDateChanged ignores the change made here. Without it, an
    // event raised by SetValue could run the calculation a second time or, in group mode, show its
    // message on a plain click.
    m_settingDate = true;
    m_fecha->SetValue(dia);
    m_settingDate = false;
    // The calculation is a loan's: on a group loan's row it would give the first member's amounts as the
    // group's, so in group mode the band stays empty.
    if (GroupMode == 1) {
        ClearAmounts();
        return;
    }
    ShowAmountsDue(SelectedLoanId, hoy.TextoSQL);
}

void dlgConsultaSaldos::OnCalculationDateChanged(wxDateEvent&)
{
    if (m_settingDate) return;
    // The amounts belong to a client's loan, so a new date in group mode gives a message and
    // calculates nothing.
    if (GroupMode == 1) {
        ShowErrorBox(wxString("Seleccione el cliente"));
        return;
    }
    LogLine("Calculando Abono en base a fecha");
    // The loan is the loans-grid row clicked last; an accounts-grid row is never read as one.
    if (m_selectedLoanRow < 0 || m_selectedLoanRow >= m_prestamos->GetNumberRows()) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return;
    }
    const cFecha fecha = ReportDate(m_fecha);
    // The id is read from the row again, because a click on an account sets SelectedLoanId to 0
    // while m_selectedLoanRow keeps the loan.
    ShowAmountsDue(LoanIdAt(m_selectedLoanRow), fecha.TextoSQL);
}

void dlgConsultaSaldos::ShowAmountsDue(int32_t prestamoId, const char* fecha)
{
    // Without a row (or when the command fails) the amounts are zero and the days empty.
    wxString texts[6] = {AmountToText(0.0), AmountToText(0.0), AmountToText(0.0),
                         AmountToText(0.0), AmountToText(0.0), wxString()};
    RunGuarded([&] {
        RunCommand(FormatCommand("select * from scalculoabonod(%i,'%s');", prestamoId, fecha), Echo::Bare);
        if (ResultRows() > 0) {
            // Fields 2 to 6 of the first row go to boxes 0 to 4, so the total in box 4 is field 6.
            // The days come from field 8, and field 7 is not read.
            for (int i = 0; i < 5; ++i) texts[i] = AmountToText(ParseAmount(ResultValue(0, 2 + i)));
            texts[5] = ResultString(0, 8);
        }
        SetSessionResult(nullptr);
    });
    // Written outside the guard, so a failed calculation replaces the figures of the loan shown
    // before.
    for (int i = 0; i < 6; ++i) m_importes[i]->ChangeValue(texts[i]);
}

void dlgConsultaSaldos::OnPrintAdeudo(wxCommandEvent&)
{
    // A click on a loan sets this id in either mode and a click on an account puts it back to 0,
    // so after an account has been clicked the statement asks for a loan again.
    if (SelectedLoanId < 1) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return;
    }
    // The mode chooses the statement for an id that does not tell which kind of loan it is. This
    // is why both searches clear the selection when they change the mode.
    PrintTitledMarkup(
        FormatCommand(GroupMode == 1 ? "SELECT * FROM fadeudogrupalxml(%li);" : "SELECT * FROM fadeudoxml(%li);",
                      static_cast<long>(SelectedLoanId)),
        "adeudo.pdf", Echo::Bare);
}

void dlgConsultaSaldos::OnAccountRowClick(wxGridEvent& event)
{
    // The refusal comes before Skip, so in group mode wxGrid does not get the click and the
    // account is not selected.
    if (GroupMode == 1) {
        ShowErrorBox(wxString("Seleccione el cliente"));
        return;
    }
    event.Skip();
    const int row = event.GetRow();
    if (row < 0 || row >= m_cuentas->GetNumberRows()) return;
    // Drops the loan id but leaves m_selectedLoanRow, so the date picker and the loan accrual tool
    // still work on the loan clicked last.
    SelectedLoanId = 0;
    SelectedRow = row;
    SelectedContractId = ReportNumber(m_cuentas->GetCellValue(row, 0));
    LogLine("ContratoID " + std::to_string(SelectedContractId));
}

void dlgConsultaSaldos::OnKeyDownBalance(wxKeyEvent& event)
{
    EchoReturnKey(event);
}

void dlgConsultaSaldos::OnSearchGroup(wxCommandEvent&)
{
    // A typed id that ends without a group leaves the grids as they were, unless they show a client's rows: in
    // group mode those would be taken for a group's (a click and "Adeudo  " would print a client's loan as a
    // group statement).
    const bool showedClient = GroupMode != 1;
    // Tests the value saved before GroupMode becomes 1 below; GroupMode itself would say "group"
    // by the time this runs.
    const auto noGroup = [&] {
        if (showedClient) ForgetClientRows();
    };
    CurrentClientId = 0;
    GroupMode = 1;
    m_clave->ChangeValue(gHomoclave);
    m_nombre->ChangeValue(wxEmptyString);
    ClearAmounts();
    // Nothing selected before stays selected: "Adeudo  " never prints a client's loan as a group's.
    ClearSelections();
    LogLine("Busca grupo");
    LogLine(ToLatin1CString(m_grupo->GetValue()));

    if (!m_grupo->GetValue().empty()) {
        LogLine("Buscar grupo en base a la captura ");
        const long grupoId = ReportNumber(m_grupo->GetValue());
        LogLine("Grupoid" + std::to_string(grupoId));
        bool found = false;
        wxString nombre;
        if (!RunGuarded([&] {
                RunCommand(FormatCommand("SELECT * from fgrupoxclave(%li);", grupoId), Echo::Bare);
                found = ResultRows() > 0;
                if (found) {
                    // Id and name are copied out while the result is still held, because it is
                    // dropped before the guard ends and the controls are updated after that.
                    CurrentGroupId = static_cast<int>(ResultInt64(0, 0));
                    nombre = ResultString(0, 1);
                }
                SetSessionResult(nullptr);
            })) {
            noGroup();
            return;
        }
        if (!found) {
            m_nombreGrupo->ChangeValue("NO ENCONTRADO");
            noGroup();
            return;
        }
        m_nombreGrupo->ChangeValue(nombre);
        FillGroupBalances();
        LogLine("Actualizando datos");
        return;
    }

    LogLine("Presentar dialogo y seleccionar ");
    // The key returned is not used. The choice is read from gGrupoCliente, the name of the chosen
    // client's group.
    ChooseClientKey(this);
    m_nombreGrupo->ChangeValue(gGrupoCliente);
    // The group is looked up by name in the database, not in the catalogue loaded at login: a group created or
    // renamed since would otherwise be missed or, worse, taken for the group that held the name before. Group
    // names are unique, so there is one row at most.
    int32_t grupoId = 0;
    // With no group name the query is skipped and grupoId stays at 0, which the test below treats
    // as no group.
    if (!gGrupoCliente.empty()) {
        RunGuarded([&] {
            RunCommand(FormatCommand("SELECT * from sgrupobusqueda('%s');", gGrupoCliente), Echo::None);
            if (ResultRows() > 0) grupoId = ResultInt(0, 0);
            SetSessionResult(nullptr);
        });
    }
    // Ids 0 and 1 both count as no group, and 0 also covers a lookup that failed or gave no row.
    // An id of 2 is the first one accepted.
    if (grupoId <= 1) {
        // Nothing of the group shown before may stay under this name.
        CurrentGroupId = 0;
        ForgetClientRows();
        return;
    }
    LogLine("Grupo " + std::to_string(grupoId));
    // The box now holds the id, so pressing the tool again repeats the search by id without
    // opening the dialog.
    m_grupo->ChangeValue(wxString::Format("%i", grupoId));
    CurrentGroupId = grupoId;
    FillGroupBalances();
    LogLine("Actualizando datos");
}

void dlgConsultaSaldos::ClearAmounts()
{
    for (wxTextCtrl* field : m_importes) field->ChangeValue(wxEmptyString);
}

// Empties the loans, the accounts and the instalments, whether they came from a client or a group.
// Ids and amounts are not touched; both searches have already reset those before they get here.
void dlgConsultaSaldos::ForgetClientRows()
{
    ReportRowStore none;
    for (wxGrid* grid : {m_prestamos, m_cuentas, m_amortizaciones}) {
        ClearReportRows(grid, none);
        grid->ForceRefresh();
    }
}

// Fills both grids by CurrentGroupId, so that has to be set first. The accounts use today's date,
// as they do for a client.
void dlgConsultaSaldos::FillGroupBalances()
{
    LogLine("Llena Grid");
    ReportRowStore none;
    ClearReportRows(m_amortizaciones, none);
    m_amortizaciones->ForceRefresh();
    FillGrid(m_prestamos, m_columnasPrestamos,
             FormatCommand("select * from fconsultaprestamosgrupales(%li);", static_cast<long>(CurrentGroupId)));
    cFecha hoy;
    hoy.Today();
    FillGrid(m_cuentas, m_columnasCuentas,
             FormatCommand("select * from sconsultasaldodgrupales(%li, cast('%s' as date));",
                           static_cast<long>(CurrentGroupId), hoy.Texto));
}

// Shows the message itself and returns true, so a handler has nothing to do but leave.
bool dlgConsultaSaldos::RefusedInGroupMode() const
{
    if (GroupMode != 1) return false;
    ShowErrorBox(wxString("Seleccione el cliente"));
    return true;
}

void dlgConsultaSaldos::OnLoanRowDoubleClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (row < 0 || row >= m_prestamos->GetNumberRows()) return;
    SelectedRow = row;
    // A group loan opens its own window and is kept in SelectedGroupLoanId. The return leaves
    // SelectedLoanId and m_selectedLoanRow as the single click set them.
    if (GroupMode == 1) {
        SelectedGroupLoanId = LoanIdAt(row);
        dlgConsultaPRDGrupal dlg(this, SelectedGroupLoanId);
        dlg.ShowModal();
        return;
    }
    m_selectedLoanRow = row;
    SelectedLoanId = LoanIdAt(row);
    SelectedContractId = 0;
    LogLine("tipo de movimiento " + ToLatin1CString(m_prestamos->GetCellValue(row, 0)));
    LogLine("prestamoid " + std::to_string(SelectedLoanId));
    dlgConsultaPRD dlg(this, SelectedLoanId);
    dlg.ShowModal();
}

void dlgConsultaSaldos::OnAccountRowDoubleClick(wxGridEvent& event)
{
    if (RefusedInGroupMode()) return;
    const int row = event.GetRow();
    if (row < 0 || row >= m_cuentas->GetNumberRows()) return;
    // The loan is dropped as on a single click. The contract id goes straight from the row to the
    // window and is not stored here.
    SelectedLoanId = 0;
    SelectedRow = row;
    const wxString tipo = m_cuentas->GetCellValue(row, 1);
    LogLine("tipo de movimiento " + ToLatin1CString(tipo));
    LogLine("clienteid " + std::to_string(CurrentClientId));
    dlgConsultaHD dlg(this, CurrentClientId, tipo, ReportNumber(m_cuentas->GetCellValue(row, 0)));
    dlg.ShowModal();
}

void dlgConsultaSaldos::OnAvales(wxCommandEvent&)
{
    if (RefusedInGroupMode()) return;
    LogLine("Desplegando avales");
    // Goes by the id and not by the row, so after a click on an account the user has to click the
    // loan again.
    if (SelectedLoanId <= 0) {
        ShowErrorBox(wxString("Seleccione el prestamo"));
        return;
    }
    LogLine("prestamoid " + std::to_string(SelectedLoanId));
    dlgAvalesConsultaSaldos dlg(this, SelectedLoanId);
    dlg.ShowModal();
}

// The shared check of the tools that need a client: true when the window is in client mode and the
// client id is above 0. Otherwise the user has already seen the message, and the caller simply
// returns.
bool dlgConsultaSaldos::ClientChosen(const char* log) const
{
    if (RefusedInGroupMode()) return false;
    LogLine(log);
    if (CurrentClientId <= 0) {
        ShowErrorBox(wxString("Seleccione el cliente"));
        return false;
    }
    LogLine("clienteid " + std::to_string(CurrentClientId));
    return true;
}

void dlgConsultaSaldos::OnAvalados(wxCommandEvent&)
{
    if (!ClientChosen("Desplegando avalados")) return;
    dlgAvaladosConsultaSaldos dlg(this, CurrentClientId);
    dlg.ShowModal();
}

void dlgConsultaSaldos::OnHistorico(wxCommandEvent&)
{
    if (!ClientChosen("Desplegando historico de movimientos")) return;
    dlgHistoricoCliente dlg(this, CurrentClientId);
    dlg.ShowModal();
}

void dlgConsultaSaldos::OnDevengamientoCaptacion(wxCommandEvent&)
{
    if (RefusedInGroupMode()) return;
    LogLine("Llena Grid ContratoID" + std::to_string(SelectedContractId));
    // Set by a single click on an account and put back to 0 by a loan click or a new search.
    if (SelectedContractId <= 0) {
        ShowErrorBox(wxString("Seleccione el contrato"));
        return;
    }
    LogLine("contratoid " + std::to_string(SelectedContractId));
    dlgDevengaCapConsultaSaldos dlg(this, SelectedContractId);
    dlg.ShowModal();
}

void dlgConsultaSaldos::OnDevengamientoPrestamo(wxCommandEvent&)
{
    if (RefusedInGroupMode()) return;
    LogLine("Desplegando Devengamiento");
    // The loan is the loans-grid row clicked last; an accounts-grid row is never read as one.
    if (m_selectedLoanRow < 0 || m_selectedLoanRow >= m_prestamos->GetNumberRows()) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return;
    }
    // Stores the loan again, which matters after an account click has set the id to 0: once this
    // tool has run, the statement and Avales tools accept the loan without a new click.
    SelectedLoanId = LoanIdAt(m_selectedLoanRow);
    dlgConsultaDev dlg(this, SelectedLoanId);
    dlg.ShowModal();
}
