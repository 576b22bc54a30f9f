// cSucursal against the database: the demo head office, the conversions of the select, the schema that follows
// a branch's key, and transaction numbers drawn race-free.
#include <gtest/gtest.h>
#include <string>
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cSucursal.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/SecondBranch.h"

namespace {

class cSucursalTest : public DbTest
{
protected:
    // A branch with every required field, as the branch dialog fills it (in lower case: stored in capitals).
    static void Fill(cSucursal& s, const char* nombre, const char* esquema)
    {
        s.Clear();
        s.NotFound = 1;
        s.EstadoID = 21; // Puebla, its municipality Puebla and that one's CENTRO
        s.MunicipioID = 1;
        s.ColoniaID = 1;
        s.SetNombre(nombre);
        s.SetHost("localhost");
        s.SetBaseDatos("zelvo");
        s.SetEsquema(esquema);
        s.SetCalle(Latin1("av. juárez").c_str());
        s.SetNoExterior("15");
        s.SetRazonSocial("caja popular de prueba");
        s.SetRFC("CPP010101AAA");
        s.SetGerente("gerente");
        s.SetContador("contador");
        s.SetHomoclave("sur");
        s.SetVersion("1.0.15");
        s.TasaIVA = 16;
        s.TasaISR = 0.125;
        s.ParteExentaIDE = 15000;
        s.Estatus = 1;
    }

    std::string Schema(const char* name)
    {
        return AdminScalar(std::string("SELECT count(*) FROM pg_namespace WHERE nspname = '") + name + "'");
    }

    static std::string Refusal(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const ZelvoError& e) {
            RollbackTransaction();
            return e.Text();
        }
        return "";
    }
};

} // namespace

TEST(cSucursalRecord, ValidateInOrder)
{
    cSucursal s;
    struct Step
    {
        std::function<void(cSucursal&)> fill;
        const char* message;
    } steps[] = {
        {[](cSucursal&) {}, "No ha especificado el Estado"},
        {[](cSucursal& r) { r.EstadoID = 1; }, "No ha especificado el Municipio"},
        {[](cSucursal& r) { r.MunicipioID = 1; }, "No ha especificado la Colonia"},
        {[](cSucursal& r) { r.ColoniaID = 1; }, "No ha especificado el nombre del Sucursal"},
        {[](cSucursal& r) { r.SetNombre("N"); }, "No ha especificado el Host"},
        {[](cSucursal& r) { r.SetHost("H"); }, "No ha especificado el nombre de la Base de Datos"},
        {[](cSucursal& r) { r.SetBaseDatos("B"); }, "No ha especificado el Esquema"},
        {[](cSucursal& r) { r.SetEsquema("E"); }, "No ha especificado la Calle"},
        {[](cSucursal& r) { r.SetCalle("C"); }, "No ha especificado el No. Exterior"},
        {[](cSucursal& r) { r.SetNoExterior("1"); }, "No ha especificado la Razon Social"},
        {[](cSucursal& r) { r.SetRazonSocial("R"); }, "No ha especificado el RFC"},
        {[](cSucursal& r) { r.SetRFC("X"); }, "No ha especificado el Nombre del Gerente"},
        {[](cSucursal& r) { r.SetGerente("G"); }, "No ha especificado el Nombre del Contador"},
        {[](cSucursal& r) { r.SetContador("C"); }, "No ha especificado la Homoclave"},
    };
    for (const Step& step : steps) {
        step.fill(s);
        try {
            s.Validate();
            ADD_FAILURE() << "no refusal, expected " << step.message;
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), step.message);
        }
    }
    s.SetHomoclave("H");
    EXPECT_TRUE(s.Validate());

    // CopyFrom and Clear leave the transaction number alone.
    s.TransaccionID = 41;
    cSucursal copy;
    copy.TransaccionID = 7;
    copy.CopyFrom(s);
    EXPECT_EQ(copy.TransaccionID, 7);
    EXPECT_STREQ(copy.Homoclave, "H");
    copy.Clear();
    EXPECT_EQ(copy.TransaccionID, 7);
    EXPECT_EQ(copy.Modified, 0);
    EXPECT_EQ(copy.NotFound, 0);
}

TEST_F(cSucursalTest, LoadByClaveReadsTheHeadOffice)
{
    EchoCapture echo;
    cSucursal s;
    s.LoadByClave("MATRIZ");
    EXPECT_EQ(echo.Commands(), std::vector<std::string>{"SELECT * FROM ssucursal('MATRIZ');"});
    EXPECT_EQ(s.SucursalID, 1);
    EXPECT_STREQ(s.Nombre, "MATRIZ");
    EXPECT_STREQ(s.Esquema, "MATRIZ");
    EXPECT_STREQ(s.Version, "1.0.15");
    EXPECT_EQ(std::string(s.RazonSocial).rfind("CAJA POPULAR", 0), 0u);
    EXPECT_DOUBLE_EQ(s.TasaIVA, 16);
    EXPECT_DOUBLE_EQ(s.ParteExentaIDE, 15000);

    // A key no branch has changes nothing, state bytes included.
    cSucursal other;
    other.CopyFrom(s);
    other.Modified = 1;
    other.NotFound = 1;
    other.LoadByClave("NOEXISTE");
    EXPECT_EQ(other.SucursalID, 1);
    EXPECT_STREQ(other.Nombre, "MATRIZ");
    EXPECT_EQ(other.Modified, 1);
    EXPECT_EQ(other.NotFound, 1);

    // Load by id, and a missing id.
    cSucursal byId;
    byId.SucursalID = 1;
    byId.Load();
    EXPECT_STREQ(byId.Homoclave, s.Homoclave);
    byId.SucursalID = 999;
    byId.Load();
    EXPECT_EQ(byId.NotFound, 1);
}

TEST_F(cSucursalTest, ReadRowKeepsRatesAndRoundsAmounts)
{
    // A select shaped like ssucursal, with a rate of three decimals, an amount with a thousands comma, and
    // something odd in column 25.
    std::string columns;
    for (int c = 0; c < 40; ++c) {
        std::string v = "'" + std::to_string(c) + "'";
        if (c == 20) v = "'16.125'";
        if (c == 23) v = "'1,250.505'";
        if (c == 25) v = "'basura'";
        columns += (c ? ", " : "") + v;
    }
    RunCommand("select " + columns + ";");
    cSucursal s;
    s.Modified = s.NotFound = 1;
    s.ReadRow(0);
    EXPECT_DOUBLE_EQ(s.TasaISR, 16.125);
    EXPECT_DOUBLE_EQ(s.ParteExentaISR, 1250.51);
    EXPECT_DOUBLE_EQ(s.MontoParteSocial, 26);
    EXPECT_DOUBLE_EQ(s.PorcentajeReserva, 39);
    EXPECT_EQ(s.MinutosInactividad, 38);
    EXPECT_STREQ(s.LeyendaRecibo, "27");
    EXPECT_EQ(s.Modified, 0);
    EXPECT_EQ(s.NotFound, 0);
}

TEST_F(cSucursalTest, InsertUpdateDeleteCarryTheSchema)
{
    EchoCapture echo;
    cSucursal s;
    Fill(s, Latin1("sucursal norte ñ").c_str(), "norte");
    s.Insert();
    ASSERT_GT(s.SucursalID, 1);
    EXPECT_EQ(s.Modified, 0);
    EXPECT_EQ(s.NotFound, 0);
    ASSERT_EQ(echo.Commands().size(), 1u);
    EXPECT_EQ(echo.Commands()[0].rfind("select isucursalc(21, 1, 1, 0, '", 0), 0u);
    // No blank between the postal code and the legal name, as the command is written.
    EXPECT_NE(echo.Commands()[0].find(", 0,'caja popular de prueba', "), std::string::npos);

    cSucursal stored;
    stored.LoadByClave("NORTE");
    EXPECT_EQ(stored.SucursalID, s.SucursalID);
    EXPECT_EQ(std::string(stored.Nombre), Latin1("SUCURSAL NORTE Ñ")); // stored in capitals
    EXPECT_STREQ(stored.Calle, Latin1("AV. JUÁREZ").c_str());
    EXPECT_DOUBLE_EQ(stored.TasaISR, 0.125);
    EXPECT_EQ(Schema("norte"), "1");
    // The login's search path reaches the new schema.
    RunCommand("select set_config('search_path', 'public, NORTE', false);");
    RunCommand("select current_schemas(false)::text;");
    EXPECT_STREQ(ResultValue(0, 0), "{public,norte}");

    // A new key takes the schema along.
    stored.SetEsquema("NORTE2");
    stored.Update();
    EXPECT_EQ(Schema("norte"), "0");
    EXPECT_EQ(Schema("norte2"), "1");

    // Names and keys are unique; reserved and malformed keys are refused; capitals are enforced by the table.
    cSucursal twin;
    Fill(twin, Latin1("sucursal norte ñ").c_str(), "otra");
    EXPECT_EQ(Refusal([&] { twin.Insert(); }), Latin1("Ya existe una sucursal con el nombre SUCURSAL NORTE Ñ"));
    Fill(twin, Latin1(" sucursal norte ñ ").c_str(), "otra");
    EXPECT_EQ(Refusal([&] { twin.Insert(); }), Latin1("Ya existe una sucursal con el nombre SUCURSAL NORTE Ñ"));
    Fill(twin, "otra", "norte2");
    EXPECT_EQ(Refusal([&] { twin.Insert(); }), "Ya existe una sucursal con el esquema NORTE2");
    Fill(twin, "otra", "public");
    EXPECT_EQ(Refusal([&] { twin.Insert(); }), Latin1("El esquema PUBLIC está reservado"));
    Fill(twin, "otra", "1a b");
    EXPECT_NE(Refusal([&] { twin.Insert(); }), "");
    PGconn* owner = OpenConnection(true);
    PGresult* r = PQexec(owner, "INSERT INTO sucursal (nombre, esquema) VALUES ('minusculas', 'MIN')");
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    PQclear(r);
    PQfinish(owner);

    stored.Delete();
    cSucursal gone;
    gone.SucursalID = s.SucursalID;
    gone.Load();
    EXPECT_EQ(gone.NotFound, 1);
    EXPECT_EQ(Schema("norte2"), "0");
    // The head office has users: it cannot go.
    cSucursal matriz;
    matriz.SucursalID = 1;
    EXPECT_NE(Refusal([&] { matriz.Delete(); }), "");

    // Every branch, in id order, for the catalogue.
    RunCommand("SELECT * FROM ssucursal(NULL);");
    EXPECT_EQ(ResultRows(), 1);
    EXPECT_EQ(ResultColumns(), 40);
}

TEST_F(cSucursalTest, NextTransaccionIdDrawsInItsOwnLevel)
{
    EchoCapture echo;
    cSucursal none;
    EXPECT_EQ(none.NextTransaccionID(), 0);
    EXPECT_EQ(echo.Text(), "");

    cSucursal s;
    s.SucursalID = 1;
    // Numbers go on from the last one the demo's own history drew.
    const int32_t last = std::stoi(AdminScalar("SELECT ztransaccionproxima(1) - 1"));
    EXPECT_EQ(s.NextTransaccionID(), last + 1);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(AdminScalar("SELECT ztransaccionproxima(1)"), std::to_string(last + 2));

    BeginTransaction();
    EXPECT_EQ(s.NextTransaccionID(), last + 2);
    EXPECT_EQ(TransactionDepth, 1);
    EXPECT_EQ(AdminScalar("SELECT ztransaccionproxima(1)"), std::to_string(last + 2)); // not taken until committed
    RollbackTransaction();
    EXPECT_EQ(s.NextTransaccionID(), last + 2); // the rolled-back draw is drawn again

    // A branch the caller may not draw for (one that does not exist, or another branch than the user's) raises
    // the server's refusal and leaves no transaction behind; inside the caller's transaction it leaves the
    // caller's level, which the server has aborted, to the caller.
    AddSecondBranch(m_dbName);
    const std::string proxima = AdminScalar("SELECT ztransaccionproxima(2)");
    for (int32_t otra : {999, SecondBranch::SucursalID}) {
        SCOPED_TRACE(otra);
        const std::string refusal = "No puede operar en la sucursal " + std::to_string(otra) + "; su sucursal es 1";
        s.SucursalID = otra;
        EXPECT_EQ(RaisedText([&] { s.NextTransaccionID(); }), refusal);
        EXPECT_EQ(s.TransaccionID, 0);
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
        BeginTransaction();
        EXPECT_EQ(RaisedText([&] { s.NextTransaccionID(); }), refusal);
        EXPECT_EQ(TransactionDepth, 1);
        EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_INERROR);
        RollbackTransaction();
    }
    EXPECT_EQ(AdminScalar("SELECT ztransaccionproxima(2)"), proxima);

    // Two workstations drawing at once never get the same number, and the second does not wait for the first
    // to commit; a number given back by a rollback goes to the next draw.
    PGconn* a = OpenConnection();
    PGconn* b = OpenConnection();
    PQclear(PQexec(a, "BEGIN"));
    PGresult* ra = PQexec(a, "SELECT * FROM utransaccionid(1)");
    PQclear(PQexec(b, "BEGIN"));
    PGresult* rb = PQexec(b, "SELECT * FROM utransaccionid(1)");
    EXPECT_EQ(std::string(PQgetvalue(ra, 0, 0)), std::to_string(last + 3));
    EXPECT_EQ(std::string(PQgetvalue(rb, 0, 0)), std::to_string(last + 4));
    PQclear(PQexec(a, "ROLLBACK"));
    PQclear(PQexec(b, "COMMIT"));
    s.SucursalID = 1;
    EXPECT_EQ(s.NextTransaccionID(), last + 3);
    EXPECT_EQ(s.NextTransaccionID(), last + 5);
    PQclear(ra);
    PQclear(rb);
    PQfinish(a);
    PQfinish(b);

    // A counter set by hand moves the numbering on from there.
    AdminExec("UPDATE sucursal SET transaccionid = 9000 WHERE sucursalid = 1");
    EXPECT_EQ(s.NextTransaccionID(), 9001);
    EXPECT_EQ(s.NextTransaccionID(), 9002);
}

// The pool is topped up half a block ahead, so no draw finds it empty and waits for a refill's commit; the
// floor its draws start from never passes a number another transaction holds, which comes back to the next
// draw after a rollback; a counter set back by hand numbers on from there.
TEST_F(cSucursalTest, ThePoolIsToppedUpAheadAndItsFloorNeverPassesAHeldNumber)
{
    cSucursal s;
    s.SucursalID = 1;
    AdminExec("UPDATE sucursal SET transaccionid = 9000 WHERE sucursalid = 1");
    EXPECT_EQ(s.NextTransaccionID(), 9001); // the block up to 10000

    PGconn* a = OpenConnection();
    PGconn* b = OpenConnection();
    PQclear(PQexec(a, "BEGIN"));
    PGresult* r = PQexec(a, "SELECT * FROM utransaccionid(1)");
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 0)), "9002");
    PQclear(r);
    // Up to 9500, whose drawer tops the pool up while 9002 is held.
    r = PQexec(b, "SELECT max(utransaccionid(1)) FROM generate_series(1, 498)");
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 0)), "9500") << PQresultErrorMessage(r);
    PQclear(r);
    EXPECT_EQ(AdminScalar("SELECT transaccionid FROM sucursal WHERE sucursalid = 1"), "11000");
    PQclear(PQexec(a, "ROLLBACK"));
    EXPECT_EQ(s.NextTransaccionID(), 9002);
    EXPECT_EQ(s.NextTransaccionID(), 9501);

    // 10000 finds a block still ahead; 10500 tops up. A topping-up rolled back takes its block with it, and
    // the number that triggered it tops up again.
    PQclear(PQexec(a, "BEGIN"));
    r = PQexec(a, "SELECT max(utransaccionid(1)) FROM generate_series(1, 999)");
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 0)), "10500") << PQresultErrorMessage(r);
    PQclear(r);
    EXPECT_EQ(AdminScalar("SELECT transaccionid FROM sucursal WHERE sucursalid = 1"), "11000");
    PQclear(PQexec(a, "ROLLBACK"));
    r = PQexec(b, "SELECT max(utransaccionid(1)) FROM generate_series(1, 999)");
    EXPECT_EQ(std::string(PQgetvalue(r, 0, 0)), "10500") << PQresultErrorMessage(r);
    PQclear(r);
    EXPECT_EQ(AdminScalar("SELECT transaccionid FROM sucursal WHERE sucursalid = 1"), "12000");
    PQfinish(a);
    PQfinish(b);

    AdminExec("UPDATE sucursal SET transaccionid = 8000 WHERE sucursalid = 1");
    EXPECT_EQ(s.NextTransaccionID(), 8001);
    EXPECT_EQ(s.NextTransaccionID(), 8002);
}

// The state, municipality and neighbourhood of a branch must hang together; the deletions the branch list
// sends are refused with a clear message while the branch is the caller's own, has non-working days, users or
// clients; and the select of every branch lists them in id order with their status.
TEST_F(cSucursalTest, AddressHangsTogetherAndDeletionsOfBranchesInUseAreRefused)
{
    struct Case
    {
        int32_t estado, municipio, colonia;
        const char* message;
    } cases[] = {
        {14, 1, 1, "El municipio no pertenece al estado del domicilio"},  // Jalisco with Puebla's municipality
        {21, 1, 20, "La colonia no pertenece al municipio del domicilio"}, // a neighbourhood of Mexico City
        {21, 999, 1, "El municipio no pertenece al estado del domicilio"},
        {21, 1, 999, "La colonia no pertenece al municipio del domicilio"},
    };
    cSucursal s;
    for (const Case& c : cases) {
        Fill(s, "sur", "sur");
        s.EstadoID = c.estado;
        s.MunicipioID = c.municipio;
        s.ColoniaID = c.colonia;
        EXPECT_EQ(Refusal([&] { s.Insert(); }), c.message) << c.estado << "/" << c.municipio << "/" << c.colonia;
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sucursal WHERE esquema = 'SUR'"), "0");
    Fill(s, "sur", "sur");
    s.Insert();
    cSucursal edit;
    edit.SucursalID = s.SucursalID;
    edit.Load();
    edit.MunicipioID = 6; // Cuauhtémoc, of Mexico City, with Puebla kept
    edit.Modified = 1;
    EXPECT_EQ(Refusal([&] { edit.Update(); }), "El municipio no pertenece al estado del domicilio");
    EXPECT_EQ(AdminScalar("SELECT municipioid FROM sucursal WHERE esquema = 'SUR'"), "1");

    // A branch with a non-working day keeps it and itself; without it, it goes.
    cSucursal borrar;
    borrar.SucursalID = s.SucursalID;
    AdminExec("INSERT INTO inhabil (sucursalid, fecha, concepto) VALUES (" + std::to_string(s.SucursalID) +
              ", '2030-05-01', 'DIA DEL TRABAJO')");
    EXPECT_EQ(Refusal([&] { borrar.Delete(); }),
              Latin1("La sucursal tiene días inhábiles registrados; elimínelos antes de eliminar la sucursal"));
    EXPECT_EQ(Schema("sur"), "1");
    AdminExec("DELETE FROM inhabil WHERE sucursalid = " + std::to_string(s.SucursalID));
    borrar.Delete();
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sucursal WHERE esquema = 'SUR'"), "0");
    EXPECT_EQ(Schema("sur"), "0");

    // The caller's own branch, and a branch with a user and a client (the second branch of the tests).
    AddSecondBranch(m_dbName);
    cSucursal matriz;
    matriz.SucursalID = 1;
    EXPECT_EQ(Refusal([&] { matriz.Delete(); }), "No puede eliminar la sucursal en la que trabaja");
    cSucursal segunda;
    segunda.SucursalID = SecondBranch::SucursalID;
    EXPECT_EQ(Refusal([&] { segunda.Delete(); }),
              "La sucursal tiene usuarios u operaciones registradas; no se puede eliminar");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sucursal"), "2");
    // A day of a branch that does not exist is refused by the key as well as by the check.
    EXPECT_NE(Refusal([&] { RunCommand("select iinhabil(999, '2030-05-02', 'X');"); }), "");

    // Every branch in ascending id with all its columns, the status (column 30) among them.
    AddBranch(m_dbName, 7, "PRUEBA7", "PRUEBA SIETE");
    AddBranch(m_dbName, 5, "PRUEBA5", "PRUEBA CINCO");
    AdminExec("UPDATE sucursal SET estatus = 0 WHERE sucursalid = 5");
    RunCommand("SELECT * FROM ssucursal(NULL);");
    ASSERT_EQ(ResultRows(), 4);
    EXPECT_EQ(ResultColumns(), 40);
    std::string rows;
    for (int r = 0; r < ResultRows(); ++r)
        rows += std::string(ResultValue(r, 0)) + ":" + ResultValue(r, 30) + " ";
    EXPECT_EQ(rows, "1:1 2:1 5:0 7:1 ");
}

// Journal entries and checkbooks name their branch without a key: a branch with either is refused and keeps
// its years, periods and schema; one with nothing but empty years and periods (and a transaction number
// drawn) takes them along, so no open period of a branch that is gone stops a year close.
TEST_F(cSucursalTest, ABranchWithEntriesOrCheckbooksStaysAndOneWithEmptyPeriodsTakesThemAlong)
{
    // %s stands for the branch id.
    const struct Case
    {
        const char* what;
        const char* setup;
        const char* message; // empty: deleted
    } cases[] = {
        {"a journal entry",
         "DO $$ DECLARE vperiodo integer; vid integer; BEGIN "
         "SELECT periodoid INTO vperiodo FROM periodo WHERE sucursalid = %s AND ejercicio = 2026 AND periodo = 3; "
         "vid := ipoliza(%s, 'ADM', vperiodo, '2026-03-16', 'D', 1, 1, 'P', 'APERTURA'); "
         "PERFORM imovipoliza(%s, vperiodo, vid, '110101', 250, 0, 'A-1', 'FONDO DE CAJA', 0); "
         "PERFORM imovipoliza(%s, vperiodo, vid, '310101', 0, 250, 'A-1', 'APORTACION', 0); END $$",
         "La sucursal tiene pólizas registradas; no se puede eliminar"},
        {"a checkbook",
         "INSERT INTO chequera (sucursalid, cuenta, nocuenta, banco, fechainicio) "
         "VALUES (%s, '110201', '0777000111', 'BANORTE', '2026-01-01')",
         "La sucursal tiene chequeras registradas; no se puede eliminar"},
        {"only empty years and periods", "SELECT utransaccionid(%s)", ""},
    };
    int32_t id = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        const std::string n = std::to_string(id);
        const std::string clave = "BORRAR" + n;
        AddBranch(m_dbName, id, clave, "BORRAR " + n);
        std::string setup = c.setup;
        for (size_t at; (at = setup.find("%s")) != std::string::npos;) setup.replace(at, 2, n);
        AdminExec(setup);
        // The branch, its years, its periods, its entry numbering, its schema.
        const auto state = [&] {
            return AdminScalar("SELECT (SELECT count(*) FROM sucursal WHERE sucursalid = " + n +
                               ") || '/' || (SELECT count(*) FROM ejercicio WHERE sucursalid = " + n +
                               ") || '/' || (SELECT count(*) FROM periodo WHERE sucursalid = " + n +
                               ") || '/' || (SELECT count(*) FROM polizanumero x JOIN periodo p USING (periodoid) "
                               "WHERE p.sucursalid = " + n +
                               ") || '/' || (SELECT count(*) FROM numerolibre WHERE contador = 'transaccion " + n +
                               "') || '/' || (SELECT count(*) FROM pg_namespace WHERE nspname = lower('" + clave +
                               "'))");
        };
        const std::string before = state();
        ASSERT_NE(before.rfind("1/", 0), std::string::npos) << before;
        cSucursal s;
        s.SucursalID = id;
        if (*c.message) {
            EXPECT_EQ(Refusal([&] { s.Delete(); }), Latin1(c.message));
            EXPECT_EQ(state(), before);
        } else {
            s.Delete();
            EXPECT_EQ(state(), "0/0/0/0/0/0");
        }
    }
    // What stays open is the head office's own: the years of the branches that went left nothing behind.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM periodo p WHERE NOT EXISTS "
                          "(SELECT 1 FROM sucursal s WHERE s.sucursalid = p.sucursalid)"),
              "0");
}
