// The chart of accounts: the account record's commands, blank-padded codes, the tree and its refusals.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <thread>
#include "common/Text.h"
#include "model/LedgerFixture.h"
#include "support/Capture.h"
#include "support/SecondBranch.h"

namespace {

cCuentaContable NewAccount(const char* code, const char* parent, const char* name, int rubro, int naturaleza, int tipo)
{
    cCuentaContable c;
    c.SetCuenta(code);
    c.SetAcumula(parent);
    c.SetNombre(name);
    c.Rubro = rubro;
    c.Naturaleza = naturaleza;
    c.Tipo = tipo;
    return c;
}

class CatalogoTest : public LedgerTest
{
};

} // namespace

TEST(cCuentaContableRecord, ClearValidateAndCopy)
{
    cCuentaContable c;
    EXPECT_STREQ(c.AcumulaA, "<NINGUNA>");
    EXPECT_EQ(c.Rubro, -1);
    EXPECT_EQ(c.Dato6, 0);
    EXPECT_EQ(c.Dato7, 1);
    EXPECT_EQ(c.NotFound, 1);
    struct { std::function<void(cCuentaContable&)> fill; const char* message; } steps[] = {
        {[](cCuentaContable&) {}, "No ha especificado la cuenta."},
        {[](cCuentaContable& x) { x.SetCuenta("110199"); }, "No ha especificado el nombre de la cuenta"},
        {[](cCuentaContable& x) { x.SetNombre("CAJA CHICA"); }, "No ha especificado el rubro de la cuenta"},
        {[](cCuentaContable& x) { x.Rubro = 0; }, "No ha especificado la naturaleza de la cuenta"},
        {[](cCuentaContable& x) { x.Naturaleza = 0; }, "No ha especificado si es afectable, acumulable .."},
    };
    for (const auto& s : steps) {
        s.fill(c);
        EXPECT_EQ(RaisedText([&] { c.Validate(); }), s.message);
    }
    c.Tipo = 1;
    EXPECT_TRUE(c.Validate());
    c.DatoTexto = "D";
    cCuentaContable copy(c);
    EXPECT_STREQ(copy.Cuenta, "110199");
    EXPECT_EQ(copy.DatoTexto, "D");
    EXPECT_EQ(copy.Modified, 1);
    // Clear leaves the one-character text as it was.
    c.Clear();
    EXPECT_EQ(c.DatoTexto, "D");
}

TEST_F(CatalogoTest, InsertLoadUpdateDeleteWithPaddedCodes)
{
    EchoCapture echo;
    std::string longName(110, 'N');
    cCuentaContable c = NewAccount("1101999", "1101", longName.c_str(), 0, 0, 1);
    c.Insert();
    EXPECT_EQ(c.NotFound, 0);
    EXPECT_EQ(c.Modified, 0);
    // Bare echo; code and parent sent as exactly 40 characters, the name cut to 100.
    std::string expected = "select * from icatalogoc('1101999" + std::string(33, ' ') + "','1101" + std::string(36, ' ') +
                           "','" + std::string(100, 'N') + "',0,0,1,0,1,CURRENT_DATE,0);";
    EXPECT_EQ(echo.Text(), expected + "\n");

    cCuentaContable back;
    back.SetCuenta("1101999");
    echo.Clear();
    back.Load();
    EXPECT_EQ(echo.Text(), "SELECT * FROM scatalogo('1101999');\n");
    EXPECT_EQ(back.NotFound, 0);
    EXPECT_EQ(std::string(back.Cuenta), CuentaKey("1101999")); // returned blank-padded to 40
    EXPECT_EQ(std::string(back.AcumulaA), CuentaKey("1101"));
    EXPECT_EQ(std::string(back.Nombre), std::string(100, 'N'));
    EXPECT_EQ(back.Tipo, 1);
    EXPECT_EQ(back.DatoTexto, "D"); // column 8: the character code of the nature's letter

    // A padded code finds the same account: trailing blanks do not count.
    back.SetNombre("CAJA DE SUCURSAL");
    back.Naturaleza = 0;
    back.Update();
    EXPECT_EQ(back.NotFound, 0);
    EXPECT_EQ(Scalar("SELECT nombre FROM catalogo WHERE cuenta = '1101999'"), "CAJA DE SUCURSAL");

    // A new account not found stays NotFound through an update.
    cCuentaContable missing;
    missing.SetCuenta("NOEXISTE");
    missing.Load();
    EXPECT_EQ(missing.NotFound, 1);

    back.Delete();
    cCuentaContable gone;
    gone.SetCuenta("1101999");
    gone.Load();
    EXPECT_EQ(gone.NotFound, 1);
}

TEST_F(CatalogoTest, WholeChartInCodeOrderWithPostableSubAccounts)
{
    ASSERT_GT(CatalogoCuentas.size(), 100u);
    std::string previous;
    int postable = 0;
    for (const auto& entry : CatalogoCuentas) {
        EXPECT_EQ(entry.first.size(), 40u);
        EXPECT_LT(previous, entry.first);
        previous = entry.first;
        postable += entry.second.Tipo == 1;
        // Every account but the six classes hangs from an accumulating account.
        if (std::string(entry.second.AcumulaA).empty()) continue;
        auto parent = CatalogoCuentas.find(entry.second.AcumulaA);
        ASSERT_NE(parent, CatalogoCuentas.end()) << entry.first;
        EXPECT_EQ(parent->second.Tipo, 0) << entry.first;
    }
    EXPECT_GT(postable, 60);
    for (const char* code : {"110101", "110201", "130201", "140201", "160101", "210101", "210201", "230101", "230102",
                             "310101", "410101", "410104", "420103", "510101", "520101"})
        EXPECT_EQ(CatalogoCuentas.at(CuentaKey(code)).Tipo, 1) << code;
}

TEST_F(CatalogoTest, TheDatabaseKeepsTheTreeSound)
{
    struct { std::function<void()> write; const char* message; } cases[] = {
        {[] { NewAccount("110101", "1101", "OTRA", 0, 0, 1).Insert(); }, "La cuenta 110101 ya existe"},
        {[] { NewAccount("119901", "1199", "HUERFANA", 0, 0, 1).Insert(); }, "La cuenta acumuladora 1199 no existe"},
        {[] { NewAccount("11010101", "110101", "DEBAJO DE AFECTABLE", 0, 0, 1).Insert(); },
         "La cuenta acumuladora 110101 es afectable: solo una cuenta acumulable puede tener subcuentas"},
        {[] { NewAccount("110199", "1101", "RUBRO MALO", 9, 0, 1).Insert(); }, "Rubro de cuenta inválido: 9"},
        // A parent that is its own descendant.
        {[] { cCuentaContable c = NewAccount("11", "1101", "DISPONIBILIDADES", 0, 0, 0); c.NotFound = 0; c.Update(); },
         "La cuenta 11 no puede acumular en sí misma ni en una de sus subcuentas"},
        {[] { cCuentaContable c = NewAccount("110201", "1102", "BANORTE", 0, 0, 0); c.Update(); },
         "La cuenta 110201 tiene movimientos, no puede dejar de ser afectable"},
        {[] { cCuentaContable c = NewAccount("1101", "11", "CAJA", 0, 0, 1); c.Update(); },
         "La cuenta 1101 tiene subcuentas, no puede ser afectable"},
        // An account with lines keeps its rubro: from balance to result, from result to balance, and within.
        {[] { cCuentaContable c = NewAccount("230201", "2302", "ACREEDORES DIVERSOS", 3, 1, 1); c.Update(); },
         "La cuenta 230201 tiene movimientos, no puede cambiar de rubro: traspase su saldo a una cuenta del rubro "
         "correcto"},
        {[] { cCuentaContable c = NewAccount("540101", "5401", "SUELDOS Y SALARIOS", 1, 0, 1); c.Update(); },
         "La cuenta 540101 tiene movimientos, no puede cambiar de rubro: traspase su saldo a una cuenta del rubro "
         "correcto"},
        {[] { cCuentaContable c = NewAccount("310101", "3101", "CERTIFICADOS", 1, 1, 1); c.Update(); },
         "La cuenta 310101 tiene movimientos, no puede cambiar de rubro: traspase su saldo a una cuenta del rubro "
         "correcto"},
        {[] { cCuentaContable c; c.SetCuenta("110201"); c.Delete(); },
         "La cuenta 110201 tiene movimientos, no puede borrarse"},
        {[] { cCuentaContable c; c.SetCuenta("1102"); c.Delete(); }, "La cuenta 1102 tiene subcuentas, no puede borrarse"},
        {[] { cCuentaContable c; c.SetCuenta("ZZZ"); c.Delete(); }, "La cuenta ZZZ no existe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedText(c.write), Latin1(c.message));
        RollbackTransaction();
    }
    // A checkbook's account stays postable and cannot be deleted, even without movements. Only the checkbook
    // without movements is moved: the others' balances are their bank lines on their own accounts.
    NewAccount("110295", "1102", "BANCO SIN MOVIMIENTOS", 0, 0, 1).Insert();
    AdminExec("UPDATE chequera SET cuenta = '110295' WHERE nocuenta = '0123456789'");
    EXPECT_EQ(RaisedText([] { cCuentaContable c; c.SetCuenta("110295"); c.Delete(); }),
              Latin1("La cuenta 110295 pertenece a una chequera, no puede borrarse"));
    RollbackTransaction();
    AdminExec("UPDATE chequera SET cuenta = '110201' WHERE nocuenta = '0123456789'");
    // "<NINGUNA>" and a blank parent both mean a top account.
    cCuentaContable top = NewAccount("7", "<NINGUNA>", "CUENTAS PUENTE", 6, 0, 0);
    top.Insert();
    EXPECT_EQ(Scalar("SELECT coalesce(acumulaa, 'NULL') FROM catalogo WHERE cuenta = '7'"), "NULL");
    // The refused rubros stayed; an account nothing has been posted to still takes another one.
    EXPECT_EQ(Scalar("SELECT string_agg(rubro::text, ',' ORDER BY cuenta) FROM catalogo "
                     "WHERE cuenta IN ('230201', '310101', '540101')"),
              "1,2,4");
    NewAccount("230299", "2302", "ACREEDORES POR CLASIFICAR", 1, 1, 1).Insert();
    cCuentaContable moved = NewAccount("230299", "2302", "ACREEDORES POR CLASIFICAR", 3, 1, 1);
    moved.Update();
    EXPECT_EQ(Scalar("SELECT rubro FROM catalogo WHERE cuenta = '230299'"), "3");
}

// A rubro change sent while the first line on the account is being posted waits for that entry and is then
// refused: the check does not miss a line still in flight.
TEST_F(CatalogoTest, ARubroChangeWaitsForTheFirstLineBeingPosted)
{
    NewAccount("230298", "2302", "ACREEDOR NUEVO", 1, 1, 1).Insert();
    LoadChart();
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line("110101", 40, 0);
    MovimientosPoliza[1] = Line("230298", 0, 40);
    cPoliza p = Header("D", 2026, 5, 18, "PRIMER ACREEDOR");
    BeginTransaction();
    p.Insert(); // written, not committed yet
    PGconn* other = OpenConnection();
    std::string outcome;
    std::thread t([&] {
        outcome = ExecOn(other, "select * from ucatalogoc('230298','2302','ACREEDOR NUEVO',3,1,1,0,1,CURRENT_DATE,0);");
    });
    const bool waited = WaitsOnLock(other);
    CommitTransaction();
    t.join();
    PQfinish(other);
    ASSERT_TRUE(waited);
    EXPECT_EQ(outcome, "ERROR: La cuenta 230298 tiene movimientos, no puede cambiar de rubro: traspase su saldo a una "
                       "cuenta del rubro correcto");
    EXPECT_EQ(Scalar("SELECT rubro FROM catalogo WHERE cuenta = '230298'"), "1");
}

TEST_F(CatalogoTest, CodesAndNamesAreStoredInCapitals)
{
    NewAccount("110a99", "1101", Latin1(u8"caja de pruebas ñandú").c_str(), 0, 0, 1).Insert();
    EXPECT_EQ(Scalar("SELECT cuenta || '|' || nombre FROM catalogo WHERE cuenta = '110A99'"),
              Latin1(u8"110A99|CAJA DE PRUEBAS ÑANDÚ"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM catalogo WHERE cuenta = '110a99'"), "0");
    // The update and the delete find the account by its code in any case; the parent is read the same way.
    cCuentaContable c = NewAccount("110a99", "1101", "otra caja", 0, 0, 1);
    c.NotFound = 0;
    c.Update();
    EXPECT_EQ(Scalar("SELECT nombre FROM catalogo WHERE cuenta = '110A99'"), "OTRA CAJA");
    NewAccount("7a", "<ninguna>", "puente", 6, 0, 0).Insert();
    NewAccount("7a01", "7a", "puente uno", 6, 0, 1).Insert();
    EXPECT_EQ(Scalar("SELECT coalesce(acumulaa, 'NULL') FROM catalogo WHERE cuenta = '7A'"), "NULL");
    EXPECT_EQ(Scalar("SELECT acumulaa FROM catalogo WHERE cuenta = '7A01'"), CuentaKey("7A"));
    cCuentaContable gone;
    gone.SetCuenta("110a99");
    gone.Delete();
    EXPECT_EQ(Scalar("SELECT count(*) FROM catalogo WHERE cuenta = '110A99'"), "0");
}

// An account that a checkbook, a loan or savings product or a teller books on stays in the chart and stays
// postable, each refusal saying who holds it. The accounts are new, so nothing else stands in the way.
TEST_F(CatalogoTest, AccountsNamedElsewhereStayPostable)
{
    AddSecondBranch(m_dbName);
    struct Case
    {
        const char* code;
        const char* assign; // SQL that makes something name the account
        const char* holder;
    } cases[] = {
        {"110291", "UPDATE chequera SET cuenta = '110291' WHERE nocuenta = '0123456789'", "pertenece a una chequera"},
        // The last of a loan product's 22 accounts: every one of them counts.
        {"110292", "UPDATE productoa SET cuentaordendeudormoratorio = '110292' WHERE producto = 'PG'",
         u8"pertenece al producto de préstamo PG"},
        {"110293", "UPDATE productop SET cuentaintdevnopagado = '110293' WHERE productopid = 'PF'",
         "pertenece al producto de ahorro PF"},
        {"110294", "UPDATE usuario SET cuenta = '110294' WHERE serie = 'TH1'", "es la cuenta de caja del usuario TH1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        NewAccount(c.code, "1102", "CUENTA ASIGNADA", 0, 0, 1).Insert();
        AdminExec(c.assign);
        const std::string who = std::string("La cuenta ") + c.code + " " + c.holder;
        EXPECT_EQ(RaisedText([&] {
                      cCuentaContable a;
                      a.SetCuenta(c.code);
                      a.Delete();
                  }),
                  Latin1((who + ", no puede borrarse").c_str()));
        RollbackTransaction();
        EXPECT_EQ(RaisedText([&] {
                      cCuentaContable a = NewAccount(c.code, "1102", "CUENTA ASIGNADA", 0, 0, 0);
                      a.NotFound = 0;
                      a.Update();
                  }),
                  Latin1((who + ", no puede dejar de ser afectable").c_str()));
        RollbackTransaction();
        EXPECT_EQ(Scalar(std::string("SELECT tipo FROM catalogo WHERE cuenta = '") + c.code + "'"), "1");
    }
    // Renaming such an account while it stays postable is fine.
    cCuentaContable renamed = NewAccount("110294", "1102", "CAJA DE LA SUCURSAL TEHUACAN", 0, 0, 1);
    renamed.NotFound = 0;
    renamed.Update();
    EXPECT_EQ(Scalar("SELECT nombre FROM catalogo WHERE cuenta = '110294'"), "CAJA DE LA SUCURSAL TEHUACAN");
}
