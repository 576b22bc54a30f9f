// The checks every writing stored function makes before it writes: who is calling and whether the caller holds
// a module of the window that sends it (db/function-modules.list), amounts that are numbers, and texts LATIN1
// can hold. The functions are found by walking pg_proc, so a function added later is covered the day it lands.
#include "model/UserTestSupport.h"
#include "support/LedgerCheck.h"
#include "support/SecondBranch.h"
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Arguments that carry passwords: never checked as stored text (they are never stored).
const std::set<std::string> kPasswordArguments = {"ppassword", "pactual", "pnueva", "pconfirmacion"};

// One row of the catalogue query in WritingFunctions. tipos and argumentos run in parallel: index
// i names the same argument in both, which the text test relies on when it looks up an argument's
// name by the index of its type.
struct Funcion
{
    std::string nombre;
    std::vector<std::string> tipos;
    std::vector<std::string> argumentos;
    // True when the function's body holds zllamador with its own name as the literal; a call
    // copied from another function with that one's name does not count.
    bool llamaAlChequeo = false;
    bool registrada = false;
    bool cualquierUsuario = false; // registered with module 0
};

// Empty text gives no parts, so a function without arguments gets two empty lists. An empty last
// part is lost ("a," gives only "a"), which makes the two lists differ in length when the last
// argument has no name.
std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) parts.push_back(part);
    return parts;
}

// The fixture supplies the two halves of the catalogue tests: WritingFunctions reads which
// functions exist and what they take, and Call turns one of them into a statement that
// ServerRefusal can send on a chosen connection. BankDeposit prepares data for the tests on
// cancelling and linking.
class LlamadorTest : public UserDbTest
{
protected:
    // Every writing function of ours that login roles may call: SECURITY DEFINER and volatile.
    std::vector<Funcion> WritingFunctions()
    {
        PGconn* c = OpenConnection(true);
        // The filters leave out trigger functions, those that belong to an extension (deptype 'e')
        // and those zelvo_usuarios may not execute. proargnames also lists output columns, so only
        // modes 'i' and 'b' are kept, to match proargtypes, which holds input types alone; a null
        // proargmodes means that all arguments are inputs. Types are written without a length or
        // precision, so no comma inside a type can upset Split.
        PGresult* r = PQexec(
            c,
            "SELECT p.proname,"
            " coalesce((SELECT string_agg(format_type(t, NULL), ',' ORDER BY i)"
            "           FROM unnest(p.proargtypes) WITH ORDINALITY x(t, i)), ''),"
            " coalesce((SELECT string_agg(a, ',' ORDER BY i) FROM unnest(p.proargnames) WITH ORDINALITY y(a, i)"
            "           WHERE p.proargmodes IS NULL OR p.proargmodes[i] IN ('i', 'b')), ''),"
            " position(format('zllamador(%L)', p.proname) IN p.prosrc) > 0,"
            " EXISTS (SELECT 1 FROM funcionmodulo f WHERE f.funcion = p.proname),"
            " EXISTS (SELECT 1 FROM funcionmodulo f WHERE f.funcion = p.proname AND f.moduloid = 0)"
            " FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
            " WHERE n.nspname = 'public' AND p.prosecdef AND p.provolatile = 'v'"
            "   AND p.prorettype <> 'trigger'::regtype AND has_function_privilege('zelvo_usuarios', p.oid, 'EXECUTE')"
            "   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e')"
            " ORDER BY 1, 2");
        std::vector<Funcion> out;
        // An ASSERT cannot be used in a function that returns a value. After a failed query there
        // are no rows and the list comes back empty, so the tests also need their own check that
        // enough functions were found.
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
        for (int i = 0; i < PQntuples(r); ++i) {
            Funcion f;
            f.nombre = PQgetvalue(r, i, 0);
            f.tipos = Split(PQgetvalue(r, i, 1));
            f.argumentos = Split(PQgetvalue(r, i, 2));
            // libpq returns a boolean as the text "t" or "f".
            f.llamaAlChequeo = PQgetvalue(r, i, 3)[0] == 't';
            f.registrada = PQgetvalue(r, i, 4)[0] == 't';
            f.cualquierUsuario = PQgetvalue(r, i, 5)[0] == 't';
            // An unnamed argument could not be matched against kPasswordArguments, so a missing
            // name is reported here with the function's name.
            EXPECT_EQ(f.tipos.size(), f.argumentos.size()) << f.nombre << ": every argument needs a name";
            out.push_back(f);
        }
        PQclear(r);
        PQfinish(c);
        return out;
    }

    // A call of the function with harmless values, one argument replaced by a literal of its own type.
    static std::string Call(const Funcion& f, size_t replaced = SIZE_MAX, const std::string& literal = "")
    {
        // Every value is cast to its argument's type, so that the server picks this very overload
        // and does not have to guess the type of a bare literal or NULL. For a numeric and a text
        // argument the call ends as "(0::numeric, ''::text)".
        std::string sql = "SELECT * FROM " + f.nombre + "(";
        for (size_t i = 0; i < f.tipos.size(); ++i) {
            const std::string& t = f.tipos[i];
            std::string v;
            // The default SIZE_MAX equals no index, so without a replacement all arguments get the
            // plain value of their type.
            if (i == replaced)
                v = literal;
            else if (t == "numeric" || t == "integer" || t == "bigint" || t == "smallint" || t == "oid")
                v = "0";
            else if (t == "boolean")
                v = "false";
            else if (t == "text" || t.rfind("character", 0) == 0)
                v = "''";
            else
                v = "NULL";
            sql += (i ? ", " : "") + v + "::" + t;
        }
        return sql + ")";
    }

    // format_type spells varchar as "character varying" and char as "character", so one prefix
    // covers both.
    static bool IsText(const std::string& type) { return type == "text" || type.rfind("character", 0) == 0; }

    // A bank deposit of 300.00 of the branch on the checkbook, booked by an entry of its own; returns its id.
    std::string BankDeposit(int sucursal, const std::string& serie, const std::string& chequera)
    {
        const std::string s = std::to_string(sucursal);
        // The period's id differs from branch to branch, so it is looked up for this branch's
        // March 2026, the month of the date 2026-03-16 that the entry and the movement carry.
        const std::string periodo = AdminScalar("SELECT periodoid FROM periodo WHERE ejercicio = 2026 AND periodo = 3 "
                                                "AND sucursalid = " + s);
        // The entry balances at commit: it is written whole in one go.
        return AdminScalar("DO $$ DECLARE v integer; BEGIN v := ipoliza(" + s + ", '" + serie + "', " + periodo +
                           ", '2026-03-16', 'I', 0, 0, 'P', 'DEPOSITO BANCARIO'); PERFORM imovipoliza(" + s + ", " +
                           periodo + ", v, '110201', 300, 0, '', '', 0); PERFORM imovipoliza(" + s + ", " + periodo +
                           ", v, '310101', 0, 300, '', '', 0); PERFORM imovibanco(0, 0, 0, '" + serie +
                           "', 0, '2026-03-16', " + periodo + ", v, " + chequera +
                           ", 0, 0, '', '', '', 'TR', 300, 0); END $$; SELECT max(movibancoid) FROM movibanco");
    }
};

} // namespace

// The function table and the catalogue are compared in both directions: first each function found
// must have its row and its check, then each name in the table must be a function found. Between
// the two, the bodies are searched for writing functions that call one another.
TEST_F(LlamadorTest, EveryWritingFunctionIsInTheModuleTableAndChecksItsCaller)
{
    std::vector<Funcion> funciones = WritingFunctions();
    // Without this floor a query that found nothing would let the loops below pass without
    // checking a single function.
    ASSERT_GT(funciones.size(), 100u);
    std::set<std::string> nombres;
    for (const Funcion& f : funciones) {
        // Overloads share one name here, as they share their rows in funcionmodulo, which is keyed
        // by name and not by argument types.
        nombres.insert(f.nombre);
        EXPECT_TRUE(f.registrada) << f.nombre << " is not in db/function-modules.list";
        EXPECT_TRUE(f.llamaAlChequeo) << f.nombre << " does not call zllamador('" << f.nombre << "')";
    }
    // A writing function never calls another: the inner one would check the caller against its own modules,
    // so the number draw, say, would refuse a loan officer renewing a loan. They share a z... helper instead.
    PGconn* owner = OpenConnection(true);
    // The pattern wants the name at the start of a word and an opening parenthesis after it, with
    // or without blanks between. The function's own name inside zllamador('...') is followed by a
    // quote and so is no call; p.proname <> f.funcion leaves out the function itself. All
    // functions of the public schema are searched, so a helper that calls a writing function is
    // reported too.
    PGresult* calls = PQexec(owner, "SELECT p.proname || ' calls ' || f.funcion FROM pg_proc p"
                                    " JOIN pg_namespace n ON n.oid = p.pronamespace"
                                    " CROSS JOIN (SELECT DISTINCT funcion FROM funcionmodulo) f"
                                    " WHERE n.nspname = 'public' AND p.proname <> f.funcion"
                                    "   AND p.prosrc ~ ('\\m' || f.funcion || '\\s*\\(') ORDER BY 1");
    EXPECT_EQ(PQresultStatus(calls), PGRES_TUPLES_OK) << PQresultErrorMessage(calls);
    // Each row found is a failure of its own, so one run lists all the offending calls.
    for (int i = 0; i < PQntuples(calls); ++i) ADD_FAILURE() << PQgetvalue(calls, i, 0);
    PQclear(calls);
    PQfinish(owner);

    // Nothing stale in the table: each name is a writing function.
    PGconn* c = OpenConnection(true);
    // The other direction: a name left in the table after its function was dropped, renamed or
    // closed to the login roles is found here.
    PGresult* r = PQexec(c, "SELECT DISTINCT funcion FROM funcionmodulo ORDER BY 1");
    for (int i = 0; i < PQntuples(r); ++i)
        EXPECT_TRUE(nombres.count(PQgetvalue(r, i, 0)))
            << PQgetvalue(r, i, 0) << " is listed but is no writing function";
    PQclear(r);
    PQfinish(c);
}

// Two callers send the same calls with plain values: a role that can log in but is no active user
// of the system, and an active user without modules. The refusal must come from the caller check,
// before the function looks at its arguments, since zeros and empty texts would often be refused
// for other reasons.
TEST_F(LlamadorTest, EveryWritingFunctionRefusesARoleWithoutUserAndAUserWithoutItsModule)
{
    std::string clerk = RoleName("sin");
    // No modules are passed, so this user exists and is active but holds none.
    MakeUser(clerk, "sinmodulo", "SIN", 1);
    PGconn* sinModulo = ConnectAs(clerk, "sinmodulo");
    PGconn* sinUsuario = ConnectAs(TestEnv("ZELVO_TEST_USER"), TestEnv("ZELVO_TEST_PASSWORD"));
    ASSERT_TRUE(sinModulo && sinUsuario);
    const std::string noUser =
        "El usuario de base de datos " + TestEnv("ZELVO_TEST_USER") + " no es un usuario activo del sistema";
    // The text stops before the module's number, so the same prefix serves for functions of
    // different modules. It is converted to LATIN1 to compare byte by byte with what the server
    // sends on that connection.
    const std::string noModule = Latin1("No tiene acceso a la opción: requiere el módulo ");
    int checked = 0;
    for (const Funcion& f : WritingFunctions()) {
        std::string sql = Call(f);
        // The whole message is compared, and functions registered with module 0 are included: open
        // to every user still means a user of the system.
        EXPECT_EQ(ServerRefusal(sinUsuario, sql), noUser) << sql;
        std::string refusal = ServerRefusal(sinModulo, sql);
        // rfind with position 0 tests for a prefix: it gives 0 when the text starts with it and
        // npos otherwise. For a module 0 function only the module refusal is ruled out, as the
        // call may still be refused for its zeros and empty texts.
        if (f.cualquierUsuario)
            EXPECT_EQ(refusal.rfind(noModule, 0), std::string::npos) << sql;
        else
            EXPECT_EQ(refusal.rfind(noModule, 0), 0u) << sql << ": " << refusal;
        ++checked;
    }
    EXPECT_GT(checked, 100);
    // An inactive user is no caller either.
    AdminExec("UPDATE usuario SET activo = 0 WHERE serie = 'SIN'");
    // The permission is added after the user was made inactive, and the refusal must still be the
    // one about the user: holding a module does not stand in for being active.
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('SIN', 102, 1)");
    EXPECT_EQ(ServerRefusal(sinModulo, "SELECT * FROM ipermisomoduloc('SIN')"),
              "El usuario de base de datos " + clerk + " no es un usuario activo del sistema");
}

// One numeric argument at a time gets a value that is no amount while the others stay 0, so an
// argument the function forgot to check shows up by itself in the failing statement. A function
// with three numeric arguments is called nine times.
TEST_F(LlamadorTest, EveryFunctionTakingMoneyRefusesNaNAndInfinities)
{
    const char* values[] = {"NaN", "Infinity", "-Infinity"};
    std::set<std::string> covered;
    for (const Funcion& f : WritingFunctions()) {
        for (size_t i = 0; i < f.tipos.size(); ++i) {
            if (f.tipos[i] != "numeric") continue;
            for (const char* v : values) {
                std::string sql = Call(f, i, std::string("'") + v + "'");
                // The session's user passes the caller check, so the next refusal has to be the
                // amount's. That also requires the amount to be checked before the zero client or
                // contract of the same call is looked up.
                EXPECT_EQ(ServerRefusal(SessionConnection, sql),
                          Latin1("El importe ") + v + Latin1(" no es un número válido"))
                    << sql;
            }
            covered.insert(f.nombre);
        }
    }
    // These must be among the functions reached; if the catalogue query stopped finding them, or
    // an amount changed its type, the loop above would skip them in silence.
    for (const char* f :
         {"fdeposito", "fretiro", "itabulacion", "iaval", "fabonoprestamo", "imovipoliza", "usucursalc"})
        EXPECT_TRUE(covered.count(f)) << f;
}

TEST_F(LlamadorTest, EveryFunctionStoringTextRefusesWhatLatin1CannotHold)
{
    // A UTF-8 session, as psql would be: the program's own LATIN1 session cannot even send such a text.
    PGconn* utf8 = ConnectAs(DemoLogin("LOGIN_USER"), DemoLogin("LOGIN_PASSWORD"));
    ASSERT_TRUE(utf8);
    // From here on the server takes this connection's bytes as UTF-8 and also sends its messages
    // in UTF-8, which is why the refusals below are compared without Latin1.
    PQclear(PQexec(utf8, "SET client_encoding = 'UTF8'"));
    // The first two characters, U+00FF and U+00B5, are in LATIN1 themselves, but their capitals
    // U+0178 and U+039C are not, and those are the codes the refusal must name. The third is
    // outside LATIN1 in any case and stands after a letter, so a check of the first character
    // alone would miss it.
    struct Value
    {
        const char* utf8;
        const char* code;
    } values[] = {{"\xC3\xBF", "U+0178"}, {"\xC2\xB5", "U+039C"}, {"a\xF0\x9D\x84\x9E", "U+1D11E"}};
    std::set<std::string> covered;
    for (const Funcion& f : WritingFunctions()) {
        for (size_t i = 0; i < f.tipos.size(); ++i) {
            // Passwords are recognised by the argument's name, so a new password argument under
            // another name is tested as stored text until it is added to kPasswordArguments.
            if (!IsText(f.tipos[i]) || kPasswordArguments.count(f.argumentos[i])) continue;
            for (const Value& v : values) {
                std::string sql = Call(f, i, std::string("'") + v.utf8 + "'");
                std::string refusal = ServerRefusal(utf8, sql);
                // Only the start of the message and the code are compared, because the text quoted
                // between them changes with the value sent.
                EXPECT_EQ(refusal.rfind("El texto \"", 0), 0u) << sql << ": " << refusal;
                EXPECT_NE(refusal.find(std::string("(") + v.code + ")"), std::string::npos) << sql << ": " << refusal;
            }
            covered.insert(f.nombre);
        }
    }
    for (const char* f : {"usucursalc", "icliente", "fdeposito", "iusuarioc", "imovipoliza"})
        EXPECT_TRUE(covered.count(f)) << f;

    // The branch whose manager's name once made the login's own query fail for everybody.
    std::string sql = "SELECT usucursalc(s.sucursalid, s.estadoid, s.municipioid, s.coloniaid, s.regionid, s.nombre,"
                      " s.host, s.basedatos, s.esquema, s.calle, s.noexterior, s.nointerior, s.codigopostal,"
                      " s.razonsocial, s.rfc, 'MAR\xC3\xBF\x41', s.contador, s.homoclave, s.niveloperaciones,"
                      " s.nivelprudencial, s.tasaisr, s.tasaiva, s.tasaide, s.parteexentaisr, s.parteexentaide,"
                      " s.montopartesocial, s.leyendarecibo, s.centralizado, s.version, s.estatus,"
                      " s.gerentegeneral, s.contadorgeneral, s.presidenteconsejo, s.presidentevigilancia,"
                      " s.telefono, s.diascambiopassword, s.intentosfallidos, s.minutosinactividad,"
                      " s.porcentajereserva) FROM ssucursal('MATRIZ') s";
    // Both literals are split, or the letter written as \x41, because a hex escape in C++ takes in
    // all the hex digits that follow: "\xA1cter" would read the c as part of the number.
    EXPECT_EQ(ServerRefusal(utf8, sql), "El texto \"MAR\xC3\xBF\x41\" tiene un car\xC3\xA1"
                                  "cter que no se puede guardar (U+0178)");
    // The refused update must have left the branch readable on the program's own LATIN1 session,
    // with its one row.
    PGresult* r = PQexec(SessionConnection, "SELECT * FROM ssucursal('MATRIZ');");
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    EXPECT_EQ(PQntuples(r), 1);
    PQclear(r);
}

// The checks inside the functions do not cover a statement sent straight to a table, so the
// columns carry constraints of their own. The catalogue query proves that they are there, and four
// direct updates prove that they act.
TEST_F(LlamadorTest, NumericColumnsRefuseNaNAndInfinitiesWhateverWritesThem)
{
    // Counts the numeric columns of ordinary tables that no CHECK constraint with a name ending in
    // _finito covers; a new column without one makes the count 1. attnum > 0 leaves out the system
    // columns, and the backslash makes LIKE take the underscore literally.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid"
                          " JOIN pg_namespace n ON n.oid = c.relnamespace"
                          " WHERE n.nspname = 'public' AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped"
                          " AND a.atttypid = 'numeric'::regtype AND NOT EXISTS (SELECT 1 FROM pg_constraint k"
                          "   WHERE k.conrelid = c.oid AND k.contype = 'c' AND a.attnum = ANY (k.conkey)"
                          "   AND k.conname LIKE '%\\_finito')"),
              "0");
    // A superuser skips the functions and the table permissions, but not a CHECK constraint.
    PGconn* owner = OpenConnection(true);
    for (const char* sql :
         {"UPDATE contrato SET saldo = 'NaN' WHERE contratoid = (SELECT min(contratoid) FROM contrato)",
          "UPDATE sucursal SET tasaiva = 'Infinity' WHERE sucursalid = 1",
          "UPDATE sucursal SET tasaisr = '-Infinity' WHERE sucursalid = 1",
          "UPDATE prestamo SET monto = 'NaN' WHERE prestamoid = (SELECT min(prestamoid) FROM prestamo)"}) {
        PGresult* r = PQexec(owner, sql);
        // The field is null when the statement succeeded; it is shown as an empty state, which
        // fails the comparison.
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        EXPECT_STREQ(state ? state : "", "23514") << sql; // check_violation
        PQclear(r);
    }
    PQfinish(owner);
}

// The caller's series and branch are taken from who is logged in, not from what the call says. The
// first part tries this with tills and folio numbers, the second with entries, bank movements and
// checkbooks; after each, counts and counters are read again to show that the refused calls wrote
// nothing. At the end the teller's own calls must go through.
TEST_F(LlamadorTest, ActingAsAnotherTellerOrBranchIsRefused)
{
    AddSecondBranch(m_dbName);
    std::string cajero = RoleName("caj");
    MakeUser(cajero, "cajero", "CJ1", 1, {301, 312});
    PGconn* teller = ConnectAs(cajero, "cajero");
    ASSERT_TRUE(teller);
    std::string hoy = AdminScalar("SELECT current_date::text");
    // The value ends in a comma and a blank, so it can be set straight before the quoted series in
    // the calls below.
    std::string contrato = AdminScalar("SELECT contratoid || ', ' FROM contrato WHERE productopid = 'AA' AND "
                                       "estatuscontratoid = 1 ORDER BY contratoid LIMIT 1");
    // The same filter, order and limit as for the contract, so the client is that contract's
    // holder.
    std::string cliente = AdminScalar("SELECT clienteid FROM contrato WHERE productopid = 'AA' AND "
                                      "estatuscontratoid = 1 ORDER BY contratoid LIMIT 1");
    auto deposito = [&](const std::string& serie) {
        return "SELECT * FROM fdeposito(900, " + cliente + ", 0, " + contrato + "'" + serie + "', '" + hoy +
               "', 'AA', 100, 0, 'DEPOSITO', 0)";
    };
    auto retiro = [&](const std::string& serie) {
        return "SELECT * FROM fretiro(901, " + cliente + ", 0, " + contrato + "'" + serie + "', '" + hoy +
               "', 'AA', 1, 0, 'RETIRO', 0)";
    };
    // The text is left open at the end because the caller's own series follows it: the
    // administrator's cases add ADM.
    const std::string deTH1 = "No puede operar con la serie TH1 de otro usuario; su serie es ";
    const std::string deADM = "No puede operar con la serie ADM de otro usuario; su serie es CJ1";
    const std::string ramo2 = "No puede operar en la sucursal 2; su sucursal es 1";
    // Besides the movements this reads branch 2's transaction number and TH1's invoice number,
    // which utransaccionid and ffacturasiguiente would advance without adding a movement.
    std::string antes = AdminScalar("SELECT (SELECT count(*) FROM movimientocontrato) || '|' || "
                                    "(SELECT transaccionid FROM sucursal WHERE sucursalid = 2) || '|' || "
                                    "(SELECT factura FROM usuario WHERE serie = 'TH1')");
    struct Case
    {
        PGconn* who;
        std::string sql;
        std::string refusal;
    } cases[] = {
        // The administrator holds every module, and still is no other teller.
        {SessionConnection, deposito("TH1"), deTH1 + "ADM"},
        {SessionConnection, retiro("TH1"), deTH1 + "ADM"},
        {SessionConnection, "SELECT * FROM utransaccionid(2)", ramo2},
        {SessionConnection, "SELECT * FROM ffacturasiguiente('TH1')", deTH1 + "ADM"},
        {SessionConnection, "SELECT itabulacion(2, 1, 1, 100, 100, '', '', '', 900)", ramo2},
        {SessionConnection, "SELECT iregistrocaja('00000000-0000-4000-8000-000000000001', 2, 5)", ramo2},
        // A teller of the head office: not the administrator, not another branch, not the branch record.
        {teller, deposito("ADM"), deADM},
        {teller, retiro("ADM"), deADM},
        {teller, "SELECT * FROM utransaccionid(2)", ramo2},
        {teller, "SELECT * FROM ffacturasiguiente('ADM')", deADM},
        {teller,
         "SELECT usucursalc(s.sucursalid, s.estadoid, s.municipioid, s.coloniaid, s.regionid, s.nombre, s.host,"
         " s.basedatos, s.esquema, s.calle, s.noexterior, s.nointerior, s.codigopostal, s.razonsocial, s.rfc,"
         " s.gerente, s.contador, s.homoclave, s.niveloperaciones, s.nivelprudencial, s.tasaisr, 99, s.tasaide,"
         " s.parteexentaisr, s.parteexentaide, s.montopartesocial, s.leyendarecibo, s.centralizado, '9.9.9',"
         " s.estatus, s.gerentegeneral, s.contadorgeneral, s.presidenteconsejo, s.presidentevigilancia,"
         " s.telefono, s.diascambiopassword, s.intentosfallidos, s.minutosinactividad, s.porcentajereserva)"
         " FROM ssucursal(1) s",
         Latin1("No tiene acceso a la opción: requiere el módulo 101 Catálogo de sucursales")},
    };
    for (const Case& c : cases) EXPECT_EQ(ServerRefusal(c.who, c.sql), c.refusal) << c.sql;
    EXPECT_EQ(AdminScalar("SELECT (SELECT count(*) FROM movimientocontrato) || '|' || "
                          "(SELECT transaccionid FROM sucursal WHERE sucursalid = 2) || '|' || "
                          "(SELECT factura FROM usuario WHERE serie = 'TH1')"),
              antes);

    // Journal entries, bank movements and checkbooks of another branch: only for who holds 101 (the branch
    // administrator). A teller and an accountant of the head office send branch 2, or name its entry or
    // checkbook; a line or a movement is its entry's, whatever branch is sent with it.
    std::string contador = RoleName("con");
    MakeUser(contador, "contador", "CT1", 1, {400, 401, 601});
    PGconn* accountant = ConnectAs(contador, "contador");
    ASSERT_TRUE(accountant);
    // The return value is the id of an entry of branch 2, which the calls below name.
    const std::string poliza = std::to_string(AddSecondBranch(m_dbName));
    auto periodo = [&](int sucursal) {
        return AdminScalar("SELECT periodoid FROM periodo WHERE ejercicio = 2026 AND periodo = 3 AND sucursalid = " +
                           std::to_string(sucursal));
    };
    const std::string linea = AdminScalar("SELECT min(movipolizaid) FROM movipoliza WHERE polizaid = " + poliza);
    const std::string chequera1 = AdminScalar("SELECT min(chequeraid) FROM chequera WHERE sucursalid = 1");
    const std::string chequera2 =
        AdminScalar("SELECT ichequera(2, '110201', '2002', 'BANCO TEHUACAN', '2026-01-01', 0, 0, 0, 0)");
    // A checkbook saved as it is stored, but for its branch.
    auto chequera = [&](const std::string& id, int sucursal) {
        // The server writes the call from the stored row, with %L quoting each text, and only the
        // branch is put in from here. A refusal can then be due to nothing but the branch, and
        // with the row's own branch the call changes nothing.
        return AdminScalar("SELECT format('SELECT uchequera(%s, %s, %L, %L, %L, %L, %s, 0, 0, 0)', q.chequeraid, " +
                           std::to_string(sucursal) +
                           ", rtrim(q.cuenta), q.nocuenta, q.banco, q.fechainicio, q.saldoinicial) FROM chequera q "
                           "WHERE q.chequeraid = " + id);
    };
    // A movement booked by the branch's entry.
    auto banco = [&](const std::string& funcion, const std::string& serie) {
        // The four functions differ in their arguments: those that begin with u take a movement's
        // id first, and imovibanco and umovibanco take one more number at the end. So umovibanco
        // gets both additions and imovibancor neither. The checkbook sent is branch 1's, which
        // leaves the entry as what places the movement in branch 2.
        const bool cambio = funcion[0] == 'u';
        const bool costo = funcion == "imovibanco" || funcion == "umovibanco";
        return "SELECT " + funcion + "(" + (cambio ? "0, " : "") + "0, 0, 0, '" + serie + "', 0, '2026-03-16', " +
               periodo(2) + ", " + poliza + ", " + chequera1 + ", 0, 0, '', '', '', 'TR', 250" + (costo ? ", 0)" : ")");
    };
    // The period is the one of the branch sent, so that a mismatch between branch and period
    // cannot be what refuses the entry.
    auto asiento = [&](int sucursal) { return periodo(sucursal) + ", '2026-03-16', 'D', 1, 1, 'P', 'PRUEBA'"; };
    // The branch goes in front of this text, once as 2 and once as 1, with the same entry of
    // branch 2 behind it. Both must be refused alike, or sending one's own branch number would get
    // round the check.
    const std::string lineaNueva = periodo(2) + ", " + poliza + ", '110101', 1, 0, '', '', 0)";
    const std::string lineaCambio = periodo(2) + ", " + poliza + ", '110101', 250, 0, 'TH-1', 'FONDO DE CAJA', 0)";
    // Changing a checkbook's branch alters no count, so each checkbook is listed with its branch,
    // as "3:1" for checkbook 3 of branch 1.
    const std::string escrito = "SELECT (SELECT count(*) FROM poliza) || '|' || (SELECT count(*) FROM movipoliza) || "
                                "'|' || (SELECT count(*) FROM movibanco) || '|' || (SELECT string_agg(chequeraid || "
                                "':' || sucursalid, ',' ORDER BY chequeraid) FROM chequera)";
    const std::string escritoAntes = AdminScalar(escrito);
    const Case otraSucursal[] = {
        {teller, "SELECT ipoliza(2, 'CJ1', " + asiento(2) + ")", ramo2},
        {teller, "SELECT imovipoliza(2, " + lineaNueva, ramo2},
        {teller, banco("imovibancoabono", "CJ1"), ramo2},
        {accountant, "SELECT ipoliza(2, 'CT1', " + asiento(2) + ")", ramo2},
        {accountant, "SELECT upoliza(" + poliza + ", 2, 'TH1', " + asiento(2) + ", 'CT1')", ramo2},
        {accountant, "SELECT imovipoliza(2, " + lineaNueva, ramo2},
        {accountant, "SELECT imovipoliza(1, " + lineaNueva, ramo2},
        {accountant, "SELECT umovipoliza(" + linea + ", 2, " + lineaCambio, ramo2},
        {accountant, "SELECT umovipoliza(" + linea + ", 1, " + lineaCambio, ramo2},
        {accountant, "SELECT pcopiapoliza(" + poliza + ", 'CT1', '2026-03-20')", ramo2},
        {accountant, "SELECT ichequera(2, '110201', '2003', 'BANCO', '2026-01-01', 0, 0, 0, 0)", ramo2},
        {accountant, chequera(chequera1, 2), ramo2},
        {accountant, chequera(chequera2, 1), ramo2},
        {accountant, chequera(chequera2, 2), ramo2},
        {accountant, banco("imovibanco", "CT1"), ramo2},
        {accountant, banco("imovibancor", "CT1"), ramo2},
        {accountant, banco("umovibanco", "CT1"), ramo2},
        {accountant, banco("umovibancor", "CT1"), ramo2},
    };
    for (const Case& c : otraSucursal) EXPECT_EQ(ServerRefusal(c.who, c.sql), c.refusal) << c.sql;
    EXPECT_EQ(AdminScalar(escrito), escritoAntes);
    // His own branch goes through, and the other one once he holds 101 (but for the movements: that entry has no
    // line on the checkbook's account, which is another refusal).
    EXPECT_EQ(ServerRefusal(accountant, "SELECT ipoliza(1, 'CT1', " + asiento(1) + ")"), "");
    EXPECT_EQ(ServerRefusal(accountant, chequera(chequera1, 1)), "");
    // The accountant's connection stays open, so the new permission has to take effect at the next
    // call, without a new login.
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('CT1', 101, 1)");
    for (const Case& c : otraSucursal) {
        // Leaves out the teller, who was given nothing, and the bank movement calls, recognised by
        // the name inside the statement.
        if (c.who != accountant || c.sql.find("movibanco") != std::string::npos) continue;
        EXPECT_EQ(ServerRefusal(c.who, c.sql), "") << c.sql;
    }
    // Rate and version run together: 16 and 1.0.15 read as 161.0.15. The teller's refused call had
    // sent 99 and 9.9.9.
    EXPECT_EQ(AdminScalar("SELECT tasaiva || version FROM sucursal WHERE sucursalid = 1"), "161.0.15");

    // Its own number, deposit and invoice number go through.
    PGresult* r = PQexec(teller, "SELECT * FROM utransaccionid(1)");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    std::string numero = PQgetvalue(r, 0, 0);
    PQclear(r);
    std::string propio = deposito("CJ1");
    // The number 900 was good enough for calls that are refused; a real deposit needs the number
    // just drawn. The four characters "(900" give way to the parenthesis and that number, so with
    // 57 the call begins "fdeposito(57,".
    propio.replace(propio.find("(900"), 4, "(" + numero);
    // Sent with PQexec and not through ServerRefusal, so the deposit is committed and the checks
    // below can read it from other connections.
    r = PQexec(teller, propio.c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    PQclear(r);
    r = PQexec(teller, "SELECT * FROM ffacturasiguiente('CJ1')");
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    PQclear(r);
    EXPECT_EQ(AdminScalar("SELECT serie FROM transaccion WHERE sucursalid = 1 AND transaccionid = " + numero), "CJ1");
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
}

// Cancelling is writing: an entry, a line, a bank movement or its reconciliation mark of another branch is
// cancelled, deleted or marked only by who holds 101, as their other writers demand; a folio of another branch
// by nobody, since a till works in its own branch only (not even the administrator, who holds 101). A refusal
// writes nothing; the same calls go through for the branch's own records, and for the accountant once he
// holds 101.
TEST_F(LlamadorTest, CancellingForAnotherBranchIsRefusedAsWritingForItIs)
{
    const std::string poliza = std::to_string(AddSecondBranch(m_dbName));
    const std::string hoy = AdminScalar("SELECT current_date::text");
    std::string cajero = RoleName("caj");
    // Both users hold the modules of the functions they call, so the module check lets them pass
    // and the refusal left to see is the branch's.
    MakeUser(cajero, "cajero", "CJ1", 1, {301, 311, 312});
    PGconn* teller = ConnectAs(cajero, "cajero");
    ASSERT_TRUE(teller);
    std::string contador = RoleName("con");
    MakeUser(contador, "contador", "CT1", 1, {400, 401, 402, 601});
    PGconn* accountant = ConnectAs(contador, "contador");
    ASSERT_TRUE(accountant);

    // Of each branch: a manual entry with its lines, a bank deposit booked by an entry of its own, and a folio.
    const std::string periodo2 =
        AdminScalar("SELECT periodoid FROM periodo WHERE ejercicio = 2026 AND periodo = 3 AND sucursalid = 2");
    const std::string linea2 = AdminScalar("SELECT min(movipolizaid) FROM movipoliza WHERE polizaid = " + poliza);
    // Opens a checkbook for the branch, numbered 2001 or 2002, and books the deposit on it, so
    // that each movement's checkbook and entry belong to the same branch.
    auto movimiento = [&](int sucursal, const std::string& serie) {
        const std::string s = std::to_string(sucursal);
        return BankDeposit(sucursal, serie,
                           AdminScalar("SELECT ichequera(" + s + ", '110201', '200" + s +
                                       "', 'BANCO', '2026-01-01', 0, 0, 0, 0)"));
    };
    const std::string banco2 = movimiento(2, "TH1");
    const std::string banco1 = movimiento(1, "ADM");
    // Takes the first entry of branch 1 since March 2026 that can still be cancelled: of type P,
    // without an origin, not cancelled and not itself the cancellation of another.
    const std::string poliza1 = AdminScalar("SELECT polizaid FROM poliza p WHERE p.sucursalid = 1 AND p.tipointerno = "
                                            "'P' AND p.origen IS NULL AND NOT p.cancelada AND p.cancelaa IS NULL AND "
                                            "p.fecha >= '2026-03-01' ORDER BY p.polizaid LIMIT 1");
    // An empty id would leave a hole in the statements built from it, and they would fail for
    // their syntax, not for a rule.
    ASSERT_NE(poliza1, "");
    const std::string linea1 = AdminScalar("SELECT min(movipolizaid) FROM movipoliza WHERE polizaid = " + poliza1);
    const std::string cuenta = AdminScalar("SELECT contratoid || ', ' || clienteid FROM contrato WHERE productopid = "
                                           "'AA' AND estatuscontratoid = 1 ORDER BY contratoid LIMIT 1");
    // Contract and client come in one value so that they belong to the same row: "12, 7" is cut at
    // the comma into 12 and, two characters further on, 7.
    const std::string contrato = cuenta.substr(0, cuenta.find(','));
    const std::string cliente = cuenta.substr(cuenta.find(", ") + 2);
    // Each folio comes from a committed deposit of 300 under a transaction number drawn in the
    // same statement. The highest folio of the series is then the one just made, as nothing else
    // writes to this database in between.
    auto folio = [&](int sucursal, const std::string& serie) {
        AdminScalar("SELECT fdeposito(ztransaccionsiguiente(" + std::to_string(sucursal) + "), " + cliente + ", 0, " +
                    contrato + ", '" + serie + "', '" + hoy + "', 'AA', 300, 0, 'DEPOSITO', 0)");
        return AdminScalar("SELECT max(folio) FROM folio WHERE serie = '" + serie + "'");
    };
    const std::string folio2 = folio(2, "TH1");
    const std::string folio1 = folio(1, "ADM");
    // serie and numero name the folio, quien the series of the person who cancels it. The two
    // differ when CJ1 cancels a folio of ADM.
    auto cancelaFolio = [&](const char* funcion, const std::string& serie, const std::string& numero,
                            const std::string& quien) {
        return std::string("SELECT ") + funcion + "('" + hoy + "', '" + serie + "', " + numero + ", 'ERROR', '" +
               quien + "')";
    };

    const std::string ramo2 = "No puede operar en la sucursal 2; su sucursal es 1";
    struct Case
    {
        PGconn* who;
        std::string sql;
        std::string refusal;
    };
    const Case otraSucursal[] = {
        {accountant, "SELECT pcancelapoliza(" + poliza + ", 'CT1')", ramo2},
        {accountant, "SELECT dmovipoliza(" + linea2 + ")", ramo2},
        {accountant, "SELECT pcancelamovibanco(" + banco2 + ")", ramo2},
        {accountant, "SELECT uconciliado(" + banco2 + ", 1)", ramo2},
        {teller, cancelaFolio("fcancelafolio", "TH1", folio2, "CJ1"), ramo2},
        {teller, cancelaFolio("fcanceladispercion", "TH1", folio2, "CJ1"), ramo2},
        {SessionConnection, cancelaFolio("fcancelafolio", "TH1", folio2, "ADM"), ramo2},
    };
    // A cancellation or a reconciliation mark changes a row without changing how many there are,
    // so the movements are listed with both marks, as "8:0:0", and cancelled folios are counted
    // apart from the rest.
    const std::string escrito = "SELECT (SELECT count(*) FROM poliza) || '|' || (SELECT count(*) FROM movipoliza) || "
                                "'|' || (SELECT string_agg(concat_ws(':', movibancoid, conciliado, cancelado), ',' "
                                "ORDER BY movibancoid) FROM movibanco) || '|' || (SELECT count(*) FROM folio WHERE "
                                "cancelado = 1) || '|' || (SELECT count(*) FROM movimientocontrato)";
    const std::string escritoAntes = AdminScalar(escrito);
    for (const Case& c : otraSucursal) EXPECT_EQ(ServerRefusal(c.who, c.sql), c.refusal) << c.sql;
    EXPECT_EQ(AdminScalar(escrito), escritoAntes);

    // Their own branch's go through (each rolled back).
    const Case propia[] = {
        {accountant, "SELECT pcancelapoliza(" + poliza1 + ", 'CT1')", ""},
        {accountant, "SELECT dmovipoliza(" + linea1 + ")", ""},
        {accountant, "SELECT pcancelamovibanco(" + banco1 + ")", ""},
        {accountant, "SELECT uconciliado(" + banco1 + ", 1)", ""},
        {teller, cancelaFolio("fcancelafolio", "ADM", folio1, "CJ1"), ""},
        {teller, cancelaFolio("fcanceladispercion", "ADM", folio1, "CJ1"), ""},
    };
    // Because nothing of these calls stays, the same entry, line and movement can be used one
    // after the other, although cancelling the entry for good would spoil the calls that follow.
    for (const Case& c : propia) EXPECT_EQ(ServerRefusal(c.who, c.sql), c.refusal) << c.sql;
    // The accountant with 101 acts for the other branch; the teller with it still cancels only his own folios.
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('CT1', 101, 1), ('CJ1', 101, 1)");
    // The same list is sent again and only the accountant's expectation changes. The teller now
    // holds 101 as well and the administrator held it before, yet both still get the branch
    // refusal for folios.
    for (const Case& c : otraSucursal)
        EXPECT_EQ(ServerRefusal(c.who, c.sql), c.who == accountant ? "" : c.refusal) << c.sql;
    // Holds even though the accountant's calls now succeed, since ServerRefusal rolls them back.
    EXPECT_EQ(AdminScalar(escrito), escritoAntes);
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
}

// The till links the bank deposit it has just written to its cash transaction, and the link stays: the folio's
// cancellation is what reverses the deposit. A teller does not link another branch's movement, nor one cancelled,
// reconciled or already of a transaction (unlinked, the folio's cancellation would leave it standing). A refusal
// writes nothing; the till's own link goes through, and again when sent twice.
TEST_F(LlamadorTest, OnlyTheTillLinksItsOwnBankDepositToItsCashTransaction)
{
    AddSecondBranch(m_dbName);
    std::string cajero = RoleName("caj");
    MakeUser(cajero, "cajero", "CJ1", 1, {301, 311, 312});
    PGconn* teller = ConnectAs(cajero, "cajero");
    ASSERT_TRUE(teller);
    auto chequera = [&](int sucursal) {
        const std::string s = std::to_string(sucursal);
        return AdminScalar("SELECT ichequera(" + s + ", '110201', '300" + s + "', 'BANCO', '2026-01-01', 0, 0, 0, 0)");
    };
    // The three deposits of branch 1 share this checkbook, so they differ only in the state they
    // are put in below.
    const std::string chequera1 = chequera(1);
    const std::string otraSucursal = BankDeposit(2, "TH1", chequera(2));
    const std::string propio = BankDeposit(1, "ADM", chequera1);
    const std::string cancelado = BankDeposit(1, "ADM", chequera1);
    const std::string conciliado = BankDeposit(1, "ADM", chequera1);
    // The states are set with the functions the program itself uses, so the test meets the same
    // marks a real cancellation or reconciliation leaves.
    AdminScalar("SELECT pcancelamovibanco(" + cancelado + ")");
    AdminScalar("SELECT uconciliado(" + conciliado + ", 1)");
    PGresult* r = PQexec(teller, "SELECT * FROM utransaccionid(1)");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    const std::string transaccion = PQgetvalue(r, 0, 0);
    PQclear(r);
    // A number other than the one the deposit gets linked to; it is used only in a call that must
    // be refused, so it need not exist as a transaction.
    const std::string otra = std::to_string(std::stol(transaccion) + 1);
    auto liga = [](const std::string& movimiento, const std::string& numero) {
        return "SELECT umovibancotransaccionid(" + movimiento + ", " + numero + ")";
    };

    // The link is sent with PQexec so that it is committed: the cases below depend on finding it
    // in place.
    r = PQexec(teller, liga(propio, transaccion).c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    PQclear(r);
    // Read after the link was made, so the later comparison also shows that the refused calls
    // neither moved nor removed it.
    const std::string escrito = "SELECT string_agg(concat_ws(':', movibancoid, transaccionid, conciliado, cancelado), "
                                "',' ORDER BY movibancoid) FROM movibanco";
    const std::string escritoAntes = AdminScalar(escrito);
    EXPECT_EQ(AdminScalar("SELECT transaccionid FROM movibanco WHERE movibancoid = " + propio), transaccion);

    // The message names the transaction the movement already has, not the one sent, so trying
    // another number and trying 0 give the same text.
    const std::string ligado = "El movimiento " + propio + Latin1(" ya pertenece a la transacción de caja ") +
                               transaccion + ", no puede modificarse";
    auto estado = [](const std::string& movimiento, const char* como) {
        return "El movimiento " + movimiento + Latin1(" está ") + como + ", no puede modificarse";
    };
    // Each refused row breaks one rule: another branch, a link already made, a cancelled movement,
    // a reconciled one. Sending 0 would undo the link and is refused like a change to another
    // number. The last row repeats the link as it stands and must pass, so a till that sends it
    // twice gets no error.
    const struct
    {
        std::string sql;
        std::string refusal;
    } cases[] = {
        {liga(otraSucursal, transaccion), "No puede operar en la sucursal 2; su sucursal es 1"},
        {liga(propio, otra), ligado},
        {liga(propio, "0"), ligado},
        {liga(cancelado, transaccion), estado(cancelado, "cancelado")},
        {liga(conciliado, transaccion), estado(conciliado, "conciliado")},
        {liga(propio, transaccion), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerRefusal(teller, c.sql), c.refusal) << c.sql;
    EXPECT_EQ(AdminScalar(escrito), escritoAntes);
    ExpectLedgerConsistent(m_dbName);
}
