// The maturity of a tranche loan not paid out yet, after its tranche or its loan's terms change: the loan's
// pagaré and contract print it before the payout.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/cAval.h"
#include "model/cPrestamo.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"

namespace {

cMinistracion Tranche(int32_t number, int y, int m, int d, double amount)
{
    cMinistracion t;
    t.NoMinistracion = number;
    t.SetFecha(cFecha().Set(y, m, d));
    t.Monto = amount;
    t.EstatusID = 2;
    t.Modified = 1;
    return t;
}

} // namespace

class cPrestamoTramosTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        PrestamoAvales.clear();
        PrestamoGarantias.clear();
        PrestamoMinistraciones.clear();
    }

    std::string Scalar(const std::string& sql)
    {
        RunCommand(sql, Echo::None);
        std::string v = ResultValue(0, 0);
        SetSessionResult(nullptr);
        return v;
    }

    // An authorised loan of 12 monthly payments to a demo borrower with a savings account to receive it, in two
    // tranches of 2026.
    cPrestamo NewLoanInTranches()
    {
        cPrestamo p;
        p.SetProducto("PI");
        p.SetGestor("ADM");
        p.SetUsuario("ADM");
        p.GrupoID = 1;
        p.ClienteID = 4;
        p.EstatusID = 2;
        p.FinalidadID = 1;
        p.CondicionPagoID = 1;
        p.Columna12 = 1;
        p.SetNoPrestamo(Scalar("select fprestamosiguiente(0, 'PI');").c_str());
        p.NoAmortizaciones = 12;
        p.TasaNormal = 36;
        p.TasaMoratorio = 72;
        p.SetFechaEntrega(cFecha().Set(2026, 4, 6));
        p.SetFechaPrimerPago(cFecha().Set(2026, 5, 6));
        p.PeriodoDias = 30;
        p.Reciprocidad = 1000;
        p.CalificacionScoring = 650;
        p.Ciclo = 1;
        p.SetPromotor("ADM");
        p.Monto = 10000;
        p.SetFecha(cFecha().Set(2026, 3, 30));
        p.NoSolicitud = std::stoi(Scalar("select fnosolicitudprestamosiguiente(0);"));
        p.TipoIntegrante = 4;
        p.SetDestino("CAPITAL DE TRABAJO");
        p.NoMinistraciones = 2;
        PrestamoMinistraciones[1] = Tranche(1, 2026, 4, 6, 5000);
        PrestamoMinistraciones[2] = Tranche(2, 2026, 6, 1, 5000);
        p.Insert();
        return p;
    }

    std::string Of(int32_t loan) { return "prestamoid = " + std::to_string(loan); }

    // The terms a loan passes to its tranche loans.
    std::string Terms(int32_t loan)
    {
        return AdminScalar("SELECT concat_ws(' ', producto, clasificacioncreditoid, tasanormal, tasamoratorio, "
                           "noamortizaciones, periododias, meses, quincenal, diapago, nopagosgracia) FROM prestamo "
                           "WHERE " + Of(loan));
    }
};

// Moved in the tranche editor, or given other terms with its loan, a tranche loan not paid out yet matures
// where the schedule of its payout on its delivery date will end, not where its first plan ended.
TEST_F(cPrestamoTramosTest, ATrancheLoanNotPaidOutMaturesWhereItsPayoutScheduleEnds)
{
    struct Case
    {
        const char* what;
        std::function<void(cPrestamo&)> change;
        const char* delivery; // the second tranche's after the change
        const char* maturity; // the tranche loan's, from its first plan to its payout
    } cases[] = {
        {"tranche moved", [](cPrestamo&) { PrestamoMinistraciones[2].SetFecha(cFecha().Set(2026, 8, 17)); },
         "2026-08-17", "2027-05-27 2027-08-12"},
        {"more payments", [](cPrestamo& p) { p.NoAmortizaciones = 18; }, "2026-06-01", "2027-05-27 2027-11-23"},
        {"weekly payments", [](cPrestamo& p) { p.PeriodoDias = 7; }, "2026-06-01", "2027-05-27 2026-08-24"},
        {"both in one save",
         [](cPrestamo& p) {
             PrestamoMinistraciones[2].SetFecha(cFecha().Set(2026, 8, 17));
             p.NoAmortizaciones = 18;
         },
         "2026-08-17", "2027-05-27 2028-02-08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrestamoMinistraciones.clear();
        cPrestamo p = NewLoanInTranches();
        const int32_t tranche = PrestamoMinistraciones[2].PrestamoID;
        const std::string planned = AdminScalar("SELECT fechavencimiento FROM prestamo WHERE " + Of(tranche));

        cPrestamo back;
        back.PrestamoID = p.PrestamoID;
        back.Load();
        c.change(back);
        PrestamoMinistraciones[2].Modified = 1;
        back.Modified = 1;
        back.Update();
        const std::string stored = AdminScalar("SELECT fechaentrega || ' ' || fechavencimiento FROM prestamo WHERE " +
                                               Of(tranche));

        RunCommand(FormatCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', '%s', 'AA', 0, 0, %li, 5000);",
                                 c.delivery, tranche),
                   Echo::None);
        SetSessionResult(nullptr);
        const std::string last =
            AdminScalar("SELECT max(fechavencimiento) FROM amortizacion WHERE " + Of(tranche));
        EXPECT_EQ(stored, std::string(c.delivery) + " " + last);
        EXPECT_EQ(planned + " " + last, c.maturity);
    }
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// A tranche loan whose payout is taken back waits again as the tranches not paid out do: on its loan's terms and
// guarantors of that day, changed while it stood paid out, and it is paid out again on them, not on those of its
// first payout.
TEST_F(cPrestamoTramosTest, ATrancheLoanWhosePayoutIsTakenBackIsPaidOutAgainOnItsLoansTermsOfToday)
{
    struct Case
    {
        const char* what;
        std::function<void(cPrestamo&)> change;
        const char* schedule; // instalments and first interest of the payout again
    } cases[] = {
        {"another rate", [](cPrestamo& p) { p.TasaNormal = 30; }, "12 125.00"},
        {"fortnightly payments", [](cPrestamo& p) { p.NoAmortizaciones = 6; p.PeriodoDias = 15; }, "6 75.00"},
        {"the guarantor alone", [](cPrestamo&) {}, "12 150.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrestamoMinistraciones.clear();
        PrestamoAvales.clear();
        cPrestamo p = NewLoanInTranches();
        const int32_t first = PrestamoMinistraciones[1].PrestamoID;
        const int32_t second = PrestamoMinistraciones[2].PrestamoID;
        RunCommand(FormatCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', '2026-04-06', 'AA', 0, 0, %li, "
                                 "5000);",
                                 first),
                   Echo::None);
        SetSessionResult(nullptr);
        const std::string paidOutOn = Terms(first);

        cPrestamo back;
        back.PrestamoID = p.PrestamoID;
        back.Load();
        c.change(back);
        back.Modified = 1;
        back.Update();
        // and, in every case, a guarantor
        cAval guarantor;
        guarantor.EmpresaID = 1;
        guarantor.TipoViviendaID = 1;
        guarantor.SetNombre("PEDRO");
        guarantor.SetPaterno("SANCHEZ");
        guarantor.SetParentesco("HERMANO");
        guarantor.EstadoID = 14;
        guarantor.MunicipioID = 39;
        guarantor.ColoniaID = 120;
        guarantor.PrestamoID = p.PrestamoID;
        guarantor.Insert();
        ASSERT_EQ(Terms(first), paidOutOn) << "paid out, it keeps its terms";
        const std::string lines = "SELECT zlineasiguales(" + std::to_string(p.PrestamoID) + ", %li)";
        ASSERT_EQ(AdminScalar(FormatCommand(lines.c_str(), second)), "t");
        ASSERT_EQ(AdminScalar(FormatCommand(lines.c_str(), first)), "f");

        const std::string folio = AdminScalar("SELECT f.folio FROM movimientocontrato m JOIN folio f USING (folioid) "
                                              "WHERE m.tipo = 'DIS' AND m.referenciaid = " + std::to_string(first));
        RunCommand("select fcanceladispercion('2026-04-06', 'ADM', " + folio + ", 'OTRA CUENTA AA', 'ADM');",
                   Echo::None);
        SetSessionResult(nullptr);
        EXPECT_EQ(Terms(first), Terms(p.PrestamoID));
        EXPECT_EQ(AdminScalar(FormatCommand(lines.c_str(), first)), "t");
        // Its folio and the cancellation name it: the tranche editor keeps it.
        ExpectRaises(
            [&] {
                RunCommand(FormatCommand("SELECT * from dministracion(%li);", PrestamoMinistraciones[1].MinistracionID),
                           Echo::None);
            },
            u8"La ministración 1 tuvo una entrega que se canceló, no se puede eliminar: puede cancelarse");
        const std::string waiting =
            AdminScalar("SELECT fechaentrega || ' ' || fechavencimiento FROM prestamo WHERE " + Of(first));

        RunCommand(FormatCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', '2026-04-06', 'AA', 0, 0, %li, "
                                 "5000);",
                                 first),
                   Echo::None);
        SetSessionResult(nullptr);
        EXPECT_EQ(AdminScalar("SELECT count(*) || ' ' || min(interes) FILTER (WHERE noamortizacion = 1) FROM "
                              "amortizacion WHERE " + Of(first)),
                  c.schedule);
        EXPECT_EQ(waiting, "2026-04-06 " + AdminScalar("SELECT max(fechavencimiento) FROM amortizacion WHERE " +
                                                       Of(first)))
            << "it waited maturing where its payout's schedule ends";
    }
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanDisbursementsConsistent(m_dbName);
}
