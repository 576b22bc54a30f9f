// The demo data is installed again over the branch's database on every run: its users are made once, and a
// user the branch changed keeps its password, state, row and modules; one the branch deleted is not made again.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "model/UserTestSupport.h"
#include "support/DemoLogin.h"

namespace {

// The demo users' rows and modules. Folios and invoices are left out (the demo's postings draw them), and so is
// the date of the password (the install's day).
std::string Usuarios(const std::string& adm = "ADM", const std::string& ges = "GES")
{
    return "SELECT u.sucursalid, u.clienteid, u.departamentoid, u.cuenta, u.nombre, u.activo,"
           " (SELECT string_agg(p.moduloid || '=' || p.permiso, ',' ORDER BY p.moduloid) FROM permisomodulo p"
           "  WHERE p.serie = u.serie)"
           " FROM usuario u WHERE u.serie IN ('" + adm + "', '" + ges + "') ORDER BY u.serie = '" + ges + "'";
}

std::string Lineas(const std::vector<std::string>& lineas)
{
    std::string t;
    for (const std::string& l : lineas) t += l + "\n";
    return t;
}

std::string Fuente()
{
    const char* root = std::getenv("ZELVO_SOURCE");
    return root ? root : "";
}

class UsuariosDemoTest : public UserDbTest
{
protected:
    // A role as the cluster holds it: whether it exists, logs in, reads other sessions, and its verifier.
    std::string Rol(const std::string& rol) const
    {
        return AdminScalar("SELECT count(*) || coalesce(max(concat_ws('|', '', a.rolcanlogin,"
                           " pg_has_role(a.oid, 'pg_read_all_stats', 'MEMBER'), a.rolpassword)), '')"
                           " FROM pg_authid a WHERE a.rolname = '" + rol + "'");
    }

    bool Entra(const std::string& rol, const std::string& password)
    {
        PGconn* c = ConnectAs(rol, password, false);
        PQfinish(c);
        return c != nullptr;
    }

    // db/demo/usuario.sql as the install runs it (as the owner, in one transaction), with the demo's login
    // names and series replaced by this test's own: roles belong to the cluster, and other tests log in as the
    // demo's.
    bool InstalaUsuariosDemo(const std::string& adm, const std::string& ges) const
    {
        std::ifstream in(Fuente() + "/db/demo/usuario.sql");
        std::stringstream s;
        s << in.rdbuf();
        std::string sql = s.str();
        EXPECT_FALSE(sql.empty());
        // Whole words: the role's name, quoted or not, and the serie in quotes.
        for (const auto& [demo, propio] : {std::pair{std::string("administrador"), adm},
                                           std::pair{std::string("gestor"), ges},
                                           std::pair{std::string("'ADM'"), std::string("'ZAD'")},
                                           std::pair{std::string("'GES'"), std::string("'ZGE'")}}) {
            auto palabra = [&](size_t i) { return i < sql.size() && (std::isalnum((unsigned char)sql[i]) || sql[i] == '_'); };
            size_t cambios = 0;
            for (size_t at = sql.find(demo); at != std::string::npos; at = sql.find(demo, at + 1)) {
                if ((at > 0 && palabra(at - 1)) || palabra(at + demo.size())) continue;
                sql.replace(at, demo.size(), propio);
                ++cambios;
            }
            EXPECT_GT(cambios, 0u) << demo;
        }
        const std::string archivo = "demousuarios-" + m_dbName + ".sql";
        std::ofstream(archivo) << "SET client_min_messages = warning;\nSET ROLE zelvo_owner;\n"
                                  "SET client_encoding = 'UTF8';\n"
                               << sql;
        const std::string log = "demousuarios-" + m_dbName + ".log";
        const int status = std::system(("psql -X -q -v ON_ERROR_STOP=1 -1 -d '" + m_dbName + "' -f '" + archivo +
                                        "' > '" + log + "' 2>&1")
                                           .c_str());
        EXPECT_EQ(status, 0) << "see " << log;
        return status == 0;
    }

    bool InstalaDemoEncima() const
    {
        const std::string log = "install-demo-" + m_dbName + ".log";
        const int status = std::system(
            ("'" + Fuente() + "/db/install.sh' '" + m_dbName + "' --demo > '" + log + "' 2>&1").c_str());
        EXPECT_EQ(status, 0) << "see " << log;
        return status == 0;
    }
};

} // namespace

TEST_F(UsuariosDemoTest, TheDemoUsersAreMadeOnceAndTheBranchKeepsWhatItChangedOrDeleted)
{
    const std::string adm = RoleName("adm"), ges = RoleName("ges");
    const std::string usuarios = Usuarios("ZAD", "ZGE");

    ASSERT_TRUE(InstalaUsuariosDemo(adm, ges));
    // What the template's first install made for the demo's own.
    EXPECT_EQ(AdminLines(usuarios), AdminLines(Usuarios()));
    // Nothing below may reach the demo's roles, which the other tests log in as.
    ASSERT_EQ(AdminScalar("SELECT string_agg(usuarioid, ',' ORDER BY serie) FROM usuario WHERE serie IN ('ZAD', 'ZGE')"),
              adm + "," + ges);
    // The printed demo login works; the administrator, like the demo's, may see other sessions.
    EXPECT_TRUE(Entra(adm, DemoLogin("LOGIN_PASSWORD")));
    EXPECT_TRUE(Entra(ges, DemoLogin("LOGIN_PASSWORD")));
    EXPECT_EQ(Rol(adm).substr(0, 6), "1|t|t|");
    EXPECT_EQ(Rol(ges).substr(0, 6), "1|t|f|");

    // The branch gives the administrator its own password, moves and deactivates it, takes a module away, and
    // deletes the collector.
    AdminExec("ALTER ROLE \"" + adm + "\" PASSWORD 'Otra-Clave-77'");
    AdminExec("UPDATE usuario SET activo = 0, departamentoid = 1 WHERE serie = 'ZAD'");
    AdminExec("SELECT zsincronizarol('ZAD')");
    AdminExec("DELETE FROM permisomodulo WHERE serie = 'ZAD' AND moduloid = 101");
    AdminExec("SELECT dusuario('ZGE')");
    const std::vector<std::pair<const char*, std::function<std::string()>>> vistas = {
        {"the rows and modules", [&] { return Lineas(AdminLines(usuarios)); }},
        {"the administrator's role", [&] { return Rol(adm); }},
        {"the collector's role", [&] { return Rol(ges); }},
        {"the deleted series", [&] { return AdminScalar("SELECT string_agg(serie, ',') FROM seriebaja"); }},
    };
    std::vector<std::string> antes;
    for (const auto& v : vistas) antes.push_back(v.second());
    ASSERT_EQ(antes[1].substr(0, 6), "1|f|f|");
    ASSERT_EQ(antes[2], "0");

    ASSERT_TRUE(InstalaUsuariosDemo(adm, ges));
    for (size_t i = 0; i < vistas.size(); ++i) EXPECT_EQ(vistas[i].second(), antes[i]) << vistas[i].first;
    EXPECT_FALSE(Entra(adm, DemoLogin("LOGIN_PASSWORD")));
}

// The whole demo installed again over the database, as every run does: the demo's own users as the branch
// left them. Their roles are the cluster's, which other tests log in as, so only their rows change here.
TEST_F(UsuariosDemoTest, AnInstallOfTheDemoOverTheDatabaseLeavesItsUsersAsTheBranchKeepsThem)
{
    AdminExec("UPDATE usuario SET departamentoid = 1, nombre = 'ADMINISTRADORA' WHERE serie = 'ADM'");
    AdminExec("DELETE FROM permisomodulo WHERE serie = 'ADM' AND moduloid IN (101, 102)");
    // The collector deleted as dusuario deletes it, its role kept.
    AdminExec("DELETE FROM usuario WHERE serie = 'GES'; INSERT INTO seriebaja (serie) VALUES ('GES')");
    const std::vector<std::string> antes = AdminLines(Usuarios());
    ASSERT_EQ(antes.size(), 1u);

    ASSERT_TRUE(InstalaDemoEncima());
    EXPECT_EQ(AdminLines(Usuarios()), antes);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM permisomodulo WHERE serie = 'GES'"), "0");
}
