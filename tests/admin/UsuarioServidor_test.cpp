// What a login role can do on its own, outside the program (as with psql): without the users module it
// changes no user or role, reads no table but the one the program selects from, and reads only its own
// access log.
#include "model/UserTestSupport.h"
#include <gtest/gtest.h>
#include <string>

// Each test creates its roles with MakeUser, logs in as one of them through ConnectAs and sends
// SQL straight to the server functions. ServerRefusal gives back the text of the error, which is
// compared with the exact message expected. The clerk's connection makes the attempts, while
// AdminScalar and fresh logins check that the stored rows and passwords are unchanged.
class UsuarioServidorTest : public UserDbTest
{
};

TEST_F(UsuarioServidorTest, ARoleWithoutTheUsersModuleChangesNoUserAndReadsNoTable)
{
    const std::string clerk = RoleName("clk"), victim = RoleName("vic");
    // The clerk holds modules 108 and 301 but not 102, the one the refusal names, so the missing
    // module is what stops the calls below.
    MakeUser(clerk, "clerkpass", "CLK", 1, {108, 301});
    MakeUser(victim, "victima", "VIC", 1, {301});
    PGconn *c = ConnectAs(clerk, "clerkpass");
    ASSERT_NE(c, nullptr);

    // The expected text is converted to Latin-1 because its accented letters must match the
    // server's reply byte for byte.
    const std::string noModule = Latin1("No tiene acceso a la opción: requiere el módulo 102 Catálogo de usuarios");
    const std::string calls[] = {
        "select * from iusuarioenpostgresc('" + RoleName("nvo") + "', 'x', '', '')",
        "select * from uusuarioenpostgresc('" + victim + "', 'robada', '', '')",
        "select iusuarioc('9', 1, 0, 1, '110101', '" + victim + "', 'X', 0, 0, '', 1)",
        "select * from dusuario('VIC')",
    };
    for (const std::string &sql : calls)
        EXPECT_EQ(ServerRefusal(c, sql), noModule) << sql;
    // One row, VIC's, must remain: a row added under '9' would make the count 2, and losing VIC
    // would make it 0.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM usuario WHERE serie IN ('9', 'VIC')"), "1");
    EXPECT_NE(ConnectAs(victim, "victima"), nullptr) << "the password is the one it had";

    // No table of the schema can be read, but the one the program selects from directly.
    EXPECT_EQ(AdminScalar("SELECT string_agg(c.relname, ',' ORDER BY c.relname) FROM pg_class c JOIN pg_namespace n "
                          "ON n.oid = c.relnamespace WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'p') "
                          "AND has_table_privilege('" +
                          clerk + "', c.oid, 'SELECT')"),
              "ocupacion");
    // The query above reads the recorded privileges; this loop runs real selects, and the refusal
    // must contain PostgreSQL's own "permission denied".
    for (const char *table : {"usuario", "permisomodulo", "logacceso"})
        EXPECT_NE(ServerRefusal(c, std::string("select * from ") + table).find("permission denied"), std::string::npos)
            << table;
}

TEST_F(UsuarioServidorTest, AUserReadsItsOwnAccessLogAndOnlyTheUsersModuleReadsAnothers)
{
    const std::string clerk = RoleName("clk");
    MakeUser(clerk, "clerkpass", "CLK", 1, {108});
    // Both rows fall inside the May range queried below, so getting one row back shows that the
    // serie filters them, not the dates.
    AdminExec("INSERT INTO logacceso (serie, usuarioid, fechahora, moduloid, acceso) VALUES "
              "('CLK', '" +
              clerk +
              "', '2031-05-20 10:11:12', 108, 1), "
              "('ADM', 'administrador', '2031-05-20 10:11:13', 102, 1)");
    PGconn *c = ConnectAs(clerk, "clerkpass");
    ASSERT_NE(c, nullptr);
    PGresult *r = PQexec(c, "select * from rlogacceso('CLK', '2031-05-01', '2031-05-31')");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    // This must hold before row 0 is read.
    ASSERT_EQ(PQntuples(r), 1);
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 1)), "2031-05-20 10:11:12");
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 2)), "108 Cambio de password");
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 3)), "1");
    PQclear(r);
    EXPECT_EQ(ServerRefusal(c, "select * from rlogacceso('ADM', '2031-05-01', '2031-05-31')"),
              "No tiene permiso para consultar los accesos de otro usuario");

    PGconn *admin = ConnectAs(DemoLogin("LOGIN_USER"), DemoLogin("LOGIN_PASSWORD"));
    ASSERT_NE(admin, nullptr);
    r = PQexec(admin, "select * from rlogacceso('CLK', '2031-05-01', '2031-05-31')");
    // PQntuples gives 0 for an error result, so a refusal would fail here and print the server's
    // message.
    EXPECT_EQ(PQntuples(r), 1) << PQresultErrorMessage(r);
    PQclear(r);
}

TEST_F(UsuarioServidorTest, APasswordChangeIsForTheCallersOwnSerieOnlyAndAnInactiveUserMakesNone)
{
    const std::string clerk = RoleName("clk"), inactive = RoleName("off");
    MakeUser(clerk, "clerkpass", "CLK", 1, {108});
    MakeUser(inactive, "offpass", "OFF", 0, {108}); // a hand-made row: its role still logs in
    // The current password given is CLK's real one, so a refusal cannot be put down to a wrong
    // password.
    const std::string change = "select * from ucambiopasswordc(1, 'CLK', 'clerkpass', 'robada', 'robada')";

    // Another user's serie, by a user without the users module and by the administrator who holds it.
    for (const std::string &who : {std::string("OFF"), DemoLogin("LOGIN_USER")}) {
        PGconn *c = who == "OFF" ? ConnectAs(inactive, "offpass") : ConnectAs(who, DemoLogin("LOGIN_PASSWORD"));
        ASSERT_NE(c, nullptr) << who;
        const std::string refusal = ServerRefusal(c, change);
        // OFF breaks two rules, being inactive and naming another's serie; the message expected is
        // the one about inactivity.
        if (who == "OFF")
            EXPECT_EQ(refusal, "El usuario de base de datos " + inactive + " no es un usuario activo del sistema");
        else
            EXPECT_EQ(refusal, Latin1("Solo puede cambiar su propia contraseña"));
    }
    // Nor its own, while inactive.
    PGconn *off = ConnectAs(inactive, "offpass");
    // Serie and current password are both its own here, which leaves inactivity as the only ground
    // for refusal.
    EXPECT_EQ(ServerRefusal(off, "select * from ucambiopasswordc(1, 'OFF', 'offpass', 'nueva', 'nueva')"),
              "El usuario de base de datos " + inactive + " no es un usuario activo del sistema");
    EXPECT_NE(ConnectAs(clerk, "clerkpass"), nullptr) << "the password is the one it had";
    EXPECT_EQ(ConnectAs(clerk, "robada"), nullptr);
    // A change that went through would date the row today, so 0 shows that neither user's was
    // touched.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM usuario WHERE fechacambiopassword = current_date AND serie IN "
                          "('CLK', 'OFF')"),
              "0");
}
