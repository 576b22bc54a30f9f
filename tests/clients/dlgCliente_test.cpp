// The natural-person file on the demo data: a new file's starting values, a listed client's fields and
// lists, the status and marriage rules, the spouse's key, the notices, the echo, and the mended faults.
#include <gtest/gtest.h>
#include <set>
#include "clients/ClienteFileSupport.h"
#include "common/Session.h"
#include "support/Capture.h"

namespace {

// The captions are compared by position, so a moved page fails as surely as a renamed one. The
// four leading spaces of the first entry belong to the expected text.
const std::vector<std::string> kPaginas = {"    Generales", "Domicilio", "Estadísticos", "Trabajo", "Conyuge",
                                           "Observaciones", "Foto", "Firma"};

} // namespace

TEST_F(ClienteFileTest, ANewFileStartsWithTheNextNumberTodayTheBranchAndTheUser)
{
    // The clock is set before the dialog is built because both date pickers take their starting
    // day during construction; that is what lets them be compared with the literal 2031-05-20.
    SetTestClock(2031, 5, 20);
    // This holds only if calling the function does not use the number up: the dialog calls it
    // twice more, and both its record and its field must still give the value read here.
    const std::string next = AdminScalar("SELECT fnosolicitudsiguiente()");
    // Created just before the dialog, since the lines compared below are written while the
    // constructor runs.
    EchoCapture echo;
    dlgCliente dlg(&owner, -1);
    // The whole list is compared, so an extra, missing or reordered statement fails. The notices
    // come last and are asked for even though a new file has no client yet, hence the id 0.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"select fnosolicitudsiguiente();", "select fnosolicitudsiguiente();",
                                                      "SucursalID 1", "PromotorADM",
                                                      "select texto from ftablon(0) where vigente='VIGENTE';"}));
    EXPECT_FALSE(dlg.LoadFailed());
    EXPECT_EQ(Utf8(dlg.GetTitle()), "Expediente persona fisica");
    // ASSERT rather than EXPECT: the loop below asks for a caption at each index of kPaginas, and
    // with fewer pages it would read past the last one.
    ASSERT_EQ(dlg.Notebook()->GetPageCount(), kPaginas.size());
    for (size_t i = 0; i < kPaginas.size(); ++i) EXPECT_EQ(Utf8(dlg.Notebook()->GetPageText(i)), kPaginas[i]);
    EXPECT_EQ(dlg.Notebook()->GetSelection(), 0);
    EXPECT_TRUE(dlg.Notebook()->GetPage(7)->GetChildren().empty()) << "nothing captures a signature";

    // The record: new, its number the first peek, the login's branch and user.
    const cCliente& c = dlg.Cliente();
    // Both flags start at 1, the reverse of a stored client, which opens with both at 0. A new
    // file thus counts as modified before anything has been typed.
    EXPECT_EQ(c.NotFound, 1);
    EXPECT_EQ(c.Modified, 1);
    EXPECT_EQ(std::to_string(c.NoSolicitud), next);
    EXPECT_EQ(c.SucursalID, 1);
    EXPECT_STREQ(c.Promotor, "ADM");
    EXPECT_EQ(dlg.ClienteId(), 0);

    EXPECT_EQ(Text(dlg.NoSolicitud()), next);
    // Age 0 agrees with the birth date, which starts at the same day as the pinned clock.
    EXPECT_EQ(Text(dlg.Edad()), "0");
    EXPECT_EQ(Day(dlg.FechaSolicitud()), "2031-05-20");
    EXPECT_EQ(Day(dlg.FechaNacimiento()), "2031-05-20");
    EXPECT_EQ(Text(dlg.Sucursal()), "MATRIZ");
    EXPECT_TRUE(dlg.Sucursal()->IsEnabled());
    // The record holds the user's code, ADM, while the field shows the name found under that code.
    // Catalogue texts are Latin-1, so they are converted before being compared as UTF-8.
    EXPECT_EQ(Text(dlg.Promotor()), Utf8(FromLatin1(CatalogoUsuarios.at("ADM").Nombre)));
    EXPECT_EQ(Text(dlg.Clave()), "");
    EXPECT_EQ(Text(dlg.TipoPersona()), "");
    EXPECT_EQ(Text(dlg.Estatus()), "");
    // Two choices are offered but none is selected, which is why the text above is empty.
    EXPECT_EQ(Items(dlg.Estatus()), (std::vector<std::string>{"SOLICITUD", "SOCIO"}));
    // With no marital status chosen there is nothing to narrow the regimes by: the list holds all
    // three entries but is disabled and grey. It turns yellow and enabled once a status is known,
    // as the marriage test shows.
    EXPECT_FALSE(dlg.RegimenBienes()->IsEnabled());
    EXPECT_EQ(dlg.RegimenBienes()->GetBackgroundColour(), wxColour(237, 236, 235));
    EXPECT_EQ(Items(dlg.RegimenBienes()), (std::vector<std::string>{"NO APLICA", "SOCIEDAD CONYUGAL", "SEPARACION DE BIENES"}));
    EXPECT_FALSE(dlg.MotivoBaja()->IsEnabled());
    EXPECT_EQ(Text(dlg.MotivoBaja()), "");
    // The reasons are filled in although the list is disabled; only their number is checked
    // against the catalogue.
    EXPECT_EQ(Items(dlg.MotivoBaja()).size(), CatalogoMotivoBaja.size());
    // Both address blocks: every estado, nothing below.
    EXPECT_EQ(Items(dlg.Domicilio().Estado()).size(), CatalogoEstados.size());
    EXPECT_EQ(Items(dlg.Nacimiento().Estado()).size(), CatalogoEstados.size());
    EXPECT_TRUE(Items(dlg.Domicilio().Municipio()).empty());
    EXPECT_TRUE(Items(dlg.Domicilio().Colonia()).empty());
    EXPECT_TRUE(Items(dlg.Domicilio().Localidad()).empty());
    EXPECT_TRUE(Items(dlg.Nacimiento().Municipio()).empty());
    EXPECT_EQ(Items(dlg.Sexo()), (std::vector<std::string>{"0.- MASCULINO", "1.- FEMENINO"}));
    EXPECT_EQ(Text(dlg.Sexo()), "");
    // Looks: what a record needs is yellow, what nobody types is grey with blue text.
    EXPECT_EQ(dlg.Paterno()->GetBackgroundColour(), wxColour(255, 255, 200));
    EXPECT_EQ(dlg.Estatus()->GetBackgroundColour(), wxColour(255, 255, 200));
    EXPECT_EQ(dlg.NoSolicitud()->GetBackgroundColour(), wxColour(237, 236, 235));
    EXPECT_EQ(dlg.NoSolicitud()->GetForegroundColour(), wxColour(0, 0, 255));
    // Read-only and disabled are different states in wxWidgets: a read-only text field still
    // reports itself as enabled. So this field is asked with IsEditable and the postal code below
    // with IsEnabled, and the two checks cannot be swapped.
    EXPECT_FALSE(dlg.NoSolicitud()->IsEditable());
    EXPECT_FALSE(dlg.CodigoPostal()->IsEnabled());
    // Control ids are pinned as plain numbers, so renumbering the controls fails here. The tool
    // lookups below, 10031 and 10038, depend on such numbers too.
    EXPECT_EQ(dlg.Paterno()->GetId(), 10005);
    EXPECT_EQ(dlg.Estatus()->GetId(), 10009);
    EXPECT_EQ(dlg.Foto()->GetId(), wxID_STATIC);
    EXPECT_EQ(dlg.ToolBar()->GetToolsCount(), 1u);
    EXPECT_EQ(Utf8(dlg.ToolBar()->GetToolShortHelp(10031)), " Guardar");
    EXPECT_EQ(dlg.FotoTools()->GetToolsCount(), 6u); // three tools, each followed by a separator
    EXPECT_EQ(Utf8(dlg.FotoTools()->FindById(10038)->GetLabel()), " F2-Ver Foto");
    EXPECT_EQ(dlg.Foto()->GetSize(), wxSize(320, 240));
    // Only the table's existence is checked, not which keys it binds.
    EXPECT_TRUE(dlg.GetAcceleratorTable()->IsOk());
}

// The layout is compared as text, one string per grid row with its cells in column order. A
// caption in the wrong column or a lost spacer row therefore shows up as a differing string.
TEST_F(ClienteFileTest, EachGridLaysItsCaptionsAndEmptyCellsOutRowByRowInTabOrder)
{
    dlgCliente dlg(&owner, -1);
    using Rows = std::vector<std::string>;
    // Four columns, so a row with one caption and one field is padded with two empty cells. The
    // last row stops after its field; adding padding there would change the expected layout.
    const Rows domicilio = {"_ _ _ _",
                            "Calle: [] _ _",
                            "No. Ext.: [] No. Int.: []",
                            "Colonia: [] _ _",
                            "Localidad: [] _ _",
                            "Municipio: [] _ _",
                            "Estado: [] C.P.: []",
                            "Entre Calles: [] _ _",
                            "Referencia Domicilio: [] _ _",
                            "Teléfono Casa: [] _ _",
                            "Celular: [] _ _",
                            "Teléfono Recados: [] _ _",
                            "Correo Electronico: []"};
    const struct
    {
        // Used only to name the grid when a comparison fails; the loop goes on to the other grids
        // after a failure.
        const char* grid;
        // One control that sits in the grid under test. GridRows is handed this control instead of
        // the grid, so moving it to another page would make the case compare the wrong grid.
        wxWindow* control;
        Rows rows;
    } cases[] = {
        {"header", dlg.Promotor(),
         {"Promotor: [] Sucursal: []", "Tipo de Persona: [] No. de Solicitud: []", "Fecha de Solicitud: [] Clave: []",
          "Estatus: [] Motivo Baja: []"}},
        {"Generales", dlg.Paterno(),
         {"_ _", "Paterno: []", "Materno: []", "Nombre: [+]", "_ _", "Fecha de Nacimiento: []", "Edad: []",
          "Municipio de Nacimiento: []", "Estado de Nacimiento: []", "Sexo: []", "_ _", "RFC: [+]", "CURP: [+]",
          "No. de IFE: []", "_ _"}},
        {"Domicilio", dlg.Calle(), domicilio},
        {"Estadísticos", dlg.TipoCliente(),
         {"_ _", "Tipo: []", "_ _", "Estado Civil: []", "Régimen de Bienes: []", "_ _", "Nivel de Estudios: []", "_ _",
          "Tipo de Vivienda: []", "Tiempo en Vivienda: []", "_ _", "Motivo de Ingreso: []", "Medio se Entero: []",
          "_ _"}},
        {"Trabajo", dlg.Ocupacion(),
         {"_ _ _ _", "Ocupación: [] _ _", "Negocio Propio: [] _ _", "Empresa: [] _ _", "Puesto: [] _ _",
          "Telefono del Trabajo: [] _ _", "Horario de Trabajo: [] _ _", "Horario de Domicilio: [] _ _",
          "Ingreso Mensual $: [] Ingreso Extra $: []", "Gasto Mensual $: [] _ _", "Dependientes Economicos: [] _ _",
          "Edades Dependientes: [] _ _", "Compromiso de Ahorro $: [] Periodo Ahorro: []"}},
        {"Conyuge", dlg.PaternoConyuge(),
         {"_ _", "Clave: [+]", "_ _", "Paterno: []", "Materno: []", "Nombre: []", "_ _", "Ocupación: []",
          "Empresa: []", "Puesto: []"}},
        {"Observaciones", dlg.Observaciones(), {"_ _", "Observaciones: []"}},
    };
    for (const auto& c : cases) EXPECT_EQ(GridRows(c.control), c.rows) << c.grid;
}

TEST_F(ClienteFileTest, FieldsHoldNoMoreThanTheirRecord)
{
    dlgCliente dlg(&owner, -1);
    struct Case
    {
        const char* name;
        wxTextCtrl* field;
        // Counted in characters, not bytes, since it is compared with the length of the field's
        // text.
        size_t max;
    } cases[] = {
        {"No. de Solicitud", dlg.NoSolicitud(), 10}, {"Clave", dlg.Clave(), 20}, {"Paterno", dlg.Paterno(), 20},
        {"Nombre", dlg.Nombre(), 80}, {"Edad", dlg.Edad(), 3}, {"CURP", dlg.CURP(), 20}, {"Calle", dlg.Calle(), 50},
        {"No. Ext.", dlg.NoExterior(), 10}, {"C.P.", dlg.CodigoPostal(), 10}, {"Correo", dlg.Correo(), 80},
        {"Tiempo en Vivienda", dlg.TiempoVivienda(), 10}, {"Puesto", dlg.Puesto(), 40},
        {"Ingreso Mensual", dlg.IngresoMensual(), 10}, {"Dependientes", dlg.DependientesEconomicos(), 3},
        {"Clave del cónyuge", dlg.ClaveConyugeField(), 20}, {"Nombre del cónyuge", dlg.NombreConyuge(), 80},
        // The record holds 254 remarks; a 255th character would run into the next field.
        {"Observaciones", dlg.Observaciones(), 254},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Full, then one more character: it does not stay (a multi-line field cuts it once the insertion is
        // over; cutting during it used to crash).
        k.field->SetValue(wxString('7', k.max));
        // The multi-line field makes its cut only after the insertion has finished, so pending
        // events must run before the text is read; otherwise the length could still be the uncut
        // one.
        wxTheApp->ProcessPendingEvents();
        // Guards the other side of the limit: a field that stops one character early fails here,
        // before the overflow is tried.
        EXPECT_EQ(k.field->GetValue().length(), k.max);
        // The extra character differs from the filling, so the last check can tell which one was
        // dropped. For the age, 777 plus 8 must stay 777; a field that kept the newest character
        // would give 778 with the same length.
        k.field->AppendText("8");
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(k.field->GetValue().length(), k.max);
        EXPECT_EQ(k.field->GetValue(), wxString('7', k.max));
    }
    // A long remark pasted in is cut to what the record holds.
    dlg.Observaciones()->SetValue(wxString('7', 300));
    // Here the excess arrives in a single insertion: of 300 characters, 46 must go, whereas the
    // loop only ever exceeds the limit by one.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(dlg.Observaciones()->GetValue().length(), 254u);
}

// Each status offers the next ones the rule allows, and the list still shows the current one.
TEST_F(ClienteFileTest, TheStatusListOffersWhatTheCurrentStatusAllows)
{
    struct Case
    {
        int32_t clienteId;
        const char* shown;
        // The exact items in order. In the first three cases the shown status is not among them:
        // client 3 shows SOCIO while the list offers only BAJA. RECHAZADO is the exception: it
        // lists just itself and is disabled, so it leads nowhere.
        std::vector<std::string> offered;
        bool enabled;
    } cases[] = {
        {6, "SOLICITUD", {"SOCIO", "RECHAZADO"}, true},
        {3, "SOCIO", {"BAJA"}, true},
        {7, "BAJA", {"SOCIO"}, true},
        {14, "RECHAZADO", {"RECHAZADO"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.clienteId);
        auto dlg = OpenStored(k.clienteId);
        EXPECT_EQ(Text(dlg->Estatus()), k.shown);
        EXPECT_EQ(Items(dlg->Estatus()), k.offered);
        EXPECT_EQ(dlg->Estatus()->IsEnabled(), k.enabled);
        // The branch can be chosen only on a new file; for a stored client it is locked whatever
        // the status.
        EXPECT_FALSE(dlg->Sucursal()->IsEnabled());
        EXPECT_EQ(dlg->ClienteId(), k.clienteId);
        EXPECT_EQ(dlg->Cliente().NotFound, 0);
        // Filling the controls raises change events in many toolkits' controls, but opening a file
        // must not count as editing it, so the flag has to be 0 once loading is over.
        EXPECT_EQ(dlg->Cliente().Modified, 0);
    }
    // The withdrawn member's last reason.
    auto baja = OpenStored(7);
    EXPECT_EQ(Text(baja->MotivoBaja()), "CAMBIO DE DOMICILIO");
    EXPECT_EQ(baja->Cliente().MotivoBajaID, 2);
    // Even with a reason to show, the list stays locked, just as on a new file.
    EXPECT_FALSE(baja->MotivoBaja()->IsEnabled());
}

TEST_F(ClienteFileTest, TheMarriageRuleChoosesTheRegimes)
{
    // A married client gets the two real regimes without NO APLICA, and the single one below gets
    // NO APLICA alone. Together they make up the three entries a new file lists before a status is
    // chosen.
    auto married = OpenStored(3);
    EXPECT_EQ(Text(married->EstadoCivil()), "CASADO(A)");
    EXPECT_EQ(Items(married->RegimenBienes()), (std::vector<std::string>{"SOCIEDAD CONYUGAL", "SEPARACION DE BIENES"}));
    EXPECT_EQ(Text(married->RegimenBienes()), "SOCIEDAD CONYUGAL");
    EXPECT_TRUE(married->RegimenBienes()->IsEnabled());
    EXPECT_EQ(married->RegimenBienes()->GetBackgroundColour(), wxColour(255, 255, 200));

    auto single = OpenStored(6);
    EXPECT_EQ(Text(single->EstadoCivil()), "SOLTERO(A)");
    EXPECT_EQ(Items(single->RegimenBienes()), (std::vector<std::string>{"NO APLICA"}));
    EXPECT_EQ(Text(single->RegimenBienes()), "NO APLICA");
    // Enabled although there is only one entry to pick: what matters is that a marital status is
    // known, not how many choices it leaves.
    EXPECT_TRUE(single->RegimenBienes()->IsEnabled());
}

// The husband born in Tlaxcala on 29 February 1984, living in Cholula, married to a client.
TEST_F(ClienteFileTest, AListedClientShowsEveryFieldAsTheListLoadedIt)
{
    // Client 16 is the spouse of client 15. The key is read from the database instead of being
    // written out here, and btrim removes the blanks at both ends, so the field is expected to
    // show it without padding.
    const std::string spouseKey = AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 16");
    auto dlg = OpenStored(15);
    const dlgCliente& d = *dlg;
    EXPECT_EQ(Text(d.Promotor()), Utf8(FromLatin1(CatalogoUsuarios.at("ADM").Nombre)));
    EXPECT_EQ(Text(d.Sucursal()), "MATRIZ");
    EXPECT_EQ(Text(d.TipoPersona()), "FISICA");
    EXPECT_EQ(Text(d.NoSolicitud()), "15");
    EXPECT_EQ(Day(d.FechaSolicitud()), "2025-11-17");
    EXPECT_EQ(Text(d.Clave()), AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 15"));
    EXPECT_EQ(Text(d.Paterno()), "CUAPIO");
    EXPECT_EQ(Text(d.Materno()), "MENESES");
    EXPECT_EQ(Text(d.Nombre()), "ALEJANDRO");
    // A leap day is a demanding case: a conversion that passed through a year without 29 February
    // would shift or reject it.
    EXPECT_EQ(Day(d.FechaNacimiento()), "1984-02-29");
    // Compared with the stored column, so the expected age need not be worked out from the birth
    // date and the day the test runs.
    EXPECT_EQ(Text(d.Edad()), AdminScalar("SELECT edad FROM cliente WHERE clienteid = 15"));
    EXPECT_EQ(Text(d.Sexo()), "0.- MASCULINO");
    EXPECT_EQ(Text(d.RFC()), "CUMA840229KT3");
    EXPECT_EQ(Text(d.CURP()), "CUMA840229HTLPNL07");
    EXPECT_EQ(Text(d.IFE()), "CPMNAL84022929H300");
    // The place of birth holds Tlaxcala's municipios, the home address Puebla's; the map ends with Puebla's.
    EXPECT_EQ(Text(d.Nacimiento().Estado()), "TLAXCALA");
    EXPECT_EQ(Items(d.Nacimiento().Municipio()), (std::vector<std::string>{"TLAXCALA", "APIZACO"}));
    EXPECT_EQ(Text(d.Nacimiento().Municipio()), "APIZACO");
    EXPECT_EQ(Text(d.Domicilio().Estado()), "PUEBLA");
    EXPECT_EQ(Items(d.Domicilio().Municipio()),
              (std::vector<std::string>{"PUEBLA", "SAN ANDRÉS CHOLULA", "SAN PEDRO CHOLULA", "ATLIXCO", "TEHUACÁN"}));
    EXPECT_EQ(Text(d.Domicilio().Municipio()), "SAN ANDRÉS CHOLULA");
    // Both address blocks load through this one catalogue. The birth municipio, id 10, is no
    // longer in it, so each load replaces the one before. A list must therefore take its items
    // before the other block loads, and a birth municipio cannot be looked up here afterwards.
    std::set<int32_t> municipios;
    for (const auto& m : CatalogoMunicipios) municipios.insert(m.first);
    EXPECT_EQ(municipios, (std::set<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Items(d.Domicilio().Colonia()),
              (std::vector<std::string>{"RESERVA TERRITORIAL ATLIXCÁYOTL", "SAN ANDRÉS CHOLULA", "SANTA MARÍA TONANTZINTLA"}));
    EXPECT_EQ(Text(d.Domicilio().Colonia()), "SANTA MARÍA TONANTZINTLA");
    EXPECT_EQ(Text(d.CodigoPostal()), "72840");
    EXPECT_EQ(Items(d.Domicilio().Localidad()), (std::vector<std::string>{"SAN ANDRÉS CHOLULA", "SANTA MARÍA TONANTZINTLA"}));
    EXPECT_EQ(Text(d.Domicilio().Localidad()), "SANTA MARÍA TONANTZINTLA");
    EXPECT_EQ(Text(d.Calle()), "CALLE 5 DE FEBRERO");
    EXPECT_EQ(Text(d.NoExterior()), "118");
    EXPECT_EQ(Text(d.EntreCalles()), "CALLE 2 SUR Y CALLE 4 SUR");
    EXPECT_EQ(Text(d.ReferenciaDomicilio()), "CASA BLANCA CON HERRERÍA VERDE");
    EXPECT_EQ(Text(d.TelefonoCasa()), "2222618840");
    EXPECT_EQ(Text(d.Celular()), "2226104477");
    EXPECT_EQ(Text(d.Correo()), "alejandro.cuapio@correo.mx");
    // Expected texts are fetched by the stored id, so rewording a catalogue entry does not break
    // the test. A missing id makes at() throw, which fails the test instead of comparing with an
    // empty text.
    EXPECT_EQ(Text(d.TipoCliente()), Utf8(FromLatin1(CatalogoTipoCliente.at(1).Descripcion)));
    EXPECT_EQ(Text(d.NivelEstudios()), Utf8(FromLatin1(CatalogoNivelEstudio.at(5).Descripcion)));
    EXPECT_EQ(Text(d.TipoVivienda()), Utf8(FromLatin1(CatalogoTipoVivienda.at(1).Descripcion)));
    EXPECT_EQ(Text(d.TiempoVivienda()), "9 AÑOS");
    EXPECT_EQ(Text(d.MotivoIngreso()), "AHORRO");
    EXPECT_EQ(Text(d.MedioSeEntero()), Utf8(FromLatin1(CatalogoMediosSeEntero.at(1).Descripcion)));
    EXPECT_EQ(Text(d.Ocupacion()), "ENFERMERO(A)");
    EXPECT_FALSE(d.NegocioPropio()->GetValue());
    EXPECT_EQ(Text(d.Empresa()), "HOSPITAL SAN JOSÉ DE CHOLULA");
    EXPECT_EQ(Text(d.Puesto()), "ENFERMERO");
    EXPECT_EQ(Text(d.TelefonoTrabajo()), "2222473300");
    EXPECT_EQ(Text(d.HorarioTrabajo()), "07:00 A 15:00");
    EXPECT_EQ(Text(d.HorarioDomicilio()), "16:00 A 21:00");
    // Amounts are shown with a thousands comma and two decimals. Those signs count towards the
    // field's limit: 16,500.00 takes 9 of the 10 characters the field accepts.
    EXPECT_EQ(Text(d.IngresoMensual()), "16,500.00");
    EXPECT_EQ(Text(d.IngresoExtra()), "2,500.00");
    EXPECT_EQ(Text(d.GastoMensual()), "12,000.00");
    EXPECT_EQ(Text(d.DependientesEconomicos()), "2");
    EXPECT_EQ(Text(d.EdadesDependientes()), "11,7");
    EXPECT_EQ(Text(d.CompromisoAhorro()), "700.00");
    EXPECT_EQ(Text(d.PeriodoAhorro()), "15");
    // The spouse: her key looked up by id, the names as stored with the husband.
    EXPECT_EQ(d.ClaveConyuge(), wxString::FromUTF8(spouseKey.c_str()));
    // The same key must appear both in the field and in the value returned by ClaveConyuge above.
    EXPECT_EQ(Text(d.ClaveConyugeField()), spouseKey);
    EXPECT_EQ(Text(d.PaternoConyuge()), "VEGA");
    EXPECT_EQ(Text(d.MaternoConyuge()), "SOLANO");
    EXPECT_EQ(Text(d.NombreConyuge()), "LETICIA");
    EXPECT_EQ(Text(d.OcupacionConyuge()), "COMERCIANTE");
    EXPECT_EQ(Text(d.EmpresaConyuge()), "");
    EXPECT_EQ(Text(d.PuestoConyuge()), "PROPIETARIA");
    EXPECT_EQ(Text(d.Observaciones()), "");
    EXPECT_EQ(Text(d.MotivoBaja()), "");

    // Showing changed nothing: the record is the listed one, unmodified.
    const cCliente& c = d.Cliente();
    EXPECT_EQ(c.Modified, 0);
    EXPECT_EQ(c.EstadoNacID, 29);
    EXPECT_EQ(c.MunicipioNacID, 10);
    EXPECT_EQ(c.ColoniaID, 11);
    EXPECT_EQ(c.LocalidadID, 5);
    EXPECT_EQ(c.CodigoPostal, 72840);
    EXPECT_STREQ(c.FechaNacimiento.TextoSQL, "1984-02-29");
}

TEST_F(ClienteFileTest, TheWifeShowsHerSexHerBusinessAndTheEcho)
{
    // The row is found before the capture begins, so whatever finding it might echo stays out of
    // the exact list compared below.
    const int row = RowOf(16);
    EchoCapture echo;
    dlgCliente d(&owner, row);
    EXPECT_EQ(Text(d.Sexo()), "1.- FEMENINO");
    // The position in the list equals the digit at the start of the label, so reordering the two
    // entries would break that match.
    EXPECT_EQ(d.Sexo()->GetSelection(), 1);
    EXPECT_TRUE(d.NegocioPropio()->GetValue());
    EXPECT_EQ(Text(d.Empresa()), "");
    EXPECT_EQ(Text(d.EmpresaConyuge()), "HOSPITAL SAN JOSÉ DE CHOLULA");
    EXPECT_EQ(Text(d.Observaciones()), "Vende dulces típicos en el zócalo de Cholula");
    EXPECT_EQ(Text(d.ClaveConyugeField()), AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 15"));
    // One status line per entry of the status catalogue, the loaders of both blocks, the spouse's key.
    std::vector<std::string> expected(CatalogoEstatusCliente.size(), "Estatus cliente ID 2");
    // smunicipio(21) appears twice because the birth place and the home address are both in estado
    // 21. Only the address goes on to colonias and localidades, both for municipio 2. The
    // withdrawal reason is asked for here as well, though the file is not a withdrawn member's,
    // and the notices come last.
    for (const char* line : {"Cliente LETICIA", "select * from smunicipio(21) order by municipioid;", "termina de leer municipios",
                             "select * from smunicipio(21) order by municipioid;", "termina de leer municipios",
                             "select * from scolonia(2) order by coloniaid;", "termina de leer colonias",
                             "select * from slocalidad(2) order by localidadid;", "termina de leer localidades",
                             "lClienteConyugeID -> 15", "ClienteID -> 15", "select * from fbuscaclavecliente(15)",
                             "EmpresaID Conyuge4", "select fultimomotivobajaid(16);",
                             "select texto from ftablon(16) where vigente='VIGENTE';"})
        expected.push_back(line);
    EXPECT_EQ(echo.Lines(), expected);
}

TEST_F(ClienteFileTest, NoSpouseNoLookup)
{
    const int row = RowOf(14);
    EchoCapture echo;
    dlgCliente d(&owner, row);
    EXPECT_EQ(Text(d.ClaveConyugeField()), "");
    EXPECT_TRUE(d.ClaveConyuge().empty());
    // The spouse's id is echoed even when it is 0; it is the query after it that must be skipped.
    EXPECT_TRUE(Contains(echo.Lines(), "lClienteConyugeID -> 0"));
    // Searching for the function's name alone catches a lookup with any argument, not just one for
    // id 0.
    for (const std::string& line : echo.Lines()) EXPECT_EQ(line.find("fbuscaclavecliente"), std::string::npos) << line;
    // A client whose stored key is blank shows a single space, unlike a new file, whose field is
    // empty. Code that tests for a missing key has to allow for both.
    EXPECT_EQ(Text(d.Clave()), " ");
}

// The member with a stand at the market: two notices in force, one expired. Both boxes come before the window
// is shown; a file without notices shows none (the other tests open such files without answering any box).
TEST_F(ClienteFileTest, EveryNoticeInForceIsShownBeforeTheWindow)
{
    const int row = RowOf(12);
    EchoCapture echo;
    // Declared outside the macro so that the dialog outlives it and can still be examined
    // afterwards.
    std::unique_ptr<dlgCliente> dlg;
    // The boxes are raised by the constructor itself, so the construction has to run inside the
    // macro. It answers the expected boxes in the order listed and fails if one of them does not
    // appear.
    wxTEST_DIALOG(dlg.reset(new dlgCliente(&owner, row)),
                  ExpectMessage("AVISO", "PRESENTAR COMPROBANTE DE DOMICILIO ACTUALIZADO ANTES DE SU SIGUIENTE RETIRO."),
                  ExpectMessage("AVISO", "EL SOCIO SOLICITA QUE SE LE LLAME AL CELULAR Y NO AL TELÉFONO DE CASA."));
    const std::vector<std::string> lines = echo.Lines();
    // ASSERT because end() - 3 below would point before the start of a shorter vector.
    ASSERT_GE(lines.size(), 3u);
    // The query is echoed once and the second line once per notice, so two notices give three
    // lines. Had the expired notice been let through, a fourth line would push the query out of
    // this window.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"select texto from ftablon(12) where vigente='VIGENTE';", "Encontro aviso Mostrarlo",
                                        "Encontro aviso Mostrarlo"}));
    EXPECT_EQ(dlg->ClienteId(), 12);
    EXPECT_FALSE(dlg->IsShown());
}

// Failing numbers or reasons show the server's message, and the window closes instead of opening.
TEST_F(ClienteFileTest, ARefusedNumberOrReasonShowsTheServersTextAndTheWindowDoesNotOpen)
{
    // Taking the right away makes the server itself refuse the call, so the test sees a genuine
    // error text. The right is granted again further down, before the last dialog needs the
    // function.
    AdminExec("REVOKE EXECUTE ON FUNCTION fnosolicitudsiguiente() FROM zelvo_usuarios");
    std::unique_ptr<dlgCliente> nuevo;
    wxTEST_DIALOG(nuevo.reset(new dlgCliente(&owner, -1)),
                  ExpectMessageContaining("Error", "permission denied for function fnosolicitudsiguiente"));
    EXPECT_TRUE(nuevo->LoadFailed());
    // After a failed load ShowModal has to return by itself. If it opened the window, the test
    // would sit waiting for someone to close it.
    EXPECT_EQ(nuevo->ShowModal(), wxID_CANCEL);
    // The failed call must not leave a transaction open: PostgreSQL rejects further statements in
    // a transaction that has failed until it is rolled back.
    EXPECT_EQ(TransactionDepth, 0);

    AdminExec("REVOKE EXECUTE ON FUNCTION fultimomotivobajaid(integer) FROM zelvo_usuarios");
    const int row = RowOf(7);
    EchoCapture echo;
    std::unique_ptr<dlgCliente> baja;
    wxTEST_DIALOG(baja.reset(new dlgCliente(&owner, row)),
                  ExpectMessageContaining("Error", "permission denied for function fultimomotivobajaid"));
    EXPECT_TRUE(baja->LoadFailed());
    EXPECT_EQ(baja->ShowModal(), wxID_CANCEL);
    // The reason is fetched before the notices, so a refusal there must end the loading: no notice
    // query, and no notice box for a window that will not open.
    for (const std::string& line : echo.Lines()) EXPECT_EQ(line.find("ftablon"), std::string::npos) << line;

    // The program goes on: the next file opens.
    AdminExec("GRANT EXECUTE ON FUNCTION fnosolicitudsiguiente() TO zelvo_usuarios");
    // Calls the very function that was refused at the start, showing that the earlier errors did
    // not spoil the connection for later files.
    dlgCliente again(&owner, -1);
    EXPECT_FALSE(again.LoadFailed());
}

// A row remembered from a longer list: nothing is loaded, and the record is no stored client, so no save can
// write over client id 0.
TEST_F(ClienteFileTest, ARowPastTheEndOfTheListLoadsNothingAndIsNoStoredClient)
{
    // The returned row is not needed; the test goes on to use the size of CatalogoClientes.
    RowOf(15);
    // Rows count from zero, so the size is the first invalid one: with 10 clients the rows run
    // from 0 to 9, and 10 is past the end.
    const int past = static_cast<int>(CatalogoClientes.size());
    EchoCapture echo;
    dlgCliente d(&owner, past);
    EXPECT_FALSE(d.LoadFailed());
    // This is not treated like row -1: a new file offers two statuses and an enabled branch, while
    // here the list is empty and the branch locked.
    EXPECT_TRUE(Items(d.Estatus()).empty());
    EXPECT_FALSE(d.Sucursal()->IsEnabled());
    EXPECT_EQ(d.ClienteId(), 0);
    EXPECT_EQ(d.Cliente().ClienteID, 0);
    EXPECT_EQ(d.Cliente().NotFound, 1);
    EXPECT_EQ(Text(d.Paterno()), "");
    // The picker stays at its fallback day; today's date is given only to a real new file.
    EXPECT_EQ(Day(d.FechaNacimiento()), "1900-01-01");
    // No request number is asked for, so a bad row is not quietly turned into a new file. Only the
    // notice query runs, with id 0.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"select texto from ftablon(0) where vigente='VIGENTE';"}));
}

// An id its catalogue lacks leaves that list's text empty; the lists below it and the rest still load.
TEST_F(ClienteFileTest, AnIdItsCatalogueLacksLeavesThatListEmptyAndLoadingGoesOn)
{
    // A colonia of another municipio, no occupation, and a birth estado the cache no longer holds.
    AdminExec("UPDATE cliente SET coloniaid = 20, ocupacionid = NULL WHERE clienteid = 15");
    // The row is looked up after the update so that the listed record carries the changed ids.
    const int row = RowOf(15);
    CatalogoEstados.erase(29);
    dlgCliente d(&owner, row);
    EXPECT_FALSE(d.LoadFailed());
    EXPECT_EQ(Text(d.Nacimiento().Estado()), "");
    // The municipios must be loaded by the estado id in the record, not by what the estado list
    // shows, since that list is blank here.
    EXPECT_EQ(Items(d.Nacimiento().Municipio()), (std::vector<std::string>{"TLAXCALA", "APIZACO"}));
    EXPECT_EQ(Text(d.Nacimiento().Municipio()), "APIZACO");
    EXPECT_EQ(Text(d.Domicilio().Colonia()), "");
    // The three colonias of the municipio are still offered; id 20 is simply not among them, so
    // nothing is selected.
    EXPECT_EQ(Items(d.Domicilio().Colonia()).size(), 3u);
    // The postal code has to survive without a selected colonia, so it cannot depend on that
    // selection.
    EXPECT_EQ(Text(d.CodigoPostal()), "72840");
    EXPECT_EQ(Text(d.Domicilio().Localidad()), "SANTA MARÍA TONANTZINTLA");
    EXPECT_EQ(Text(d.Ocupacion()), "");
    EXPECT_EQ(Text(d.Empresa()), "HOSPITAL SAN JOSÉ DE CHOLULA");
    EXPECT_EQ(Text(d.PaternoConyuge()), "VEGA");
    EXPECT_EQ(d.ClienteId(), 15);
}

// A date stored empty cannot be shown: its picker keeps 01/01/1900.
TEST_F(ClienteFileTest, AStoredEmptyDateKeepsThePickerAt1900)
{
    AdminExec("UPDATE cliente SET fechanacimiento = NULL WHERE clienteid = 15");
    const int row = RowOf(15);
    dlgCliente d(&owner, row);
    EXPECT_EQ(Day(d.FechaNacimiento()), "1900-01-01");
    // Only the empty date falls back; the other picker still shows its stored day.
    EXPECT_EQ(Day(d.FechaSolicitud()), "2025-11-17");
    // The 1900 day exists in the picker alone. The record's date stays invalid, so merely opening
    // the file does not turn a missing birth date into a real one.
    EXPECT_FALSE(d.Cliente().FechaNacimiento.IsValid());
}
