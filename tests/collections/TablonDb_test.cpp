// The notice board in the database: who may file a notice under which collector, the notices in force the
// bank windows ask for, and the filters of the notice board report.
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/UserTestSupport.h"
#include "support/DemoLogin.h"
#include "support/SecondBranch.h"

namespace {

class TablonDbTest : public UserDbTest
{
protected:
    // The first column of every row of a query on the session, or the server's message as the only entry.
    std::vector<std::string> Column(const std::string& sql, int column = 0)
    {
        std::vector<std::string> out;
        PGresult* r = PQexec(SessionConnection, sql.c_str());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            out.push_back(std::string("ERROR: ") + PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        } else {
            for (int i = 0; i < PQntuples(r); ++i) out.push_back(PQgetvalue(r, i, column));
        }
        PQclear(r);
        return out;
    }
    std::string Clave(int clienteId) const
    {
        return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + std::to_string(clienteId));
    }
};

// A notice the session files; the server's message when it refuses.
std::string Itablon(PGconn* c, const std::string& serie, int cliente = 2, int sucursal = 1)
{
    const std::string sql = "select itablon(" + std::to_string(sucursal) + ", '" + serie + "', " +
                            std::to_string(cliente) + ", '2026-12-14', 'AVISO', 1, '2026-12-31');";
    PGresult* r = PQexec(c, sql.c_str());
    std::string out = PQresultStatus(r) == PGRES_TUPLES_OK ? "ok" : PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
    PQclear(r);
    return out;
}

std::string Utf8Of(const char* latin1) { return std::string(FromLatin1(latin1).utf8_str()); }

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

TEST_F(TablonDbTest, ANoticeIsFiledUnderAnyActiveCollectorByWhoeverHoldsTheBoard)
{
    // The demo collector logs in with the demo password and holds the board.
    PGconn* gestor = ConnectAs("gestor", DemoLogin("LOGIN_PASSWORD"));
    ASSERT_NE(gestor, nullptr);
    // The demo dates some notices from its install day: only the notices filed here are looked at.
    const std::string before = AdminScalar("SELECT coalesce(max(tablonid), 0) FROM tablon");
    EXPECT_EQ(Itablon(gestor, "ADM"), "ok") << "the collector is data of the notice, not the acting user";
    EXPECT_EQ(Itablon(SessionConnection, "GES"), "ok");
    EXPECT_EQ(AdminScalar("SELECT string_agg(serie || ' ' || fecha, ',' ORDER BY tablonid) FROM tablon WHERE tablonid > " +
                          before),
              "ADM 2026-12-14,GES 2026-12-14");

    // Not a user, or a user no longer active, is no collector.
    EXPECT_EQ(Itablon(SessionConnection, "ZZZ"), "El gestor ZZZ no es un usuario activo");
    MakeUser(RoleName("baja"), "baja", "BAJ", 0);
    EXPECT_EQ(Itablon(SessionConnection, "BAJ"), "El gestor BAJ no es un usuario activo");
    const std::string id = AdminScalar("SELECT min(tablonid) FROM tablon");
    PGresult* r = PQexec(SessionConnection, ("select utablon(" + id + ", 1, 'BAJ', 2, '2026-12-14', 'X', 1, '');").c_str());
    EXPECT_EQ(std::string(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)), "El gestor BAJ no es un usuario activo");
    PQclear(r);

    // A user without the board's module may not file one, not even under his own serie.
    const std::string clerk = RoleName("caja");
    MakeUser(clerk, "caja", "CJ2", 1, {301});
    PGconn* caja = ConnectAs(clerk, "caja");
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(Itablon(caja, "CJ2"), Latin1(u8"No tiene acceso a la opción: requiere el módulo 802 Tablón de avisos"));
}

TEST_F(TablonDbTest, TheBankWindowsSeeOnlyANoticeInForceAndNotExpired)
{
    AdminExec("DELETE FROM tablon WHERE clienteid = 3;"
              "INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia) VALUES "
              "(1, 'ADM', 3, current_date - 10, 'VENCIDO', 1, current_date - 1),"
              "(1, 'ADM', 3, current_date - 10, 'SIN MARCA', 0, current_date + 30),"
              "(1, 'ADM', 3, current_date - 10, 'SIN VENCIMIENTO', 1, NULL),"
              "(1, 'ADM', 3, current_date - 10, 'HOY', 1, current_date),"
              "(1, 'ADM', 3, current_date - 10, 'EN VIGOR', 1, current_date + 30);");
    EXPECT_EQ(Column("select texto from ftablon(3) where vigente='VIGENTE' AND FECHAVENCIMIENTO>=CURRENT_DATE;"),
              (std::vector<std::string>{"HOY", "EN VIGOR"}));
    EXPECT_EQ(Column("select vigente from ftablon(3);"),
              (std::vector<std::string>{"VENCIDO", "NO VIGENTE", "VIGENTE", "VIGENTE", "VIGENTE"}));
    // The demo collector's notice has no expiry: in force for the client's file, not for the bank windows.
    EXPECT_EQ(Column("select serie || ' ' || coalesce(fechavencimiento::text, '-') || ' ' || vigente from ftablon(9);"),
              (std::vector<std::string>{"GES - VIGENTE"}));
    EXPECT_TRUE(Column("select texto from ftablon(9) where vigente='VIGENTE' AND FECHAVENCIMIENTO>=CURRENT_DATE;")
                    .empty());
}

TEST_F(TablonDbTest, ReportFiltersByBranchSpanKeysAndPromoter)
{
    AddSecondBranch(m_dbName);
    // Notices of 2031 only, each text naming itself; the clients' keys in ascending order are 2 < 3 < 9.
    AdminExec(Latin1(u8R"SQL(
        INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia) VALUES
          (1, 'ADM', 2, '2031-03-01', 'A', 1, '2099-01-01'),
          (1, 'GES', 9, '2031-03-15', 'B', 1, NULL),
          (2, 'ADM', 3, '2031-04-10', 'C', 0, '2099-01-01'),
          (1, 'GES', 3, '2031-04-30', 'D', 1, '2020-01-01'),
          (1, 'ADM', 2, '2031-05-01', 'E', 1, NULL);
    )SQL"));
    const std::string k2 = Clave(2), k3 = Clave(3), k9 = Clave(9);
    ASSERT_LT(k2, k3);
    ASSERT_LT(k3, k9);
    struct Case
    {
        const char* what;
        std::string args;
        std::vector<std::string> texts;
    } cases[] = {
        {"all branches, all promoters", "0, '2031-01-01', '2031-12-31', '', '', '<TODOS>'", {"A", "E", "C", "D", "B"}},
        {"an empty promoter is all", "0, '2031-01-01', '2031-12-31', '', '', ''", {"A", "E", "C", "D", "B"}},
        {"one branch", "2, '2031-01-01', '2031-12-31', '', '', '<TODOS>'", {"C"}},
        {"the span's ends are in", "0, '2031-03-15', '2031-04-30', '', '', ''", {"C", "D", "B"}},
        {"one promoter", "0, '2031-01-01', '2031-12-31', '', '', 'GES'", {"D", "B"}},
        {"key from", "0, '2031-01-01', '2031-12-31', '" + k3 + "', '', ''", {"C", "D", "B"}},
        {"key to, in lower case with blanks", "0, '2031-01-01', '2031-12-31', '', ' " + Lower(k3) + " ', ''",
         {"A", "E", "C", "D"}},
        {"one key", "1, '2031-01-01', '2031-12-31', '" + k2 + "', '" + k2 + "', 'ADM'", {"A", "E"}},
        {"a promoter who filed nothing", "0, '2031-01-01', '2031-12-31', '', '', 'CJA'", {}},
        {"a span without notices", "0, '2032-01-01', '2032-12-31', '', '', ''", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Column("select * from rtablonavisos(" + c.args + ");", 6), c.texts) << c.what;

    // The columns: collector's name, key, client's name, dates, status and text; by collector, then key.
    PGresult* r = PQexec(SessionConnection,
                         "select * from rtablonavisos(0, '2031-01-01', '2031-12-31', '', '', 'GES');");
    ASSERT_EQ(PQntuples(r), 2);
    EXPECT_EQ(Utf8Of(PQgetvalue(r, 1, 0)), u8"MARTHA LUCÍA REYES CAMPOS");
    EXPECT_EQ(std::string(PQgetvalue(r, 1, 1)), k9);
    EXPECT_EQ(Utf8Of(PQgetvalue(r, 1, 2)), u8"RODRÍGUEZ JIMÉNEZ CARMEN");
    EXPECT_EQ(std::string(PQgetvalue(r, 1, 3)), "2031-03-15");
    EXPECT_TRUE(PQgetisnull(r, 1, 4));
    EXPECT_EQ(std::string(PQgetvalue(r, 1, 5)), "VIGENTE");
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 1)), k3);
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 4)), "2020-01-01");
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 5)), "VENCIDO");
    PQclear(r);
    EXPECT_EQ(Column("select estatus from rtablonavisos(2, '2031-01-01', '2031-12-31', '', '', '');"),
              std::vector<std::string>{"NO VIGENTE"});

    // Separators and line ends of a text become blanks.
    AdminExec("UPDATE tablon SET texto = E'uno|dos\\r\\ntres\\ncuatro' WHERE texto = 'A';");
    EXPECT_EQ(Column("select texto from rtablonavisos(1, '2031-03-01', '2031-03-01', '', '', '');"),
              std::vector<std::string>{"uno dos  tres cuatro"});

    EXPECT_EQ(Column("select * from rtablonavisos(0, '2031-12-31', '2031-01-01', '', '', '');"),
              std::vector<std::string>{"ERROR: La fecha inicial no puede ser mayor que la final"});
}
