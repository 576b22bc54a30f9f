// cPrestamo with its guarantors, guarantees and tranches against the database: saves that write every line
// once and to its own loan, tranche loans kept in step with their tranches, numbering and the refusals.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cPrestamo.h"
#include "model/cProductoA.h"
#include "ClienteSupport.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/SecondBranch.h"

namespace {


cAval Guarantor(const char* name)
{
    cAval a;
    a.EmpresaID = 1;
    a.TipoViviendaID = 1;
    a.SetNombre(name);
    a.SetPaterno("SANCHEZ");
    a.SetMaterno("MORA");
    a.SetCalle("HIDALGO");
    a.SetParentesco("HERMANO");
    a.IngresoMensual = 8500;
    a.TieneTrabajo = 1;
    a.EstadoID = 14;
    a.MunicipioID = 39;
    a.ColoniaID = 120;
    return a;
}

cGarantia Property(const char* owner, double value)
{
    cGarantia g;
    g.TipoGarantiaID = 8;
    g.SetNombrePropietario(owner);
    g.SetUbicacion("CALLE JUAREZ 12, GUADALAJARA");
    g.ValorComercial = value;
    g.CodigoA = 11;
    g.CodigoB = 22;
    g.SetFechaAvaluo(cFecha().Set(2016, 1, 20));
    return g;
}

cMinistracion Tranche(int32_t number, int y, int m, int d, double amount)
{
    cMinistracion t;
    t.NoMinistracion = number;
    t.SetFecha(cFecha().Set(y, m, d));
    t.Monto = amount;
    t.EstatusID = 2;
    t.Modified = 1;
    return t;
}

} // namespace

class cPrestamoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        PrestamoAvales.clear();
        PrestamoGarantias.clear();
        PrestamoMinistraciones.clear();
        // The cases use client ids up to 30: the demo clients (client 20 a demo borrower) and clients filed
        // here for them.
        while (std::stoi(AdminScalar("SELECT max(clienteid) FROM cliente")) < 30) {
            cCliente c;
            FillPersona(c);
            c.Insert();
        }
    }

    std::string Scalar(const std::string& sql)
    {
        RunCommand(sql, Echo::None);
        std::string v = ResultValue(0, 0);
        SetSessionResult(nullptr);
        return v;
    }

    // An authorised individual loan as the loan window fills it, with the numbers it was shown.
    cPrestamo NewLoan(int32_t client, double amount = 10000)
    {
        cPrestamo p;
        p.SetProducto("PI");
        p.SetGestor("ADM");
        p.SetUsuario("ADM");
        p.GrupoID = 1;
        p.ClienteID = client;
        p.EstatusID = 2;
        p.FinalidadID = 1;
        p.CondicionPagoID = 1;
        p.Columna12 = 1;
        p.SetNoPrestamo(Scalar("select fprestamosiguiente(0, 'PI');").c_str());
        p.NoAmortizaciones = 12;
        p.TasaNormal = 36;
        p.TasaMoratorio = 72;
        p.SetFechaEntrega(cFecha().Set(2016, 3, 1));
        p.SetFechaVencimiento(cFecha().Set(2017, 2, 24));
        p.SetFechaPrimerPago(cFecha().Set(2016, 3, 31));
        p.PeriodoDias = 30;
        p.Reciprocidad = 1000;
        p.CalificacionScoring = 650;
        p.Ciclo = 1;
        p.SetPromotor("ADM");
        p.Monto = amount;
        p.SetFecha(cFecha().Set(2016, 2, 25));
        p.NoSolicitud = std::stoi(Scalar("select fnosolicitudprestamosiguiente(0);"));
        p.TipoIntegrante = 4;
        p.SetDestino("CAPITAL DE TRABAJO");
        p.NoMinistraciones = 1;
        return p;
    }

    cPrestamo Reload(int32_t id)
    {
        cPrestamo p;
        p.PrestamoID = id;
        p.Load();
        return p;
    }

    std::string Count(const std::string& table, const std::string& where)
    {
        return AdminScalar("SELECT count(*) FROM " + table + " WHERE " + where);
    }
    std::string Of(int32_t loan) { return "prestamoid = " + std::to_string(loan); }
};

TEST(cPrestamoRecord, ClearValidateAndCopy)
{
    cPrestamo p;
    EXPECT_EQ(p.NoMinistraciones, 1);
    EXPECT_EQ(p.NotFound, 0);
    EXPECT_EQ(p.Modified, 0);
    EXPECT_STREQ(p.Fecha26.TextoSQL, "1900-01-01");
    struct
    {
        std::function<void(cPrestamo&)> fill;
        const char* message;
    } steps[] = {
        {[](cPrestamo&) {}, "No ha especificado el Grupo"},
        {[](cPrestamo& x) { x.GrupoID = 1; }, "No ha especificado el Producto"},
        {[](cPrestamo& x) { x.SetProducto("PI"); }, "No ha especificado el Estatus"},
        {[](cPrestamo& x) { x.EstatusID = 1; }, "No ha especificado el Promotor"},
        {[](cPrestamo& x) { x.SetPromotor("ADM"); }, "No ha especificado el Gestor"},
        {[](cPrestamo& x) { x.SetGestor("ADM"); }, "No ha especificado la Finalidad"},
        {[](cPrestamo& x) { x.FinalidadID = 1; }, "No ha especificado la Condicion de Pago"},
        {[](cPrestamo& x) {
             x.CondicionPagoID = 1;
             x.NoMinistraciones = 0;
         },
         "El No. de Ministraciones es incorrecto"},
    };
    for (const auto& s : steps) {
        s.fill(p);
        ExpectRaises([&] { p.Validate(); }, s.message);
    }
    p.NoMinistraciones = 2;
    EXPECT_TRUE(p.Validate());

    // The next-number buffers are not part of the row.
    CopyBounded(p.SiguienteNoPrestamo, "PI00007");
    p.InteresNormal = 12.5;
    cPrestamo copy(p);
    EXPECT_STREQ(copy.Producto, "PI");
    EXPECT_EQ(copy.NoMinistraciones, 2);
    EXPECT_STREQ(copy.SiguienteNoPrestamo, "");
    EXPECT_EQ(copy.InteresNormal, 0);
}

TEST(cPrestamoRecord, LinesValidateAndSendNothingUntilChanged)
{
    EchoCapture echo;
    cAval a;
    EXPECT_EQ(a.NotFound, 0);
    a.SetNombre("X");
    ExpectRaises([&] { a.Insert(); }, "No ha especificado la empresa");
    a.EmpresaID = 1;
    ExpectRaises([&] { a.Insert(); }, "No ha especificado el tipo de vivienda");
    a.TipoViviendaID = 2;
    a.MunicipioID = 5;
    ExpectRaises([&] { a.Insert(); }, "No ha especificado el Estado"); // before the municipality is looked at

    cGarantia g;
    EXPECT_EQ(g.NotFound, 1);
    EXPECT_EQ(g.Modified, 0);
    g.Insert(); // nothing set: nothing sent
    g.Delete(); // no id: nothing sent
    g.TipoGarantiaID = 8;
    g.Modified = 1;
    ExpectRaises([&] { g.Insert(); }, "No ha especificado el prestamo");

    cMinistracion t;
    t.Insert(); // not modified: nothing, whatever the amount
    t.Modified = 1;
    ExpectRaises([&] { t.Insert(); }, "No ha especificado el Monto");
    EXPECT_EQ(echo.Text(), ""); // raised before any BEGIN
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(cPrestamoTest, InsertWritesTheLoanAndItsLinesThenReloads)
{
    cPrestamo p = NewLoan(29);
    std::string number = p.NoPrestamo;
    PrestamoAvales[0] = Guarantor("PEDRO");
    PrestamoAvales[1] = Guarantor("QUITADO");
    PrestamoAvales[1].Deleted = 1;
    PrestamoGarantias[0] = Property("PEDRO SANCHEZ", 350000);
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 5000); // one tranche only: no tranche loans

    EchoCapture echo;
    p.Insert();
    ASSERT_GT(p.PrestamoID, 0);
    EXPECT_EQ(p.NotFound, 0);
    EXPECT_EQ(p.Modified, 0);
    std::vector<std::string> lines = echo.Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].rfind("select iprestamo('PI', 'ADM', 'ADM', 1, 0, 29, 2, 1, 1, 1, '" + number +
                                 "', 12, "
                                 "36.000000, 72.000000, '2016-03-01', '2017-02-24', '2016-03-31', 0, 30, 0, 0, 0, "
                                 "1000.000000, 650.000000, 0, 0, '', 0, 0, '', 0.000000, 1, 0, 'ADM', 10000.000000, "
                                 "'2016-02-25', ",
                             0),
              0u)
        << lines[0]; // echoed bare
    EXPECT_EQ(lines[1], "Registrando Avales");
    EXPECT_NE(lines[2].find("query select * from iaval( 1, " + std::to_string(p.PrestamoID) +
                            ", 0, 1, 'PEDRO', "
                            "'SANCHEZ', 'MORA'," +
                            std::string(41, ' ') + "'HIDALGO', "),
              std::string::npos)
        << lines[2];
    EXPECT_EQ(lines[3], "Registrando Garantias");
    EXPECT_EQ(
        lines[4].rfind("query select igarantia(" + std::to_string(p.PrestamoID) + ", 8, 0, 11, 'PEDRO SANCHEZ'", 0),
        0u);
    EXPECT_EQ(lines[5], "Registrando Ministracion");

    // Only the committed lines came back into the buffers, with their ids.
    EXPECT_GT(PrestamoAvales[0].AvalID, 0);
    EXPECT_EQ(PrestamoAvales[0].PrestamoID, p.PrestamoID);
    EXPECT_EQ(PrestamoAvales[1].AvalID, 0);
    EXPECT_GT(PrestamoGarantias[0].GarantiaID, 0);
    EXPECT_EQ(PrestamoGarantias[0].NotFound, 0);
    EXPECT_EQ(PrestamoMinistraciones[1].MinistracionID, 0);
    EXPECT_EQ(Count("prestamo", "clienteid = 29"), "1");

    echo.Clear();
    cPrestamo back = Reload(p.PrestamoID);
    EXPECT_EQ(echo.Lines().at(0), "SELECT * FROM sprestamo(" + std::to_string(p.PrestamoID) + ");");
    EXPECT_EQ(echo.Lines().at(3),
              "SELECT * FROM sministraciones(" + std::to_string(p.PrestamoID) + ") order by noministracion;");
    EXPECT_EQ(back.NotFound, 0);
    EXPECT_STREQ(back.NoPrestamo, number.c_str());
    EXPECT_EQ(back.SucursalID, 1); // derived by the database
    EXPECT_EQ(back.Columna10, 1);  // the product's credit classification
    EXPECT_EQ(back.NoSolicitud, p.NoSolicitud);
    EXPECT_STREQ(back.FechaPrimerPago.Texto, "31/03/2016");
    EXPECT_DOUBLE_EQ(back.Monto, 10000);
    EXPECT_STREQ(back.Destino, "CAPITAL DE TRABAJO");
    ASSERT_EQ(PrestamoAvales.size(), 1u);
    EXPECT_STREQ(PrestamoAvales[0].Nombre, "PEDRO");
    EXPECT_DOUBLE_EQ(PrestamoAvales[0].IngresoMensual, 8500);
    EXPECT_EQ(PrestamoAvales[0].TieneTrabajo, 1);
    ASSERT_EQ(PrestamoGarantias.size(), 1u);
    EXPECT_EQ(PrestamoGarantias[0].NotFound, 0);
    EXPECT_STREQ(PrestamoGarantias[0].FechaAvaluo.Texto, "20/01/2016");
    EXPECT_TRUE(PrestamoMinistraciones.empty());
}

// The two codes of a guarantee keep their places however often it is read and written.
TEST_F(cPrestamoTest, GuaranteeCodesKeepTheirPlaces)
{
    cPrestamo p = NewLoan(3);
    PrestamoGarantias[0] = Property("ROSA", 200000);
    p.Insert();
    for (int round = 0; round < 2; ++round) {
        cPrestamo back = Reload(p.PrestamoID);
        EXPECT_EQ(PrestamoGarantias[0].CodigoA, 11);
        EXPECT_EQ(PrestamoGarantias[0].CodigoB, 22);
        PrestamoGarantias[0].ValorComercial += 1000;
        PrestamoGarantias[0].Modified = 1;
        back.Modified = 1;
        back.Update();
    }
    std::string g = std::to_string(PrestamoGarantias[0].GarantiaID);
    EXPECT_EQ(AdminScalar("SELECT codigoa || '/' || codigob FROM garantia WHERE garantiaid = " + g), "11/22");
    RunCommand("SELECT * FROM sgarantias(" + std::to_string(p.PrestamoID) + ");");
    EXPECT_STREQ(ResultValue(0, 4), "22");
    EXPECT_STREQ(ResultValue(0, 10), "11");
    EXPECT_STREQ(ResultValue(0, 9), "202000.00");
    SetSessionResult(nullptr);
}

TEST_F(cPrestamoTest, TranchesGetLoansOfTheirOwnAndNoLineMoves)
{
    cPrestamo p = NewLoan(4);
    std::string number = p.NoPrestamo;
    p.NoMinistraciones = 2;
    PrestamoAvales[0] = Guarantor("PEDRO");
    PrestamoGarantias[0] = Property("PEDRO SANCHEZ", 350000);
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
    p.Insert();

    struct
    {
        const char *suffix, *amount, *delivery, *firstPayment;
    } expected[] = {
        {"-M01", "6000.00", "2016-03-01", "2016-03-31"},
        {"-M02", "4000.00", "2016-04-15", "2016-05-15"},
    };
    std::vector<int32_t> trancheLoans;
    for (const auto& e : expected) {
        std::string where = "noprestamo = '" + number + e.suffix + "'";
        ASSERT_EQ(Count("prestamo", where), "1") << e.suffix;
        EXPECT_EQ(AdminScalar("SELECT monto || ' ' || fechaentrega || ' ' || fechaprimerpago || ' ' || "
                              "estatusprestamoid || ' ' || noministraciones || ' ' || prestamopadreid "
                              "FROM prestamo WHERE " +
                              where),
                  std::string(e.amount) + " " + e.delivery + " " + e.firstPayment + " 2 1 " +
                      std::to_string(p.PrestamoID));
        trancheLoans.push_back(std::stoi(AdminScalar("SELECT prestamoid FROM prestamo WHERE " + where)));
    }
    EXPECT_EQ(Count("prestamo", "clienteid = 4"), "3");
    // Each tranche points at its loan row and at the loan it belongs to.
    EXPECT_EQ(PrestamoMinistraciones[1].PrestamoID, trancheLoans[0]);
    EXPECT_EQ(PrestamoMinistraciones[2].PrestamoID, trancheLoans[1]);
    EXPECT_EQ(PrestamoMinistraciones[2].PrestamoPadreID, p.PrestamoID);
    // Each tranche loan has its own copy of the guarantor and guarantee; the buffers keep the loan's own.
    for (int32_t t : trancheLoans) {
        EXPECT_EQ(Count("aval", Of(t)), "1");
        EXPECT_EQ(Count("garantia", Of(t)), "1");
    }
    EXPECT_EQ(PrestamoAvales[0].PrestamoID, p.PrestamoID);
    EXPECT_EQ(PrestamoGarantias[0].PrestamoID, p.PrestamoID);

    // Reloaded, changed and saved again: the loan's lines are updated in place, nothing moves or doubles, and
    // the tranche loans, none paid out yet, carry them as they are now.
    cPrestamo back = Reload(p.PrestamoID);
    ASSERT_EQ(PrestamoMinistraciones.size(), 2u);
    EXPECT_EQ(PrestamoMinistraciones[2].NoMinistracion, 2);
    PrestamoAvales[0].SetTelefonoCasa("3312345678");
    PrestamoAvales[1] = Guarantor("LUISA");
    back.SetObservaciones("SE AGREGA AVAL");
    EchoCapture echo;
    back.Update();
    EXPECT_EQ(echo.Commands().size(), 2u); // uaval and iaval; the tranches are unchanged
    back.Modified = 1;
    back.Update(); // a second save sends the unchanged lines nothing
    EXPECT_EQ(Count("aval", Of(p.PrestamoID)), "2");
    EXPECT_EQ(Count("aval", Of(p.PrestamoID) + " AND telefonocasa = '3312345678'"), "1");
    for (int32_t t : trancheLoans) {
        EXPECT_EQ(Count("aval", Of(t)), "2");
        EXPECT_EQ(Count("aval", Of(t) + " AND telefonocasa = '3312345678'"), "1");
    }
    EXPECT_EQ(Count("garantia", Of(p.PrestamoID)), "1");
    EXPECT_EQ(Count("ministracion", "prestamopadreid = " + std::to_string(p.PrestamoID)), "2");
    EXPECT_EQ(Count("prestamo", "clienteid = 4"), "3");
}

TEST_F(cPrestamoTest, ChangedAndDeletedTranchesKeepTheirLoansInStep)
{
    const int loansBefore = std::stoi(Count("prestamo", "clienteid = 5"));
    cPrestamo p = NewLoan(5);
    std::string number = p.NoPrestamo;
    p.NoMinistraciones = 3;
    PrestamoAvales[0] = Guarantor("PEDRO");
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
    p.Insert();
    int32_t second = PrestamoMinistraciones[2].PrestamoID;

    cPrestamo back = Reload(p.PrestamoID);
    PrestamoMinistraciones[1].Monto = 5000;
    PrestamoMinistraciones[1].SetFecha(cFecha().Set(2016, 3, 10));
    PrestamoMinistraciones[1].Modified = 1;
    PrestamoMinistraciones[2].Deleted = 1;
    int32_t deletedTranche = PrestamoMinistraciones[2].MinistracionID;
    back.Modified = 1;
    EchoCapture echo;
    back.Update();
    std::vector<std::string> lines = echo.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("select * from uministracion(" + std::to_string(PrestamoMinistraciones[1].MinistracionID) +
                                 "," + std::to_string(PrestamoMinistraciones[1].PrestamoID) +
                                 ",1,'2016-03-10',5000.000000,2,0,",
                             0),
              0u)
        << lines[1];
    EXPECT_EQ(lines[2], "SELECT * from dministracion(" + std::to_string(deletedTranche) + ");");
    EXPECT_EQ(PrestamoMinistraciones[2].MinistracionID, 0); // gone: never deleted twice
    EXPECT_EQ(AdminScalar("SELECT monto || ' ' || fechaentrega || ' ' || fechaprimerpago FROM prestamo WHERE "
                          "noprestamo = '" +
                          number + "-M01'"),
              "5000.00 2016-03-10 2016-04-09");
    // The deleted tranche leaves no loan behind, nor its lines.
    EXPECT_EQ(Count("prestamo", Of(second)), "0");
    EXPECT_EQ(Count("aval", Of(second)), "0");
    EXPECT_EQ(Count("prestamo", "clienteid = 5"), std::to_string(loansBefore + 2));

    // A tranche added in the tranche editor is inserted once, with its loan, and copied back.
    PrestamoMinistraciones[3] = Tranche(3, 2016, 5, 2, 3000);
    PrestamoMinistraciones[3].NotFound = 1;
    back.Modified = 1;
    echo.Clear();
    back.Update();
    std::vector<std::string> added = echo.Lines();
    EXPECT_NE(std::find_if(added.begin(), added.end(),
                           [](const std::string& l) { return l.rfind("PrestamoM 1 ID ", 0) == 0; }),
              added.end());
    EXPECT_GT(PrestamoMinistraciones[3].MinistracionID, 0);
    back.Modified = 1;
    echo.Clear();
    back.Update(); // nothing to write again: no second tranche loan, no second delete
    EXPECT_EQ(echo.Lines().size(), 1u);
    EXPECT_EQ(Count("prestamo", "clienteid = 5"), std::to_string(loansBefore + 3));
    EXPECT_EQ(Count("ministracion", "prestamopadreid = " + std::to_string(p.PrestamoID)), "2");
}

TEST_F(cPrestamoTest, DisbursedTranchesAndLoansStayAsTheyAre)
{
    cPrestamo p = NewLoan(6);
    p.NoMinistraciones = 2;
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
    p.Insert();
    AdminExec("UPDATE prestamo SET estatusprestamoid = 3 WHERE prestamoid = " +
              std::to_string(PrestamoMinistraciones[1].PrestamoID));

    cPrestamo back = Reload(p.PrestamoID);
    PrestamoMinistraciones[1].Monto = 5500;
    PrestamoMinistraciones[1].Modified = 1;
    back.Modified = 1;
    ExpectRaises([&] { back.Update(); }, "La ministración 1 ya fue entregada, no se puede modificar");
    RollbackTransaction();
    back = Reload(p.PrestamoID);
    PrestamoMinistraciones[1].Deleted = 1;
    back.Modified = 1;
    ExpectRaises([&] { back.Update(); }, "La ministración 1 ya fue entregada, no se puede eliminar");
    RollbackTransaction();
    ExpectRaises([&] { back.Delete(); },
                 "El préstamo " + std::string(p.NoPrestamo) + " ya fue entregado, no se puede eliminar");
    RollbackTransaction();

    // A disbursed loan keeps its terms; its texts may change.
    cPrestamo disbursed = Reload(PrestamoMinistraciones[1].PrestamoID);
    disbursed.Monto = 7000;
    disbursed.Modified = 1;
    PrestamoAvales.clear();
    PrestamoGarantias.clear();
    PrestamoMinistraciones.clear();
    ExpectRaises([&] { disbursed.Update(); }, ("El préstamo " + std::string(disbursed.NoPrestamo) +
                                               " ya fue entregado: sus condiciones no se pueden "
                                               "modificar")
                                                  .c_str());
    RollbackTransaction();
    disbursed.Monto = 6000;
    disbursed.SetObservaciones("ENTREGADO EN EFECTIVO");
    disbursed.Update();
    EXPECT_STREQ(Reload(disbursed.PrestamoID).Observaciones, "ENTREGADO EN EFECTIVO");
}

// An officer saving or deleting while a teller pays the tranche out: the officer's call waits for the
// disbursement and then finds the tranche paid out. Nothing of the disbursed loan goes.
TEST_F(cPrestamoTest, ATrancheBeingDisbursedIsNeitherChangedNorDeleted)
{
    struct Case
    {
        const char* what;
        const char* call; // %M the tranche, %T its loan, %P the loan it belongs to
        std::string refusal;
    };
    const Case cases[] = {
        {"tranche removed", "SELECT * from dministracion(%M);", "La ministración 1 ya fue entregada, no se puede eliminar"},
        {"tranche changed", "select * from uministracion(%M,%T,1,'2016-03-01',5000.000000,2,0,%P);",
         "La ministración 1 ya fue entregada, no se puede modificar"},
        {"loan deleted", "select dprestamo(%P);", "El préstamo %N ya fue entregado, no se puede eliminar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrestamoMinistraciones.clear();
        cPrestamo p = NewLoan(4); // a demo borrower with a savings account to receive the tranche
        p.NoMinistraciones = 2;
        PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
        PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
        p.Insert();
        const cMinistracion tranche = PrestamoMinistraciones[1];
        auto fill = [&](std::string text) {
            const std::pair<const char*, std::string> values[] = {
                {"%M", std::to_string(tranche.MinistracionID)},
                {"%T", std::to_string(tranche.PrestamoID)},
                {"%P", std::to_string(p.PrestamoID)},
                {"%N", p.NoPrestamo}};
            for (const auto& v : values)
                for (size_t at; (at = text.find(v.first)) != std::string::npos;)
                    text.replace(at, 2, v.second);
            return text;
        };

        BeginTransaction(); // the teller's, open until the officer's call waits on it
        RunCommand(FormatCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', '2026-01-05', 'AA', 0, 0, %li, "
                                 "6000);",
                                 tranche.PrestamoID),
                   Echo::None);
        SetSessionResult(nullptr);
        PGconn* officer = OpenConnection();
        SqlOutcome o;
        std::thread t([&] { o = RunOn(officer, fill(c.call)); });
        EXPECT_TRUE(WaitsOnLock(officer));
        CommitTransaction();
        t.join();
        PQfinish(officer);

        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.text, Latin1(fill(c.refusal).c_str()));
        // The tranche loan as paid out: its amount, status, schedule and tranche.
        EXPECT_EQ(AdminScalar("SELECT monto || ' ' || estatusprestamoid || ' ' || "
                              "(SELECT count(*) FROM amortizacion a WHERE a.prestamoid = p.prestamoid) || ' ' || "
                              "(SELECT count(*) FROM ministracion m WHERE m.prestamoid = p.prestamoid) "
                              "FROM prestamo p WHERE " + Of(tranche.PrestamoID)),
                  "6000.00 3 12 1");
        EXPECT_EQ(Count("prestamo", Of(p.PrestamoID)), "1");
    }
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanDisbursementsConsistent(m_dbName);
}

TEST_F(cPrestamoTest, TranchesMayNotAddUpToMoreThanTheLoan)
{
    cPrestamo p = NewLoan(7);
    p.NoMinistraciones = 2;
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 5000);
    ExpectRaises([&] { p.Insert(); }, "Las ministraciones suman 11,000.00, más que el monto del préstamo (10,000.00)");
    RollbackTransaction();
    EXPECT_EQ(Count("prestamo", "clienteid = 7"), "0");
    EXPECT_EQ(PrestamoMinistraciones[1].MinistracionID, 0);
    EXPECT_EQ(p.PrestamoID, 0);
    EXPECT_EQ(p.NotFound, 0); // as Clear left it: the window decides by its own new flag

    PrestamoMinistraciones[2].Monto = 4000;
    p.Insert();
    EXPECT_EQ(Count("prestamo", "clienteid = 7"), "3");
}

// New terms of a loan in tranches reach the tranche loans still to be paid out, so each is paid out and
// scheduled on what the loan now says; a tranche already paid out keeps the terms it was paid out on.
TEST_F(cPrestamoTest, NewTermsOfALoanInTranchesReachTheTranchesNotPaidOut)
{
    // PIT of another credit class, which the loan and its tranche loans not paid out take with it.
    AdminExec("UPDATE productoa SET clasificacioncreditoid = 2 WHERE producto = 'PIT'");
    cPrestamo p = NewLoan(4); // a demo borrower with a savings account to receive the tranches
    p.NoMinistraciones = 3;
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 3000);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
    PrestamoMinistraciones[3] = Tranche(3, 2016, 5, 16, 3000);
    p.Insert();
    std::vector<int32_t> trancheLoans;
    for (int k = 1; k <= 3; ++k) trancheLoans.push_back(PrestamoMinistraciones[k].PrestamoID);
    auto disburse = [&](int32_t loan, double amount) {
        RunCommand(FormatCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', '2026-01-05', 'AA', 0, 0, %li, "
                                 "%f);",
                                 loan, amount),
                   Echo::None);
        SetSessionResult(nullptr);
    };
    disburse(trancheLoans[0], 3000);

    cPrestamo back = Reload(p.PrestamoID);
    back.SetProducto("PIT");
    back.TasaNormal = 24;
    back.TasaMoratorio = 48;
    back.NoAmortizaciones = 6;
    back.PeriodoDias = 15;
    back.Meses = 3;
    back.Quincenal = 1;
    back.DiaPago = 15;
    back.NoPagosGracia = 1;
    back.Modified = 1;
    back.Update();

    const std::string terms = "producto || ' ' || tasanormal::float8 || ' ' || tasamoratorio::float8 || ' ' || "
                              "noamortizaciones || ' ' || periododias || ' ' || meses || ' ' || quincenal || ' ' || "
                              "diapago || ' ' || nopagosgracia || ' ' || clasificacioncreditoid";
    const std::string before = "PI 36 72 12 30 0 false 0 0 1", after = "PIT 24 48 6 15 3 true 15 1 2";
    EXPECT_EQ(AdminScalar("SELECT " + terms + " FROM prestamo WHERE " + Of(p.PrestamoID)), after);
    EXPECT_EQ(AdminScalar("SELECT " + terms + " FROM prestamo WHERE " + Of(trancheLoans[0])), before);
    for (int k = 1; k <= 2; ++k)
        EXPECT_EQ(AdminScalar("SELECT " + terms + " FROM prestamo WHERE " + Of(trancheLoans[k])), after) << k;

    // Paid out now, the second tranche is scheduled on the new terms: six fortnightly payments at 24 %, the first
    // of them interest only (4,000.00 at 24 % over 15 days is 40.00, not the 120.00 of 36 % over 30).
    disburse(trancheLoans[1], 4000);
    EXPECT_EQ(AdminScalar("SELECT count(*) || ' ' || min(capital) FILTER (WHERE noamortizacion = 1) || ' ' || "
                          "min(interes) FILTER (WHERE noamortizacion = 1) FROM amortizacion WHERE " +
                          Of(trancheLoans[1])),
              "6 0.00 40.00");
    EXPECT_EQ(Count("amortizacion", Of(trancheLoans[0])), "12");
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// An officer makes the loan one paid out whole while another registers a tranche of it: the tranche waits for
// that save and is then refused, so the loan never ends up paid out whole beside a tranche.
TEST_F(cPrestamoTest, ATrancheRegisteredWhileItsLoanBecomesOneIsRefused)
{
    cPrestamo p = NewLoan(5);
    p.NoMinistraciones = 2;
    p.Insert(); // no tranche yet
    cPrestamo loan = NewLoan(5, 6000);
    loan.SetNoPrestamo((std::string(p.NoPrestamo) + "-M01").c_str());
    loan.Insert();
    ASSERT_EQ(AdminScalar("SELECT prestamopadreid FROM prestamo WHERE " + Of(loan.PrestamoID)),
              std::to_string(p.PrestamoID));

    cPrestamo back = Reload(p.PrestamoID);
    back.NoMinistraciones = 1;
    back.Modified = 1;
    BeginTransaction(); // the first officer's save, open until the second officer's call waits on it
    back.Update();
    PGconn* officer = OpenConnection();
    SqlOutcome o;
    std::thread t([&] {
        o = RunOn(officer, FormatCommand("select iministracion(%li, 1, '2016-03-01', 6000, 2, %li);", loan.PrestamoID,
                                         p.PrestamoID));
    });
    EXPECT_TRUE(WaitsOnLock(officer));
    CommitTransaction();
    t.join();
    PQfinish(officer);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.text, Latin1(("El préstamo " + std::string(p.NoPrestamo) + " no se entrega en ministraciones").c_str()));
    EXPECT_EQ(Count("ministracion", "prestamopadreid = " + std::to_string(p.PrestamoID)), "0");
}

TEST_F(cPrestamoTest, TrancheNumbers)
{
    cPrestamo p = NewLoan(8);
    p.SetNoPrestamo("A-12");
    p.NoMinistraciones = 2;
    PrestamoMinistraciones[1] = Tranche(7, 2016, 3, 1, 100);
    PrestamoMinistraciones[2] = Tranche(123, 2016, 3, 2, 100);
    p.Insert();
    EXPECT_EQ(Count("prestamo", "noprestamo IN ('A-12-M07', 'A-12-M123')"), "2");

    // A number that cannot hold its tranche suffix is refused, not cut.
    const std::string loansOf9 = Count("prestamo", "clienteid = 9");
    cPrestamo longer = NewLoan(9);
    longer.SetNoPrestamo("ABCDEFGHIJKLMNOPQRSTU");
    longer.NoMinistraciones = 2;
    PrestamoMinistraciones.clear();
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 100);
    ExpectRaises([&] { longer.Insert(); },
                 "El número de la ministración ABCDEFGHIJKLMNOPQRSTU-M01 pasa de 23 caracteres");
    RollbackTransaction();
    EXPECT_EQ(Count("prestamo", "clienteid = 9"), loansOf9);
}

// A tranche loan is saved with a first payment 30 days after its tranche whatever the loan's period. Paid out,
// its first instalment falls due one period after the payout, so each instalment's interest covers the days it
// charges for (5,000.00 at 36 %: 35.00 a week); the maturity it carried before is where its schedule ends.
TEST_F(cPrestamoTest, ATrancheLoanFallsDueOnePeriodAfterItIsPaidOut)
{
    struct Case
    {
        int periodo;
        const char* expected; // maturity before | instalments 1 (with its interest) and 2 | first payment, maturity
    } cases[] = {
        {7, "2026-06-29|2026-04-13 35.00 2026-04-20|2026-04-13 2026-06-29"},
        {14, "2026-09-21|2026-04-20 70.00 2026-05-04|2026-04-20 2026-09-21"},
        {30, "2027-04-01|2026-05-06 150.00 2026-06-05|2026-05-06 2027-04-01"},
        {60, "2028-03-27|2026-06-05 300.00 2026-08-04|2026-06-05 2028-03-27"}, // the last date a Sunday
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periodo);
        PrestamoMinistraciones.clear();
        cPrestamo p = NewLoan(4); // a demo borrower with a savings account to receive the tranche
        p.PeriodoDias = c.periodo;
        p.NoMinistraciones = 2;
        PrestamoMinistraciones[1] = Tranche(1, 2026, 4, 6, 5000);
        PrestamoMinistraciones[2] = Tranche(2, 2026, 6, 1, 5000);
        p.Insert();
        const int32_t tranche = PrestamoMinistraciones[1].PrestamoID;
        const std::string before = AdminScalar("SELECT fechavencimiento FROM prestamo WHERE " + Of(tranche));
        RunCommand(FormatCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', '2026-04-06', 'AA', 0, 0, %li, "
                                 "5000);",
                                 tranche),
                   Echo::None);
        SetSessionResult(nullptr);
        EXPECT_EQ(before + "|" +
                      AdminScalar("SELECT (SELECT string_agg(a.fechavencimiento || CASE a.noamortizacion WHEN 1 THEN "
                                  "' ' || a.interes ELSE '' END, ' ' ORDER BY a.noamortizacion) FROM amortizacion a "
                                  "WHERE a.prestamoid = p.prestamoid AND a.noamortizacion <= 2) || '|' || "
                                  "p.fechaprimerpago || ' ' || p.fechavencimiento FROM prestamo p WHERE " +
                                  Of(tranche)),
                  c.expected);
    }
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// A loan id that reads no row leaves no lines behind for the next save.
TEST_F(cPrestamoTest, LoadingAMissingLoanEmptiesTheBuffers)
{
    cPrestamo p = NewLoan(10);
    PrestamoAvales[0] = Guarantor("PEDRO");
    PrestamoGarantias[0] = Property("PEDRO SANCHEZ", 350000);
    p.Insert();
    Reload(p.PrestamoID);
    ASSERT_EQ(PrestamoAvales.size(), 1u);

    EchoCapture echo;
    cPrestamo none;
    none.Load(); // id 0: nothing happens, not even to the buffers
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(PrestamoAvales.size(), 1u);

    cPrestamo missing = NewLoan(11);
    missing.PrestamoID = 999999;
    missing.Load();
    EXPECT_EQ(missing.NotFound, 1);
    EXPECT_DOUBLE_EQ(missing.Monto, 10000); // the fields stay
    EXPECT_TRUE(PrestamoAvales.empty());
    EXPECT_TRUE(PrestamoGarantias.empty());
    EXPECT_TRUE(PrestamoMinistraciones.empty());
    missing.Insert();
    EXPECT_EQ(Count("aval", Of(missing.PrestamoID)), "0");
    EXPECT_EQ(Count("aval", Of(p.PrestamoID)), "1");
}

TEST_F(cPrestamoTest, NumbersArePeekedAndTakenUnderTheConstraint)
{
    std::string peek = Scalar("select fprestamosiguiente(0, 'PI');");
    EXPECT_EQ(Scalar("select fprestamosiguiente(0, 'PI');"), peek); // peeking takes nothing
    cPrestamo a = NewLoan(12);
    cPrestamo b = NewLoan(13); // shown the same numbers
    a.Insert();
    EXPECT_NE(Scalar("select fprestamosiguiente(0, 'PI');"), peek);
    // Both numbers were taken: another client's save is refused, never given the same ones.
    ExpectRaises([&] { b.Insert(); },
                 "La solicitud " + std::to_string(a.NoSolicitud) + " ya pertenece a otro cliente o grupo");
    RollbackTransaction();
    b.NoSolicitud = 0;
    ExpectRaises([&] { b.Insert(); }, "El número de préstamo " + peek + " ya está registrado");
    RollbackTransaction();

    // Without numbers an authorised loan draws both; an application has no loan number yet.
    b.SetNoPrestamo("");
    b.Insert();
    cPrestamo stored = Reload(b.PrestamoID);
    EXPECT_GT(stored.NoSolicitud, a.NoSolicitud);
    EXPECT_STRNE(stored.NoPrestamo, "");
    cPrestamo application = NewLoan(14);
    application.EstatusID = 1;
    application.SetNoPrestamo("");
    application.Insert();
    EXPECT_STREQ(Reload(application.PrestamoID).NoPrestamo, "");

    // The members of a group application share its number ("COMERCIANTES DEL PORTAL" of the demo).
    for (int client : {15, 16}) {
        cPrestamo member = NewLoan(client, 5000);
        member.SetProducto("PG");
        member.NoAmortizaciones = 5; // within the product's six months
        member.GrupoID = 3;
        member.NoSolicitud = 900;
        member.SetNoPrestamo(("PG90000-0" + std::to_string(client - 14)).c_str());
        member.Insert();
    }
    EXPECT_EQ(Count("prestamo", "nosolicitud = 900 AND grupoid = 3"), "2");
}

// The series is one for every branch and the group disbursement and the payments find a loan by its number
// alone: a number one branch stored is refused to another, also when both were shown it and save at once.
TEST_F(cPrestamoTest, ABranchCannotStoreANumberAnotherBranchHolds)
{
    AddSecondBranch(m_dbName);
    const int32_t applicant = std::stoi(AdminScalar("SELECT min(clienteid) FROM cliente WHERE sucursalid = 2"));
    auto insert = [](int32_t client, const std::string& number) {
        return FormatCommand("select iprestamo('PI', 'ADM', 'ADM', 1, 0, %li, 2, 1, 1, 1, '%s', 12, 36.0, 72.0, "
                             "'2016-03-01', '2017-02-24', '2016-03-31', 0, 30, 0, 0, 0, 0.0, 0.0, 0, 0, '', 0, 0, '', "
                             "0.0, 1, 0, 'ADM', 5000.0, '2016-02-25', 0, 4, '', '', '', '', '', '', 1);",
                             client, number.c_str());
    };
    auto refused = [](const std::string& number) { return "El número de préstamo " + number + " ya está registrado"; };
    struct Case
    {
        const char* when;
        bool stillOpen; // the head office's save has not committed when the branch's starts
    };
    const Case cases[] = {{"stored before", false}, {"saved at the same moment", true}};
    int32_t client = 26;
    std::string taken;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        cPrestamo head = NewLoan(client++);
        const std::string number = head.NoPrestamo; // the branch's window peeks the same
        taken = number;
        BeginTransaction();
        head.Insert();
        if (!c.stillOpen)
            CommitTransaction();
        PGconn* branch = OpenConnection();
        SqlOutcome o;
        std::thread t([&] { o = RunOn(branch, insert(applicant, number)); });
        if (c.stillOpen) {
            EXPECT_TRUE(WaitsOnLock(branch));
            CommitTransaction();
        }
        t.join();
        PQfinish(branch);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.text, Latin1(refused(number).c_str()));
        EXPECT_EQ(AdminScalar("SELECT string_agg(sucursalid::text, ' ') FROM prestamo WHERE noprestamo = '" + number + "'"),
                  "1");
    }

    // Nor can a loan of the branch be renumbered to it; saved with its own number again it stays as it is.
    cPrestamo own = NewLoan(applicant);
    own.SetNoPrestamo("");
    own.Insert();
    own = Reload(own.PrestamoID);
    const std::string ownNumber = own.NoPrestamo;
    ASSERT_EQ(own.SucursalID, SecondBranch::SucursalID);
    own.SetNoPrestamo(taken.c_str());
    own.Modified = 1;
    ExpectRaises([&] { own.Update(); }, refused(taken));
    RollbackTransaction();
    own.SetNoPrestamo(ownNumber.c_str());
    own.SetDestino("MAQUINARIA");
    own.Modified = 1;
    own.Update();
    EXPECT_EQ(AdminScalar("SELECT noprestamo || ' ' || destino FROM prestamo WHERE " + Of(own.PrestamoID)),
              ownNumber + " MAQUINARIA");
}

TEST_F(cPrestamoTest, TheDatabaseChecksTheLoanAgainstItsProduct)
{
    struct
    {
        std::function<void(cPrestamo&)> change;
        const char* message;
    } cases[] = {
        {[](cPrestamo& p) { p.ClienteID = 0; }, "No ha especificado el Cliente"},
        {[](cPrestamo& p) { p.Monto = 200000; }, "El monto del préstamo debe estar entre 1,000.00 y 150,000.00"},
        // The first payment moved: twelve payments from it end on 27/03/2018, past 01/03/2018.
        {[](cPrestamo& p) { p.SetFechaPrimerPago(cFecha().Set(2017, 5, 1)); },
         "El plazo del préstamo pasa del plazo máximo del producto (24 meses)"},
        {[](cPrestamo& p) { p.EstatusID = 3; },
         "Un préstamo nuevo solo puede registrarse como solicitado o autorizado"},
        {[](cPrestamo& p) { p.SetProducto("ZZ"); }, "El producto ZZ no existe"},
    };
    for (const auto& c : cases) {
        cPrestamo p = NewLoan(17);
        c.change(p);
        ExpectRaises([&] { p.Insert(); }, c.message);
        RollbackTransaction();
    }
    AdminExec("UPDATE productoa SET activo = false WHERE producto = 'PI'");
    cPrestamo p = NewLoan(17);
    ExpectRaises([&] { p.Insert(); }, "El producto PI no está activo");
    RollbackTransaction();
    AdminExec("UPDATE productoa SET activo = true WHERE producto = 'PI'");

    // A loan product with loans stays.
    p.Insert();
    cProductoA product;
    product.SetProducto("PI");
    ExpectRaises([&] { product.Delete(); }, "El producto PI tiene préstamos, no se puede eliminar");
    RollbackTransaction();
}

// A loan was agreed within its product's amount and term limits of that day. Narrowed since, they stop neither
// its other changes nor its cancellation; a change of its amount or term is checked against them again.
TEST_F(cPrestamoTest, LimitsNarrowedSinceAreCheckedOnlyWhenTheAmountOrTheTermChange)
{
    cPrestamo entregado = NewLoan(4); // a demo borrower with a savings account to receive the loan
    entregado.Insert();
    RunCommand(FormatCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', '2026-01-05', 'AA', 0, 0, %li, %f);",
                             static_cast<long>(entregado.PrestamoID), 10000.0),
               Echo::None);
    SetSessionResult(nullptr);
    cPrestamo autorizado = NewLoan(17);
    autorizado.Insert();
    // Both are 10,000.00 over twelve months.
    AdminExec("UPDATE productoa SET montoinicial = 1000, montofinal = 8000, plazomaximo = 6 WHERE producto = 'PI'");

    const std::string monto = "El monto del préstamo debe estar entre 1,000.00 y 8,000.00";
    const std::string plazo = "El plazo del préstamo pasa del plazo máximo del producto (6 meses)";
    const struct
    {
        const char* name;
        int32_t loan;
        std::function<void(cPrestamo&)> change;
        std::string refusal; // "" when saved
        const char* column;  // and what the row then holds
        const char* stored;
    } cases[] = {
        {"remarks of the loan paid out", entregado.PrestamoID,
         [](cPrestamo& p) { p.SetObservaciones("ENTREGADO EN EFECTIVO"); }, "", "observaciones",
         "ENTREGADO EN EFECTIVO"},
        {"remarks of the authorised loan", autorizado.PrestamoID,
         [](cPrestamo& p) { p.SetObservaciones("EN ESPERA DE FIRMAS"); }, "", "observaciones", "EN ESPERA DE FIRMAS"},
        {"an amount still above the limit", autorizado.PrestamoID, [](cPrestamo& p) { p.Monto = 9000; }, monto,
         "monto", "10000.00"},
        {"an amount within it, the term past it", autorizado.PrestamoID, [](cPrestamo& p) { p.Monto = 8000; }, plazo,
         "monto", "10000.00"},
        {"a term of ten payments", autorizado.PrestamoID, [](cPrestamo& p) { p.NoAmortizaciones = 10; }, monto,
         "noamortizaciones", "12"},
        {"the authorised loan cancelled", autorizado.PrestamoID, [](cPrestamo& p) { p.EstatusID = 5; }, "",
         "estatusprestamoid", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cPrestamo p = Reload(c.loan);
        PrestamoAvales.clear();
        PrestamoGarantias.clear();
        PrestamoMinistraciones.clear();
        c.change(p);
        p.Modified = 1;
        EXPECT_EQ(RaisedText([&] { p.Update(); }), Latin1(c.refusal.c_str()));
        if (TransactionDepth > 0) RollbackTransaction();
        EXPECT_EQ(AdminScalar(std::string("SELECT ") + c.column + " FROM prestamo WHERE " + Of(c.loan)), c.stored);
    }
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// A guarantee backed by savings pledges one of the borrower's contracts.
TEST_F(cPrestamoTest, ContractGuaranteesBelongToTheBorrower)
{
    cPrestamo p = NewLoan(18);
    p.Insert();
    int32_t own = std::stoi(Scalar("select icontrato(1, 'ADM', 'AA', 0, 18, 'ADM', 0, 0, '2016-01-04', '2016-01-04', "
                                   "0, 1.5, 0, '', 0, 0, 0, 1);"));
    int32_t other = std::stoi(Scalar("select icontrato(1, 'ADM', 'AA', 0, 19, 'ADM', 0, 0, '2016-01-04', "
                                     "'2016-01-04', 0, 1.5, 0, '', 0, 0, 0, 1);"));
    cGarantia g;
    g.PrestamoID = p.PrestamoID;
    g.TipoGarantiaID = 2;
    g.Modified = 1;
    ExpectRaises([&] { g.Insert(); }, "No ha especificado el contrato de la garantía");
    RollbackTransaction();
    g.ContratoID = other;
    ExpectRaises([&] { g.Insert(); },
                 ("El contrato " + std::to_string(other) + " no es del cliente del préstamo").c_str());
    RollbackTransaction();
    g.ContratoID = own;
    g.ValorComercial = 1000;
    g.Insert();
    EXPECT_GT(g.GarantiaID, 0);
}

// A loan not yet disbursed goes with its lines and its tranche loans.
TEST_F(cPrestamoTest, DeleteTakesTheLinesAndTrancheLoans)
{
    cPrestamo p = NewLoan(28);
    p.NoMinistraciones = 2;
    PrestamoAvales[0] = Guarantor("PEDRO");
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
    p.Insert();
    EchoCapture echo;
    p.Delete();
    EXPECT_EQ(echo.Lines().at(0), "SELECT * from dprestamo(" + std::to_string(p.PrestamoID) + ");");
    EXPECT_EQ(Count("prestamo", "clienteid = 28"), "0");
    EXPECT_EQ(Count("aval", "nombre = 'PEDRO'"), "0");
    EXPECT_EQ(Count("ministracion", "prestamopadreid = " + std::to_string(p.PrestamoID)), "0");
}

// A stored line is never moved to another loan, whoever sends it.
TEST_F(cPrestamoTest, LinesNeverMoveToAnotherLoan)
{
    cPrestamo a = NewLoan(21);
    PrestamoAvales[0] = Guarantor("PEDRO");
    PrestamoGarantias[0] = Property("PEDRO SANCHEZ", 350000);
    a.Insert();
    cPrestamo b = NewLoan(22);
    PrestamoAvales.clear();
    PrestamoGarantias.clear();
    b.Insert();

    Reload(a.PrestamoID);
    cAval aval = PrestamoAvales[0];
    aval.PrestamoID = b.PrestamoID;
    aval.Modified = 1;
    ExpectRaises([&] { aval.Update(); }, "El aval " + std::to_string(aval.AvalID) + " no pertenece al préstamo " +
                                             std::to_string(b.PrestamoID));
    RollbackTransaction();
    cGarantia garantia = PrestamoGarantias[0];
    garantia.PrestamoID = b.PrestamoID;
    garantia.Modified = 1;
    ExpectRaises([&] { garantia.Update(); }, "La garantía " + std::to_string(garantia.GarantiaID) +
                                                 " no pertenece al préstamo " + std::to_string(b.PrestamoID));
    RollbackTransaction();
    EXPECT_EQ(Count("aval", Of(a.PrestamoID)), "1");
    EXPECT_EQ(Count("aval", Of(b.PrestamoID)), "0");
}

TEST_F(cPrestamoTest, LoweringTheLoanBelowItsTranchesIsRefused)
{
    cPrestamo p = NewLoan(23);
    p.NoMinistraciones = 2;
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
    p.Insert();
    cPrestamo back = Reload(p.PrestamoID);
    back.Monto = 9000;
    back.Modified = 1;
    ExpectRaises([&] { back.Update(); },
                 "Las ministraciones suman 10,000.00, más que el monto del préstamo (9,000.00)");
    RollbackTransaction();
    // Lowered together with a tranche, in the same save, it is accepted.
    PrestamoMinistraciones[2].Monto = 3000;
    PrestamoMinistraciones[2].Modified = 1;
    back.Update();
    EXPECT_EQ(AdminScalar("SELECT monto FROM prestamo WHERE " + Of(p.PrestamoID)), "9000.00");
}

TEST_F(cPrestamoTest, ConcurrentApplicationsNeverShareANumber)
{
    std::string call = "select iprestamo('PI', 'ADM', 'ADM', 1, 0, %CLIENT%, 1, 1, 1, 1, '', 12, 36.0, 72.0, "
                       "'2016-03-01', '2017-02-24', '2016-03-31', 0, 30, 0, 0, 0, 0.0, 0.0, 0, 0, '', 0, 0, '', 0.0, "
                       "1, 0, 'ADM', 5000.0, '2016-02-25', 0, 4, '', '', '', '', '', '', 1);";
    auto forClient = [&](int client) {
        std::string s = call;
        return s.replace(s.find("%CLIENT%"), 8, std::to_string(client));
    };
    PGconn* other = OpenConnection();
    PQclear(PQexec(other, "BEGIN;"));
    PGresult* r = PQexec(other, forClient(24).c_str());
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    PQclear(r);
    ASSERT_EQ(PQsendQuery(SessionConnection, forClient(25).c_str()), 1); // waits for the other transaction
    PQclear(PQexec(other, "COMMIT;"));
    PGresult* mine = nullptr;
    while (PGresult* next = PQgetResult(SessionConnection)) {
        if (mine)
            PQclear(mine);
        mine = next;
    }
    ASSERT_EQ(PQresultStatus(mine), PGRES_TUPLES_OK) << PQresultErrorMessage(mine);
    PQclear(mine);
    PQfinish(other);
    EXPECT_EQ(AdminScalar("SELECT count(DISTINCT nosolicitud) FROM prestamo WHERE clienteid IN (24, 25)"), "2");
}

// The paid amounts and waivers of an instalment belong to the payment engine: the instalment's own save may
// send them only as they are stored, and nothing of a loan with money out; a refusal writes nothing. (A schedule
// row is written here by hand: only a disbursement writes one.)
TEST_F(cPrestamoTest, ScheduleInstalmentUpdate)
{
    cPrestamo p = NewLoan(26);
    p.Insert();
    AdminExec("INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, capital, interes, iva, "
              "moratorio) VALUES (" +
              std::to_string(p.PrestamoID) + ", 1, '2016-03-31', 800, 300, 48, 20)");
    const std::string row = "SELECT concat_ws(':', capitalpagado, interespagado, ivapagado, moratoriopagado, "
                            "otrospagado, bonificacioninteres, bonificacionmoratorio, estatus, fechapago) "
                            "FROM amortizacion WHERE " + Of(p.PrestamoID);
    const std::string stored = AdminScalar(row);
    ASSERT_EQ(stored, "0.00:0.00:0.00:0.00:0.00:0.00:0.00:0");
    cAmortizacion a;
    a.AmortizacionID = std::stoi(AdminScalar("SELECT amortizacionid FROM amortizacion WHERE " + Of(p.PrestamoID)));
    a.NoAmortizacion = 1;

    // Sent as stored, the save goes through and changes nothing.
    a.Modified = 1;
    {
        EchoCapture echo;
        a.Update();
        EXPECT_EQ(echo.Lines().at(0), "select uamortizacion(" + std::to_string(a.AmortizacionID) +
                                          ", 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000);");
    }
    EXPECT_EQ(AdminScalar(row), stored);

    // Any amount paid or waived is the engine's: marked paid without a payment, or paid back to owing.
    const std::string engine = "Lo pagado y bonificado de la amortización 1 solo cambia por abonos, liquidación o "
                               "cancelación";
    struct Case
    {
        const char* name;
        std::function<void(cAmortizacion&)> set;
    } cases[] = {
        {"capital paid", [](cAmortizacion& x) { x.CapitalPagado = 800; }},
        {"interest paid", [](cAmortizacion& x) { x.InteresPagado = 250; }},
        {"tax paid", [](cAmortizacion& x) { x.IVAPagado = 48; }},
        {"late interest paid", [](cAmortizacion& x) { x.MoratorioPagado = 20; }},
        {"other charges paid", [](cAmortizacion& x) { x.OtrosPagado = 0.01; }},
        {"interest waived", [](cAmortizacion& x) { x.BonificacionInteres = 300; }},
        {"late interest waived", [](cAmortizacion& x) { x.BonificacionMoratorio = 20; }},
        {"the whole instalment", [](cAmortizacion& x) {
             x.CapitalPagado = 800;
             x.InteresPagado = 250;
             x.BonificacionInteres = 50;
             x.IVAPagado = 48;
             x.BonificacionMoratorio = 20;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cAmortizacion x;
        x.CopyFrom(a);
        c.set(x);
        x.Modified = 1;
        ExpectRaises([&] { x.Update(); }, engine);
        RollbackTransaction();
        EXPECT_EQ(AdminScalar(row), stored);
    }
    // Its figures once paid by the engine cannot be lowered to owing again either.
    AdminExec("UPDATE amortizacion SET capitalpagado = 800, estatus = 1 WHERE " + Of(p.PrestamoID));
    a.Modified = 1;
    ExpectRaises([&] { a.Update(); }, engine);
    RollbackTransaction();
    a.CapitalPagado = 800;
    a.Modified = 1;
    a.Update();
    EXPECT_EQ(AdminScalar("SELECT capitalpagado || ':' || estatus FROM amortizacion WHERE " + Of(p.PrestamoID)),
              "800.00:1");

    // A loan with money out: not even its figures as stored are taken.
    cPrestamo tramo = NewLoan(27, 5000);
    tramo.Insert();
    const std::string entregado = "El préstamo " + std::string(p.NoPrestamo) +
                                  " ya fue entregado: sus amortizaciones solo cambian por abonos, liquidación o "
                                  "cancelación";
    struct Money
    {
        const char* name;
        std::string set, reset;
    } money[] = {
        {"in force", "UPDATE prestamo SET estatusprestamoid = 3 WHERE " + Of(p.PrestamoID),
         "UPDATE prestamo SET estatusprestamoid = 2 WHERE " + Of(p.PrestamoID)},
        {"overdue", "UPDATE prestamo SET estatusprestamoid = 4 WHERE " + Of(p.PrestamoID),
         "UPDATE prestamo SET estatusprestamoid = 2 WHERE " + Of(p.PrestamoID)},
        {"settled", "UPDATE prestamo SET estatusprestamoid = 6 WHERE " + Of(p.PrestamoID),
         "UPDATE prestamo SET estatusprestamoid = 2 WHERE " + Of(p.PrestamoID)},
        {"a tranche of it paid out",
         "UPDATE prestamo SET prestamopadreid = " + std::to_string(p.PrestamoID) + ", estatusprestamoid = 3 WHERE " +
             Of(tramo.PrestamoID),
         "UPDATE prestamo SET prestamopadreid = NULL, estatusprestamoid = 2 WHERE " + Of(tramo.PrestamoID)},
    };
    const std::string paid = AdminScalar(row);
    for (const Money& m : money) {
        SCOPED_TRACE(m.name);
        AdminExec(m.set);
        a.Modified = 1;
        ExpectRaises([&] { a.Update(); }, entregado);
        RollbackTransaction();
        EXPECT_EQ(AdminScalar(row), paid);
        AdminExec(m.reset);
    }
    // A tranche not paid out (authorised, cancelled or rejected) is no money out.
    AdminExec("UPDATE prestamo SET prestamopadreid = " + std::to_string(p.PrestamoID) + " WHERE " +
              Of(tramo.PrestamoID));
    a.Modified = 1;
    a.Update();
    EXPECT_EQ(AdminScalar(row), paid);

    // A disbursed loan (it has a schedule) keeps its terms.
    cPrestamo back = Reload(p.PrestamoID);
    back.TasaNormal = 30;
    back.Modified = 1;
    ExpectRaises([&] { back.Update(); }, "El préstamo " + std::string(p.NoPrestamo) +
                                             " ya fue entregado: sus condiciones no se pueden modificar");
    RollbackTransaction();
}

// Authorising a group application is module 505's on the server too, not only in the group window: a group loan
// saved or filed in status 2, and the amount or terms of an authorised one changed, need it (the till pays out
// the amount stored). What else an authorised application keeps (its texts, its cancellation), a captured one's
// terms and an individual application need no 505. A loan officer holding 501 without 505, then with it; every
// save is rolled back.
TEST_F(cPrestamoTest, AGroupApplicationIsAuthorisedOrItsTermsChangedOnlyWithModule505)
{
    cPrestamo individual = NewLoan(28);
    individual.EstatusID = 1;
    individual.SetNoPrestamo("");
    individual.Insert();
    // The demo's group applications: one captured (group 3, members 1 to 3 of five), one authorised (group 2).
    const int32_t captada = std::stoi(AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 3"));
    const int32_t autorizada = std::stoi(AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 2"));
    ASSERT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE " + Of(captada)), "1");
    ASSERT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE " + Of(autorizada)), "2");
    const std::string rows = "SELECT string_agg(p::text, ';' ORDER BY p.prestamoid) FROM prestamo p";
    const std::string stored = AdminScalar(rows);
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('CAJ', 501, 1)");
    ASSERT_NO_FATAL_FAILURE(ReopenSessionAs("cajera"));

    auto change = [&](int32_t id, std::function<void(cPrestamo&)> set) {
        return [this, id, set] {
            cPrestamo x = Reload(id);
            set(x);
            x.Modified = 1;
            x.Update();
        };
    };
    const std::string autorizar = "No tiene permiso para autorizar solicitudes de préstamo de grupo";
    const std::string condiciones = "La solicitud de grupo del préstamo " +
                                    AdminScalar("SELECT noprestamo FROM prestamo WHERE " + Of(autorizada)) +
                                    " ya está autorizada: no tiene permiso para cambiar su monto ni sus condiciones";
    struct Case
    {
        const char* name;
        std::function<void()> save;
        std::string without505; // the refusal without the module; empty: saved
    };
    const Case cases[] = {
        {"a captured group application authorised", change(captada, [](cPrestamo& x) { x.EstatusID = 2; }),
         autorizar},
        {"a member filed authorised",
         [&] {
             cPrestamo x = Reload(captada);
             x.PrestamoID = 0;
             x.ClienteID = 15;
             x.IntegranteID = std::stoi(AdminScalar("SELECT integranteid FROM integrante WHERE grupoid = 3 AND "
                                                    "clienteid = 15"));
             x.EstatusID = 2;
             x.Modified = 1;
             x.Insert();
         },
         autorizar},
        {"the authorised amount raised", change(autorizada, [](cPrestamo& x) { x.Monto += 1000; }), condiciones},
        {"the authorised amount lowered", change(autorizada, [](cPrestamo& x) { x.Monto -= 100; }), condiciones},
        {"the authorised rate", change(autorizada, [](cPrestamo& x) { x.TasaNormal += 1; }), condiciones},
        {"the authorised number of payments", change(autorizada, [](cPrestamo& x) { x.NoAmortizaciones += 1; }),
         condiciones},
        {"the authorised days between payments", change(autorizada, [](cPrestamo& x) { x.PeriodoDias += 7; }),
         condiciones},
        {"the authorised destination", change(autorizada, [](cPrestamo& x) { x.SetDestino("EQUIPO"); }), ""},
        {"the authorised application cancelled", change(autorizada, [](cPrestamo& x) { x.EstatusID = 5; }), ""},
        {"the captured amount", change(captada, [](cPrestamo& x) { x.Monto += 1000; }), ""},
        {"an individual application authorised", change(individual.PrestamoID, [](cPrestamo& x) { x.EstatusID = 2; }),
         ""},
    };
    auto attempt = [](const Case& c) {
        std::string refusal;
        BeginTransaction();
        try {
            c.save();
        } catch (const ZelvoError& e) {
            refusal = e.Text();
        }
        RollbackTransaction();
        return refusal;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(attempt(c), Latin1(c.without505.c_str()));
        EXPECT_EQ(AdminScalar(rows), stored);
    }
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('CAJ', 505, 1)");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", with 505");
        EXPECT_EQ(attempt(c), "");
    }
}

// A tranche removed before the first save gets neither a tranche row nor a loan.
TEST_F(cPrestamoTest, ARemovedTrancheIsSkippedEntirely)
{
    cPrestamo p = NewLoan(27);
    std::string number = p.NoPrestamo;
    p.NoMinistraciones = 2;
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
    PrestamoMinistraciones[2].Deleted = 1;
    p.Insert();
    EXPECT_EQ(Count("prestamo", "clienteid = 27"), "2");
    EXPECT_EQ(Count("prestamo", "noprestamo = '" + number + "-M02'"), "0");
    EXPECT_EQ(Count("ministracion", "prestamopadreid = " + std::to_string(p.PrestamoID)), "1");
    EXPECT_EQ(PrestamoMinistraciones[2].MinistracionID, 0);
}

// A guarantee on savings holds them back from withdrawals while its loan is owed: once the loan is disbursed
// the guarantee is neither removed, moved nor lowered, by the loan's save or by the line's own call, and the
// reciprocity the loan holds back on the ordinary account stays. Before the disbursement, and once the loan
// is settled, they change and go as any other line.
TEST_F(cPrestamoTest, ASavingsPledgeAndTheReciprocityStayWhileTheLoanIsOwed)
{
    // The demo's loan PI00003 of client 10, in force, with a reciprocity of 1,000.
    const std::string loan = AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00003'");
    const std::string ahorro = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 10 AND productopid = 'AA'");
    const std::string parte = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 10 AND productopid = 'PS'");
    const std::string numero = AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " + ahorro);
    cGarantia pledge;
    pledge.PrestamoID = std::stoi(loan);
    pledge.TipoGarantiaID = 2;
    pledge.ContratoID = std::stoi(ahorro);
    pledge.ValorComercial = 10000;
    pledge.SetNombrePropietario("TITULAR");
    pledge.Modified = 1;
    pledge.Insert();
    const std::string id = std::to_string(pledge.GarantiaID);

    // What the contract holds back, the guarantee and the loan's reciprocity.
    const auto state = [&] {
        return AdminScalar(
            "SELECT (SELECT zsaldocomprometido(c)::numeric(18,2) FROM contrato c WHERE c.contratoid = " + ahorro +
            ") || '|' || coalesce((SELECT tipogarantiaid || '/' || coalesce(contratoid, 0) || '/' || valorcomercial "
            "|| '/' || nombrepropietario FROM garantia WHERE garantiaid = " + id +
            "), '-') || '|' || (SELECT reciprocidad FROM prestamo WHERE prestamoid = " + loan + ")");
    };
    const std::string before = state();
    EXPECT_EQ(before, "11000.00|2/" + ahorro + "/10000.00/TITULAR|1000.00");
    // The pledge among the lines of the loan as reloaded.
    const auto line = [&]() -> cGarantia& {
        for (auto& entry : PrestamoGarantias)
            if (entry.second.GarantiaID == pledge.GarantiaID) return entry.second;
        ADD_FAILURE() << "the pledge is not among the loan's lines";
        return PrestamoGarantias[-1];
    };
    const auto save = [](cPrestamo& p) {
        p.Modified = 1;
        p.Update();
    };

    const std::string guarantee = "El préstamo PI00003 ya fue entregado: la garantía sobre el contrato " + numero +
                                  " no puede retirarse ni reducirse mientras no se liquide";
    const std::string terms = "El préstamo PI00003 ya fue entregado: sus condiciones no se pueden modificar";
    const struct Case
    {
        const char* what;
        int estatus;
        std::function<void(cPrestamo&)> edit;
        std::string message;
    } cases[] = {
        {"removed with the loan", 3, [&](cPrestamo& p) {
             line().Deleted = 1;
             save(p);
         }, guarantee},
        {"moved to another contract", 3,
         [&](cPrestamo& p) {
             line().TipoGarantiaID = 4;
             line().ContratoID = std::stoi(parte);
             line().Modified = 1;
             save(p);
         },
         guarantee},
        {"turned into a type without contract", 3,
         [&](cPrestamo& p) {
             line().TipoGarantiaID = 1;
             line().ContratoID = 0;
             line().Modified = 1;
             save(p);
         },
         guarantee},
        {"lowered by a cent", 3,
         [&](cPrestamo& p) {
             line().ValorComercial = 9999.99;
             line().Modified = 1;
             save(p);
         },
         guarantee},
        {"removed by its own call", 3, [&](cPrestamo&) { cGarantia(line()).Delete(); }, guarantee},
        // A pledge of nothing is refused before the disbursed loan's guard sees it.
        {"emptied by its own call", 3,
         [&](cPrestamo&) {
             cGarantia g = line();
             g.ValorComercial = 0;
             g.Modified = 1;
             g.Update();
         },
         "No ha especificado el valor de la garantía"},
        {"lowered by its own call", 3,
         [&](cPrestamo&) {
             cGarantia g = line();
             g.ValorComercial = 0.01;
             g.Modified = 1;
             g.Update();
         },
         guarantee},
        {"removed while past due", 4, [&](cPrestamo& p) {
             line().Deleted = 1;
             save(p);
         }, guarantee},
        {"the reciprocity lowered", 3,
         [&](cPrestamo& p) {
             p.Reciprocidad = 0;
             save(p);
         },
         terms},
        {"the reciprocity lowered while past due", 4,
         [&](cPrestamo& p) {
             p.Reciprocidad = 500;
             save(p);
         },
         terms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdminExec("UPDATE prestamo SET estatusprestamoid = " + std::to_string(c.estatus) + " WHERE prestamoid = " +
                  loan);
        cPrestamo p = Reload(std::stoi(loan));
        ExpectRaises([&] { c.edit(p); }, c.message);
        RollbackTransaction();
        EXPECT_EQ(state(), before);
    }
    AdminExec("UPDATE prestamo SET estatusprestamoid = 3 WHERE prestamoid = " + loan);

    // Raised, its other data and the loan's texts changed: taken.
    cPrestamo p = Reload(std::stoi(loan));
    line().ValorComercial = 12000;
    line().SetNombrePropietario("TITULAR DEL CREDITO");
    line().Modified = 1;
    p.SetObservaciones("GARANTIA LIQUIDA");
    save(p);
    EXPECT_EQ(state(), "13000.00|2/" + ahorro + "/12000.00/TITULAR DEL CREDITO|1000.00");
    EXPECT_STREQ(Reload(std::stoi(loan)).Observaciones, "GARANTIA LIQUIDA");

    // Settled, the loan holds nothing back and its pledge goes.
    AdminExec("UPDATE prestamo SET estatusprestamoid = 6 WHERE prestamoid = " + loan);
    p = Reload(std::stoi(loan));
    line().Deleted = 1;
    save(p);
    EXPECT_EQ(state(), "0.00|-|1000.00");

    // The demo's authorised loan PI00001 (client 2): before the disbursement its pledges and reciprocity change.
    const std::string autorizado = AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00001'");
    const std::string cuenta = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 2 AND productopid = 'AA'");
    pledge.Clear();
    pledge.PrestamoID = std::stoi(autorizado);
    pledge.TipoGarantiaID = 2;
    pledge.ContratoID = std::stoi(cuenta);
    pledge.ValorComercial = 5000;
    pledge.Modified = 1;
    pledge.Insert();
    cPrestamo a = Reload(std::stoi(autorizado));
    for (auto& entry : PrestamoGarantias) {
        if (entry.second.ContratoID == 0) continue;
        if (entry.second.GarantiaID == pledge.GarantiaID) {
            entry.second.ValorComercial = 1000;
            entry.second.Modified = 1;
        } else {
            entry.second.Deleted = 1;
        }
    }
    a.Reciprocidad = 900;
    save(a);
    EXPECT_EQ(AdminScalar("SELECT string_agg(tipogarantiaid || '/' || contratoid || '/' || valorcomercial, ',') "
                          "FROM garantia WHERE contratoid IS NOT NULL AND prestamoid = " + autorizado),
              "2/" + cuenta + "/1000.00");
    EXPECT_EQ(AdminScalar("SELECT zsaldocomprometido(c)::numeric(18,2) FROM contrato c WHERE c.contratoid = " + cuenta),
              "1900.00");

    // The demo's PI00010 (client 8) is paid out in tranches, the first one in force: its pledge stays, and its
    // reciprocity may rise with it but not come down.
    const std::string padre = AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00010'");
    const std::string propia = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 8 AND productopid = 'AA'");
    pledge.Clear();
    pledge.PrestamoID = std::stoi(padre);
    pledge.TipoGarantiaID = 2;
    pledge.ContratoID = std::stoi(propia);
    pledge.ValorComercial = 3000;
    pledge.Modified = 1;
    pledge.Insert();
    cPrestamo m = Reload(std::stoi(padre));
    m.Reciprocidad = 500;
    save(m);
    const auto tranches = [&] {
        return AdminScalar("SELECT (SELECT reciprocidad FROM prestamo WHERE prestamoid = " + padre + ") || '|' || "
                           "(SELECT string_agg(contratoid || '/' || valorcomercial, ',') FROM garantia "
                           "WHERE prestamoid = " + padre + ")");
    };
    EXPECT_EQ(tranches(), "500.00|" + propia + "/3000.00");
    m = Reload(std::stoi(padre));
    for (auto& entry : PrestamoGarantias) entry.second.Deleted = 1;
    ExpectRaises([&] { save(m); }, "El préstamo PI00010 ya fue entregado: la garantía sobre el contrato " +
                                       AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " + propia) +
                                       " no puede retirarse ni reducirse mientras no se liquide");
    RollbackTransaction();
    m = Reload(std::stoi(padre));
    m.Reciprocidad = 499.99;
    ExpectRaises([&] { save(m); }, "El préstamo PI00010 ya fue entregado en parte: su reciprocidad no puede reducirse");
    RollbackTransaction();
    EXPECT_EQ(tranches(), "500.00|" + propia + "/3000.00");
}

// A loan paid out in tranches holds the borrower's savings once, not once more per tranche loan (each carries a
// copy of its reciprocity and pledge): while a tranche is owed or one is still to be paid out. Repaid, rejected
// or cancelled, it holds nothing. A withdrawal may take all the rest.
TEST_F(cPrestamoTest, ALoanInTranchesHoldsTheSavingsOnceWhileAPartIsOwedOrToBePaidOut)
{
    const std::string aa = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 4 AND productopid = 'AA' "
                                       "AND estatuscontratoid = 1 ORDER BY contratoid LIMIT 1");
    const std::string held = "SELECT zsaldocomprometido(c)::numeric(18,2) FROM contrato c WHERE c.contratoid = " + aa;
    // What the account held before, and what it holds on top of that.
    const std::string before = AdminScalar(held);
    const auto added = [&] { return AdminScalar("SELECT (" + held + ") - " + before); };

    cPrestamo p = NewLoan(4); // 10,000.00 with a reciprocity of 1,000.00
    p.NoMinistraciones = 3;
    PrestamoGarantias[0].TipoGarantiaID = 2;
    PrestamoGarantias[0].ContratoID = std::stoi(aa);
    PrestamoGarantias[0].ValorComercial = 2000;
    PrestamoGarantias[0].SetNombrePropietario("TITULAR");
    PrestamoGarantias[0].Modified = 1;
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 4000);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 1, 3000);
    PrestamoMinistraciones[3] = Tranche(3, 2016, 5, 1, 3000);
    p.Insert();
    const std::string loan = std::to_string(p.PrestamoID);
    std::string trancheLoans[3];
    for (int k = 0; k < 3; ++k)
        trancheLoans[k] = std::to_string(PrestamoMinistraciones[k + 1].PrestamoID);
    ASSERT_EQ(Count("garantia", "contratoid = " + aa + " AND prestamoid IN (" + trancheLoans[0] + ", " +
                                    trancheLoans[1] + ", " + trancheLoans[2] + ") AND valorcomercial = 2000"),
              "3");
    ASSERT_EQ(Count("prestamo", "prestamopadreid = " + loan + " AND reciprocidad = 1000"), "3");

    // The loan's status, its tranche loans' and their tranches' (5 cancelled, 7 rejected in the tranche editor);
    // whether the loan holds the savings, and which of the loan and its three tranche loans are owed.
    const struct Case
    {
        const char* what;
        int loan;
        int tranches[3];
        int editor[3];
        bool holds;
        const char* owed;
    } cases[] = {
        {"authorised, nothing paid out yet", 2, {2, 2, 2}, {2, 2, 2}, true, "tttt"},
        {"the first tranche owed, the others to pay out", 2, {3, 2, 2}, {2, 2, 2}, true, "tttt"},
        {"every tranche paid out, one past due", 2, {4, 3, 3}, {2, 2, 2}, true, "tttt"},
        {"one tranche repaid, one owed, one to pay out", 2, {6, 3, 2}, {2, 2, 2}, true, "tftt"},
        {"every tranche repaid", 2, {6, 6, 6}, {2, 2, 2}, false, "ffff"},
        {"one tranche repaid, the others cancelled or rejected", 2, {6, 2, 2}, {2, 5, 7}, false, "ffff"},
        {"still an application", 1, {2, 2, 2}, {2, 2, 2}, false, "ffff"},
        {"rejected", 7, {2, 2, 2}, {2, 2, 2}, false, "ffff"},
        {"cancelled", 5, {2, 2, 2}, {2, 2, 2}, false, "ffff"},
        {"cancelled with a tranche paid out and owed", 5, {3, 2, 2}, {2, 2, 2}, true, "ttff"},
    };
    const auto setStatus = [&](const Case& c) {
        AdminExec("UPDATE prestamo SET estatusprestamoid = " + std::to_string(c.loan) + " WHERE prestamoid = " + loan);
        for (int k = 0; k < 3; ++k) {
            AdminExec("UPDATE prestamo SET estatusprestamoid = " + std::to_string(c.tranches[k]) +
                      " WHERE prestamoid = " + trancheLoans[k]);
            AdminExec("UPDATE ministracion SET estatusid = " + std::to_string(c.editor[k]) +
                      " WHERE prestamoid = " + trancheLoans[k]);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setStatus(c);
        EXPECT_EQ(added(), c.holds ? "3000.00" : "0.00");
        EXPECT_EQ(AdminScalar("SELECT string_agg(CASE WHEN zprestamoadeudado(x) THEN 't' ELSE 'f' END, '' ORDER BY n) "
                              "FROM unnest(ARRAY[" + loan + ", " + trancheLoans[0] + ", " + trancheLoans[1] + ", " +
                              trancheLoans[2] + "]) WITH ORDINALITY u(x, n)"),
                  c.owed);
    }
    // Loans paid out whole: owed while authorised, in force or past due.
    for (const auto& demo : {std::make_pair("PI00001", "t"), std::make_pair("PI00003", "t"),
                             std::make_pair("PI00006", "f")})
        EXPECT_EQ(AdminScalar(std::string("SELECT CASE WHEN zprestamoadeudado(prestamoid) THEN 't' ELSE 'f' END "
                                          "FROM prestamo WHERE noprestamo = '") + demo.first + "'"),
                  demo.second)
            << demo.first;
    setStatus(cases[0]);
    // The loan's pledge lowered before any payout: its tranche loans' copies follow it.
    AdminExec("UPDATE garantia SET valorcomercial = 500 WHERE prestamoid = " + loan);
    EXPECT_EQ(added(), "1500.00");
    EXPECT_EQ(Count("garantia", "contratoid = " + aa + " AND valorcomercial = 500 AND prestamoid IN (" +
                                    trancheLoans[0] + ", " + trancheLoans[1] + ", " + trancheLoans[2] + ")"),
              "3");

    // The first tranche paid out into the account holds the pledge once, as the loan has it. A paid-out
    // tranche loan's copy holding more than the loan (raised since) holds in place of the loan's, and everything
    // but the reciprocity and that pledge goes out.
    RunCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', current_date::text, 'AA', 0, 0, " + trancheLoans[0] +
                   ", 4000);",
               Echo::None);
    SetSessionResult(nullptr);
    EXPECT_EQ(added(), "1500.00");
    AdminExec("UPDATE garantia SET valorcomercial = 2000 WHERE prestamoid = " + trancheLoans[0]);
    EXPECT_EQ(added(), "3000.00");
    const std::string libre = AdminScalar("SELECT saldo - (" + held + ") FROM contrato WHERE contratoid = " + aa);
    ASSERT_GT(std::stod(libre), 0);
    const auto withdraw = [&](const std::string& amount) {
        const std::string refusal = RaisedText([&] {
            BeginTransaction();
            RunCommand("select * from fretiro(utransaccionid(1), 4, 0, " + aa + ", 'ADM', current_date::text, 'AA', " +
                           amount + ", " + amount + ", 'RETIRO', 0);",
                       Echo::None);
            SetSessionResult(nullptr);
            CommitTransaction();
        });
        if (!refusal.empty())
            RollbackTransaction();
        return refusal;
    };
    const std::string nocontrato = AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " + aa);
    EXPECT_EQ(withdraw(libre + " + 0.01"),
              Latin1(("Saldo insuficiente en el contrato " + nocontrato + ": disponible " + libre).c_str()));
    EXPECT_EQ(withdraw(libre), "");
    EXPECT_EQ(AdminScalar("SELECT saldo FROM contrato WHERE contratoid = " + aa), AdminScalar(held));
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanDisbursementsConsistent(m_dbName);
    ExpectLoanRowsConsistent(m_dbName);
}

// A savings pledge stored with no value (as the pledge window once left it) does not stop a tranche being added
// to its loan: the new tranche loan copies it as the loan has it. A pledge of no value typed anew is refused still.
TEST_F(cPrestamoTest, ATrancheIsAddedToALoanWhosePledgeWasStoredWithNoValue)
{
    const std::string aa = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 4 AND productopid = 'AA' "
                                       "AND estatuscontratoid = 1 ORDER BY contratoid LIMIT 1");
    cPrestamo p = NewLoan(4);
    p.NoMinistraciones = 2;
    PrestamoGarantias[0].TipoGarantiaID = 2;
    PrestamoGarantias[0].ContratoID = std::stoi(aa);
    PrestamoGarantias[0].ValorComercial = 2000;
    PrestamoGarantias[0].SetNombrePropietario("TITULAR");
    PrestamoGarantias[0].Modified = 1;
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
    p.Insert();
    const int32_t first = PrestamoMinistraciones[1].PrestamoID;
    AdminExec("UPDATE garantia SET valorcomercial = 0 WHERE contratoid = " + aa + " AND prestamoid IN (" +
              std::to_string(p.PrestamoID) + ", " + std::to_string(first) + ")");

    cPrestamo back = Reload(p.PrestamoID);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
    PrestamoMinistraciones[2].NotFound = 1;
    back.Modified = 1;
    back.Update();
    const int32_t second = PrestamoMinistraciones[2].PrestamoID;
    ASSERT_GT(second, 0);
    EXPECT_EQ(AdminScalar("SELECT tipogarantiaid || '/' || contratoid || '/' || valorcomercial FROM garantia WHERE " +
                          Of(second)),
              "2/" + aa + "/0.00");

    // Typed anew with no value: on the loan itself, or on a tranche loan whose loan pledges a value.
    struct Case
    {
        const char* what;
        int32_t loan;
        std::string before;
    } cases[] = {
        {"the loan's own pledge", p.PrestamoID, ""},
        {"a tranche loan's, its loan pledging a value",
         second, "UPDATE garantia SET valorcomercial = 500 WHERE " + Of(p.PrestamoID)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.before.empty()) AdminExec(c.before);
        cGarantia g;
        g.PrestamoID = c.loan;
        g.TipoGarantiaID = 2;
        g.ContratoID = std::stoi(aa);
        g.SetNombrePropietario("TITULAR");
        g.Modified = 1;
        ExpectRaises([&] { g.Insert(); }, "No ha especificado el valor de la garantía");
        RollbackTransaction();
    }
}

// What backed a loan when it was paid out stays while the loan is owed, through the loan's save or the line's own
// call: its guarantors are neither removed nor replaced by someone else, its other guarantees neither removed nor
// turned into another type. What changes with time is brought up to date, and once the loan is settled the lines
// go as any other.
TEST_F(cPrestamoTest, TheGuarantorsAndGuaranteesOfALoanPaidOutStayWhileItIsOwed)
{
    // The demo's loan PI00003 of client 10, in force.
    const std::string loan = AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00003'");
    cAval pedro = Guarantor("PEDRO");
    cAval juan = Guarantor("JUAN");
    juan.ClienteID = 3;
    cGarantia casa = Property("PEDRO SANCHEZ", 350000);
    for (cAval* a : {&pedro, &juan}) {
        a->PrestamoID = std::stoi(loan);
        a->Insert();
    }
    casa.PrestamoID = std::stoi(loan);
    casa.Modified = 1;
    casa.Insert();
    const auto lines = [&] {
        return AdminScalar("SELECT concat_ws(' / ', (SELECT string_agg(coalesce(clienteid, 0) || ' ' || nombre || ' ' || "
                           "paterno || ' ' || telefonocasa, ',' ORDER BY avalid) FROM aval WHERE prestamoid = " + loan +
                           "), (SELECT string_agg(tipogarantiaid || ' ' || valorcomercial || ' ' || ubicacion, ',' "
                           "ORDER BY garantiaid) FROM garantia WHERE prestamoid = " + loan + "))");
    };
    const std::string before = lines();
    ASSERT_EQ(before, "0 PEDRO SANCHEZ ,3 JUAN SANCHEZ  / 8 350000.00 CALLE JUAREZ 12, GUADALAJARA");
    // The lines as the loan's reload put them in the buffers.
    const auto aval = [&](const cAval& stored) -> cAval& {
        for (auto& entry : PrestamoAvales)
            if (entry.second.AvalID == stored.AvalID) return entry.second;
        ADD_FAILURE() << "the guarantor is not among the loan's lines";
        return PrestamoAvales[-1];
    };
    const auto garantia = [&]() -> cGarantia& {
        for (auto& entry : PrestamoGarantias)
            if (entry.second.GarantiaID == casa.GarantiaID) return entry.second;
        ADD_FAILURE() << "the guarantee is not among the loan's lines";
        return PrestamoGarantias[-1];
    };
    const auto save = [](cPrestamo& p) {
        p.Modified = 1;
        p.Update();
    };
    const auto changed = [&](cAval& a, cPrestamo& p) {
        a.Modified = 1;
        save(p);
    };
    const auto refusal = [](const char* aval) {
        return std::string("El préstamo PI00003 ya fue entregado: el aval ") + aval +
               " no puede retirarse ni cambiarse mientras no se liquide";
    };
    const std::string guarantee = "El préstamo PI00003 ya fue entregado: la garantía HIPOTECARIA: INMUEBLE no puede "
                                  "retirarse ni cambiarse de tipo mientras no se liquide";

    const struct Refused
    {
        const char* what;
        int estatus;
        std::function<void(cPrestamo&)> edit;
        std::string message;
    } refused[] = {
        {"a guarantor removed with the loan", 3, [&](cPrestamo& p) {
             aval(pedro).Deleted = 1;
             save(p);
         }, refusal("PEDRO SANCHEZ MORA")},
        {"a guarantor removed by its own call", 3, [&](cPrestamo&) { cAval(aval(pedro)).Delete(); },
         refusal("PEDRO SANCHEZ MORA")},
        {"a guarantor replaced by another person", 3,
         [&](cPrestamo& p) {
             aval(pedro).SetNombre("LUIS");
             aval(pedro).SetPaterno("ROJAS");
             changed(aval(pedro), p);
         },
         refusal("PEDRO SANCHEZ MORA")},
        {"a guarantor who is a client replaced by another client", 3,
         [&](cPrestamo& p) {
             aval(juan).ClienteID = 4;
             changed(aval(juan), p);
         },
         refusal("JUAN SANCHEZ MORA")},
        {"a guarantor taken off his client file", 3,
         [&](cPrestamo& p) {
             aval(juan).ClienteID = 0;
             changed(aval(juan), p);
         },
         refusal("JUAN SANCHEZ MORA")},
        {"a guarantor removed while past due", 4, [&](cPrestamo& p) {
             aval(juan).Deleted = 1;
             save(p);
         }, refusal("JUAN SANCHEZ MORA")},
        {"a property removed with the loan", 3, [&](cPrestamo& p) {
             garantia().Deleted = 1;
             save(p);
         }, guarantee},
        {"a property removed by its own call", 4, [&](cPrestamo&) { cGarantia(garantia()).Delete(); }, guarantee},
        {"a property turned into a vehicle", 3,
         [&](cPrestamo& p) {
             garantia().TipoGarantiaID = 7;
             garantia().Modified = 1;
             save(p);
         },
         guarantee},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        AdminExec("UPDATE prestamo SET estatusprestamoid = " + std::to_string(c.estatus) + " WHERE prestamoid = " +
                  loan);
        cPrestamo p = Reload(std::stoi(loan));
        ExpectRaises([&] { c.edit(p); }, c.message);
        RollbackTransaction();
        EXPECT_EQ(lines(), before);
    }
    AdminExec("UPDATE prestamo SET estatusprestamoid = 3 WHERE prestamoid = " + loan);

    const struct Taken
    {
        const char* what;
        std::function<void(cPrestamo&)> edit;
        std::string after;
    } taken[] = {
        {"the guarantor's phone and address brought up to date",
         [&](cPrestamo& p) {
             aval(pedro).SetTelefonoCasa("2221234567");
             aval(pedro).SetCalle("REFORMA 10");
             changed(aval(pedro), p);
         },
         "0 PEDRO SANCHEZ 2221234567,3 JUAN SANCHEZ  / 8 350000.00 CALLE JUAREZ 12, GUADALAJARA"},
        {"the guarantor's name written with its accent", [&](cPrestamo& p) {
             aval(pedro).SetPaterno(Latin1("Sánchez").c_str());
             changed(aval(pedro), p);
         }, "0 PEDRO " + Latin1("Sánchez") + " 2221234567,3 JUAN SANCHEZ  / 8 350000.00 CALLE JUAREZ 12, GUADALAJARA"},
        {"a guarantor who was no client linked to his client file", [&](cPrestamo& p) {
             aval(pedro).ClienteID = 5;
             changed(aval(pedro), p);
         }, "5 PEDRO " + Latin1("Sánchez") + " 2221234567,3 JUAN SANCHEZ  / 8 350000.00 CALLE JUAREZ 12, GUADALAJARA"},
        {"the property appraised again", [&](cPrestamo& p) {
             garantia().ValorComercial = 380000;
             garantia().SetFechaAvaluo(cFecha().Set(2026, 2, 16));
             garantia().Modified = 1;
             save(p);
         }, "5 PEDRO " + Latin1("Sánchez") + " 2221234567,3 JUAN SANCHEZ  / 8 380000.00 CALLE JUAREZ 12, GUADALAJARA"},
        {"a guarantor added", [&](cPrestamo& p) {
             PrestamoAvales[9] = Guarantor("ROSA");
             save(p);
         }, "5 PEDRO " + Latin1("Sánchez") + " 2221234567,3 JUAN SANCHEZ ,0 ROSA SANCHEZ  / 8 380000.00 CALLE JUAREZ "
            "12, GUADALAJARA"},
    };
    for (const Taken& c : taken) {
        SCOPED_TRACE(c.what);
        cPrestamo p = Reload(std::stoi(loan));
        c.edit(p);
        EXPECT_EQ(lines(), c.after);
    }

    // Settled, its lines go.
    AdminExec("UPDATE prestamo SET estatusprestamoid = 6 WHERE prestamoid = " + loan);
    cPrestamo settled = Reload(std::stoi(loan));
    for (auto& entry : PrestamoAvales) entry.second.Deleted = 1;
    for (auto& entry : PrestamoGarantias) entry.second.Deleted = 1;
    save(settled);
    EXPECT_EQ(lines(), "");

    // A loan in tranches, its first tranche loan in force: the loan's own guarantor stays.
    const std::string padre = AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00010'");
    cAval tranches = Guarantor("PEDRO");
    tranches.PrestamoID = std::stoi(padre);
    tranches.Insert();
    cPrestamo m = Reload(std::stoi(padre));
    for (auto& entry : PrestamoAvales) entry.second.Deleted = 1;
    ExpectRaises([&] { save(m); }, "El préstamo PI00010 ya fue entregado: el aval PEDRO SANCHEZ MORA no puede "
                                   "retirarse ni cambiarse mientras no se liquide");
    RollbackTransaction();
    EXPECT_EQ(Count("aval", Of(std::stoi(padre))), "1");
}

// The borrower is never the guarantor of his own loan, added or changed.
TEST_F(cPrestamoTest, TheBorrowerIsNotHisOwnGuarantor)
{
    cPrestamo p = NewLoan(18);
    p.Insert();
    const std::string own = "El acreditado no puede ser aval de su propio préstamo";
    const struct Case
    {
        const char* what;
        int32_t cliente;
        std::string message;
    } cases[] = {
        {"the borrower", 18, own},
        {"another client", 19, ""},
        {"someone who is no client", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cAval a = Guarantor("PEDRO");
        a.PrestamoID = p.PrestamoID;
        a.ClienteID = c.cliente;
        if (c.message.empty()) {
            a.Insert();
            EXPECT_EQ(Count("aval", "avalid = " + std::to_string(a.AvalID) + " AND coalesce(clienteid, 0) = " +
                                        std::to_string(c.cliente)),
                      "1");
            // Nor does a guarantor stored become the borrower.
            a.ClienteID = 18;
            a.Modified = 1;
            ExpectRaises([&] { a.Update(); }, own);
            RollbackTransaction();
        } else {
            ExpectRaises([&] { a.Insert(); }, c.message);
            RollbackTransaction();
        }
    }
    EXPECT_EQ(Count("aval", Of(p.PrestamoID) + " AND clienteid = 18"), "0");
}

// A tranche loan not paid out yet carries its loan's guarantors and guarantees as they are now, however the loan's
// lines change: the tranche is paid out, collected and reported with them, and the till holds only what the loan
// pledges. A tranche loan paid out keeps those it was paid out with.
TEST_F(cPrestamoTest, ATrancheLoanNotPaidOutCarriesItsLoansLinesAsTheyAreNow)
{
    const std::string aa = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 4 AND productopid = 'AA' "
                                       "AND estatuscontratoid = 1 ORDER BY contratoid LIMIT 1");
    const std::string ps = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 4 AND productopid = 'PS' "
                                       "ORDER BY contratoid LIMIT 1");
    const auto held = [&](const std::string& contrato) {
        return AdminScalar("SELECT zsaldocomprometido(c)::numeric(18,2) FROM contrato c WHERE c.contratoid = " +
                           contrato);
    };
    const std::string aaBefore = held(aa), psBefore = held(ps);

    cPrestamo p = NewLoan(4); // a reciprocity of 1,000.00
    p.NoMinistraciones = 2;
    PrestamoAvales[0] = Guarantor("PEDRO");
    PrestamoGarantias[0].TipoGarantiaID = 2;
    PrestamoGarantias[0].ContratoID = std::stoi(aa);
    PrestamoGarantias[0].ValorComercial = 2000;
    PrestamoGarantias[0].SetNombrePropietario("TITULAR");
    PrestamoGarantias[0].Modified = 1;
    PrestamoGarantias[1] = Property("PEDRO SANCHEZ", 350000);
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
    p.Insert();
    const int32_t id = p.PrestamoID;
    const int32_t first = PrestamoMinistraciones[1].PrestamoID, second = PrestamoMinistraciones[2].PrestamoID;
    // Every column of a loan's guarantors and guarantees but their ids, in their order.
    const auto lineas = [&](int32_t prestamo) {
        const std::string k = std::to_string(prestamo);
        return AdminScalar("SELECT concat_ws(' / ', (SELECT string_agg((to_jsonb(a) - '{avalid,prestamoid}'::text[])"
                           "::text, ',' ORDER BY a.avalid) FROM aval a WHERE a.prestamoid = " + k + "), (SELECT "
                           "string_agg((to_jsonb(g) - '{garantiaid,prestamoid}'::text[])::text, ',' ORDER BY "
                           "g.garantiaid) FROM garantia g WHERE g.prestamoid = " + k + "))");
    };
    const auto pledge = [&]() -> cGarantia& {
        for (auto& entry : PrestamoGarantias)
            if (entry.second.ContratoID != 0) return entry.second;
        ADD_FAILURE() << "the loan pledges no savings";
        return PrestamoGarantias[-1];
    };
    const auto property = [&]() -> cGarantia& {
        for (auto& entry : PrestamoGarantias)
            if (entry.second.ContratoID == 0) return entry.second;
        ADD_FAILURE() << "the loan has no property";
        return PrestamoGarantias[-1];
    };

    const struct Case
    {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"a guarantor replaced in the loan's save",
         [&] {
             cPrestamo back = Reload(id);
             PrestamoAvales[0].Deleted = 1;
             PrestamoAvales[1] = Guarantor("LUISA");
             back.Modified = 1;
             back.Update();
         }},
        {"the pledge moved to another contract in the loan's save",
         [&] {
             cPrestamo back = Reload(id);
             pledge().TipoGarantiaID = 4;
             pledge().ContratoID = std::stoi(ps);
             pledge().Modified = 1;
             back.Modified = 1;
             back.Update();
         }},
        {"the pledge lowered by its own call",
         [&] {
             Reload(id);
             cGarantia g = pledge();
             g.ValorComercial = 500;
             g.Modified = 1;
             g.Update();
         }},
        {"the property removed by its own call",
         [&] {
             Reload(id);
             cGarantia(property()).Delete();
         }},
        {"a guarantor added by its own call",
         [&] {
             cAval a = Guarantor("ROSA");
             a.PrestamoID = id;
             a.Insert();
         }},
        {"a guarantor's phone changed by its own call",
         [&] {
             Reload(id);
             cAval a = PrestamoAvales.at(0);
             a.SetTelefonoCasa("2225550101");
             a.Update();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string was = lineas(id);
        c.edit();
        const std::string now = lineas(id);
        ASSERT_NE(now, was);
        EXPECT_EQ(lineas(first), now);
        EXPECT_EQ(lineas(second), now);
    }
    EXPECT_EQ(Count("garantia", "contratoid = " + aa + " AND prestamoid IN (" + std::to_string(first) + ", " +
                                    std::to_string(second) + ")"),
              "0");

    // The first tranche paid out keeps its lines; the second still follows the loan.
    RunCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', current_date::text, 'AA', 0, 0, " +
                   std::to_string(first) + ", 6000);",
               Echo::None);
    SetSessionResult(nullptr);
    const std::string paidOut = lineas(first);
    cAval marta = Guarantor("MARTA");
    marta.PrestamoID = id;
    marta.Insert();
    EXPECT_EQ(lineas(second), lineas(id));
    EXPECT_EQ(lineas(first), paidOut);
    EXPECT_EQ(paidOut.find("MARTA"), std::string::npos);
    // The savings account holds the reciprocity only; the social share holds the pledge.
    EXPECT_EQ(AdminScalar("SELECT " + held(aa) + " - " + aaBefore), "1000.00");
    EXPECT_EQ(AdminScalar("SELECT " + held(ps) + " - " + psBefore), "500.00");
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// An officer adding a guarantor to a loan in tranches while a teller pays a tranche out: the officer's commit waits
// for the disbursement and then leaves the tranche paid out as it was paid out; the other still follows the loan.
TEST_F(cPrestamoTest, AGuarantorAddedWhileATrancheIsPaidOutLeavesThatTrancheAsPaidOut)
{
    cPrestamo p = NewLoan(4);
    p.NoMinistraciones = 2;
    PrestamoAvales[0] = Guarantor("PEDRO");
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
    p.Insert();
    const int32_t first = PrestamoMinistraciones[1].PrestamoID, second = PrestamoMinistraciones[2].PrestamoID;

    BeginTransaction(); // the teller's, open until the officer's commit waits on it
    RunCommand(FormatCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', current_date::text, 'AA', 0, 0, %li, "
                             "6000);",
                             first),
               Echo::None);
    SetSessionResult(nullptr);
    PGconn* officer = OpenConnection();
    SqlOutcome o;
    std::thread t([&] {
        o = RunOn(officer, "select * from iaval(1, " + std::to_string(p.PrestamoID) + ", 0, 1, 'LUISA', 'SANCHEZ', "
                           "'MORA', 'HIDALGO', '', '', '', '', 0, '', '', '', '', 1, 0, '', '', 8500, 0, 0, '', "
                           "'HERMANA', 120, 39, 14);");
    });
    EXPECT_TRUE(WaitsOnLock(officer));
    CommitTransaction();
    t.join();
    PQfinish(officer);

    EXPECT_TRUE(o.ok) << o.text;
    EXPECT_EQ(AdminScalar("SELECT string_agg(nombre, ',' ORDER BY avalid) FROM aval WHERE " + Of(first)), "PEDRO");
    EXPECT_EQ(AdminScalar("SELECT string_agg(nombre, ',' ORDER BY avalid) FROM aval WHERE " + Of(second)),
              "PEDRO,LUISA");
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// An officer saving a guarantor's phone on a loan in tranches with a savings pledge while a teller takes back the
// paid-out tranche's deposit into the pledged account: the teller holds that account and waits on the tranche the
// officer's save holds. The officer's commit brings the other tranche loan in line without touching the pledged
// account, so neither waits on the other crosswise and both go through; the pledge copy is not written again.
TEST_F(cPrestamoTest, AGuarantorsPhoneSavedWhileATellerHoldsThePledgedAccountWaitsForNobody)
{
    const std::string aa = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 4 AND productopid = 'AA' "
                                       "AND estatuscontratoid = 1 ORDER BY contratoid LIMIT 1");
    cPrestamo p = NewLoan(4);
    p.NoMinistraciones = 2;
    PrestamoAvales[0] = Guarantor("PEDRO");
    PrestamoGarantias[0].TipoGarantiaID = 2;
    PrestamoGarantias[0].ContratoID = std::stoi(aa);
    PrestamoGarantias[0].ValorComercial = 2000;
    PrestamoGarantias[0].SetNombrePropietario("TITULAR");
    PrestamoGarantias[0].Modified = 1;
    PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
    PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
    p.Insert();
    const int32_t id = p.PrestamoID;
    const int32_t first = PrestamoMinistraciones[1].PrestamoID, second = PrestamoMinistraciones[2].PrestamoID;
    RunCommand(FormatCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', current_date::text, 'AA', 0, 0, %li, "
                             "6000);",
                             first),
               Echo::None);
    SetSessionResult(nullptr);
    const std::string folio = AdminScalar("SELECT f.folio FROM movimientocontrato m JOIN folio f USING (folioid) "
                                          "WHERE m.tipo = 'DIS' AND m.referenciaid = " + std::to_string(first));
    ASSERT_EQ(AdminScalar("SELECT contratoid FROM movimientocontrato WHERE tipo = 'DIS' AND referenciaid = " +
                          std::to_string(first)),
              aa);
    const auto lineIds = [&] {
        return AdminScalar("SELECT concat_ws(' / ', (SELECT string_agg(avalid::text, ',') FROM aval WHERE " +
                           Of(second) + "), (SELECT string_agg(garantiaid::text, ',') FROM garantia WHERE " +
                           Of(second) + "))");
    };
    const std::string idsBefore = lineIds();

    BeginTransaction(); // the officer's save, open until the teller waits on it
    cPrestamo back = Reload(id);
    for (auto& entry : PrestamoAvales) {
        entry.second.SetTelefonoCasa("3331234567");
        entry.second.Modified = 1;
    }
    back.Modified = 1;
    back.Update();
    PGconn* teller = OpenConnection();
    SqlOutcome o;
    std::thread t([&] {
        o = RunOn(teller, "select fcanceladispercion(current_date::text, 'ADM', " + folio +
                              ", 'ERROR DE CAPTURA', 'ADM');");
    });
    EXPECT_TRUE(WaitsOnLock(teller));
    std::string saved;
    try {
        CommitTransaction();
    } catch (const ZelvoError& e) {
        saved = e.Text();
    }
    t.join();
    PQfinish(teller);

    EXPECT_EQ(saved, "");
    EXPECT_TRUE(o.ok) << o.text;
    EXPECT_EQ(AdminScalar("SELECT string_agg(telefonocasa, ',') FROM aval WHERE " + Of(second)), "3331234567");
    EXPECT_EQ(lineIds(), idsBefore); // brought in line in place
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE " + Of(first)), "2");
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    // The cancelled disbursement's contra movement names its loan, so the loan shows nothing paid out.
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// A tranche loan renewed or restructured hands its copy of the pledge and of the reciprocity to the new loan:
// the savings stay held once with the loan it was a part of, whether that loan has another tranche still to pay
// out or owed, and while the new loan is owed.
TEST_F(cPrestamoTest, ATrancheLoanRenewedOrRestructuredHoldsThePledgeOnceWithItsLoan)
{
    const std::string aa = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 4 AND productopid = 'AA' "
                                       "AND estatuscontratoid = 1 ORDER BY contratoid LIMIT 1");
    const std::string held = "SELECT zsaldocomprometido(c)::numeric(18,2) FROM contrato c WHERE c.contratoid = " + aa;
    const struct Case
    {
        const char* what;
        bool renovacion;
        bool secondPaidOut;
    } cases[] = {
        {"renewed, the other tranche still to be paid out", true, false},
        {"restructured, the other tranche still to be paid out", false, false},
        {"renewed, the other tranche paid out and owed", true, true},
        {"restructured, the other tranche paid out and owed", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = AdminScalar(held);
        const auto added = [&] { return AdminScalar("SELECT (" + held + ") - " + before); };
        PrestamoAvales.clear();
        PrestamoGarantias.clear();
        PrestamoMinistraciones.clear();
        cPrestamo p = NewLoan(4); // a reciprocity of 1,000.00
        p.NoMinistraciones = 2;
        PrestamoGarantias[0].TipoGarantiaID = 2;
        PrestamoGarantias[0].ContratoID = std::stoi(aa);
        PrestamoGarantias[0].ValorComercial = 2000;
        PrestamoGarantias[0].SetNombrePropietario("TITULAR");
        PrestamoGarantias[0].Modified = 1;
        PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
        PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
        p.Insert();
        const int32_t tranches[] = {PrestamoMinistraciones[1].PrestamoID, PrestamoMinistraciones[2].PrestamoID};
        for (int k = 0; k < (c.secondPaidOut ? 2 : 1); ++k) {
            RunCommand(FormatCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', current_date::text, 'AA', 0, "
                                     "0, %li, %s);",
                                     tranches[k], k == 0 ? "6000" : "4000"),
                       Echo::None);
            SetSessionResult(nullptr);
        }
        ASSERT_EQ(added(), "3000.00");

        cPrestamo record;
        const int32_t nuevo = c.renovacion ? record.Renew(tranches[0], "ADM") : record.Restructure(tranches[0], "ADM");
        ASSERT_GT(nuevo, tranches[1]);
        EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + std::to_string(tranches[0])),
                  "6");
        EXPECT_EQ(Count("garantia", Of(nuevo) + " AND contratoid = " + aa + " AND valorcomercial = 2000"), "1");
        EXPECT_EQ(added(), "3000.00");
    }
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanDisbursementsConsistent(m_dbName);
    ExpectLoanRowsConsistent(m_dbName);
}

// Two officers open the same loan and the first changes one of its lines. The second, whose window still shows
// the line as it was, is refused whatever it changed, rather than writing the old tranche, guarantor or
// guarantee back over the first's; reopened, it saves, and saves again from the same window.
TEST_F(cPrestamoTest, ASaveOverAnotherOfficersChangeOfALineIsRefused)
{
    const std::string refused = Latin1("El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo");
    struct Case
    {
        const char* what;
        int32_t client;
        std::function<void(cPrestamo&)> first;  // on the lines as the first officer's window holds them
        std::function<void(cPrestamo&)> second; // on the second's, and again once reopened
        const char* line;                       // the line as stored, ID the loan's id
        const char* firstLeft;                  // the line the first's save left, kept through the refusal
        const char* bothLeft;                   // once the second saved it reopened
    };
    const Case cases[] = {
        {"a tranche lowered, another tranche date",
         7,
         [](cPrestamo&) {
             PrestamoMinistraciones[2].Monto = 3000;
             PrestamoMinistraciones[2].Modified = 1;
         },
         [](cPrestamo&) { PrestamoMinistraciones[2].SetFecha(cFecha().Set(2016, 5, 2)); },
         "SELECT m.monto || ' ' || m.fecha || ' ' || t.monto FROM ministracion m JOIN prestamo t "
         "ON t.prestamoid = m.prestamoid WHERE m.prestamopadreid = ID AND m.noministracion = 2",
         "3000.00 2016-04-15 3000.00", "3000.00 2016-05-02 3000.00"},
        {"a tranche lowered, the loan's notes",
         8,
         [](cPrestamo&) {
             PrestamoMinistraciones[2].Monto = 3000;
             PrestamoMinistraciones[2].Modified = 1;
         },
         [](cPrestamo& p) { p.SetObservaciones("REVISADO"); },
         "SELECT m.monto || ' ' || p.observaciones FROM ministracion m JOIN prestamo p "
         "ON p.prestamoid = m.prestamopadreid WHERE m.prestamopadreid = ID AND m.noministracion = 2",
         "3000.00 ", "3000.00 REVISADO"},
        {"a guarantor's name corrected, his phone",
         9,
         [](cPrestamo&) { PrestamoAvales[0].SetNombre("PABLO"); },
         [](cPrestamo&) { PrestamoAvales[0].SetTelefonoCasa("3312345678"); },
         "SELECT nombre || ' ' || telefonocasa FROM aval WHERE prestamoid = ID", "PABLO ", "PABLO 3312345678"},
        {"a guarantee's value raised, its registry",
         11,
         [](cPrestamo&) {
             PrestamoGarantias[0].ValorComercial = 400000;
             PrestamoGarantias[0].Modified = 1;
         },
         [](cPrestamo&) { PrestamoGarantias[0].SetNoRegistro("R77"); },
         "SELECT valorcomercial || ' ' || noregistro FROM garantia WHERE prestamoid = ID", "400000.00 ",
         "400000.00 R77"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PrestamoAvales.clear();
        PrestamoGarantias.clear();
        PrestamoMinistraciones.clear();
        cPrestamo loan = NewLoan(k.client);
        loan.NoMinistraciones = 2;
        PrestamoAvales[0] = Guarantor("PEDRO");
        PrestamoGarantias[0] = Property("PEDRO SANCHEZ", 350000);
        PrestamoMinistraciones[1] = Tranche(1, 2016, 3, 1, 6000);
        PrestamoMinistraciones[2] = Tranche(2, 2016, 4, 15, 4000);
        loan.Insert();
        std::string line = k.line;
        line.replace(line.find("ID"), 2, std::to_string(loan.PrestamoID));

        // Each window with its own lines, as each workstation holds them.
        cPrestamo first = Reload(loan.PrestamoID);
        const auto firstAvales = PrestamoAvales;
        const auto firstGarantias = PrestamoGarantias;
        const auto firstMinistraciones = PrestamoMinistraciones;
        cPrestamo second = Reload(loan.PrestamoID);
        const auto secondAvales = PrestamoAvales;
        const auto secondGarantias = PrestamoGarantias;
        const auto secondMinistraciones = PrestamoMinistraciones;

        PrestamoAvales = firstAvales;
        PrestamoGarantias = firstGarantias;
        PrestamoMinistraciones = firstMinistraciones;
        k.first(first);
        first.Modified = 1;
        first.Update();
        ASSERT_EQ(AdminScalar(line), k.firstLeft);

        PrestamoAvales = secondAvales;
        PrestamoGarantias = secondGarantias;
        PrestamoMinistraciones = secondMinistraciones;
        k.second(second);
        second.Modified = 1;
        EchoCapture echo;
        const std::string refusal = RaisedText([&] { second.Update(); });
        if (!refusal.empty()) RollbackTransaction();
        EXPECT_EQ(refusal, refused);
        EXPECT_TRUE(echo.Commands().empty()) << echo.Text();
        EXPECT_EQ(AdminScalar(line), k.firstLeft) << "the first's line stays";

        cPrestamo again = Reload(loan.PrestamoID);
        k.second(again);
        again.Modified = 1;
        again.Update();
        EXPECT_EQ(AdminScalar(line), k.bothLeft);
        // What that save left is what the window's next save is checked against.
        PrestamoAvales[0].SetCelular("3399887766");
        again.Modified = 1;
        again.Update();
        EXPECT_EQ(AdminScalar("SELECT celular FROM aval WHERE prestamoid = " + std::to_string(loan.PrestamoID)),
                  "3399887766");
    }
}
