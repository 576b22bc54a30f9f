// Employer companies, solidarity groups and their members against the database.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ClienteSupport.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/cEmpresa.h"
#include "model/cGrupo.h"
#include "model/cIntegrante.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

class EmpresaGrupo : public DbTest
{
};

TEST(EmpresaRecord, ValidateMessagesInOrder)
{
    cEmpresa e;
    e.SetNombre("ACME"); // a name alone is not enough: the state comes first
    EXPECT_EQ(RaisedText([&] { e.Validate(); }), "No ha especificado el Estado");
    e.EstadoID = 21;
    EXPECT_EQ(RaisedText([&] { e.Validate(); }), "No ha especificado el Municipio");
    e.MunicipioID = 1;
    EXPECT_EQ(RaisedText([&] { e.Validate(); }), "No ha especificado la Colonia");
    e.ColoniaID = 1;
    e.SetNombre("");
    EXPECT_EQ(RaisedText([&] { e.Validate(); }), "No ha especificado el nombre del Empresa");
    e.SetNombre("ACME");
    EXPECT_EQ(RaisedText([&] { e.Validate(); }), "No ha especificado la Calle");
    e.SetCalle("REFORMA");
    EXPECT_EQ(RaisedText([&] { e.Validate(); }), "No ha especificado el No. Exterior");
    e.SetNoExterior("1");
    EXPECT_TRUE(e.Validate());

    cGrupo g;
    g.SetHoraPago("10:00");
    EXPECT_EQ(RaisedText([&] { g.Validate(); }), "No ha especificado la Sucursal");
    g.SucursalID = 1;
    EXPECT_EQ(RaisedText([&] { g.Validate(); }), "No ha especificado el Nombre del Grupo");
    g.SetNombre("LAS ABEJAS");
    g.SetHoraPago("");
    EXPECT_EQ(RaisedText([&] { g.Validate(); }), "No ha especificado la Hora de Pago");
}

TEST_F(EmpresaGrupo, CompanyInsertLoadUpdateDelete)
{
    EchoCapture echo;
    cEmpresa e;
    e.EstadoID = 21;
    e.MunicipioID = 1;
    e.ColoniaID = 2;
    e.SetNombre(Latin1("PANADERÍA LA O'HIGGINS").c_str());
    e.SetCalle("CALLE 16 SUR");
    e.SetNoExterior("1502");
    e.SetNoInterior("A");
    e.SetEntreCalles("15 Y 17 OTE.");
    e.SetReferenciaDomicilio("TOLDO ROJO");
    e.CodigoPostal = 72530;
    e.Insert();
    ASSERT_GT(e.EmpresaID, 5);
    EXPECT_EQ(echo.Commands().back(), Latin1("select iempresa(21, 1, 2, 'PANADERÍA LA O''HIGGINS', 'CALLE 16 SUR', '1502', "
                                             "'A', '15 Y 17 OTE.', 'TOLDO ROJO', 72530);"));

    cEmpresa back;
    back.EmpresaID = e.EmpresaID;
    back.Load();
    EXPECT_EQ(echo.Commands().back(), "SELECT * FROM sempresa(" + std::to_string(e.EmpresaID) + ");");
    EXPECT_EQ(std::string(back.Nombre), Latin1("PANADERÍA LA O'HIGGINS"));
    EXPECT_EQ(back.ColoniaID, 2);
    EXPECT_EQ(back.CodigoPostal, 72530);
    EXPECT_STREQ(back.ReferenciaDomicilio, "TOLDO ROJO");
    cEmpresa copy;
    copy.CopyFrom(back);
    EXPECT_STREQ(copy.NoInterior, "A");

    back.SetNoInterior("B");
    back.Update();
    EXPECT_EQ(echo.Commands().back(),
              "select uempresa(" + std::to_string(e.EmpresaID) +
                  Latin1(", 21, 1, 2, 'PANADERÍA LA O''HIGGINS', 'CALLE 16 SUR', '1502', 'B', '15 Y 17 OTE.', "
                         "'TOLDO ROJO',  72530);"));

    back.Delete();
    EXPECT_EQ(echo.Commands().back(), "SELECT * from dempresa(" + std::to_string(e.EmpresaID) + ");");
    cEmpresa gone;
    gone.EmpresaID = e.EmpresaID;
    gone.Load();
    EXPECT_EQ(gone.NotFound, 1);

    echo.Clear();
    cEmpresa none;
    none.Delete(); // id 0
    EXPECT_EQ(echo.Text(), "");
}

TEST_F(EmpresaGrupo, CompaniesTheDatabaseKeeps)
{
    // An employer of clients stays; company 1 ("no employer") stays too.
    cEmpresa sep;
    sep.EmpresaID = 2;
    EXPECT_EQ(RaisedText([&] { sep.Delete(); }), "La empresa es el empleo de clientes; no se puede eliminar");
    RollbackTransaction();
    cEmpresa none;
    none.EmpresaID = 1;
    none.Load();
    EXPECT_STREQ(none.Nombre, "SIN EMPRESA");
    EXPECT_EQ(RaisedText([&] { none.Delete(); }), Latin1("La empresa 1 está reservada (sin empresa) y no se elimina"));
    RollbackTransaction();

    // The address is one chain, and one name is one company.
    cEmpresa bad;
    bad.EstadoID = 21;
    bad.MunicipioID = 1;
    bad.ColoniaID = 20; // a neighbourhood of Mexico City
    bad.SetNombre("OTRA");
    bad.SetCalle("X");
    bad.SetNoExterior("1");
    EXPECT_EQ(RaisedText([&] { bad.Insert(); }), "La colonia no pertenece al municipio del domicilio");
    RollbackTransaction();
    bad.ColoniaID = 1;
    bad.SetNombre(Latin1("textiles del valle, s.a. de c.v.").c_str());
    EXPECT_EQ(RaisedText([&] { bad.Insert(); }), Latin1("La empresa textiles del valle, s.a. de c.v. ya existe"));
    RollbackTransaction();

    // A client's employer must exist.
    cCliente c;
    FillPersona(c);
    c.EmpresaID = 999;
    EXPECT_EQ(RaisedText([&] { c.Insert(); }), "No existe la empresa indicada");
    RollbackTransaction();
}

TEST_F(EmpresaGrupo, GroupsWriteNothingToTheEcho)
{
    EchoCapture echo;
    cGrupo g;
    g.SucursalID = 1;
    g.SetNombre("LAS ABEJAS DE ATLIXCO");
    g.NoIntegrantes = 2;
    g.SetHoraPago("09:30");
    g.Insert();
    ASSERT_GT(g.GrupoID, 2);
    cGrupo back;
    back.GrupoID = g.GrupoID;
    back.Load();
    EXPECT_STREQ(back.Nombre, "LAS ABEJAS DE ATLIXCO");
    EXPECT_EQ(back.NoIntegrantes, 2);
    EXPECT_STREQ(back.HoraPago, "09:30");
    back.SetNombre("LAS ABEJAS");
    back.Update();
    cGrupo twin;
    twin.SucursalID = 1;
    twin.SetNombre("las abejas");
    twin.SetHoraPago("10:00");
    EXPECT_EQ(RaisedText([&] { twin.Insert(); }), "El grupo las abejas ya existe"); // not echoed either
    RollbackTransaction();
    back.Delete();
    EXPECT_EQ(echo.Text(), "");

    cGrupo gone;
    gone.GrupoID = g.GrupoID;
    gone.Load();
    EXPECT_EQ(gone.NotFound, 1);

    cGrupo none;
    none.GrupoID = 1;
    none.Load();
    EXPECT_STREQ(none.Nombre, "SIN GRUPO");
    EXPECT_EQ(RaisedText([&] { none.Delete(); }), Latin1("El grupo 1 está reservado (sin grupo) y no se elimina"));
    RollbackTransaction();
}

TEST_F(EmpresaGrupo, MembersNeedARealClientAndGroup)
{
    cGrupo g;
    g.SucursalID = 1;
    g.SetNombre("SOLIDARIAS DE CHOLULA");
    g.SetHoraPago("11:00");
    g.Insert();

    EchoCapture echo;
    cIntegrante first;
    first.ClienteID = 3;
    first.GrupoID = g.GrupoID;
    first.NoIntegrante = 1;
    first.Marca = 1;
    first.Modified = 1;
    first.Insert();
    ASSERT_GT(first.IntegranteID, 0);

    // The next row's key found no client: the record still holds the previous member's client. The database
    // refuses it rather than making the same client a member twice; a client 0 is refused as well.
    cIntegrante& next = first;
    next.NoIntegrante = 2;
    next.Modified = 1;
    EXPECT_EQ(RaisedText([&] { next.Insert(); }), "El cliente 3 ya es integrante del grupo");
    RollbackTransaction();
    struct { int cliente, grupo; const char* message; } refused[] = {
        {0, g.GrupoID, "No ha especificado el cliente del integrante"},
        {999999, g.GrupoID, "El cliente 999999 no existe"},
        {1, g.GrupoID, "El cliente 1 no existe"},
        {4, 0, "No ha especificado el grupo del integrante"},
        {4, 1, "El grupo 1 no existe"},
    };
    for (const auto& r : refused) {
        cIntegrante m;
        m.ClienteID = r.cliente;
        m.GrupoID = r.grupo;
        m.Modified = 1;
        EXPECT_EQ(RaisedText([&] { m.Insert(); }), r.message);
        RollbackTransaction();
    }

    cIntegrante second;
    second.ClienteID = 4;
    second.GrupoID = g.GrupoID;
    second.NoIntegrante = 2;
    second.Modified = 1;
    second.Insert();
    second.Marca = 1;
    second.Modified = 1;
    second.Update();
    EXPECT_EQ(echo.Text(), ""); // memberships are not echoed

    RunQuery("select * from sintegrantesgrupo(%i,%i);", g.GrupoID, 0);
    ASSERT_EQ(ResultRows(), 2);
    EXPECT_EQ(ResultInt(0, 1), 1);
    EXPECT_EQ(std::string(ResultValue(0, 3)), Latin1("PEÑA RAMÍREZ JOSÉ LUIS"));
    EXPECT_EQ(ResultInt(1, 4), 1);
    RunQuery("select * from sintegrante(%i);", second.IntegranteID);
    cIntegrante back;
    back.ReadRow(0);
    EXPECT_EQ(back.ClienteID, 4);
    EXPECT_EQ(back.Marca, 1);

    // Only "1" reads as marked.
    RunCommand("select 1, 2, 3, 4, 't';", Echo::None);
    back.ReadRow(0);
    EXPECT_EQ(back.Marca, 0);

    // The group of a member found by the client search, by name or id.
    RunQuery("SELECT * from sgrupobusqueda('%s');", "mujeres emprendedoras del centro");
    ASSERT_EQ(ResultRows(), 1);
    EXPECT_EQ(ResultInt(0, 0), 2);
    RunQuery("SELECT * from sgrupobusqueda('%s');", "");
    EXPECT_EQ(ResultRows(), 0);
    // Only the members marked.
    RunQuery("select * from sintegrantesgrupo(%i,%i);", 2, 1);
    EXPECT_EQ(ResultRows(), 3);

    // A group goes with its memberships.
    g.Delete();
    EXPECT_EQ(AdminScalar("select count(*) from integrante where grupoid = " + std::to_string(g.GrupoID)), "0");
}
