// Employer companies, solidarity groups and their members against the database.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <thread>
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

    // The group of a member found by the client search, by its name.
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

// A stored membership is that client's place in that group: loans and group payments find their member
// through it. A direct call cannot move it to another group or put another client in it, whether a loan
// names it or not; its number and mark still change, as the group editor saves them.
TEST_F(EmpresaGrupo, AMembershipKeepsItsGroupAndClient)
{
    const std::string prestamo =
        AdminScalar("SELECT integranteid FROM prestamo WHERE grupoid > 1 AND integranteid > 0 ORDER BY prestamoid LIMIT 1");
    ASSERT_NE(prestamo, "") << "the demo has group loans";
    cIntegrante deUnPrestamo;
    deUnPrestamo.IntegranteID = std::stoi(prestamo);
    deUnPrestamo.Load();
    ASSERT_GT(deUnPrestamo.GrupoID, 1);

    cGrupo g;
    g.SucursalID = 1;
    g.SetNombre("LAS GARZAS DE SAN PEDRO");
    g.SetHoraPago("12:00");
    g.Insert();
    cIntegrante sinPrestamo;
    sinPrestamo.ClienteID = 9;
    sinPrestamo.GrupoID = g.GrupoID;
    sinPrestamo.NoIntegrante = 1;
    sinPrestamo.Modified = 1;
    sinPrestamo.Insert();

    const int otroGrupo = deUnPrestamo.GrupoID == 2 ? 3 : 2;
    struct Caso
    {
        const cIntegrante* miembro;
        int cliente, grupo;
        std::string mensaje;
    } casos[] = {
        {&deUnPrestamo, deUnPrestamo.ClienteID, otroGrupo, "no pertenece al grupo " + std::to_string(otroGrupo)},
        {&deUnPrestamo, 9, deUnPrestamo.GrupoID, "no es el cliente 9"},
        {&deUnPrestamo, 9, g.GrupoID, "no pertenece al grupo " + std::to_string(g.GrupoID)},
        {&sinPrestamo, 9, otroGrupo, "no pertenece al grupo " + std::to_string(otroGrupo)},
        {&sinPrestamo, 16, g.GrupoID, "no es el cliente 16"},
    };
    for (const Caso& c : casos) {
        const std::string id = std::to_string(c.miembro->IntegranteID);
        SCOPED_TRACE(id + " -> " + std::to_string(c.cliente) + "/" + std::to_string(c.grupo));
        const std::string fila = "SELECT clienteid || ':' || grupoid || ':' || nointegrante || ':' || marca FROM "
                                 "integrante WHERE integranteid = " + id;
        const std::string antes = AdminScalar(fila);
        cIntegrante m;
        m.IntegranteID = c.miembro->IntegranteID;
        m.ClienteID = c.cliente;
        m.GrupoID = c.grupo;
        m.NoIntegrante = 7;
        m.Marca = 1;
        m.Modified = 1;
        EXPECT_EQ(RaisedText([&] { m.Update(); }), "El integrante " + id + " " + c.mensaje);
        RollbackTransaction();
        EXPECT_EQ(AdminScalar(fila), antes);
    }

    cIntegrante mismo;
    mismo.IntegranteID = deUnPrestamo.IntegranteID;
    mismo.ClienteID = deUnPrestamo.ClienteID;
    mismo.GrupoID = deUnPrestamo.GrupoID;
    mismo.NoIntegrante = 7;
    mismo.Marca = 0;
    mismo.Modified = 1;
    mismo.Update();
    EXPECT_EQ(AdminScalar("SELECT clienteid || ':' || grupoid || ':' || nointegrante || ':' || marca FROM integrante "
                          "WHERE integranteid = " + prestamo),
              std::to_string(deUnPrestamo.ClienteID) + ":" + std::to_string(deUnPrestamo.GrupoID) + ":7:0");
}

// A group or company name is one name whatever its letter case and the blanks at its ends: it is stored
// without them and a twin that only differs by them is refused, as a new one or as another's new name.
TEST_F(EmpresaGrupo, ANameIsTheSameWithBlanksAtItsEnds)
{
    struct Caso
    {
        int id; // 0: a new one
        const char* nombre;
        const char* mensaje;
    };
    const Caso grupos[] = {
        {0, "COMERCIANTES DEL PORTAL ", "El grupo COMERCIANTES DEL PORTAL ya existe"},
        {0, "  comerciantes del portal", "El grupo comerciantes del portal ya existe"},
        {2, " COMERCIANTES DEL PORTAL  ", "El grupo COMERCIANTES DEL PORTAL ya existe"},
    };
    for (const Caso& c : grupos) {
        SCOPED_TRACE(std::string("[") + c.nombre + "]");
        cGrupo g;
        g.GrupoID = c.id;
        if (c.id) g.Load();
        g.SucursalID = 1;
        g.SetNombre(c.nombre);
        g.SetHoraPago("10:00");
        EXPECT_EQ(RaisedText([&] { c.id ? g.Update() : g.Insert(); }), c.mensaje);
        RollbackTransaction();
    }
    const Caso empresas[] = {
        {0, "TEXTILES DEL VALLE, S.A. DE C.V. ", "La empresa TEXTILES DEL VALLE, S.A. DE C.V. ya existe"},
        {0, " textiles del valle, s.a. de c.v.", "La empresa textiles del valle, s.a. de c.v. ya existe"},
        {6, "TEXTILES DEL VALLE, S.A. DE C.V.   ", "La empresa TEXTILES DEL VALLE, S.A. DE C.V. ya existe"},
    };
    for (const Caso& c : empresas) {
        SCOPED_TRACE(std::string("[") + c.nombre + "]");
        cEmpresa e;
        e.EmpresaID = c.id;
        if (c.id) e.Load();
        e.EstadoID = 21;
        e.MunicipioID = 1;
        e.ColoniaID = 1;
        e.SetNombre(c.nombre);
        e.SetCalle("REFORMA");
        e.SetNoExterior("1");
        EXPECT_EQ(RaisedText([&] { c.id ? e.Update() : e.Insert(); }), c.mensaje);
        RollbackTransaction();
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM grupo"), "3");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM empresa"), "6");
    EXPECT_EQ(AdminScalar("SELECT nombre FROM grupo WHERE grupoid = 2"), "MUJERES EMPRENDEDORAS DEL CENTRO");

    // A new name is stored without the blanks at its ends, and the table holds no twin however it is written.
    cGrupo g;
    g.SucursalID = 1;
    g.SetNombre("  LAS GARZAS ");
    g.SetHoraPago("10:00");
    g.Insert();
    cEmpresa e;
    e.EstadoID = 21;
    e.MunicipioID = 1;
    e.ColoniaID = 1;
    e.SetNombre(" TALLER MORALES  ");
    e.SetCalle("AV. 3 PTE.");
    e.SetNoExterior("9");
    e.Insert();
    EXPECT_EQ(AdminScalar("SELECT '[' || nombre || ']' FROM grupo WHERE grupoid = " + std::to_string(g.GrupoID)),
              "[LAS GARZAS]");
    EXPECT_EQ(AdminScalar("SELECT '[' || nombre || ']' FROM empresa WHERE empresaid = " + std::to_string(e.EmpresaID)),
              "[TALLER MORALES]");
    PGconn* owner = OpenConnection(true);
    for (const char* sql : {"INSERT INTO grupo (sucursalid, nombre) VALUES (1, 'las garzas ')",
                            "INSERT INTO empresa (nombre) VALUES (' Taller Morales')"})
        EXPECT_EQ(ExecOn(owner, sql).rfind("ERROR: duplicate key", 0), 0u) << sql;
    PQfinish(owner);
}

// Two users save the same new name at once, one of them with blanks around it: the second save waits for the
// first and, once it commits, is refused with the same message as a name already stored.
TEST_F(EmpresaGrupo, TwoUsersSavingTheSameNameAtOnce)
{
    struct Caso
    {
        const char* primero;
        std::function<void()> segundo;
        const char* mensaje;
        const char* cuenta;
    } casos[] = {
        {"SELECT igrupo(1, 'LAS GARZAS', 0, '10:00')",
         [] {
             cGrupo g;
             g.SucursalID = 1;
             g.SetNombre(" las garzas ");
             g.SetHoraPago("10:00");
             g.Insert();
         },
         "El grupo las garzas ya existe", "SELECT count(*) FROM grupo WHERE upper(nombre) = 'LAS GARZAS'"},
        {"SELECT iempresa(21, 1, 1, 'TALLER MORALES', 'AV. 3 PTE.', '9', '', '', '', 72000)",
         [] {
             cEmpresa e;
             e.EstadoID = 21;
             e.MunicipioID = 1;
             e.ColoniaID = 1;
             e.SetNombre("taller morales  ");
             e.SetCalle("REFORMA");
             e.SetNoExterior("1");
             e.Insert();
         },
         "La empresa taller morales ya existe", "SELECT count(*) FROM empresa WHERE upper(nombre) = 'TALLER MORALES'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.primero);
        PGconn* otro = OpenConnection();
        ASSERT_EQ(ExecOn(otro, "BEGIN"), "");
        ASSERT_EQ(ExecOn(otro, c.primero).rfind("ERROR", 0), std::string::npos);
        std::string rechazo;
        std::thread segundo([&] { rechazo = RaisedText(c.segundo); });
        const bool espera = WaitsOnLock(SessionConnection);
        ExecOn(otro, "COMMIT");
        segundo.join();
        PQfinish(otro);
        if (!rechazo.empty()) RollbackTransaction();
        EXPECT_TRUE(espera) << "the second save waits for the first";
        EXPECT_EQ(rechazo, c.mensaje);
        EXPECT_EQ(AdminScalar(c.cuenta), "1");
    }
}

// A database whose names were unique only as typed may hold names with blanks at their ends and twins that
// differ only by them. Installed over it, the schema trims the names, gives each later twin its id so that
// the lists tell them apart, and from then on keys the names without the blanks.
TEST_F(EmpresaGrupo, AnUpgradeTrimsTheNamesAndTellsTwinsApart)
{
    AdminExec("DROP INDEX grupo_nombre; CREATE UNIQUE INDEX grupo_nombre ON grupo (upper(nombre));"
              "DROP INDEX empresa_nombre; CREATE UNIQUE INDEX empresa_nombre ON empresa (upper(nombre));"
              "INSERT INTO grupo (grupoid, sucursalid, nombre) VALUES (901, 1, 'COMERCIANTES DEL PORTAL '),"
              " (902, 1, ' las garzas'), (903, 1, 'LAS GARZAS  '), (904, 1, '" + std::string(50, 'X') + " ');"
              "INSERT INTO grupo (grupoid, sucursalid, nombre) VALUES (905, 1, '" + std::string(50, 'X') + "');"
              "INSERT INTO empresa (empresaid, nombre) VALUES (901, 'TEXTILES DEL VALLE, S.A. DE C.V.  '),"
              " (902, ' TALLER MORALES');");
    ASSERT_TRUE(InstallOver());
    EXPECT_EQ(AdminScalar("SELECT string_agg(grupoid || '[' || nombre || ']', ',' ORDER BY grupoid) FROM grupo "
                          "WHERE grupoid IN (3, 901, 902, 903)"),
              "3[COMERCIANTES DEL PORTAL],901[COMERCIANTES DEL PORTAL (901)],902[las garzas],903[LAS GARZAS (903)]");
    // A long name gives way to the id at its end.
    EXPECT_EQ(AdminScalar("SELECT string_agg(nombre, ',' ORDER BY grupoid) FROM grupo WHERE grupoid IN (904, 905)"),
              std::string(50, 'X') + "," + std::string(45, 'X') + " (905)");
    EXPECT_EQ(AdminScalar("SELECT string_agg(empresaid || '[' || nombre || ']', ',' ORDER BY empresaid) FROM empresa "
                          "WHERE empresaid IN (3, 901, 902)"),
              "3[TEXTILES DEL VALLE, S.A. DE C.V.],901[TEXTILES DEL VALLE, S.A. DE C.V. (901)],902[TALLER MORALES]");
    PGconn* owner = OpenConnection(true);
    for (const char* sql : {"INSERT INTO grupo (sucursalid, nombre) VALUES (1, 'LAS GARZAS ')",
                            "INSERT INTO empresa (nombre) VALUES ('taller morales ')"})
        EXPECT_EQ(ExecOn(owner, sql).rfind("ERROR: duplicate key", 0), 0u) << sql;
    PQfinish(owner);
}

// The group list's search sends the chosen client's group text, which is a group's name: the group by that
// name alone, never the group whose id the text happens to spell.
TEST_F(EmpresaGrupo, TheSearchFindsTheGroupByItsNameOnly)
{
    cGrupo g;
    g.SucursalID = 1;
    g.SetNombre("2");
    g.SetHoraPago("10:00");
    g.Insert();
    ASSERT_NE(g.GrupoID, 2);
    const std::string dos = std::to_string(g.GrupoID);
    struct
    {
        const char* texto;
        std::string grupos;
    } casos[] = {
        {"2", dos},
        {" 2 ", dos},
        {"3", ""},
        {"mujeres emprendedoras del centro ", "2"},
        {"", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("[") + c.texto + "]");
        EXPECT_EQ(AdminScalar(std::string("SELECT coalesce(string_agg(grupoid::text, ','), '') FROM sgrupobusqueda('") +
                              c.texto + "')"),
                  c.grupos);
    }
}
