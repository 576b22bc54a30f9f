// The cash desk reports' functions on the fixture day posted at the till: the analytic summary against its
// detail and the posted records, each detail total against its parts, the count against the day's count
// lines, each folio's amount against its transaction, the cancelled folio by status, a folio carrying a payment
// beside its movements, folios cancelled by another user than their teller (with the cash cut's functions), and
// the filters.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "common/Command.h"
#include "reports/cash/CajaReportesTestSupport.h"
#include "support/DemoLogin.h"

namespace {

using CajaReportesDbTest = CajaReportTest;

std::string Analitico(const char* which, int sucursal, const char* desde, const char* hasta, const char* serie)
{
    return FormatCommand((std::string("select * from ranaliticomovs") + which + "(%i, '%s', '%s', '%s' );").c_str(),
                         sucursal, desde, hasta, serie);
}

} // namespace

// Per type, the summary's deposits and withdrawals are the sums of the detail's positive and negative totals;
// each detail total is its parts; the detail adds up to what the day posted; the cancelled deposit's contra
// movement stands beside it under its folio and nets it out.
TEST_F(CajaReportesDbTest, TheSummaryIsItsDetailAndTheDetailIsWhatWasPosted)
{
    ASSERT_NO_FATAL_FAILURE(PostFixtureDay());
    const auto resumen = Rows(Analitico("resumen", 1, "2026-06-15", "2026-06-15", "ADM"));
    const auto detalle = Rows(Analitico("detalle", 1, "2026-06-15", "2026-06-15", "ADM"));
    ASSERT_FALSE(detalle.empty());

    std::map<std::string, std::pair<long long, long long>> porTipo;
    long long total = 0;
    for (const Strings& d : detalle) {
        ASSERT_EQ(d.size(), 15u);
        const long long parts = Cents(d[6]) - Cents(d[7]) + Cents(d[8]) + Cents(d[9]) + Cents(d[10]) - Cents(d[11]) -
                                Cents(d[12]);
        EXPECT_EQ(Cents(d[13]), parts) << d[0] << " folio " << d[3];
        EXPECT_EQ(d[14], "2026-06-15");
        EXPECT_EQ(d[2], "ADM");
        auto& t = porTipo[d[0]];
        (Cents(d[13]) > 0 ? t.first : t.second) += std::llabs(Cents(d[13]));
        total += Cents(d[13]);
    }
    ASSERT_EQ(resumen.size(), porTipo.size());
    for (const Strings& r : resumen) {
        ASSERT_EQ(porTipo.count(r[0]), 1u) << r[0];
        EXPECT_EQ(Cents(r[2]), porTipo[r[0]].first) << r[0];
        EXPECT_EQ(Cents(r[3]), porTipo[r[0]].second) << r[0];
        EXPECT_EQ(Cents(r[4]), Cents(r[2]) - Cents(r[3])) << r[0];
    }
    EXPECT_EQ(total, Cents(AdminScalar("SELECT coalesce(sum(importe), 0) FROM movimientocontrato WHERE fecha = "
                                       "'2026-06-15'")) +
                         Cents(AdminScalar("SELECT coalesce(sum(importe), 0) FROM abonoprestamo WHERE fecha = "
                                           "'2026-06-15'")));

    // The loan payment: its interest and VAT in their columns, its capital under deposit, its invoice.
    int abonos = 0;
    for (const Strings& d : detalle)
        if (d[0] == "ABO") {
            ++abonos;
            EXPECT_EQ(d[3], "4203");
            EXPECT_GT(Cents(d[8]), 0);
            EXPECT_GT(Cents(d[10]), 0);
            EXPECT_EQ(Cents(d[13]), Cents(AdminScalar("SELECT importe FROM abonoprestamo WHERE folioid = (SELECT "
                                                      "folioid FROM folio WHERE folio = 4203)")));
            EXPECT_FALSE(d[4].empty()) << "the payment's invoice";
        }
    EXPECT_EQ(abonos, 1);
    // The cancelled deposit and its contra movement, both under folio 4204.
    std::multiset<std::string> cancelado;
    for (const Strings& d : detalle)
        if (d[3] == "4204") cancelado.insert(d[0] + " " + d[13]);
    EXPECT_EQ(cancelado, (std::multiset<std::string>{"CDE -100.00", "DEP 100.00"}));
    // The tax on the cash deposit under IDE.
    for (const Strings& d : detalle) {
        if (d[0] == "IDE") {
            EXPECT_EQ(Cents(d[12]), -Cents(d[13]));
        }
    }
}

// The supervisor cancels two folios of the teller CAJ, a deposit and a loan payment. The reversing entry gives
// the money back through the teller's till, so the cancellations belong to his cut and his analytic report, not
// to the supervisor's: each teller's reports, less the disbursements into savings (no cash), are what the
// journal moved on his till that day, and the consolidated ones hold both tills.
TEST_F(CajaReportesDbTest, AFolioCancelledByAnotherUserCountsForItsTeller)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    // A till account of his own, so that the journal tells the two tills apart.
    AdminExec("UPDATE usuario SET cuenta = '110102' WHERE serie = 'CAJ'");
    // He posts on the fixture's fixed day, not today: that moves the operation date, module 315.
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('CAJ', 315, 1)");
    ASSERT_NO_FATAL_FAILURE(ReopenSessionAs("cajera"));
    gSerie = "CAJ";
    CopyBounded(AddDeposit(cuenta, "AA", 1000).Serie, "CAJ");
    const double pago = AddPayment(prestamoA, 1);
    CopyBounded(PendingLoanPayments.rbegin()->second.Serie, "CAJ");
    AddCount(15, 1, 1000 + pago);
    const cTransaccion t = Post(1000 + pago);
    const std::vector<std::string> folios = AdminLines(
        "SELECT folio FROM folio WHERE serie = 'CAJ' AND transaccionid = " + Str(t.TransaccionID) + " ORDER BY folio");
    ASSERT_EQ(folios.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(ReopenSessionAs(DemoLogin("LOGIN_USER")));
    gSerie = "ADM";
    for (const std::string& folio : folios) CancelFolio(std::stol(folio), "CAJ");
    ASSERT_EQ(AdminScalar("SELECT string_agg(DISTINCT serie, ',') FROM cancelacionfolio WHERE fecha = '2026-06-15'"),
              "ADM");

    auto caja = [this](const std::string& serie) {
        return Cents(AdminScalar("SELECT coalesce(sum(m.cargo - m.abono), 0) FROM movipoliza m JOIN poliza z ON "
                                 "z.polizaid = m.polizaid WHERE z.fecha = '2026-06-15' AND btrim(m.cuenta) = "
                                 "zcuentacaja('" + serie + "')"));
    };
    ASSERT_EQ(caja("CAJ"), 0) << "taken in and given back";
    // Each report: its command, the column of a row's type and of its signed amount; a detail's serie column.
    struct Informe
    {
        const char* comando;
        size_t importe;
        int serie;
    };
    const Informe informes[] = {
        {"select * from rcortecajaresumen(1, '2026-06-15', '%s' );", 4, -1},
        {"select * from rcortecajadetalle(1, '2026-06-15', '%s' );", 13, 2},
        {"select * from ranaliticomovsresumen(1, '2026-06-15', '2026-06-15', '%s' );", 4, -1},
        {"select * from ranaliticomovsdetalle(1, '2026-06-15', '2026-06-15', '%s' );", 13, 2},
    };
    const std::set<std::string> cancelaciones = {"CAN", "CDE", "CAB"};
    for (const Informe& informe : informes)
        for (const std::string serie : {"CAJ", "ADM", ""}) {
            const std::string comando = FormatCommand(informe.comando, serie.c_str());
            SCOPED_TRACE(comando);
            long long efectivo = 0;
            int canceladas = 0;
            for (const Strings& r : Rows(comando)) {
                // The cut's sub-totals and totals rows have no type.
                if (r[0] != "" && r[0] != "DIS") efectivo += Cents(r[informe.importe]);
                if (cancelaciones.count(r[0]) == 0) continue;
                ++canceladas;
                if (informe.serie >= 0) {
                    EXPECT_EQ(r[informe.serie], "CAJ") << r[0];
                }
            }
            EXPECT_EQ(efectivo, serie.empty() ? caja("CAJ") + caja("ADM") : caja(serie));
            EXPECT_EQ(canceladas > 0, serie != "ADM");
        }
}

// The period's count is the sum of the days' count lines; rtabulacion lists each line with the transaction's
// folio and the cheque's texts.
TEST_F(CajaReportesDbTest, TheCountAddsUpTheDaysCountLines)
{
    ASSERT_NO_FATAL_FAILURE(PostFixtureDay());
    std::map<std::string, long long> porInstrumento;
    for (int dia = 1; dia <= 30; ++dia) {
        const std::string fecha = (dia < 10 ? "2026-06-0" : "2026-06-") + std::to_string(dia);
        for (const Strings& r : Rows(FormatCommand("select * from rtabulacion(%i,'%s','%s');", 1, fecha, "ADM"))) {
            ASSERT_EQ(r.size(), 9u);
            EXPECT_EQ(Cents(r[3]), std::llround(std::stod(r[1]) * std::stod(r[2]) * 100)) << r[4];
            porInstrumento[r[4]] += Cents(r[3]);
            if (r[4] == "CHEQUE") {
                EXPECT_EQ(r[5] + "|" + r[6] + "|" + r[7], "0004711|65501234567|BANCO O'HIGGINS");
                EXPECT_EQ(r[8], "4205");
            }
        }
    }
    const auto tabulacion = Rows(Analitico("tabulacion", 1, "2026-06-01", "2026-06-30", "ADM"));
    ASSERT_EQ(tabulacion.size(), porInstrumento.size());
    for (const Strings& t : tabulacion) EXPECT_EQ(Cents(t[2]), porInstrumento[t[0]]) << t[0];
    EXPECT_EQ(Rows(Analitico("tabulacion", 1, "2026-06-01", "2026-06-30", "ADM")),
              Rows(Analitico("tabulacion", 0, "2026-06-15", "2026-06-15", "")));
    EXPECT_TRUE(Rows(Analitico("tabulacion", 1, "2026-06-16", "2026-06-30", "ADM")).empty());
    EXPECT_TRUE(Rows("select * from rtabulacion(1,'2026-06-15','XYZ');").empty());
}

// Each folio's amount is its transaction's total; the cancelled folio is listed under status 2 (and all) only.
TEST_F(CajaReportesDbTest, FoliosCarryTheirTransactionsTotalAndTheirStatus)
{
    ASSERT_NO_FATAL_FAILURE(PostFixtureDay());
    auto folios = [this](int estatus) {
        std::vector<std::string> out;
        for (const Strings& r : Rows(FormatCommand("select * from rfolios(%i,'%s', '%s','%s', %i);", 1, "2026-06-15",
                                                   "2026-06-15", "ADM", estatus)))
            out.push_back(r[0]);
        return out;
    };
    const std::vector<std::string> todos = {"4201", "4202", "4203", "4204", "4205"};
    EXPECT_EQ(folios(-1), todos);
    EXPECT_EQ(folios(0), todos);
    EXPECT_EQ(folios(1), (std::vector<std::string>{"4201", "4202", "4203", "4205"}));
    EXPECT_EQ(folios(2), std::vector<std::string>{"4204"});

    for (const Strings& r : Rows("select * from rfolios(0,'2026-06-15', '2026-06-15','', 0);")) {
        ASSERT_EQ(r.size(), 7u);
        EXPECT_EQ(r[1], "ADM");
        EXPECT_EQ(r[2], "2026-06-15");
        const std::string transaccion =
            "(SELECT transaccionid FROM folio WHERE serie = 'ADM' AND folio = " + r[0] + ")";
        const long long posted =
            Cents(AdminScalar("SELECT coalesce(sum(importe), 0) FROM movimientocontrato WHERE transaccionid = " +
                              transaccion)) +
            Cents(AdminScalar("SELECT coalesce(sum(importe), 0) FROM abonoprestamo WHERE transaccionid = " + transaccion));
        EXPECT_EQ(Cents(r[6]), posted) << "folio " << r[0];
        EXPECT_EQ(r[3], AdminScalar("SELECT z.numero FROM transaccion t JOIN poliza z USING (polizaid) WHERE "
                                    "t.sucursalid = 1 AND t.transaccionid = " + transaccion));
        EXPECT_FALSE(r[4].empty());
    }
    EXPECT_TRUE(Rows("select * from rfolios(1,'2026-06-15', '2026-06-15','XYZ', 0);").empty());
    EXPECT_TRUE(Rows("select * from rfolios(1,'2026-06-16', '2026-06-18','ADM', 0);").empty());
    EXPECT_EQ(Rows("select * from rfolios(1,'2026-06-15', '2026-06-15','<TODOS>', 2);").size(), 1u);
}

// A folio that carries a loan payment beside its contract movements adds them all up once and names each concept
// once, in order; a folio left with nothing moved is still listed, with no client, concept or amount.
TEST_F(CajaReportesDbTest, AFolioWithAPaymentAndMovementsAndOneWithNothing)
{
    ASSERT_NO_FATAL_FAILURE(PostFixtureDay());
    const std::string sql = "select * from rfolios(1,'2026-06-15', '2026-06-15','ADM', 0);";
    std::map<std::string, Strings> antes;
    for (const Strings& r : Rows(sql)) antes[r[0]] = r;
    ASSERT_EQ(antes.count("4202") + antes.count("4203"), 2u);
    AdminExec("UPDATE abonoprestamo SET folioid = (SELECT folioid FROM folio WHERE serie = 'ADM' AND folio = 4202) "
              "WHERE folioid = (SELECT folioid FROM folio WHERE serie = 'ADM' AND folio = 4203)");

    std::vector<std::string> orden;
    std::map<std::string, Strings> despues;
    for (const Strings& r : Rows(sql)) {
        orden.push_back(r[0]);
        despues[r[0]] = r;
    }
    ASSERT_EQ(orden, (std::vector<std::string>{"4201", "4202", "4203", "4204", "4205"}));
    const Strings& mixto = despues["4202"];
    EXPECT_EQ(Cents(mixto[6]), Cents(antes["4202"][6]) + Cents(antes["4203"][6]));
    EXPECT_EQ(mixto[5], antes["4203"][5] + ", " + antes["4202"][5]);
    EXPECT_EQ(mixto[4], antes["4202"][4]);
    EXPECT_EQ(mixto[3], antes["4202"][3]);
    const Strings& vacio = despues["4203"];
    EXPECT_EQ(vacio[3], antes["4203"][3]) << "its transaction's entry";
    EXPECT_EQ(vacio[4] + "|" + vacio[5], "|");
    EXPECT_EQ(Cents(vacio[6]), 0);
}

// Another branch and another serie stay out of a branch's and a serie's reports; branch 0 and '' take them in.
TEST_F(CajaReportesDbTest, BranchAndSerieFilters)
{
    ASSERT_NO_FATAL_FAILURE(PostFixtureDay());
    AddSecondBranch(m_dbName);
    AdminExec("SELECT fdeposito(500, " + Str(cliente) + ", 0, " + Str(cuenta.contratoID) +
              ", 'TH1', '2026-06-15', 'AA', 300, 0, 'DEPOSITO', 0)");
    auto series = [](const std::vector<Strings>& rows) {
        std::set<std::string> out;
        for (const Strings& r : rows) out.insert(r[2]);
        return out;
    };
    EXPECT_EQ(series(Rows(Analitico("detalle", 1, "2026-06-15", "2026-06-15", ""))), std::set<std::string>{"ADM"});
    EXPECT_EQ(series(Rows(Analitico("detalle", 0, "2026-06-15", "2026-06-15", ""))),
              (std::set<std::string>{"ADM", "TH1"}));
    EXPECT_EQ(series(Rows(Analitico("detalle", 0, "2026-06-15", "2026-06-15", "th1"))), std::set<std::string>{"TH1"});
    EXPECT_TRUE(Rows(Analitico("detalle", 1, "2026-06-16", "2026-06-15", "")).empty()) << "a reversed range";
}

// The demo's day at the till, 22/09/2026: its count with the cheque, the cancelled social share payment netted
// out of the summary, and that folio alone among the cancelled ones.
TEST_F(CajaReportesDbTest, TheDemosDayAtTheTill)
{
    const auto lineas = Rows("select * from rtabulacion(1,'2026-09-22','ADM');");
    ASSERT_EQ(lineas.size(), 7u);
    long long conteo = 0;
    for (const Strings& r : lineas) {
        conteo += Cents(r[3]);
        if (r[4] == "CHEQUE") {
            EXPECT_EQ(r[5] + "|" + r[6] + "|" + r[7], "0012345|0101234567|BBVA MEXICO");
        }
    }
    EXPECT_EQ(conteo, 2500 * 100 - 300 * 100 + 1800 * 100 + 100 * 100);

    std::map<std::string, std::string> saldo;
    for (const Strings& r : Rows(Analitico("resumen", 1, "2026-09-22", "2026-09-22", "ADM"))) saldo[r[0]] = r[4];
    EXPECT_EQ(saldo["DEP"], "4400.00");
    EXPECT_EQ(saldo["RET"], "-300.00");
    EXPECT_EQ(saldo["CDE"], "-100.00");
    const auto cancelados = Rows("select * from rfolios(1,'2026-09-22', '2026-09-22','ADM', 2);");
    ASSERT_EQ(cancelados.size(), 1u);
    EXPECT_EQ(cancelados[0][6], "100.00");
    // The till's folios are those of its count, the cancelled one among them. The demo's postings dated from
    // its install day may add others to the day (a loan paid out, without a count).
    std::set<std::string> delConteo;
    for (const Strings& r : lineas) delConteo.insert(r[8]);
    ASSERT_EQ(delConteo.size(), 4u);
    EXPECT_EQ(delConteo.count(cancelados[0][0]), 1u);
    size_t vigentes = 0;
    for (const Strings& r : Rows("select * from rfolios(1,'2026-09-22', '2026-09-22','ADM', 1);")) {
        EXPECT_NE(r[0], cancelados[0][0]);
        vigentes += delConteo.count(r[0]);
    }
    EXPECT_EQ(vigentes, 3u);
}

// No value of the reports holds the files' separator, CR or LF, whatever the records hold.
TEST_F(CajaReportesDbTest, NoValueHoldsTheSeparatorOrALineBreak)
{
    ASSERT_NO_FATAL_FAILURE(PostFixtureDay());
    AdminExec("UPDATE tabulacion SET texto1 = E'1|2\\r', texto2 = E'A\\nB', texto3 = 'X|Y' WHERE instrumentoid = 16");
    AdminExec("UPDATE cliente SET clave = E'MTZ|00\\n2' WHERE clienteid = " + Str(cliente));
    AdminExec("UPDATE instrumento SET descripcion = 'CHE|QUE' WHERE instrumentoid = 16");
    std::vector<std::vector<Strings>> results = {
        Rows("select * from rtabulacion(1,'2026-06-15','ADM');"),
        Rows(Analitico("tabulacion", 1, "2026-06-15", "2026-06-15", "ADM")),
        Rows(Analitico("detalle", 1, "2026-06-15", "2026-06-15", "ADM")),
        Rows("select * from rfolios(1,'2026-06-15', '2026-06-15','ADM', 0);")};
    int values = 0;
    for (const auto& rows : results)
        for (const Strings& r : rows)
            for (const std::string& v : r) {
                ++values;
                EXPECT_EQ(v.find_first_of("|\r\n"), std::string::npos) << v;
            }
    EXPECT_GT(values, 100);
}
