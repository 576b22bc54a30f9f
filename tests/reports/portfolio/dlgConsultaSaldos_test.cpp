// The balance enquiry driven under the display against the database: the client lookup with its notices and
// its fallback to the client search, the loans and accounts grids, a loan's schedule and amounts due, the date
// change, the statement "adeudo.pdf", the selections across lookups and clicks, and failing functions.
#include "common/Seams.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "reports/portfolio/dlgConsultaSaldos.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include <wx/filefn.h>
#include <wx/testing.h>

namespace {

using Window = WindowPtr<dlgConsultaSaldos>;
const wxColour kRed(255, 0, 0);

// Compares the id as decimal text with column 0, which the loans grid keeps at width 0, so the id
// is unseen but still readable. The first match wins. A loan that is not listed gives -1, which
// the lookup tests use as the sign that it has gone.
int RowWithId(wxGrid* grid, int32_t id)
{
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (grid->GetCellValue(r, 0) == wxString::Format("%d", id)) return r;
    return -1;
}

// Unlike a plain SetValue on the picker, this must set off the dialog's own date handling: callers
// expect the recalculation echo or the "Seleccione el registro" box straight after it.
void PickDate(dlgConsultaSaldos* d, const cFecha& day)
{
    ChooseDate(d->CalculationDate(), day.Anio, day.Mes, day.Dia);
}

// What the grids show of a result text.
std::string Money(const std::string& raw)
{
    // Raw result text and cell text differ in form: the grids show "1234.5" as "1,234.50".
    // Expected amounts are therefore parsed and formatted before they are compared.
    return Utf8(AmountToText(ParseAmount(raw.c_str())));
}
std::string Day(const std::string& raw)
{
    // Results carry dates year first and cells show them day first, 2026-12-25 as 25/12/2026, so
    // an expected date takes the same turn here.
    cFecha f;
    f.Parse(raw.c_str());
    return DisplayDate(f);
}
std::string Text(const std::string& latin1)
{
    // Rows hands back text that still needs converting from Latin-1, while cells are read as
    // UTF-8. Without this step an accented name would differ from itself.
    return Utf8(FromLatin1(latin1));
}

// cFecha sets itself to the current day in place. Returning it by value lets a test write
// expressions such as Today().AddDays(5).
cFecha Today()
{
    cFecha today;
    today.Today();
    return today;
}

// Search brings a dialog to the state most tests start from. AmountsDue and Band are a pair: one
// works out the six expected amounts from the database, the other reads the six fields of the
// window, in the same order, so that the two lists can be compared whole.
class ConsultaSaldosTest : public ConsultaTest
{
protected:
    // The key typed and searched, the client's notices answered in order.
    void Search(dlgConsultaSaldos* d, const std::string& key, int32_t cliente)
    {
        // ChangeValue sets the text without raising a text event, so the button command below is
        // what starts the lookup.
        d->ClientKey()->ChangeValue(wxString::FromUTF8(key.c_str()));
        const Strings notices = NoticesOf(cliente);
        // The dialog check below names exactly two notices, so Search suits only a client with
        // two. A fatal assertion in a helper leaves the helper alone; the calling test carries on
        // after it.
        ASSERT_EQ(notices.size(), 2u);
        // The expected boxes are matched in the order given, and one that is missing or of another
        // kind fails the test.
        wxTEST_DIALOG(SendCommand(d, dlgConsultaSaldos::kBuscarCliente), ExpectMessage("AVISO", notices[0].c_str()),
                      ExpectMessage("AVISO", notices[1].c_str()));
    }
    // The amounts band as scalculoabonod gives it for the loan at the date.
    Strings AmountsDue(int32_t prestamo, const char* fecha) const
    {
        // Asked straight from the database, so the expected amounts do not depend on what the
        // dialog did with the same function.
        const std::vector<Strings> rows =
            Rows(FormatCommand("select * from scalculoabonod(%i,'%s');", prestamo, fecha));
        // No row means five zero amounts and an empty last field. That differs from a band that
        // was cleared, where all six are empty.
        if (rows.empty()) return {"0.00", "0.00", "0.00", "0.00", "0.00", ""};
        // Result columns 2 to 6 become the first five entries and column 8 the sixth; column 7 is
        // left out. Entry 4, from column 6, is the total that the statement test looks for in the
        // PDF. Entry 5 is compared as raw text, not as an amount.
        return {Money(rows[0][2]), Money(rows[0][3]), Money(rows[0][4]),
                Money(rows[0][5]), Money(rows[0][6]), rows[0][8]};
    }
    static Strings Band(dlgConsultaSaldos* d)
    {
        // Fields are read by index 0 to 5, and that order has to stay the one AmountsDue builds.
        Strings out;
        for (int i = 0; i < 6; ++i) out.push_back(Utf8(d->AmountField(i)->GetValue()));
        return out;
    }
};

} // namespace

TEST_F(ConsultaSaldosTest, OpensOnTheBranchKeyWithEmptyGridsAndRunsNothing)
{
    // Leftovers of an earlier enquiry are put in the globals first, so that finding them empty
    // later shows that opening the dialog cleared them.
    gClaveCliente = "MTZ000002";
    gNombreCompletoCliente = "ALGUIEN";
    // The capture has to start before the dialog is built, or a statement run by the constructor
    // would go unseen.
    EchoCapture echo;
    Window d(new dlgConsultaSaldos(nullptr));
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(gClaveCliente, "");
    EXPECT_EQ(gNombreCompletoCliente, "");
    EXPECT_EQ(Utf8(d->GetTitle()), "Consulta de Saldos");
    EXPECT_EQ(Utf8(d->ClientKey()->GetValue()), "MTZ");
    EXPECT_EQ(d->CurrentClientId, 0);
    EXPECT_EQ(d->GroupMode, 0);
    EXPECT_EQ(d->SelectedRow, -1);

    // Captions and widths run in parallel by column. Only the number of captions is checked
    // against the grid, so widths needs the same length or the loop below reads past its end.
    struct Grid
    {
        wxGrid* grid;
        Strings captions;
        std::vector<int> widths;
    };
    const Grid grids[] = {{d->LoansGrid(),
                           {"ID", "Promotor", "Referencia", "Fecha", "TP", "Saldo", "Estatus"},
                           {0, 150, 100, 100, 50, 100, 120}},
                          {d->AccountsGrid(), {"ID", "TP", "Descripcion", "Saldo"}, {0, 50, 350, 120}},
                          {d->ScheduleGrid(),
                           {"No.", "Fecha", "Capital", "Interes", "Moratorio", "IVA", "Otros", "Capital P.",
                            "Interes P.", "Moratorio P", "IVA P.", "Otros P", "Estatus", "Días", "Fecha Pago"},
                           {50, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80}}};
    for (const Grid& g : grids) {
        ASSERT_EQ(g.grid->GetNumberCols(), static_cast<int>(g.captions.size()));
        EXPECT_EQ(g.grid->GetNumberRows(), 0);
        EXPECT_EQ(g.grid->GetRowLabelSize(), 0);
        for (int c = 0; c < g.grid->GetNumberCols(); ++c) {
            EXPECT_EQ(Utf8(g.grid->GetColLabelValue(c)), g.captions[c]);
            EXPECT_EQ(g.grid->GetColSize(c), g.widths[c]) << g.captions[c];
        }
    }
    EXPECT_EQ(d->LoansGrid()->GetId(), 10011);
    EXPECT_EQ(d->AccountsGrid()->GetId(), 10012);
    EXPECT_EQ(d->CalculationDate()->GetId(), 10010);
    wxToolBarToolBase* adeudo = d->ToolBar()->FindById(dlgConsultaSaldos::kAdeudo);
    // FindById gives null for a tool that is not there, so the test must stop here before the
    // pointer is used.
    ASSERT_NE(adeudo, nullptr);
    EXPECT_EQ(Utf8(adeudo->GetLabel()), "Adeudo  ");
    EXPECT_EQ(Utf8(adeudo->GetShortHelp()), "Imprimir Adeudo");
    // Field 4, the total, is the one whose colours are pinned: yellow on red.
    EXPECT_EQ(d->AmountField(4)->GetForegroundColour(), wxColour(255, 255, 0));
    EXPECT_EQ(d->AmountField(4)->GetBackgroundColour(), kRed);
}

// The typed key in small letters: the echo of every step, the name, both notices in order, the loans by the
// key's text and the accounts with today's balances.
TEST_F(ConsultaSaldosTest, ATypedKeyShowsTheClientItsNoticesLoansAndAccounts)
{
    Window d(new dlgConsultaSaldos(nullptr));
    const int32_t cliente = DemoClient();
    std::string key = Clave(cliente);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may hold.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const cFecha hoy = Today();
    EchoCapture echo;
    Search(d.get(), key, cliente);

    // Texto is the day-first form of the date. The accounts statement uses it, while the amounts
    // function is given TextoSQL.
    const std::string cuentas = "select * from sconsultasaldod(10, cast('" + std::string(hoy.Texto) + "' as date));";
    // The whole list is compared, so an extra, missing or reordered statement fails. The loans are
    // asked for by the key exactly as typed, small letters included, and the closing line appears
    // once for each of the two notices.
    EXPECT_EQ(echo.Lines(), (Strings{"Buscar cliente en base a la captura ", "Busca cliente", key,
                                     "SELECT * from fclientexclave('" + key + "');", "Encontro cliente", "Llena Grid",
                                     "select * from fconsultaprestamos('" + key + "');", cuentas,
                                     "select texto from ftablon(10) where vigente='VIGENTE';",
                                     "Encontro aviso Mostrarlo", "Encontro aviso Mostrarlo"}));
    EXPECT_EQ(d->CurrentClientId, cliente);
    EXPECT_EQ(Utf8(d->ClientName()->GetValue()), "D'ANGELO RUIZ FRANCESCA");
    EXPECT_EQ(Utf8(d->ClientKey()->GetValue()), key) << "the key stays as typed";

    const std::vector<Strings> prestamos = Rows("select * from fconsultaprestamos('" + key + "');");
    ASSERT_EQ(prestamos.size(), 3u) << "the loan of twelve instalments, the loan in arrears and her group's application";
    ASSERT_EQ(d->LoansGrid()->GetNumberRows(), 3);
    for (int r = 0; r < 3; ++r) {
        const Strings& p = prestamos[r];
        // The grid does not follow the result's order: result columns 0, 2, 3, 4, 5, 7 and 6 fill
        // it from left to right. The balance in column 7 comes before the status in column 6, and
        // column 1 is not shown.
        EXPECT_EQ(GridRow(d->LoansGrid(), r), (Strings{p[0], Text(p[2]), p[3], Day(p[4]), p[5], Money(p[7]), p[6]}));
        EXPECT_EQ(HorizontalAlignment(d->LoansGrid(), r, 5), wxALIGN_RIGHT);
    }
    const std::vector<Strings> cuentasRows = Rows(cuentas);
    ASSERT_EQ(cuentasRows.size(), 2u);
    ASSERT_EQ(d->AccountsGrid()->GetNumberRows(), 2);
    for (int r = 0; r < 2; ++r) {
        const Strings& c = cuentasRows[r];
        // Here the four result columns map one to one; only the description needs decoding and the
        // balance formatting.
        EXPECT_EQ(GridRow(d->AccountsGrid(), r), (Strings{c[0], c[1], Text(c[2]), Money(c[3])}));
    }
    // A lookup alone leaves the schedule empty; it takes a click on a loan to fill it.
    EXPECT_EQ(d->ScheduleGrid()->GetNumberRows(), 0);
    EXPECT_FALSE(d->LoansGrid()->IsEditable());
    EXPECT_FALSE(d->AccountsGrid()->IsEditable());
}

// A key no client has opens the search; closed without a pick, the branch key is back, no client is chosen
// and the grids no longer show the previous client's rows. A pick is looked up; a picked key the lookup does
// not know counts as no pick. Every lookup forgets the loan, contract and rows selected before it.
TEST_F(ConsultaSaldosTest, TheSearchFallbackAndTheSelectionsAcrossLookups)
{
    Window d(new dlgConsultaSaldos(nullptr));
    const int32_t cliente = DemoClient();
    const std::string key = Clave(cliente);
    Search(d.get(), key, cliente);
    // A loan and a contract are both selected first, so that the zeros and -1 expected after the
    // next lookup show a reset and not just the opening state.
    ClickCell(d->LoansGrid(), 0);
    ClickCell(d->AccountsGrid(), 1);
    ASSERT_GT(d->SelectedContractId, 0);
    ASSERT_EQ(d->SelectedLoanRow(), 0);
    // Kept for the check further down: the grids' zero row counts mean something only if the
    // previous client had loans on show.
    const int prestamos = d->LoansGrid()->GetNumberRows();

    d->ClientKey()->ChangeValue("MTZ999999");
    EchoCapture echo;
    // AnswerSearch without a key closes the search without a pick.
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarCliente), AnswerSearch());
    // The list ends at the search: with no pick there is no second client query, and neither
    // loans, accounts nor notices are asked for.
    EXPECT_EQ(echo.Lines(),
              (Strings{"Buscar cliente en base a la captura ", "Busca cliente", "MTZ999999",
                       "SELECT * from fclientexclave('MTZ999999');", "Presentar dialogo y seleccionar "}));
    EXPECT_EQ(Utf8(d->ClientKey()->GetValue()), "MTZ");
    EXPECT_EQ(Utf8(d->ClientName()->GetValue()), "");
    EXPECT_EQ(d->CurrentClientId, 0);
    ASSERT_GT(prestamos, 0);
    for (wxGrid* grid : {d->LoansGrid(), d->AccountsGrid(), d->ScheduleGrid()})
        EXPECT_EQ(grid->GetNumberRows(), 0) << "nothing of the previous client is left to act on as nobody's";
    EXPECT_EQ(d->SelectedRow, -1);
    EXPECT_EQ(d->SelectedLoanId, 0);
    EXPECT_EQ(d->SelectedContractId, 0);
    EXPECT_EQ(d->SelectedLoanRow(), -1);
    // The two actions that need a loan, the statement and the date change, must both refuse now
    // instead of working on the forgotten one.
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kAdeudo), ExpectMessage("Error", "Seleccione el registro"));
    wxTEST_DIALOG(PickDate(d.get(), Today()), ExpectMessage("Error", "Seleccione el registro"));

    // An empty key goes straight to the search; the key picked there is the client.
    d->ClientKey()->ChangeValue("");
    const Strings notices = NoticesOf(cliente);
    echo.Clear();
    // Three boxes in a row: the search, then the two notices of the client picked in it.
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarCliente), AnswerSearch(key),
                  ExpectMessage("AVISO", notices[0].c_str()), ExpectMessage("AVISO", notices[1].c_str()));
    const Strings lines = echo.Lines();
    // The range below reaches six entries in, which would be undefined on a shorter list, so the
    // length is asserted first.
    ASSERT_GE(lines.size(), 6u);
    // The empty key is echoed and the search follows at once, with no query for it; the first
    // fclientexclave already carries the picked key. The statements after these six are left to
    // the typed-key test.
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + 6),
              (Strings{"Buscar cliente en base a la captura ", "Busca cliente", "", "Presentar dialogo y seleccionar ",
                       "SELECT * from fclientexclave('" + key + "');", "Encontro cliente"}));
    EXPECT_EQ(d->CurrentClientId, cliente);
    EXPECT_EQ(Utf8(d->ClientKey()->GetValue()), key);

    // A key the search hands back that no client has.
    d->ClientKey()->ChangeValue("");
    // Only one search is expected. If an unknown pick opened the search again, the second box
    // would have no answer here and the test would fail.
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarCliente), AnswerSearch("MTZ-NADIE"));
    EXPECT_EQ(d->CurrentClientId, 0);
    EXPECT_EQ(Utf8(d->ClientKey()->GetValue()), "MTZ");
    EXPECT_EQ(Utf8(d->ClientName()->GetValue()), "");
    EXPECT_EQ(d->LoansGrid()->GetNumberRows(), 0);
    EXPECT_EQ(d->AccountsGrid()->GetNumberRows(), 0);
}

// After a loan in arrears was clicked, every client lookup, whatever it ends with, empties the whole amounts
// band: no figure or days late of that loan is shown under another client's name or under none.
TEST_F(ConsultaSaldosTest, EveryClientLookupEmptiesTheAmountsBand)
{
    const int32_t otro = ClientWithoutLoansInForce();
    // The last check of the loop needs a client who does not have the loan in arrears, so the demo
    // client must not be the one returned.
    ASSERT_NE(otro, DemoClient());
    const Strings avisos = NoticesOf(otro);
    // The dialog check takes a fixed list of expectations, so the first case has a branch for
    // none, one and two notices. A client with more would need another branch.
    ASSERT_LE(avisos.size(), 2u);
    // cliente is the id expected in CurrentClientId after the lookup, with 0 for a lookup that
    // ends without a client.
    struct Case
    {
        const char* name;
        std::function<void(dlgConsultaSaldos*)> lookup;
        int32_t cliente;
    };
    const Case cases[] = {
        {"another client", [&](dlgConsultaSaldos* d) {
             d->ClientKey()->ChangeValue(wxString::FromUTF8(Clave(otro).c_str()));
             if (avisos.empty()) {
                 SendCommand(d, dlgConsultaSaldos::kBuscarCliente);
             } else if (avisos.size() == 1) {
                 wxTEST_DIALOG(SendCommand(d, dlgConsultaSaldos::kBuscarCliente),
                               ExpectMessage("AVISO", avisos[0].c_str()));
             } else {
                 wxTEST_DIALOG(SendCommand(d, dlgConsultaSaldos::kBuscarCliente),
                               ExpectMessage("AVISO", avisos[0].c_str()), ExpectMessage("AVISO", avisos[1].c_str()));
             }
         }, otro},
        {"a key nobody has, the search closed", [](dlgConsultaSaldos* d) {
             d->ClientKey()->ChangeValue("MTZ999999");
             wxTEST_DIALOG(SendCommand(d, dlgConsultaSaldos::kBuscarCliente), AnswerSearch());
         }, 0},
        {"a failing lookup", [this](dlgConsultaSaldos* d) {
             Stub("fclientexclave(text) RETURNS SETOF text LANGUAGE plpgsql AS "
                  "$$ BEGIN RAISE EXCEPTION 'Falla de prueba en clientes'; END $$;");
             d->ClientKey()->ChangeValue(wxString::FromUTF8(Clave(DemoClient()).c_str()));
             // A failing query is not the same as an unknown key: the server's message is the only
             // box expected, and the search does not open.
             wxTEST_DIALOG(SendCommand(d, dlgConsultaSaldos::kBuscarCliente),
                           ExpectMessage("Error", "Falla de prueba en clientes"));
             // Each round begins with a normal Search, which needs the real function. Left in
             // place, the stub would break any case added after this one.
             AdminExec("DROP FUNCTION zt_stub.fclientexclave(text);");
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case keeps the selections and amounts of one round out of the
        // next.
        Window d(new dlgConsultaSaldos(nullptr));
        Search(d.get(), Clave(DemoClient()), DemoClient());
        const int32_t atrasado = LoanWithInstalments(DemoClient(), 4);
        ClickCell(d->LoansGrid(), RowWithId(d->LoansGrid(), atrasado));
        // Without amounts and days on show beforehand, an empty band after the lookup would prove
        // nothing.
        ASSERT_NE(Band(d.get())[4], "0.00") << "the loan in arrears owes something today";
        ASSERT_NE(Band(d.get())[5], "");

        c.lookup(d.get());
        EXPECT_EQ(d->CurrentClientId, c.cliente);
        // Cleared means six empty strings. A "0.00" would still read as a statement about some
        // loan.
        EXPECT_EQ(Band(d.get()), Strings(6, ""));
        if (c.cliente == 0) {
            EXPECT_EQ(d->LoansGrid()->GetNumberRows(), 0);
            EXPECT_EQ(d->AccountsGrid()->GetNumberRows(), 0);
        } else {
            // Another client may have rows of their own, so the grid need not be empty; what
            // counts is that the loan in arrears is no longer in it.
            EXPECT_EQ(RowWithId(d->LoansGrid(), atrasado), -1);
        }
        EXPECT_EQ(d->ScheduleGrid()->GetNumberRows(), 0);
    }
}

// The loan of twelve instalments: its schedule cell by cell, the amounts due today, a date picked, and a click
// that brings the picker back to today.
TEST_F(ConsultaSaldosTest, ALoanClickShowsItsScheduleAndTheAmountsDueAtTheDatePicked)
{
    Window d(new dlgConsultaSaldos(nullptr));
    const int32_t cliente = DemoClient();
    Search(d.get(), Clave(cliente), cliente);
    const int32_t prestamo = LoanWithInstalments(cliente, 12);
    const int row = RowWithId(d->LoansGrid(), prestamo);
    ASSERT_GE(row, 0);
    const cFecha hoy = Today();
    const cFecha otro = hoy.AddDays(3);
    // Moves the picker off today without an event, so no recalculation runs and no box asks for a
    // loan. The click below then has a date to bring back. wxDateTime counts months from 0, hence
    // the minus one.
    d->CalculationDate()->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(otro.Dia),
                                              static_cast<wxDateTime::Month>(otro.Mes - 1), otro.Anio));

    EchoCapture echo;
    ClickCell(d->LoansGrid(), row);
    const std::string id = std::to_string(prestamo);
    // The schedule is asked for before the amounts, and the amounts carry today's date, not the
    // one set three days ahead: the picker goes back before the second query is built.
    EXPECT_EQ(echo.Lines(), (Strings{"Llena Grid Presamoid" + id, "select * from fconsultaamortizacion(" + id + ");",
                                     "select * from scalculoabonod(" + id + ",'" + hoy.TextoSQL + "');"}));
    EXPECT_EQ(d->SelectedLoanId, prestamo);
    EXPECT_EQ(d->SelectedRow, row);
    EXPECT_EQ(ReportDate(d->CalculationDate()).TextoSQL, std::string(hoy.TextoSQL)) << "back to today";

    const std::vector<Strings> schedule = Rows("select * from fconsultaamortizacion(" + id + ");");
    ASSERT_EQ(schedule.size(), 12u);
    ASSERT_EQ(d->ScheduleGrid()->GetNumberRows(), 12);
    for (int r = 0; r < 12; ++r) {
        const Strings& s = schedule[r];
        // Fifteen cells out of sixteen result columns: 0 to 12 stay in place, with the ten amounts
        // in 2 to 11, then 15 and 13 close the row. Column 14 appears nowhere.
        Strings expected = {s[0], Day(s[1])};
        for (int c = 2; c <= 11; ++c) expected.push_back(Money(s[c]));
        expected.push_back(s[12]);
        expected.push_back(s[15]);
        expected.push_back(Day(s[13]));
        EXPECT_EQ(GridRow(d->ScheduleGrid(), r), expected) << "instalment " << r + 1;
    }
    EXPECT_EQ(Band(d.get()), AmountsDue(prestamo, hoy.TextoSQL));

    // Another date: the amounts at that day, the schedule as it was.
    const cFecha later = hoy.AddDays(45);
    echo.Clear();
    PickDate(d.get(), later);
    EXPECT_EQ(echo.Lines(), (Strings{"Calculando Abono en base a fecha",
                                     "select * from scalculoabonod(" + id + ",'" + later.TextoSQL + "');"}));
    EXPECT_EQ(Band(d.get()), AmountsDue(prestamo, later.TextoSQL));
    // Keeps the comparison above from passing on two bands of zeros.
    EXPECT_NE(Band(d.get())[4], "0.00") << "an instalment falls due before then";
    EXPECT_EQ(d->ScheduleGrid()->GetNumberRows(), 12);
}

// The cells as the columns read them: "Días" from result column 15, "Fecha Pago" from 13 (a blank when there is
// none), every amount below zero red in its own cell, and "Saldo" red by the balance alone.
TEST_F(ConsultaSaldosTest, CellsFollowTheirOwnColumns)
{
    // The first row has a negative TP beside a positive balance and the second a negative balance
    // beside a TP that is no number, so a colour taken from the wrong column shows up. The second
    // row also has no date.
    Stub("fconsultaprestamos(text) RETURNS TABLE (a int, b int, c text, d text, e text, f text, g text, h text) "
         "LANGUAGE sql AS $$ VALUES (7, 0, 'P', 'R1', '2026-12-25', '-5', 'VIGENTE', '100.00'),"
         " (8, 0, 'P', 'R2', '', 'PI', 'VENCIDO', '-3.5') $$;");
    // The ten amounts of the first row are all different, -1 to -10, so two swapped columns cannot
    // pass. The 99 and 98 sit in column 14 and must not reach the grid, where "Días" expects 7 and
    // 0.
    Stub("fconsultaamortizacion(integer) RETURNS TABLE (c0 text, c1 text, c2 text, c3 text, c4 text, c5 text, "
         "c6 text, c7 text, c8 text, c9 text, c10 text, c11 text, c12 text, c13 text, c14 text, c15 text) "
         "LANGUAGE sql AS $$ VALUES ('1', '2026-12-13', '-1', '-2', '-3', '-4', '-5', '-6', '-7', '-8', '-9', '-10', "
         "'VENCIDA', '2026-12-20', '99', '7'), ('2', '2027-01-13', '1234.5', '0', '0', '0', '0', '0', '0', '0', '0', "
         "'0', 'PENDIENTE', '', '98', '0') $$;");
    Window d(new dlgConsultaSaldos(nullptr));
    Search(d.get(), Clave(DemoClient()), DemoClient());

    ASSERT_EQ(d->LoansGrid()->GetNumberRows(), 2);
    EXPECT_EQ(GridRow(d->LoansGrid(), 0), (Strings{"7", "P", "R1", "25/12/2026", "-5", "100.00", "VIGENTE"}));
    // The missing date is expected as a single blank, not an empty string, and -3.5 gains its
    // second decimal.
    EXPECT_EQ(GridRow(d->LoansGrid(), 1), (Strings{"8", "P", "R2", " ", "PI", "-3.50", "VENCIDO"}));
    EXPECT_NE(d->LoansGrid()->GetCellTextColour(0, 5), kRed) << "a negative TP does not colour the balance";
    EXPECT_EQ(d->LoansGrid()->GetCellTextColour(1, 5), kRed);

    ClickCell(d->LoansGrid(), 0);
    ASSERT_EQ(d->ScheduleGrid()->GetNumberRows(), 2);
    EXPECT_EQ(GridRow(d->ScheduleGrid(), 0),
              (Strings{"1", "13/12/2026", "-1.00", "-2.00", "-3.00", "-4.00", "-5.00", "-6.00", "-7.00", "-8.00",
                       "-9.00", "-10.00", "VENCIDA", "7", "20/12/2026"}));
    EXPECT_EQ(GridRow(d->ScheduleGrid(), 1), (Strings{"2", "13/01/2027", "1,234.50", "0.00", "0.00", "0.00", "0.00",
                                                      "0.00", "0.00", "0.00", "0.00", "0.00", "PENDIENTE", "0", " "}));
    for (int c = 2; c <= 11; ++c) {
        EXPECT_EQ(d->ScheduleGrid()->GetCellTextColour(0, c), kRed) << c;
        // The second row holds 1234.5 and zeros, so this also fixes that zero is not red.
        EXPECT_NE(d->ScheduleGrid()->GetCellTextColour(1, c), kRed) << c;
        EXPECT_EQ(HorizontalAlignment(d->ScheduleGrid(), 1, c), wxALIGN_RIGHT) << c;
    }
    // The red stops at the amounts: the status next to them keeps its usual colour although the
    // whole row is negative.
    EXPECT_NE(d->ScheduleGrid()->GetCellTextColour(0, 12), kRed);
}

// On a day above 12 the accounts are asked for day first, and their balances are those of that day.
TEST_F(ConsultaSaldosTest, ADayAboveTwelveStillFillsTheAccounts)
{
    // The clock is set before the dialog and its lookup read the date. Day 25 cannot be taken for
    // a month, so a month-first reading fails here, where a date like 05/01 would pass with day
    // and month swapped.
    SetTestClock(2027, 1, 25);
    Window d(new dlgConsultaSaldos(nullptr));
    EchoCapture echo;
    Search(d.get(), Clave(DemoClient()), DemoClient());
    EXPECT_NE(echo.Text().find("select * from sconsultasaldod(10, cast('25/01/2027' as date));\n"), std::string::npos)
        << echo.Text();
    ASSERT_EQ(d->AccountsGrid()->GetNumberRows(), 2);
    for (int r = 0; r < 2; ++r) {
        const std::string contrato = Utf8(d->AccountsGrid()->GetCellValue(r, 0));
        // The balance is added up from the movements themselves and not through sconsultasaldod,
        // which gives a second source to check against. The coalesce turns a contract without
        // movements into 0 instead of null.
        EXPECT_EQ(Utf8(d->AccountsGrid()->GetCellValue(r, 3)),
                  Money(AdminScalar("SELECT coalesce(sum(importe), 0) FROM movimientocontrato WHERE contratoid = " +
                                    contrato + " AND fecha <= '2027-01-25'")));
    }
    const int32_t prestamo = LoanWithInstalments(DemoClient(), 12);
    echo.Clear();
    ClickCell(d->LoansGrid(), RowWithId(d->LoansGrid(), prestamo));
    // The same day goes to the amounts function year first, while the accounts got it day first.
    EXPECT_NE(echo.Text().find("select * from scalculoabonod(" + std::to_string(prestamo) + ",'2027-01-25');"),
              std::string::npos);
    EXPECT_EQ(Band(d.get()), AmountsDue(prestamo, "2027-01-25"));
}

// An accounts-grid click never stands for a loan: after it a date change recalculates the loan clicked
// before, or asks for one when none was.
TEST_F(ConsultaSaldosTest, AnAccountClickThenADateChangeUsesTheSelectedLoanOrAsks)
{
    Window d(new dlgConsultaSaldos(nullptr));
    Search(d.get(), Clave(DemoClient()), DemoClient());
    // The clicks below use account row 1 and loan row 0, so the row counts are settled first.
    ASSERT_EQ(d->LoansGrid()->GetNumberRows(), 3);
    ASSERT_EQ(d->AccountsGrid()->GetNumberRows(), 2);

    EchoCapture echo;
    ClickCell(d->AccountsGrid(), 1);
    EXPECT_EQ(d->SelectedContractId, std::stoi(Utf8(d->AccountsGrid()->GetCellValue(1, 0))));
    EXPECT_EQ(d->SelectedLoanId, 0);
    wxTEST_DIALOG(PickDate(d.get(), Today().AddDays(5)), ExpectMessage("Error", "Seleccione el registro"));
    // The capture began after the lookup, so it holds just the account click and the refused date
    // change, and neither may have asked for amounts.
    EXPECT_EQ(echo.Text().find("scalculoabonod"), std::string::npos);

    ClickCell(d->LoansGrid(), 0);
    const std::string first = Utf8(d->LoansGrid()->GetCellValue(0, 0));
    ClickCell(d->AccountsGrid(), 1);
    // SelectedRow now holds the account's row, while the loan clicked was in row 0. The statement
    // expected below still names that loan, so the recalculation cannot be going by SelectedRow.
    EXPECT_EQ(d->SelectedRow, 1);
    const cFecha dia = Today().AddDays(20);
    echo.Clear();
    PickDate(d.get(), dia);
    EXPECT_EQ(echo.Lines(), (Strings{"Calculando Abono en base a fecha",
                                     "select * from scalculoabonod(" + first + ",'" + dia.TextoSQL + "');"}));
    EXPECT_EQ(Band(d.get()), AmountsDue(std::stoi(first), dia.TextoSQL));
    // "Adeudo" follows the loan selection, which the account click cleared.
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kAdeudo), ExpectMessage("Error", "Seleccione el registro"));
}

// "Adeudo  " on the loan in arrears: the statement's title, footer, page number and total due today, written
// again on a second press; nothing without a selected loan, before or after a lookup.
TEST_F(ConsultaSaldosTest, AdeudoPrintsTheStatementOfTheSelectedLoan)
{
    Window d(new dlgConsultaSaldos(nullptr));
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kAdeudo), ExpectMessage("Error", "Seleccione el registro"));
    // A refused press writes no file. This also fixes the starting point: the file found later
    // comes from the press that follows.
    EXPECT_FALSE(wxFileExists("adeudo.pdf"));

    Search(d.get(), Clave(DemoClient()), DemoClient());
    const int32_t prestamo = LoanWithInstalments(DemoClient(), 4);
    ClickCell(d->LoansGrid(), RowWithId(d->LoansGrid(), prestamo));
    // Emptied so that the count of one below belongs to this press alone.
    ClearOpenedDocuments();
    EchoCapture echo;
    SendCommand(d.get(), dlgConsultaSaldos::kAdeudo);
    EXPECT_EQ(echo.Lines(), Strings{"SELECT * FROM fadeudoxml(" + std::to_string(prestamo) + ");"});
    ASSERT_TRUE(wxFileExists("adeudo.pdf"));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_TRUE(OpenedDocuments()[0].EndsWith("adeudo.pdf"));
    const std::string text = PdfText("adeudo.pdf");
    // Entry 4 of the amounts is the total. It is worked out apart from fadeudoxml, so the PDF has
    // to agree with the amounts function for today.
    const std::string total = AmountsDue(prestamo, Today().TextoSQL)[4];
    EXPECT_NE(total, "0.00");
    for (const std::string& part :
         {std::string("ESTADO DE ADEUDO"), std::string("Importes calculados al"), std::string("Página 1/1"),
          std::string("TOTAL A PAGAR HOY"), "$ " + total, std::string("D'ANGELO RUIZ FRANCESCA")})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

    // Pressed again, the file is written again.
    ASSERT_TRUE(wxRemoveFile("adeudo.pdf"));
    SendCommand(d.get(), dlgConsultaSaldos::kAdeudo);
    EXPECT_TRUE(wxFileExists("adeudo.pdf"));

    // A new lookup leaves no loan selected.
    Search(d.get(), Clave(DemoClient()), DemoClient());
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kAdeudo), ExpectMessage("Error", "Seleccione el registro"));
}

// Functions that fail show the server's message; what they would have filled stays empty.
TEST_F(ConsultaSaldosTest, FailingFunctionsShowTheServersMessage)
{
    Stub("fconsultaprestamos(text) RETURNS SETOF text LANGUAGE plpgsql AS "
         "$$ BEGIN RAISE EXCEPTION 'Falla de prueba en préstamos'; END $$;");
    Window d(new dlgConsultaSaldos(nullptr));
    const Strings notices = NoticesOf(DemoClient());
    d->ClientKey()->ChangeValue(wxString::FromUTF8(Clave(DemoClient()).c_str()));
    // The error comes first and both notices still follow: a failure in the loans does not end the
    // lookup, so the client stays chosen and the accounts are filled.
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarCliente),
                  ExpectMessage("Error", "Falla de prueba en préstamos"), ExpectMessage("AVISO", notices[0].c_str()),
                  ExpectMessage("AVISO", notices[1].c_str()));
    EXPECT_EQ(d->CurrentClientId, DemoClient());
    EXPECT_EQ(d->LoansGrid()->GetNumberRows(), 0);
    EXPECT_EQ(d->AccountsGrid()->GetNumberRows(), 2);

    // The click further down needs real loan rows, so this stub goes before the next two arrive.
    AdminExec("DROP FUNCTION zt_stub.fconsultaprestamos(text);");
    Stub("fconsultaamortizacion(integer) RETURNS SETOF text LANGUAGE plpgsql AS "
         "$$ BEGIN RAISE EXCEPTION 'Falla de prueba en el calendario'; END $$;");
    Stub("scalculoabonod(integer, text) RETURNS SETOF text LANGUAGE plpgsql AS "
         "$$ BEGIN RAISE EXCEPTION 'Falla de prueba en el adeudo'; END $$;");
    Search(d.get(), Clave(DemoClient()), DemoClient());
    ASSERT_EQ(d->LoansGrid()->GetNumberRows(), 3);
    // Two boxes from one click: the amounts are still asked for after the schedule has failed.
    wxTEST_DIALOG(ClickCell(d->LoansGrid(), 0), ExpectMessage("Error", "Falla de prueba en el calendario"),
                  ExpectMessage("Error", "Falla de prueba en el adeudo"));
    EXPECT_EQ(d->ScheduleGrid()->GetNumberRows(), 0);
    // A failing function leaves the same band as one that returns no rows, zeros with an empty
    // last field, and not the six empty strings of a new lookup.
    EXPECT_EQ(Band(d.get()), (Strings{"0.00", "0.00", "0.00", "0.00", "0.00", ""}));
}
