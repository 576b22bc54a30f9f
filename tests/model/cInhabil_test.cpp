// cInhabil against the database, and the record conventions it shares with every entity.
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "collections/AlertaFixture.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cInhabil.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/SecondBranch.h"

class cInhabilTest : public DbTest
{
};

TEST(cInhabilRecord, ValidateMessagesInOrder)
{
    cInhabil d;
    try { d.Validate(); FAIL(); } catch (const ZelvoError& e) { EXPECT_EQ(e.Text(), "No ha especificado la Sucursal"); }
    d.SucursalID = 1;
    try { d.Validate(); FAIL(); } catch (const ZelvoError& e) { EXPECT_EQ(e.Text(), "No ha especificado el Concepto"); }
    d.SetConcepto("X");
    EXPECT_TRUE(d.Validate());
}

TEST(cInhabilRecord, SettersMarkModifiedOnlyOnChange)
{
    cInhabil d;
    EXPECT_EQ(d.Modified, 0);
    EXPECT_EQ(d.NotFound, 0);
    EXPECT_STREQ(d.Fecha.TextoSQL, "1900-01-01");
    d.SetConcepto("");
    EXPECT_EQ(d.Modified, 0);
    d.SetConcepto("NAVIDAD");
    EXPECT_EQ(d.Modified, 1);
    d.Modified = 0;
    d.SetConcepto("NAVIDAD");
    EXPECT_EQ(d.Modified, 0);
    d.SetFecha(cFecha().Set(1900, 1, 1));
    EXPECT_EQ(d.Modified, 0);
    d.SetFecha(cFecha().Set(2026, 12, 25));
    EXPECT_EQ(d.Modified, 1);
    // An invalid date always counts as a change, even when both are empty.
    cFecha empty;
    empty.Parse("");
    d.SetFecha(empty);
    d.Modified = 0;
    d.SetFecha(empty);
    EXPECT_EQ(d.Modified, 1);
    // A reason longer than the field is cut to 29 bytes, never overflowing.
    std::string longText(80, 'A');
    d.SetConcepto(longText.c_str());
    EXPECT_EQ(std::string(d.Concepto), std::string(29, 'A'));
    cInhabil copy;
    copy.CopyFrom(d);
    EXPECT_STREQ(copy.Concepto, d.Concepto);
    EXPECT_EQ(copy.Modified, 1);
}

TEST_F(cInhabilTest, InsertLoadUpdateDelete)
{
    EchoCapture echo;
    cInhabil d;
    d.SucursalID = 1;
    d.SetFecha(cFecha().Set(2030, 6, 15));
    d.SetConcepto("INVENTARIO ANUAL");
    d.Insert();
    ASSERT_GT(d.InhabilID, 0);
    EXPECT_EQ(d.Modified, 0);
    EXPECT_EQ(d.NotFound, 0);
    EXPECT_EQ(echo.Commands().back(), "select iinhabil(1,'2030-06-15','INVENTARIO ANUAL');");

    cInhabil back;
    back.InhabilID = d.InhabilID;
    back.Load();
    EXPECT_EQ(back.NotFound, 0);
    EXPECT_EQ(back.SucursalID, 1);
    EXPECT_STREQ(back.Fecha.Texto, "15/06/2030");
    EXPECT_STREQ(back.Concepto, "INVENTARIO ANUAL");
    EXPECT_EQ(echo.Commands().back(), "SELECT * FROM sinhabil(" + std::to_string(d.InhabilID) + ");");

    back.SetConcepto("CIERRE");
    back.SetFecha(cFecha().Set(2030, 6, 16));
    back.Update();
    EXPECT_EQ(echo.Commands().back(),
              "select uinhabil(" + std::to_string(d.InhabilID) + ", 1, '2030-06-16', 'CIERRE');");
    cInhabil again;
    again.InhabilID = d.InhabilID;
    again.Load();
    EXPECT_STREQ(again.Concepto, "CIERRE");
    EXPECT_STREQ(again.Fecha.TextoSQL, "2030-06-16");

    again.Delete();
    EXPECT_EQ(echo.Commands().back(), "SELECT * from dinhabil(" + std::to_string(d.InhabilID) + ");");
    cInhabil gone;
    gone.InhabilID = d.InhabilID;
    gone.SetConcepto("SIGUE AQUI");
    gone.Load();
    EXPECT_EQ(gone.NotFound, 1);
    EXPECT_STREQ(gone.Concepto, "SIGUE AQUI"); // other fields keep their values
}

TEST_F(cInhabilTest, OperationsThatSendNothing)
{
    EchoCapture echo;
    cInhabil d;
    d.NotFound = 1;
    d.Insert(); // not modified: nothing sent, nothing validated
    EXPECT_EQ(d.NotFound, 1);
    d.Load(); // id 0
    d.Delete();
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(d.NotFound, 1);
}

TEST_F(cInhabilTest, NeverSetDateIsStoredAs1900)
{
    cInhabil d;
    d.SucursalID = 1;
    d.SetConcepto("SIN FECHA");
    d.Insert();
    cInhabil back;
    back.InhabilID = d.InhabilID;
    back.Load();
    EXPECT_STREQ(back.Fecha.TextoSQL, "1900-01-01");
}

TEST_F(cInhabilTest, DeleteInsideAnOpenTransactionOnlyLowersTheDepth)
{
    cInhabil d;
    d.SucursalID = 1;
    d.SetFecha(cFecha().Set(2030, 7, 15));
    d.SetConcepto("BORRAR");
    d.Insert();
    BeginTransaction();
    d.Delete();
    EXPECT_EQ(TransactionDepth, 1);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_INTRANS);
    RollbackTransaction();
    cInhabil back;
    back.InhabilID = d.InhabilID;
    back.Load();
    EXPECT_EQ(back.NotFound, 0); // the rollback undid the delete
}

TEST_F(cInhabilTest, AFailedSelectRaisesInsteadOfReadingAsNotFound)
{
    cInhabil d;
    d.InhabilID = 1;
    PQfinish(SessionConnection);
    SessionConnection = PQconnectStart("host=/nonexistent");
    EXPECT_THROW(d.Load(), ZelvoError);
    EXPECT_EQ(d.NotFound, 0);
}

TEST_F(cInhabilTest, TheDatabaseRefusesBadDays)
{
    struct { int branch; const char *date, *reason, *message; } cases[] = {
        {0, "2030-01-14", "X", "No ha especificado la Sucursal"},
        {1, "2030-01-14", " ", "No ha especificado el Concepto"},
        {1, "2030-02-30", "X", "Fecha inválida: 2030-02-30"},
        {1, "0000-00-00", "X", "No ha especificado la Fecha"},
        {1, "2026-12-25", "X", "El día 25/12/2026 ya está registrado como inhábil"},
    };
    for (const auto& c : cases) {
        try {
            RunQuery("select iinhabil(%i,'%s','%s');", c.branch, c.date, c.reason);
            ADD_FAILURE() << c.date;
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), Latin1(c.message)) << c.date;
        }
    }
}

// The catalogue's select: NULL and ids below 1 list every day of every branch in id order; an id lists its day.
TEST_F(cInhabilTest, TheSelectOfNullListsEveryDayInIdOrder)
{
    const std::string all = AdminScalar("SELECT string_agg(inhabilid::text, ',' ORDER BY inhabilid) FROM inhabil");
    ASSERT_FALSE(all.empty()) << "the demo has days";
    for (const char* argument : {"null", "0", "-1"}) {
        RunCommand(std::string("select * from sinhabil(") + argument + ");", Echo::None);
        std::string ids;
        for (int r = 0; r < ResultRows(); ++r) ids += (r ? "," : "") + std::string(ResultValue(r, 0));
        EXPECT_EQ(ids, all) << argument;
    }
    const std::string first = all.substr(0, all.find(','));
    RunCommand("select * from sinhabil(" + first + ");", Echo::None);
    ASSERT_EQ(ResultRows(), 1);
    EXPECT_EQ(std::string(ResultValue(0, 0)), first);
    EXPECT_EQ(ResultColumns(), 4);
    SetSessionResult(nullptr);
}

// A day stored through the record moves the due dates of a schedule the loan engine builds afterwards: a
// weekly instalment that falls on it is due the next working day, and the others keep their dates.
TEST_F(cInhabilTest, AScheduleBuiltAfterANewDayMovesTheInstalmentThatFallsOnIt)
{
    const std::string schedule =
        "select * from fsimuladorprestamo(1,'PI', 4000.000000, 3, 7,'2030-06-03', 0, '2030-06-10', 36.000000);";
    const auto dueDates = [&] {
        RunCommand(schedule, Echo::None);
        std::string dates;
        for (int r = 0; r < ResultRows(); ++r) dates += std::string(ResultValue(r, 1)) + " ";
        SetSessionResult(nullptr);
        return dates;
    };
    EXPECT_EQ(dueDates(), "2030-06-10 2030-06-17 2030-06-24 ");

    cInhabil d;
    d.SucursalID = 1;
    d.SetFecha(cFecha().Set(2030, 6, 17));
    d.SetConcepto("ASUETO");
    d.Insert();
    ASSERT_GT(d.InhabilID, 0);
    EXPECT_EQ(dueDates(), "2030-06-10 2030-06-18 2030-06-24 ");
}

// Loans paid out before a day is declared non-working: 4,000.00 in eight weekly instalments
// (collections/AlertaFixture.h), delivered on the last working day at least ten days back, so that the first
// instalment is past and the others are still to come, whatever day the test runs.
class cInhabilPrestamosTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AdminExec(AlertaFixtureFunctions());
        AdminExec(R"SQL(
CREATE FUNCTION zt_autoriza(pcliente int, pentrega date) RETURNS int LANGUAGE sql AS $$
  SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, pcliente, 2, 1, 1, 1, '', 8, 48, 96, pentrega::text, '',
                   (pentrega + 7)::text, 1, 7, 2, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 4000,
                   pentrega::text, 0, 4, '', '', '', '', 'CAPITAL DE TRABAJO', '', 1);
$$;)SQL");
        m_entrega = AdminScalar("SELECT max(d)::date FROM generate_series(current_date - 20, current_date - 10, "
                                "interval '1 day') d WHERE zdiahabil(1, d::date) = d::date");
    }
    void TearDown() override
    {
        if (!m_dbName.empty()) {
            ExpectLedgerConsistent(m_dbName);
            ExpectContractBalancesConsistent(m_dbName);
            ExpectLoanPaymentsConsistent(m_dbName);
            ExpectLoanDisbursementsConsistent(m_dbName);
        }
        DbTest::TearDown();
    }

    // A loan of the client paid out on the delivery day by the teller (the teller's branch is the loan's).
    std::string Prestamo(int cliente, const char* cajero = "ADM") const
    {
        return AdminScalar("SELECT zt_prestamofechas(1, " + std::to_string(cliente) + ", 'ADM', '" + m_entrega +
                           "', date '" + m_entrega + "' + 7, '', '" + cajero + "')");
    }
    // A loan's due dates in instalment order, and its maturity after a '|'.
    std::string Calendario(const std::string& id) const
    {
        return AdminScalar("SELECT string_agg(x.fechavencimiento::text, ' ' ORDER BY x.noamortizacion) || '|' || "
                           "(SELECT p.fechavencimiento FROM prestamo p WHERE p.prestamoid = " + id +
                           ") FROM amortizacion x WHERE x.prestamoid = " + id);
    }
    // The day declared through the record, as the catalogue window saves it: a new day of the head office (or
    // of the branch given), or the stored day given moved to this date (and branch).
    int32_t Declara(const std::string& dia, int32_t inhabilId = 0, int32_t sucursal = 1) const
    {
        cInhabil d;
        d.InhabilID = inhabilId;
        d.Load();
        if (d.SucursalID != sucursal) d.Modified = 1; // as the window's branch choice marks it
        d.SucursalID = sucursal;
        cFecha fecha;
        d.SetFecha(fecha.Parse(dia.c_str()));
        d.SetConcepto("CIERRE DE LA SUCURSAL");
        if (inhabilId > 0) d.Update();
        else d.Insert();
        return d.InhabilID;
    }

    // Two loans paid out on one day, the last working day 9 to 13 days back, so that an instalment's period
    // runs from before today to after it: the first accrued to today by the accrual process, the second not.
    // Returns the day that instalment falls due.
    std::string DevengadoYSinDevengar(std::string& devengado, std::string& sinDevengar) const
    {
        const std::string entrega = AdminScalar("SELECT max(d)::date FROM generate_series(current_date - 13, "
                                                "current_date - 9, interval '1 day') d WHERE zdiahabil(1, d::date) = "
                                                "d::date");
        const auto presta = [&](int cliente) {
            return AdminScalar("SELECT zt_prestamofechas(1, " + std::to_string(cliente) + ", 'ADM', '" + entrega +
                               "', date '" + entrega + "' + 7)");
        };
        devengado = presta(12);
        sinDevengar = presta(6);
        RunCommand("select * from devengaprestamo(" + devengado + ");", Echo::None);
        SetSessionResult(nullptr);
        const std::string dia = AdminScalar("SELECT x.fechavencimiento FROM amortizacion x WHERE x.prestamoid = " +
                                            devengado + " AND x.fechavencimiento > current_date AND (SELECT "
                                            "y.fechavencimiento FROM amortizacion y WHERE y.prestamoid = x.prestamoid "
                                            "AND y.noamortizacion = x.noamortizacion - 1) < current_date");
        EXPECT_EQ(AdminScalar("SELECT fechadevengo = current_date FROM prestamo WHERE prestamoid = " + devengado), "t");
        EXPECT_EQ(Calendario(sinDevengar), Calendario(devengado));
        return dia;
    }

    std::string m_entrega;
};

// A day the head office declares closed after its loans were paid out: the open instalments due on it that
// are still to come move to the next working day, as a schedule built knowing the day would have them, and
// the loan's maturity stays its last due date. A day already gone, a settled loan and another branch's loan
// keep their dates.
TEST_F(cInhabilPrestamosTest, ADayDeclaredLaterMovesTheBranchsOpenInstalmentsStillToComeDueOnIt)
{
    const std::string abierto = Prestamo(12);
    const std::string liquidado = Prestamo(6);
    AdminExec("SELECT zt_liquida(" + liquidado + ", '" + m_entrega + "')");
    AddSecondBranch(m_dbName);
    AdminExec("UPDATE cliente SET sucursalid = 2 WHERE clienteid = 7");
    const std::string otraSucursal = Prestamo(7, SecondBranch::Serie);
    ASSERT_EQ(AdminScalar("SELECT string_agg(sucursalid || ' ' || estatusprestamoid, ',' ORDER BY prestamoid) FROM "
                          "prestamo WHERE prestamoid IN (" + abierto + ", " + liquidado + ", " + otraSucursal + ")"),
              "1 3,1 6,2 3");

    const auto dueDate = [&](const std::string& where) {
        return AdminScalar("SELECT x.fechavencimiento FROM amortizacion x WHERE x.prestamoid = " + abierto + " AND " +
                           where);
    };
    const std::string pasado = dueDate("x.noamortizacion = 1 AND x.fechavencimiento < current_date");
    // The first one to come on which the other two loans fall due as well, then the next, then the last.
    const std::string proximo = AdminScalar(
        "SELECT min(x.fechavencimiento) FROM amortizacion x WHERE x.prestamoid = " + abierto +
        " AND x.fechavencimiento > current_date AND (SELECT count(*) FROM amortizacion y WHERE y.prestamoid IN (" +
        liquidado + ", " + otraSucursal + ") AND y.fechavencimiento = x.fechavencimiento) = 2");
    ASSERT_FALSE(pasado.empty());
    ASSERT_FALSE(proximo.empty());
    const std::string siguiente = dueDate("x.fechavencimiento > '" + proximo + "' ORDER BY x.noamortizacion LIMIT 1");
    const std::string ultimo = dueDate("x.noamortizacion = 8");
    ASSERT_LT(siguiente, ultimo);
    const std::string otros = Calendario(liquidado) + " " + Calendario(otraSucursal);

    struct Case
    {
        const char* what;
        std::string dia;
        bool moves;
        bool editsTheFirstDay; // uinhabil on the day the first case stored, instead of a new day
    };
    const Case cases[] = {
        {"a day already gone", pasado, false, false},
        {"the next due date", proximo, true, false},
        {"the day gone changed to a later due date", siguiente, true, true},
        {"the last due date, with the maturity", ultimo, true, false},
    };
    int32_t first = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string expected = Calendario(abierto);
        const int32_t id = Declara(c.dia, c.editsTheFirstDay ? first : 0);
        ASSERT_GT(id, 0);
        if (!first) first = id;
        if (c.moves) {
            const std::string movido = AdminScalar("SELECT zdiahabil(1, '" + c.dia + "')");
            ASSERT_GT(movido, c.dia);
            for (size_t at; (at = expected.find(c.dia)) != std::string::npos;) expected.replace(at, c.dia.size(), movido);
        }
        EXPECT_EQ(Calendario(abierto), expected);
        EXPECT_EQ(Calendario(liquidado) + " " + Calendario(otraSucursal), otros);
    }

    // Paid on the working day after the closed one, the instalment is not late.
    const std::string movido = AdminScalar("SELECT zdiahabil(1, '" + proximo + "')");
    EXPECT_EQ(AdminScalar("SELECT concat_ws('|', d.vencida, d.moratorio, d.diasatraso) FROM zadeudo(" + abierto +
                          ", '" + movido + "') d WHERE d.fechavencimiento = '" + movido + "'"),
              "t|0.00|0");
}

// A day that stops being non-working, deleted or changed to another date or branch, gives back the instalments
// it moved: they are due on the day their schedule gives again, another closed day on the way still counting,
// and a day corrected to the next one moves that day's own instalments once, not those it had moved there.
// Two loans, one due weekly on a day D, the other on D + 1, D + 2 a working day too; each case takes a week.
TEST_F(cInhabilPrestamosTest, ADayThatStopsBeingNonWorkingGivesBackTheInstalmentsItMoved)
{
    const std::string entrega = AdminScalar(
        "SELECT max(d)::date FROM generate_series(current_date - 20, current_date - 10, interval '1 day') d WHERE "
        "extract(isodow FROM d) <= 4 AND zdiahabil(1, d::date) = d::date AND zdiahabil(1, d::date + 1) = d::date + 1");
    ASSERT_FALSE(entrega.empty());
    const std::string primero =
        AdminScalar("SELECT zt_prestamofechas(1, 12, 'ADM', '" + entrega + "', date '" + entrega + "' + 7)");
    const std::string segundo =
        AdminScalar("SELECT zt_prestamofechas(1, 6, 'ADM', date '" + entrega + "' + 1, date '" + entrega + "' + 8)");
    AddSecondBranch(m_dbName);
    const std::string semanas = AdminScalar(
        "SELECT string_agg(x.fechavencimiento::text, ' ' ORDER BY x.fechavencimiento) FROM amortizacion x WHERE "
        "x.prestamoid = " + primero + " AND x.fechavencimiento > current_date AND EXISTS (SELECT 1 FROM amortizacion "
        "y WHERE y.prestamoid = " + segundo + " AND y.fechavencimiento = x.fechavencimiento + 1) AND "
        "(SELECT bool_and(zdiahabil(1, x.fechavencimiento + k) = x.fechavencimiento + k) FROM generate_series(0, 2) k)");
    const auto dia = [&](const std::string& d, int n) { return AdminScalar("SELECT date '" + d + "' + " + std::to_string(n)); };
    const auto cambia = [](std::string calendario, const std::string& de, const std::string& a) {
        for (size_t at; de != a && (at = calendario.find(de)) != std::string::npos;) calendario.replace(at, de.size(), a);
        return calendario;
    };

    // Each step acts on D + dia: '+' declares it, '>' moves the day declared at that step to D + 1, '@' moves
    // it to the second branch, '-' deletes it. Then the first loan is due on D + primero, the second on
    // D + 1 + segundo.
    struct Paso
    {
        char accion;
        int dia;
    };
    struct Case
    {
        const char* what;
        std::vector<Paso> pasos;
        int primero;
        int segundo;
    };
    const Case cases[] = {
        {"declared by mistake and corrected to the next day", {{'+', 0}, {'>', 0}}, 0, 1},
        {"declared by mistake and deleted", {{'+', 0}, {'-', 0}}, 0, 0},
        {"declared for the wrong branch and moved to the right one", {{'+', 0}, {'@', 0}}, 0, 0},
        {"two days in a row, the first deleted", {{'+', 0}, {'+', 1}, {'-', 0}}, 0, 1},
        {"two days in a row, the second deleted", {{'+', 0}, {'+', 1}, {'-', 1}}, 1, 0},
    };
    std::istringstream semana(semanas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string d;
        ASSERT_TRUE(semana >> d) << "not enough weeks to come: " << semanas;
        const std::string primeroAntes = Calendario(primero);
        const std::string segundoAntes = Calendario(segundo);
        std::map<int, int32_t> declarados;
        for (const Paso& p : c.pasos) {
            if (p.accion == '+') {
                declarados[p.dia] = Declara(dia(d, p.dia));
                ASSERT_GT(declarados[p.dia], 0);
            } else if (p.accion == '>') {
                Declara(dia(d, 1), declarados[p.dia]);
            } else if (p.accion == '@') {
                Declara(dia(d, p.dia), declarados[p.dia], SecondBranch::SucursalID);
            } else {
                cInhabil borrado;
                borrado.InhabilID = declarados[p.dia];
                borrado.Delete();
            }
        }
        EXPECT_EQ(Calendario(primero), cambia(primeroAntes, d, dia(d, c.primero)));
        EXPECT_EQ(Calendario(segundo), cambia(segundoAntes, dia(d, 1), dia(d, 1 + c.segundo)));
    }
}

// An instalment paid ahead keeps its due date when the branch closes that day later (it owes nothing then). Its
// payment cancelled, it is open again on a closed day: it moves off it as the other loan's open one did, so that
// paid the next working day it is not late, and goes back with it once the day is deleted.
TEST_F(cInhabilPrestamosTest, AnInstalmentPaidAheadAndOpenedAgainByACancelledPaymentMovesOffADayClosedSince)
{
    const std::string pagado = Prestamo(12);
    const std::string abierto = Prestamo(6);
    const std::string antes = Calendario(pagado);
    ASSERT_EQ(Calendario(abierto), antes);
    const std::string no = AdminScalar("SELECT min(noamortizacion) FROM amortizacion WHERE prestamoid = " + pagado +
                                       " AND fechavencimiento > current_date");
    ASSERT_FALSE(no.empty());
    const std::string instalment = " FROM amortizacion WHERE prestamoid = " + pagado + " AND noamortizacion = " + no;
    const std::string dia = AdminScalar("SELECT fechavencimiento" + instalment);
    // What is due today and that instalment in full, paid at the till today.
    AdminScalar("SELECT fabonoprestamo(utransaccionid(1), 12, 0, 0, " + pagado + ", 'ADM', current_date::text, "
                "c, i, m, v, c + i + m + v + o, c + i + m + v + o, 0, 0, 0, 0, o, '', " + no + ") FROM (SELECT "
                "sum(capital) c, sum(interes) i, sum(moratorio) m, sum(iva) v, sum(otros) o FROM zadeudo(" + pagado +
                ", current_date, " + no + ") WHERE noamortizacion <= " + no + ") d");
    ASSERT_EQ(AdminScalar("SELECT estatus" + instalment), "2");
    const std::string folio = AdminScalar("SELECT f.folio FROM abonoprestamo b JOIN folio f USING (folioid) WHERE "
                                          "b.prestamoid = " + pagado + " ORDER BY b.abonoprestamoid DESC LIMIT 1");

    const int32_t cierre = Declara(dia);
    ASSERT_GT(cierre, 0);
    const std::string movido = AdminScalar("SELECT zdiahabil(1, '" + dia + "')");
    ASSERT_GT(movido, dia);
    std::string movidos = antes;
    for (size_t at; (at = movidos.find(dia)) != std::string::npos;) movidos.replace(at, dia.size(), movido);
    EXPECT_EQ(Calendario(abierto), movidos);
    EXPECT_EQ(Calendario(pagado), antes);

    EXPECT_EQ(AdminScalar("SELECT fcancelafolio(current_date::text, 'ADM', " + folio + ", 'ERROR DE CAPTURA', 'ADM') "
                          "> 0"),
              "t");
    EXPECT_EQ(AdminScalar("SELECT estatus || ' ' || fechaprogramada" + instalment), "0 " + dia);
    EXPECT_EQ(Calendario(pagado), movidos);
    EXPECT_EQ(AdminScalar("SELECT concat_ws('|', d.vencida, d.moratorio, d.diasatraso) FROM zadeudo(" + pagado +
                          ", '" + movido + "') d WHERE d.noamortizacion = " + no),
              "t|0.00|0");

    cInhabil borrado;
    borrado.InhabilID = cierre;
    borrado.Delete();
    EXPECT_EQ(Calendario(pagado), antes);
    EXPECT_EQ(Calendario(abierto), antes);
}

// A loan paid out while the day is declared: the declaration waits for the disbursement and moves the
// instalment it wrote on that day.
TEST_F(cInhabilPrestamosTest, ADayDeclaredWhileALoanIsPaidOutWaitsForItAndMovesItsInstalment)
{
    const std::string id = AdminScalar("SELECT zt_autoriza(12, '" + m_entrega + "')");
    PGconn* teller = OpenConnection(true);
    ExecOn(teller, "BEGIN"); // the teller's, open until the declaration waits on it
    EXPECT_EQ(ExecOn(teller, "SELECT * FROM fdispersacredito(0, 12, 0, 0, 'ADM', '" + m_entrega + "', 'AA', 0, 0, " +
                                 id + ", 4000)").rfind("ERROR", 0),
              std::string::npos);
    const std::string dia = ExecOn(teller, "SELECT min(fechavencimiento) FROM amortizacion WHERE prestamoid = " + id +
                                               " AND fechavencimiento > current_date");
    if (dia.empty() || dia.rfind("ERROR", 0) == 0) {
        PQfinish(teller);
        FAIL() << "no instalment to come: " << dia;
    }
    PGconn* admin = OpenConnection();
    SqlOutcome o;
    std::thread t([&] { o = RunOn(admin, "select iinhabil(1, '" + dia + "', 'CIERRE DE LA SUCURSAL');"); });
    EXPECT_TRUE(WaitsOnLock(admin));
    ExecOn(teller, "COMMIT");
    t.join();
    PQfinish(admin);
    PQfinish(teller);

    EXPECT_TRUE(o.ok) << o.text;
    const std::string movido = AdminScalar("SELECT zdiahabil(1, '" + dia + "')");
    EXPECT_GT(movido, dia);
    EXPECT_EQ(AdminScalar("SELECT count(*) FILTER (WHERE fechavencimiento = '" + dia + "') || ' ' || "
                          "count(*) FILTER (WHERE fechavencimiento = '" + movido + "') FROM amortizacion WHERE "
                          "prestamoid = " + id),
              "0 1");
    EXPECT_EQ(AdminScalar("SELECT p.fechavencimiento = max(x.fechavencimiento) FROM prestamo p JOIN amortizacion x "
                          "ON x.prestamoid = p.prestamoid WHERE p.prestamoid = " + id + " GROUP BY p.fechavencimiento"),
              "t");
}

// A day declared on the due date of an instalment whose period the accrual process has already booked days
// of: that instalment keeps its date, so the days booked keep the amounts the ledger has for them. The same
// instalment of a loan not accrued yet moves, and so does the accrued loan's next one, not started.
TEST_F(cInhabilPrestamosTest, AnInstalmentWithBookedAccrualKeepsItsDueDateAndItsBookedDays)
{
    std::string devengado, sinDevengar;
    const std::string dia = DevengadoYSinDevengar(devengado, sinDevengar);
    ASSERT_FALSE(dia.empty());
    ASSERT_FALSE(HasFailure());
    const std::string siguiente = AdminScalar("SELECT min(fechavencimiento) FROM amortizacion WHERE prestamoid = " +
                                              devengado + " AND fechavencimiento > '" + dia + "'");
    ASSERT_FALSE(siguiente.empty());
    // Each booked day as the reports show it, and what the instalments hold booked.
    const auto devengos = [&] {
        return AdminScalar("SELECT string_agg(z.fecha || ' ' || z.noamortizacion || ' ' || z.interes || ' ' || "
                           "z.acumulado, ',' ORDER BY z.fecha, z.noamortizacion) FROM prestamo p, "
                           "zdevengos(p.fechaentrega, p.fechadevengo) z WHERE p.prestamoid = " + devengado +
                           " AND z.prestamoid = p.prestamoid") +
               "|" + AdminScalar("SELECT sum(interesdevengado + interesorden) FROM amortizacion WHERE prestamoid = " +
                                 devengado);
    };
    const std::string antes = devengos();
    ASSERT_EQ(AdminScalar("SELECT count(*) > 0 FROM prestamo p, zdevengos(p.fechaentrega, p.fechadevengo) z JOIN "
                          "amortizacion x ON x.amortizacionid = z.amortizacionid WHERE p.prestamoid = " + devengado +
                          " AND z.prestamoid = p.prestamoid AND x.fechavencimiento = '" + dia + "'"),
              "t")
        << antes;

    struct Case
    {
        const char* what;
        std::string dia;
        bool movesDevengado;
        bool movesSinDevengar;
    };
    const Case cases[] = {
        {"the due date of the instalment with days booked", dia, false, true},
        {"the next due date, whose period has not started", siguiente, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string devengadoEsperado = Calendario(devengado);
        std::string sinDevengarEsperado = Calendario(sinDevengar);
        ASSERT_GT(Declara(c.dia), 0);
        const std::string movido = AdminScalar("SELECT zdiahabil(1, '" + c.dia + "')");
        ASSERT_GT(movido, c.dia);
        for (auto [calendario, moves] : {std::pair{&devengadoEsperado, c.movesDevengado},
                                         std::pair{&sinDevengarEsperado, c.movesSinDevengar}})
            for (size_t at; moves && (at = calendario->find(c.dia)) != std::string::npos;)
                calendario->replace(at, c.dia.size(), movido);
        EXPECT_EQ(Calendario(devengado), devengadoEsperado);
        EXPECT_EQ(Calendario(sinDevengar), sinDevengarEsperado);
        EXPECT_EQ(devengos(), antes);
    }
}

// While a day is being saved, only the loans it moves and the authorised ones (a payout may be building
// their schedule) are held: a payment of any other loan of the branch goes on.
TEST_F(cInhabilPrestamosTest, SavingADayHoldsOnlyTheLoansItMoves)
{
    std::string devengado, sinDevengar;
    const std::string dia = DevengadoYSinDevengar(devengado, sinDevengar);
    ASSERT_FALSE(dia.empty());
    const std::string autorizado = AdminScalar("SELECT zt_autoriza(7, '" + m_entrega + "')");
    const std::string otro = AdminScalar(
        "SELECT min(p.prestamoid) FROM prestamo p WHERE p.sucursalid = 1 AND p.estatusprestamoid IN (3, 4) AND "
        "p.prestamoid NOT IN (" + devengado + ", " + sinDevengar + ") AND NOT EXISTS (SELECT 1 FROM amortizacion x "
        "WHERE x.prestamoid = p.prestamoid AND x.fechavencimiento = '" + dia + "')");
    ASSERT_FALSE(autorizado.empty());
    ASSERT_FALSE(otro.empty());

    PGconn* admin = OpenConnection();
    PGconn* teller = OpenConnection(true);
    ExecOn(admin, "BEGIN");
    const std::string declared = ExecOn(admin, "select iinhabil(1, '" + dia + "', 'CIERRE DE LA SUCURSAL');");
    EXPECT_EQ(declared.rfind("ERROR", 0), std::string::npos) << declared;
    const struct
    {
        const char* what;
        std::string id;
        bool held;
    } cases[] = {
        {"the loan it moves", sinDevengar, true},
        {"an authorised loan", autorizado, true},
        {"a loan whose instalment on the day has days booked", devengado, false},
        {"a loan with nothing due on the day", otro, false},
    };
    for (const auto& c : cases) {
        const std::string r = ExecOn(teller, "SELECT prestamoid FROM prestamo WHERE prestamoid = " + c.id +
                                                 " FOR UPDATE NOWAIT");
        EXPECT_EQ(r.rfind("ERROR", 0) == 0, c.held) << c.what << ": " << r;
    }
    ExecOn(admin, "COMMIT");
    PQfinish(teller);
    PQfinish(admin);
}
