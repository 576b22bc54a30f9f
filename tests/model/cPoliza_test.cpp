// Journal entries against the database: save, reload, update, cancellation by reversal, copy, the balance
// rule at commit, postable accounts, closed periods, race-free entry numbers and process entries that only
// their process changes.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include "common/Text.h"
#include "model/cPeriodo.h"
#include "support/Capture.h"
#include "support/SecondBranch.h"
#include "model/LedgerFixture.h"

namespace {

class cPolizaTest : public LedgerTest
{
protected:
    int Count(const std::string& sql) const { return std::stoi(Scalar(sql)); }
};

// A balanced two-line entry saved on a connection of its own, as another workstation would.
std::string PostOn(PGconn* c, const std::string& periodo, const char* tipo, const char* fecha, const std::string& concepto)
{
    std::string err;
    auto step = [&](const std::string& sql) {
        std::string v = ExecOn(c, sql);
        if (v.rfind("ERROR", 0) == 0 && err.empty()) err = v;
        return v;
    };
    step("BEGIN");
    std::string id = step("SELECT ipoliza(1, 'ADM', " + periodo + ", '" + fecha + "', '" + tipo + "', 1, 1, 'P', '" +
                          concepto + "')");
    step("SELECT imovipoliza(1, 0, " + id + ", '110101', 10, 0, '', '', 0)");
    step("SELECT imovipoliza(1, 0, " + id + ", '210101', 0, 10, '', '', 0)");
    step("COMMIT");
    if (!err.empty()) ExecOn(c, "ROLLBACK");
    return err.empty() ? id : err;
}

} // namespace

TEST(cPolizaRecord, ValidateMessagesInOrder)
{
    cPoliza p;
    EXPECT_EQ(p.NotFound, 1);
    struct { std::function<void(cPoliza&)> fill; const char* message; } steps[] = {
        {[](cPoliza&) {}, "No ha especificado la sucursal !!!"},
        {[](cPoliza& x) { x.SucursalID = 1; }, "No ha especificado la serie"},
        {[](cPoliza& x) { x.SetSerie("ADM"); }, "No ha especificado el periodo !!!"},
        {[](cPoliza& x) { x.PeriodoID = 3; }, "No ha especificado el tipo de poliza"},
        {[](cPoliza& x) { x.SetTipo("D"); }, "No ha especificado el numero de poliza"},
        {[](cPoliza& x) { x.Numero = 7; }, "No ha especificado el numero interno"},
        {[](cPoliza& x) { x.NumeroInterno = 7; }, "No ha especificado el tipo interno"},
        {[](cPoliza& x) { x.SetTipoInternoP(); }, "No ha especificado el concepto de la poliza"},
    };
    for (const auto& s : steps) {
        s.fill(p);
        EXPECT_EQ(RaisedText([&] { p.Validate(); }), s.message);
    }
    p.SetConcepto("X");
    EXPECT_TRUE(p.Validate());
}

TEST(cPolizaRecord, LineValidateOnEveryLine)
{
    CatalogoCuentas.clear();
    cCuentaContable postable, summary;
    postable.Tipo = 1;
    summary.Tipo = 0;
    CatalogoCuentas[CuentaKey("110101")] = postable;
    CatalogoCuentas[CuentaKey("1101")] = summary;

    struct { const char* cuenta; int sucursal; double cargo, abono; const char* message; } cases[] = {
        {"110101", 0, 1, 0, "No ha especificado la sucursal !"},
        {"", 1, 1, 0, "No ha especificado la cuenta"},
        {"110101", 1, 100, 50, "No puede registrar cargo y abono en un solo movimiento"},
        {"110101", 1, -10, 0, "No puede registrar importes negativos"},
        {"110101", 1, 0, -5, "No puede registrar importes negativos"},
        // The postable check applies to lines with an amount too, not only to empty ones.
        {"1101", 1, 100, 0, "La cuenta no es afectable.\nDebe seleccionar una cuenta afectable."},
        {"1101", 1, 0, 0, "La cuenta no es afectable.\nDebe seleccionar una cuenta afectable."},
        {"110109", 1, 100, 0, "La cuenta no existe, Verifique!!! "},
    };
    for (const auto& c : cases) {
        cMoviPoliza l;
        l.SucursalID = c.sucursal;
        l.SetCuenta(c.cuenta);
        l.Cargo = c.cargo;
        l.Abono = c.abono;
        EXPECT_EQ(RaisedText([&] { l.Validate(); }), c.message) << c.cuenta << " " << c.cargo << " " << c.abono;
    }
    cMoviPoliza ok;
    ok.SucursalID = 1;
    ok.SetCuenta("110101");
    ok.Cargo = 10;
    EXPECT_TRUE(ok.Validate());
    CatalogoCuentas.clear();
}

TEST(cPolizaRecord, CopyFromRebuildsDateAndKeepsStateBytes)
{
    cPoliza a;
    a.PolizaID = 5;
    a.SetSerie("ADM");
    a.SetFecha(cFecha().Set(2026, 3, 15));
    a.SetConcepto("X");
    cPoliza b;
    b.CopyFrom(a);
    EXPECT_EQ(b.PolizaID, 5);
    EXPECT_STREQ(b.Fecha.Texto, "15/03/2026");
    EXPECT_STREQ(b.Fecha.TextoSQL, "2026-03-15");
    EXPECT_EQ(b.Modified, 1);
    EXPECT_EQ(b.NotFound, 1);
}

TEST_F(cPolizaTest, SaveReloadUpdateCancelAndCopy)
{
    EchoCapture echo;
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line("110101", 1500.5, 0, "REF-1", "Entrada de efectivo");
    MovimientosPoliza[1] = Line("210101", 0, 1000, "REF-1", "Ahorro");
    MovimientosPoliza[2] = Line("420103", 0, 500.5, "REF-1", Latin1("Comisión").c_str());
    MovimientosPoliza[3] = Line("540101", 99, 0); // removed before the save: never written
    MovimientosPoliza[3].Deleted = 1;
    cPoliza p = Header("I", 2026, 3, 16, "DEPOSITO DE PRUEBA");
    ASSERT_EQ(p.Numero, 1);
    echo.Clear();
    p.Insert();
    ASSERT_GT(p.PolizaID, 0);
    EXPECT_EQ(p.NotFound, 0);
    EXPECT_EQ(p.Modified, 0);

    auto cmds = echo.Commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0], "select ipoliza(1, 'ADM', " + std::to_string(p.PeriodoID) +
                           ", '2026-03-16', 'I', 1, 1, 'P', 'DEPOSITO DE PRUEBA');");
    EXPECT_EQ(cmds[1], "select imovipoliza(1, " + std::to_string(p.PeriodoID) + ",  " + std::to_string(p.PolizaID) +
                           ", '110101', 1500.500000, 0.000000, 'REF-1', 'Entrada de efectivo', 0 );");
    std::string text = echo.Text();
    EXPECT_NE(text.find("PolizaID == " + std::to_string(p.PolizaID) + "\n"), std::string::npos);
    EXPECT_NE(text.find("\nSELECT * FROM fcuadrada(" + std::to_string(p.PolizaID) + ");\n"), std::string::npos);

    // The lines written came back into the buffer with their ids, the removed one untouched.
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(MovimientosPoliza[k].MoviPolizaID, 0) << k;
        EXPECT_EQ(MovimientosPoliza[k].PolizaID, p.PolizaID);
        EXPECT_EQ(MovimientosPoliza[k].NotFound, 0);
        EXPECT_EQ(MovimientosPoliza[k].Modified, 0);
    }
    EXPECT_EQ(MovimientosPoliza[3].MoviPolizaID, 0);

    // Reload into a fresh record.
    MovimientosPoliza.clear();
    cPoliza back;
    back.PolizaID = p.PolizaID;
    back.Load();
    EXPECT_EQ(back.NotFound, 0);
    EXPECT_STREQ(back.Tipo, "I");
    EXPECT_EQ(back.Numero, 1);
    EXPECT_EQ(back.NumeroInterno, 1);
    EXPECT_STREQ(back.TipoInterno, "P");
    EXPECT_STREQ(back.Fecha.Texto, "16/03/2026");
    EXPECT_STREQ(back.Concepto, "DEPOSITO DE PRUEBA");
    ASSERT_EQ(MovimientosPoliza.size(), 3u);
    EXPECT_EQ(std::string(MovimientosPoliza[0].Cuenta), CuentaKey("110101")); // codes come back padded to 40
    EXPECT_DOUBLE_EQ(MovimientosPoliza[0].Cargo, 1500.5);
    EXPECT_DOUBLE_EQ(MovimientosPoliza[2].Abono, 500.5);
    EXPECT_STREQ(MovimientosPoliza[2].Concepto, Latin1("Comisión").c_str());

    // Update: change a line, remove one, add one; the header concept changes too.
    MovimientosPoliza[0].Cargo = 1200;
    MovimientosPoliza[0].Modified = 1;
    MovimientosPoliza[2].Deleted = 1;
    MovimientosPoliza[3] = Line("420103", 0, 200);
    back.SetConcepto("DEPOSITO CORREGIDO");
    echo.Clear();
    back.Update();
    EXPECT_EQ(echo.Lines().front(), "Update poliza 1");
    EXPECT_EQ(echo.Commands()[0], "select upoliza(" + std::to_string(p.PolizaID) + ", 1, 'ADM', " +
                                      std::to_string(p.PeriodoID) +
                                      ", '2026-03-16', 'I', 1, 1, 'P', 'DEPOSITO CORREGIDO', 'ADM');");
    EXPECT_GT(MovimientosPoliza[3].MoviPolizaID, 0); // the new line is copied back after the commit
    EXPECT_EQ(MovimientosPoliza[2].MoviPolizaID, 0);  // the deleted one is gone for good
    EXPECT_EQ(Scalar("SELECT count(*) FROM movipoliza WHERE polizaid = " + std::to_string(p.PolizaID)), "3");
    EXPECT_EQ(Scalar("SELECT seriemodifico FROM poliza WHERE polizaid = " + std::to_string(p.PolizaID)), "ADM");
    // A second save with nothing changed writes nothing, not even the new line again.
    echo.Clear();
    back.Update();
    EXPECT_EQ(echo.Text(), "Update poliza 0\nNO Entro a Update \n");
    back.Modified = 1;
    back.Update();
    EXPECT_EQ(Scalar("SELECT count(*) FROM movipoliza WHERE polizaid = " + std::to_string(p.PolizaID)), "3");

    // Cancel: a reversing entry with every line swapped; the original stays.
    echo.Clear();
    EXPECT_TRUE(CancelPoliza("ADM", p.PolizaID));
    EXPECT_EQ(echo.Commands()[0], "SELECT * FROM pcancelapoliza(" + std::to_string(p.PolizaID) + ",'ADM');");
    std::string reversal = Scalar("SELECT polizacancelacionid FROM poliza WHERE polizaid = " + std::to_string(p.PolizaID));
    ASSERT_FALSE(reversal.empty());
    EXPECT_EQ(Scalar("SELECT string_agg(rtrim(cuenta) || ':' || cargo || ':' || abono, ',' ORDER BY movipolizaid) "
                     "FROM movipoliza WHERE polizaid = " + reversal),
              "110101:0.00:1200.00,210101:1000.00:0.00,420103:200.00:0.00");
    EXPECT_EQ(Scalar("SELECT tipo || '-' || numero FROM poliza WHERE polizaid = " + reversal), "I-2");
    EXPECT_EQ(TransactionDepth, 0);
    // Not twice, and a cancelled entry can no longer be changed.
    EXPECT_EQ(RaisedText([&] { CancelPoliza("ADM", p.PolizaID); }),
              Latin1("No se realizo la cancelación de la poliza !!!\nLa poliza I-1 ya está cancelada"));
    RollbackTransaction();
    back.Modified = 1;
    EXPECT_EQ(RaisedText([&] { back.Update(); }), Latin1("La poliza I-1 está cancelada, no puede modificarse"));
    RollbackTransaction();

    // Copy a live entry (the demo's opening entry) to a new date in another period.
    cPoliza target;
    const int abril = std::stoi(Scalar("SELECT fnopolizasiguiente(1, 'D', 2026, 4)")); // after the demo's entries
    echo.Clear();
    EXPECT_TRUE(CopyPoliza(1, cFecha().Set(2026, 4, 2), "ADM", target));
    EXPECT_EQ(echo.Commands()[0], "SELECT * from pcopiapoliza(1,'ADM','2026-04-02');");
    EXPECT_NE(echo.Text().find("poliza nueva " + std::to_string(target.PolizaID) + "\n"), std::string::npos);
    cPoliza copy;
    copy.PolizaID = target.PolizaID;
    copy.Load();
    EXPECT_STREQ(copy.Fecha.TextoSQL, "2026-04-02");
    EXPECT_STREQ(copy.Concepto, "SALDOS INICIALES");
    EXPECT_EQ(copy.Numero, abril);
    EXPECT_EQ(MovimientosPoliza.size(), 5u);
    EXPECT_EQ(RaisedText([&] { CopyPoliza(p.PolizaID, cFecha().Set(2026, 4, 2), "ADM", target); }),
              Latin1("¡¡¡ No se pudo copiar la poliza !!!\nLa poliza I-1 está cancelada"));
    RollbackTransaction();
}

// A copy is written in its entry's branch and numbered from that branch's pool: only a user who may act for other
// branches (module 101, the branch catalogue) copies another branch's entry. Here the administrator, with and
// without that module.
TEST_F(cPolizaTest, AnotherBranchsEntryIsCopiedOnlyByWhoMayActForOtherBranches)
{
    const int32_t otra = AddSecondBranch(m_dbName);
    ASSERT_GT(otra, 0);
    struct Case
    {
        int32_t source;
        int conModulo;
        const char* refusal;
        int32_t sucursal; // of the copy
    } cases[] = {
        {1, 0, "", 1},
        {otra, 0, "No puede operar en la sucursal 2; su sucursal es 1", 0},
        {otra, 1, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + (c.conModulo ? " with 101" : " without 101"));
        AdminExec("UPDATE permisomodulo SET permiso = " + std::to_string(c.conModulo) +
                  " WHERE serie = 'ADM' AND moduloid = 101");
        const int polizas = Count("SELECT count(*) FROM poliza");
        const int lineas = Count("SELECT count(*) FROM movipoliza");
        const std::string siguiente =
            c.sucursal ? Scalar("SELECT fnopolizasiguiente(" + std::to_string(c.sucursal) + ", 'D', 2026, 4)") : "";
        cPoliza target;
        EXPECT_EQ(RaisedText([&] { CopyPoliza(c.source, cFecha().Set(2026, 4, 2), "ADM", target); }), c.refusal);
        if (*c.refusal) {
            RollbackTransaction();
            EXPECT_EQ(Count("SELECT count(*) FROM poliza"), polizas);
            EXPECT_EQ(Count("SELECT count(*) FROM movipoliza"), lineas);
            continue;
        }
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Scalar("SELECT z.sucursalid || ':' || p.sucursalid || ':' || z.tipo || '-' || z.numero FROM poliza z "
                         "JOIN periodo p ON p.periodoid = z.periodoid WHERE z.polizaid = " +
                         std::to_string(target.PolizaID)),
                  std::to_string(c.sucursal) + ":" + std::to_string(c.sucursal) + ":D-" + siguiente);
    }
}

TEST_F(cPolizaTest, UnbalancedEntryIsRefusedAndLeavesNothing)
{
    int before = Count("SELECT count(*) FROM poliza");
    const std::string mayo = Scalar("SELECT fnopolizasiguiente(1, 'D', 2026, 5)"); // after the demo's entries
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line("110101", 100, 0);
    MovimientosPoliza[1] = Line("210101", 0, 90);
    cPoliza p = Header("D", 2026, 5, 20, "DESCUADRADA");
    EXPECT_EQ(RaisedText([&] { p.Insert(); }), "No puede registrarse una poliza descuadrada, Verifique !!!");
    EXPECT_GT(p.PolizaID, 0); // keeps the id the insert gave
    EXPECT_EQ(p.NotFound, 1);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(Count("SELECT count(*) FROM poliza"), before);
    // No id of a rolled-back line reached the buffer.
    EXPECT_EQ(MovimientosPoliza[0].MoviPolizaID, 0);
    EXPECT_EQ(MovimientosPoliza[1].MoviPolizaID, 0);
    EXPECT_EQ(MovimientosPoliza[0].NotFound, 1);
    // The number was not consumed either: corrected, the entry still gets the number it was shown.
    MovimientosPoliza[1].Abono = 100;
    p.NextNumero("D", 2026, 5);
    p.Insert();
    EXPECT_EQ(Scalar("SELECT numero FROM poliza WHERE polizaid = " + std::to_string(p.PolizaID)), mayo);
}

TEST_F(cPolizaTest, DatabaseRefusesUnbalancedEntryAtCommitWithoutTheProgramsCheck)
{
    // Lines written one by one as any caller could, without asking fcuadrada.
    BeginTransaction();
    RunQuery("select ipoliza(%i, '%s', %i, '%s', '%s', %li, %li, '%s', '%s');", 1, "ADM",
             std::stoi(Scalar("SELECT periodoid FROM periodo WHERE ejercicio = 2026 AND periodo = 6")), "2026-06-01", "D",
             1, 1, "P", "SIN REVISAR");
    int id = ResultInt(0, 0);
    RunQuery("select imovipoliza(%i, %i,  %li, '%s', %f, %f, '%s', '%s', %li );", 1, 0, id, "110101", 50.0, 0.0, "", "", 0);
    RunQuery("select imovipoliza(%i, %i,  %li, '%s', %f, %f, '%s', '%s', %li );", 1, 0, id, "210101", 0.0, 49.99, "", "", 0);
    EXPECT_EQ(RaisedText([] { CommitTransaction(); }), "No puede registrarse una poliza descuadrada, Verifique !!!");
    EXPECT_EQ(Scalar("SELECT count(*) FROM poliza WHERE concepto = 'SIN REVISAR'"), "0");

    // An entry with lines but no amount at all does not count as balanced either.
    BeginTransaction();
    RunQuery("select ipoliza(%i, '%s', %i, '%s', '%s', %li, %li, '%s', '%s');", 1, "ADM",
             std::stoi(Scalar("SELECT periodoid FROM periodo WHERE ejercicio = 2026 AND periodo = 6")), "2026-06-01", "D",
             1, 1, "P", "EN CEROS");
    id = ResultInt(0, 0);
    RunQuery("select imovipoliza(%i, %i,  %li, '%s', %f, %f, '%s', '%s', %li );", 1, 0, id, "110101", 0.0, 0.0, "", "", 0);
    EXPECT_FALSE(IsPolizaCuadrada(id));
    EXPECT_EQ(RaisedText([] { CommitTransaction(); }), "No puede registrarse una poliza descuadrada, Verifique !!!");

    // Unbalancing a stored entry later is refused the same way.
    cPoliza p = Post("D", 2026, 6, 2, "BALANCEADA", {Line("110101", 10, 0), Line("210101", 0, 10)});
    BeginTransaction();
    RunQuery("select umovipoliza(%li, %i, %i,  %li, '%s', %f, %f, '%s', '%s', %li );", MovimientosPoliza[1].MoviPolizaID,
             1, p.PeriodoID, p.PolizaID, "210101", 0.0, 9.0, "", "", 0);
    EXPECT_EQ(RaisedText([] { CommitTransaction(); }), "No puede registrarse una poliza descuadrada, Verifique !!!");
    EXPECT_EQ(Scalar("SELECT sum(abono) FROM movipoliza WHERE polizaid = " + std::to_string(p.PolizaID)), "10.00");
}

TEST_F(cPolizaTest, LinesOnlyOnPostableAccounts)
{
    // Without the catalogue loaded the program's check passes: the database refuses.
    CatalogoCuentas.clear();
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line("1101", 100, 0);
    MovimientosPoliza[1] = Line("210101", 0, 100);
    cPoliza p = Header("D", 2026, 7, 1, "CUENTA DE MAYOR");
    EXPECT_EQ(RaisedText([&] { p.Insert(); }),
              "La cuenta 1101 no es afectable.\nDebe seleccionar una cuenta afectable.");
    RollbackTransaction();
    MovimientosPoliza[0].SetCuenta("999999");
    EXPECT_EQ(RaisedText([&] { p.Insert(); }), "La cuenta 999999 no existe");
    RollbackTransaction();
    EXPECT_EQ(Scalar("SELECT count(*) FROM poliza WHERE concepto = 'CUENTA DE MAYOR'"), "0");
}

TEST_F(cPolizaTest, NothingIsWrittenIntoAClosedPeriod)
{
    cPoliza open = Post("D", 2026, 8, 10, "ANTES DEL CIERRE", {Line("110101", 70, 0), Line("210101", 0, 70)});
    int lineId = MovimientosPoliza[0].MoviPolizaID;
    cPeriodo period;
    period.SucursalID = 1;
    period.Ejercicio = 2026;
    period.Periodo = 8;
    period.SetSerie("ADM");
    EchoCapture echo;
    period.Close();
    EXPECT_EQ(echo.Text(), "select * from pcierraperiodo(1, 2026, 8, 'ADM');\n");

    const std::string closed = "El periodo 08/2026 de la sucursal 1 está cerrado, no pueden registrarse movimientos en él";
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line("110101", 5, 0);
    MovimientosPoliza[1] = Line("210101", 0, 5);
    cPoliza p = Header("D", 2026, 8, 11, "DESPUES DEL CIERRE");
    EXPECT_EQ(RaisedText([&] { p.Insert(); }), Latin1(closed.c_str()));
    RollbackTransaction();

    struct { const char* what; std::function<void()> write; std::string message; } writes[] = {
        {"header", [&] { RunQuery("select upoliza(%li, %i, '%s', %i, '%s', '%s', %li, %li, '%s', '%s', '%s');",
                                  open.PolizaID, 1, "ADM", open.PeriodoID, "2026-08-10", "D", 1, 1, "P", "OTRO", "ADM"); },
         closed},
        {"line", [&] { RunQuery("select umovipoliza(%li, %i, %i,  %li, '%s', %f, %f, '%s', '%s', %li );", lineId, 1,
                                open.PeriodoID, open.PolizaID, "110101", 70.0, 0.0, "X", "", 0); }, closed},
        {"delete", [&] { RunQuery("SELECT * from dmovipoliza(%li);", lineId); }, closed},
        {"cancel", [&] { CancelPoliza("ADM", open.PolizaID); },
         "No se realizo la cancelación de la poliza !!!\nEl periodo 08/2026 está cerrado"},
        {"copy into it", [&] { cPoliza t; CopyPoliza(1, cFecha().Set(2026, 8, 31), "ADM", t); },
         "¡¡¡ No se pudo copiar la poliza !!!\nEl periodo 08/2026 está cerrado"},
    };
    for (const auto& w : writes) {
        EXPECT_EQ(RaisedText(w.write), Latin1(w.message.c_str())) << w.what;
        RollbackTransaction();
    }
    // Reopened, the same writes go through.
    period.Open();
    EXPECT_TRUE(CancelPoliza("ADM", open.PolizaID));
}

TEST_F(cPolizaTest, PeriodsAndTheirRefusals)
{
    cPoliza p;
    EXPECT_EQ(RaisedText([&] { p.LookupPeriodo(2031, 1); }),
              "No se encontro el periodo para la fecha especificada, Verifique !!!");
    EXPECT_EQ(p.PeriodoID, 0);
    p.LookupPeriodo(2026, 13);
    EXPECT_EQ(std::to_string(p.PeriodoID), Scalar("SELECT periodoid FROM periodo WHERE ejercicio = 2026 AND periodo = 13"));

    // Opening a period of a new year creates it; inside an open transaction it sends no BEGIN of its own.
    cPeriodo period;
    period.SucursalID = 1;
    period.Ejercicio = 2028;
    period.Periodo = 1;
    period.SetSerie("ADM");
    BeginTransaction();
    period.Open();
    EXPECT_EQ(TransactionDepth, 1);
    CommitTransaction();
    p.LookupPeriodo(2028, 1);
    EXPECT_EQ(Scalar("SELECT fechainicial || ' ' || fechafinal || ' ' || abierto FROM periodo WHERE periodoid = " +
                     std::to_string(p.PeriodoID)),
              "2028-01-01 2028-01-31 true");

    struct { int branch, year, period; const char* serie; const char* message; } bad[] = {
        {0, 2026, 1, "ADM", "No ha especificado la sucursal"},
        {1, 2026, 14, "ADM", "Periodo inválido: 14"},
        {1, 1800, 1, "ADM", "Ejercicio inválido: 1800"},
        {1, 2026, 1, "", "No ha especificado la serie"},
        {1, 2026, 1, "ADM", nullptr},
    };
    for (const auto& b : bad) {
        cPeriodo x;
        x.SucursalID = b.branch;
        x.Ejercicio = b.year;
        x.Periodo = b.period;
        x.SetSerie(b.serie);
        if (!b.message) {
            x.Open();
            continue;
        }
        EXPECT_EQ(RaisedText([&] { x.Close(); }), Latin1(b.message)) << b.period;
        RollbackTransaction();
    }
    // A closed fiscal year cannot get a period reopened.
    AdminExec("UPDATE ejercicio SET cerrado = true WHERE sucursalid = 1 AND ejercicio = 2028");
    period.Periodo = 2;
    EXPECT_EQ(RaisedText([&] { period.Open(); }),
              Latin1("El ejercicio 2028 de la sucursal 1 está cerrado, no puede abrirse el periodo"));
    RollbackTransaction();
}

TEST_F(cPolizaTest, NumbersArePeekedByTheWindowAndDrawnByTheSave)
{
    // September of next year: open, and beyond the demo's entries, which count back from the install day.
    const int y = std::stoi(Scalar("SELECT extract(year FROM current_date)::integer + 1"));
    cPoliza a;
    EXPECT_EQ(a.NextNumero("E", y, 9), 1);
    EXPECT_EQ(a.NextNumero(y, 9, "E"), 1); // peeking twice takes nothing
    // Another workstation saves first with the number both windows showed.
    cPoliza first = Post("E", y, 9, 3, "PRIMERA", {Line("540103", 30, 0), Line("110101", 0, 30)});
    EXPECT_EQ(Scalar("SELECT numero FROM poliza WHERE polizaid = " + std::to_string(first.PolizaID)), "1");
    // The second save still shows 1 but stores 2, its internal number with it.
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line("540103", 40, 0);
    MovimientosPoliza[1] = Line("110101", 0, 40);
    cPoliza second = Header("E", y, 9, 4, "SEGUNDA");
    second.Numero = 1;
    second.NumeroInterno = 1;
    second.Insert();
    EXPECT_EQ(Scalar("SELECT numero || '/' || numerointerno FROM poliza WHERE polizaid = " +
                     std::to_string(second.PolizaID)),
              "2/2");
    EXPECT_EQ(a.NextNumero("E", y, 9), 3);
    // Types and periods count apart; an entry whose type changes keeps its number, which its old type draws again.
    EXPECT_EQ(a.NextNumero("D", y, 9), 1);
    second.Load();
    second.SetTipo("D");
    second.Update();
    EXPECT_EQ(Scalar("SELECT tipo || numero FROM poliza WHERE polizaid = " + std::to_string(second.PolizaID)), "D2");
    EXPECT_EQ(a.NextNumero("D", y, 9), 1);
    EXPECT_EQ(a.NextNumero("E", y, 9), 2);
    EXPECT_EQ(RaisedText([&] { a.NextNumero("X", y, 9); }), Latin1("Tipo de poliza inválido: X"));
}

TEST_F(cPolizaTest, TwoConnectionsDrawingAtOnceNeverShareANumber)
{
    std::string periodo = Scalar("SELECT periodoid FROM periodo WHERE ejercicio = 2026 AND periodo = 10");
    // Entries the demo may already hold in the period (its history dated from the install day).
    const int before = std::stoi(Scalar("SELECT count(*) FROM poliza WHERE periodoid = " + periodo + " AND tipo = 'D'"));
    const int concepts = std::stoi(Scalar("SELECT count(DISTINCT concepto) FROM poliza WHERE periodoid = " + periodo));
    const int perConnection = 40;
    std::vector<std::vector<std::string>> errors(2);
    std::atomic<int> ready{0};
    auto worker = [&](int w) {
        PGconn* c = OpenConnection(false);
        PQclear(PQexec(c, "SET client_encoding = 'UTF8'"));
        ++ready;
        while (ready < 2) std::this_thread::yield();
        for (int i = 0; i < perConnection; ++i) {
            ExecOn(c, "SELECT fnopolizasiguiente(1, 'D', 2026, 10)"); // what the window shows, then the save
            std::string id = PostOn(c, periodo, "D", "2026-10-05", "CONCURRENTE " + std::to_string(w));
            if (id.rfind("ERROR", 0) == 0) errors[w].push_back(id);
        }
        PQfinish(c);
    };
    std::thread t0(worker, 0), t1(worker, 1);
    t0.join();
    t1.join();
    EXPECT_TRUE(errors[0].empty()) << (errors[0].empty() ? "" : errors[0][0]);
    EXPECT_TRUE(errors[1].empty()) << (errors[1].empty() ? "" : errors[1][0]);
    // Every entry got its own number, the next 80 without a gap, and both connections drew some of them.
    const std::string n = std::to_string(before + 2 * perConnection);
    EXPECT_EQ(Scalar("SELECT count(*) || ' ' || count(DISTINCT numero) || ' ' || min(numero) || ' ' || max(numero) "
                     "FROM poliza WHERE periodoid = " + periodo + " AND tipo = 'D'"),
              n + " " + n + " 1 " + n);
    EXPECT_EQ(Scalar("SELECT count(DISTINCT concepto) FROM poliza WHERE periodoid = " + periodo),
              std::to_string(concepts + 2));
}

TEST_F(cPolizaTest, ASecondSaveWaitsForTheFirstAndTakesTheNextNumber)
{
    std::string periodo = Scalar("SELECT periodoid FROM periodo WHERE ejercicio = 2026 AND periodo = 11");
    // Both windows peek the same number.
    cPoliza peek;
    ASSERT_EQ(peek.NextNumero("I", 2026, 11), 1);
    PGconn* other = OpenConnection(false);
    PGresult* r = PQexec(other, "SELECT fnopolizasiguiente(1, 'I', 2026, 11)");
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "1");
    PQclear(r);
    // The session saves inside a transaction still open...
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line("110101", 1, 0);
    MovimientosPoliza[1] = Line("210101", 0, 1);
    cPoliza mine = Header("I", 2026, 11, 2, "PRIMERO");
    BeginTransaction();
    mine.Insert();
    // ...while the other connection saves too: it waits for the commit and then draws the next number.
    std::string otherNumber;
    std::string otherResult;
    std::thread t([&] { otherResult = PostOn(other, periodo, "I", "2026-11-03", "SEGUNDO"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Scalar("SELECT count(*) FROM poliza WHERE concepto = 'SEGUNDO'"), "0"); // still waiting
    CommitTransaction();
    t.join();
    PQfinish(other);
    EXPECT_EQ(otherResult.rfind("ERROR", 0), std::string::npos) << otherResult;
    EXPECT_EQ(Scalar("SELECT string_agg(concepto || '=' || numero, ',' ORDER BY numero) FROM poliza WHERE periodoid = " +
                     periodo + " AND tipo = 'I'"),
              "PRIMERO=1,SEGUNDO=2");
}

TEST_F(cPolizaTest, LoadOfAMissingEntryKeepsTheBufferAndCancelRefusesManualOnly)
{
    cPoliza p = Post("D", 2026, 12, 1, "ENTRADA", {Line("110101", 3, 0), Line("210101", 0, 3)});
    ASSERT_EQ(MovimientosPoliza.size(), 2u);
    cPoliza missing;
    missing.PolizaID = 999999;
    missing.SetConcepto("SIGUE");
    EchoCapture echo;
    missing.Load();
    EXPECT_EQ(missing.NotFound, 1);
    EXPECT_STREQ(missing.Concepto, "SIGUE");
    EXPECT_EQ(MovimientosPoliza.size(), 2u);
    cPoliza none;
    none.Load();
    none.LoadByMovimiento(0);
    EXPECT_EQ(echo.Commands().size(), 1u); // ids below 1 send nothing

    // Entries written by a process are cancelled through that process.
    AdminExec("UPDATE poliza SET tipointerno = 'A' WHERE polizaid = " + std::to_string(p.PolizaID));
    EXPECT_EQ(RaisedText([&] { CancelPoliza("ADM", p.PolizaID); }),
              Latin1("No se realizo la cancelación de la poliza !!!\nLa poliza fue generada por un proceso: cancele la "
                     "operación que la originó"));
    RollbackTransaction();
    EXPECT_EQ(RaisedText([&] { CancelPoliza("ADM", 999999); }),
              Latin1("No se realizo la cancelación de la poliza !!!\nLa poliza 999999 no existe"));
    RollbackTransaction();
}

// An entry a process wrote changes only through that process, as its manual cancellation is sent there: the
// header's save, a new line, a changed line and a deleted line are each refused and change nothing, and so is
// the journal window's whole save. A manual entry and a bank movement's entry (the treasury windows edit it
// through the same functions) still take every write and save.
TEST_F(cPolizaTest, AProcessEntryChangesOnlyThroughItsProcess)
{
    RunCommand("select * from devengaprestamo(" +
                   Scalar("SELECT min(prestamoid) FROM prestamo WHERE estatusprestamoid IN (3, 4)") + ");",
               Echo::None);
    ASSERT_EQ(ResultRows(), 1);
    const std::string devengo = ResultValue(0, 6);
    SetSessionResult(nullptr);
    ASSERT_FALSE(devengo.empty()) << "the demo loan in arrears has interest to accrue";
    RunCommand("select ptraspasasaldos(1, '170101', '170102');", Echo::None);
    const std::string traspaso = ResultValue(0, 0);
    SetSessionResult(nullptr);
    const std::string manual = std::to_string(
        Post("D", 2026, 5, 14, "ENTRADA MANUAL", {Line("110101", 25, 0), Line("210101", 0, 25)}).PolizaID);

    struct Case
    {
        const char* what;
        std::string id;
        bool process;
    } cases[] = {
        {"a cash transaction", Scalar("SELECT min(polizaid) FROM poliza WHERE origen = 'CAJA'"), true},
        {"a loan's accrual", devengo, true},
        {"a balance transfer", traspaso, true},
        {"a manual entry", manual, false},
        {"a bank movement's entry",
         Scalar("SELECT min(polizaid) FROM movibanco WHERE NOT conciliado AND NOT cancelado"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.id.empty());
        const std::string entry = "SELECT row(z.*)::text || ' ' || (SELECT string_agg(row(m.*)::text, ',' ORDER BY "
                                  "m.movipolizaid) FROM movipoliza m WHERE m.polizaid = z.polizaid) FROM poliza z "
                                  "WHERE z.polizaid = " + c.id;
        const std::string before = Scalar(entry);
        const std::string refusal =
            c.process ? "La poliza " + Scalar("SELECT tipo || '-' || numero FROM poliza WHERE polizaid = " + c.id) +
                            " fue generada por un proceso, no puede modificarse"
                      : "";
        EXPECT_EQ(Scalar("SELECT origen IS NOT NULL AND origen <> 'BANCO' FROM poliza WHERE polizaid = " + c.id),
                  c.process ? "t" : "f");

        MovimientosPoliza.clear();
        cPoliza p;
        p.PolizaID = std::stoi(c.id);
        p.Load();
        ASSERT_EQ(p.NotFound, 0);
        const cMoviPoliza line = MovimientosPoliza.begin()->second;
        // The line deleted is the last: a bank movement's bank line, its first, stays while the movement does.
        const cMoviPoliza last = MovimientosPoliza.rbegin()->second;
        struct Write
        {
            const char* what;
            std::function<void()> send;
        } writes[] = {
            {"header", [&] { RunQuery("select upoliza(%li, %i, '%s', %i, '%s', '%s', %li, %li, '%s', '%s', '%s');",
                                      p.PolizaID, p.SucursalID, p.Serie, p.PeriodoID, p.Fecha.TextoSQL, p.Tipo,
                                      p.Numero, p.NumeroInterno, "P", "CONCEPTO CAMBIADO", "ADM"); }},
            {"new line", [&] { RunQuery("select imovipoliza(%i, %i,  %li, '%s', %f, %f, '%s', '%s', %li );",
                                        p.SucursalID, p.PeriodoID, p.PolizaID, "110101", 1.0, 0.0, "", "", 0); }},
            {"changed line", [&] { RunQuery("select umovipoliza(%li, %i, %i,  %li, '%s', %f, %f, '%s', '%s', %li );",
                                            line.MoviPolizaID, line.SucursalID, line.PeriodoID, p.PolizaID,
                                            line.Cuenta, line.Cargo, line.Abono, "CAMBIADA", "CAMBIADA", 0); }},
            {"deleted line", [&] { RunQuery("SELECT * from dmovipoliza(%li);", last.MoviPolizaID); }},
        };
        for (const Write& w : writes) {
            BeginTransaction();
            EXPECT_EQ(RaisedText(w.send), refusal) << w.what;
            RollbackTransaction();
            EXPECT_EQ(Scalar(entry), before) << w.what;
        }
        if (c.process) {
            // Tagged as a bank movement's, the entry would become the journal window's to edit.
            const std::string chequera = Scalar("SELECT min(chequeraid) FROM chequera WHERE sucursalid = 1");
            ASSERT_FALSE(chequera.empty());
            BeginTransaction();
            EXPECT_EQ(RaisedText([&] {
                          RunQuery("select imovibanco(0, 0, 0, 'ADM', 0, '%s', %i, %li, %s, 0, 0, '', '', '', '', "
                                   "%f, %f);",
                                   p.Fecha.TextoSQL, p.PeriodoID, p.PolizaID, chequera.c_str(), 1.0, 0.0);
                      }),
                      "La poliza " + Scalar("SELECT tipo || '-' || numero FROM poliza WHERE polizaid = " + c.id) +
                          " fue generada por un proceso, no puede ser de un movimiento bancario");
            RollbackTransaction();
            EXPECT_EQ(Scalar(entry), before);
        }

        // The journal window's save: the header and a line's reference, in one transaction.
        p.SetConcepto("GUARDADA EN POLIZAS");
        MovimientosPoliza.begin()->second.SetReferencia("GUARDADA");
        p.Modified = 1;
        EXPECT_EQ(RaisedText([&] { p.Update(); }), refusal);
        if (c.process) {
            RollbackTransaction();
            EXPECT_EQ(Scalar(entry), before);
        } else {
            EXPECT_EQ(Scalar("SELECT concepto || ' ' || (SELECT referencia FROM movipoliza WHERE movipolizaid = " +
                             std::to_string(line.MoviPolizaID) + ") FROM poliza WHERE polizaid = " + c.id),
                      "GUARDADA EN POLIZAS GUARDADA");
        }
        EXPECT_EQ(TransactionDepth, 0);
    }
}

TEST_F(DbTest, TheLedgerCheckFindsABrokenRule)
{
    EXPECT_TRUE(LedgerProblems(m_dbName).empty());
    // Bypass every function and trigger as the superuser: a line changed behind the ledger's back.
    AdminExec("SET session_replication_role = replica; UPDATE movipoliza SET cargo = cargo + 1 "
              "WHERE movipolizaid = (SELECT min(movipolizaid) FROM movipoliza)");
    std::vector<std::string> problems = LedgerProblems(m_dbName);
    ASSERT_FALSE(problems.empty());
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find("POLIZA DESCUADRADA"), std::string::npos) << all;
    EXPECT_NE(all.find("BALANZA DESCUADRADA"), std::string::npos) << all;
    // A checkbook balance that no longer matches its movements.
    AdminExec("UPDATE chequera SET saldoactual = saldoactual + 1");
    all.clear();
    for (const auto& p : LedgerProblems(m_dbName)) all += p + "\n";
    EXPECT_NE(all.find("SALDO DE CHEQUERA"), std::string::npos) << all;
}

// An entry moved to another type or month keeps the number the window shows (and the paper filed): it leaves
// the series it goes to and returns to the one it came from, so neither keeps a gap; where another entry has
// that number the change is refused.
TEST_F(cPolizaTest, MovingAnEntryToAnotherTypeOrMonthKeepsItsNumber)
{
    const int febrero = std::stoi(Scalar("SELECT fnopolizasiguiente(1, 'D', 2026, 2)")); // after the demo's entries
    Post("D", 2026, 2, 10, "PRIMERA DE FEBRERO", {Line("110101", 1, 0), Line("210101", 0, 1)});
    cPoliza p = Post("D", 2026, 2, 11, "DE FEBRERO", {Line("110101", 8, 0), Line("210101", 0, 8)});
    const std::string n = std::to_string(febrero + 1);
    const std::string id = std::to_string(p.PolizaID);
    ASSERT_EQ(Scalar("SELECT numero FROM poliza WHERE polizaid = " + id), n);
    // The demo's history: March's D series has that number, April's does not, nor has April any E entry.
    auto held = [&](const char* tipo, int mes) {
        return Scalar("SELECT count(*) FROM poliza z JOIN periodo x USING (periodoid) WHERE x.sucursalid = 1 AND "
                      "x.ejercicio = 2026 AND x.periodo = " + std::to_string(mes) + " AND z.tipo = '" + tipo +
                      "' AND z.numero = " + n);
    };
    ASSERT_EQ(held("D", 3), "1");
    const std::string abril = Scalar("SELECT fnopolizasiguiente(1, 'D', 2026, 4)");
    ASSERT_EQ(held("D", 4), "0");
    ASSERT_EQ(Scalar("SELECT count(*) FROM poliza z JOIN periodo x USING (periodoid) WHERE x.sucursalid = 1 AND "
                     "x.ejercicio = 2026 AND x.periodo = 4 AND z.tipo = 'E'"),
              "0");

    const struct
    {
        const char* name;
        const char* tipo;
        int mes;
        std::string expected; // type, number and period stored, or the refusal
    } moves[] = {
        {"to a month where the number is free", "D", 4, "D-" + n + " 04/2026"},
        {"to another type", "O", 4, "O-" + n + " 04/2026"},
        {"to a type with no entry that month yet", "E", 4, "E-" + n + " 04/2026"},
        {"to where another entry has the number", "D", 3,
         "Ya existe la poliza D-" + n + " en el periodo 03/2026: cancele esta poliza y regístrela de nuevo"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        p.SetTipo(m.tipo);
        p.SetFecha(cFecha().Set(2026, m.mes, 2));
        p.LookupPeriodo(2026, m.mes);
        p.Modified = 1;
        const std::string raised = RaisedText([&] { p.Update(); });
        if (!raised.empty()) {
            RollbackTransaction();
            EXPECT_EQ(raised, Latin1(m.expected.c_str()));
            continue;
        }
        EXPECT_EQ(Scalar("SELECT tipo || '-' || numero || ' ' || ztextoperiodo(periodoid) FROM poliza "
                         "WHERE polizaid = " + id),
                  m.expected);
        EXPECT_EQ(Scalar("SELECT numerointerno FROM poliza WHERE polizaid = " + id), n);
        EXPECT_EQ(Scalar("SELECT count(*) FROM movipoliza WHERE periodoid = " + std::to_string(p.PeriodoID) +
                         " AND polizaid = " + id),
                  "2");
    }
    EXPECT_EQ(Scalar("SELECT tipo || '-' || numero || ' ' || ztextoperiodo(periodoid) FROM poliza WHERE polizaid = " +
                     id),
              "E-" + n + " 04/2026");
    // The series it left draw the number again; the one it went to hands out the numbers below it.
    auto numero = [&](const cPoliza& z) {
        return Scalar("SELECT tipo || '-' || numero FROM poliza WHERE polizaid = " + std::to_string(z.PolizaID));
    };
    EXPECT_EQ(numero(Post("D", 2026, 2, 12, "OTRA DE FEBRERO", {Line("110101", 2, 0), Line("210101", 0, 2)})),
              "D-" + n);
    EXPECT_EQ(Scalar("SELECT fnopolizasiguiente(1, 'D', 2026, 4)"), abril);
    EXPECT_EQ(numero(Post("E", 2026, 4, 3, "EGRESO DE ABRIL", {Line("110101", 3, 0), Line("210101", 0, 3)})), "E-1");

    // A date outside the period the entry names is refused.
    cPoliza back;
    back.PolizaID = p.PolizaID;
    back.Load();
    back.SetFecha(cFecha().Set(2026, 5, 1));
    EXPECT_EQ(RaisedText([&] { back.Update(); }), "La fecha 01/05/2026 no corresponde al periodo 04/2026");
    RollbackTransaction();
}

TEST_F(cPolizaTest, ACloseWaitsForTheEntriesBeingWritten)
{
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line("110101", 12, 0);
    MovimientosPoliza[1] = Line("210101", 0, 12);
    cPoliza p = Header("D", 2026, 5, 29, "EN PROCESO");
    BeginTransaction();
    p.Insert(); // written, not committed yet
    PGconn* other = OpenConnection(false);
    std::string closed;
    std::thread t([&] {
        PGresult* r = PQexec(other, "SELECT pcierraperiodo(1, 2026, 5, 'ADM')");
        closed = PQresultStatus(r) == PGRES_TUPLES_OK ? "ok" : PQresultErrorMessage(r);
        PQclear(r);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Scalar("SELECT abierto FROM periodo WHERE periodoid = " + std::to_string(p.PeriodoID)), "t");
    CommitTransaction();
    t.join();
    PQfinish(other);
    EXPECT_EQ(closed, "ok");
    EXPECT_EQ(Scalar("SELECT count(*) FROM poliza WHERE concepto = 'EN PROCESO'"), "1");
    cPoliza late = Header("D", 2026, 5, 30, "TARDE");
    MovimientosPoliza[0].MoviPolizaID = 0;
    MovimientosPoliza[0].NotFound = 1;
    MovimientosPoliza[1].MoviPolizaID = 0;
    MovimientosPoliza[1].NotFound = 1;
    EXPECT_NE(RaisedText([&] { late.Insert(); }).find("cerrado"), std::string::npos);
    RollbackTransaction();
}

TEST_F(cPolizaTest, BalancesComeFromTheLinesDebitPositiveThroughTheTree)
{
    // Opening, debits, credits and closing of an account in February, as numbers.
    auto saldo = [&](const char* cuenta, int branch) {
        const auto rows = AdminRows("SELECT saldoinicial, cargos, abonos, saldofinal FROM zsaldos(" +
                                    std::to_string(branch) + ", 2026, 2) WHERE cuenta = '" + cuenta + "'");
        std::vector<double> v;
        if (rows.size() == 1)
            for (const auto& x : rows[0]) v.push_back(std::stod(x));
        return v;
    };
    // The debit and credit the entry adds to each account, on top of the demo's own February.
    struct { const char* cuenta; double cargo, abono; } cases[] = {
        {"110201", 1000, 0}, {"1102", 1000, 0}, {"11", 1000, 0}, {"1", 1000, 0},
        {"210101", 0, 1000}, {"2", 0, 1000},    {"3", 0, 0},     {"540101", 0, 0},
    };
    std::vector<std::vector<double>> before[2];
    for (int branch : {0, 1})
        for (const auto& c : cases) before[branch].push_back(saldo(c.cuenta, branch));
    Post("D", 2026, 2, 3, "DEPOSITO DIRECTO", {Line("110201", 1000, 0), Line("210101", 0, 1000)});
    for (int branch : {0, 1}) { // all branches, and the head office
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            const std::vector<double>& b = before[branch][i];
            const std::vector<double> a = saldo(c.cuenta, branch);
            ASSERT_EQ(a.size(), 4u) << c.cuenta;
            ASSERT_EQ(b.size(), 4u) << c.cuenta;
            EXPECT_DOUBLE_EQ(a[0], b[0]) << c.cuenta;
            EXPECT_DOUBLE_EQ(a[1], b[1] + c.cargo) << c.cuenta;
            EXPECT_DOUBLE_EQ(a[2], b[2] + c.abono) << c.cuenta;
            EXPECT_DOUBLE_EQ(a[3], a[0] + a[1] - a[2]) << c.cuenta; // debit-positive
        }
    }
    // The demo's opening entry is where the bank's opening balance of February comes from.
    EXPECT_DOUBLE_EQ(before[1][0][0], 250000) << "110201";
}

TEST_F(cPolizaTest, AnswersOtherThanAYesAreRefusals)
{
    // Stand-ins for the database's answers, so the program's side of each case shows.
    AdminExec("DROP FUNCTION pcancelapoliza(integer, text); DROP FUNCTION pcopiapoliza(integer, text, text);"
              "DROP FUNCTION fcuadrada(integer);"
              "CREATE FUNCTION pcancelapoliza(p integer, s text) RETURNS SETOF integer LANGUAGE sql AS "
              "'SELECT 0 WHERE $1 = 1';"
              "CREATE FUNCTION pcopiapoliza(p integer, s text, f text) RETURNS SETOF integer LANGUAGE sql AS "
              "'SELECT 0 WHERE $1 = 1';"
              "CREATE FUNCTION fcuadrada(p integer) RETURNS integer LANGUAGE sql AS 'SELECT 2'");
    const std::string noCancel = Latin1("No se realizo la cancelación de la poliza !!!");
    const std::string noCopy = Latin1("¡¡¡ No se pudo copiar la poliza !!!");
    cPoliza target;
    struct { std::function<void()> act; std::string message; } cases[] = {
        {[] { CancelPoliza("ADM", 1); }, noCancel},  // an answer of 0
        {[] { CancelPoliza("ADM", 2); }, noCancel},  // no answer at all is no cancellation either
        {[&] { CopyPoliza(1, cFecha().Set(2026, 1, 2), "ADM", target); }, noCopy},
        {[&] { CopyPoliza(2, cFecha().Set(2026, 1, 2), "ADM", target); }, noCopy},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedText(c.act), c.message);
        EXPECT_EQ(TransactionDepth, 0); // rolled back by the operation itself
    }
    EXPECT_EQ(target.PolizaID, 0);
    EXPECT_FALSE(IsPolizaCuadrada(1)); // 2 is not 1
}

// A header saved while another accountant cancels the entry waits for the cancellation and is then refused: the
// cancelled entry keeps its date, month and concept, where its reversal is.
TEST_F(cPolizaTest, AHeaderSavedWhileTheEntryIsBeingCancelledIsRefusedOnceItIs)
{
    struct Case
    {
        const char* what;
        std::function<void(cPoliza&)> change;
    } cases[] = {
        {"moved to another month", [](cPoliza& p) { p.SetFecha(cFecha().Set(2026, 4, 14)); p.LookupPeriodo(2026, 4); }},
        {"a new concept", [](cPoliza& p) { p.SetConcepto("CONCEPTO CORREGIDO"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        cPoliza p = Post("D", 2026, 3, 17, "POR CANCELAR", {Line("110101", 6, 0), Line("210101", 0, 6)});
        const std::string id = std::to_string(p.PolizaID);
        const std::string numero = Scalar("SELECT numero FROM poliza WHERE polizaid = " + id);
        const std::string header = "SELECT fecha || ' ' || ztextoperiodo(periodoid) || ' ' || concepto FROM poliza "
                                   "WHERE polizaid = " + id;
        const std::string lines = "SELECT string_agg(DISTINCT ztextoperiodo(periodoid), ',') FROM movipoliza "
                                  "WHERE polizaid = " + id;
        PGconn* other = OpenConnection();
        ASSERT_EQ(ExecOn(other, "BEGIN"), "");
        ASSERT_EQ(ExecOn(other, "SELECT pcancelapoliza(" + id + ", 'ADM')").rfind("ERROR", 0), std::string::npos);
        k.change(p);
        p.Modified = 1;
        std::string refused;
        std::thread t([&] { refused = RaisedText([&] { p.Update(); }); });
        EXPECT_TRUE(WaitsOnLock(SessionConnection));
        EXPECT_EQ(ExecOn(other, "COMMIT"), "");
        t.join();
        RollbackTransaction();
        PQfinish(other);
        EXPECT_EQ(refused, Latin1(("La poliza D-" + numero + " está cancelada, no puede modificarse")
                                      .c_str()));
        EXPECT_EQ(Scalar(header), "2026-03-17 03/2026 POR CANCELAR");
        EXPECT_EQ(Scalar(lines), "03/2026");
    }
}

// Another accountant saves the entry (a new concept and two more lines) between the reads of its header and its
// lines: the load is one state of it, both from before the save, never the old concept over the new lines.
// Inside a transaction the load only nests in it.
TEST_F(cPolizaTest, ALoadReadsTheHeaderAndTheLinesOfOneState)
{
    cPoliza p = Post("D", 2026, 3, 18, "ANTES", {Line("110101", 5, 0), Line("210101", 0, 5)});
    const std::string id = std::to_string(p.PolizaID);
    const std::string periodo = std::to_string(p.PeriodoID);
    PGconn* other = OpenConnection();
    auto save = [&] {
        for (const std::string& sql :
             {std::string("BEGIN"),
              FormatCommand("select upoliza(%li, %i, '%s', %i, '%s', '%s', %li, %li, '%s', '%s', '%s');", p.PolizaID,
                            p.SucursalID, p.Serie, p.PeriodoID, p.Fecha.TextoSQL, p.Tipo, p.Numero, p.NumeroInterno,
                            p.TipoInterno, "DESPUES", "ADM"),
              "SELECT imovipoliza(1, " + periodo + ", " + id + ", '110101', 7, 0, '', '', 0)",
              "SELECT imovipoliza(1, " + periodo + ", " + id + ", '210101', 0, 7, '', '', 0)", std::string("COMMIT")})
            EXPECT_NE(ExecOn(other, sql).rfind("ERROR", 0), 0u) << sql;
    };
    auto loaded = [&] {
        MovimientosPoliza.clear();
        cPoliza back;
        back.PolizaID = p.PolizaID;
        back.Load();
        return std::string(back.Concepto) + " " + std::to_string(MovimientosPoliza.size());
    };
    int saves = 0;
    std::string first;
    {
        EchoHook hook([&](const std::string& line) {
            if (saves == 0 && line.rfind("SELECT * FROM smovipoliza(", 0) == 0) {
                ++saves;
                save();
            }
        });
        first = loaded();
    }
    PQfinish(other);
    ASSERT_EQ(saves, 1);
    EXPECT_EQ(first, "ANTES 2");
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
    EXPECT_EQ(loaded(), "DESPUES 4");

    BeginTransaction();
    EXPECT_EQ(loaded(), "DESPUES 4");
    EXPECT_EQ(TransactionDepth, 1);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_INTRANS);
    CommitTransaction();
}

// Two accountants open the same entry. The first adds the forgotten rent and saves, before the second's save
// starts or while it waits for it; the second, still showing the entry as it was, saves its own change: refused
// with the message, sending nothing, and the entry keeps the first's lines only. Read again, the change saves,
// and the same record saves again after its own save.
TEST_F(cPolizaTest, ASaveOverAnotherAccountantsSaveIsRefused)
{
    const std::string refused = Latin1("El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo");
    const auto addRent = [] {
        MovimientosPoliza[NuevaPartidaKey()] = Line("540103", 200, 0, "RENTA");
        MovimientosPoliza[NuevaPartidaKey()] = Line("110101", 0, 200, "RENTA");
    };
    const std::string base = "540101:1000.00:0.00:,110101:0.00:1000.00:";
    const std::string rent = ",540103:200.00:0.00:RENTA,110101:0.00:200.00:RENTA";
    struct Case
    {
        const char* what;
        std::function<void(cPoliza&)> change; // the second accountant's
        std::string stored;                    // concept|lines once it saved over the first's
        bool underWay;                         // the first's save is still open when the second's starts
    };
    const Case cases[] = {
        {"the same rent added", [&](cPoliza&) { addRent(); }, "NOMINA|" + base + rent + rent, false},
        {"a line's reference", [](cPoliza&) { MovimientosPoliza.begin()->second.SetReferencia("CAMBIADA"); },
         "NOMINA|540101:1000.00:0.00:CAMBIADA,110101:0.00:1000.00:" + rent, false},
        {"the concept", [](cPoliza& p) { p.SetConcepto("NOMINA DE MARZO"); }, "NOMINA DE MARZO|" + base + rent,
         false},
        {"the same rent added, the first's save under way", [&](cPoliza&) { addRent(); },
         "NOMINA|" + base + rent + rent, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const cPoliza entry = Post("D", 2026, 3, 19, "NOMINA", {Line("540101", 1000, 0), Line("110101", 0, 1000)});
        const std::string id = std::to_string(entry.PolizaID);
        const std::string stored =
            "SELECT z.concepto || '|' || (SELECT string_agg(rtrim(m.cuenta) || ':' || m.cargo || ':' || m.abono || "
            "':' || m.referencia, ',' ORDER BY m.movipolizaid) FROM movipoliza m WHERE m.polizaid = z.polizaid) "
            "FROM poliza z WHERE z.polizaid = " + id;
        // Each window keeps the lines it showed.
        auto load = [&](std::map<int, cMoviPoliza>& lines) {
            MovimientosPoliza.clear();
            cPoliza p;
            p.PolizaID = entry.PolizaID;
            p.Load();
            lines = MovimientosPoliza;
            return p;
        };
        std::map<int, cMoviPoliza> firstLines, secondLines;
        cPoliza first = load(firstLines);
        cPoliza second = load(secondLines);

        std::string refusal;
        EchoCapture echo;
        if (k.underWay) {
            // The first workstation's save, as the program sends it, left open.
            PGconn* other = OpenConnection();
            const std::string periodo = std::to_string(first.PeriodoID);
            for (const std::string& sql :
                 {std::string("BEGIN"), SaveLockCommand("poliza", first.PolizaID),
                  FormatCommand("select upoliza(%li, %i, '%s', %i, '%s', '%s', %li, %li, '%s', '%s', '%s');",
                                first.PolizaID, first.SucursalID, first.Serie, first.PeriodoID, first.Fecha.TextoSQL,
                                first.Tipo, first.Numero, first.NumeroInterno, first.TipoInterno, first.Concepto,
                                "ADM"),
                  "SELECT imovipoliza(1, " + periodo + ", " + id + ", '540103', 200, 0, 'RENTA', '', 0)",
                  "SELECT imovipoliza(1, " + periodo + ", " + id + ", '110101', 0, 200, 'RENTA', '', 0)"})
                ASSERT_NE(ExecOn(other, sql).rfind("ERROR", 0), 0u) << sql;
            MovimientosPoliza = secondLines;
            k.change(second);
            second.Modified = 1;
            echo.Clear();
            std::thread save([&] { refusal = RaisedText([&] { second.Update(); }); });
            const bool waited = WaitsOnLock(SessionConnection);
            EXPECT_EQ(ExecOn(other, "COMMIT"), "");
            save.join();
            PQfinish(other);
            ASSERT_TRUE(waited) << "the second save waits for the first";
        } else {
            MovimientosPoliza = firstLines;
            addRent();
            first.Modified = 1;
            first.Update();
            MovimientosPoliza = secondLines;
            k.change(second);
            second.Modified = 1;
            echo.Clear();
            refusal = RaisedText([&] { second.Update(); });
        }
        if (!refusal.empty()) RollbackTransaction();
        EXPECT_EQ(refusal, refused);
        EXPECT_TRUE(echo.Commands().empty()) << echo.Text();
        EXPECT_EQ(Scalar(stored), "NOMINA|" + base + rent) << "the first's save stays";

        std::map<int, cMoviPoliza> againLines;
        cPoliza again = load(againLines);
        k.change(again);
        again.Modified = 1;
        again.Update();
        EXPECT_EQ(Scalar(stored), k.stored);
        again.SetConcepto("NOMINA Y RENTA");
        again.Update();
        EXPECT_EQ(Scalar("SELECT concepto FROM poliza WHERE polizaid = " + id), "NOMINA Y RENTA");
        EXPECT_EQ(TransactionDepth, 0);
    }
}

// The treasury window saves a bank movement's entry after the movement, under the movement's lock: a journal
// editor's save of the same entry under way (its save lock taken) does not hold it up.
TEST_F(cPolizaTest, TheTreasurysSaveOfAnEntryTakesNoJournalSaveLock)
{
    const std::string movimiento = Scalar("SELECT min(movibancoid) FROM movibanco WHERE NOT conciliado AND NOT cancelado");
    ASSERT_FALSE(movimiento.empty());
    const std::string id = Scalar("SELECT polizaid FROM movibanco WHERE movibancoid = " + movimiento);
    PGconn* other = OpenConnection();
    ASSERT_EQ(ExecOn(other, "BEGIN"), "");
    ASSERT_NE(ExecOn(other, SaveLockCommand("poliza", std::stoi(id))).rfind("ERROR", 0), 0u);
    // A wait would end in this refusal rather than hang the test.
    RunCommand("SET lock_timeout = '60s';", Echo::None);
    SetSessionResult(nullptr);
    MovimientosPoliza.clear();
    cPoliza p;
    p.LoadByMovimiento(std::stoi(movimiento));
    ASSERT_EQ(p.NotFound, 0);
    MovimientosPoliza.begin()->second.SetReferencia("TESORERIA");
    BeginTransaction();
    p.Modified = 1;
    const std::string raised = RaisedText([&] { p.Update(); });
    if (raised.empty()) CommitTransaction();
    else RollbackTransaction();
    RunCommand("RESET lock_timeout;", Echo::None);
    SetSessionResult(nullptr);
    ExecOn(other, "ROLLBACK");
    PQfinish(other);
    EXPECT_EQ(raised, "");
    EXPECT_EQ(Scalar("SELECT count(*) FROM movipoliza WHERE referencia = 'TESORERIA' AND polizaid = " + id), "1");
}
