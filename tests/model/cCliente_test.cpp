// The client file record against the database: validation order, the command texts, a full round trip,
// numbering without races, the withdrawal reason, status rules and the change log.
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include "ClienteSupport.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "model/cCliente.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

namespace {

// The insert and update texts exactly as the client file sends them (runs of nine blanks included).
const char* const kInsertFormat =
    "select * from icliente( %i, '%-3.3s', '%-3.3s', %i, %i, %i, %i, %i,         %i, %i, %i, %i, %i, %i, %li, %i, %i, %i,         %i, %li, %i, %i, %i, %li, '%s', '%s', '%s',         '%s', '%s', '%s', '%s', '%s', '%s', '%s', %i, '%s', '%s',         '%s', '%s', '%s', '%s', '%s', '%s', '%s', %li, %i, '%s', %f, %f, %f,         %i, '%s', '%s', '%s', '%s', %f, %i, %i,         '%s', '%s', '%s', '%s', '%s', '%s');";
const char* const kUpdateFormat =
    "select * from ucliente(%li, %i, '%-3.3s', '%-3.3s', %i, %i, %i, %i, %i,         %i, %i, %i, %i, %i, %i, %li, %i, %i, %i,         %i, %li, %i, %i, %i, %li, '%s', '%s', '%s',         '%s', '%s', '%s', '%s', '%s', '%s', '%s', %i, '%s', '%s',         '%s', '%s', '%s', '%s', '%s', '%s', '%s', %li, %i, '%s', %f, %f, %f,         %i, '%s', '%s', '%s', '%s', %f, %i, %i,         '%s', '%s', '%s', '%s', '%s', '%s', %i);";

// The insert and update of a record's values, formatted here as the client file formats them, so a test can
// send values the record's own checks would stop.
std::string InsertCommand(const cCliente& c)
{
    return FormatCommand(
        kInsertFormat, c.SucursalID, c.Promotor, c.Usuario, c.MedioSeEnteroID, c.MotivoIngresoID, c.MunicipioNacID,
        c.EstadoNacID, c.TipoViviendaID, c.RegimenBienesID, c.EstadoCivilID, c.TipoClienteID, c.PersonaID,
        c.EstatusClienteID, c.LocalidadID, c.ColoniaID, c.MunicipioID, c.EstadoID, c.OcupacionID, c.NivelEstudioID,
        c.ClienteConyugeID, c.EmpresaID, c.OcupacionConyugeID, c.EmpresaConyugeID, c.NoSolicitud,
        c.FechaSolicitud.TextoSQL, c.Clave, c.Nombre, c.Paterno, c.Materno, c.TelefonoCasa, c.TelefonoTrabajo,
        c.Celular, c.TelefonoRecados, c.FechaNacimiento.TextoSQL, c.Edad, c.RFC, c.CURP, c.IFE, c.Correo, c.Calle,
        c.NoExterior, c.NoInterior, c.EntreCalles, c.ReferenciaDomicilio, c.CodigoPostal, c.Sexo, c.TiempoVivienda,
        c.IngresoMensual, c.IngresoExtra, c.GastoMensual, c.DependientesEconomicos, c.EdadesDependientes,
        c.NombreConyuge, c.PaternoConyuge, c.MaternoConyuge, c.CompromisoAhorro, c.PeriodoAhorro, c.NegocioPropio,
        c.HorarioTrabajo, c.HorarioDomicilio, c.Puesto, c.PuestoConyuge, c.Observaciones, c.RazonSocial);
}

std::string UpdateCommand(const cCliente& u, int32_t motivoBaja)
{
    return FormatCommand(
        kUpdateFormat, u.ClienteID, u.SucursalID, u.Promotor, u.Usuario, u.MedioSeEnteroID, u.MotivoIngresoID,
        u.MunicipioNacID, u.EstadoNacID, u.TipoViviendaID, u.RegimenBienesID, u.EstadoCivilID, u.TipoClienteID,
        u.PersonaID, u.EstatusClienteID, u.LocalidadID, u.ColoniaID, u.MunicipioID, u.EstadoID, u.OcupacionID,
        u.NivelEstudioID, u.ClienteConyugeID, u.EmpresaID, u.OcupacionConyugeID, u.EmpresaConyugeID, u.NoSolicitud,
        u.FechaSolicitud.TextoSQL, u.Clave, u.Nombre, u.Paterno, u.Materno, u.TelefonoCasa, u.TelefonoTrabajo,
        u.Celular, u.TelefonoRecados, u.FechaNacimiento.TextoSQL, u.Edad, u.RFC, u.CURP, u.IFE, u.Correo, u.Calle,
        u.NoExterior, u.NoInterior, u.EntreCalles, u.ReferenciaDomicilio, u.CodigoPostal, u.Sexo, u.TiempoVivienda,
        u.IngresoMensual, u.IngresoExtra, u.GastoMensual, u.DependientesEconomicos, u.EdadesDependientes,
        u.NombreConyuge, u.PaternoConyuge, u.MaternoConyuge, u.CompromisoAhorro, u.PeriodoAhorro, u.NegocioPropio,
        u.HorarioTrabajo, u.HorarioDomicilio, u.Puesto, u.PuestoConyuge, u.Observaciones, u.RazonSocial, motivoBaja);
}

// icliente with literal values, for other connections.
std::string InsertSql(int estatus, int noSolicitud, const std::string& clave, const std::string& paterno)
{
    return "select icliente(1, 'ADM', 'ADM', 1, 1, 1, 21, 1, 1, 1, 1, 1, " + std::to_string(estatus) +
           ", 1, 1, 1, 21, 2, 3, 0, 0, 0, 0, " + std::to_string(noSolicitud) + ", '2026-12-14', '" + clave +
           "', 'NOMBRE', '" + paterno +
           "', '', '', '', '', '', '1990-01-01', 36, 'RFC', 'CURP', 'IFE', '', 'CALLE', '1', '', '', '', 72000, 0, "
           "'', 0, 0, 0, 0, '', '', '', '', 0, 0, 0, '', '', '', '', '', '')";
}

struct Outcome
{
    bool ok = false;
    std::string value; // the new id, or the server's message
};

Outcome Exec(PGconn* conn, const std::string& sql)
{
    PGresult* r = PQexec(conn, sql.c_str());
    Outcome o;
    o.ok = PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK;
    if (o.ok) o.value = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    else o.value = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : "";
    PQclear(r);
    return o;
}

std::string Scalar(const std::string& sql)
{
    RunCommand(sql, Echo::None);
    std::string v = ResultValue(0, 0);
    SetSessionResult(nullptr);
    return v;
}

// The texts a file requires, each with the message it is missing with: blanks only are missing too.
struct RequiredText
{
    const char* message;
    void (cCliente::*set)(const char*);
    const char* column;
};
const RequiredText kRequiredTexts[] = {
    {"No ha especificado el Apellido Paterno", &cCliente::SetPaterno, "paterno"},
    {"No ha especificado el Nombre", &cCliente::SetNombre, "nombre"},
    {"No ha especificado la CURP", &cCliente::SetCURP, "curp"},
    {"No ha especificado la Calle", &cCliente::SetCalle, "calle"},
    {"No ha especificado el Numero Exterior", &cCliente::SetNoExterior, "noexterior"},
    {"No ha especificado el RFC", &cCliente::SetRFC, "rfc"},
    {"No ha especificado el No. de IFE", &cCliente::SetIFE, "ife"},
};

} // namespace

using ClienteTest = DbTest;

TEST(ClienteRecord, ValidateMessagesInOrder)
{
    cCliente c;
    struct Step { std::function<void()> set; const char* next; };
    std::vector<Step> steps = {
        {[] {}, "No ha especificado el Promotor"},
        {[&] { c.SetPromotor("ADM"); }, "No ha especificado la Sucursal"},
        {[&] { c.SucursalID = 1; }, "No ha especificado el Tipo de Persona"},
        {[&] { c.PersonaID = 1; }, "No ha especificado el Estatus para la Solicitud"},
        {[&] { c.EstatusClienteID = 1; }, "No ha especificado la Ocupacion, Actividad o Giro"},
        {[&] { c.OcupacionID = 2; }, "No ha especificado el Apellido Paterno"},
        {[&] { c.SetPaterno("SOLIS"); }, "No ha especificado el Nombre"},
        {[&] { c.SetNombre("ELENA"); c.SetRFC("X"); }, "No ha especificado la CURP"},
        {[&] { c.SetCURP("X"); c.SetRFC(""); }, "No ha especificado la Calle"},
        {[&] { c.SetCalle("X"); }, "No ha especificado el Numero Exterior"},
        // RFC is asked after the street even though CURP is set.
        {[&] { c.SetNoExterior("1"); }, "No ha especificado el RFC"},
        {[&] { c.SetRFC("X"); }, "No ha especificado el No. de IFE"},
        {[&] { c.SetIFE("X"); }, "No ha especificado el Estado de Nacimiento"},
        {[&] { c.EstadoNacID = 21; }, "No ha especificado el Municipio de Nacimiento"},
        {[&] { c.MunicipioNacID = 1; }, "No ha especificado el Estado"},
        {[&] { c.EstadoID = 21; }, "No ha especificado el Municipio"},
        {[&] { c.MunicipioID = 1; }, "No ha especificado la Colonia"},
        {[&] { c.ColoniaID = 1; }, "No ha especificado la Localidad"},
        {[&] { c.LocalidadID = 1; }, "No ha especificado el Tipo de Cliente"},
        {[&] { c.TipoClienteID = 1; }, "No ha especificado el Motivo de Ingreso"},
        {[&] { c.MotivoIngresoID = 1; }, "No ha especificado el Medio por el que se Entero"},
        {[&] { c.MedioSeEnteroID = 1; }, ""},
    };
    for (const Step& s : steps) {
        s.set();
        EXPECT_EQ(RaisedText([&] { c.Validate(); }), s.next);
    }
}

TEST(ClienteRecord, ABlankOnlyTextIsMissing)
{
    cCliente c;
    FillPersona(c);
    c.SetPromotor("   ");
    EXPECT_EQ(RaisedText([&] { c.Validate(); }), "No ha especificado el Promotor");
    for (const RequiredText& k : kRequiredTexts) {
        FillPersona(c);
        (c.*k.set)(" ");
        EXPECT_EQ(RaisedText([&] { c.Validate(); }), k.message) << k.column;
        (c.*k.set)(" X ");
        EXPECT_EQ(RaisedText([&] { c.Validate(); }), "") << k.column << ": a text among blanks is there";
    }
}

TEST(ClienteRecord, ClearCopyAndBuffers)
{
    cCliente c;
    EXPECT_STREQ(c.FechaSolicitud.Texto, "01/01/1900");
    EXPECT_STREQ(c.FechaNacimiento.TextoSQL, "1900-01-01");
    EXPECT_EQ(c.Modified, 0);
    EXPECT_EQ(c.NotFound, 0);
    FillPersona(c);
    c.MotivoBajaID = 3;
    c.SiguienteSolicitud = 41;
    CopyBounded(c.SiguienteClave, "001-000041");
    cCliente copy;
    copy.CopyFrom(c);
    EXPECT_STREQ(copy.Paterno, "SOLIS");
    EXPECT_EQ(copy.MotivoBajaID, 3);
    EXPECT_EQ(copy.NotFound, 1);
    EXPECT_EQ(copy.Modified, 1);
    EXPECT_EQ(copy.SiguienteSolicitud, 0); // the buffers are not copied
    EXPECT_STREQ(copy.SiguienteClave, "");
    c.Clear();
    EXPECT_EQ(c.MotivoBajaID, 0);
    EXPECT_STREQ(c.Paterno, "");
    EXPECT_EQ(c.SiguienteSolicitud, 41); // Clear leaves them alone
    EXPECT_STREQ(c.SiguienteClave, "001-000041");
    // A remark of 255 characters keeps 254 and never reaches the next field.
    std::string remark(255, 'R');
    c.SetObservaciones(remark.c_str());
    EXPECT_EQ(std::string(c.Observaciones).size(), 254u);
    EXPECT_STREQ(c.RazonSocial, "");
}

TEST_F(ClienteTest, CommandTextsAreExactlyTheFilesOnes)
{
    EchoCapture echo;
    cCliente c;
    FillPersona(c);
    c.SetPromotor("AB"); // sent blank-padded to three
    c.Insert();
    ASSERT_GT(c.ClienteID, 9);
    std::string expected = InsertCommand(c);
    EXPECT_EQ(echo.Commands().back(), expected);
    EXPECT_NE(expected.find("'AB ', 'ADM'"), std::string::npos);

    cCliente u;
    u.ClienteID = c.ClienteID;
    u.Load();
    EXPECT_EQ(echo.Commands().back(), "SELECT * FROM scliente(" + std::to_string(c.ClienteID) + ");");
    EXPECT_STREQ(u.Promotor, "AB"); // stored without the padding
    u.SetTelefonoCasa("2221000000");
    u.MotivoBajaID = 0;
    u.Update();
    expected = UpdateCommand(u, 0);
    EXPECT_EQ(echo.Commands().back(), expected);
    EXPECT_EQ(expected.substr(expected.size() - 6), "', 0);"); // the withdrawal reason is the 66th value

    // The next-number operations echo bare.
    echo.Clear();
    c.NextSolicitud();
    c.NextClave();
    c.LoadMotivoBaja();
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"select fnosolicitudsiguiente();", "select fclaveclientesiguiente(1);",
                                                       "select fultimomotivobajaid(" + std::to_string(c.ClienteID) + ");"}));
}

TEST_F(ClienteTest, EveryFieldRoundTripsWithAccentsAndApostrophes)
{
    cCliente c;
    FillPersona(c, Latin1("O'HIGGINS").c_str(), Latin1("JOSÉ MARÍA").c_str());
    c.SetMaterno(Latin1("NÚÑEZ").c_str());
    c.SetTelefonoCasa("2221112233");
    c.SetTelefonoTrabajo("2224445566");
    c.SetCelular("2227778899");
    c.SetTelefonoRecados("2220001122");
    c.SetCorreo("jm.ohiggins@correo.mx");
    c.SetNoInterior("3-B");
    c.SetEntreCalles(Latin1("AV. JUÁREZ Y 'LA PAZ'").c_str());
    c.SetReferenciaDomicilio(Latin1("PORTÓN CAFÉ; ¿NO?").c_str());
    c.SetTiempoVivienda(Latin1("5 AÑOS").c_str());
    c.IngresoMensual = 15234.5;
    c.IngresoExtra = 1000.25;
    c.GastoMensual = 9876.54;
    c.DependientesEconomicos = 2;
    c.SetEdadesDependientes("5,9");
    c.SetNombreConyuge(Latin1("ÁNGELA").c_str());
    c.SetPaternoConyuge("D'ANGELO");
    c.SetMaternoConyuge("RUIZ");
    c.CompromisoAhorro = 350.75;
    c.PeriodoAhorro = 15;
    c.NegocioPropio = 1;
    c.SetHorarioTrabajo("9:00-18:00");
    c.SetHorarioDomicilio("19:00-8:00");
    c.SetPuesto(Latin1("JEFE DE ALMACÉN").c_str());
    c.SetPuestoConyuge("ENFERMERA");
    c.SetObservaciones(Latin1("Cliente referido por la socia Peña; dice \"¡gracias!\"").c_str());
    c.SetRazonSocial("");
    c.EstadoCivilID = 2;
    c.RegimenBienesID = 2;
    c.TipoViviendaID = 2;
    c.NivelEstudioID = 6;
    c.OcupacionConyugeID = 10;
    c.ClienteConyugeID = 4;
    c.SetFechaNacimiento(cFecha().Set(1984, 2, 29));
    c.Insert();
    ASSERT_GT(c.ClienteID, 9);

    cCliente back;
    back.ClienteID = c.ClienteID;
    back.Load();
    ASSERT_EQ(back.NotFound, 0);
    int32_t drawn = back.NoSolicitud;
    EXPECT_GE(drawn, 9) << "an application number of 0 is drawn by the database";
    back.NoSolicitud = 0;
    // Every number and text compares equal with what was sent.
    cCliente sent;
    sent.CopyFrom(c);
    int32_t cCliente::*numbers[] = {
        &cCliente::ClienteID, &cCliente::SucursalID, &cCliente::MedioSeEnteroID, &cCliente::MotivoIngresoID,
        &cCliente::MunicipioNacID, &cCliente::EstadoNacID, &cCliente::TipoViviendaID, &cCliente::RegimenBienesID,
        &cCliente::EstadoCivilID, &cCliente::TipoClienteID, &cCliente::PersonaID, &cCliente::EstatusClienteID,
        &cCliente::LocalidadID, &cCliente::ColoniaID, &cCliente::MunicipioID, &cCliente::EstadoID,
        &cCliente::OcupacionID, &cCliente::NivelEstudioID, &cCliente::ClienteConyugeID, &cCliente::EmpresaID,
        &cCliente::OcupacionConyugeID, &cCliente::EmpresaConyugeID, &cCliente::Edad, &cCliente::CodigoPostal,
        &cCliente::Sexo, &cCliente::DependientesEconomicos, &cCliente::PeriodoAhorro, &cCliente::NegocioPropio};
    for (auto field : numbers) EXPECT_EQ(back.*field, sent.*field);
    auto same = [](const char* a, const char* b) { return std::string(a) == std::string(b); };
    EXPECT_TRUE(same(back.Paterno, sent.Paterno)) << back.Paterno;
    EXPECT_TRUE(same(back.Nombre, sent.Nombre));
    EXPECT_TRUE(same(back.Materno, sent.Materno));
    EXPECT_TRUE(same(back.EntreCalles, sent.EntreCalles));
    EXPECT_TRUE(same(back.ReferenciaDomicilio, sent.ReferenciaDomicilio));
    EXPECT_TRUE(same(back.TiempoVivienda, sent.TiempoVivienda));
    EXPECT_TRUE(same(back.PaternoConyuge, "D'ANGELO"));
    EXPECT_TRUE(same(back.NombreConyuge, sent.NombreConyuge));
    EXPECT_TRUE(same(back.Observaciones, sent.Observaciones));
    EXPECT_TRUE(same(back.Puesto, sent.Puesto));
    EXPECT_TRUE(same(back.Correo, sent.Correo));
    EXPECT_TRUE(same(back.NoInterior, "3-B"));
    EXPECT_TRUE(same(back.HorarioTrabajo, "9:00-18:00"));
    EXPECT_TRUE(same(back.HorarioDomicilio, "19:00-8:00"));
    EXPECT_TRUE(same(back.TelefonoRecados, "2220001122"));
    EXPECT_TRUE(same(back.EdadesDependientes, "5,9"));
    EXPECT_TRUE(same(back.Clave, " "));
    EXPECT_STREQ(back.FechaNacimiento.Texto, "29/02/1984");
    EXPECT_STREQ(back.FechaSolicitud.TextoSQL, "2026-12-14");
    EXPECT_DOUBLE_EQ(back.IngresoMensual, 15234.50);
    EXPECT_DOUBLE_EQ(back.IngresoExtra, 1000.25);
    EXPECT_DOUBLE_EQ(back.GastoMensual, 9876.54);
    EXPECT_DOUBLE_EQ(back.CompromisoAhorro, 350.75);
    EXPECT_EQ(back.ClienteConyugeID, 4);
    EXPECT_EQ(back.OcupacionConyugeID, 10);
    EXPECT_EQ(back.EmpresaID, 0);
    EXPECT_EQ(back.NegocioPropio, 1);
    EXPECT_EQ(back.Sexo, 1);
    EXPECT_EQ(back.CodigoPostal, 72000);
    EXPECT_EQ(back.MotivoBajaID, 0);

    // Saved again unchanged, it reads back the same (the stored February 29th included).
    back.NoSolicitud = drawn;
    back.Modified = 1;
    back.Update();
    cCliente again;
    again.ClienteID = c.ClienteID;
    again.Load();
    EXPECT_STREQ(again.FechaNacimiento.Texto, "29/02/1984");
    EXPECT_EQ(again.NoSolicitud, drawn);
    EXPECT_STREQ(again.Observaciones, back.Observaciones);
}

TEST_F(ClienteTest, LoadByKeyAndTheReservedClient)
{
    EchoCapture echo;
    cCliente c;
    std::string key = Scalar("select clave from scliente(5)");
    c.LoadByClave(key.c_str());
    EXPECT_EQ(c.NotFound, 0);
    EXPECT_EQ(c.ClienteID, 5);
    EXPECT_STREQ(c.Paterno, "O'BRIEN");
    EXPECT_EQ(echo.Commands().back(), "SELECT * FROM scliente('" + key + "');");
    // Case and blanks around the key do not matter.
    cCliente lower;
    std::string typed = " " + key + " ";
    for (char& ch : typed) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    lower.LoadByClave(typed.c_str());
    EXPECT_EQ(lower.ClienteID, 5);

    for (const char* missing : {"NO-EXISTE", " ", ""}) {
        cCliente k;
        k.SetNombre("KEEP");
        k.LoadByClave(missing);
        EXPECT_EQ(k.NotFound, 1) << '[' << missing << ']';
        EXPECT_STREQ(k.Nombre, "KEEP");
        EXPECT_EQ(k.ClienteID, 0);
    }

    cCliente none;
    none.ClienteID = 1;
    none.Load();
    EXPECT_EQ(none.NotFound, 0);
    EXPECT_STREQ(none.Nombre, "NO ES CLIENTE");
    // Client 1 is not a file anybody edits.
    cCliente edit;
    FillPersona(edit);
    edit.ClienteID = 1;
    EXPECT_EQ(RaisedText([&] { edit.Update(); }), Latin1("El cliente 1 está reservado (no es cliente) y no se modifica"));
    RollbackTransaction();
}

TEST_F(ClienteTest, NumbersShownBeforeASaveArePeeksTheSaveTakes)
{
    cCliente c;
    FillPersona(c);
    int32_t first = c.NextSolicitud();
    EXPECT_EQ(c.NextSolicitud(), first); // a peek does not use the number up
    EXPECT_EQ(c.SiguienteSolicitud, first);
    std::string key = c.NextClave();
    EXPECT_EQ(c.NextClave(), key);
    EXPECT_STREQ(c.SiguienteClave, key.c_str());
    // The demo used keys 1 to 7 of the branch. The key helper is internal (it reads the branch table,
    // which login roles cannot), so the expected key is computed as the owner.
    EXPECT_EQ(key, AdminScalar("select zclavecliente(1, 8)"));

    c.NoSolicitud = first;
    c.EstatusClienteID = 2;
    c.SetClave(key.c_str());
    c.Insert();
    cCliente next;
    next.SucursalID = 1;
    EXPECT_EQ(next.NextSolicitud(), first + 1);
    EXPECT_EQ(next.NextClave(), AdminScalar("select zclavecliente(1, 9)"));

    // A number or a key another file took first is refused.
    cCliente late;
    FillPersona(late, "TARDE");
    late.NoSolicitud = first;
    EXPECT_EQ(RaisedText([&] { late.Insert(); }),
              "El n\xFAmero de solicitud " + std::to_string(first) + " ya fue asignado a otro expediente");
    RollbackTransaction();
    late.NoSolicitud = 0;
    late.EstatusClienteID = 2;
    late.SetClave(key.c_str());
    EXPECT_EQ(RaisedText([&] { late.Insert(); }), Latin1("La clave ") + key + Latin1(" ya está asignada a otro cliente"));
    RollbackTransaction();
    // A number nobody was shown is refused as well.
    late.SetClave(" ");
    late.EstatusClienteID = 1;
    late.NoSolicitud = first + 50;
    EXPECT_EQ(RaisedText([&] { late.Insert(); }),
              Latin1("El número de solicitud ") + std::to_string(first + 50) + Latin1(" no ha sido asignado"));
    RollbackTransaction();
}

TEST_F(ClienteTest, TheNextKeyOfBranchZeroIsRefused)
{
    EchoCapture echo;
    cCliente cleared; // SucursalID 0
    EXPECT_EQ(RaisedText([&] { cleared.NextClave(); }), "No ha especificado la Sucursal");
    EXPECT_EQ(echo.Lines().back(), "select fclaveclientesiguiente(0);");
    EXPECT_STREQ(cleared.SiguienteClave, "");
}

TEST_F(ClienteTest, TwoWorkstationsSavingTheSameShownNumber)
{
    int shown = std::stoi(Scalar("select fnosolicitudsiguiente()"));
    PGconn* a = OpenConnection();
    PGconn* b = OpenConnection();
    ASSERT_TRUE(Exec(a, "BEGIN").ok);
    Outcome first = Exec(a, InsertSql(1, shown, " ", "PRIMERO"));
    ASSERT_TRUE(first.ok) << first.value;
    Outcome second;
    std::thread other([&] { second = Exec(b, InsertSql(1, shown, " ", "SEGUNDO")); });
    EXPECT_TRUE(WaitsOnLock(b)); // both saves are under way at the same moment
    ASSERT_TRUE(Exec(a, "COMMIT").ok);
    other.join();
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.value, "El n\xFAmero de solicitud " + std::to_string(shown) + " ya fue asignado a otro expediente");
    EXPECT_EQ(AdminScalar("select count(*) from cliente where nosolicitud = " + std::to_string(shown)), "1");
    PQfinish(a);
    PQfinish(b);
}

TEST_F(ClienteTest, ConcurrentDrawsNeverRepeatANumberOrAKey)
{
    const int kConnections = 6, kEach = 15;
    std::vector<PGconn*> conns;
    for (int i = 0; i < kConnections; ++i) conns.push_back(OpenConnection());
    std::vector<std::thread> threads;
    std::vector<int> failures(kConnections, 0);
    for (int i = 0; i < kConnections; ++i)
        threads.emplace_back([&, i] {
            for (int n = 0; n < kEach; ++n) {
                // Members take the next key of the branch as the window would: peek, then save.
                Outcome peek = Exec(conns[i], "select fclaveclientesiguiente(1)");
                Outcome saved = Exec(conns[i], InsertSql(2, 0, peek.value, "HILO" + std::to_string(i)));
                if (!saved.ok) ++failures[i];
            }
        });
    for (auto& t : threads) t.join();
    for (PGconn* c : conns) PQfinish(c);
    int saved = 0;
    for (int f : failures) saved += kEach - f;
    EXPECT_GT(saved, 0);
    EXPECT_EQ(AdminScalar("select count(*) from cliente where paterno like 'HILO%'"), std::to_string(saved));
    EXPECT_EQ(AdminScalar("select count(distinct nosolicitud) from cliente where paterno like 'HILO%'"), std::to_string(saved));
    EXPECT_EQ(AdminScalar("select count(distinct clave) from cliente where paterno like 'HILO%'"), std::to_string(saved));
    // Numbers drawn by the database leave no gaps.
    EXPECT_EQ(AdminScalar("select max(nosolicitud) - min(nosolicitud) + 1 from cliente where paterno like 'HILO%'"),
              std::to_string(saved));
}

TEST_F(ClienteTest, AnOrdinarySaveKeepsTheWithdrawalReason)
{
    // Demo client 7 was withdrawn for reason 2.
    cCliente c;
    c.ClienteID = 7;
    c.Load();
    ASSERT_EQ(c.EstatusClienteID, 3);
    EXPECT_EQ(c.MotivoBajaID, 0); // not in the row
    c.SetCelular("2449990000");
    c.Update(); // sends 0 as the reason
    EXPECT_EQ(Scalar("select fultimomotivobajaid(7)"), "2");
    EXPECT_EQ(c.LoadMotivoBaja(), 2);
    EXPECT_EQ(c.Modified, 0); // reading the reason changes nothing to save

    // A changed reason is recorded; the same reason again adds nothing.
    c.MotivoBajaID = 5;
    c.Modified = 1;
    c.Update();
    EXPECT_EQ(Scalar("select fultimomotivobajaid(7)"), "5");
    c.Modified = 1;
    c.Update();
    EXPECT_EQ(AdminScalar("select count(*) from clientebaja where clienteid = 7"), "2");
    EXPECT_EQ(AdminScalar("select serie from clientebaja where clienteid = 7 order by clientebajaid desc limit 1"), "ADM");
}

// The user a file names as the one who captured it ("Serie alta" in the change log), and the one a withdrawal
// names, is the caller: a save sending another user's serie is refused and writes nothing, even for the
// administrator, who holds every module. The caller's own serie goes through.
TEST_F(ClienteTest, AFileNamesOnlyTheCallerAsItsUser)
{
    const std::string refused = "No puede operar con la serie GES de otro usuario; su serie es ADM";
    struct Case
    {
        const char* what;
        std::function<void(cCliente&)> prepare;
        const char* check; // the stored trace of the save, once it goes through
        const char* stored;
    } cases[] = {
        {"a new file", [](cCliente& c) { FillPersona(c, "SERIE"); },
         "SELECT usuario || seriealta FROM cliente WHERE paterno = 'SERIE'", "ADMADM"},
        {"a change",
         [](cCliente& c) {
             c.ClienteID = 2;
             c.Load();
             c.SetCelular("2229990077");
         },
         "SELECT usuario || celular FROM cliente WHERE clienteid = 2", "ADM2229990077"},
        {"a withdrawal",
         [](cCliente& c) {
             c.ClienteID = 4;
             c.Load();
             c.EstatusClienteID = 3;
             c.MotivoBajaID = 2;
         },
         "SELECT string_agg(serie, ',') FROM clientebaja WHERE clienteid = 4", "ADM"},
    };
    const std::string written = "SELECT (SELECT count(*) FROM cliente) || '|' || (SELECT count(*) FROM logcliente) || "
                                "'|' || (SELECT count(*) FROM clientebaja) || '|' || (SELECT md5(string_agg(k::text, "
                                "'' ORDER BY clienteid)) FROM cliente k)";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string before = AdminScalar(written);
        cCliente c;
        k.prepare(c);
        c.SetUsuario("GES");
        EXPECT_EQ(RaisedText([&] { c.NotFound ? c.Insert() : c.Update(); }), refused);
        RollbackTransaction();
        EXPECT_EQ(AdminScalar(written), before) << "nothing written";
        c.SetUsuario("ADM");
        c.NotFound ? c.Insert() : c.Update();
        EXPECT_EQ(AdminScalar(k.check), k.stored);
    }
}

TEST_F(ClienteTest, StatusMovesOnlyAsTheFilesAllow)
{
    cCliente c;
    FillPersona(c);
    c.Insert(); // an application (1)
    struct { int to; int motivo; const char* message; } moves[] = {
        {3, 1, "No se permite cambiar el estatus del cliente de SOLICITUD a BAJA"},
        {2, 0, "No ha especificado la Clave del socio"}, // a member needs a key
    };
    for (const auto& m : moves) {
        c.EstatusClienteID = m.to;
        c.MotivoBajaID = m.motivo;
        c.Modified = 1;
        EXPECT_EQ(RaisedText([&] { c.Update(); }), m.message) << m.to;
        RollbackTransaction();
    }
    c.EstatusClienteID = 2;
    c.MotivoBajaID = 0;
    c.SetClave(c.NextClave().c_str());
    c.Update();
    // Withdrawing needs a reason.
    c.EstatusClienteID = 3;
    c.Modified = 1;
    EXPECT_EQ(RaisedText([&] { c.Update(); }), "No ha especificado el Motivo de Baja");
    RollbackTransaction();
    c.MotivoBajaID = 4;
    c.Update();
    EXPECT_EQ(c.LoadMotivoBaja(), 4);
    // Back to member keeps the key; a rejected application is locked.
    c.EstatusClienteID = 2;
    c.Modified = 1;
    c.Update();
    cCliente r;
    FillPersona(r, "RECHAZADA");
    r.Insert();
    r.EstatusClienteID = 4;
    r.Modified = 1;
    r.Update();
    r.EstatusClienteID = 1;
    r.Modified = 1;
    EXPECT_EQ(RaisedText([&] { r.Update(); }), "No se permite cambiar el estatus del cliente de RECHAZADO a SOLICITUD");
    RollbackTransaction();
    // A new file starts as an application or as a member.
    cCliente b;
    FillPersona(b, "DIRECTO");
    b.EstatusClienteID = 3;
    EXPECT_EQ(RaisedText([&] { b.Insert(); }), Latin1("Un expediente nuevo se registra como SOLICITUD o como SOCIO"));
    RollbackTransaction();
}

TEST_F(ClienteTest, TheDatabaseKeepsAnAddressOneChain)
{
    struct Case { int estado, municipio, colonia, localidad, estadoNac, municipioNac; const char* message; };
    Case cases[] = {
        {21, 1, 20, 1, 21, 1, "La colonia no pertenece al municipio del domicilio"},
        {9, 1, 1, 1, 21, 1, "El municipio no pertenece al estado del domicilio"},
        {21, 1, 1, 9, 21, 1, "La localidad no pertenece al municipio del domicilio"},
        {21, 1, 1, 1, 9, 1, "El municipio de nacimiento no pertenece al estado de nacimiento"},
        {21, 1, 999, 1, 21, 1, "No existe la colonia indicada"},
    };
    for (const Case& k : cases) {
        cCliente c;
        FillPersona(c);
        c.EstadoID = k.estado;
        c.MunicipioID = k.municipio;
        c.ColoniaID = k.colonia;
        c.LocalidadID = k.localidad;
        c.EstadoNacID = k.estadoNac;
        c.MunicipioNacID = k.municipioNac;
        EXPECT_EQ(RaisedText([&] { c.Insert(); }), k.message);
        RollbackTransaction();
    }
}

// The server refuses what the record's checks refuse, for a caller that skips them: a new file or a change
// with a required text empty or of blanks only is refused with the record's message and nothing is written.
TEST_F(ClienteTest, TheDatabaseRefusesARequiredTextThatIsMissing)
{
    const std::string written = "SELECT (SELECT count(*) FROM cliente) || '|' || (SELECT count(*) FROM logcliente) || "
                                "'|' || (SELECT md5(string_agg(k::text, '' ORDER BY clienteid)) FROM cliente k)";
    const std::string before = AdminScalar(written);
    for (const RequiredText& k : kRequiredTexts) {
        for (const char* blank : {"", "   "}) {
            SCOPED_TRACE(std::string(k.column) + " '" + blank + "'");
            cCliente nuevo;
            FillPersona(nuevo);
            (nuevo.*k.set)(blank);
            EXPECT_EQ(Exec(SessionConnection, InsertCommand(nuevo)).value, k.message);
            cCliente socio;
            socio.ClienteID = 2;
            socio.Load();
            (socio.*k.set)(blank);
            EXPECT_EQ(Exec(SessionConnection, UpdateCommand(socio, 0)).value, k.message);
        }
    }
    EXPECT_EQ(AdminScalar(written), before) << "nothing written";
}

TEST_F(ClienteTest, EverySaveLeavesAStateInTheChangeLog)
{
    cCliente c;
    FillPersona(c);
    c.SetObservaciones("NOTA|CON SEPARADOR");
    c.Insert();
    c.SetCalle("CALLE 9 NORTE");
    c.SetUsuario("SUP");
    // The row names the user who saves it, never another one.
    EXPECT_EQ(RaisedText([&] { c.Update(); }), "No puede operar con la serie SUP de otro usuario; su serie es ADM");
    RollbackTransaction();
    c.SetUsuario("ADM");
    c.Update();
    c.Modified = 1;
    c.Update(); // nothing changed: no new state

    RunQuery("select * from slogcliente(%li);", c.ClienteID);
    ASSERT_EQ(ResultRows(), 2);
    EXPECT_EQ(ResultColumns(), 66);
    // Oldest first: who saved (the logged-in user, whatever user the row names), who opened the file, and
    // the values by name.
    EXPECT_STREQ(ResultValue(0, 1), "ADM");
    EXPECT_STREQ(ResultValue(1, 1), "ADM");
    EXPECT_STREQ(ResultValue(1, 2), "ADM");
    EXPECT_STREQ(ResultValue(0, 21), "CALLE 7 SUR");
    EXPECT_STREQ(ResultValue(1, 21), "CALLE 9 NORTE");
    EXPECT_STREQ(ResultValue(0, 5), "FISICA");
    EXPECT_STREQ(ResultValue(0, 9), "SOLICITUD");
    EXPECT_STREQ(ResultValue(0, 24), "CENTRO");
    EXPECT_STREQ(ResultValue(0, 26), "PUEBLA");
    EXPECT_STREQ(ResultValue(0, 36), "FEMENINO");
    EXPECT_STREQ(ResultValue(0, 44), "COMERCIANTE");
    EXPECT_STREQ(ResultValue(0, 17), "01/01/1990");
    EXPECT_STREQ(ResultValue(0, 65), "NOTA CON SEPARADOR"); // never the file's separator
    EXPECT_EQ(std::string(ResultValue(0, 0)).size(), 19u);  // dd/mm/yyyy hh:mi:ss

    // The demo couple's log names the spouse by key.
    std::string spouseKey = Scalar("select clave from scliente(4)");
    RunQuery("select * from slogcliente(%li);", 3);
    ASSERT_GE(ResultRows(), 2);
    EXPECT_EQ(std::string(ResultValue(ResultRows() - 1, 58)), spouseKey);
    // ...and her employer by name.
    RunQuery("select * from slogcliente(%li);", 4);
    EXPECT_EQ(std::string(ResultValue(ResultRows() - 1, 46)), Latin1("SECRETARÍA DE EDUCACIÓN PÚBLICA DEL ESTADO"));
}

TEST_F(ClienteTest, FilesOfAYearAndMonth)
{
    // The demo's files of the install month (ids 10 to 13, and those after the fixed ids 14 to 16) fall in
    // whatever month that is; the fixed history is the rest.
    auto historyIds = [](const char* command) {
        RunCommand(command, Echo::None);
        std::set<int> ids;
        for (int r = 0; r < ResultRows(); ++r)
            if (ResultInt(r, 0) < 10 || (ResultInt(r, 0) > 13 && ResultInt(r, 0) <= 16)) ids.insert(ResultInt(r, 0));
        return ids;
    };
    EXPECT_EQ(historyIds("select * from scliente(2026,8);"), (std::set<int>{3, 4}));
    // The whole year; client 1 is never listed.
    EXPECT_EQ(historyIds("select * from scliente(2026,0);"), (std::set<int>{2, 3, 4, 5, 6, 8, 9}));
    RunCommand("select * from scliente(0,1);", Echo::None);
    EXPECT_EQ(ResultRows(), 0);
    cCliente c;
    EXPECT_EQ(historyIds("select * from scliente(2025,3);"), (std::set<int>{7}));
    RunCommand("select * from scliente(2025,3);", Echo::None);
    ASSERT_GE(ResultRows(), 1);
    c.ReadRow(0);
    EXPECT_EQ(c.ClienteID, 7);
    EXPECT_EQ(c.EstatusClienteID, 3);
}

// Another clerk saves the file between the read and the save, however it was read (by id, by key, among
// several keys, from the client list as the list window hands it over): the save is refused with the message,
// sends no command and leaves the other clerk's change (the withdrawal among them) as it is. Read again, the
// same change saves, keeping the other's; and the record saves again after its own save.
TEST_F(ClienteTest, ASaveOverAnotherClerksChangeIsRefusedHoweverTheFileWasRead)
{
    const std::string refused = Latin1("El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo");
    const std::string key = Scalar("select clave from scliente(2)");
    const std::string row = "SELECT cliente::text FROM cliente WHERE clienteid = 2";
    const std::string logged = "SELECT count(*) FROM logcliente WHERE clienteid = 2";
    struct Case
    {
        const char* read;
        std::function<cCliente()> load;
        const char* change; // the other clerk's, a SET list that also reads as the check that it stayed
    };
    const Case cases[] = {
        {"by id", [] { cCliente c; c.ClienteID = 2; c.Load(); return c; }, "celular = '2229990001'"},
        {"by key", [&] { cCliente c; c.LoadByClave(key.c_str()); return c; }, "calle = 'CALLE 9 ORIENTE'"},
        {"among several keys", [&] { return cCliente::LoadByClaves({key}).at(0); }, "observaciones = 'OTRA NOTA'"},
        {"from the client list",
         [] {
             LoadCatalogClientes(2026, 6);
             cCliente c;
             c.CopyFrom(CatalogoClientes.at(2));
             CatalogoClientes.clear();
             return c;
         },
         "estatusclienteid = 3"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.read);
        const std::string mine = "222000000" + std::to_string(++n);
        cCliente c = k.load();
        ASSERT_EQ(c.ClienteID, 2);
        AdminExec(std::string("UPDATE cliente SET ") + k.change + " WHERE clienteid = 2");
        if (std::string(k.change) == "estatusclienteid = 3")
            AdminExec("INSERT INTO clientebaja (clienteid, motivobajaid, serie) VALUES (2, 2, 'CJA')");
        const std::string stored = AdminScalar(row), log = AdminScalar(logged);
        c.SetTelefonoCasa(mine.c_str());
        EchoCapture echo;
        EXPECT_EQ(RaisedText([&] { c.Update(); }), refused);
        RollbackTransaction();
        EXPECT_TRUE(echo.Lines().empty()) << echo.Text();
        EXPECT_EQ(AdminScalar(row), stored) << "nothing written";
        EXPECT_EQ(AdminScalar(logged), log);

        cCliente again = k.load();
        again.SetTelefonoCasa(mine.c_str());
        echo.Clear();
        again.Update();
        EXPECT_EQ(echo.Lines().size(), 1u) << "the save's own command only: " << echo.Text();
        EXPECT_EQ(AdminScalar("SELECT telefonocasa || ' ' || (" + std::string(k.change) + ") FROM cliente WHERE "
                              "clienteid = 2"),
                  mine + " true");
        again.SetTelefonoTrabajo(mine.c_str());
        again.Update();
        EXPECT_EQ(AdminScalar("SELECT telefonotrabajo FROM cliente WHERE clienteid = 2"), mine);
    }
    EXPECT_EQ(AdminScalar("SELECT estatusclienteid FROM cliente WHERE clienteid = 2"), "3");
}

// Another clerk's save of the file is under way when this one's starts (its open transaction holds the row):
// the save waits for it and, once it commits, sees its change and is refused, sending no command and leaving
// the change as it is. A change that was undone, or a clerk who only read the file (under a lock or not),
// refuses nothing: the save goes through.
TEST_F(ClienteTest, ASaveWaitsForAnotherClerksSaveUnderWayAndIsRefusedOnceItCommits)
{
    const std::string refused = Latin1("El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo");
    struct Case
    {
        const char* what;
        const char* other; // in the other clerk's open transaction
        const char* end;
        bool waits;
        bool refused;
    } cases[] = {
        {"changed and committed", "UPDATE cliente SET celular = '2229990011' WHERE clienteid = 2", "COMMIT", true,
         true},
        {"changed and undone", "UPDATE cliente SET celular = '2229990012' WHERE clienteid = 2", "ROLLBACK", true,
         false},
        {"read under a lock", "SELECT clave FROM cliente WHERE clienteid = 2 FOR SHARE", "COMMIT", true, false},
        {"only read", "SELECT clave FROM cliente WHERE clienteid = 2", "COMMIT", false, false},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string mine = "222000001" + std::to_string(++n);
        cCliente c;
        c.ClienteID = 2;
        c.Load();
        c.SetTelefonoCasa(mine.c_str());
        const std::string before = AdminScalar("SELECT celular FROM cliente WHERE clienteid = 2");
        PGconn* other = OpenConnection(true);
        EXPECT_EQ(ExecOn(other, "BEGIN"), "");
        EXPECT_EQ(ExecOn(other, k.other).rfind("ERROR", 0), std::string::npos);
        EchoCapture echo;
        std::string refusal;
        bool waited = false;
        if (k.waits) {
            std::thread save([&] { refusal = RaisedText([&] { c.Update(); }); });
            waited = WaitsOnLock(SessionConnection);
            ExecOn(other, k.end);
            save.join();
        } else {
            refusal = RaisedText([&] { c.Update(); });
            ExecOn(other, k.end);
        }
        PQfinish(other);
        if (!refusal.empty()) RollbackTransaction();
        ASSERT_EQ(waited, k.waits) << "the save waits for the other transaction";
        EXPECT_EQ(refusal, k.refused ? refused : "");
        EXPECT_EQ(echo.Lines().size(), k.refused ? 0u : 1u) << "the lock and the check are not echoed: " << echo.Text();
        EXPECT_EQ(AdminScalar("SELECT (telefonocasa = '" + mine + "') || ' ' || celular FROM cliente WHERE "
                              "clienteid = 2"),
                  k.refused ? "false 2229990011" : "true " + before);
    }
}
