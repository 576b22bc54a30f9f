// An install over a database an older install left functions in: one whose result has changed since, an
// overload beside the one that took its place, one no file creates any more. The install still succeeds, leaves
// the functions a new database has, which the program's roles can call, and keeps the data; an old function
// that something still uses stays with it.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <libpq-fe.h>
#include "support/DbFixture.h"

namespace {

class ReinstalacionTest : public DbTest
{
protected:
    // Every function of that name with its arguments and result, as the install left it.
    std::string Funciones(const std::string& nombre) const
    {
        return AdminScalar("SELECT string_agg(p.oid::regprocedure || ' -> ' || pg_get_function_result(p.oid), '; '"
                           " ORDER BY p.oid::regprocedure::text) FROM pg_proc p"
                           " WHERE p.pronamespace = 'public'::regnamespace AND p.proname = '" + nombre + "'");
    }
};

struct Vieja
{
    const char* que;
    const char* nombre;
    const char* sql; // run as the owner, as the older install ran it
    bool sigue = false; // still used, so kept as it is
};

// A digest of the data the install must not touch.
const char* const kDatos =
    "SELECT (SELECT count(*) FROM cliente) || '/' || (SELECT count(*) || '/' || sum(saldo) FROM contrato) || '/' ||"
    " (SELECT count(*) || '/' || sum(cargo) || '/' || sum(abono) FROM movipoliza) || '/' ||"
    " (SELECT count(*) FROM prestamo) || '/' || (SELECT count(*) FROM autorizacion)";

} // namespace

TEST_F(ReinstalacionTest, AnInstallOverOldFunctionsLeavesTheNewOnesAndTheData)
{
    const std::vector<Vieja> viejas = {
        {"a result type changed since", "sautorizacion",
         "DROP FUNCTION sautorizacion(integer); CREATE FUNCTION sautorizacion(pid integer) RETURNS SETOF integer"
         " LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS 'SELECT pid'"},
        {"result columns changed since", "zrazonesestado",
         "DROP FUNCTION zrazonesestado(integer, integer, integer); CREATE FUNCTION zrazonesestado(psucursalid integer,"
         " pejercicio integer, pperiodo integer) RETURNS TABLE (fila integer, razon numeric) LANGUAGE sql"
         " AS 'SELECT 1, 0.0'"},
        {"an overload without the argument added since", "zsaldoslineas",
         "CREATE FUNCTION zsaldoslineas(psucursalid integer, pejercicio integer, pperiodoinicial integer,"
         " pperiodofinal integer, pfechainicial date, pfechafinal date) RETURNS TABLE (cuenta character(40),"
         " saldoinicial numeric, cargos numeric, abonos numeric) LANGUAGE sql"
         " AS 'SELECT NULL::character(40), 0::numeric, 0::numeric, 0::numeric'"},
        {"a function no file creates any more", "zfuncionretirada",
         "CREATE FUNCTION zfuncionretirada(integer) RETURNS integer LANGUAGE sql AS 'SELECT 1'"},
        {"one no file creates that a view still uses", "zfuncionusada",
         "CREATE FUNCTION zfuncionusada() RETURNS integer LANGUAGE sql AS 'SELECT 7';"
         " CREATE VIEW zvistavieja AS SELECT zfuncionusada() AS valor",
         true},
    };
    std::vector<std::string> nuevas;
    for (const Vieja& v : viejas) nuevas.push_back(Funciones(v.nombre));
    const std::string datos = AdminScalar(kDatos);
    std::vector<std::string> antes;
    for (const Vieja& v : viejas) {
        AdminExec(std::string("SET ROLE zelvo_owner; ") + v.sql);
        antes.push_back(Funciones(v.nombre));
    }

    ASSERT_TRUE(InstallOver());
    for (size_t i = 0; i < viejas.size(); ++i)
        EXPECT_EQ(Funciones(viejas[i].nombre), viejas[i].sigue ? antes[i] : nuevas[i]) << viejas[i].que;
    EXPECT_EQ(AdminScalar(kDatos), datos);
    EXPECT_EQ(AdminScalar("SELECT valor FROM zvistavieja"), "7");
    // The reports' calls without the added argument name one function again.
    EXPECT_EQ(AdminScalar("SELECT count(*) >= 0 FROM zsaldoslineas(1, 2026, 1, 12, NULL, NULL)"), "t");
    // A function made anew is the program's to call, as before.
    PGconn* programa = OpenConnection();
    EXPECT_EQ(ExecOn(programa, "SELECT count(*) FROM sautorizacion(0)"), "0");
    PQfinish(programa);
}
