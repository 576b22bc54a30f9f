// The individual loan application window on the demo data: opening new and stored loans, the status lists
// and locks, the client search and its notices, the product rule with the ratings and reciprocity the
// database works out, the schedule dates, the numbers, and the save with its refusals.
#include "common/report/ReportFilters.h"
#include "loans/PrestamoTestSupport.h"
#include "support/LedgerCheck.h"
#include <chrono>
#include <thread>
#include <libpq-fe.h>
#include <wx/grid.h>

namespace {

// Matches the whole line, so an expected text has to spell the echoed line in full, with its
// quotes and closing semicolon. For a line whose tail varies, CountStarting compares only the
// beginning.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Counts lines by prefix, which also tells how often a query was sent. A line shorter than the
// prefix compares unequal rather than failing, because compare clamps the length at the end of the
// string. An empty prefix would count every line.
size_t CountStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    size_t n = 0;
    for (const auto& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

// An "Error" box whatever its text (a server message in the server's language).
DriveDialog<wxMessageDialog> ErrorBox()
{
    // Only the title is checked. The message is streamed into the failure text so that a box with
    // another title can still be identified. Returning wxID_OK closes the box and lets the command
    // that raised it go on.
    return DriveDialog<wxMessageDialog>([](wxMessageDialog* box) {
        EXPECT_EQ(Utf8(box->GetTitle()), "Error") << Utf8(box->GetMessage());
        return wxID_OK;
    });
}

// Returns lines.size() when the line is absent, which places a missing line after every present
// one. An order check such as EXPECT_LT(IndexOf(a), IndexOf(b)) would therefore pass with b
// missing, so callers have to establish separately that the lines are there.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

} // namespace

// Checks the starting state of a window opened without a loan id, then opens a second one for
// tranches, because some controls exist only in that second form.
TEST_F(PrestamoTest, ANewApplicationOpensEmptyWithTheUserAsPromoterAndOnlyTheProductsOffered)
{
    // The clock is set before the window opens because the pickers take today's date from it at
    // that moment: both the application date and the delivery date are expected to read
    // 2026-03-17.
    SetTestClock(2026, 3, 17);
    // Each shared collection is given an entry first. Without it the empty() checks below would
    // pass even if opening a window kept the lines left by an earlier one.
    PrestamoAvales[0].Clear();
    PrestamoGarantias[0].Clear();
    PrestamoMinistraciones[1].Clear();
    EchoCapture echo;
    LoanWindow d = Open();
    EXPECT_EQ(Utf8(d->GetTitle()), "Prestamo individual");
    EXPECT_TRUE(Contains(echo.Lines(), "EstatusNoEditable0"));
    EXPECT_TRUE(Contains(echo.Lines(), "PromotorADM"));
    EXPECT_TRUE(PrestamoAvales.empty() && PrestamoGarantias.empty() && PrestamoMinistraciones.empty());

    // Nothing is preselected: the box has no selection and no text although two statuses are
    // listed. The user has to choose one, and the choice of AUTORIZADO is what brings a loan
    // number.
    EXPECT_EQ(Entries(d->Estatus()), (std::vector<std::string>{"SOLICITUD", "AUTORIZADO"}));
    EXPECT_EQ(d->Estatus()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Utf8(d->Estatus()->GetValue()), "");
    // Individual and active only, in key order: not the group product PG nor the retired PIA.
    EXPECT_EQ(Entries(d->Producto()), (std::vector<std::string>{"CREDITO INDIVIDUAL", "CREDITO CON AHORRO"}));
    // The administrator's scalar arrives as Latin-1 bytes, so it is converted to wide text and
    // then to UTF-8 before it is compared with what a control shows. Comparing the raw bytes would
    // fail on any accented name.
    const std::string admin = Utf8(FromLatin1(AdminScalar("SELECT nombre FROM usuario WHERE serie = 'ADM'")));
    EXPECT_EQ(Utf8(d->Promotor()->GetValue()), admin);
    EXPECT_EQ(Utf8(d->Gestor()->GetValue()), admin);
    EXPECT_STREQ(d->Prestamo().Promotor, "ADM");
    EXPECT_STREQ(d->Prestamo().Gestor, "ADM");

    EXPECT_TRUE(d->Clave()->IsEnabled());
    EXPECT_FALSE(d->Fecha()->IsEnabled());
    EXPECT_EQ(DateOf(d->Fecha()), "2026-03-17");
    EXPECT_EQ(DateOf(d->FechaEntrega()), "2026-03-17");
    EXPECT_FALSE(d->Finalidad()->IsEnabled());
    EXPECT_FALSE(d->PeriodoDias()->IsEnabled());
    // Both tranche controls are null pointers in an ordinary window, not hidden or disabled ones,
    // so code that uses them has to test the pointer first.
    EXPECT_EQ(d->NoMinistraciones(), nullptr);
    EXPECT_EQ(d->MinistracionesToolBar(), nullptr);
    // The grids show one blank row even though the collections behind them are empty, so a row
    // count of 1 doesn't mean that a line is stored.
    for (wxGrid* grid : {d->AvalesGrid(), d->GarantiasGrid()}) {
        EXPECT_EQ(grid->GetNumberRows(), 1);
        EXPECT_EQ(grid->GetColSize(0), 80);
        EXPECT_EQ(Utf8(grid->GetCellValue(0, 0)), "");
    }
    EXPECT_EQ(d->AvalesGrid()->GetNumberCols(), 3);
    EXPECT_EQ(d->GarantiasGrid()->GetNumberCols(), 2);
    EXPECT_EQ(d->Notebook()->GetPageCount(), 6u);
    EXPECT_EQ(Utf8(d->Notebook()->GetPageText(0)), "     Datos Crédito");
    EXPECT_EQ(d->Nuevo(), 1);
    EXPECT_EQ(d->Bloqueado(), 0);
    EXPECT_EQ(d->Prestamo().NotFound, 1);

    // Opened for tranches: the row with "1" and its tool.
    LoanWindow t = Open(-1, 2);
    // Fatal assertions are used here because the next lines dereference these pointers; a plain
    // EXPECT would carry on and crash the whole test program.
    ASSERT_NE(t->NoMinistraciones(), nullptr);
    EXPECT_EQ(Utf8(t->NoMinistraciones()->GetValue()), "1");
    ASSERT_NE(t->MinistracionesToolBar(), nullptr);
    EXPECT_NE(t->MinistracionesToolBar()->FindById(10033), nullptr);
}

// Opens one loan for each situation and compares the list of statuses, the lock flag and the
// stored values. It then goes through the controls of the loan in force one by one, since the flag
// alone doesn't show which of them are disabled.
TEST_F(PrestamoTest, AStoredLoanListsTheStatusesItMayMoveToAndADisbursedOneLocksItsTerms)
{
    struct Case
    {
        // An SQL condition appended to the query below, which already keeps to group 1. The first
        // two rows choose by status; the last chooses by client, to reach the loan in force.
        const char* where;
        std::vector<std::string> listed;
        int bloqueado;
    } cases[] = {
        {"estatusprestamoid = 1", {"AUTORIZADO", "RECHAZADO"}, 0},
        {"estatusprestamoid = 2", {"CANCELADO"}, 0},
        {"clienteid = 16", {"SOLICITUD", "AUTORIZADO", "VIGENTE", "VENCIDO", "CANCELADO", "LIQUIDADO", "RECHAZADO"}, 1},
    };
    for (const Case& c : cases) {
        // Taking the lowest id makes the choice repeatable when several loans match. The check
        // that follows stops the test if none does, so that the window isn't opened on a
        // meaningless id.
        const long id = static_cast<long>(
            Number(std::string("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 1 AND ") + c.where));
        ASSERT_GT(id, 0) << c.where;
        LoanWindow d = Open(id);
        EXPECT_EQ(Entries(d->Estatus()), c.listed) << c.where;
        // The text shown is the stored status even when the list doesn't offer it: a loan in
        // status 1 reads SOLICITUD while its list holds only AUTORIZADO and RECHAZADO. The value
        // must therefore be read from the text and not from the selection.
        EXPECT_EQ(Utf8(d->Estatus()->GetValue()), LoanField(id, "(SELECT descripcion FROM estatusprestamo e WHERE "
                                                                 "e.estatusprestamoid = prestamo.estatusprestamoid)"));
        EXPECT_EQ(d->Bloqueado(), c.bloqueado) << c.where;
        EXPECT_EQ(d->EstatusInicial(), std::stoi(LoanField(id, "estatusprestamoid")));
        EXPECT_FALSE(d->Clave()->IsEnabled()) << c.where;
        EXPECT_EQ(d->IdCliente(), std::stol(LoanField(id, "clienteid")));
    }

    // The loan in force: the eleven controls of its terms are locked, the people and texts are not.
    LoanWindow d = Open(LoanOf(16));
    // Raw pointers of the common base class let one loop test combo boxes, text boxes, pickers and
    // a check box alike. The widget's name goes into the failure text, since the loop alone
    // wouldn't tell which control failed.
    wxWindow* const locked[] = {d->Producto(),         d->Estatus(),       d->Monto(),
                                d->CondicionPago(),    d->NoAmortizaciones(), d->PeriodoDias(),
                                d->FechaEntrega(),     d->FechaPrimerPago(),  d->TasaNormal(),
                                d->TasaMoratorio(),    d->ExpedienteCompleto()};
    for (wxWindow* w : locked) EXPECT_FALSE(w->IsEnabled()) << Utf8(w->GetName());
    wxWindow* const open[] = {d->Promotor(),          d->Gestor(),          d->Destino(),
                              d->ClienteFinanciera(), d->LineaFinanciera(), d->DisposicionFinanciera(),
                              d->ContratoFinanciera(), d->Observaciones()};
    for (wxWindow* w : open) EXPECT_TRUE(w->IsEnabled()) << Utf8(w->GetName());

    // And it shows what is stored.
    EXPECT_EQ(Utf8(d->Clave()->GetValue()), Clave(16));
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "VEGA SOLANO LETICIA");
    EXPECT_EQ(Utf8(d->Producto()->GetValue()), "CREDITO INDIVIDUAL");
    EXPECT_EQ(Utf8(d->Monto()->GetValue()), "12,000.00");
    // A tenth of the amount: 12,000.00 / 10 = 1,200.00 on the individual product.
    EXPECT_EQ(Utf8(d->Reciprocidad()->GetValue()), "1,200.00");
    EXPECT_EQ(Utf8(d->TasaNormal()->GetValue()), "36.00");
    EXPECT_EQ(Utf8(d->TasaMoratorio()->GetValue()), "72.00");
    EXPECT_EQ(Utf8(d->CalificacionScoring()->GetValue()), "710");
    EXPECT_EQ(Utf8(d->NoAmortizaciones()->GetValue()), "12");
    EXPECT_EQ(Utf8(d->PeriodoDias()->GetValue()), "30");
    EXPECT_EQ(Utf8(d->NoPrestamo()->GetValue()), LoanField(LoanOf(16), "noprestamo"));
    EXPECT_EQ(Utf8(d->Destino()->GetValue()), "DULCES TIPICOS");
    EXPECT_EQ(Utf8(d->Observaciones()->GetValue()), "PUESTO EN EL ZOCALO");
    EXPECT_EQ(DateOf(d->FechaEntrega()), LoanField(LoanOf(16), "fechaentrega::text"));
    EXPECT_EQ(DateOf(d->FechaPrimerPago()), LoanField(LoanOf(16), "fechaprimerpago::text"));
    EXPECT_EQ(DateOf(d->Fecha()), LoanField(LoanOf(16), "fecha::text"));
}

// Writes awkward values straight into the row and then opens the loan, so that what the window
// does with them on loading is tested apart from what its own save would accept.
TEST_F(PrestamoTest, AStoredLoanFormatsItsFiguresAndKeepsTodayForADateItsPickerCannotShow)
{
    // A fixed today is needed because it is the fallback for both dates below. With the real clock
    // the expected text would change from day to day.
    SetTestClock(2026, 5, 20);
    const long id = LoanOf(12);
    // Each value exercises one formatting rule: 1234567.5 needs thousands separators and a second
    // decimal, 3.5 needs padding to 3.50, and 650.75 is cut to 650 and not rounded to 651. The old
    // date and the NULL are two different ways of having no date the picker can show.
    AdminExec("UPDATE prestamo SET monto = 1234567.5, tasanormal = 3.5, calificacionscoring = 650.75, "
              "fechavencimiento = '1900-01-01', fechaprimerpago = NULL WHERE prestamoid = " + std::to_string(id));
    LoanWindow d = Open(id);
    EXPECT_EQ(Utf8(d->Monto()->GetValue()), "1,234,567.50");
    EXPECT_EQ(Utf8(d->TasaNormal()->GetValue()), "3.50");
    EXPECT_EQ(Utf8(d->CalificacionScoring()->GetValue()), "650");
    EXPECT_EQ(DateOf(d->FechaVencimiento()), "2026-05-20");
    EXPECT_EQ(DateOf(d->FechaPrimerPago()), "2026-05-20");

    // A catalogue key that no longer exists shows nothing.
    AdminExec("UPDATE prestamo SET condicionpagoid = 99, promotor = 'ZZZ' WHERE prestamoid = " + std::to_string(id));
    // A second window is opened because the first keeps the values it read when it opened; the
    // changed row can only be seen by loading it again.
    LoanWindow e = Open(id);
    EXPECT_EQ(Utf8(e->CondicionPago()->GetValue()), "");
    EXPECT_EQ(Utf8(e->Promotor()->GetValue()), "");
}

// A missing loan doesn't fail at construction. The window exists with its flag raised, ShowModal
// tells the user and returns wxID_CANCEL, and a save command sent to it anyway does nothing.
TEST_F(PrestamoTest, ALoanIdThatReadsNoLoanSaysSoAndOpensNothing)
{
    // Entries of a supposed earlier loan are put in place so that the check after Open proves they
    // are dropped even when no loan is found to replace them.
    PrestamoAvales[0].Clear();
    PrestamoGarantias[0].Clear();
    LoanWindow d = Open(999999);
    EXPECT_TRUE(d->PrestamoInexistente());
    EXPECT_TRUE(PrestamoAvales.empty() && PrestamoGarantias.empty()) << "no lines of another loan";
    // Starts at a value other than wxID_CANCEL, so the comparison below can only succeed through
    // what ShowModal returned.
    int answer = 0;
    wxTEST_DIALOG(answer = d->ShowModal(), ExpectMessage("Error", "El préstamo no existe"));
    EXPECT_EQ(answer, wxID_CANCEL);
    const int64_t before = LoanCount();
    // The recorder collects any box the save might raise. Neither a question nor an error is
    // expected, because there is no loan behind the window to be saved.
    BoxRecorder boxes;
    SendCommand(d.get(), kGuardar);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(LoanCount(), before);
}

// A loan that cannot be read (the server fails) shows the server's message, and the window does not open:
// the failure no longer ended the program.
TEST_F(PrestamoTest, ALoanThatCannotBeReadShowsTheServersMessageAndOpensNothing)
{
    const long loan = LoanOf(16);
    // The stub has the name and argument type of the function that loads a loan. The grant
    // matters: PostgreSQL passes over a schema in the search path on which the role has no USAGE,
    // and the call would then reach the real function without failing.
    AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC; CREATE FUNCTION zt_stub.sprestamo("
              "integer) RETURNS TABLE (prestamoid integer) LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'prestamo no disponible'; END $$;");
    // Putting zt_stub first makes unqualified calls from this session find the stub before the
    // real function. The setting belongs to the session, so other connections go on using the real
    // one.
    RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
    SetSessionResult(nullptr);
    LoanWindow d;
    // Here the message comes while the window is being built, unlike the case of a loan that
    // doesn't exist, where ShowModal gives it. The later ShowModal must therefore stay silent and
    // only return wxID_CANCEL, or the user would be told twice.
    wxTEST_DIALOG(d = Open(loan), ExpectMessage("Error", "prestamo no disponible"));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->PrestamoInexistente());
    BoxRecorder boxes;
    EXPECT_EQ(d->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(boxes.shown.empty()) << "the server's message was the only one";
}

// Follows one window through a chain of edits, so each expectation depends on the values left by
// the steps before it. The rule under test is maturity = delivery + payments x period, and first
// payment = delivery + period, in days.
TEST_F(PrestamoTest, TheScheduleDatesFollowTheDeliveryDateThePaymentsAndThePeriod)
{
    LoanWindow d = Open();
    // Without a number of payments the delivery date is kept and the user told.
    wxTEST_DIALOG(ChooseDate(d->FechaEntrega(), 2016, 1, 31),
                  ExpectMessage("Información", "No ha especificado el No. de Amortizaciones"));
    // The warning doesn't undo the choice: the delivery date is already in the record, and only
    // the dates derived from it have to wait for the missing figures.
    EXPECT_STREQ(d->Prestamo().FechaEntrega.TextoSQL, "2016-01-31");

    // Typed digit by digit: 1, 12, 120 payments; the period box opens with the first.
    Type(d->NoAmortizaciones(), "1");
    // The period box was disabled when the window opened; a number of payments is what enables it.
    EXPECT_TRUE(d->PeriodoDias()->IsEnabled());
    EXPECT_EQ(d->PeriodoDias()->GetBackgroundColour(), wxColour(255, 255, 200));
    // With payments present, the same action now names the period as missing. The two conditions
    // are thus checked in order, and one box is shown at a time.
    wxTEST_DIALOG(ChooseDate(d->FechaEntrega(), 2016, 1, 31),
                  ExpectMessage("Información", "No ha especificado el Periodo de Pago"));
    Type(d->PeriodoDias(), "30");
    Type(d->NoAmortizaciones(), "12");
    // 12 x 30 = 360 days. The year from 31/01/2016 has 366 days because of the leap day, so the
    // result falls 6 days short of 31/01/2017.
    EXPECT_EQ(DateOf(d->FechaVencimiento()), "2017-01-25") << "360 days, across 29 February";
    // One period after delivery: 29 days lead from 31 January to 29 February 2016, and the
    // thirtieth to 1 March.
    EXPECT_EQ(DateOf(d->FechaPrimerPago()), "2016-03-01");
    Type(d->NoAmortizaciones(), "120");
    // 120 x 30 = 3600 days. The expected date is worked out by wxWidgets from the delivery date,
    // and it is also the value the picker is expected to keep further down when it is given a date
    // outside its range.
    EXPECT_EQ(DateOf(d->FechaVencimiento()), Utf8(wxDateTime(31, wxDateTime::Jan, 2016).Add(wxDateSpan::Days(3600))
                                                      .Format("%Y-%m-%d")));
    // Two zeros are a period of 0 days: both dates are the delivery date.
    Type(d->PeriodoDias(), "00");
    EXPECT_EQ(DateOf(d->FechaVencimiento()), "2016-01-31");
    EXPECT_EQ(DateOf(d->FechaPrimerPago()), "2016-01-31");
    // A single "0" is no period: nothing moves.
    Type(d->PeriodoDias(), "30");
    // Typing 30 first puts the first payment back on 1 March. If the single 0 were taken as a
    // period, that date would fall back to 31 January as it did for 00.
    Type(d->PeriodoDias(), "0");
    EXPECT_EQ(DateOf(d->FechaPrimerPago()), "2016-03-01");
    // A date the maturity picker cannot show leaves it as it was; the maturity the save takes is that date.
    Type(d->PeriodoDias(), "365");
    Type(d->NoAmortizaciones(), "99");
    // The first payment, 365 days after 31/01/2016, is within the picker's range and does move,
    // even though the maturity worked out from the same figures can't be shown.
    EXPECT_EQ(DateOf(d->FechaPrimerPago()), "2017-01-30");
    EXPECT_EQ(DateOf(d->FechaVencimiento()), Utf8(wxDateTime(31, wxDateTime::Jan, 2016).Add(wxDateSpan::Days(3600))
                                                      .Format("%Y-%m-%d")));
    // 99 x 365 = 36,135 days, which is past the year 2100. The picker still shows the 3600-day
    // date, so code that needs the maturity has to go through ReportDate and not read the control.
    EXPECT_EQ(std::string(ReportDate(d->FechaVencimiento()).TextoSQL),
              Utf8(wxDateTime(31, wxDateTime::Jan, 2016).Add(wxDateSpan::Days(99 * 365)).Format("%Y-%m-%d")));
    // Back within its range, it shows and reads the date again.
    Type(d->NoAmortizaciones(), "12");
    EXPECT_EQ(DateOf(d->FechaVencimiento()), Utf8(wxDateTime(31, wxDateTime::Jan, 2016).Add(wxDateSpan::Days(12 * 365))
                                                      .Format("%Y-%m-%d")));
    // Once the date fits again, at 12 x 365 = 4380 days, ReportDate and the control agree. The
    // date kept for the unshowable case must not outlive it, or a save would send the old
    // maturity.
    EXPECT_EQ(std::string(ReportDate(d->FechaVencimiento()).TextoSQL), DateOf(d->FechaVencimiento()));
}

// A delivered loan whose maturity its picker cannot show (past 12 December 2050, a product without a longest
// term) saves again keeping it: the picker shows today, the save sends the stored maturity, which a delivered
// loan may not change.
TEST_F(PrestamoTest, ADeliveredLoanWhoseMaturityThePickerCannotShowSavesKeepingIt)
{
    // With a longest term in place, a maturity in 2060 would be refused for its length before the
    // test reached the rule about delivered loans.
    AdminExec("UPDATE productoa SET plazomaximo = 0 WHERE producto = 'PI'");
    const long id = LoanOf(16);
    // Kept so that the last step can put the loan's real maturity back.
    const std::string vencimiento = LoanField(id, "fechavencimiento::text");
    AdminExec("UPDATE prestamo SET fechavencimiento = '2060-05-01' WHERE prestamoid = " + std::to_string(id));
    LoanWindow d = Open(id);
    EXPECT_NE(DateOf(d->FechaVencimiento()), "2060-05-01") << "the picker cannot show it";
    // The control and the value to be saved differ here. A save that read the picker would try to
    // move the maturity of a delivered loan to today.
    EXPECT_STREQ(ReportDate(d->FechaVencimiento()).TextoSQL, "2060-05-01");
    // A text has to change, because a save of an unmodified loan asks nothing and writes nothing.
    // Observaciones stays editable on a loan in force.
    Type(d->Observaciones(), "NOTA NUEVA");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(LoanField(id, "fechavencimiento::text || ' ' || observaciones"), "2060-05-01 NOTA NUEVA");
    AdminExec("UPDATE prestamo SET fechavencimiento = '" + vencimiento + "' WHERE prestamoid = " + std::to_string(id));
}

// Uses the echoed lines to check the order of a search: the typed key is looked up, the client is
// taken, the notices are shown one box at a time, and the reciprocity is asked for last.
TEST_F(PrestamoTest, TheClientFoundByKeyShowsItsNoticesAndThenTheReciprocity)
{
    // A client without loans, found by query rather than by a fixed id. Its key and name are also
    // read from the database, so the expectations hold whichever client is returned.
    const int cliente = SinPrestamos();
    ASSERT_GT(cliente, 1);
    const std::string id = std::to_string(cliente);
    const std::string clave = Clave(cliente);
    // Three current notices show that each gets its own box, in the order they were inserted. The
    // fourth, inserted next with vigencia 0, must be left out; if it weren't, a fourth box would
    // appear that no expectation covers.
    for (const char* texto : {"PRIMER AVISO", "SEGUNDO AVISO", "TERCER AVISO"})
        AdminExec("INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia) VALUES (1, 'ADM', " + id +
                  ", current_date, '" + texto + "', 1)");
    AdminExec("INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia) VALUES (1, 'ADM', " + id +
              ", current_date, 'YA NO VIGENTE', 0)");
    LoanWindow d = Open();
    // The key is given in lower case to show that the search ignores capitals. ChangeValue sets
    // the text without sending a text event, so nothing happens until the search command is sent.
    d->Clave()->ChangeValue(wxString::FromUTF8(clave).Lower());
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), ExpectMessage("AVISO", "PRIMER AVISO"),
                  ExpectMessage("AVISO", "SEGUNDO AVISO"), ExpectMessage("AVISO", "TERCER AVISO"));
    EXPECT_EQ(d->IdCliente(), cliente);
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()),
              Utf8(FromLatin1(
                  AdminScalar("SELECT paterno || ' ' || materno || ' ' || nombre FROM cliente WHERE clienteid = " + id))));
    const std::vector<std::string> lines = echo.Lines();
    const std::string lower = Utf8(wxString::FromUTF8(clave).Lower());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Busca cliente");
    EXPECT_EQ(lines[1], lower);
    EXPECT_EQ(lines[2], "Buscar cliente en base a la captura ");
    EXPECT_EQ(lines[3], "SELECT * from fclientexclave('" + lower + "');");
    EXPECT_EQ(lines[4], "ClienteID " + id);
    EXPECT_EQ(CountStarting(lines, "Encontro aviso Mostrarlo"), 3u);
    // Both positions are first occurrences. The bound is asserted before the comparison because
    // IndexOf would give lines.size() for a missing line, which is also greater than the position
    // of the notice.
    const size_t reciprocidad = IndexOf(lines, "Calculando reciprocidad");
    ASSERT_LT(reciprocidad, lines.size());
    EXPECT_GT(reciprocidad, IndexOf(lines, "Encontro aviso Mostrarlo"));
    // The call is made even without a product or an amount: the product goes as an empty text and
    // the amount as zero. The key goes as it was typed, in lower case, so the database has to
    // match it without regard to capitals.
    EXPECT_EQ(lines.back(), "select * from freciprocidadsolicitud('','" + lower + "', 0.000000)");
}

// Covers three outcomes of a search by key: one that fails after a client had been found, one
// whose key contains a quote, and one that leaves a complete application without a client at the
// moment of saving.
TEST_F(PrestamoTest, AKeyWithoutClientClearsTheClientAndAQuotedKeyReachesTheDatabaseUnchanged)
{
    LoanWindow d = Open();
    // A client with a rating and a product are set first, so that there is something to clear. On
    // a fresh window the blank boxes expected below would prove nothing.
    FindClient(d.get(), 15);
    Pick(d->Producto(), "CREDITO INDIVIDUAL");
    EXPECT_EQ(Utf8(d->CalificacionBuro()->GetValue()), "640");

    BoxRecorder boxes;
    d->Clave()->ChangeValue("NO-EXISTE");
    SendCommand(d.get(), kBuscar);
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "NO ENCONTRADO");
    // The id becomes 0 and the ratings go blank, so nothing of the previous client can be saved.
    // Blank differs from 0, which is what the boxes show when a product is chosen while there is
    // no client.
    EXPECT_EQ(d->IdCliente(), 0);
    EXPECT_EQ(Utf8(d->CalificacionBuro()->GetValue()), "");
    EXPECT_EQ(Utf8(d->Ciclo()->GetValue()), "");
    EXPECT_TRUE(boxes.shown.empty());

    // A key with a quote is a key like any other.
    const int cliente = SinPrestamos();
    // The doubled quote is SQL notation; the key stored is O'BRIEN-1. The window has to double it
    // again when it builds its own query, as the echoed line below shows, or the statement would
    // end in the middle of the key.
    AdminExec("UPDATE cliente SET clave = 'O''BRIEN-1' WHERE clienteid = " + std::to_string(cliente));
    d->Clave()->ChangeValue("o'brien-1");
    EchoCapture echo;
    SendCommand(d.get(), kBuscar);
    EXPECT_EQ(d->IdCliente(), cliente);
    EXPECT_TRUE(Contains(echo.Lines(), "SELECT * from fclientexclave('o''brien-1');"));
    EXPECT_TRUE(boxes.shown.empty());

    // Saved without a client: refused by the window, nothing written.
    LoanWindow n = Open();
    // The application is filled in completely and only then loses its client, so the client is the
    // one thing the save can object to.
    FillNewApplication(n.get());
    n->Clave()->ChangeValue("NADIE");
    SendCommand(n.get(), kBuscar);
    const int64_t before = LoanCount();
    wxTEST_DIALOG(SendCommand(n.get(), kGuardar), ExpectMessage("Error", "No ha especificado el Cliente"));
    EXPECT_EQ(LoanCount(), before);
    // A depth of 0 means that the refusal left no transaction open. One left open would take in
    // whatever the window did next.
    EXPECT_EQ(TransactionDepth, 0);
}

// A key typed after the search names no client until F3 finds it: the reciprocity stays the one of the client
// found, and the save refuses rather than store the loan for that client under another key.
TEST_F(PrestamoTest, AKeyTypedAfterTheSearchIsNotSavedForTheClientFoundBefore)
{
    // A client without loans, so that at the end LoanOf(otro) can only be the loan this test
    // saved.
    const int otro = SinPrestamos();
    ASSERT_GT(otro, 1);
    const struct
    {
        const char* what;
        std::string clave;
    } cases[] = {{"another client's key", Clave(otro)}, {"a key of nobody", "NO-EXISTE"}, {"the key erased", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoanWindow d = Open();
        FillNewApplication(d.get());
        // Replaces the key without a search and without a text event, so the window still holds
        // client 15 from the filling while the box names someone else, or no one.
        d->Clave()->ChangeValue(wxString::FromUTF8(c.clave));
        Type(d->Monto(), "20,000");
        // 20,000 / 10 = 2,000.00. The figure is worked out for the client held by the window, so
        // typing another key doesn't disturb it; the mismatch is caught by the save.
        EXPECT_EQ(Utf8(d->Reciprocidad()->GetValue()), "2,000.00") << "a tenth, for client 15";
        const int64_t before = LoanCount();
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar),
                      ExpectMessage("Error", "La clave del cliente cambió después de la búsqueda, búsquelo de "
                                             "nuevo (F3)"));
        EXPECT_EQ(LoanCount(), before);
        EXPECT_EQ(TransactionDepth, 0);
    }

    // The key as the search matches it (other capitals, blanks around) is still the client found.
    LoanWindow same = Open();
    FillNewApplication(same.get());
    // The save compares keys as the search does, so lower case and surrounding blanks aren't a
    // change. A plain text comparison would refuse this loan although its client is the right one.
    same->Clave()->ChangeValue(" " + wxString::FromUTF8(Clave(15)).Lower() + " ");
    wxTEST_DIALOG(SendCommand(same.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));

    // Found with F3, the other key is the loan's client and its reciprocity.
    LoanWindow d = Open();
    FillNewApplication(d.get());
    d->Clave()->ChangeValue(wxString::FromUTF8(Clave(otro)));
    // The new search replaces the client held by the window, which makes the key and the client
    // agree again and lets the save through.
    SendCommand(d.get(), kBuscar);
    Type(d->Monto(), "20,000");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(LoanField(LoanOf(otro), "monto || ' ' || reciprocidad"), "20000.00 2000.00");
}

// Each client found brings its own cycle and ratings, which the save stores: not those of the client found
// before, nor the zeros of a product chosen before any client.
TEST_F(PrestamoTest, TheClientFoundLastBringsItsCycleAndRatingsToTheSave)
{
    // The two clients must have different ratings or the test couldn't tell whose were stored. A
    // client without loans has cycle 1 and no bureau rating, while client 15 has cycle 2 and 640.
    const int otro = SinPrestamos();
    ASSERT_GT(otro, 1);
    const struct
    {
        const char* what;
        int antes; // the client found before the product is chosen; 0: none
        int cliente;
    } cases[] = {{"another client after the product", 15, otro}, {"the product before any client", 0, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = std::to_string(c.cliente);
        // The expected figures come from the database functions before the window is used, so they
        // don't depend on anything the window did.
        const std::string ciclo = AdminScalar("SELECT fcicloprestamo(" + id + ")");
        const std::string buro = AdminScalar("SELECT fcalificacionburo(" + id + ")");
        const std::string scoring = AdminScalar("SELECT fcalificacionscoring(" + id + ")");
        LoanWindow d = Open();
        // Skipped for 0, which leaves the product to be chosen without a client. In that case the
        // boxes are filled with zeros, and the search that follows has to replace them.
        if (c.antes) FindClient(d.get(), c.antes);
        Type(d->Monto(), "5,000");
        Pick(d->Producto(), "CREDITO INDIVIDUAL");
        // Used only in the failure text, to show whether a wrong figure was simply left over from
        // before the search.
        const std::string previo = Utf8(d->Ciclo()->GetValue()) + " " + Utf8(d->CalificacionBuro()->GetValue());
        FindClient(d.get(), c.cliente);
        EXPECT_EQ(Utf8(d->Ciclo()->GetValue()) + " " + Utf8(d->CalificacionBuro()->GetValue()) + " " +
                      Utf8(d->CalificacionScoring()->GetValue()),
                  ciclo + " " + buro + " " + scoring)
            << "shown before: " << previo;
        // The rest of the application is filled in by hand because FillNewApplication finds client
        // 15 itself, and this test depends on its own order of product and client.
        Pick(d->Estatus(), "AUTORIZADO");
        Pick(d->CondicionPago(), Utf8(d->CondicionPago()->GetString(0)).c_str());
        Type(d->NoAmortizaciones(), "10");
        Type(d->PeriodoDias(), "30");
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
        // The highest id for the client is the loan just saved; client 15 already had an earlier
        // one.
        const long prestamo = static_cast<long>(
            Number("SELECT max(prestamoid) FROM prestamo WHERE clienteid = " + id));
        // The stored scoring is a number with decimals while the function returns a whole one, so
        // it is cast before the texts are compared.
        EXPECT_EQ(LoanField(prestamo, "ciclo || ' ' || calificacionburo || ' ' || calificacionscoring::integer"),
                  ciclo + " " + buro + " " + scoring);
    }
}

// Follows one window from the choice of a product through changes of amount, product and client,
// checking the queries sent and the figures shown. The steps build on each other, so their order
// can't be changed.
TEST_F(PrestamoTest, TheProductRuleShowsTheRatingsAndTheReciprocityTheDatabaseWorksOut)
{
    LoanWindow d = Open();
    FindClient(d.get(), 15);
    // The amount is typed before the product, so that the choice of the product has everything it
    // needs for the reciprocity: 9,000 / 3 = 3,000.00.
    Type(d->Monto(), "9,000");
    EchoCapture echo;
    Pick(d->Producto(), "CREDITO CON AHORRO");
    const std::string clave = Clave(15);
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "query SELECT * FROM sproductoa('PIT');");
    EXPECT_EQ(lines[2], "Producto PIT");
    for (const char* line : {"select * from fcicloprestamo(15)", "select * from fcalificacionburo(15)",
                             "select * from fcalificacionscoring(15)", "select fnosolicitudprestamosiguiente(1);"})
        EXPECT_TRUE(Contains(lines, line)) << line;
    EXPECT_TRUE(Contains(lines, "select * from freciprocidadsolicitud('PIT','" + clave + "', 9000.000000)"));
    // The order is cycle, bureau, scoring. The loop above has already found all three lines, so an
    // absent one can't pass here by counting as last.
    EXPECT_LT(IndexOf(lines, "select * from fcicloprestamo(15)"), IndexOf(lines, "select * from fcalificacionburo(15)"));
    EXPECT_LT(IndexOf(lines, "select * from fcalificacionburo(15)"),
              IndexOf(lines, "select * from fcalificacionscoring(15)"));

    // Paid his first loan late; the bureau rated him 640 then.
    EXPECT_EQ(Utf8(d->Ciclo()->GetValue()), "2");
    EXPECT_EQ(Utf8(d->CalificacionBuro()->GetValue()), "640");
    EXPECT_EQ(Utf8(d->CalificacionScoring()->GetValue()), AdminScalar("SELECT fcalificacionscoring(15)"));
    EXPECT_LT(std::stoi(AdminScalar("SELECT fcalificacionscoring(15)")), 1000);
    EXPECT_EQ(Utf8(d->Reciprocidad()->GetValue()), "3,000.00") << "a third of the amount";
    EXPECT_EQ(Utf8(d->TasaNormal()->GetValue()), "36.00");
    EXPECT_EQ(Utf8(d->TasaMoratorio()->GetValue()), "72.00");
    EXPECT_EQ(Utf8(d->Finalidad()->GetValue()),
              AdminScalar("SELECT f.descripcion FROM finalidad f JOIN productoa a ON a.finalidadid = f.finalidadid "
                          "WHERE a.producto = 'PIT'"));
    EXPECT_STREQ(d->Prestamo().Producto, "PIT");
    EXPECT_EQ(d->Prestamo().SucursalID, 1);
    // The next application number read from the database still equals the one shown: choosing the
    // product only looks at the number, and it isn't used up until a loan is stored with it.
    EXPECT_EQ(Utf8(d->NoSolicitud()->GetValue()), AdminScalar("SELECT fnosolicitudprestamosiguiente(1)"));

    // The amount emptied changes nothing; another amount asks again.
    Type(d->Monto(), "");
    // An empty amount asks the database nothing, so the last figure remains instead of dropping to
    // 0.00.
    EXPECT_EQ(Utf8(d->Reciprocidad()->GetValue()), "3,000.00");
    Type(d->Monto(), "1,500.50");
    // 1,500.50 / 3 = 500.1666..., shown rounded to cents as 500.17. The same amount over 10 then
    // gives 150.05 without rounding.
    EXPECT_EQ(Utf8(d->Reciprocidad()->GetValue()), "500.17");
    // Ten times, on the individual product.
    Pick(d->Producto(), "CREDITO INDIVIDUAL");
    EXPECT_EQ(Utf8(d->Reciprocidad()->GetValue()), "150.05");

    // Once the search is closed without a choice there is no client: the ratings start from 0 again.
    d->Clave()->ChangeValue("");
    // An empty key makes the search command open the search window instead of looking up a key.
    // Passing nullptr closes it without a choice, which has to leave no client rather than bring
    // back the former one.
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), ChooseClient(nullptr));
    EXPECT_EQ(d->IdCliente(), 0);
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "");
    // Cleared so that the count below sees only the lines of the next choice of product.
    echo.Clear();
    Pick(d->Producto(), "CREDITO CON AHORRO");
    EXPECT_EQ(CountStarting(echo.Lines(), "Presentar dialogo y seleccionar "), 3u);
    EXPECT_EQ(Utf8(d->Ciclo()->GetValue()), "0");
    EXPECT_EQ(Utf8(d->CalificacionBuro()->GetValue()), "0");
    EXPECT_EQ(Utf8(d->CalificacionScoring()->GetValue()), "0");
    EXPECT_EQ(Utf8(d->Reciprocidad()->GetValue()), "0.00");

    // Chosen in the search: the key, the name and the client.
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), ChooseClient("VEGA"));
    EXPECT_EQ(Utf8(d->Clave()->GetValue()), Clave(16));
    EXPECT_EQ(d->IdCliente(), 16);
}

// Calls the database functions directly, without a window, to fix the figures the other tests
// compare against. The changes to client 15 accumulate, so each expected scoring depends on the
// updates before it.
TEST_F(PrestamoTest, TheRatingsOfTheDatabase)
{
    // Without history: cycle 1, scoring 500, no bureau rating; a client in force and unpaid: cycle 2.
    struct Case
    {
        // The id 0 stands for no client at all and gives the same figures as a client without
        // history.
        int cliente;
        const char* ciclo;
        const char* buro;
        // Left null for client 15, whose scoring isn't fixed here. It is worked out further down,
        // once the due and payment dates have been set to known values.
        const char* scoring;
    } cases[] = {{SinPrestamos(), "1", "0", "500"}, {15, "2", "640", nullptr}, {16, "2", "0", "500"}, {0, "1", "0", "500"}};
    for (const Case& c : cases) {
        const std::string id = std::to_string(c.cliente);
        EXPECT_EQ(AdminScalar("SELECT fcicloprestamo(" + id + ")"), c.ciclo) << id;
        EXPECT_EQ(AdminScalar("SELECT fcalificacionburo(" + id + ")"), c.buro) << id;
        if (c.scoring) {
            EXPECT_EQ(AdminScalar("SELECT fcalificacionscoring(" + id + ")"), c.scoring) << id;
        }
    }
    // Three instalments paid 15, 48 and 18 days late: 27 on average.
    AdminExec("UPDATE amortizacion x SET fechavencimiento = date '2026-06-03' + 30 * (x.noamortizacion - 1), "
              "fechapago = date '2026-06-03' + 30 * (x.noamortizacion - 1) + (ARRAY[15, 48, 18])[x.noamortizacion] "
              "WHERE x.prestamoid = (SELECT prestamoid FROM prestamo WHERE clienteid = 15)");
    // (15 + 48 + 18) / 3 = 27 days. The figure agrees with 1000 less 10 points for each day of the
    // average: 1000 - 270 = 730. Taking off 150 more for the restructuring gives the 580 below.
    EXPECT_EQ(AdminScalar("SELECT fcalificacionscoring(15)"), "730");
    // A restructured loan costs 150 points; the score stays between 0 and 1000.
    AdminExec("UPDATE prestamo SET noreestructuras = 1 WHERE clienteid = 15");
    EXPECT_EQ(AdminScalar("SELECT fcalificacionscoring(15)"), "580");
    AdminExec("UPDATE amortizacion SET fechapago = fechavencimiento + 200 WHERE prestamoid IN "
              "(SELECT prestamoid FROM prestamo WHERE clienteid = 15)");
    // At 200 days late the deduction would be larger than 1000, so this is the case that reaches
    // the lower limit.
    EXPECT_EQ(AdminScalar("SELECT fcalificacionscoring(15)"), "0");

    // Reciprocity: the amount over the product's tantos, keys as typed, 0 for what is unknown.
    const std::string clave = Clave(15);
    struct Reciprocidad
    {
        // All are texts because they are pasted into the SQL as they stand. The expected "0" is a
        // shorthand that the loop turns into "0.00", the form in which the cast returns it.
        std::string producto, clave, monto, esperado;
    } rs[] = {{"PIT", clave, "1000", "333.33"},
              {" pit ", " " + Utf8(wxString::FromUTF8(clave).Lower()) + " ", "1000", "333.33"},
              {"PI", clave, "1000", "100.00"},
              {"XX", clave, "1000", "0"},
              {"PIT", "NADIE", "1000", "0"},
              {"PIT", "", "1000", "0"},
              {"PIT", clave, "0", "0"}};
    // With tantos 0 the amount would be divided by zero. The function has to give 0 for such a
    // product instead of raising an error.
    AdminExec("INSERT INTO productoa (producto, descripcion, tantos) VALUES ('TZ', 'SIN TANTOS', 0)");
    // The cast to two decimals settles the rounding before the comparison: 1000 / 3 becomes
    // 333.33. The row with " pit " and a padded lower-case key shows that both keys are trimmed
    // and matched without regard to capitals.
    for (const Reciprocidad& r : rs)
        EXPECT_EQ(AdminScalar("SELECT freciprocidadsolicitud('" + r.producto + "', '" + r.clave + "', " + r.monto +
                              ")::numeric(18,2)::text"),
                  r.esperado == "0" ? "0.00" : r.esperado)
            << r.producto << "/" << r.clave;
    EXPECT_EQ(AdminScalar("SELECT freciprocidadsolicitud('TZ', '" + clave + "', 1000)::numeric(18,2)::text"), "0.00");
}

// A restructuring costs 150 points once: the renewals of the loan it made carry its mark on and cost nothing
// more. The client's instalments are moved past today, so that the restructurings alone make the scoring.
TEST_F(PrestamoTest, TheScoringTakesOffOneRestructuringOnceWhateverRenewalsFollowIt)
{
    // The lowest loan in status 3 of this client starts the chain. Each later operation is applied
    // to the loan that the one before it returned.
    const long inicial = static_cast<long>(
        Number("SELECT min(prestamoid) FROM prestamo WHERE clienteid = 9 AND estatusprestamoid = 3"));
    ASSERT_GT(inicial, 0);
    // The instalments are moved on every call, not once, because each renewal or restructuring
    // makes a loan with instalments of its own. Any of those due by today would add its own effect
    // to the score.
    const auto scoring = [&] {
        AdminExec("UPDATE amortizacion SET fechavencimiento = current_date + 1 WHERE prestamoid IN "
                  "(SELECT prestamoid FROM prestamo WHERE clienteid = 9)");
        return AdminScalar("SELECT fcalificacionscoring(9)");
    };
    // Fatal, because 500 is the score without history. If the client started from anything else,
    // the figures in the table would mean nothing.
    ASSERT_EQ(scoring(), "500");
    // The rows run in sequence on one chain of loans. The first restructuring gives 1000 - 150 =
    // 850, the two renewals leave it there, and the second restructuring gives 1000 - 2 x 150 =
    // 700. If renewals counted the mark they inherit, the second row would already read 700.
    struct Case
    {
        const char* what;
        bool renueva;
        const char* scoring;
    } cases[] = {
        {"restructured", false, "850"},
        {"renewed", true, "850"},
        {"renewed again", true, "850"},
        {"restructured again", false, "700"},
    };
    int32_t prestamo = static_cast<int32_t>(inicial);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each operation, so nothing loaded for the previous loan can carry
        // over into the next one.
        cPrestamo record;
        prestamo = c.renueva ? record.Renew(prestamo, "ADM") : record.Restructure(prestamo, "ADM");
        ASSERT_GT(prestamo, 0);
        EXPECT_EQ(scoring(), c.scoring);
    }
    // Checks that four chained operations have also left the accounts, the contract balances and
    // the loan payments in agreement with each other.
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
}

// First moves the status back and forth with the number functions in place, then renames them to
// make the lookups fail. After a failure the record, the box and the numbers must all still hold
// their former values, not only the text on the screen.
TEST_F(PrestamoTest, StatusTwoThenOneThenTwoDrawsTwoLoanNumbersAndAFailedDrawChangesNothing)
{
    LoanWindow d = Open();
    FindClient(d.get(), 15);
    Pick(d->Producto(), "CREDITO INDIVIDUAL");
    // Read beforehand, and expected both times: the function only tells the next number, and since
    // no loan is stored in between, the second lookup gives the same one.
    const std::string numero = AdminScalar("SELECT fprestamosiguiente(1, 'PI')");
    EchoCapture echo;
    Pick(d->Estatus(), "AUTORIZADO");
    EXPECT_EQ(Utf8(d->NoPrestamo()->GetValue()), numero);
    Pick(d->Estatus(), "SOLICITUD");
    // Going back to an application takes the loan number away, since a loan in status 1 has none.
    EXPECT_EQ(Utf8(d->NoPrestamo()->GetValue()), "");
    EXPECT_EQ(d->Prestamo().EstatusID, 1);
    Pick(d->Estatus(), "AUTORIZADO");
    EXPECT_EQ(Utf8(d->NoPrestamo()->GetValue()), numero);
    EXPECT_EQ(CountStarting(echo.Lines(), "select fprestamosiguiente(1, 'PI');"), 2u);
    EXPECT_TRUE(Contains(echo.Lines(), "Estatus Prestamo 1"));

    // The number functions gone: an "Error" box, and the window as it was.
    AdminExec("ALTER FUNCTION fprestamosiguiente(integer, text) RENAME TO zfprestamosiguiente");
    // The status is set to SOLICITUD first, so that the failed choice has a different value to
    // return to. Picking AUTORIZADO while it was already set would hide a missing return.
    Pick(d->Estatus(), "SOLICITUD");
    wxTEST_DIALOG(Pick(d->Estatus(), "AUTORIZADO"), ErrorBox());
    EXPECT_EQ(d->Prestamo().EstatusID, 1);
    EXPECT_EQ(Utf8(d->Estatus()->GetValue()), "SOLICITUD");
    EXPECT_EQ(Utf8(d->NoPrestamo()->GetValue()), "");

    AdminExec("ALTER FUNCTION fnosolicitudprestamosiguiente(integer) RENAME TO zfnosolicitud");
    // Choosing a product looks up the application number again, which is the call that now fails.
    // The number shown before is kept so that it can be compared after the failure.
    const std::string solicitud = Utf8(d->NoSolicitud()->GetValue());
    wxTEST_DIALOG(Pick(d->Producto(), "CREDITO CON AHORRO"), ErrorBox());
    EXPECT_STREQ(d->Prestamo().Producto, "PI");
    EXPECT_EQ(Utf8(d->Producto()->GetValue()), "CREDITO INDIVIDUAL");
    EXPECT_EQ(Utf8(d->NoSolicitud()->GetValue()), solicitud);
    EXPECT_EQ(TransactionDepth, 0);
}

// Saves an application whose displayed numbers have meanwhile been taken, so the stored ones can
// only be right if the save looks them up again. The loan is then reopened to check that loading
// and saving are the inverse of each other.
TEST_F(PrestamoTest, ANewLoanIsSavedWithTheNumbersDrawnAtTheSaveAndReopensAsSaved)
{
    LoanWindow d = Open();
    FillNewApplication(d.get());
    // The accented letter tests the conversion to the Latin-1 database and back, and the
    // apostrophe in the next text tests the quoting.
    Type(d->Destino(), "MÁQUINA DE COSER");
    Type(d->Observaciones(), "Paga en O'Brien's");
    Type(d->ClienteFinanciera(), "CF-1");
    Type(d->LineaFinanciera(), "LF-2");
    Type(d->DisposicionFinanciera(), "DF-3");
    Type(d->ContratoFinanciera(), "CO-4");
    // SetValue on a check box sends no event, so the saved value has to be read from the control
    // at the save.
    d->ExpedienteCompleto()->SetValue(true);
    ChooseDate(d->FechaEntrega(), 2026, 3, 16);

    // Another window takes the numbers shown meanwhile.
    PGconn* other = OpenConnection();
    // Stores a loan for client 13 with the loan and application numbers this window is showing. It
    // runs outside a transaction, so it is committed at once and both numbers are taken before the
    // save below.
    PGresult* r = PQexec(other, ("SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 13, 2, 1, 1, 1, '" +
                                 Utf8(d->NoPrestamo()->GetValue()) + "', 6, 36, 72, '2026-04-06', '2026-10-03', "
                                 "'2026-05-06', 0, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 8000, "
                                 "'2026-03-27', " + Utf8(d->NoSolicitud()->GetValue()) + ", 4, '', '', '', '', '', '', 1)")
                                    .c_str());
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(other);

    // Read after the other loan was stored, so these are the numbers that follow the ones on the
    // screen. They are what the save is expected to store.
    const std::string solicitud = AdminScalar("SELECT fnosolicitudprestamosiguiente(1)");
    const std::string numero = AdminScalar("SELECT fprestamosiguiente(1, 'PI')");
    const int64_t before = LoanCount();
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(echo.Lines().front(), "0") << "the loans of the last list load";
    EXPECT_EQ(LoanCount(), before + 1);
    const long id = static_cast<long>(Number("SELECT max(prestamoid) FROM prestamo WHERE clienteid = 15"));
    EXPECT_EQ(LoanField(id, "grupoid || ' ' || tipointegrante || ' ' || dato12 || ' ' || integranteid"), "1 4 1 0");
    EXPECT_EQ(LoanField(id, "noprestamo"), numero);
    EXPECT_EQ(LoanField(id, "nosolicitud::text"), solicitud);
    EXPECT_EQ(LoanField(id, "estatusprestamoid || ' ' || producto || ' ' || monto || ' ' || usuario"),
              "2 PI 5000.00 ADM");
    EXPECT_EQ(LoanField(id, "destino || '|' || observaciones"), Latin1("MÁQUINA DE COSER|Paga en O'Brien's"));
    // The maturity is the schedule's last date: ten payments from 15/04/2026 end on Sunday 10/01/2027, due Monday.
    EXPECT_EQ(LoanField(id, "fechaentrega || ' ' || fechavencimiento || ' ' || fechaprimerpago"),
              "2026-03-16 2027-01-11 2026-04-15");
    // The scoring is stored with two decimals and the function returns a whole number, hence the
    // ".00" added. The reciprocity is 5,000 / 10 = 500.00.
    EXPECT_EQ(LoanField(id, "ciclo || ' ' || calificacionburo || ' ' || calificacionscoring || ' ' || reciprocidad"),
              "2 640 " + AdminScalar("SELECT fcalificacionscoring(15)") + ".00 500.00");
    EXPECT_EQ(LoanField(id, "zflag(expedientecompleto) || ' ' || noministraciones"), "1 1");

    // Reopened, it shows every saved value, and saved again unchanged it asks nothing.
    LoanWindow e = Open(id);
    EXPECT_EQ(Utf8(e->Clave()->GetValue()), Clave(15));
    EXPECT_EQ(Utf8(e->NoPrestamo()->GetValue()), numero);
    EXPECT_EQ(Utf8(e->NoSolicitud()->GetValue()), solicitud);
    EXPECT_EQ(Utf8(e->Estatus()->GetValue()), "AUTORIZADO");
    EXPECT_EQ(Utf8(e->Producto()->GetValue()), "CREDITO INDIVIDUAL");
    EXPECT_EQ(Utf8(e->Monto()->GetValue()), "5,000.00");
    EXPECT_EQ(Utf8(e->Reciprocidad()->GetValue()), "500.00");
    EXPECT_EQ(Utf8(e->Ciclo()->GetValue()), "2");
    EXPECT_EQ(Utf8(e->CalificacionScoring()->GetValue()), AdminScalar("SELECT fcalificacionscoring(15)"));
    EXPECT_EQ(Utf8(e->CalificacionBuro()->GetValue()), "640");
    EXPECT_EQ(Utf8(e->CondicionPago()->GetValue()), Utf8(d->CondicionPago()->GetValue()));
    EXPECT_EQ(Utf8(e->Destino()->GetValue()), "MÁQUINA DE COSER");
    EXPECT_EQ(Utf8(e->Observaciones()->GetValue()), "Paga en O'Brien's");
    EXPECT_EQ(Utf8(e->ContratoFinanciera()->GetValue()), "CO-4");
    EXPECT_TRUE(e->ExpedienteCompleto()->GetValue());
    // The reopened window shows the stored maturity, 11 January, and not delivery plus 10 x 30
    // days, which is 10 January. If loading worked it out again, the loan would look modified and
    // the next save would ask.
    EXPECT_EQ(DateOf(e->FechaVencimiento()), "2027-01-11");
    BoxRecorder boxes;
    SendCommand(e.get(), kGuardar);
    // The text after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
    EXPECT_FALSE(e->Prestamo().Modified);
    // Saved by another user it has changed: its capturing user becomes that user.
    gSerie = "CJA";
    // No is answered, so nothing is stored: the question itself shows that a different user counts
    // as a change, and the record carries that user.
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_STREQ(e->Prestamo().Usuario, "CJA");
}

// Takes one application through a save answered No, a save answered Yes and a later authorisation.
// It shows when each number is given: the application number at every attempt, the loan number
// only once the status is 2.
TEST_F(PrestamoTest, NoLeavesTheDrawnNumbersAndTheNextSaveDrawsThemAgain)
{
    LoanWindow d = Open();
    FillNewApplication(d.get(), "SOLICITUD");
    const int64_t before = LoanCount();
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(LoanCount(), before);
    // The number shown is still the next free one, because looking it up didn't use it. Another
    // window could take it in the meantime, which is why the next save has to ask again.
    EXPECT_EQ(Utf8(d->NoSolicitud()->GetValue()), AdminScalar("SELECT fnosolicitudprestamosiguiente(1)"));
    EXPECT_EQ(Utf8(d->NoPrestamo()->GetValue()), "") << "status 1 takes no loan number";
    EXPECT_EQ(Utf8(d->Destino()->GetValue()), "");
    // The amount stays as it was typed, without the decimals a loaded loan shows, so a refused
    // question hasn't reloaded or reformatted the form.
    EXPECT_EQ(Utf8(d->Monto()->GetValue()), "5,000");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    // One lookup for each of the two attempts. The capture started after the form was filled in,
    // so the lookup made by the choice of product isn't counted.
    EXPECT_EQ(CountStarting(echo.Lines(), "select fnosolicitudprestamosiguiente(1);"), 2u);
    EXPECT_EQ(LoanCount(), before + 1);
    const long id = static_cast<long>(Number("SELECT max(prestamoid) FROM prestamo"));
    // The loan number of an application is NULL, not an empty text. Without coalesce the whole
    // concatenation would be NULL.
    EXPECT_EQ(LoanField(id, "coalesce(noprestamo, 'NINGUNO') || ' ' || estatusprestamoid"), "NINGUNO 1");

    // Authorised later, it takes its number then.
    LoanWindow e = Open(id);
    const std::string numero = AdminScalar("SELECT fprestamosiguiente(1, 'PI')");
    Pick(e->Estatus(), "AUTORIZADO");
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(LoanField(id, "noprestamo || ' ' || estatusprestamoid"), numero + " 2");
}

// Each row is refused by the database after the user has confirmed, unlike the checks at the end,
// where the window objects before it asks. In both cases nothing may be stored.
TEST_F(PrestamoTest, TheDatabaseRefusesAmountsAndTermsOutsideTheProductAndTheWindowStaysOpen)
{
    struct Case
    {
        const char* monto;
        // 25 payments of 30 days run past the 24 months allowed, while the 10 of the other rows
        // stay well within them.
        const char* pagos;
        const char* message;
        // The empty braces fill it with zeros, and a year of 0 tells the loop to leave the
        // window's own date alone.
        int primerPago[3]; // year, month, day; none: as the window puts it
    } cases[] = {
        {"500", "10", "El monto del préstamo debe estar entre 1,000.00 y 150,000.00", {}},
        {"150,000.01", "10", "El monto del préstamo debe estar entre 1,000.00 y 150,000.00", {}},
        {"5,000", "25", "El plazo del préstamo pasa del plazo máximo del producto (24 meses)", {}},
        // Ten payments within the term, but the first moved two years on: the schedule ends past it.
        {"5,000", "10", "El plazo del préstamo pasa del plazo máximo del producto (24 meses)", {2028, 3, 1}},
    };
    for (const Case& c : cases) {
        LoanWindow d = Open();
        FillNewApplication(d.get());
        Type(d->Monto(), c.monto);
        Type(d->NoAmortizaciones(), c.pagos);
        if (c.primerPago[0]) {
            // The delivery date must be chosen first, because choosing it works out the first
            // payment again and would overwrite the date set on the next line.
            ChooseDate(d->FechaEntrega(), 2026, 3, 2);
            ChooseDate(d->FechaPrimerPago(), c.primerPago[0], c.primerPago[1], c.primerPago[2]);
        }
        const int64_t before = LoanCount();
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", c.message));
        EXPECT_EQ(LoanCount(), before) << c.monto;
        EXPECT_EQ(TransactionDepth, 0);
        // The flag decides whether the window still treats the record as unsaved. It has to
        // survive the failed insert so that a corrected save inserts the loan rather than updating
        // one that doesn't exist.
        EXPECT_EQ(d->Prestamo().NotFound, 1) << "still a new application";
    }
    // A validation of the window comes before the question.
    LoanWindow d = Open();
    // Only the client and the amount are given, so the missing product is the first thing the save
    // finds. No question is expected.
    FindClient(d.get(), 15);
    Type(d->Monto(), "5,000");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Error", "No ha especificado el Producto"));
    // The number of tranches exists only in a window opened this way, so its check needs a window
    // of its own.
    LoanWindow t = Open(-1, 2);
    FillNewApplication(t.get());
    Type(t->NoMinistraciones(), "0");
    wxTEST_DIALOG(SendCommand(t.get(), kGuardar), ExpectMessage("Error", "El No. de Ministraciones es incorrecto"));
}

// A rate or a count the loan row cannot hold is told as such, not as the table's check or its column's
// precision, and nothing is written.
TEST_F(PrestamoTest, RatesAndCountsTheLoanCannotHoldAreToldAndNothingIsWritten)
{
    const char* const kTasas = "Las tasas no pueden ser negativas";
    const char* const kCuentas = "Las amortizaciones, el periodo y los pagos de gracia no pueden ser negativos";
    struct Case
    {
        // A pointer to the getter, so one table can name the field each row types into. It is
        // applied to the window inside the loop, because every row gets a new window.
        wxTextCtrl* (SolicitudPrestamoDialog::*field)() const;
        const char* text;
        const char* message;
    } cases[] = {
        {&SolicitudPrestamoDialog::TasaNormal, "-36", kTasas},
        {&SolicitudPrestamoDialog::TasaMoratorio, "-0.01", kTasas},
        {&SolicitudPrestamoDialog::TasaNormal, "100,000", "Las tasas no pueden pasar de 99,999.9999"},
        {&SolicitudPrestamoDialog::NoPagosGracia, "-1", kCuentas},
        {&SolicitudPrestamoDialog::PeriodoDias, "-30", kCuentas},
    };
    for (const Case& c : cases) {
        // A new window for each row, so that a wrong value typed for one case can't be the reason
        // another is refused.
        LoanWindow d = Open();
        FillNewApplication(d.get());
        Type(((*d).*c.field)(), c.text);
        const int64_t before = LoanCount();
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", c.message));
        EXPECT_EQ(LoanCount(), before) << c.text;
        EXPECT_EQ(TransactionDepth, 0);
    }
}

// A negative reciprocity would take from what the member's other loans hold back of the savings account, and
// free it for a withdrawal: refused on a new loan and on a stored one.
TEST_F(PrestamoTest, ANegativeReciprocityIsRefusedAndTheSavingsHeldBackStay)
{
    // The loan needs a reciprocity above 0, since a loan that holds nothing back would leave
    // nothing to compare.
    const long autorizado = static_cast<long>(
        Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 1 AND estatusprestamoid = 2 AND reciprocidad > 0 "
               "AND noministraciones = 1 AND prestamopadreid IS NULL"));
    const std::string cliente = LoanField(autorizado, "clienteid::text");
    // Reads the sum held back on the client's savings contract. It is read before the two refused
    // writes and again after them, and has to be the same.
    const std::string retenido = "SELECT zsaldocomprometido(k) FROM contrato k WHERE k.productopid = 'AA' AND "
                                 "k.estatuscontratoid = 1 AND k.clienteid = " + cliente;
    const std::string antes = AdminScalar(retenido);
    // Guards against an empty test: with nothing held back, the final comparison would succeed
    // whatever the writes had done.
    ASSERT_NE(antes, "0.00");
    const char* const kMessage = "La reciprocidad no puede ser negativa";

    const int64_t loans = LoanCount();
    // Calls the insert function directly, with -20000 in the place of the reciprocity, because the
    // window works that figure out itself. This shows that the rule is kept by the database and
    // not only by the form.
    EXPECT_EQ(RaisedText([&] {
                  RunCommand("select iprestamo('PI', 'ADM', 'ADM', 1, 0, " + cliente + ", 2, 1, 1, 1, '', 10, 36, 72, "
                             "'2026-03-02', '', '', 0, 30, 0, 0, 0, -20000, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', "
                             "5000, '2026-03-02', 0, 4, '', '', '', '', '', '', 1);",
                             Echo::None);
              }),
              Latin1(kMessage));
    EXPECT_EQ(LoanCount(), loans);

    // The second half covers a stored loan. It is loaded first so that the reciprocity is the only
    // value that differs from the row; any other difference could be refused for another reason.
    cPrestamo p;
    p.PrestamoID = static_cast<int32_t>(autorizado);
    p.Load();
    ASSERT_FALSE(p.NotFound);
    p.Reciprocidad = -20000;
    p.Modified = 1;
    EXPECT_EQ(RaisedText([&] { p.Update(); }), Latin1(kMessage));
    // Update may leave its transaction open when it raises, as there is no window here to roll it
    // back. It must be closed before the test ends.
    if (TransactionDepth > 0) RollbackTransaction();
    EXPECT_EQ(AdminScalar(retenido), antes);
}

// Officer A's window is open while another officer lowers the authorised loan's amount, rejects it or cancels
// it: A's save of a text is refused with the message, nothing is written and the other officer's change stays,
// so the teller never pays out what was undone. Opened again, A's change saves keeping it. What the loan's
// operations move without anyone editing it (days overdue, last payment, balances) refuses nothing.
TEST_F(PrestamoTest, ASaveFromAWindowOpenedBeforeAnotherOfficersChangeIsRefused)
{
    const long autorizado = static_cast<long>(
        Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 1 AND estatusprestamoid = 2 AND "
               "noministraciones = 1 AND prestamopadreid IS NULL"));
    const long vigente = LoanOf(16);
    // The first three rows act on the same loan without putting it back, so each starts from what
    // the previous one left: first the lower amount, then status 7, then status 5. The last uses a
    // loan in force, where an operation moves the figures.
    struct Case
    {
        const char* what;
        long loan;
        std::string other; // what happens meanwhile
        std::string kept;  // true while it stays
        bool refused;
    } cases[] = {
        {"a lower amount", autorizado, "UPDATE prestamo SET monto = 10000 WHERE prestamoid = %L", "monto = 10000", true},
        {"rejected", autorizado, "UPDATE prestamo SET estatusprestamoid = 7 WHERE prestamoid = %L",
         "estatusprestamoid = 7", true},
        {"cancelled", autorizado, "UPDATE prestamo SET estatusprestamoid = 5 WHERE prestamoid = %L",
         "estatusprestamoid = 5", true},
        {"ten days overdue", vigente,
         "SELECT zactualizaprestamo(%L, (SELECT fechavencimiento + 10 FROM amortizacion WHERE prestamoid = %L AND "
         "noamortizacion = 1))",
         "diasatraso = 10 AND fechaultimopago IS NOT NULL AND saldovencido > 0 AND estatusprestamoid = 3", false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces every %L, as one statement uses it twice. The loop ends because the digits put
        // in can't contain the marker again. The rows are changed in place, which is why they
        // aren't const.
        for (std::string* text : {&c.other, &c.kept})
            for (size_t at; (at = text->find("%L")) != std::string::npos;) text->replace(at, 2, std::to_string(c.loan));
        // The whole row as one text, so a change in any column shows up without listing them.
        const std::string row = "SELECT prestamo::text FROM prestamo WHERE prestamoid = " + std::to_string(c.loan);
        const std::string destino = std::string("DESTINO ") + c.what;
        LoanWindow d = Open(c.loan);
        bool closed = false;
        // Records whether the window tries to close. Skip passes the event on, so the window still
        // closes as usual after a successful save.
        d->Bind(wxEVT_CLOSE_WINDOW, [&closed](wxCloseEvent& e) {
            closed = true;
            e.Skip();
        });
        AdminExec(c.other);
        // Taken after the other officer's change, so the comparison asks that this change be
        // intact and nothing of the refused save added.
        const std::string stored = AdminScalar(row);
        Type(d->Destino(), destino.c_str());
        EchoCapture echo;
        if (c.refused) {
            wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Error", "El registro fue modificado por otro usuario, ciérrelo y ábralo de "
                                                 "nuevo"));
            EXPECT_FALSE(closed);
            EXPECT_EQ(TransactionDepth, 0);
            EXPECT_EQ(AdminScalar(row), stored) << "nothing written";
            // The update isn't even sent: the save compares the loan with what was read at the
            // opening and stops before writing.
            EXPECT_EQ(CountStarting(echo.Lines(), "select uprestamo("), 0u);
            // Replaces the stale window with one that has read the changed row. The text has to be
            // typed again because it belonged to the window given up.
            d = Open(c.loan);
            Type(d->Destino(), destino.c_str());
            echo.Clear();
        }
        // Reached by every row: after reopening when the first save was refused, and directly when
        // the other change was only the daily movement of figures.
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
        EXPECT_EQ(CountStarting(echo.Lines(), "select uprestamo("), 1u);
        EXPECT_EQ(CountStarting(echo.Lines(), "SELECT * FROM sprestamo("), 0u) << "the checks are not echoed";
        // The condition is evaluated by the database and joined to the text as "true", so one
        // comparison covers both the saved text and the other officer's change.
        EXPECT_EQ(LoanField(c.loan, "destino || ' ' || (" + c.kept + ")"), destino + " true");
    }
}

// Another officer's change of the loan is under way when A saves (its open transaction holds the row): A's save
// waits for it and, once it commits, is refused with the message, leaving the change, so the teller never pays
// out the amount it lowered. A change that was undone, or an officer who only read the loan under a lock,
// refuses nothing: the save goes through.
TEST_F(PrestamoTest, ASaveWaitsForAnotherOfficersChangeUnderWayAndIsRefusedOnceItCommits)
{
    const long loan = static_cast<long>(
        Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 1 AND estatusprestamoid = 2 AND "
               "noministraciones = 1 AND prestamopadreid IS NULL"));
    const std::string id = std::to_string(loan);
    // The rows share one loan and their order matters. The first commits 10000, the second writes
    // 9000 and undoes it, and the third only reads, so the amount is 10000.00 after each of them.
    struct Case
    {
        const char* what;
        std::string other; // in the other officer's open transaction
        const char* end;
        bool refused;
        const char* monto; // the loan's, afterwards
    } cases[] = {
        {"a lower amount committed", "UPDATE prestamo SET monto = 10000 WHERE prestamoid = " + id, "COMMIT", true,
         "10000.00"},
        {"a lower amount undone", "UPDATE prestamo SET monto = 9000 WHERE prestamoid = " + id, "ROLLBACK", false,
         "10000.00"},
        {"read under a lock", "SELECT monto FROM prestamo WHERE prestamoid = " + id + " FOR SHARE", "COMMIT", false,
         "10000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string destino = std::string("DESTINO ") + c.what;
        // Kept for the refused case, in which the loan's text must still be the one from before
        // the save.
        const std::string before = LoanField(loan, "destino");
        LoanWindow d = Open(loan);
        Type(d->Destino(), destino.c_str());
        PGconn* other = OpenConnection(true);
        EXPECT_EQ(ExecOn(other, "BEGIN"), "");
        // The third row is a query and returns something other than an empty text, so only a
        // result that begins with ERROR is treated as a failure.
        EXPECT_EQ(ExecOn(other, c.other).rfind("ERROR", 0), std::string::npos);
        EchoCapture echo;
        // The save runs here, with its message boxes; the other transaction ends once the save waits on it.
        bool waited = false;
        // The save blocks this thread until the other transaction ends, so a second thread has to
        // end it. That thread is the only one to use the other connection until it is joined,
        // since two threads can't use one libpq connection at the same time.
        std::thread ender([&] {
            waited = WaitsOnLock(SessionConnection);
            ExecOn(other, c.end);
        });
        if (c.refused) {
            wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Error", "El registro fue modificado por otro usuario, ciérrelo y ábralo de "
                                                 "nuevo"));
        } else {
            wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Información", "Registro Exitoso"));
        }
        // Joined before the connection is closed and before waited is read: the thread still uses
        // the one and writes the other.
        ender.join();
        PQfinish(other);
        EXPECT_TRUE(waited) << "the save waits for the other transaction";
        EXPECT_EQ(TransactionDepth, 0);
        // Exactly one update when the save goes through and none when it is refused, so the
        // comparison takes place after the wait and before the write.
        EXPECT_EQ(CountStarting(echo.Lines(), "select uprestamo("), c.refused ? 0u : 1u);
        EXPECT_EQ(CountStarting(echo.Lines(), "select fbloqueaprestamos("), 0u) << "the lock is not echoed";
        EXPECT_EQ(LoanField(loan, "destino || ' ' || monto"), (c.refused ? before : destino) + " " + c.monto);
    }
}

// Contrasts two uses of a deactivated product: an existing loan can still be changed, while the
// database refuses a new loan. The first part goes through the window and the second calls the
// function directly, because the window no longer offers the product.
TEST_F(PrestamoTest, AStoredLoanOfAProductDeactivatedSinceStillSaves)
{
    const long id = LoanOf(12);
    AdminExec("UPDATE productoa SET activo = false WHERE producto = 'PI'");
    // The product list is held in memory, so it has to be read again after the update. Otherwise
    // the window would go on offering the product.
    LoadCatalogProductosA();
    LoanWindow d = Open(id);
    EXPECT_EQ(Utf8(d->Producto()->GetValue()), "CREDITO INDIVIDUAL");
    // The box shows the name although the list doesn't contain it, so the product of such a loan
    // can't be found through the list's selection.
    EXPECT_EQ(d->Producto()->FindString("CREDITO INDIVIDUAL", true), wxNOT_FOUND) << "not offered any more";
    Type(d->Destino(), "HORNO DE LEÑA");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(LoanField(id, "destino"), Latin1("HORNO DE LEÑA"));

    // A new loan of it is refused by the database.
    PGconn* c = OpenConnection();
    PGresult* r = PQexec(c, "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 13, 1, 1, 1, 1, '', 6, 36, 72, '', '', '', 0, "
                            "30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 8000, '', 0, 4, '', '', '', '', "
                            "'', '', 1)");
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    // The server's message arrives in Latin-1, so the accented text is converted before it is
    // searched for. Only part of it is compared.
    EXPECT_NE(std::string(PQresultErrorMessage(r)).find(Latin1("no está activo")), std::string::npos);
    PQclear(r);
    PQfinish(c);
}

// Forces two saves to overlap so that both read the same next numbers. The second to finish must
// be refused, and a later attempt must take fresh ones.
TEST_F(PrestamoTest, TwoWindowsSavingAtOnceNeverStoreOneNumberTwice)
{
    LoanWindow d = Open();
    FillNewApplication(d.get());
    // Read before the other save begins, so these are the numbers both sides will see.
    const std::string solicitud = AdminScalar("SELECT fnosolicitudprestamosiguiente(1)");
    const std::string numero = AdminScalar("SELECT fprestamosiguiente(1, 'PI')");
    // Another window saves the same product at the same moment: its numbers are taken but not yet
    // committed, so this window peeks the same ones.
    PGconn* other = OpenConnection();
    // The transaction is left open on purpose. Its row can't be seen by others until the commit,
    // so this window's lookup still gives the numbers the other has already taken.
    PQclear(PQexec(other, "BEGIN"));
    PGresult* r = PQexec(other, "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 13, 2, 1, 1, 1, '', 6, 36, 72, '', '', '', "
                                "0, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 8000, '', 0, 4, '', '', "
                                "'', '', '', '', 1)");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    PQclear(r);
    // The other commits once this window's save waits for it.
    PGconn* watcher = OpenConnection(true);
    // Commits as soon as a session of this database is waiting for a lock, which is the moment the
    // save has run into the other row. It looks up to 6000 times at 10 ms, about a minute, and
    // then commits anyway, so the save can't wait for ever.
    std::thread commit([other, watcher] {
        for (int i = 0; i < 6000; ++i) {
            // Asked over a connection of its own, because the other one is inside its open
            // transaction and this window's connection is busy with the save.
            PGresult* w = PQexec(watcher, "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                          "AND wait_event_type = 'Lock'");
            const bool waiting = PQresultStatus(w) == PGRES_TUPLES_OK && std::string(PQgetvalue(w, 0, 0)) != "0";
            PQclear(w);
            if (waiting) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        PQclear(PQexec(other, "COMMIT"));
    });
    const int64_t before = LoanCount();
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", ("La solicitud " + solicitud + " ya pertenece a otro cliente o grupo").c_str()));
    // The thread uses both connections, so it has to finish before either is closed.
    commit.join();
    PQfinish(watcher);
    PQfinish(other);
    EXPECT_EQ(TransactionDepth, 0);
    // Shows that the collision really took place: the window held the very number that the other
    // loan was stored with.
    EXPECT_EQ(Utf8(d->NoPrestamo()->GetValue()), numero) << "the window peeked the number the other took";
    EXPECT_EQ(LoanField(static_cast<long>(Number("SELECT max(prestamoid) FROM prestamo WHERE clienteid = 13")),
                        "noprestamo || ' ' || nosolicitud"),
              numero + " " + solicitud);
    EXPECT_EQ(LoanCount(), before + 1) << "only the other's";

    // Saved again, the window peeks again and takes the next numbers.
    const std::string siguiente = AdminScalar("SELECT fprestamosiguiente(1, 'PI')");
    // The committed loan has used up the first number, so the next lookup must give another. If it
    // didn't, the second save would prove nothing.
    EXPECT_NE(siguiente, numero);
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(LoanField(static_cast<long>(Number("SELECT max(prestamoid) FROM prestamo WHERE clienteid = 15")),
                        "noprestamo"),
              siguiente);
}

// A guarantee is stored after its loan in the same transaction. The test makes that second step
// fail, then saves again from the same window, to show that neither the database nor the records
// in memory keep traces of the first attempt.
TEST_F(PrestamoTest, AfterARolledBackSaveTheNextSaveStoresEachGuaranteeOnce)
{
    LoanWindow d = Open();
    FillNewApplication(d.get());
    // A reference into the shared collection the window saves from. It is filled in after the
    // window has been opened, because opening a new application empties the collection.
    cGarantia& g = PrestamoGarantias[0];
    g.Clear();
    g.TipoGarantiaID = 8;
    CopyBounded(g.NombrePropietario, "TITULAR");
    g.Modified = 1;
    // The guarantee's insert fails while the loan says so.
    AdminExec("CREATE FUNCTION public.zfallagarantia() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "IF (SELECT destino FROM prestamo WHERE prestamoid = NEW.prestamoid) = 'FALLA' THEN "
              "RAISE EXCEPTION 'Falla de prueba'; END IF; RETURN NEW; END $$");
    // Fires before each guarantee is inserted and looks at the purpose of its loan. The loan's row
    // is already visible to it because both inserts belong to one transaction. Changing that text
    // is enough to make the next save succeed.
    AdminExec("CREATE TRIGGER zfallagarantia BEFORE INSERT ON garantia FOR EACH ROW EXECUTE FUNCTION "
              "public.zfallagarantia()");
    Type(d->Destino(), "FALLA");
    const int64_t before = LoanCount();
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "Falla de prueba"));
    EXPECT_EQ(LoanCount(), before);
    EXPECT_EQ(Number("SELECT count(*) FROM garantia WHERE nombrepropietario = 'TITULAR'"), 0);
    // The id must go back to 0, since one left behind would name a row that no longer exists and
    // the next save could take the guarantee for a stored one. at() is used because it doesn't
    // create an entry when there is none.
    EXPECT_EQ(PrestamoGarantias.at(0).GarantiaID, 0) << "no id of a rolled-back row";
    EXPECT_EQ(TransactionDepth, 0);

    Type(d->Destino(), "TALLER");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(LoanCount(), before + 1);
    // Exactly one: 0 would mean that the second save skipped the guarantee, and 2 that it stored
    // it twice.
    EXPECT_EQ(Number("SELECT count(*) FROM garantia g JOIN prestamo p USING (prestamoid) WHERE p.clienteid = 15 "
                     "AND g.nombrepropietario = 'TITULAR'"),
              1);
}

// The figure shown stays while the lookup fails, but is never stored for an amount it was not worked out for:
// the save works it out again, and stops with the lookup's message while it still fails.
TEST_F(PrestamoTest, AReciprocityThatCannotBeWorkedOutIsToldAndWorkedOutAgainByTheSave)
{
    LoanWindow d = Open();
    FillNewApplication(d.get()); // 5,000.00 on a product of ten "tantos"
    ASSERT_EQ(Utf8(d->Reciprocidad()->GetValue()), "500.00");
    const char* const kFalla = "sin respuesta del servidor";
    // The rows run on one window and build on each other. The failing function installed by the
    // second stays in place for the third and fourth, which is why their prepare step is empty.
    struct Case
    {
        const char* what;
        std::function<void()> prepare, act;
        const char* message; // nullptr: whatever the lost connection says
    } cases[] = {
        {"an amount typed as the first command after the connection was lost",
         [&] {
             // Ends the window's own session by its process id. The second argument lets
             // PostgreSQL wait up to 60 seconds for the session to be gone, so the amount typed
             // next is sure to meet a lost connection.
             AdminExec("SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(SessionConnection)) + ", 60000)");
         },
         [&] { Type(d->Monto(), "7,000"); }, nullptr},
        {"an amount typed",
         [&] { FailFunction("freciprocidadsolicitud", "text, text, numeric", "numeric", kFalla); },
         [&] { Type(d->Monto(), "9,000"); }, kFalla},
        {"the product chosen again", [] {}, [&] { Pick(d->Producto(), "CREDITO INDIVIDUAL"); }, kFalla},
        {"the client found again", [] {}, [&] { FindClient(d.get(), 15); }, kFalla},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        wxTEST_DIALOG(c.act(), DriveDialog<wxMessageDialog>([&](wxMessageDialog* box) {
                          EXPECT_EQ(Utf8(box->GetTitle()), "Error");
                          if (c.message) EXPECT_EQ(Utf8(box->GetMessage()), c.message);
                          else EXPECT_NE(Utf8(box->GetMessage()), "");
                          return wxID_OK;
                      }));
        // The figure belongs to the first 5,000 and stays while the amount box already reads 7,000
        // or 9,000. That mismatch is what the save has to resolve before it stores anything.
        EXPECT_EQ(Utf8(d->Reciprocidad()->GetValue()), "500.00");
    }

    const int64_t before = LoanCount();
    // The only box is the error, with no question before it: the reciprocity is worked out again
    // before the user is asked to confirm.
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Error", kFalla));
    EXPECT_EQ(LoanCount(), before) << "no hold stored for another amount";
    EXPECT_EQ(TransactionDepth, 0);

    // Removes the failing function so that the real one is found again. Nothing is retyped, so the
    // right figure can only come from the save itself.
    AdminExec("DROP FUNCTION zt_stub.freciprocidadsolicitud(text, text, numeric)");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    const long id = static_cast<long>(Number("SELECT max(prestamoid) FROM prestamo WHERE clienteid = 15"));
    // The last amount typed was 9,000, and a tenth of it is 900.00. The 500.00 still on the screen
    // wasn't stored.
    EXPECT_EQ(LoanField(id, "monto || ' ' || reciprocidad"), "9000.00 900.00");
}

// A product's rates of four decimals are the rates its loans are applied for at: the fields show them in cents,
// the loan stores them whole, and saved again as it opens it keeps them; a rate typed over is taken as typed.
TEST_F(PrestamoTest, AProductsRatesOfFourDecimalsAreTheLoansRates)
{
    AdminExec("UPDATE productoa SET tasanormal = 36.1234, tasamoratorio = 72.0051 WHERE producto = 'PI'");
    // The window takes a product's rates from the list in memory, so the list has to be loaded
    // again after the update.
    LoadCatalogProductosA();
    LoanWindow d = Open();
    FillNewApplication(d.get());
    // Shown rounded to two decimals: 36.1234 gives 36.12 and 72.0051 gives 72.01. The second shows
    // that the figure is rounded and not cut, so reading it back from the box would store a higher
    // rate.
    EXPECT_EQ(Utf8(d->TasaNormal()->GetValue()), "36.12");
    EXPECT_EQ(Utf8(d->TasaMoratorio()->GetValue()), "72.01");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    const long id = static_cast<long>(Number("SELECT max(prestamoid) FROM prestamo WHERE clienteid = 15"));
    EXPECT_EQ(LoanField(id, "tasanormal || ' ' || tasamoratorio"), "36.1234 72.0051");

    LoanWindow e = Open(id);
    EXPECT_EQ(Utf8(e->TasaNormal()->GetValue()), "36.12");
    {
        BoxRecorder boxes;
        SendCommand(e.get(), kGuardar);
        // If the save compared the stored 36.1234 with the 36.12 in the box, an untouched loan
        // would look modified and a question would appear here.
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
    }
    EXPECT_EQ(LoanField(id, "tasanormal || ' ' || tasamoratorio"), "36.1234 72.0051");
    // Typed over and back it is the same rate; typed otherwise it is the rate typed.
    Type(e->TasaNormal(), "36.5");
    // The text equals what the box showed on opening, so the rate of four decimals is kept
    // although 36.5 was typed in between. The 72.5 of the next line differs from the 72.01 shown
    // and is stored as typed, as 72.5000.
    Type(e->TasaNormal(), "36.12");
    Type(e->TasaMoratorio(), "72.5");
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(LoanField(id, "tasanormal || ' ' || tasamoratorio"), "36.1234 72.5000");
}
