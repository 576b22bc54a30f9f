// The branch window against the demo data: the address lists asked for in order and cleared below a changed
// choice, the texts stored in capitals and the amounts and numbers as typed, the command it sends, a branch
// that every branch choice then lists and that a login reaches, an existing branch shown as stored (even
// with ids its catalogues lack), the server's refusals keeping what was typed, and the bounded fields.
#include "admin/CatalogWindowTestSupport.h"
#include "admin/dlgSucursal.h"
#include "common/report/ReportFilters.h"
#include "model/UserTestSupport.h"
#include "shell/MyLoginDialog.h"
#include <gtest/gtest.h>
#include <wx/panel.h>

namespace {

const int kGuardar = 10011;

using Form = WindowPtr<dlgSucursal>;

Form Open(int position)
{
    Form d(new dlgSucursal(nullptr, position));
    d->Show();
    advtest::Settle();
    return d;
}

void Type(dlgSucursal *d, const char *caption, const char *utf8)
{
    wxTextCtrl *field = d->Text(caption);
    ASSERT_NE(field, nullptr) << caption;
    field->ChangeValue(wxString::FromUTF8(utf8));
}

std::string Shown(dlgSucursal *d, const char *caption)
{
    return Utf8(d->Text(caption)->GetValue());
}

void PickEstado(dlgSucursal *d, int32_t estadoId) { PickEntry(d->Address().Estado(), CatalogPositionOf(CatalogoEstados, estadoId)); }

void Pick(wxOwnerDrawnComboBox *list, const char *utf8Name)
{
    const int at = EntryStartingWith(list, utf8Name);
    ASSERT_GE(at, 0) << utf8Name;
    PickEntry(list, at);
}

// Puebla, its municipality Puebla and that one's CENTRO (C.P. 72000).
void PickCentroDePuebla(dlgSucursal *d)
{
    PickEstado(d, 21);
    Pick(d->Address().Municipio(), "PUEBLA");
    Pick(d->Address().Colonia(), "CENTRO");
}

// Every field a branch needs, typed in lower case, and the address.
void FillBranch(dlgSucursal *d, const char *nombre, const char *esquema)
{
    Type(d, "Nombre:", nombre);
    Type(d, "Razón Social:", "caja popular del sur");
    Type(d, "RFC:", "cps010101aaa");
    Type(d, "Gerente:", "josé pérez");
    Type(d, "Contador:", "ana lópez");
    Type(d, "Calle:", "av. juárez");
    Type(d, "No. Ext.:", "15");
    Type(d, "Homoclave:", "sur");
    Type(d, "Host:", "localhost");
    Type(d, "DB:", "zelvo");
    Type(d, "Esquema:", esquema);
    Type(d, "Version:", "1.0.15");
    PickCentroDePuebla(d);
}

std::string Column(const std::string &column, const char *esquema)
{
    return column + " FROM sucursal WHERE esquema = '" + esquema + "'";
}

} // namespace

class dlgSucursalTest : public CatalogWindowTest
{
protected:
    std::string Stored(const std::string &columns, const char *esquema)
    {
        return AdminScalar("SELECT " + Column(columns, esquema));
    }
};

TEST_F(dlgSucursalTest, ANewBranchAsksForTheAddressInOrderAndAChangedChoiceClearsWhatHangsBelowIt)
{
    Form d = Open(-1);
    EXPECT_EQ(Utf8(d->GetTitle()), "Sucursal");
    ASSERT_EQ(d->Tabs()->GetPageCount(), 4u);
    EXPECT_EQ(Utf8(d->Tabs()->GetPageText(1)), "Comité y Consejo de Admin.");
    EXPECT_EQ(d->Record().NotFound, 1);
    EXPECT_FALSE(d->Text("C.P.:")->IsEnabled());
    EXPECT_EQ(d->Address().Municipio()->GetCount(), 0u);
    EXPECT_EQ(d->Address().Estado()->GetCount(), CatalogoEstados.size());

    // Nothing typed and nothing chosen: the save says nothing and sends nothing.
    ExpectSilent(d.get(), kGuardar);

    Type(d.get(), "Nombre:", "sur");
    SaveRefused(d.get(), kGuardar, "No ha especificado el Estado");
    PickEstado(d.get(), 21);
    EXPECT_EQ(d->Record().EstadoID, 21);
    EXPECT_EQ(d->Address().Municipio()->GetCount(), 5u) << "the municipalities of Puebla";
    SaveRefused(d.get(), kGuardar, "No ha especificado el Municipio");
    Pick(d->Address().Municipio(), "PUEBLA");
    SaveRefused(d.get(), kGuardar, "No ha especificado la Colonia");
    Pick(d->Address().Colonia(), "CENTRO");
    EXPECT_EQ(Shown(d.get(), "C.P.:"), "72000");
    EXPECT_EQ(d->Record().ColoniaID, 1);
    EXPECT_EQ(d->Record().CodigoPostal, 72000);
    SaveRefused(d.get(), kGuardar, "No ha especificado el Host");

    // Another municipality takes the neighbourhood and its C.P. away.
    Pick(d->Address().Municipio(), "SAN ANDR");
    EXPECT_EQ(d->Record().MunicipioID, 2);
    EXPECT_EQ(d->Record().ColoniaID, 0);
    EXPECT_EQ(d->Record().CodigoPostal, 0);
    EXPECT_EQ(Shown(d.get(), "C.P.:"), "");
    EXPECT_EQ(Utf8(d->Address().Colonia()->GetValue()), "");
    EXPECT_EQ(d->Address().Colonia()->GetCount(), 3u);
    Pick(d->Address().Colonia(), "SANTA MAR");
    EXPECT_EQ(Shown(d.get(), "C.P.:"), "72840");

    // Another state takes the municipality, the neighbourhood and the C.P. away, and the save asks again.
    PickEstado(d.get(), 29);
    EXPECT_EQ(d->Record().EstadoID, 29);
    EXPECT_EQ(d->Record().MunicipioID, 0);
    EXPECT_EQ(d->Record().ColoniaID, 0);
    EXPECT_EQ(d->Record().CodigoPostal, 0);
    EXPECT_EQ(Shown(d.get(), "C.P.:"), "");
    EXPECT_EQ(Utf8(d->Address().Municipio()->GetValue()), "");
    EXPECT_EQ(d->Address().Municipio()->GetCount(), 2u) << "the municipalities of Tlaxcala";
    EXPECT_EQ(d->Address().Colonia()->GetCount(), 0u);
    SaveRefused(d.get(), kGuardar, "No ha especificado el Municipio");
    EXPECT_EQ(Shown(d.get(), "Nombre:"), "sur") << "what was typed stays";
}

TEST_F(dlgSucursalTest, ANewBranchIsStoredInCapitalsWithItsSchemaAndEveryBranchChoiceListsIt)
{
    const int before = CatalogRowCounts[3];
    Form d = Open(-1);
    FillBranch(d.get(), "la esperanza d'oro", "sur");
    Type(d.get(), "Tasa IVA %:", "16");
    Type(d.get(), "Monto Parte Social:", "1,500");
    Type(d.get(), "Intentos fallidos:", "3a");
    Type(d.get(), "Nivel de operaciones:", "x");
    Type(d.get(), "Dias para cambio de password:", "  +45 días");
    d->Estatus()->SetValue(true);
    PickEntry(d->Region(), 0);

    // No to the question writes nothing and keeps everything; Yes inserts, in one command of 38 values.
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(Stored("count(*)", "SUR"), "0");
    EchoCapture echo;
    SaveConfirmed(d.get(), kGuardar);
    const std::string region = std::to_string(CatalogoRegiones.begin()->first);
    EXPECT_EQ(echo.Commands(),
              std::vector<std::string>{Latin1(
                  ("select isucursalc(21, 1, 1, " + region +
                   ", 'LA ESPERANZA D''ORO', 'LOCALHOST', 'ZELVO', 'SUR', 'AV. JUÁREZ', '15', '', 72000,"
                   "'CAJA POPULAR DEL SUR', 'CPS010101AAA', 'JOSÉ PÉREZ', 'ANA LÓPEZ', 'SUR', 0, 0, 0.000000, "
                   "16.000000, 0.000000, 0.000000, 0.000000, 1500.000000, '', 0, '1.0.15', 1, '', '', '', '', '', "
                   "45, 3, 0, 0.000000);")
                      .c_str())});
    EXPECT_EQ(Stored("nombre || '|' || calle || '|' || gerente || '|' || (tasaiva = 16.00) || '|' || "
                     "montopartesocial || '|' || intentosfallidos || '|' || niveloperaciones || '|' || "
                     "codigopostal || '|' || estatus",
                     "SUR"),
              Latin1("LA ESPERANZA D'ORO|AV. JUÁREZ|JOSÉ PÉREZ|true|1500.00|3|0|72000|1"));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_namespace WHERE nspname = 'sur'"), "1");

    // The catalogue has it under its new id, and every branch choice lists it.
    const int32_t id = d->Record().SucursalID;
    ASSERT_GT(id, 1);
    ASSERT_NE(CatalogEntry(CatalogoSucursales, id), nullptr);
    EXPECT_EQ(CatalogRowCounts[3], before + 1);
    wxPanel panel(d.get());
    wxOwnerDrawnComboBox *choice = MakeBranchChoice(&panel);
    EXPECT_NE(choice->FindString("LA ESPERANZA D'ORO", true), wxNOT_FOUND);
    EXPECT_EQ(SucursalIDFromName("LA ESPERANZA D'ORO"), id);

    // Opened again, it shows what was stored: capitals, amounts with two decimals and thousands.
    Form again = Open(CatalogPositionOf(CatalogoSucursales, id));
    EXPECT_EQ(again->Record().NotFound, 0);
    EXPECT_EQ(Shown(again.get(), "Nombre:"), "LA ESPERANZA D'ORO");
    EXPECT_EQ(Shown(again.get(), "Tasa IVA %:"), "16.00");
    EXPECT_EQ(Shown(again.get(), "Monto Parte Social:"), "1,500.00");
    EXPECT_EQ(Shown(again.get(), "Intentos fallidos:"), "3");
    EXPECT_EQ(Shown(again.get(), "C.P.:"), "72000");
    EXPECT_EQ(Utf8(again->Address().Estado()->GetValue()), "PUEBLA");
    EXPECT_EQ(Utf8(again->Address().Municipio()->GetValue()), "PUEBLA");
    EXPECT_EQ(Utf8(again->Address().Colonia()->GetValue()), "CENTRO");
    EXPECT_TRUE(again->Estatus()->GetValue());
    EXPECT_FALSE(again->Centralizado()->GetValue());

    // An unchanged save asks nothing and sends nothing.
    ExpectSilent(again.get(), kGuardar);
}

TEST_F(dlgSucursalTest, AChangedBranchIsUpdatedAndTheServersRefusalsKeepWhatWasTyped)
{
    // A branch stored with a municipality of another state, as an older install could leave it: it opens
    // without failing, its state's list showing nothing of the municipality.
    AdminExec("INSERT INTO sucursal (sucursalid, estadoid, municipioid, coloniaid, regionid, nombre, host, basedatos, "
              "esquema, calle, noexterior, razonsocial, rfc, gerente, contador, homoclave, version, estatus) VALUES "
              "(4, 14, 1, 1, 99, 'VIEJA', 'H', 'B', 'VIEJA', 'C', '1', 'R', 'X', 'G', 'C', 'VJA', '1.0.15', 1); "
              "SELECT zcreaesquema('VIEJA');");
    LoadCatalogSucursales();
    Form d = Open(CatalogPositionOf(CatalogoSucursales, 4));
    EXPECT_EQ(Utf8(d->Address().Estado()->GetValue()), "JALISCO");
    EXPECT_EQ(Utf8(d->Address().Municipio()->GetValue()), "") << "Jalisco has no municipality 1";
    EXPECT_EQ(Utf8(d->Region()->GetValue()), "") << "no region 99";
    Type(d.get(), "Nombre:", "vieja y renovada");
    SaveRefusedByServer(d.get(), kGuardar, "El municipio no pertenece al estado del domicilio");
    EXPECT_EQ(Shown(d.get(), "Nombre:"), "vieja y renovada");
    EXPECT_EQ(d->Record().Modified, 1) << "the next save tries again";
    EXPECT_EQ(TransactionDepth, 0);

    // Chosen again, the address hangs together and the update goes through, in capitals.
    PickCentroDePuebla(d.get());
    EchoCapture echo;
    SaveConfirmed(d.get(), kGuardar);
    ASSERT_EQ(echo.Commands().size(), 1u);
    EXPECT_EQ(echo.Commands()[0].rfind("select * from usucursalc(4, 21, 1, 1, 99, 'VIEJA Y RENOVADA', ", 0), 0u);
    EXPECT_EQ(Stored("nombre || '|' || estadoid || '|' || codigopostal", "VIEJA"), "VIEJA Y RENOVADA|21|72000");
    EXPECT_STREQ(CatalogoSucursales.at(4).Nombre, "VIEJA Y RENOVADA");

    // A name another branch has is refused by the server; the window keeps it.
    Form other = Open(CatalogPositionOf(CatalogoSucursales, 4));
    Type(other.get(), "Nombre:", "matriz");
    SaveRefusedByServer(other.get(), kGuardar, "Ya existe una sucursal con el nombre MATRIZ");
    EXPECT_EQ(Shown(other.get(), "Nombre:"), "matriz");
    EXPECT_STREQ(CatalogoSucursales.at(4).Nombre, "VIEJA Y RENOVADA");

    // A schema longer than the 30 characters of the log-in's branch key could never be logged into.
    Type(other.get(), "Nombre:", "vieja y renovada");
    Type(other.get(), "Esquema:", "sucursal_san_cristobal_las_casas");
    SaveRefusedByServer(other.get(), kGuardar,
                        "El esquema SUCURSAL_SAN_CRISTOBAL_LAS_CASAS pasa de 30 caracteres, los que admite la sucursal "
                        "al entrar al sistema");
    EXPECT_EQ(Stored("nombre", "VIEJA"), "VIEJA Y RENOVADA") << "the branch keeps its schema";
}

// The branch's taxes are withheld or charged at its rates: a negative one would pay the member instead, so the
// server refuses it and the window keeps what was typed.
TEST_F(dlgSucursalTest, NegativeTaxRatesAndExemptPartsAreRefusedByTheServer)
{
    const char *const kTasas = "Las tasas de ISR, IVA e IDE no pueden ser negativas";
    const char *const kExentas = "Las partes exentas de ISR e IDE no pueden ser negativas";
    const struct
    {
        const char *caption, *text, *message;
    } cases[] = {
        {"Tasa ISR %:", "-0.15", kTasas},
        {"Tasa IVA %:", "-16", kTasas},
        {"Tasa IDE %:", "-0.01", kTasas},
        {"Parte exenta ISR $:", "-1", kExentas},
        {"Parte exenta IDE $:", "-15,000", kExentas},
    };
    for (const auto &c : cases) {
        Form d = Open(-1);
        FillBranch(d.get(), "la esperanza", "sur");
        Type(d.get(), c.caption, c.text);
        SaveRefusedByServer(d.get(), kGuardar, c.message);
        EXPECT_EQ(Shown(d.get(), c.caption), c.text);
        EXPECT_EQ(Stored("count(*)", "SUR"), "0") << c.caption;
        EXPECT_EQ(TransactionDepth, 0);
    }
}

// The session copied its branch's name, company name and homoclave at log-in: a change to another branch leaves
// them, a change to its own carries over, so the branch filters opened afterwards still preset the log-in branch.
TEST_F(dlgSucursalTest, ChangingTheLoginBranchCarriesItsNewNameIntoTheSession)
{
    AdminExec("INSERT INTO sucursal (sucursalid, estadoid, municipioid, coloniaid, regionid, nombre, host, basedatos, "
              "esquema, calle, noexterior, razonsocial, rfc, gerente, contador, homoclave, version, estatus) VALUES "
              "(4, 21, 1, 1, 1, 'NORTE', 'H', 'B', 'NORTE', 'C', '1', 'R', 'X', 'G', 'C', 'NTE', '1.0.15', 1); "
              "SELECT zcreaesquema('NORTE');");
    LoadCatalogSucursales();
    gRazonSocial = "CAJA POPULAR DE PRUEBA";
    gHomoclave = "MTZ";
    struct Case
    {
        int32_t sucursal;
        const char *nombre, *razonSocial, *homoclave;
        const char *session; // name|company|homoclave the session holds afterwards
    } cases[] = {
        {4, "norte y sierra", "caja del norte", "nsi", "MATRIZ|CAJA POPULAR DE PRUEBA|MTZ"},
        {1, "matriz centro", "caja popular del centro", "mce", "MATRIZ CENTRO|CAJA POPULAR DEL CENTRO|MCE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nombre);
        {
            Form d = Open(CatalogPositionOf(CatalogoSucursales, c.sucursal));
            Type(d.get(), "Nombre:", c.nombre);
            Type(d.get(), "Razón Social:", c.razonSocial);
            Type(d.get(), "Homoclave:", c.homoclave);
            SaveConfirmed(d.get(), kGuardar);
            EXPECT_EQ(Utf8(gNombreSucursal) + "|" + Utf8(gRazonSocial) + "|" + Utf8(gHomoclave), c.session);
            // A report's branch filter opened now presets the log-in branch, not the consolidated 0.
            wxPanel panel(d.get());
            wxOwnerDrawnComboBox *choice = MakeBranchChoice(&panel);
            EXPECT_EQ(SucursalIDFromName(choice->GetValue()), 1);
        }
    }
}

TEST_F(dlgSucursalTest, TextFieldsHoldNoMoreThanTheRecord)
{
    Form d = Open(-1);
    d->Text("Razón Social:")->SetValue(wxString(wxUniChar('R'), 120));
    TypeText(d->Text("Version:"), wxString(wxUniChar('9'), 50));
    d->Text("Leyenda Recibo:")->SetValue(wxString(wxUniChar('L'), 250));
    advtest::Settle();
    EXPECT_EQ(d->Text("Razón Social:")->GetValue().length(), 80u);
    EXPECT_EQ(d->Text("Version:")->GetValue().length(), 23u);
    EXPECT_EQ(d->Text("Leyenda Recibo:")->GetValue().length(), 201u);
    TypeText(d->Text("Homoclave:"), "ABCDEFG");
    EXPECT_EQ(d->Text("Homoclave:")->GetValue(), "ABCD");
}

TEST_F(dlgSucursalTest, ALoginToANewBranchReachesItsSchema)
{
    if (DemoLogin("LOGIN_PASSWORD").empty())
        GTEST_SKIP() << "no demo login";
    {
        Form d = Open(-1);
        FillBranch(d.get(), "norte", "norte");
        SaveConfirmed(d.get(), kGuardar);
    }
    gServidor = wxString::FromUTF8(TestEnv("ZELVO_PGHOST"));
    gPuerto = wxString::FromUTF8(TestEnv("ZELVO_PGPORT"));
    gBD = m_dbName;
    gUsuario = DemoLogin("LOGIN_USER");
    gSucursal = "NORTE";
    gVersion = "1.0.15";
    LoginSession(DemoLogin("LOGIN_PASSWORD"));
    EXPECT_EQ(Utf8(gNombreSucursal), "NORTE");
    EXPECT_EQ(gSucursalID, CatalogoSucursales.rbegin()->first);
    RunCommand("SHOW search_path;", Echo::None);
    EXPECT_STREQ(ResultValue(0, 0), "public, NORTE");
    RunCommand("select current_schemas(false)::text;", Echo::None);
    EXPECT_STREQ(ResultValue(0, 0), "{public,norte}");
    SetSessionResult(nullptr);
}
