// The address block: the lists of the natural-person file (each choice reloading its map first), and the
// variant of the beneficiary and the company editor that resolves against the lists as last filled.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include "clients/AddressBlock.h"
#include "clients/ClienteFileSupport.h"
#include "support/Capture.h"

namespace {

// A record as the beneficiary and the company editor hold one: estado, municipio, colonia and C.P.
struct Domicilio
{
    int32_t estado = 0, municipio = 0, colonia = 0, codigoPostal = 0;
    unsigned char modified = 0;
};

// A window holding one block without Localidad, its selection events passed on as those editors do.
class BlockHost : public wxDialog
{
public:
    BlockHost(wxWindow* parent, Domicilio& record, AddressBlock::LowerIds lower)
        : wxDialog(parent, wxID_ANY, "domicilio")
    {
        AddressListIds ids;
        ids.colonia = 1005;
        ids.municipio = 1006;
        ids.estado = 1007;
        AddressFields fields;
        fields.estadoId = &record.estado;
        fields.municipioId = &record.municipio;
        fields.coloniaId = &record.colonia;
        fields.codigoPostal = &record.codigoPostal;
        fields.modified = &record.modified;
        block.reset(new AddressBlock(this, ids, fields, AddressBlock::Resolve::LastFilled, lower));
        cp = new wxTextCtrl(this, wxID_ANY);
        block->SetCodigoPostalField(cp);
        Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { block->OnColonia(e.GetSelection()); }, 1005);
        Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { block->OnMunicipio(e.GetSelection()); }, 1006);
        Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { block->OnEstado(e.GetSelection()); }, 1007);
    }
    std::unique_ptr<AddressBlock> block;
    wxTextCtrl* cp;
};

const std::vector<std::string> kColoniasPuebla = {"AMOR",      "ANZURES",   "BELISARIO DOMÍNGUEZ",    "CENTRO",
                                                  "EL CARMEN", "EL CARMEN", "HUEXOTITLA", "JARDINES DE SAN MANUEL",
                                                  "LA PAZ",    "SAN MANUEL"};

int Position(const std::vector<std::string>& items, const std::string& text)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int>(i);
    return -1;
}

} // namespace

// The Estado and Municipio lists are read by position in key order; the third municipio of Mexico City is
// the one with its third-lowest id.
TEST_F(ClienteFileTest, AMunicipioIsItsPositionInKeyOrder)
{
    dlgCliente d(&owner, -1);
    AddressBlock& home = d.Domicilio();
    EchoCapture echo;
    Choose(home.Estado(), PositionOf(CatalogoEstados, 9));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"8", "Estado 9", "select * from smunicipio(9) order by municipioid;",
                                                      "termina de leer municipios"}));
    EXPECT_EQ(Items(home.Municipio()), (std::vector<std::string>{"CUAUHTÉMOC", "BENITO JUÁREZ", "COYOACÁN"}));
    EXPECT_EQ(Text(home.Municipio()), "");
    echo.Clear();
    Choose(home.Municipio(), 2);
    const std::string third = AdminScalar("SELECT municipioid FROM municipio WHERE estadoid = 9 ORDER BY municipioid OFFSET 2 LIMIT 1");
    EXPECT_EQ(std::to_string(d.Cliente().MunicipioID), third);
    EXPECT_EQ(d.Cliente().EstadoID, 9);
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"2", "select * from smunicipio(9) order by municipioid;", "termina de leer municipios",
                                        "Municipio " + third}));

    // A position past the end of the map changes nothing.
    const int32_t before = d.Cliente().MunicipioID;
    echo.Clear();
    d.Domicilio().OnMunicipio(7);
    EXPECT_EQ(d.Cliente().MunicipioID, before);
    for (const std::string& line : echo.Lines()) EXPECT_EQ(line.rfind("Municipio ", 0), std::string::npos) << line;
}

// Colonias and localidades are listed in name order and resolved by name, whatever their ids.
TEST_F(ClienteFileTest, ColoniasAndLocalidadesAreListedAndResolvedByName)
{
    dlgCliente d(&owner, -1);
    AddressBlock& home = d.Domicilio();
    Choose(home.Estado(), PositionOf(CatalogoEstados, 21));
    Choose(home.Municipio(), 0); // PUEBLA
    EXPECT_EQ(d.Cliente().MunicipioID, 1);
    EXPECT_EQ(Items(home.Colonia()), kColoniasPuebla);
    EXPECT_EQ(Items(home.Localidad()),
              (std::vector<std::string>{"HEROICA PUEBLA DE ZARAGOZA", "SAN ANDRÉS AZUMIATLA", "SAN MIGUEL CANOA"}));

    EchoCapture echo;
    Choose(home.Colonia(), Position(kColoniasPuebla, "HUEXOTITLA"));
    EXPECT_EQ(d.Cliente().ColoniaID, 4);
    EXPECT_EQ(d.Cliente().CodigoPostal, 72534);
    EXPECT_EQ(Text(d.CodigoPostal()), "72534");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"6", "select * from scolonia(1) order by coloniaid;",
                                                      "termina de leer colonias", "Colonia 4", "C.P. 72534"}));
    echo.Clear();
    Choose(home.Localidad(), 2);
    EXPECT_EQ(d.Cliente().LocalidadID, 2);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"2", "select * from slocalidad(1) order by localidadid;",
                                                      "termina de leer localidades", "Localidad 2"}));
    EXPECT_EQ(d.Cliente().Modified, 1);
}

// Two colonias of one municipio share a name (EL CARMEN, ids 2 and 35, the first two items of that name in id
// order): each item gives its own id and C.P., in the opened record's list and after a municipio choice.
TEST_F(ClienteFileTest, ARepeatedColoniaNameIsTwoChoicesEachWithItsOwnId)
{
    const struct
    {
        int position;
        int32_t id, codigoPostal;
    } cases[] = {{5, 35, 72590}, {4, 2, 72530}};
    auto dlg = OpenStored(6); // lives in CENTRO, Puebla
    AddressBlock& home = dlg->Domicilio();
    for (const char* how : {"opened", "after a municipio choice"}) {
        SCOPED_TRACE(how);
        EXPECT_EQ(Items(home.Colonia()), kColoniasPuebla);
        for (const auto& c : cases) {
            Choose(home.Colonia(), c.position);
            EXPECT_EQ(dlg->Cliente().ColoniaID, c.id);
            EXPECT_EQ(dlg->Cliente().CodigoPostal, c.codigoPostal);
            EXPECT_EQ(Text(dlg->CodigoPostal()), std::to_string(c.codigoPostal));
        }
        Choose(home.Municipio(), 0);
        EXPECT_EQ(dlg->Cliente().ColoniaID, 0);
    }

    // A record stored with the second opens with that one chosen.
    AdminExec("UPDATE cliente SET coloniaid = 35, codigopostal = 72590 WHERE clienteid = 6");
    auto stored = OpenStored(6);
    EXPECT_EQ(stored->Domicilio().Colonia()->GetSelection(), 5);
    EXPECT_EQ(Text(stored->Domicilio().Colonia()), "EL CARMEN");
    EXPECT_EQ(Text(stored->CodigoPostal()), "72590");
}

// The same for the editors that resolve against the lists as last filled, in each of their ways with the ids
// below a choice, and for two localidades of one name.
TEST_F(ClienteFileTest, EveryVariantKeepsTheIdOfTheItemChosenAmongRepeatedNames)
{
    for (AddressBlock::LowerIds lower : {AddressBlock::LowerIds::Cleared, AddressBlock::LowerIds::Kept,
                                         AddressBlock::LowerIds::ClearedWithPostalCode}) {
        SCOPED_TRACE(static_cast<int>(lower));
        Domicilio record;
        record.estado = 21;
        record.municipio = 1;
        record.colonia = 35;
        record.codigoPostal = 72590;
        BlockHost host(&owner, record, lower);
        host.block->ShowRecord();
        EXPECT_EQ(Items(host.block->Colonia()), kColoniasPuebla);
        EXPECT_EQ(host.block->Colonia()->GetSelection(), 5);
        Choose(host.block->Colonia(), 4);
        EXPECT_EQ(record.colonia, 2);
        EXPECT_EQ(record.codigoPostal, 72530);
        Choose(host.block->Colonia(), 5);
        EXPECT_EQ(record.colonia, 35);
        EXPECT_EQ(record.codigoPostal, 72590);
        EXPECT_EQ(Text(host.cp), "72590");
    }

    AdminExec("INSERT INTO localidad (localidadid, estadoid, municipioid, clave, nombre) "
              "VALUES (90, 21, 1, '0901', 'SAN MIGUEL CANOA')");
    dlgCliente d(&owner, -1);
    AddressBlock& home = d.Domicilio();
    Choose(home.Estado(), PositionOf(CatalogoEstados, 21));
    Choose(home.Municipio(), 0);
    EXPECT_EQ(Items(home.Localidad()), (std::vector<std::string>{"HEROICA PUEBLA DE ZARAGOZA", "SAN ANDRÉS AZUMIATLA",
                                                                 "SAN MIGUEL CANOA", "SAN MIGUEL CANOA"}));
    Choose(home.Localidad(), 3);
    EXPECT_EQ(d.Cliente().LocalidadID, 90);
    Choose(home.Localidad(), 2);
    EXPECT_EQ(d.Cliente().LocalidadID, 2);
}

// The birth place reloads the shared municipio map; the home Municipio list still resolves in the home estado
// because its choice reloads the map for the record's own estado first.
TEST_F(ClienteFileTest, ABirthEstadoChoiceDoesNotMisleadTheHomeMunicipio)
{
    auto dlg = OpenStored(15); // lives in San Andrés Cholula, Puebla
    Choose(dlg->Nacimiento().Estado(), PositionOf(CatalogoEstados, 9));
    EXPECT_EQ(dlg->Cliente().EstadoNacID, 9);
    EXPECT_EQ(dlg->Cliente().MunicipioNacID, 0);
    EXPECT_EQ(CatalogoMunicipios.begin()->first, 6);
    Choose(dlg->Domicilio().Municipio(), 0);
    EXPECT_EQ(dlg->Cliente().MunicipioID, 1); // PUEBLA, not CUAUHTÉMOC
    EXPECT_EQ(dlg->Cliente().EstadoID, 21);
    // And the other way round.
    Choose(dlg->Nacimiento().Municipio(), 1);
    EXPECT_EQ(dlg->Cliente().MunicipioNacID, 7); // BENITO JUÁREZ
}

// An estado choice empties the lists below it and zeroes their ids; the C.P. stays until a colonia is chosen.
TEST_F(ClienteFileTest, AnEstadoChoiceZeroesTheLowerIdsAndKeepsTheCodigoPostal)
{
    auto dlg = OpenStored(15);
    EXPECT_EQ(dlg->Cliente().Modified, 0);
    Choose(dlg->Domicilio().Estado(), PositionOf(CatalogoEstados, 29));
    const cCliente& c = dlg->Cliente();
    EXPECT_EQ(c.EstadoID, 29);
    EXPECT_EQ(c.MunicipioID, 0);
    EXPECT_EQ(c.ColoniaID, 0);
    EXPECT_EQ(c.LocalidadID, 0);
    EXPECT_EQ(c.CodigoPostal, 72840);
    EXPECT_EQ(c.Modified, 1);
    EXPECT_EQ(Text(dlg->CodigoPostal()), "72840");
    EXPECT_TRUE(Items(dlg->Domicilio().Colonia()).empty());
    EXPECT_TRUE(Items(dlg->Domicilio().Localidad()).empty());
    EXPECT_EQ(Text(dlg->Domicilio().Colonia()), "");
    EXPECT_EQ(Items(dlg->Domicilio().Municipio()), (std::vector<std::string>{"TLAXCALA", "APIZACO"}));
    EXPECT_EQ(Text(dlg->Domicilio().Municipio()), "");
    // The birth place is another block: untouched.
    EXPECT_EQ(c.EstadoNacID, 29);
    EXPECT_EQ(c.MunicipioNacID, 10);

    // Choosing the same estado again still counts as a change of the record.
    auto same = OpenStored(15);
    Choose(same->Domicilio().Estado(), PositionOf(CatalogoEstados, 21));
    EXPECT_EQ(same->Cliente().Modified, 1);
    EXPECT_EQ(same->Cliente().MunicipioID, 0);
}

// The beneficiary and the company editor: the same zeroing, resolved against the lists as last filled,
// without reloading.
TEST_F(ClienteFileTest, TheLastFilledVariantZeroesAlikeWithoutReloading)
{
    Domicilio record;
    record.estado = 21;
    record.municipio = 1;
    record.colonia = 3;
    record.codigoPostal = 72160;
    BlockHost host(&owner, record, AddressBlock::LowerIds::Cleared);
    host.block->ShowRecord();
    EXPECT_EQ(Text(host.block->Estado()), "PUEBLA");
    EXPECT_EQ(Text(host.block->Municipio()), "PUEBLA");
    EXPECT_EQ(Text(host.block->Colonia()), "LA PAZ");
    EXPECT_EQ(Text(host.cp), "72160");
    EXPECT_EQ(record.modified, 0);

    EchoCapture echo;
    Choose(host.block->Municipio(), 1); // SAN ANDRÉS CHOLULA
    EXPECT_EQ(record.municipio, 2);
    EXPECT_EQ(record.colonia, 0);
    EXPECT_EQ(record.codigoPostal, 72160);
    EXPECT_EQ(record.modified, 1);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"1", "Municipio 2", "select * from scolonia(2) order by coloniaid;",
                                                      "termina de leer colonias"}));
    echo.Clear();
    Choose(host.block->Colonia(), 2); // SANTA MARÍA TONANTZINTLA, found in the map as last loaded
    EXPECT_EQ(record.colonia, 11);
    EXPECT_EQ(record.codigoPostal, 72840);
    EXPECT_EQ(Text(host.cp), "72840");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"2", "Colonia 11", "C.P. 72840"}));

    Choose(host.block->Estado(), PositionOf(CatalogoEstados, 9));
    EXPECT_EQ(record.estado, 9);
    EXPECT_EQ(record.municipio, 0);
    EXPECT_EQ(record.colonia, 0);
    EXPECT_EQ(record.codigoPostal, 72840);
    EXPECT_TRUE(Items(host.block->Colonia()).empty());

    // Resolved against the map as it stands: another window that reloaded it decides the id.
    LoadCatalogMunicipios(29);
    Choose(host.block->Municipio(), 0);
    EXPECT_EQ(record.municipio, 9);
}

// The guarantor editor keeps the ids below a choice until they are chosen again.
TEST_F(ClienteFileTest, TheGuarantorVariantKeepsTheLowerIds)
{
    Domicilio record;
    record.estado = 21;
    record.municipio = 2;
    record.colonia = 11;
    record.codigoPostal = 72840;
    BlockHost host(&owner, record, AddressBlock::LowerIds::Kept);
    host.block->ShowRecord();
    Choose(host.block->Estado(), PositionOf(CatalogoEstados, 9));
    EXPECT_EQ(record.estado, 9);
    EXPECT_EQ(record.municipio, 2);
    EXPECT_EQ(record.colonia, 11);
    EXPECT_TRUE(Items(host.block->Colonia()).empty());
    EXPECT_EQ(Items(host.block->Municipio()).size(), 3u);
    Choose(host.block->Municipio(), 0);
    EXPECT_EQ(record.municipio, 6);
    EXPECT_EQ(record.colonia, 11);
}
