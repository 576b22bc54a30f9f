// Prevention records: client risk profiles, watch-list entries and the parameter row.
#include <gtest/gtest.h>
#include <string>
#include "ClienteSupport.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/cClientePLD.h"
#include "model/cListaPLD.h"
#include "model/cParametroPLD.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

// Takes three kinds of record through validation, saving and reloading, comparing the SQL they
// echo with the expected text. An EchoCapture must exist before the call it observes, and most
// checks read only the last echoed entry, so they have to come right after that call. Refusals are
// of two kinds: where TransactionDepth is checked to be 0 no transaction is left open, and the
// other failed saves are followed by RollbackTransaction() before the test goes on.
class Prevencion : public DbTest
{
};

TEST_F(Prevencion, RiskProfilesEchoBareOnePerClient)
{
    cClientePLD p;
    EXPECT_EQ(RaisedText([&] { p.Validate(); }), "No ha especificado la clave"); // both missing: the client first
    p.ClienteID = 3;
    EXPECT_EQ(RaisedText([&] { p.Validate(); }), "No ha especificado el nivel de riesgo");

    EchoCapture echo;
    p.NivelRiesgo = 3;
    // ClienteID and NivelRiesgo are assigned directly, not through setters, so the record is
    // marked as changed by hand before it is saved.
    p.Modified = 1;
    p.Insert();
    ASSERT_GT(p.ClientePLDID, 0);
    // Both arguments are 3 here; their order, client and then level, shows in the update below,
    // which ends in 3, 1.
    EXPECT_EQ(echo.Lines().back(), "select iclientepld(3, 3);");
    cClientePLD back;
    back.ClientePLDID = p.ClientePLDID;
    back.Load();
    EXPECT_EQ(echo.Lines().back(), "SELECT * FROM sclientepld(" + std::to_string(p.ClientePLDID) + ");");
    EXPECT_EQ(back.ClienteID, 3);
    EXPECT_EQ(back.NivelRiesgo, 3);
    back.NivelRiesgo = 1;
    back.Modified = 1;
    back.Update();
    EXPECT_EQ(echo.Lines().back(), "select uclientepld(" + std::to_string(p.ClientePLDID) + ", 3, 1);");
    EXPECT_EQ(echo.Commands().size(), 0u); // never the "query " prefix

    // The level differs from the stored one, so the refusal depends on the client alone: one
    // client, one profile.
    cClientePLD twice;
    twice.ClienteID = 3;
    twice.NivelRiesgo = 2;
    twice.Modified = 1;
    EXPECT_EQ(RaisedText([&] { twice.Insert(); }), "El cliente ya tiene un perfil de riesgo");
    RollbackTransaction();
    // The record keeps its own id and a valid level. Only the client moves from 3 to 4, which an
    // update may not do.
    back.ClienteID = 4;
    back.Modified = 1;
    EXPECT_EQ(RaisedText([&] { back.Update(); }),
              "El perfil de riesgo " + std::to_string(p.ClientePLDID) + " es de otro cliente");
    RollbackTransaction();

    cClientePLD missing;
    missing.ClientePLDID = 999999;
    // An id without a row raises no error; the caller has to look at NotFound.
    missing.Load();
    EXPECT_EQ(missing.NotFound, 1);
}

TEST_F(Prevencion, WatchListEntries)
{
    EchoCapture echo;
    cListaPLD l;
    l.Insert(); // not modified: nothing, even with an empty name
    EXPECT_EQ(echo.Text(), "");
    l.Modified = 1;
    // The list type is still 0 as well, so the name is the first thing checked. Depth 0 afterwards
    // means no rollback is needed here.
    EXPECT_EQ(RaisedText([&] { l.Insert(); }), "No ha especificado el nombre");
    EXPECT_EQ(TransactionDepth, 0);

    l.TipoListaID = 1;
    l.SetNombre(Latin1("JOSÉ").c_str());
    // The apostrophe must be doubled in the command and come back single on reload, as the two
    // checks below show.
    l.SetPaterno("D'ARTAGNAN");
    l.SetMaterno("RUIZ");
    l.SetRFC("DARJ700101AB1");
    l.SetAlias("EL MOSQUETERO");
    l.SetDireccion(Latin1("AV. JUÁREZ 1, CENTRO, PUEBLA").c_str());
    l.Insert();
    ASSERT_GT(l.ListaPLDID, 3);
    EXPECT_EQ(echo.Commands().back(),
              Latin1("select * from ilistapld( 1, 'JOSÉ', 'D''ARTAGNAN', 'RUIZ', 'DARJ700101AB1', 'EL MOSQUETERO', "
                     "'AV. JUÁREZ 1, CENTRO, PUEBLA');"));

    // Emptied so that the check after Load() sees only what the load itself echoes.
    echo.Clear();
    cListaPLD back;
    back.ListaPLDID = l.ListaPLDID;
    back.Load();
    EXPECT_EQ(echo.Text(), ""); // the select is not echoed
    EXPECT_STREQ(back.Paterno, "D'ARTAGNAN");
    EXPECT_EQ(back.TipoListaID, 1);
    EXPECT_EQ(std::string(back.Direccion), Latin1("AV. JUÁREZ 1, CENTRO, PUEBLA"));

    back.TipoListaID = 3;
    back.SetAlias("");
    // Modified is not raised by hand: the alias goes from text to empty, which counts as a change,
    // so the update is sent.
    back.Update();
    EXPECT_EQ(echo.Commands().back(),
              "select * from ulistapld(" + std::to_string(l.ListaPLDID) +
                  Latin1(", 3, 'JOSÉ', 'D''ARTAGNAN', 'RUIZ', 'DARJ700101AB1', '', 'AV. JUÁREZ 1, CENTRO, PUEBLA');"));
    back.Delete();
    EXPECT_EQ(echo.Commands().back(), "SELECT * from dlistapld(" + std::to_string(l.ListaPLDID) + ");");
    cListaPLD gone;
    gone.ListaPLDID = l.ListaPLDID;
    gone.Load();
    EXPECT_EQ(gone.NotFound, 1);

    cListaPLD untyped;
    untyped.SetNombre("X");
    // SetNombre already marked the record, so the insert gets past the name check and fails on the
    // type.
    EXPECT_EQ(RaisedText([&] { untyped.Insert(); }), "No ha especificado el tipo de lista");
    RollbackTransaction();
}

TEST_F(Prevencion, EachSwitchIsReadFromItsOwnColumn)
{
    // Column 11 is "considerar nivel de riesgo", column 12 "validar usuarios".
    RunCommand("select 1, 'SP001', '', '', '', '', '', '7,500.50', 'K7', '10', '0', '1', '0';", Echo::None);
    cParametroPLD p;
    // ReadRow takes its values from the result RunCommand just left. Counting columns from 0, '10'
    // is at 9, '0' at 10, '1' at 11 and '0' at 12.
    p.ReadRow(0);
    EXPECT_EQ(p.ConsiderarNivelRiesgo, 1);
    EXPECT_EQ(p.ValidarUsuarios, 0);
    // The thousands comma must be dropped before conversion: '7,500.50' gives 7500.5, not 7.
    EXPECT_DOUBLE_EQ(p.MontoUSD, 7500.50);
    RunCommand("select 1, 'SP001', '', '', '', '', '', '0', 'K7', '0', 't', '0', '1';", Echo::None);
    // The same record is read again with columns 11 and 12 swapped to '0' and '1', so a value left
    // from the first row would show.
    p.ReadRow(0);
    EXPECT_EQ(p.LiquidacionPeriodoEntrega, 0); // only "1" is true
    EXPECT_EQ(p.ConsiderarNivelRiesgo, 0);
    EXPECT_EQ(p.ValidarUsuarios, 1);
}

TEST_F(Prevencion, TheParametersAreOneRowWithIdOne)
{
    EchoCapture echo;
    cParametroPLD p;
    p.ParametroPLDID = 1;
    p.Load();
    EXPECT_EQ(echo.Text(), ""); // not echoed
    EXPECT_EQ(p.NotFound, 0);
    EXPECT_STREQ(p.ClaveOrganoSupervisor, "SP001");
    EXPECT_STREQ(p.ClaveEntidad, "K7");
    EXPECT_EQ(p.AbonosPeriodo, 10);
    EXPECT_EQ(p.ConsiderarNivelRiesgo, 1);
    EXPECT_EQ(p.ValidarUsuarios, 0);

    p.ValidarUsuarios = 1;
    p.MontoUSD = 10000.5;
    p.SetRFCAgente("CAML7803156T2");
    p.Modified = 1;
    p.Update();
    // The agent's names were not set in this test; they come from the loaded row, because an
    // update sends the whole record. The final 10, 1, 1, 1 starts with AbonosPeriodo and ends with
    // the ValidarUsuarios just switched on.
    EXPECT_EQ(echo.Commands().back(), "select * from uparametropld(1, 'SP001', 'LAURA', 'CASTILLO', 'MENDOZA', "
                                      "'CAML7803156T2', 'CAML780315MPLSNR04', 10000.500000,  'K7', 10, 1, 1, 1);");
    cParametroPLD back;
    back.ParametroPLDID = 1;
    back.Load();
    EXPECT_EQ(back.ValidarUsuarios, 1);
    EXPECT_EQ(back.ConsiderarNivelRiesgo, 1);
    EXPECT_DOUBLE_EQ(back.MontoUSD, 10000.50);
    cParametroPLD copy;
    copy.CopyFrom(back);
    EXPECT_EQ(copy.ValidarUsuarios, 1);

    // A second parameter row is refused; the key of the supervising body is required.
    cParametroPLD second;
    second.SetClaveOrganoSupervisor("OTRO");
    EXPECT_EQ(RaisedText([&] { second.Insert(); }), Latin1("Los parámetros de prevención ya están registrados"));
    RollbackTransaction();
    // The parameter row still exists, yet the message is now about the key: the required field is
    // checked first, before a transaction is left open.
    second.SetClaveOrganoSupervisor("");
    second.Modified = 1;
    EXPECT_EQ(RaisedText([&] { second.Insert(); }), "No ha especificado la clave del organismo");
    EXPECT_EQ(TransactionDepth, 0);

    // On an empty table the first save inserts row 1.
    AdminExec("delete from parametropld");
    cParametroPLD first;
    first.SetClaveOrganoSupervisor("SP002");
    first.SetClaveEntidad("K8");
    first.LiquidacionPeriodoEntrega = 1;
    first.Insert();
    // The insert command carries no id, so the record must take it from the answer.
    EXPECT_EQ(first.ParametroPLDID, 1);
    EXPECT_EQ(echo.Commands().back(),
              "select * from iparametropld( 'SP002', '', '', '', '', '', 0.000000,  'K8', 0, 1, 0, 0);");
    // A null id still returns the single row, with 13 columns: positions 0 to 12, the last being
    // the one ValidarUsuarios is read from.
    RunCommand("select * from sparametropld(null);", Echo::None);
    ASSERT_EQ(ResultRows(), 1);
    EXPECT_EQ(ResultColumns(), 13);
}
