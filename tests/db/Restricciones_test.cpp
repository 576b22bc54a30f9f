// The tables' CHECK rules: each rule of a table's one check still refuses its row (and only its row), every
// numeric column refuses NaN and the infinities (by its type or its table's finiteness check), and an install over
// a database that still has one check per rule or per column, or a check of an older text, leaves the same checks
// as a new install.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/DbFixture.h"

namespace {

class RestriccionesTest : public DbTest
{
protected:
    // Runs one UPDATE as the superuser with triggers and keys off (so only the row's checks judge it), then rolls
    // it back. Returns the SQLSTATE of its failure, or "rows N" when it passed.
    std::string Try(PGconn* c, const std::string& sql)
    {
        PQclear(PQexec(c, "BEGIN; SET LOCAL session_replication_role = replica"));
        PGresult* r = PQexec(c, sql.c_str());
        std::string out;
        if (PQresultStatus(r) == PGRES_COMMAND_OK) {
            out = std::string("rows ") + PQcmdTuples(r);
        } else {
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            out = state ? state : PQresultErrorMessage(r);
        }
        PQclear(r);
        PQclear(PQexec(c, "ROLLBACK"));
        return out;
    }

    std::string Checks(const std::string& table)
    {
        return AdminScalar("SELECT string_agg(conname, ' ' ORDER BY conname) FROM pg_constraint WHERE contype = 'c'"
                           " AND conrelid = '" + table + "'::regclass");
    }
};

} // namespace

TEST_F(RestriccionesTest, EachRuleOfATablesCheckRefusesItsRowAndNoOther)
{
    const std::string contrato = "contrato SET %s WHERE contratoid = (SELECT min(contratoid) FROM contrato)";
    const std::string movimiento =
        "movimientocontrato SET %s WHERE movimientocontratoid = (SELECT min(movimientocontratoid) FROM movimientocontrato)";
    const std::string linea = "movipoliza SET %s WHERE movipolizaid = (SELECT min(movipolizaid) FROM movipoliza)";
    const std::string poliza =
        "poliza SET %s WHERE polizaid = (SELECT min(polizaid) FROM poliza WHERE polizacancelacionid IS NULL)";
    const std::string usuario = "usuario SET %s WHERE serie = 'ADM'";
    const std::string folio = "folio SET %s WHERE folioid = (SELECT min(folioid) FROM folio)";
    const std::string conteo = "tabulacion SET %s WHERE tabulacionid = (SELECT min(tabulacionid) FROM tabulacion)";
    struct Case
    {
        const std::string& update;
        const char* set;
        bool refused;
    } cases[] = {
        {contrato, "sucursalid = 0", true},
        {contrato, "clienteid = -1", true},
        {contrato, "nocontrato = 0", true},
        {contrato, "monto = -0.01", true},
        {contrato, "tasa = -0.0001", true},
        {contrato, "accionvencimiento = 5", true},
        {contrato, "accionvencimiento = -1", true},
        {contrato, "fechacontrato = '2026-02-14', fechavencimiento = '2026-02-13'", true},
        {contrato, "monto = 0, tasa = 0, accionvencimiento = 4, fechacontrato = '2026-02-14', fechavencimiento = NULL",
         false},
        {contrato, "accionvencimiento = 0, fechacontrato = NULL, fechavencimiento = '2026-02-13'", false},
        {contrato, "fechacontrato = '2026-02-14', fechavencimiento = '2026-02-14'", false},
        {movimiento, "transaccionid = 0", true},
        {movimiento, "importe = 0", true},
        {movimiento, "efectivo = -1", true},
        {movimiento, "costo = -0.01", true},
        {movimiento, "transaccionid = NULL, procesoid = NULL, movibancoid = NULL", true},
        {movimiento, "importe = -5, efectivo = 0, costo = 0", false},
        {linea, "cargo = 5, abono = 5", true},
        {linea, "cargo = -1, abono = 0", true},
        {linea, "cargo = 0, abono = -1", true},
        {linea, "cargo = 0, abono = 0", false},
        {linea, "cargo = 0, abono = 7", false},
        {poliza, "tipo = 'X'", true},
        {poliza, "numero = 0", true},
        {poliza, "concepto = '   '", true},
        {poliza, "cancelada = true", true},
        {poliza, "tipo = 'O', numero = NULL, concepto = ' X'", false},
        {usuario, "serie = '  '", true},
        {usuario, "cuenta = ''", true},
        {usuario, "nombre = '   '", true},
        {usuario, "departamentoid = 0", true},
        {usuario, "folio = -1", true},
        {usuario, "factura = -1", true},
        {usuario, "activo = 2", true},
        {usuario, "serie = ' A', cuenta = ' 1', nombre = ' X', folio = 0, factura = 0, activo = 0", false},
        {folio, "transaccionid = 0", true},
        {folio, "folio = 0", true},
        {folio, "cancelado = 2", true},
        {folio, "tipo = 4", true},
        {folio, "folio = NULL, cancelado = 1, tipo = 3", false},
        {conteo, "cantidad = 0", true},
        {conteo, "valor = 0", true},
        {conteo, "transaccionid = 0", true},
        {conteo, "cantidad = -3, valor = 100, importe = -300", false},
    };
    PGconn* c = OpenConnection(true);
    for (const Case& k : cases) {
        std::string sql = "UPDATE " + k.update;
        sql.replace(sql.find("%s"), 2, k.set);
        EXPECT_EQ(Try(c, sql), k.refused ? "23514" : "rows 1") << sql;
    }
    PQfinish(c);
}

TEST_F(RestriccionesTest, EveryNumericColumnRefusesNaNAndInfinitiesAndTakesANumberOrNull)
{
    // Each numeric column written for real, one value at a time, into a row of the table whose other numeric columns
    // are null. The table's other rules (checks, keys, not-null) are dropped and its triggers are off, so only the
    // column's type and the table's finiteness check judge it; all of it is rolled back.
    const std::vector<std::vector<std::string>> tables = AdminRows(
        "SELECT c.relname,"
        " (SELECT string_agg(format('DROP CONSTRAINT %I CASCADE', k.conname), ', ') FROM pg_constraint k"
        "  WHERE k.conrelid = c.oid AND k.contype IN ('c', 'p', 'u', 'x') AND k.conname <> left(c.relname, 56) || '_finito'),"
        " (SELECT string_agg(format('ALTER %I DROP NOT NULL', b.attname), ', ') FROM pg_attribute b"
        "  WHERE b.attrelid = c.oid AND b.attnum > 0 AND NOT b.attisdropped AND b.attnotnull),"
        " string_agg(quote_ident(a.attname), ',' ORDER BY a.attnum)"
        " FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname = 'public' AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped"
        "   AND a.atttypid = 'numeric'::regtype"
        " GROUP BY c.oid, c.relname ORDER BY 1");
    ASSERT_GT(tables.size(), 20u);
    PGconn* c = OpenConnection(true);
    // The SQLSTATE of a refusal by the column's type or the finiteness check, "taken" when written, else the message.
    const auto run = [c](const std::string& sql, const std::string& finito) -> std::string {
        PGresult* r = PQexec(c, sql.c_str());
        std::string out = "taken";
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            const char* rule = PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME);
            out = state && (std::string(state) == "22003" || (std::string(state) == "23514" && rule && rule == finito))
                      ? "refused"
                      : PQresultErrorMessage(r);
        }
        PQclear(r);
        return out;
    };
    for (const std::vector<std::string>& t : tables) {
        const std::string finito = t[0].substr(0, 56) + "_finito";
        std::vector<std::string> columns;
        for (size_t from = 0, to; from <= t[3].size(); from = to + 1) {
            to = t[3].find(',', from);
            if (to == std::string::npos) to = t[3].size();
            columns.push_back(t[3].substr(from, to - from));
        }
        std::string nulls;
        for (size_t j = 0; j < columns.size(); ++j) nulls += j ? ", NULL" : "NULL";
        // The row to write into; "taken" while every step of making it passed.
        std::string made = run("BEGIN; SET LOCAL session_replication_role = replica", finito), fila;
        for (const std::string& rules : {t[1], t[2]}) {
            if (made == "taken" && !rules.empty()) made = run("ALTER TABLE " + t[0] + " " + rules, finito);
        }
        if (made == "taken") {
            PGresult* r =
                PQexec(c, ("INSERT INTO " + t[0] + " (" + t[3] + ") VALUES (" + nulls + ") RETURNING ctid").c_str());
            if (PQresultStatus(r) == PGRES_TUPLES_OK) fila = PQgetvalue(r, 0, 0);
            else made = PQresultErrorMessage(r);
            PQclear(r);
        }
        if (made == "taken") made = run("SAVEPOINT fila", finito);
        EXPECT_EQ(made, "taken") << t[0];
        for (const std::string& column : made == "taken" ? columns : std::vector<std::string>()) {
            for (const char* value : {"NaN", "Infinity", "-Infinity", "12.5", "-0.01", "NULL"}) {
                const std::string v = value;
                const std::string sql = "UPDATE " + t[0] + " SET " + column + " = " + (v == "NULL" ? v : "'" + v + "'") +
                                        " WHERE ctid = '" + fila + "'";
                const bool refused = v == "NaN" || v == "Infinity" || v == "-Infinity";
                EXPECT_EQ(run(sql, finito), refused ? "refused" : "taken") << sql;
                run("ROLLBACK TO SAVEPOINT fila", finito);
            }
        }
        run("ROLLBACK", finito);
    }
    PQfinish(c);
}

TEST_F(RestriccionesTest, AnInstallOverADatabaseWithOneCheckPerRuleLeavesTheChecksOfANewOne)
{
    const std::string contrato = Checks("contrato"), sucursal = Checks("sucursal"), linea = Checks("movipoliza");
    const std::string texts = "SELECT string_agg(pg_get_constraintdef(oid), ' ' ORDER BY conname) FROM pg_constraint"
                              " WHERE conrelid IN ('contrato'::regclass, 'sucursal'::regclass, 'movipoliza'::regclass)";
    const std::string definitions = AdminScalar(texts);
    EXPECT_EQ(contrato, "contrato_finito contrato_valido");
    EXPECT_EQ(linea, "movipoliza_finito movipoliza_valido");
    // The checks as an earlier install made them.
    AdminExec("ALTER TABLE contrato DROP CONSTRAINT contrato_finito, DROP CONSTRAINT contrato_valido,"
              " ADD CHECK (sucursalid > 0), ADD CHECK (clienteid > 0), ADD CHECK (nocontrato > 0),"
              " ADD CHECK (monto >= 0), ADD CHECK (tasa >= 0), ADD CHECK (accionvencimiento BETWEEN 0 AND 4),"
              " ADD CHECK (fechavencimiento IS NULL OR fechacontrato IS NULL OR fechavencimiento >= fechacontrato),"
              " ADD CONSTRAINT contrato_monto_finito CHECK (monto NOT IN ('NaN', 'Infinity', '-Infinity')),"
              " ADD CONSTRAINT contrato_tasa_finito CHECK (tasa NOT IN ('NaN', 'Infinity', '-Infinity')),"
              " ADD CONSTRAINT contrato_saldo_finito CHECK (saldo NOT IN ('NaN', 'Infinity', '-Infinity'))");
    AdminExec("ALTER TABLE sucursal DROP CONSTRAINT sucursal_finito,"
              " ADD CONSTRAINT sucursal_tasaiva_finito CHECK (tasaiva NOT IN ('NaN', 'Infinity', '-Infinity'))");
    AdminExec("ALTER TABLE movipoliza DROP CONSTRAINT movipoliza_valido, ADD CHECK (cargo >= 0),"
              " ADD CHECK (abono >= 0), ADD CHECK (cargo = 0 OR abono = 0), DROP CONSTRAINT movipoliza_finito,"
              " ADD CONSTRAINT movipoliza_finito CHECK (greatest(cargo, abono) < 'Infinity'"
              " AND least(cargo, abono) > '-Infinity')");
    ASSERT_EQ(Checks("contrato"), "contrato_accionvencimiento_check contrato_check contrato_clienteid_check"
                                  " contrato_monto_check contrato_monto_finito contrato_nocontrato_check"
                                  " contrato_saldo_finito contrato_sucursalid_check contrato_tasa_check"
                                  " contrato_tasa_finito");
    ASSERT_EQ(Checks("movipoliza"), "movipoliza_abono_check movipoliza_cargo_check movipoliza_check movipoliza_finito");

    ASSERT_TRUE(InstallOver());
    EXPECT_EQ(Checks("contrato"), contrato);
    EXPECT_EQ(Checks("sucursal"), sucursal);
    EXPECT_EQ(Checks("movipoliza"), linea);
    EXPECT_EQ(AdminScalar(texts), definitions);

    // A second install leaves the checks as they are.
    const std::string ours = "SELECT string_agg(oid::text, ',' ORDER BY oid) FROM pg_constraint"
                             " WHERE conname LIKE '%\\_finito' OR conname LIKE '%\\_valido'";
    const std::string oids = AdminScalar(ours);
    ASSERT_TRUE(InstallOver());
    EXPECT_EQ(AdminScalar(ours), oids);
}

// A database made before carried a user's permission in a second index beside the unique key; an install over
// it leaves the one key, which carries the permission itself and still serves an upsert on the serie and module.
TEST_F(RestriccionesTest, AnInstallOverTheOldPermissionKeyLeavesOneKeyCarryingThePermission)
{
    const std::string indexes = "SELECT string_agg(c.relname || ':' || i.indnkeyatts || '/' || i.indnatts, ' ' "
                                "ORDER BY c.relname) FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                                "WHERE i.indrelid = 'permisomodulo'::regclass";
    const std::string nuevo = AdminScalar(indexes);
    EXPECT_EQ(nuevo, "permisomodulo_pkey:1/1 permisomodulo_serie_moduloid_key:2/3");
    AdminExec("ALTER TABLE permisomodulo DROP CONSTRAINT permisomodulo_serie_moduloid_key,"
              " ADD CONSTRAINT permisomodulo_serie_moduloid_key UNIQUE (serie, moduloid)");
    AdminExec("CREATE INDEX permisomodulo_permiso ON permisomodulo (serie, moduloid) INCLUDE (permiso)");
    const std::string permisos = "SELECT count(*) || '/' || sum(permiso) FROM permisomodulo";
    const std::string antes = AdminScalar(permisos);

    ASSERT_TRUE(InstallOver());
    EXPECT_EQ(AdminScalar(indexes), nuevo);
    EXPECT_EQ(AdminScalar(permisos), antes);
    // Every permission granted through the key: as many rows, all of them granted.
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) SELECT serie, moduloid, 1 FROM permisomodulo"
              " ON CONFLICT (serie, moduloid) DO UPDATE SET permiso = EXCLUDED.permiso");
    const std::string filas = antes.substr(0, antes.find('/'));
    EXPECT_EQ(AdminScalar(permisos), filas + "/" + filas);
}
