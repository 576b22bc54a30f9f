// The monitoring's rules, the alert marks and the alert analysis, and the dollar's rates of a period, on the
// real posting functions.
#include <gtest/gtest.h>
#include "model/ClienteSupport.h"
#include "prevention/MonitoreoTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

const char* const kMarzo = "select * from smonitoreooperaciones(0,'2016-03-01', '2016-03-31');";

// A row as "date|key|type|amount|mark" (the name and the id left out).
Strings Brief(const Strings& rows)
{
    Strings out;
    for (const std::string& row : rows) {
        const Strings f = PldTest::Fields(row);
        out.push_back(f[0] + "|" + f[1] + "|" + f[3] + "|" + f[4] + "|" + f[6]);
    }
    return out;
}

} // namespace

TEST_F(MonitoreoTest, ListsTheOperationsThatMeetEachRuleAndNoOther)
{
    March2016();
    const Strings rows = Rows(kMarzo);
    EXPECT_EQ(Brief(rows), (Strings{"2016-03-04|MTZ000007|DEPOSITO|400.00|0",
                                    "2016-03-10|MTZ000002|DEPOSITO|600.00|0",
                                    "2016-03-14|MTZ000001|DEPOSITO|112500.00|0",
                                    "2016-03-16|MTZ000005|DEPOSITO|1000.00|0",
                                    "2016-03-17|MTZ000005|RETIRO|-250.00|0",
                                    "2016-03-18|MTZ000006|DEPOSITO|2000.00|0"}));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_NE(rows[1].find(Latin1(u8"|PEÑA RAMÍREZ JOSÉ LUIS|")), std::string::npos);
    EXPECT_NE(rows[5].find("|ABARROTES LA GUADALUPANA, S.A. DE C.V.|"), std::string::npos) << "a company by its name";
    EXPECT_NE(rows[1].find("|" + OperationOf(3, "2016-03-10") + "|"), std::string::npos) << "column 5 the operation";

    // The branch: the head office holds them all, another branch none.
    EXPECT_EQ(Rows("select * from smonitoreooperaciones(1,'2016-03-01', '2016-03-31');").size(), 6u);
    EXPECT_TRUE(Rows("select * from smonitoreooperaciones(2,'2016-03-01', '2016-03-31');").empty());
    // Without a dollar amount the cash rule does not apply; without a number of deposits, the count neither.
    Parameters("montousd = 0, abonosperiodo = 0");
    EXPECT_EQ(Brief(Rows(kMarzo)).size(), 4u);
}

// The list holds longer names than the client file (surnames of 40 against 20, given names of 140 against 80, a
// company's name of 140 against 100): a listed name with a longer part matches the client whose file holds it cut
// to its widths. Each case a small cash deposit of its own day, which no other rule takes.
TEST_F(MonitoreoTest, AListedNameLongerThanTheClientFileMatchesTheClientHoldingItCut)
{
    Parameters("montousd = 7500, abonosperiodo = 0");
    MarchRates("20.0000");
    const std::string empresa = "COMERCIALIZADORA E IMPORTADORA DE ABARROTES, SEMILLAS, GRANOS Y PRODUCTOS DEL CAMPO "
                                "DEL SURESTE MEXICANO, S.A. DE C.V.";
    const struct
    {
        const char* what;
        int32_t cliente;
        std::string expediente; // the client's names as the file holds them
        std::string lista;      // the listed entry's nombre, paterno, materno
        bool listed;
    } cases[] = {
        {"a paternal surname of 21, the client's cut at 20", 5,
         "nombre = 'DIEGO', paterno = 'FERNANDEZ DE CEVALLO', materno = 'RAMOS'",
         "'DIEGO', 'FERNANDEZ DE CEVALLOS', 'RAMOS'", true},
        {"a surname the client's file holds shorter than the cut is another name", 5,
         "nombre = 'DIEGO', paterno = 'FERNANDEZ DE CEVALL', materno = 'RAMOS'",
         "'DIEGO', 'FERNANDEZ DE CEVALLOS', 'RAMOS'", false},
        {"given names of 90 and a maternal surname of 21, in small letters and blanks apart", 5,
         "nombre = 'MARIA DE LOS ANGELES GUADALUPE DEL CARMEN DE LA SANTISIMA TRINIDAD DE MONTSERRAT', "
         "paterno = 'LOPEZ', materno = 'FERNANDEZ DE CEVALLO'",
         "'maria de los angeles guadalupe del carmen de la santisima trinidad de montserrat y lourdes', "
         "'lopez', ' fernandez  de cevallos'",
         true},
        {"a company's name of 118, the client's cut at 100", 8, "razonsocial = left('" + empresa + "', 100)",
         "'" + empresa + "', '', ''", true},
    };
    int dia = 1;
    for (const auto& c : cases) {
        AdminExec("UPDATE cliente SET " + c.expediente + " WHERE clienteid = " + Str(c.cliente) +
                  "; INSERT INTO listapld (tipolistapldid, nombre, paterno, materno) VALUES (1, " + c.lista + ")");
        RecordedDeposit(2016, 3, dia, c.cliente, 100, 100);
        const std::string fecha = "2016-03-0" + Str(dia);
        const Strings rows = Rows("select * from smonitoreooperaciones(0,'" + fecha + "', '" + fecha + "');");
        EXPECT_EQ(Brief(rows), c.listed ? Strings{fecha + "|" + AdminScalar("SELECT zcampopld(clave) FROM cliente "
                                                                           "WHERE clienteid = " + Str(c.cliente)) +
                                                  "|DEPOSITO|100.00|0"}
                                        : Strings{})
            << c.what;
        ++dia;
    }
}

// A name pasted from a web page, a document or a spreadsheet cell carries no-break spaces, tabs or line ends
// that look like blanks, on the client's side or the list's: the listed person's operations are still listed.
// Each case a small cash deposit of its own day, which no other rule takes.
TEST_F(MonitoreoTest, BlanksPastedWithANameDoNotHideAListedPerson)
{
    Parameters("montousd = 7500, abonosperiodo = 0");
    MarchRates("20.0000");
    const struct
    {
        const char* what;
        int32_t cliente;
        const char* expediente; // the client's names as the file holds them
        const char* lista;      // the listed entry's nombre, paterno, materno
        bool listed;
    } cases[] = {
        {"a no-break space between the client's given names", 5,
         "nombre = E'JUAN\\u00a0CARLOS', paterno = 'PEREZ', materno = 'LOPEZ'", "'JUAN CARLOS', 'PEREZ', 'LOPEZ'",
         true},
        {"a line end after the client's maternal surname", 5,
         "nombre = 'JUAN CARLOS', paterno = 'PEREZ', materno = E'LOPEZ\\r\\n'", "'JUAN CARLOS', 'PEREZ', 'LOPEZ'",
         true},
        {"a tab before the client's given names", 5,
         "nombre = E'\\tJUAN CARLOS', paterno = 'PEREZ', materno = 'LOPEZ'", "'JUAN CARLOS', 'PEREZ', 'LOPEZ'", true},
        {"a tab between the given names and a no-break space closing the paternal surname", 5,
         "nombre = E'JUAN\\tCARLOS', paterno = E'PEREZ\\u00a0', materno = 'LOPEZ'", "'JUAN CARLOS', 'PEREZ', 'LOPEZ'",
         true},
        {"the entry pasted with no-break spaces, the client typed", 5,
         "nombre = 'JUAN CARLOS', paterno = 'PEREZ', materno = 'LOPEZ'",
         "E'JUAN\\u00a0CARLOS\\u00a0', 'PEREZ', E'\\u00a0LOPEZ'", true},
        {"listed given names of 81 with no-break spaces, the client's cut at 80", 5,
         "nombre = left(repeat('JUAN ', 16), 80), paterno = 'PEREZ', materno = 'LOPEZ'",
         "repeat(E'JUAN\\u00a0', 16) || 'X', 'PEREZ', 'LOPEZ'", true},
        {"a company's name with a no-break space and a line end", 8,
         "razonsocial = E'FERRETERIA\\u00a0EL CLAVO, S.A.\\n'", "'FERRETERIA EL CLAVO, S.A.', '', ''", true},
        {"given names run together are another name", 5,
         "nombre = 'JUANCARLOS', paterno = 'PEREZ', materno = 'LOPEZ'", "'JUAN CARLOS', 'PEREZ', 'LOPEZ'", false},
    };
    int dia = 1;
    for (const auto& c : cases) {
        AdminExec("UPDATE cliente SET " + std::string(c.expediente) + " WHERE clienteid = " + Str(c.cliente));
        const std::string entrada = AdminScalar(
            "INSERT INTO listapld (tipolistapldid, nombre, paterno, materno) VALUES (1, " + std::string(c.lista) +
            ") RETURNING listapldid");
        RecordedDeposit(2016, 3, dia, c.cliente, 100, 100);
        const std::string fecha = "2016-03-" + std::string(dia < 10 ? "0" : "") + Str(dia);
        const std::string clave = AdminScalar("SELECT zcampopld(clave) FROM cliente WHERE clienteid = " +
                                              Str(c.cliente));
        EXPECT_EQ(Brief(Rows("select * from smonitoreooperaciones(0,'" + fecha + "', '" + fecha + "');")),
                  c.listed ? Strings{fecha + "|" + clave + "|DEPOSITO|100.00|0"} : Strings{})
            << c.what;
        AdminExec("DELETE FROM listapld WHERE listapldid = " + entrada);
        ++dia;
    }
}

// An install over a database whose list names were stored by an older install, which kept the blanks a
// pasted name brings: they are stored again as the monitoring now compares them, and the other entries are
// not rewritten.
TEST_F(MonitoreoTest, AnInstallOverAnOlderOneStoresTheListedNamesAgain)
{
    Parameters("montousd = 7500, abonosperiodo = 0");
    MarchRates("20.0000");
    const std::string demo = "SELECT xmin FROM listapld WHERE nombrecompleto LIKE 'ABARROTES LA GUADALUPANA%'";
    const std::string antes = AdminScalar(demo);
    ASSERT_FALSE(antes.empty());
    AdminExec("SET ROLE zelvo_owner; CREATE OR REPLACE FUNCTION zblancospld(ptexto text) RETURNS text "
              "LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(ptexto, '') $$;");
    const std::string entrada = AdminScalar(
        "INSERT INTO listapld (tipolistapldid, nombre, paterno, materno) VALUES (1, E'JUAN\\u00a0CARLOS', 'PEREZ', "
        "E'LOPEZ\\n') RETURNING listapldid");
    AdminExec("UPDATE cliente SET nombre = 'JUAN CARLOS', paterno = 'PEREZ', materno = 'LOPEZ' WHERE clienteid = 5");

    ASSERT_TRUE(InstallOver());
    EXPECT_EQ(AdminScalar("SELECT nombrecompleto || '|' || nombrecliente FROM listapld WHERE listapldid = " + entrada),
              "JUAN CARLOS PEREZ LOPEZ|JUAN CARLOS PEREZ LOPEZ");
    EXPECT_EQ(AdminScalar("SET enable_seqscan = off; SELECT count(*) FROM listapld WHERE nombrecompleto = "
                          "'JUAN CARLOS PEREZ LOPEZ' AND nombrecliente = 'JUAN CARLOS PEREZ LOPEZ'"),
              "1")
        << "its indexes follow";
    EXPECT_EQ(AdminScalar(demo), antes);
    RecordedDeposit(2016, 3, 1, 5, 100, 100);
    EXPECT_EQ(Rows("select * from smonitoreooperaciones(0,'2016-03-01', '2016-03-01');").size(), 1u);
}

TEST_F(MonitoreoTest, TheCashOfLargeOperationsAloneIsTheCashTheyHaveAmongAllOperations)
{
    March2016();
    // A transaction of a small deposit beside a large one keeps both, with the cash the whole count gives them.
    Post(2016, 3, 21, {{'D', 4, 50}, {'D', 5, 150000}}, 100050);
    const std::string todas = "SELECT string_agg(operacionid || ':' || efectivo || ':' || instrumento, ',' ORDER BY "
                              "operacionid) FROM zoperacionespld(0, '2016-03-01', '2016-03-31')";
    const std::string grandes = "SELECT string_agg(operacionid || ':' || efectivo || ':' || instrumento, ',' ORDER "
                                "BY operacionid) FROM zoperacionespld(0, '2016-03-01', '2016-03-31', 112500)";
    EXPECT_EQ(AdminScalar(grandes),
              AdminScalar(todas + " WHERE transaccionid IN (SELECT transaccionid FROM zoperacionespld(0, "
                                  "'2016-03-01', '2016-03-31') WHERE importe >= 112500)"));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM zoperacionespld(0, '2016-03-01', '2016-03-31', 112500)"), "5");
    EXPECT_EQ(AdminScalar(todas.substr(0, todas.find(" FROM")) + " FROM zoperacionespld(0, '2016-03-01', "
                          "'2016-03-31', 0)"),
              AdminScalar(todas));
}

TEST_F(MonitoreoTest, ARefusedMonitoringSaysWhy)
{
    March2016();
    // A cash operation on a day no rate of the six days before covers.
    RecordedDeposit(2016, 4, 8, 2, 100, 100);
    EXPECT_EQ(RaisedText([] {
                  RunCommand("select * from smonitoreooperaciones(0,'2016-04-01', '2016-04-30');", Echo::None);
              }),
              Latin1(u8"No hay tipo de cambio del dólar registrado para el 08/04/2016"));
    AdminExec("DELETE FROM parametropld");
    EXPECT_EQ(RaisedText([] { RunCommand(kMarzo, Echo::None); }),
              Latin1(u8"No se han registrado los parámetros de prevención"));
}

TEST_F(MonitoreoTest, MarksAreStoredWithTheirUserAndTheAnalysisAndTheUnusualReportListThem)
{
    March2016();
    const std::string deposito = OperationOf(3, "2016-03-10");
    const std::string retiro = OperationOf(7, "2016-03-17");
    RunCommand("select * from ualertapld(" + deposito + ", 1);", Echo::None);
    RunCommand("select * from ualertapld(" + retiro + ", 1);", Echo::None);
    RunCommand("select * from ualertapld(" + OperationOf(2, "2016-03-14") + ", 0);", Echo::None);
    SetSessionResult(nullptr);
    EXPECT_EQ(AdminScalar("SELECT alerta || '|' || serie FROM alertapld WHERE operacionid = " + deposito), "1|ADM");
    EXPECT_EQ(Brief(Rows(kMarzo))[1], "2016-03-10|MTZ000002|DEPOSITO|600.00|1");
    EXPECT_EQ(Brief(Rows(kMarzo))[2], "2016-03-14|MTZ000001|DEPOSITO|112500.00|0");

    const Strings analisis = Rows("select * from sanalisisalertas(0,'2016-03-01', '2016-03-31');");
    ASSERT_EQ(analisis.size(), 2u);
    EXPECT_EQ(analisis[0], Latin1(u8"2016-03-10|MTZ000002|PEÑA RAMÍREZ JOSÉ LUIS|DEPOSITO|7007|ADM|600.00"));
    EXPECT_EQ(analisis[1].substr(0, 21), "2016-03-17|MTZ000005|");
    EXPECT_NE(analisis[1].find("|RETIRO|"), std::string::npos);
    EXPECT_EQ(analisis[1].substr(analisis[1].rfind('|')), "|-250.00") << "a withdrawal below zero";
    EXPECT_TRUE(Rows("select * from sanalisisalertas(2,'2016-03-01', '2016-03-31');").empty());
    EXPECT_TRUE(Rows("select * from sanalisisalertas(0,'2016-03-11', '2016-03-16');").empty());

    // The unusual operations report takes the same marks.
    Strings marcadas;
    for (const std::string& row : Report("ropi", 0, "2016-03-01", "2016-03-31"))
        if (row.find("MARCADA COMO ALERTA") != std::string::npos) marcadas.push_back(row.substr(0, row.find('|')));
    EXPECT_EQ(marcadas.size(), 2u);

    // Refused: an operation that does not exist, a mark other than 0 or 1.
    EXPECT_EQ(RaisedText([] { RunCommand("select * from ualertapld(99991, 1);", Echo::None); }),
              Latin1(u8"La operación 99991 no existe"));
    EXPECT_EQ(RaisedText([&] { RunCommand("select * from ualertapld(" + deposito + ", 2);", Echo::None); }),
              Latin1(u8"La marca de alerta de la operación ") + deposito + " debe ser 0 o 1");
    EXPECT_EQ(AdminScalar("SELECT alerta FROM alertapld WHERE operacionid = " + deposito), "1");
}

TEST_F(MonitoreoTest, TheDollarsRatesOfAPeriodAsStored)
{
    Rate("2016-03-14", "18.6543");
    Rate("2016-03-15", "18.7");
    Rate("2016-03-18", "18.8000");
    EXPECT_EQ(Rows("select * from rvalordolar(0,'2016-03-14', '2016-03-31');"),
              (Strings{"2016-03-14|18.6543", "2016-03-15|18.7000", "2016-03-18|18.8000"}));
    EXPECT_EQ(Rows("select * from rvalordolar(2,'2016-03-15', '2016-03-15');"), (Strings{"2016-03-15|18.7000"}))
        << "the institution's rate, whatever the branch";
    EXPECT_TRUE(Rows("select * from rvalordolar(0,'2016-03-19', '2016-03-14');").empty());
}

TEST_F(MonitoreoTest, TheDemosMarchOf2026)
{
    // La Espiga's cash, Ernesto Salgado's eleventh deposit, Valeria Núñez of high risk, and the loan credit and
    // payment of Abarrotes La Guadalupana, on the institution's own list; La Espiga's judged no alert.
    const Strings rows = Rows("select * from smonitoreooperaciones(0,'2026-03-01', '2026-03-31');");
    Strings brief;
    for (const std::string& row : rows) {
        const size_t nombre = row.find('|', row.find('|') + 1) + 1;
        const size_t tipo = row.find('|', nombre) + 1;
        brief.push_back(row.substr(nombre, row.find('|', tipo) - nombre) + "|" + row.substr(row.rfind('|') + 1));
    }
    EXPECT_EQ(brief, (Strings{"ABARROTES LA GUADALUPANA, S.A. DE C.V.|DISPOSICION DE CREDITO|0",
                              "PANIFICADORA LA ESPIGA, S.A. DE C.V.|DEPOSITO|0", "SALGADO ORTIZ ERNESTO|DEPOSITO|0",
                              Latin1(u8"NÚÑEZ AGUILAR VALERIA|DEPOSITO|0"),
                              "ABARROTES LA GUADALUPANA, S.A. DE C.V.|PAGO DE CREDITO|0"}));
    EXPECT_EQ(AdminScalar("SELECT count(*) FILTER (WHERE alerta = 1) || '|' || count(*) FILTER (WHERE alerta = 0) "
                          "FROM alertapld a JOIN movimientocontrato m ON m.movimientocontratoid = a.operacionid / 10 "
                          "WHERE a.operacionid % 10 = 1 AND m.fecha BETWEEN '2026-03-01' AND '2026-03-31'"),
              "1|3");
}
