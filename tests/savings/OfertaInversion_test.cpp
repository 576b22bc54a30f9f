// An investment between its opening and its running: the funding of an offer whose product was withdrawn, and an
// offer whose funding was cancelled, which keeps the terms its money was held under, as the balances report at
// the days it was held shows them.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "savings/InversionTestSupport.h"

namespace {

// Patrick O'Brien, of the demo.
const int kCliente = 5;

class OfertaInversionTest : public InversionFondeadaTest
{
protected:
    // An offer of the PF product for the client, opened on a day (yyyy-mm-dd) for so many days; its id.
    int Oferta(const std::string& dia, int dias, const char* monto = "10000", const char* tasa = "8.00") const
    {
        return std::stoi(AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, " + std::to_string(kCliente) +
                                     ", 'ADM', 0, 0, '" + dia + "', (date '" + dia + "' + " + std::to_string(dias) +
                                     ")::text, " + monto + ", " + tasa + ", 1, '', 0, 0, 0, 4)"));
    }
    // The funding of an offer at the till on a day, as the teller sends it.
    std::string Fondeo(int id, const std::string& dia) const
    {
        const std::string monto = Of(id, "monto");
        return "SELECT fdeposito(utransaccionid(1), " + std::to_string(kCliente) + ", 0, " +
               std::to_string(id) + ", 'ADM', '" + dia + "', 'PF', " + monto + ", " + monto +
               ", 'DEPOSITO DE INVERSION')";
    }
    // The folio of the contract's latest funding at the till cancelled on a day.
    void CancelaFondeo(int id, const std::string& dia) const
    {
        const std::string folio = AdminScalar(
            "SELECT f.folio FROM movimientocontrato m JOIN folio f ON f.folioid = m.folioid WHERE m.tipo = 'INV' "
            "AND m.contratoid = " + std::to_string(id) + " ORDER BY m.movimientocontratoid DESC LIMIT 1");
        AdminExec("SELECT fcancelafolio('" + dia + "', 'ADM', " + folio + ", 'ERROR DE CAPTURA', 'ADM')");
    }
    // The day so many days after the first day of these tests (20 days ago: the investments they fund still
    // run today, so their fundings may be cancelled).
    std::string Dia(int n) const { return AdminScalar("SELECT (current_date - 20 + " + std::to_string(n) + ")::text"); }
    // The contract as the editor sends it back, with some of its terms changed, and the status it asks for.
    std::string Cambio(int id, const std::map<std::string, std::string>& cambios, int estatus) const
    {
        const char* const columns[] = {"sucursalid", "promotor", "productopid", "clienteid", "nocontrato",
                                       "fechacontrato", "fechavencimiento", "monto", "tasa", "accionvencimiento",
                                       "fechaultimopagointeres", "cuentaeje"};
        std::map<std::string, std::string> v;
        for (const char* c : columns) {
            const auto changed = cambios.find(c);
            v[c] = changed != cambios.end() ? changed->second : Of(id, c);
        }
        return "select ucontrato(" + std::to_string(id) + ", " + v["sucursalid"] + ", '" + v["promotor"] + "', '" +
               v["productopid"] + "', 0, " + v["clienteid"] + ", 'ADM', 0, " + v["nocontrato"] + ", '" +
               v["fechacontrato"] + "', '" + v["fechavencimiento"] + "', " + v["monto"] + ", " + v["tasa"] + ", " +
               v["accionvencimiento"] + ", '" + v["fechaultimopagointeres"] + "', 0, 0, " + v["cuentaeje"] + ", " +
               std::to_string(estatus) + ");";
    }
    std::string Terminos(int id) const
    {
        return Of(id, "concat_ws('|', productopid, fechacontrato, fechavencimiento, fechaultimopagointeres, monto, "
                      "tasa, accionvencimiento, estatuscontratoid)");
    }
    std::string Movimientos(int id) const
    {
        return AdminScalar("SELECT coalesce(string_agg(tipo || ' ' || importe, ', ' ORDER BY movimientocontratoid), "
                           "'') FROM movimientocontrato WHERE contratoid = " + std::to_string(id));
    }
};

} // namespace

// The funding starts the investment: a product withdrawn since the offer was opened starts none at the till, and
// nothing is written.
TEST_F(OfertaInversionTest, AWithdrawnProductIsNotFundedAtTheTill)
{
    const int id = Oferta("2026-03-16", 90);
    AdminExec("UPDATE productop SET activo = false WHERE productopid = 'PF'");
    const std::string polizas = "SELECT count(*) FROM movipoliza";
    const std::string lines = AdminScalar(polizas);
    EXPECT_EQ(Refusal(Fondeo(id, "2026-03-16")), "El producto PF no está activo");
    EXPECT_EQ(Of(id, "estatuscontratoid"), "4");
    EXPECT_EQ(Movimientos(id), "");
    EXPECT_EQ(AdminScalar(polizas), lines);

    AdminExec("UPDATE productop SET activo = true WHERE productopid = 'PF'");
    EXPECT_EQ(Refusal(Fondeo(id, "2026-03-16")), "");
    EXPECT_EQ(Of(id, "estatuscontratoid"), "1");
}

// The balances report at a past day is reckoned on the contract's terms: once a funding was cancelled they stay,
// and the offer may only be cancelled. Each change is refused and leaves the row as it was.
TEST_F(OfertaInversionTest, AnOfferWhoseFundingWasCancelledKeepsItsTerms)
{
    const int id = Oferta(Dia(0), 360);
    AdminExec(Fondeo(id, Dia(0)));
    CancelaFondeo(id, Dia(4));
    ASSERT_EQ(Of(id, "saldo || ' ' || estatuscontratoid"), "0.00 4");
    const std::string terminos = Terminos(id);
    const std::string refusal =
        u8"La inversión " + Of(id, "nocontrato") + u8" tuvo un depósito que se canceló: conserva sus condiciones y "
                                                   u8"solo puede cancelarse";
    const std::map<std::string, std::string> cambios[] = {
        {{"monto", "50000"}},
        {{"tasa", "9.00"}},
        {{"fechacontrato", Dia(9)}, {"fechavencimiento", Dia(369)}, {"fechaultimopagointeres", Dia(9)}},
        {{"fechavencimiento", Dia(180)}},
        {{"accionvencimiento", "3"}},
    };
    for (const auto& c : cambios) {
        SCOPED_TRACE(c.begin()->first);
        EXPECT_EQ(Refusal(Cambio(id, c, 4)), refusal);
        EXPECT_EQ(Terminos(id), terminos);
    }
    // Sent back as it is (its beneficiaries saved, say) it is taken; then cancelled.
    EXPECT_EQ(Refusal(Cambio(id, {}, 4)), "");
    EXPECT_EQ(Terminos(id), terminos);
    EXPECT_EQ(Refusal(Cambio(id, {}, 3)), "");
    EXPECT_EQ(Of(id, "estatuscontratoid"), "3");
}

// Funded, its funding cancelled, funded again: a day of the first funding shows the money held then, from that
// funding's day at the contract's rate; the cancellation's day nothing; the second funding from its own day. The
// deposits at each day say the same.
TEST_F(OfertaInversionTest, TheBalancesAtADayAreThoseOfTheFundingThatHeldTheMoney)
{
    const int id = Oferta(Dia(0), 360);
    AdminExec(Fondeo(id, Dia(0)));
    CancelaFondeo(id, Dia(4));
    AdminExec(Fondeo(id, Dia(7)));
    ASSERT_EQ(Movimientos(id), "INV 10000.00, CIN -10000.00, INV 10000.00");
    ASSERT_EQ(Of(id, "fechacontrato"), Dia(7));
    auto saldos = [&](const std::string& dia) {
        return AdminLines("SELECT fechacontrato, fechavencimiento, fechaultimopagointeres, tasa, monto, diast, diasp, "
                          "interesbruto, isr, interesneto FROM rsaldosinversiones(0, '" + dia + "', '', '', '', '') "
                          "WHERE nocontrato = " + Of(id, "nocontrato"));
    };
    const struct
    {
        int dia;
        std::vector<std::string> filas;
    } cases[] = {
        {2, {Dia(0) + "|" + Dia(360) + "|" + Dia(0) + "|8.00|10000.00|360|2|4.44|0.08|4.36"}},
        {3, {Dia(0) + "|" + Dia(360) + "|" + Dia(0) + "|8.00|10000.00|360|3|6.67|0.13|6.54"}},
        {4, {}},
        {7, {Dia(7) + "|" + Dia(367) + "|" + Dia(7) + "|8.00|10000.00|360|0|0.00|0.00|0.00"}},
        {9, {Dia(7) + "|" + Dia(367) + "|" + Dia(7) + "|8.00|10000.00|360|2|4.44|0.08|4.36"}},
    };
    // The deposits at the day (the regulatory and committee reports) date, term and earn it as that report does.
    auto deposito = [&](const std::string& dia) {
        return AdminLines("SELECT fechaapertura, fechavencimiento, plazo, diasvencimiento, saldo, interesdevengado "
                          "FROM captacion_al('" + dia + "', 0) WHERE contratoid = " + std::to_string(id));
    };
    auto comoSaldos = [&](const std::string& dia) {
        return AdminLines("SELECT fechacontrato, fechavencimiento, diast, fechavencimiento - date '" + dia +
                          "', monto, interesbruto FROM rsaldosinversiones(0, '" + dia + "', '', '', '', '') "
                          "WHERE nocontrato = " + Of(id, "nocontrato"));
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saldos(Dia(c.dia)), c.filas) << c.dia;
        EXPECT_EQ(deposito(Dia(c.dia)), comoSaldos(Dia(c.dia))) << c.dia;
    }
}
