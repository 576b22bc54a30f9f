// The legal person's file on the demo data (client 8, ABARROTES LA GUADALUPANA, represented by JORGE GÓMEZ
// FLORES): a new file's state, a listed company's fields, the status and key rules, the save with the checks in
// a company's order, and the mended faults.
#include <gtest/gtest.h>
#include <functional>
#include "clients/ClienteFileSupport.h"
#include "clients/dlgClienteGrid.h"
#include "clients/dlgClienteMoral.h"
#include "common/Session.h"
#include "shell/FrameFixture.h"
#include "support/Capture.h"
#include "support/SecondBranch.h"

namespace {

// The id of the one tool in the window's toolbar. The tests send it through Command to stand for
// F10.
const int kGuardar = 10019;
// The SQL strings and expected echo lines below write this client as a literal 8, so a change here
// has to be made there too.
const int32_t kEmpresa = 8;

// Delivers a menu command straight to the window. ProcessWindowEvent runs the handler before it
// returns, so any box the command opens appears during this call, and the call itself has to sit
// inside wxTEST_DIALOG.
void Command(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

class ClienteMoralTest : public ClienteFileTest
{
protected:
    // The window is given a list row, not a client id, and shows what the list holds. A test that
    // alters the client with AdminExec must therefore do so before calling this, as the status and
    // user tests do.
    std::unique_ptr<dlgClienteMoral> OpenMoral(int32_t clienteId)
    {
        const int row = RowOf(clienteId);
        return std::unique_ptr<dlgClienteMoral>(new dlgClienteMoral(&owner, row));
    }
    // Counts the whole table, demo clients included, so it is useful as a before and after
    // comparison and not as a fixed number.
    int Count() { return std::stoi(AdminScalar("SELECT count(*) FROM cliente")); }

    // The steps that complete a new company, each with the message F10 shows while it is missing: the order
    // of a company's checks.
    struct Paso
    {
        const char* mensaje;
        std::function<void(dlgClienteMoral&)> completa;
    };
    // The save test presses F10 before each step, expects that step's message and then runs the
    // step. Each step must therefore satisfy its own check and leave the next one failing. Estado
    // has to come before Municipio, and Municipio before Colonia and Localidad, because those
    // lists are empty in a new file. Texts are typed in small letters so that the stored capitals
    // prove the conversion.
    std::vector<Paso> Pasos()
    {
        // Choose takes a position in the list, while PositionOf turns a catalogue key into one.
        // Position 1 of the person types is MORAL, stored as personaid 2; position 1 of a new
        // file's statuses is SOCIO. Occupation 24 sits at position 23, TIENDA DE ABARROTES.
        return {
            {"No ha especificado el Promotor",
             [](dlgClienteMoral& d) { Choose(d.Promotor(), PositionOf(CatalogoUsuarios, std::string("ADM"))); }},
            {"No ha especificado la Sucursal", [](dlgClienteMoral& d) { Choose(d.Sucursal(), 0); }},
            {"No ha especificado el Tipo de Persona", [](dlgClienteMoral& d) { Choose(d.TipoPersona(), 1); }},
            {"No ha especificado el Estatus para la Solicitud", [](dlgClienteMoral& d) { Choose(d.Estatus(), 1); }},
            {"No ha especificado la Ocupacion, Actividad o Giro",
             [](dlgClienteMoral& d) { Choose(d.ActividadGiro(), PositionOf(CatalogoOcupaciones, 24)); }},
            {"No ha especificado el Apellido Paterno", [](dlgClienteMoral& d) { d.Paterno()->SetValue("o'farrill"); }},
            {"No ha especificado el Nombre", [](dlgClienteMoral& d) { d.Nombre()->SetValue("ana sofia"); }},
            {"No ha especificado la CURP", [](dlgClienteMoral& d) { d.CURP()->SetValue("oifa800101mplrnn09"); }},
            {"No ha especificado la Calle", [](dlgClienteMoral& d) { d.Calle()->SetValue("av. reforma"); }},
            {"No ha especificado el Numero Exterior", [](dlgClienteMoral& d) { d.NoExterior()->SetValue("12-b"); }},
            {"No ha especificado el RFC", [](dlgClienteMoral& d) { d.RFC()->SetValue("fma100315ab1"); }},
            {"No ha especificado el No. de IFE", [](dlgClienteMoral& d) { d.IFE()->SetValue("ofrfan80010121m100"); }},
            // A company's place of birth is its address, copied at the save.
            {"No ha especificado el Estado de Nacimiento",
             [](dlgClienteMoral& d) { Choose(d.Domicilio().Estado(), PositionOf(CatalogoEstados, 21)); }},
            {"No ha especificado el Municipio de Nacimiento",
             [](dlgClienteMoral& d) { Choose(d.Domicilio().Municipio(), 0); }},
            {"No ha especificado la Colonia", [](dlgClienteMoral& d) { Choose(d.Domicilio().Colonia(), 0); }},
            {"No ha especificado la Localidad", [](dlgClienteMoral& d) { Choose(d.Domicilio().Localidad(), 0); }},
            {"No ha especificado el Tipo de Cliente", [](dlgClienteMoral& d) { Choose(d.TipoCliente(), 2); }},
            {"No ha especificado el Motivo de Ingreso", [](dlgClienteMoral& d) { Choose(d.MotivoIngreso(), 0); }},
            {"No ha especificado el Medio por el que se Entero",
             [](dlgClienteMoral& d) { Choose(d.MedioSeEntero(), 0); }},
        };
    }
};

} // namespace

TEST_F(ClienteMoralTest, ANewFileStartsWithTheNextNumberTodayTheBranchAndTheUserAndNoPersonType)
{
    // Fixes today's date, so both date fields can be compared with 2031-05-20.
    SetTestClock(2031, 5, 20);
    // Read before the window opens. The window asks the same function twice more and must still
    // show this number, so asking does not use a number up.
    const std::string next = AdminScalar("SELECT fnosolicitudsiguiente()");
    // Must exist before the window does, because the lines compared next are printed while the
    // constructor runs.
    EchoCapture echo;
    dlgClienteMoral dlg(&owner, -1);
    // The whole list is compared, in order, so one query more or fewer while opening fails here.
    // The request number is asked for twice.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"select fnosolicitudsiguiente();", "select fnosolicitudsiguiente();",
                                                      "SucursalID 1", "PromotorADM",
                                                      "select texto from ftablon(0) where vigente='VIGENTE';"}));
    EXPECT_FALSE(dlg.LoadFailed());
    EXPECT_EQ(Utf8(dlg.GetTitle()), "Expediente persona moral");
    const std::vector<std::string> paginas = {"    Generales", "Domicilio", "Estadísticos", "Observaciones", "Foto",
                                              "Firma"};
    // An ASSERT, since the loop and the page lookups below index pages that must exist.
    ASSERT_EQ(dlg.Notebook()->GetPageCount(), paginas.size());
    for (size_t i = 0; i < paginas.size(); ++i) EXPECT_EQ(Utf8(dlg.Notebook()->GetPageText(i)), paginas[i]);
    EXPECT_TRUE(dlg.Notebook()->GetPage(4)->GetChildren().empty()) << "a company has no photo";
    EXPECT_TRUE(dlg.Notebook()->GetPage(5)->GetChildren().empty()) << "nothing captures a signature";

    const cCliente& c = dlg.Cliente();
    // A new file carries NotFound 1 and client id 0; a listed client has NotFound 0 and its own
    // id.
    EXPECT_EQ(c.NotFound, 1);
    EXPECT_EQ(std::to_string(c.NoSolicitud), next);
    EXPECT_EQ(c.SucursalID, 1);
    EXPECT_STREQ(c.Promotor, "ADM");
    EXPECT_EQ(c.PersonaID, 0);
    EXPECT_EQ(dlg.ClienteId(), 0);
    EXPECT_EQ(Text(dlg.NoSolicitud()), next);
    EXPECT_EQ(Day(dlg.FechaSolicitud()), "2031-05-20");
    EXPECT_EQ(Day(dlg.FechaConstitucion()), "2031-05-20");
    EXPECT_EQ(Text(dlg.Sucursal()), "MATRIZ");
    EXPECT_TRUE(dlg.Sucursal()->IsEnabled());
    // The catalogue keeps Latin-1 text and the helpers return UTF-8, so the name is converted
    // before the comparison. Without that, an accented name would not match.
    EXPECT_EQ(Text(dlg.Promotor()), Utf8(FromLatin1(CatalogoUsuarios.at("ADM").Nombre)));
    EXPECT_EQ(Text(dlg.Clave()), "");
    // Nothing presets the person type, though the window is the company's.
    EXPECT_EQ(Text(dlg.TipoPersona()), "");
    EXPECT_EQ(Items(dlg.TipoPersona()), (std::vector<std::string>{"FISICA", "MORAL"}));
    EXPECT_EQ(Text(dlg.Estatus()), "");
    EXPECT_EQ(Items(dlg.Estatus()), (std::vector<std::string>{"SOLICITUD", "SOCIO"}));
    EXPECT_EQ(Text(dlg.ActividadGiro()), "");
    EXPECT_EQ(Items(dlg.ActividadGiro()).size(), CatalogoOcupaciones.size());
    // Position 23 is the twenty-fourth entry and belongs to occupation 24, the one Pasos chooses.
    EXPECT_EQ(Items(dlg.ActividadGiro())[23], "TIENDA DE ABARROTES") << "in ascending id";
    EXPECT_FALSE(dlg.MotivoBaja()->IsEnabled());
    EXPECT_EQ(Text(dlg.MotivoBaja()), "");
    EXPECT_EQ(Items(dlg.Domicilio().Estado()).size(), CatalogoEstados.size());
    // These three lists depend on the address chosen above them, so they have nothing to offer
    // until an estado is picked.
    EXPECT_TRUE(Items(dlg.Domicilio().Municipio()).empty());
    EXPECT_TRUE(Items(dlg.Domicilio().Colonia()).empty());
    EXPECT_TRUE(Items(dlg.Domicilio().Localidad()).empty());
    // Looks and ids.
    EXPECT_EQ(dlg.RazonSocial()->GetBackgroundColour(), wxColour(255, 255, 200));
    // No step in Pasos fills either of these two fields, and they share one background.
    // RazonSocial has the pale yellow although F10 does not ask for it.
    EXPECT_EQ(dlg.Materno()->GetBackgroundColour(), dlg.Telefono()->GetBackgroundColour());
    EXPECT_FALSE(dlg.NoSolicitud()->IsEditable());
    EXPECT_EQ(dlg.NoSolicitud()->GetForegroundColour(), wxColour(0, 0, 255));
    EXPECT_FALSE(dlg.CodigoPostal()->IsEnabled());
    EXPECT_EQ(dlg.RazonSocial()->GetId(), 10005);
    EXPECT_EQ(dlg.ActividadGiro()->GetId(), 10017);
    EXPECT_EQ(dlg.Domicilio().Estado()->GetId(), 10012);
    EXPECT_EQ(dlg.ToolBar()->GetToolsCount(), 1u);
    EXPECT_EQ(Utf8(dlg.ToolBar()->GetToolShortHelp(kGuardar)), " F10-Guardar");
    // This shows that a key table is installed, not which keys it holds; the tests reach the save
    // through its command id.
    EXPECT_TRUE(dlg.GetAcceleratorTable()->IsOk());
}

TEST_F(ClienteMoralTest, EachGridLaysItsCaptionsAndEmptyCellsOutRowByRowInTabOrder)
{
    dlgClienteMoral dlg(&owner, -1);
    using Rows = std::vector<std::string>;
    // In the expected rows "_" stands for an empty cell and "Caption: []" for a caption followed
    // by an empty field. "Calle: [] _ _" is thus a row of four cells: caption, field and two
    // blanks.
    const struct
    {
        const char* grid;
        // One field from inside the grid, from which GridRows finds the grid to describe. Another
        // field of the same grid would serve as well.
        wxWindow* control;
        Rows rows;
    } cases[] = {
        {"Generales", dlg.RazonSocial(),
         {"_ _", "Razón Social: []", "RFC: []", "Actividad o Giro: []", "Fecha de Constitución: []", "_ _",
          "Parteno Rep. Legal: []", "Materno Rep. Legal: []", "Nombre Rep. Legal: []", "CURP Rep. Legal: []",
          "No. de IFE Rep. Legal: []", "_ _", "_ _"}},
        {"Domicilio", dlg.Calle(),
         {"_ _ _ _", "Calle: [] _ _", "No. Ext.: [] No. Int.: []", "Colonia: [] _ _", "Localidad: [] _ _",
          "Municipio: [] _ _", "Estado: [] C.P.: []", "Entre Calles: [] _ _", "Referencia Domicilio: [] _ _",
          "Teléfono: [] _ _", "Correo Electrónico: []"}},
        {"Estadísticos", dlg.TipoCliente(),
         {"_ _", "Tipo Cliente: []", "_ _", "Motivo de Ingreso: []", "_ _", "Medio se Entero: []", "_ _"}},
    };
    for (const auto& c : cases) EXPECT_EQ(GridRows(c.control), c.rows) << c.grid;
}

// Each field is filled exactly to its limit and then given one more character, so both sides of
// the boundary are tested: the full length must fit and the next character must be dropped.
TEST_F(ClienteMoralTest, FieldsHoldNoMoreThanTheirRecord)
{
    dlgClienteMoral dlg(&owner, -1);
    struct Case
    {
        const char* name;
        wxTextCtrl* field;
        size_t max;
    } cases[] = {
        {"Razón Social", dlg.RazonSocial(), 100}, {"RFC", dlg.RFC(), 20}, {"Paterno", dlg.Paterno(), 20},
        {"Nombre", dlg.Nombre(), 80}, {"CURP", dlg.CURP(), 20}, {"IFE", dlg.IFE(), 20}, {"Calle", dlg.Calle(), 50},
        {"No. Int.", dlg.NoInterior(), 10}, {"Teléfono", dlg.Telefono(), 20}, {"Correo", dlg.Correo(), 80},
        // The record holds 254 remarks; a 255th character would run into the next field.
        {"Observaciones", dlg.Observaciones(), 254},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.field->SetValue(wxString('7', k.max));
        // Lets work queued by the text change finish before the next step, so the comparison sees
        // the settled text.
        wxTheApp->ProcessPendingEvents();
        // The extra character differs from the filling. If the field dropped an old character to
        // make room for the new one, the length would be right but the 8 would show.
        k.field->AppendText("8");
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(k.field->GetValue(), wxString('7', k.max));
    }
    // A single text that is far too long takes another path than typing past the end: of 300
    // characters the first 254 are kept.
    dlg.Observaciones()->SetValue(wxString('7', 300));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(dlg.Observaciones()->GetValue().length(), 254u);
}

// The demo company as the list hands it over: every field, the lists of its address, and the echo.
TEST_F(ClienteMoralTest, AListedCompanyShowsEveryFieldAsTheListLoadedIt)
{
    // Found before the echo capture starts, so that lines printed while the list loads do not mix
    // with those of the window.
    const int row = RowOf(kEmpresa);
    EchoCapture echo;
    dlgClienteMoral d(&owner, row);
    EXPECT_EQ(d.ClienteId(), kEmpresa);
    EXPECT_EQ(Text(d.Promotor()), Utf8(FromLatin1(CatalogoUsuarios.at("ADM").Nombre)));
    EXPECT_EQ(Text(d.Sucursal()), "MATRIZ");
    // The branch of a stored client is locked, while a new file leaves it open to choice.
    EXPECT_FALSE(d.Sucursal()->IsEnabled());
    EXPECT_EQ(Text(d.TipoPersona()), "MORAL");
    EXPECT_EQ(Text(d.NoSolicitud()), "7");
    EXPECT_EQ(Day(d.FechaSolicitud()), "2026-11-05");
    // The stored key is trimmed because the field shows it without trailing blanks.
    EXPECT_EQ(Text(d.Clave()), AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 8"));
    EXPECT_EQ(Text(d.Estatus()), "SOCIO");
    EXPECT_EQ(Text(d.RazonSocial()), "ABARROTES LA GUADALUPANA, S.A. DE C.V.");
    EXPECT_EQ(Text(d.RFC()), "AGU050101AB3");
    EXPECT_EQ(Text(d.ActividadGiro()), "TIENDA DE ABARROTES");
    EXPECT_EQ(Day(d.FechaConstitucion()), "2005-01-01");
    EXPECT_EQ(Text(d.Paterno()), "GÓMEZ");
    EXPECT_EQ(Text(d.Materno()), "FLORES");
    EXPECT_EQ(Text(d.Nombre()), "JORGE");
    EXPECT_EQ(Text(d.CURP()), "GOFJ650505HPLMLR03");
    EXPECT_EQ(Text(d.IFE()), "GMFLJR65050521H700");
    EXPECT_EQ(Text(d.Calle()), "AV. 18 PONIENTE");
    EXPECT_EQ(Text(d.NoExterior()), "502");
    EXPECT_EQ(Text(d.Domicilio().Estado()), "PUEBLA");
    EXPECT_EQ(Text(d.Domicilio().Municipio()), "PUEBLA");
    EXPECT_EQ(Text(d.Domicilio().Colonia()), "BELISARIO DOMÍNGUEZ");
    EXPECT_EQ(Text(d.Domicilio().Localidad()), "HEROICA PUEBLA DE ZARAGOZA");
    EXPECT_EQ(Text(d.CodigoPostal()), "72180");
    EXPECT_EQ(Text(d.EntreCalles()), "CALLE 5 NTE. Y CALLE 7 NTE.");
    EXPECT_EQ(Text(d.ReferenciaDomicilio()), "ESQUINA CON BODEGA AMARILLA");
    EXPECT_EQ(Text(d.Telefono()), "2222487766");
    EXPECT_EQ(Text(d.Correo()), "contacto@laguadalupana.mx");
    // at() takes the catalogue's id here, not a position in the list.
    EXPECT_EQ(Text(d.TipoCliente()), Utf8(FromLatin1(CatalogoTipoCliente.at(1).Descripcion)));
    EXPECT_EQ(Text(d.MotivoIngreso()), Utf8(FromLatin1(CatalogoMotivoIngreso.at(2).Descripcion)));
    EXPECT_EQ(Text(d.MedioSeEntero()), Utf8(FromLatin1(CatalogoMediosSeEntero.at(2).Descripcion)));
    EXPECT_EQ(Text(d.MotivoBaja()), "");
    // Filling the controls from the record must not count as an edit, or F10 would ask to save a
    // company nobody touched.
    EXPECT_EQ(d.Cliente().Modified, 0);
    EXPECT_EQ(d.Cliente().NotFound, 0);

    // Starts with one identical line for each entry of the status catalogue, so the expectation
    // follows the catalogue's size. The single lines come after: the address lists for estado 21
    // and municipio 1, then the withdrawal reason, then the notice board.
    std::vector<std::string> expected(CatalogoEstatusCliente.size(), "Estatus cliente ID 2");
    for (const char* line : {"Cliente JORGE", "select * from smunicipio(21) order by municipioid;",
                             "termina de leer municipios", "select * from scolonia(1) order by coloniaid;",
                             "termina de leer colonias", "select * from slocalidad(1) order by localidadid;",
                             "termina de leer localidades", "select fultimomotivobajaid(8);",
                             "select texto from ftablon(8) where vigente='VIGENTE';"})
        expected.push_back(line);
    EXPECT_EQ(echo.Lines(), expected);
}

// Each stored status offers what the rule allows, the list still showing the current one; status 3 shows the
// last withdrawal reason in a list that stays off.
TEST_F(ClienteMoralTest, TheStatusListOffersWhatTheStoredStatusAllows)
{
    // One stored withdrawal makes its reason appear under all four statuses. Without it the field
    // is blank, as the test of the listed company shows.
    AdminExec("INSERT INTO clientebaja (clienteid, motivobajaid, fecha, serie) "
              "VALUES (8, 2, timestamp '2026-12-01 10:00', 'ADM')");
    struct Case
    {
        int32_t estatus;
        // The text shown need not be among the entries offered: status 1 displays SOLICITUD while
        // its list holds SOCIO and RECHAZADO.
        const char* shown;
        std::vector<std::string> offered;
        bool enabled;
        const char* motivo;
    } cases[] = {
        {1, "SOLICITUD", {"SOCIO", "RECHAZADO"}, true, "CAMBIO DE DOMICILIO"},
        {2, "SOCIO", {"BAJA"}, true, "CAMBIO DE DOMICILIO"},
        {3, "BAJA", {"SOCIO"}, true, "CAMBIO DE DOMICILIO"},
        {4, "RECHAZADO", {"RECHAZADO"}, false, "CAMBIO DE DOMICILIO"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.estatus);
        AdminExec("UPDATE cliente SET estatusclienteid = " + std::to_string(k.estatus) + " WHERE clienteid = 8");
        // A new window for each status, because the offer is worked out from the status the client
        // was loaded with.
        auto d = OpenMoral(kEmpresa);
        EXPECT_EQ(Text(d->Estatus()), k.shown);
        EXPECT_EQ(Items(d->Estatus()), k.offered);
        EXPECT_EQ(d->Estatus()->IsEnabled(), k.enabled);
        EXPECT_EQ(Text(d->MotivoBaja()), k.motivo);
        EXPECT_FALSE(d->MotivoBaja()->IsEnabled());
    }

    // A member withdrawn: status 3 turns the reason's list on, and the reason chosen goes to the record.
    AdminExec("UPDATE cliente SET estatusclienteid = 2 WHERE clienteid = 8");
    // The loop left the client at status 4, whose list is off, so it is set back to 2 before this
    // window opens.
    auto d = OpenMoral(kEmpresa);
    EchoCapture echo;
    // Positions are not status ids. A member's list holds the single entry BAJA, so position 0
    // gives status 3.
    Choose(d->Estatus(), 0);
    EXPECT_EQ(d->Cliente().EstatusClienteID, 3);
    EXPECT_TRUE(d->MotivoBaja()->IsEnabled());
    EXPECT_EQ(d->MotivoBaja()->GetBackgroundColour(), wxColour(255, 255, 200));
    Choose(d->MotivoBaja(), 0);
    // The list follows the catalogue's ascending ids, so its first entry is the lowest one.
    EXPECT_EQ(d->Cliente().MotivoBajaID, CatalogoMotivoBaja.begin()->first);
    const std::string clave = Text(d->Clave());
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"0", "Estatus Cliente 3", "Valor txtClaveCliente " + clave, "0",
                                                      "MotivoBaja" + std::to_string(d->Cliente().MotivoBajaID)}));
    EXPECT_EQ(clave, AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 8")) << "a withdrawal keeps the key";
}

// Status 1 or 4 shows one blank, status 2 draws the branch's next key; a branch change under status 2 draws
// that branch's key even over one already shown; a refused key shows the server's text and leaves "Clave:".
TEST_F(ClienteMoralTest, TheStatusAndTheBranchDecideTheKey)
{
    // The branch goes into the database first and the catalogue is reloaded next, both before the
    // window opens, because the window offers the branches the catalogue holds.
    AddSecondBranch(m_dbName);
    LoadCatalogSucursales();
    dlgClienteMoral dlg(&owner, -1);
    Choose(dlg.Estatus(), 0); // SOLICITUD
    // One blank, not the empty text the field has when a new file opens.
    EXPECT_EQ(Text(dlg.Clave()), " ");
    Choose(dlg.Estatus(), 1); // SOCIO
    const std::string matriz = Text(dlg.Clave());
    EXPECT_EQ(matriz.substr(0, 3), "MTZ");
    // The database still names this key as the next one after the window has drawn it, so drawing
    // a key does not reserve it.
    EXPECT_EQ(matriz, AdminScalar("SELECT fclaveclientesiguiente(1)"));
    Choose(dlg.Estatus(), 1);
    EXPECT_EQ(Text(dlg.Clave()), matriz) << "choosing 2 again keeps the key";

    // The status stays at 2 here; the change of branch alone has to fetch the key.
    Choose(dlg.Sucursal(), PositionOf(CatalogoSucursales, SecondBranch::SucursalID));
    EXPECT_EQ(dlg.Cliente().SucursalID, SecondBranch::SucursalID);
    EXPECT_EQ(Text(dlg.Clave()).substr(0, 3), "THN") << "the new branch's key replaces the one shown";

    // From here on the window's request for a key reaches this function of the same name and
    // argument, which always raises. That gives a refusal with a known text.
    AdminExec("CREATE FUNCTION zt_stub.fclaveclientesiguiente(integer) RETURNS text LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'Sin claves disponibles'; END $$;");
    const wxString shown = dlg.Clave()->GetValue();
    // Going back to the first branch needs a new key; the request fails, and the field keeps the
    // second branch's key.
    wxTEST_DIALOG(Choose(dlg.Sucursal(), PositionOf(CatalogoSucursales, 1)),
                  ExpectMessage("Error", "Sin claves disponibles"));
    EXPECT_EQ(dlg.Clave()->GetValue(), shown);
    Choose(dlg.Estatus(), 0);
    EXPECT_EQ(Text(dlg.Clave()), " ");
    wxTEST_DIALOG(Choose(dlg.Estatus(), 1), ExpectMessage("Error", "Sin claves disponibles"));
    EXPECT_EQ(Text(dlg.Clave()), " ") << "the field as it was";
    // The refused requests must not leave a transaction open, or later work would run inside it.
    EXPECT_EQ(TransactionDepth, 0);
    // LoadFailed speaks of the opening alone; an error while the window is in use does not set it.
    EXPECT_FALSE(dlg.LoadFailed());
}

// Every check in a company's order, nothing written while one fails; No keeps the window and what was typed;
// Yes stores the company in capitals with the address's estado and municipio as its place of birth, and the
// client list then shows it by its name as a MORAL and opens it in this window again.
TEST_F(ClienteMoralTest, ANewCompanyIsCheckedInOrderStoredInCapitalsAndListedAsMoral)
{
    SetTestClock(2031, 5, 20);
    // A new file normally presets the promoter and the branch from these two globals. Values that
    // match nothing leave both lists blank, which is what lets the first two checks in Pasos fail.
    gSerie = "ZZZ";
    gSucursalID = 0;
    dlgClienteMoral dlg(&owner, -1);
    // Put back before the first F10, since the save writes the current user into the row and ADM
    // is expected there.
    gSerie = "ADM";
    gSucursalID = 1;
    const int before = Count();
    for (const Paso& p : Pasos()) {
        SCOPED_TRACE(p.mensaje);
        // F10 comes before the step, so the message proves that all earlier checks now pass and
        // this one does not.
        wxTEST_DIALOG(Command(&dlg, kGuardar), ExpectMessage("Error", p.mensaje));
        EXPECT_EQ(Count(), before);
        EXPECT_EQ(TransactionDepth, 0);
        p.completa(dlg);
    }
    // Nothing checks the company's name; it is typed here all the same.
    dlg.RazonSocial()->SetValue("ferreteria el martillo, s.a. de c.v.");
    dlg.Correo()->SetValue("ventas@martillo.mx");
    dlg.Observaciones()->SetValue(wxString::FromUTF8("cliente de la señora ruiz"));
    dlg.FechaConstitucion()->SetValue(wxDateTime(15, wxDateTime::Mar, 2010));

    wxTEST_DIALOG(Command(&dlg, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(Text(dlg.RazonSocial()), "ferreteria el martillo, s.a. de c.v.") << "No keeps what was typed";
    // The window closes with wxID_OK after a save, so any other code here means it is still
    // waiting for the user.
    EXPECT_NE(dlg.GetReturnCode(), wxID_OK);

    wxTEST_DIALOG(Command(&dlg, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    // An ASSERT, because everything below looks for the row that this save should have added.
    ASSERT_EQ(Count(), before + 1);
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    EXPECT_EQ(Text(dlg.Paterno()), "o'farrill") << "the field keeps the typed text";
    const int32_t id = dlg.Cliente().ClienteID;
    // concat_ws leaves NULL columns out, so a column left NULL shortens the text and fails the
    // comparison. The key is drawn during the test, so it is compared inside the query and adds a
    // final t when it matches the record.
    const std::string row = AdminScalar(
        "SELECT concat_ws('|', razonsocial, paterno, nombre, rfc, curp, calle, correo, observaciones, personaid, "
        "estadonacid, municipionacid, estadoid, municipioid, ocupacionid, usuario, fechanacimiento, fechasolicitud, "
        "clave = '" + std::string(dlg.Cliente().Clave) + "') FROM cliente WHERE clienteid = " + std::to_string(id));
    // After the texts come person type 2, then 21 and 1 twice: the place of birth equals the
    // address. Occupation 24 and user ADM follow. The date of incorporation is kept as
    // fechanacimiento, 2010-03-15, ahead of the request date. The ñ is expected as it was typed.
    EXPECT_EQ(Utf8(FromLatin1(row)), "FERRETERIA EL MARTILLO, S.A. DE C.V.|O'FARRILL|ANA SOFIA|FMA100315AB1|"
                                     "OIFA800101MPLRNN09|AV. REFORMA|VENTAS@MARTILLO.MX|CLIENTE DE LA SEñORA RUIZ|2|"
                                     "21|1|21|1|24|ADM|2010-03-15|2031-05-20|t");
    // The save also has to put the client into the catalogue in memory, under its new id.
    ASSERT_EQ(CatalogoClientes.count(id), 1u);
    EXPECT_STREQ(CatalogoClientes.at(id).RazonSocial, "FERRETERIA EL MARTILLO, S.A. DE C.V.");

    // The list of the month shows it by its name, as a legal person, and "Editar" opens it here.
    dlgClienteGrid list(&owner);
    // Column 0 holds the client id as text. The value stays at -1 if no row matches, and the
    // ASSERT below then stops the test before a bad row is used.
    int found = -1;
    for (int r = 0; r < list.Grid()->GetNumberRows(); ++r)
        if (list.Grid()->GetCellValue(r, 0) == wxString::Format("%i", id)) found = r;
    ASSERT_GE(found, 0);
    EXPECT_EQ(Utf8(list.Grid()->GetCellValue(found, 5)), "FERRETERIA EL MARTILLO, S.A. DE C.V.");
    EXPECT_EQ(Utf8(list.Grid()->GetCellValue(found, 7)), "MORAL");
    // The list edits the row last clicked, so a click on the new client is sent before the edit
    // command.
    wxGridEvent click(list.Grid()->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, list.Grid(), found, 2);
    list.Grid()->ProcessWindowEvent(click);
    // The checks in the lambda run while the edit window is open. The cast to dlgClienteMoral
    // rests on the class name asked for here; a natural person's window would not fit it.
    wxTEST_DIALOG(Command(&list, 4), ExpectDialogClass("dlgClienteMoral", [&](wxDialog* opened) {
                      auto* moral = static_cast<dlgClienteMoral*>(opened);
                      EXPECT_EQ(moral->ClienteId(), id);
                      EXPECT_EQ(Text(moral->RazonSocial()), "FERRETERIA EL MARTILLO, S.A. DE C.V.");
                      EXPECT_EQ(Text(moral->Paterno()), "O'FARRILL");
                      EXPECT_EQ(Text(moral->ActividadGiro()), "TIENDA DE ABARROTES");
                      EXPECT_EQ(Day(moral->FechaConstitucion()), "2010-03-15");
                  }));
}

// F10 on a stored company with nothing changed and last saved by the same user asks nothing; the same company
// last saved by another user asks, since the save puts this user into it.
TEST_F(ClienteMoralTest, AnUnchangedCompanyAsksNothingUnlessAnotherUserSavedItLast)
{
    // The demo mail is in small letters and the save writes capitals, so as it stands it would
    // count as a change. Raising it first makes the row equal to what the save would store.
    AdminExec("UPDATE cliente SET correo = upper(correo) WHERE clienteid = 8");
    auto dlg = OpenMoral(kEmpresa);
    Command(dlg.get(), kGuardar); // an unexpected box would fail the test
    EXPECT_EQ(dlg->Cliente().Modified, 0);
    // With nothing to save, F10 leaves the window open instead of closing it with wxID_OK.
    EXPECT_NE(dlg->GetReturnCode(), wxID_OK);

    AdminExec("UPDATE cliente SET usuario = 'CJA' WHERE clienteid = 8");
    // Opened again after the UPDATE, since the first window still holds ADM as the last user.
    auto other = OpenMoral(kEmpresa);
    wxTEST_DIALOG(Command(other.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(other->GetReturnCode(), wxID_OK);
    EXPECT_EQ(AdminScalar("SELECT usuario FROM cliente WHERE clienteid = 8"), "ADM");
    // The save rewrites the row for the user's sake, and the company's own data must come through
    // unchanged.
    EXPECT_EQ(AdminScalar("SELECT razonsocial FROM cliente WHERE clienteid = 8"),
              "ABARROTES LA GUADALUPANA, S.A. DE C.V.");
}

// Failing numbers or reasons show the server's message, and the window closes instead of opening.
TEST_F(ClienteMoralTest, ARefusedNumberOrReasonShowsTheServersTextAndTheWindowDoesNotOpen)
{
    AdminExec("REVOKE EXECUTE ON FUNCTION fnosolicitudsiguiente() FROM zelvo_usuarios");
    // Declared outside wxTEST_DIALOG so that the window outlives the macro and can be questioned
    // afterwards.
    std::unique_ptr<dlgClienteMoral> nuevo;
    wxTEST_DIALOG(nuevo.reset(new dlgClienteMoral(&owner, -1)),
                  ExpectMessageContaining("Error", "permission denied for function fnosolicitudsiguiente"));
    EXPECT_TRUE(nuevo->LoadFailed());
    // ShowModal has to return at once after a failed load; if it waited for a user, the test would
    // hang.
    EXPECT_EQ(nuevo->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(TransactionDepth, 0);

    AdminExec("REVOKE EXECUTE ON FUNCTION fultimomotivobajaid(integer) FROM zelvo_usuarios");
    const int row = RowOf(kEmpresa);
    EchoCapture echo;
    std::unique_ptr<dlgClienteMoral> stored;
    wxTEST_DIALOG(stored.reset(new dlgClienteMoral(&owner, row)),
                  ExpectMessageContaining("Error", "permission denied for function fultimomotivobajaid"));
    EXPECT_TRUE(stored->LoadFailed());
    EXPECT_EQ(stored->ShowModal(), wxID_CANCEL);
    // The notice board is read after the withdrawal reason in a normal opening. Its absence from
    // the echo shows that loading stopped at the refusal.
    for (const std::string& line : echo.Lines()) EXPECT_EQ(line.find("ftablon"), std::string::npos) << line;

    AdminExec("GRANT EXECUTE ON FUNCTION fnosolicitudsiguiente() TO zelvo_usuarios");
    // Opens although the reason function is still refused, because a new file has no withdrawal to
    // ask about.
    dlgClienteMoral again(&owner, -1);
    EXPECT_FALSE(again.LoadFailed());
}

// A row remembered from a longer list: nothing is loaded and the record is no stored client.
TEST_F(ClienteMoralTest, ARowPastTheEndOfTheListLoadsNothing)
{
    // Called for its effect of loading the list; the position it returns is not needed.
    RowOf(kEmpresa);
    // Rows count from 0, so the size of the list is the first position past its end. With 10
    // clients the last row is 9 and this asks for 10.
    dlgClienteMoral d(&owner, static_cast<int>(CatalogoClientes.size()));
    // A row out of range is not treated as a failed load: no message appears and the window stays
    // usable, but blank.
    EXPECT_FALSE(d.LoadFailed());
    // This sets it apart from a new file, which offers two statuses and an open branch list.
    EXPECT_TRUE(Items(d.Estatus()).empty());
    EXPECT_FALSE(d.Sucursal()->IsEnabled());
    EXPECT_EQ(d.ClienteId(), 0);
    EXPECT_EQ(d.Cliente().NotFound, 1);
    EXPECT_EQ(Text(d.RazonSocial()), "");
}
