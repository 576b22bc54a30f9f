// cContrato and cBeneficiario against the database: contracts saved with their beneficiaries in one
// transaction, numbering, investments and the date rules.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "ClienteSupport.h"
#include "model/EntityRecord.h"
#include "model/cContrato.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

class cContratoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        BeneficiariosContrato.clear();
    }

    int32_t Peek()
    {
        RunCommand("SELECT * from fcontratosiguiente();");
        int32_t n = ResultInt(0, 0);
        SetSessionResult(nullptr);
        return n;
    }

    // A savings account for a client as the contract editor fills it.
    cContrato NewContract(int32_t client, const char* product = "AA")
    {
        cContrato c;
        c.SucursalID = 1;
        c.SetSerie("ADM");
        c.SetProducto(product);
        c.ClienteID = client;
        c.SetUsuario("ADM");
        c.NoContrato = Peek();
        c.SetFechaContrato(cFecha().Set(2026, 3, 16));
        c.SetFechaVencimiento(cFecha().Set(2026, 3, 16));
        c.Tasa = 1.5;
        c.Estatus = 1;
        return c;
    }

    std::string Count(const std::string& table, const std::string& where)
    {
        return AdminScalar("SELECT count(*) FROM " + table + " WHERE " + where);
    }

    // A client of its own, holding no contract yet (every demo client has its demo accounts).
    int32_t NewClient(const char* paterno)
    {
        cCliente c;
        FillPersona(c, paterno);
        c.Insert();
        return c.ClienteID;
    }
};

namespace {

cBeneficiario Beneficiary(const char* name, double percent)
{
    cBeneficiario b;
    b.SetNombre(name);
    b.SetPaterno("LOPEZ");
    b.SetMaterno("RUIZ");
    b.SetParentesco("HIJO");
    b.Porcentaje = percent;
    b.EstadoID = 14;
    b.MunicipioID = 39;
    b.ColoniaID = 120;
    b.CodigoPostal = 44100;
    return b;
}

} // namespace

TEST(cContratoRecord, ValidateDates)
{
    cContrato c;
    EXPECT_EQ(c.NotFound, 1);
    EXPECT_STREQ(c.FechaContrato.TextoSQL, "1900-01-01");

    // An earlier maturity is refused, not silently moved.
    c.SetFechaContrato(cFecha().Set(2016, 5, 10));
    c.SetFechaVencimiento(cFecha().Set(2016, 5, 1));
    ExpectRaises([&] { c.Validate(); }, "La fecha de vencimiento no puede ser menor que la del contrato");

    // A new contract takes its date as the last interest date.
    c.SetFechaVencimiento(cFecha().Set(2016, 8, 8));
    c.Modified = 0;
    EXPECT_TRUE(c.Validate());
    EXPECT_STREQ(c.FechaUltimoPagoInteres.TextoSQL, "2016-05-10");
    EXPECT_EQ(c.Modified, 0);

    // An empty maturity needs two valid dates to be compared: it is kept.
    cFecha empty;
    empty.Parse("");
    c.SetFechaVencimiento(empty);
    EXPECT_TRUE(c.Validate());
    EXPECT_STREQ(c.FechaVencimiento.Texto, "00/00/0000");

    // A stored contract whose last interest date is earlier than its date.
    c.NotFound = 0;
    c.FechaUltimoPagoInteres.Set(2016, 4, 30);
    ExpectRaises([&] { c.Validate(); }, "La fecha de ult. pago de interes no puede ser menor que la del contrato");
}

TEST(cContratoRecord, BeneficiaryValidateInOrder)
{
    cBeneficiario b;
    EXPECT_EQ(b.ClienteID, 1);
    EXPECT_EQ(b.NotFound, 1);
    ExpectRaises([&] { b.Validate(); }, "No ha especificado el nombre");
    b.SetNombre("ANA");
    ExpectRaises([&] { b.Validate(); }, "No ha especificado apellido  Paterno");
    b.SetPaterno("PEREZ");
    ExpectRaises([&] { b.Validate(); }, "No ha especificado el parentesco");
    b.SetParentesco("ESPOSA");
    b.ClienteID = 0;
    b.Modified = 0;
    ExpectRaises([&] { b.Validate(); }, "No ha especificado el Estado de la Referencia o Beneficiario");
    EXPECT_EQ(b.ClienteID, 1);
    EXPECT_EQ(b.Modified, 0);
    b.EstadoID = 1;
    ExpectRaises([&] { b.Validate(); }, "No ha especificado el Municipio de la Referencia o Beneficiario");
    b.MunicipioID = 1;
    ExpectRaises([&] { b.Validate(); }, "No ha especificado la Colonia de la Referencia o Beneficiario");
    b.ColoniaID = 1;
    EXPECT_TRUE(b.Validate());
}

TEST_F(cContratoTest, InsertWritesTheContractThenItsBeneficiaries)
{
    EchoCapture echo;
    int32_t number = Peek();
    cContrato c = NewContract(2);
    BeneficiariosContrato[0] = Beneficiary("ANA", 60);
    BeneficiariosContrato[1] = Beneficiary("LUIS", 40);
    BeneficiariosContrato[2] = Beneficiary("BORRADO", 10);
    BeneficiariosContrato[2].Deleted = 1; // added and removed before the save
    echo.Clear();
    c.Insert();

    std::vector<std::string> lines = echo.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "query select icontrato(1, 'ADM', 'AA', 0,  2, 'ADM', 0, " + std::to_string(number) +
                            ", '2026-03-16', '2026-03-16',  0.000000,  1.500000,  0, '2026-03-16',  0, 0, 0, 1 );");
    EXPECT_EQ(lines[1], "Registrando Beneficiarios");
    EXPECT_EQ(lines[2].substr(0, 34), "query select * from ibeneficiario(");
    EXPECT_NE(lines[3].find("'LUIS', 'LOPEZ', 'RUIZ', 40.000000, 'HIJO',1, "), std::string::npos);

    ASSERT_GT(c.ContratoID, 0);
    EXPECT_EQ(c.NotFound, 0);
    EXPECT_EQ(c.Modified, 0);
    for (int k : {0, 1}) {
        EXPECT_GT(BeneficiariosContrato[k].BeneficiarioID, 0);
        EXPECT_EQ(BeneficiariosContrato[k].ContratoID, c.ContratoID);
        EXPECT_EQ(BeneficiariosContrato[k].NotFound, 0);
    }
    EXPECT_EQ(BeneficiariosContrato[2].BeneficiarioID, 0);

    BeneficiariosContrato.clear();
    cContrato back;
    back.ContratoID = c.ContratoID;
    back.Load();
    EXPECT_EQ(echo.Lines().back().rfind("SELECT * FROM sbeneficiarios(", 0), 0u); // echoed bare
    EXPECT_EQ(back.NotFound, 0);
    EXPECT_EQ(back.NoContrato, number);
    EXPECT_EQ(back.Estatus, 1);
    EXPECT_EQ(back.ClienteID, 2);
    EXPECT_STREQ(back.Producto, "AA");
    EXPECT_STREQ(back.Serie, "ADM");
    EXPECT_STREQ(back.FechaUltimoPagoInteres.Texto, "16/03/2026");
    EXPECT_DOUBLE_EQ(back.Tasa, 1.5);
    ASSERT_EQ(BeneficiariosContrato.size(), 2u);
    EXPECT_STREQ(BeneficiariosContrato[0].Nombre, "ANA");
    EXPECT_DOUBLE_EQ(BeneficiariosContrato[1].Porcentaje, 40);
    EXPECT_EQ(BeneficiariosContrato[1].CodigoPostal, 44100);
}

TEST_F(cContratoTest, UpdateAddsChangesAndRemovesBeneficiariesWithoutDuplicates)
{
    cContrato c = NewContract(3);
    BeneficiariosContrato[0] = Beneficiary("ANA", 50);
    BeneficiariosContrato[1] = Beneficiary("LUIS", 50);
    c.Insert();
    int32_t removedId = BeneficiariosContrato[1].BeneficiarioID;

    cContrato edit;
    edit.ContratoID = c.ContratoID;
    edit.Load();
    BeneficiariosContrato[0].Porcentaje = 70;
    BeneficiariosContrato[0].SetParentesco("ESPOSA");
    BeneficiariosContrato[1].Deleted = 1;
    BeneficiariosContrato[2] = Beneficiary("EVA", 30);
    BeneficiariosContrato[3] = Beneficiary("NADIE", 5);
    BeneficiariosContrato[3].Deleted = 1; // new and removed: nothing is sent for it
    edit.Modified = 1;

    EchoCapture echo;
    edit.Update();
    std::vector<std::string> commands = echo.Commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].substr(0, 17), "select ucontrato(");
    EXPECT_EQ(commands[1].substr(0, 20), "select ubeneficiario");
    EXPECT_EQ(commands[2], "SELECT * from dbeneficiario(" + std::to_string(removedId) + ");");
    EXPECT_EQ(commands[3].rfind("select * from ibeneficiario(" + std::to_string(c.ContratoID) + ", 'EVA'", 0), 0u);
    EXPECT_GT(BeneficiariosContrato[2].BeneficiarioID, 0);

    std::string mine = "contratoid = " + std::to_string(c.ContratoID);
    EXPECT_EQ(Count("beneficiario", mine), "2");
    EXPECT_EQ(Count("beneficiario", mine + " AND nombre = 'ANA' AND porcentaje = 70 AND parentesco = 'ESPOSA'"), "1");
    EXPECT_EQ(Count("beneficiario", "beneficiarioid = " + std::to_string(removedId)), "0");

    // Saving again writes nothing twice: the new line kept its id, the removed one is not deleted again.
    echo.Clear();
    edit.Modified = 1;
    edit.Update();
    EXPECT_EQ(echo.Commands().size(), 1u);
    EXPECT_EQ(Count("beneficiario", mine), "2");
}

TEST_F(cContratoTest, AFailedBeneficiaryLeavesNothingHalfSaved)
{
    // The second beneficiary fails its check after the contract and the first line were sent.
    const int32_t client = NewClient("SINCONTRATO");
    const std::string ofClient = "clienteid = " + std::to_string(client);
    cContrato c = NewContract(client);
    BeneficiariosContrato[0] = Beneficiary("ANA", 50);
    BeneficiariosContrato[1] = Beneficiary("LUIS", 50);
    BeneficiariosContrato[1].ColoniaID = 0;
    ExpectRaises([&] { c.Insert(); }, "No ha especificado la Colonia de la Referencia o Beneficiario");
    RollbackTransaction();
    EXPECT_EQ(Count("contrato", ofClient), "0");
    EXPECT_EQ(Count("beneficiario", "nombre = 'ANA'"), "0");
    EXPECT_EQ(c.NotFound, 1);
    EXPECT_EQ(c.ContratoID, 0);
    EXPECT_EQ(BeneficiariosContrato[0].BeneficiarioID, 0); // the buffer still holds the unsaved lines
    EXPECT_EQ(BeneficiariosContrato[0].NotFound, 1);

    // The server refuses shares above 100% when the transaction commits.
    BeneficiariosContrato[1].ColoniaID = 120;
    BeneficiariosContrato[1].Porcentaje = 60;
    ExpectRaises([&] { c.Insert(); }, "Los porcentajes de los beneficiarios del contrato suman 110.00, más del 100");
    RollbackTransaction();
    EXPECT_EQ(Count("contrato", ofClient), "0");
    EXPECT_EQ(Count("beneficiario", "nombre = 'ANA'"), "0");
    EXPECT_EQ(BeneficiariosContrato[0].BeneficiarioID, 0);

    // Corrected, the same record and buffer save once.
    BeneficiariosContrato[1].Porcentaje = 50;
    c.Insert();
    EXPECT_EQ(Count("contrato", ofClient), "1");
    EXPECT_EQ(Count("beneficiario", "contratoid = " + std::to_string(c.ContratoID)), "2");
}

TEST_F(cContratoTest, UpdateKeepsColumns4And7AndTheRegisteringUser)
{
    cContrato c = NewContract(5);
    c.Insert();
    AdminExec("UPDATE contrato SET dato4 = 25, dato7 = 7 WHERE contratoid = " + std::to_string(c.ContratoID));
    cContrato edit;
    edit.ContratoID = c.ContratoID;
    edit.Load();
    EXPECT_EQ(edit.ContratoColumna4, 25);
    edit.SetUsuario("XYZ");
    EchoCapture echo;
    edit.Update();
    EXPECT_EQ(echo.Commands().at(0), "select ucontrato(" + std::to_string(c.ContratoID) +
                                         ", 1, 'ADM', 'AA', 0,  5, 'XYZ', 0, " + std::to_string(c.NoContrato) +
                                         ", '2026-03-16', '2026-03-16',  0.000000,  1.500000,  0, '2026-03-16',  "
                                         "0, 0, 0, 1 );");
    cContrato back;
    back.ContratoID = c.ContratoID;
    back.Load();
    EXPECT_EQ(back.ContratoColumna4, 25);
    EXPECT_EQ(back.ContratoColumna7, 7);
    EXPECT_STREQ(back.Usuario, "ADM");
    EXPECT_EQ(AdminScalar("SELECT usuariomodifico FROM contrato WHERE contratoid = " + std::to_string(c.ContratoID)),
              "XYZ");

    // A contract that is not an investment awaiting funding keeps its terms.
    back.Monto = 10;
    back.Modified = 1;
    ExpectRaises([&] { back.Update(); }, "Solo se pueden modificar las condiciones de una inversión por depositar");
    RollbackTransaction();
}

TEST_F(cContratoTest, NumbersArePeekedAndTakenByTheInsert)
{
    int32_t first = Peek();
    EXPECT_EQ(Peek(), first); // peeking takes nothing
    cContrato a = NewContract(6);
    cContrato b = NewContract(7); // both windows were shown the same number
    a.Insert();
    b.Insert();
    EXPECT_EQ(a.NoContrato, first);
    cContrato storedB;
    storedB.ContratoID = b.ContratoID;
    storedB.Load();
    EXPECT_EQ(storedB.NoContrato, first + 1); // the second save got the next free number
    EXPECT_EQ(Peek(), first + 2);

    cContrato none = NewContract(8);
    none.NoContrato = 0; // no number shown: one is drawn
    none.Insert();
    none.Load();
    EXPECT_EQ(none.NoContrato, first + 2);
}

TEST_F(cContratoTest, ConcurrentOpeningsNeverShareANumber)
{
    int32_t number = Peek();
    const std::string newer = " AND contratoid > " + AdminScalar("SELECT coalesce(max(contratoid), 0) FROM contrato");
    std::string call = "select icontrato(1, 'ADM', 'AA', 0, %CLIENT%, 'ADM', 0, " + std::to_string(number) +
                       ", '2026-03-16', '2026-03-16', 0.0, 1.5, 0, '', 0, 0, 0, 1);";
    auto forClient = [&](int client) {
        std::string s = call;
        return s.replace(s.find("%CLIENT%"), 8, std::to_string(client));
    };
    PGconn* other = OpenConnection();
    PQclear(PQexec(other, "BEGIN;"));
    PGresult* r = PQexec(other, forClient(5).c_str());
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    PQclear(r);
    // This session's opening waits for the other transaction, then takes the next number.
    ASSERT_EQ(PQsendQuery(SessionConnection, forClient(6).c_str()), 1);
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
    EXPECT_EQ(AdminScalar("SELECT nocontrato FROM contrato WHERE clienteid = 5" + newer), std::to_string(number));
    EXPECT_EQ(AdminScalar("SELECT nocontrato FROM contrato WHERE clienteid = 6" + newer), std::to_string(number + 1));
}

TEST_F(cContratoTest, InvestmentsFollowTheirProduct)
{
    const int32_t client = NewClient("INVERSIONISTA");
    cContrato inv = NewContract(client, "PF");
    inv.Monto = 500;
    inv.SetFechaVencimiento(cFecha().Set(2026, 6, 14)); // 90 days
    ExpectRaises([&] { inv.Insert(); }, "El monto de la inversión debe estar entre 1,000.00 y 5,000,000.00");
    RollbackTransaction();
    inv.Monto = 20000;
    inv.SetFechaVencimiento(cFecha().Set(2026, 3, 26));
    ExpectRaises([&] { inv.Insert(); }, "El plazo de la inversión (10 días) debe estar entre 28 y 360 días");
    RollbackTransaction();
    inv.SetFechaVencimiento(cFecha().Set(2026, 6, 14));
    inv.Insert();
    inv.Load();
    EXPECT_EQ(inv.Estatus, 4); // waiting for its funding

    // Still unfunded: its terms may change, and it may be cancelled, after which nothing changes.
    inv.Monto = 25000;
    inv.Modified = 1;
    inv.Update();
    inv.Estatus = 3;
    inv.Modified = 1;
    inv.Update();
    inv.Load();
    EXPECT_DOUBLE_EQ(inv.Monto, 25000);
    EXPECT_EQ(inv.Estatus, 3);
    inv.Monto = 30000;
    inv.Modified = 1;
    ExpectRaises([&] { inv.Update(); }, "Solo se pueden modificar las condiciones de una inversión por depositar");
    RollbackTransaction();

    AdminExec("UPDATE productop SET activo = false WHERE productopid = 'PS'");
    cContrato share = NewContract(client, "PS");
    ExpectRaises([&] { share.Insert(); }, "El producto PS no está activo");
    RollbackTransaction();

    // The client's list shows the balance of a savings account and the amount of an investment.
    cContrato savings = NewContract(client);
    savings.Insert();
    AdminExec("UPDATE contrato SET saldo = 150.25 WHERE contratoid = " + std::to_string(savings.ContratoID));
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%i);", client));
    ASSERT_EQ(ResultRows(), 2);
    EXPECT_STREQ(ResultValue(0, 3), "PF");
    EXPECT_STREQ(ResultValue(0, 11), "25000.00");
    EXPECT_STREQ(ResultValue(1, 3), "AA");
    EXPECT_STREQ(ResultValue(1, 11), "150.25");
    SetSessionResult(nullptr);
}

TEST_F(cContratoTest, ClientOneHoldsTheClearingContract)
{
    RunCommand("SELECT * from scontratoxcliente(1) where rtrim(productopid)='RE';");
    ASSERT_EQ(ResultRows(), 1);
    EXPECT_STREQ(ResultValue(0, 18), "1");
    SetSessionResult(nullptr);
    RunCommand("select * from sestatuscontrato(null);");
    ASSERT_EQ(ResultRows(), 4);
    EXPECT_STREQ(ResultValue(2, 0), "3");
    EXPECT_STREQ(ResultValue(3, 1), "POR DEPOSITAR");
    SetSessionResult(nullptr);

    // A missing contract reads as not found and leaves its fields.
    cContrato missing;
    missing.ContratoID = 999999;
    missing.SetProducto("AA");
    missing.NotFound = 0;
    missing.Load();
    EXPECT_EQ(missing.NotFound, 1);
    EXPECT_STREQ(missing.Producto, "AA");
}

// Two promoters hold the same offer open; the first saves a new amount, before the second's save starts or while it
// waits for it. The second's save, whatever it changed, is refused with the message and sends nothing: the first's
// amount stays. Read again, the same change saves, keeping the amount, and saves again after its own save.
TEST_F(cContratoTest, ASaveOverAnotherPromotersSaveIsRefused)
{
    const std::string refused = Latin1("El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo");
    const int32_t client = NewClient("DOSPROMOTORES");
    struct Case
    {
        const char* what;
        std::function<void(cContrato&)> change; // the second promoter's
        const char* stored;                      // promoter|rate|beneficiaries once it saved
        bool underWay;                           // the first's save is still open when the second's starts
    };
    const Case cases[] = {
        {"a beneficiary added", [](cContrato&) { BeneficiariosContrato[0] = Beneficiary("ANA", 100); },
         "ADM|6.5000|1", false},
        {"the promoter", [](cContrato& c) { c.SetSerie("CJA"); }, "CJA|6.5000|0", false},
        {"the rate, the first's save under way", [](cContrato& c) { c.Tasa = 7; }, "ADM|7.0000|0", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BeneficiariosContrato.clear();
        cContrato offer = NewContract(client, "PF");
        offer.Monto = 25000;
        offer.Tasa = 6.5;
        offer.SetFechaVencimiento(cFecha().Set(2026, 6, 14));
        offer.Estatus = 4;
        offer.Insert();
        const std::string id = std::to_string(offer.ContratoID);
        const std::string row = "SELECT concat_ws('|', monto, promotor, tasa, (SELECT count(*) FROM beneficiario b "
                                "WHERE b.contratoid = c.contratoid)) FROM contrato c WHERE contratoid = " + id;
        auto load = [&] {
            cContrato c;
            c.ContratoID = offer.ContratoID;
            c.Load();
            return c;
        };
        cContrato first = load();
        cContrato second = load();

        first.Monto = 50000;
        first.Modified = 1;
        std::string refusal;
        EchoCapture echo;
        if (k.underWay) {
            // The first workstation's save, as the program sends it, left open.
            PGconn* other = OpenConnection();
            ASSERT_EQ(ExecOn(other, "BEGIN"), "");
            ASSERT_EQ(ExecOn(other, SaveLockCommand("contrato", offer.ContratoID)).rfind("ERROR", 0),
                      std::string::npos);
            ASSERT_EQ(ExecOn(other, "select ucontrato(" + id + ", 1, 'ADM', 'PF', 0, " + std::to_string(client) +
                                        ", 'ADM', 0, " + std::to_string(offer.NoContrato) +
                                        ", '2026-03-16', '2026-06-14', 50000, 6.5, 0, '2026-03-16', 0, 0, 0, 4)"),
                      id);
            k.change(second);
            second.Modified = 1;
            echo.Clear();
            std::thread save([&] { refusal = RaisedText([&] { second.Update(); }); });
            const bool waited = WaitsOnLock(SessionConnection);
            ExecOn(other, "COMMIT");
            save.join();
            PQfinish(other);
            ASSERT_TRUE(waited) << "the second save waits for the first";
        } else {
            first.Update();
            k.change(second);
            second.Modified = 1;
            echo.Clear();
            refusal = RaisedText([&] { second.Update(); });
        }
        if (!refusal.empty()) RollbackTransaction();
        EXPECT_EQ(refusal, refused);
        EXPECT_TRUE(echo.Commands().empty()) << echo.Text();
        EXPECT_EQ(AdminScalar(row), "50000.00|ADM|6.5000|0") << "the first's save stays";

        BeneficiariosContrato.clear();
        cContrato again = load();
        k.change(again);
        again.Modified = 1;
        again.Update();
        EXPECT_EQ(AdminScalar(row), std::string("50000.00|") + k.stored);
        again.AccionVencimiento = 1;
        again.Modified = 1;
        again.Update();
        EXPECT_EQ(AdminScalar("SELECT accionvencimiento FROM contrato WHERE contratoid = " + id), "1");
    }
}

// Two promoters open the same account and the first changes the beneficiaries' shares. The second, whose window
// still shows the shares as they were, is refused whatever it changed, rather than writing an old share back
// over the first's (who is paid what on the holder's death); reopened, it saves, and saves again.
TEST_F(cContratoTest, ASaveOverAnotherPromotersChangeOfABeneficiaryIsRefused)
{
    const std::string refused = Latin1("El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo");
    struct Case
    {
        const char* what;
        std::function<void(cContrato&)> second; // on the second promoter's window, and again once reopened
        const char* bothLeft;                   // shares|LUIS's phone|promoter once it saved reopened
    };
    const Case cases[] = {
        {"the other beneficiary's phone", [](cContrato&) { BeneficiariosContrato[1].SetTelefonoCasa("3311223344"); },
         "30.00 70.00|3311223344|ADM"},
        {"the promoter", [](cContrato& c) { c.SetSerie("CJA"); }, "30.00 70.00||CJA"},
    };
    const int32_t client = NewClient("BENEFICIARIOS");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BeneficiariosContrato.clear();
        cContrato account = NewContract(client);
        BeneficiariosContrato[0] = Beneficiary("ANA", 50);
        BeneficiariosContrato[1] = Beneficiary("LUIS", 50);
        account.Insert();
        const std::string id = std::to_string(account.ContratoID);
        const std::string stored =
            "SELECT concat_ws('|', (SELECT string_agg(b.porcentaje::text, ' ' ORDER BY b.beneficiarioid) "
            "FROM beneficiario b WHERE b.contratoid = c.contratoid), (SELECT b.telefonocasa FROM beneficiario b "
            "WHERE b.contratoid = c.contratoid AND b.nombre = 'LUIS'), c.promotor) FROM contrato c "
            "WHERE c.contratoid = " + id;
        auto load = [&] {
            cContrato c;
            c.ContratoID = account.ContratoID;
            c.Load();
            return c;
        };
        // Each window with its own beneficiaries, as each workstation holds them.
        cContrato first = load();
        const auto firstLines = BeneficiariosContrato;
        cContrato second = load();
        const auto secondLines = BeneficiariosContrato;

        BeneficiariosContrato = firstLines;
        BeneficiariosContrato[0].Porcentaje = 30;
        BeneficiariosContrato[0].Modified = 1;
        BeneficiariosContrato[1].Porcentaje = 70;
        BeneficiariosContrato[1].Modified = 1;
        first.Modified = 1;
        first.Update();
        ASSERT_EQ(AdminScalar(stored), "30.00 70.00||ADM");

        BeneficiariosContrato = secondLines;
        k.second(second);
        second.Modified = 1;
        EchoCapture echo;
        const std::string refusal = RaisedText([&] { second.Update(); });
        if (!refusal.empty()) RollbackTransaction();
        EXPECT_EQ(refusal, refused);
        EXPECT_TRUE(echo.Commands().empty()) << echo.Text();
        EXPECT_EQ(AdminScalar(stored), "30.00 70.00||ADM") << "the first's shares stay";

        cContrato again = load();
        k.second(again);
        again.Modified = 1;
        again.Update();
        EXPECT_EQ(AdminScalar(stored), k.bothLeft);
        // What that save left is what the window's next save is checked against.
        BeneficiariosContrato[0].SetParentesco("ESPOSA");
        again.Modified = 1;
        again.Update();
        EXPECT_EQ(AdminScalar("SELECT parentesco FROM beneficiario WHERE nombre = 'ANA' AND contratoid = " + id),
                  "ESPOSA");
    }
}
