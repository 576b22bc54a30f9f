// Notice board entries and collection-letter ranges against the database.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ClienteSupport.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/cRangoCartaCobranza.h"
#include "model/cTablon.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

class TablonTest : public DbTest
{
protected:
    // The texts of a client's notices in force, as the client windows ask for them.
    std::vector<std::string> NoticesInForce(int clienteId)
    {
        RunQuery("select texto from ftablon(%li) where vigente='VIGENTE';", clienteId);
        std::vector<std::string> texts;
        for (int r = 0; r < ResultRows(); ++r) texts.push_back(ResultValue(r, 0));
        SetSessionResult(nullptr);
        return texts;
    }
};

TEST(TablonRecord, NewEntryAndValidateOrder)
{
    cTablon t;
    EXPECT_EQ(t.NotFound, 1);
    EXPECT_EQ(t.Modified, 0);
    EXPECT_STREQ(t.Fecha.Texto, "01/01/1900");
    EXPECT_STREQ(t.FechaVigencia.TextoSQL, "1900-01-01");
    t.ClienteID = 5;
    t.SetSerie("ADM");
    EXPECT_EQ(RaisedText([&] { t.Validate(); }), "No ha especificado la sucursal"); // whatever else is set
    t.SucursalID = 1;
    t.SetSerie("");
    EXPECT_EQ(RaisedText([&] { t.Validate(); }), "No ha especificado la serie");
    t.SetSerie("ADM");
    t.ClienteID = 0;
    EXPECT_EQ(RaisedText([&] { t.Validate(); }), "No ha especificado el cliente");
    t.ClienteID = 5;
    EXPECT_TRUE(t.Validate());
    // A serie longer than the field is cut to three characters.
    t.SetSerie("ABCD");
    EXPECT_STREQ(t.Serie, "ABC");
}

TEST_F(TablonTest, InsertLoadUpdateAndStatus)
{
    EchoCapture echo;
    cTablon t;
    t.Insert(); // nothing set: nothing sent
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(t.NotFound, 1);

    t.SucursalID = 1;
    t.SetSerie("ADM");
    t.ClienteID = 5;
    t.SetFecha(cFecha().Set(2026, 12, 14));
    t.SetFechaVigencia(cFecha().Set(2099, 12, 31));
    t.Vigencia = 1;
    t.SetTexto(Latin1("Llamar al socio O'Brien: promesa de pago del día 20").c_str());
    t.Insert();
    ASSERT_GT(t.TablonID, 0);
    EXPECT_EQ(t.NotFound, 0);
    EXPECT_EQ(echo.Commands().back(),
              Latin1("select itablon(1, 'ADM', 5, '2026-12-14', 'Llamar al socio O''Brien: promesa de pago del día "
                     "20', 1, '2099-12-31');"));
    EXPECT_EQ(NoticesInForce(5), std::vector<std::string>{Latin1("Llamar al socio O'Brien: promesa de pago del día 20")});

    cTablon back;
    back.TablonID = t.TablonID;
    back.Load();
    EXPECT_EQ(echo.Commands().back(), "SELECT * FROM stablon(" + std::to_string(t.TablonID) + ");");
    EXPECT_EQ(back.NotFound, 0);
    EXPECT_EQ(back.ClienteID, 5);
    EXPECT_STREQ(back.Serie, "ADM");
    EXPECT_STREQ(back.Fecha.Texto, "14/12/2026");
    EXPECT_STREQ(back.FechaVigencia.Texto, "31/12/2099");
    EXPECT_EQ(back.Vigencia, 1);
    EXPECT_STREQ(back.Texto, t.Texto);

    // Expired, then withdrawn: no longer in force.
    back.SetFechaVigencia(cFecha().Set(2020, 1, 15));
    back.Update();
    EXPECT_EQ(echo.Commands().back(),
              Latin1("select utablon(") + std::to_string(t.TablonID) +
                  Latin1(", 1, 'ADM', 5, '2026-12-14', 'Llamar al socio O''Brien: promesa de pago del día 20', 1, "
                         "'2020-01-15');"));
    EXPECT_TRUE(NoticesInForce(5).empty());
    RunQuery("SELECT * from ftablon(%li);", 5);
    ASSERT_EQ(ResultRows(), 1);
    EXPECT_EQ(std::string(ResultValue(0, 5)), "VENCIDO");
    EXPECT_EQ(std::string(ResultValue(0, 4)), "2020-01-15");
    back.SetFechaVigencia(cFecha().Set(2099, 1, 15));
    back.Vigencia = 0;
    back.Update();
    RunQuery("SELECT * from ftablon(%li);", 5);
    EXPECT_EQ(std::string(ResultValue(0, 5)), "NO VIGENTE");

    // The demo board: client 2 has a notice in force, client 7 an expired one; client 0 has none.
    EXPECT_EQ(NoticesInForce(2).size(), 1u);
    EXPECT_TRUE(NoticesInForce(7).empty());
    EXPECT_TRUE(NoticesInForce(0).empty());
    // The bank windows add the expiry to the filter.
    RunQuery("select texto from ftablon(%li) where vigente='VIGENTE' AND FECHAVENCIMIENTO>=CURRENT_DATE;", 2);
    EXPECT_EQ(ResultRows(), 1);
}

TEST_F(TablonTest, LongTextsAndMissingEntries)
{
    cTablon t;
    t.SucursalID = 1;
    t.SetSerie("ADM");
    t.ClienteID = 3;
    std::string text(2003, 'x');
    text[0] = '\'';
    text[2002] = '\xD1'; // Ñ
    t.SetTexto(text.c_str());
    t.Insert();
    cTablon back;
    back.TablonID = t.TablonID;
    back.Load();
    EXPECT_EQ(std::string(back.Texto), text);
    // The cleared dates are stored as they are.
    EXPECT_STREQ(back.Fecha.TextoSQL, "1900-01-01");

    cTablon missing;
    missing.TablonID = 999999;
    missing.SetSerie("XYZ");
    missing.NotFound = 0;
    missing.Load();
    EXPECT_EQ(missing.NotFound, 1);
    EXPECT_STREQ(missing.Serie, "XYZ");

    EchoCapture echo;
    cTablon none;
    none.Load(); // id 0
    EXPECT_EQ(echo.Text(), "");

    // The database refuses a notice about a client that does not exist.
    cTablon orphan;
    orphan.SucursalID = 1;
    orphan.SetSerie("ADM");
    orphan.ClienteID = 999999;
    EXPECT_EQ(RaisedText([&] { orphan.Insert(); }), "El cliente 999999 no existe");
    RollbackTransaction();
}

TEST_F(TablonTest, CollectionLetterRanges)
{
    EchoCapture echo;
    cRangoCartaCobranza r;
    r.RangoID = 2;
    r.Load();
    EXPECT_EQ(echo.Commands().back(), "SELECT * FROM srangoscartascobranza(2);");
    EXPECT_EQ(r.NotFound, 0);
    EXPECT_EQ(r.DiasDesde, 16);
    EXPECT_EQ(r.DiasHasta, 30);
    EXPECT_STREQ(r.Nombre, "SEGUNDO AVISO");
    cRangoCartaCobranza copy;
    copy.CopyFrom(r);
    EXPECT_EQ(copy.DiasHasta, 30);

    r.RangoID = 99;
    r.Load();
    EXPECT_EQ(r.NotFound, 1);
    EXPECT_EQ(r.DiasDesde, 16); // the bounds keep their values
    EXPECT_EQ(r.DiasHasta, 30);

    // The ranges follow one another without gaps.
    RunCommand("select * from srangoscartascobranza(null);", Echo::None);
    ASSERT_GE(ResultRows(), 3);
    for (int i = 1; i < ResultRows(); ++i) EXPECT_EQ(ResultInt(i, 2), ResultInt(i - 1, 3) + 1);
}
