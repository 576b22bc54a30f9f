// The second branch of the tests.
#include "support/SecondBranch.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include "support/DbFixture.h"

namespace {

// Sent whole in one PQexec, which runs it as a single implicit transaction and returns the last
// statement's result, so the closing SELECT of polizaid has to stay last: AddSecondBranch reads
// its id from it. The order matters: setval moves the sequence up to the hand-given key 2, the
// teller TH1 goes in before the periods and the entry that carry his series, and period 3 of 2026
// before the entry that looks it up. ON CONFLICT and the EXISTS checks keep a second run from
// doubling rows. The raw literal is broken around \xC1 because escapes are not read inside one.
const char* const kSql = R"SQL(
INSERT INTO sucursal (sucursalid, estadoid, municipioid, coloniaid, regionid, nombre, esquema, homoclave, version,
                      estatus)
VALUES (2, 21, 5, 17, 4, 'TEHUAC)SQL" "\xC1" R"SQL(N', 'TEHUACAN', 'THN', '1.0.15', 1)
ON CONFLICT (sucursalid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('sucursal', 'sucursalid'), (SELECT max(sucursalid) FROM sucursal));
SET ROLE zelvo_owner; -- the schema owned as the branch window leaves it: by the functions' owner
SELECT zcreaesquema('TEHUACAN');
RESET ROLE;
INSERT INTO usuario (serie, sucursalid, clienteid, departamentoid, cuenta, usuarioid, nombre, folio, factura,
                     fechacambiopassword, activo)
VALUES ('TH1', 2, NULL, 9, '110101', 'cajero_tehuacan', 'CAJERO DE TEHUACAN', 0, 0, current_date, 1)
ON CONFLICT (serie) DO NOTHING;
INSERT INTO ejercicio (sucursalid, ejercicio)
SELECT 2, e.anio FROM generate_series(2026, greatest(2027, extract(year FROM current_date)::int + 1)) AS e (anio)
ON CONFLICT DO NOTHING;
INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie)
SELECT 2, e.anio, n.periodo, f.inicial, f.final, true, 'TH1'
FROM generate_series(2026, greatest(2027, extract(year FROM current_date)::int + 1)) AS e (anio)
CROSS JOIN generate_series(1, 13) AS n (periodo)
CROSS JOIN LATERAL zfechasperiodo(e.anio, n.periodo) AS f
ON CONFLICT (sucursalid, ejercicio, periodo) DO NOTHING;
DO $$
DECLARE
  vperiodo integer;
  vid integer;
BEGIN
  IF EXISTS (SELECT 1 FROM poliza z WHERE z.sucursalid = 2 AND z.concepto = 'APERTURA DE CAJA TEHUACAN') THEN
    RETURN;
  END IF;
  SELECT p.periodoid INTO vperiodo FROM periodo p WHERE p.sucursalid = 2 AND p.ejercicio = 2026 AND p.periodo = 3;
  vid := ipoliza(2, 'TH1', vperiodo, '2026-03-16', 'D', 1, 1, 'P', 'APERTURA DE CAJA TEHUACAN');
  PERFORM imovipoliza(2, vperiodo, vid, '110101', 250, 0, 'TH-1', 'FONDO DE CAJA', 0);
  PERFORM imovipoliza(2, vperiodo, vid, '310101', 0, 250, 'TH-1', 'APORTACION', 0);
END $$;
INSERT INTO cliente (sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid, clave, nombre, paterno,
                     materno, fechasolicitud, fechanacimiento, sexo, seriealta)
SELECT 2, 'TH1', 'TH1', 1, 1, 1, ' ', 'MARIA DEL CARMEN', 'HERNANDEZ', 'LOPEZ', '2026-03-16', '1979-10-02', 1, 'TH1'
WHERE NOT EXISTS (SELECT 1 FROM cliente c WHERE c.sucursalid = 2 AND c.nombre = 'MARIA DEL CARMEN');
SELECT polizaid FROM poliza WHERE sucursalid = 2 AND concepto = 'APERTURA DE CAJA TEHUACAN';
)SQL";

// The years a branch has open, as the demo's: 2026 up to the year after today (2027 at least).
const std::string kYears =
    "generate_series(2026, greatest(2027, extract(year FROM current_date)::int + 1)) AS e (anio)";

// A text between single quotes, for the fixtures' own values.
std::string Quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        // A quote inside the text is doubled so that it does not end the SQL literal: D'ALVA
        // becomes 'D''ALVA'. Every other byte, Latin-1 letters included, passes unchanged.
        if (c == '\'') out.push_back('\'');
        out.push_back(c);
    }
    return out + "'";
}

} // namespace

// A failure is added to the test without stopping it and 0 is returned, so a caller that needs the
// entry has to check the id before using it.
int32_t AddSecondBranch(const std::string& dbName)
{
    AdminConnectionFor admin(dbName);
    PGconn* c = admin.get();
    int32_t id = 0;
    if (PQstatus(c) != CONNECTION_OK) {
        ADD_FAILURE() << "second branch: " << PQerrorMessage(c);
    } else {
        PGresult* r = PQexec(c, kSql);
        // PQexec stops at the first statement that fails and returns its error, so this one status
        // answers for the whole script. Exactly one row is accepted: none or several would leave
        // the entry's id in doubt.
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) id = std::atoi(PQgetvalue(r, 0, 0));
        else ADD_FAILURE() << "second branch: " << PQresultErrorMessage(r);
        PQclear(r);
    }
    return id;
}

// Takes the steps of kSql for a branch the caller names, without teller, entry or applicant; the
// periods carry the series ADM instead. A sucursalId already in the table keeps its row whatever
// names are given, while the schema call still runs with clave.
void AddBranch(const std::string& dbName, int32_t sucursalId, const std::string& clave, const std::string& nombre)
{
    const std::string id = std::to_string(sucursalId);
    // The homoclave is the first three characters of the key, so TEHUACAN would give TEH. RESET
    // ROLE has to follow the schema call, or the inserts after it would run as zelvo_owner. With
    // today in 2026 the years are 2026 and 2027, which makes 26 periods of 13 a year.
    const std::string sql =
        "INSERT INTO sucursal (sucursalid, estadoid, municipioid, coloniaid, regionid, nombre, esquema, homoclave,\n"
        "                      version, estatus)\n"
        "VALUES (" + id + ", 21, 1, 1, 1, " + Quoted(nombre) + ", " + Quoted(clave) + ", " +
        Quoted(clave.substr(0, 3)) +
        ", '1.0.15', 1)\nON CONFLICT (sucursalid) DO NOTHING;\n"
        "SELECT setval(pg_get_serial_sequence('sucursal', 'sucursalid'), (SELECT max(sucursalid) FROM sucursal));\n"
        "SET ROLE zelvo_owner;\nSELECT zcreaesquema(" + Quoted(clave) + ");\nRESET ROLE;\n"
        "INSERT INTO ejercicio (sucursalid, ejercicio)\n"
        "SELECT " + id + ", e.anio FROM " + kYears + "\nON CONFLICT DO NOTHING;\n"
        "INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie)\n"
        "SELECT " + id + ", e.anio, n.periodo, f.inicial, f.final, true, 'ADM'\n"
        "FROM " + kYears + "\n"
        "CROSS JOIN generate_series(1, 13) AS n (periodo)\n"
        "CROSS JOIN LATERAL zfechasperiodo(e.anio, n.periodo) AS f\n"
        "ON CONFLICT (sucursalid, ejercicio, periodo) DO NOTHING;\n";
    AdminConnectionFor admin(dbName);
    PGconn* c = admin.get();
    if (PQstatus(c) != CONNECTION_OK) {
        ADD_FAILURE() << "branch " << id << ": " << PQerrorMessage(c);
    } else {
        PGresult* r = PQexec(c, sql.c_str());
        // The batch ends in an INSERT, so success normally arrives as PGRES_COMMAND_OK; an error
        // in an earlier statement comes back here in its place.
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
            ADD_FAILURE() << "branch " << id << ": " << PQresultErrorMessage(r);
        PQclear(r);
    }
}
