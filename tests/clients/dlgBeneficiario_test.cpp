// The contract beneficiary dialog on the demo investment of JOSÉ LUIS PEÑA (client 3): his wife ANA ISABEL, a
// client, at key 0 with 50%, their son at key 1 and his sister at key 2, neither a client. The edge cases of
// the dialog on the contract's buffer, then the buffer written by the contract and read back.
#include <gtest/gtest.h>
#include <functional>
#include "clients/ClienteFileSupport.h"
#include "clients/dlgBeneficiario.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "model/cContrato.h"
#include "support/Capture.h"
#include "support/LongGivenNames.h"
#include "support/FilterRow.h"
#include "support/TypedFigures.h"

namespace {

// Ids the tests send to the dialog as menu events: saving, which first asks "Registrar ?", and the
// client search. They have to equal the ids the dialog binds.
const int kGuardar = 1002;
const int kBuscar = 1003;

// Hands the event straight to the window's handlers, with no menu or key press needed. The call is
// synchronous: it returns only when the handler has ended, message boxes included, so a command
// that opens a modal window has to run inside wxTEST_DIALOG.
void Command(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// The index of an entry of a list by its text (UTF-8), as a user finds it.
int IndexOf(const wxOwnerDrawnComboBox* list, const char* text)
{
    // The second argument makes the comparison case-sensitive. A text that is not in the list
    // gives wxNOT_FOUND (-1), not a position.
    return list->FindString(wxString::FromUTF8(text), true);
}

// Fixture with one contract object and the BeneficiariosContrato map, which lies outside the class
// and is shared by the contract, the dialogs and the tests. Its int key is the partida given to
// the dialog; -1 opens a new entry.
class BeneficiarioTest : public ClienteFileTest
{
protected:
    void SetUp() override
    {
        ClienteFileTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the query below is tried.
        if (IsSkipped() || HasFatalFailure()) return;
        // The id is looked up by client and product, so the tests do not depend on the number the
        // contract happened to get.
        contratoId = std::stoi(AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 3 AND productopid = 'PF'"));
        Reload();
    }
    void TearDown() override
    {
        // The map outlives the fixture, so its entries are dropped here before another test can
        // find them.
        BeneficiariosContrato.clear();
        ClienteFileTest::TearDown();
    }
    // The contract and its beneficiaries as the contract editor loads them.
    void Reload()
    {
        // Clear comes before the id is set, as Load reads the contract named by ContratoID. Load
        // also refills the beneficiaries' map, which is why its size is checked too.
        contrato.Clear();
        contrato.ContratoID = contratoId;
        contrato.Load();
        ASSERT_EQ(contrato.NotFound, 0);
        ASSERT_EQ(BeneficiariosContrato.size(), 3u);
    }
    // Reads the table directly, not through fbuscaclavecliente, so the expected key does not rest
    // on the function the dialog itself calls. btrim drops padding that would spoil the
    // comparison.
    std::string Key(int id) { return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + std::to_string(id)); }
    // The beneficiaries as the server lists them: name, share, relationship, client, colonia and C.P.
    std::vector<std::string> Stored()
    {
        // One text per row, such as "ANA ISABEL MARTÍNEZ|40.00|ESPOSA|4|4|72534", where the first
        // 4 is the client and the second the colonia. Columns are taken by position, so a change
        // in the column order of sbeneficiarios has to be followed here.
        std::vector<std::string> rows;
        RunCommand(FormatCommand("SELECT * FROM sbeneficiarios(%li);", static_cast<long>(contratoId)), Echo::None);
        for (int r = 0; r < ResultRows(); ++r)
            rows.push_back(Utf8(ResultString(r, 2)) + " " + Utf8(ResultString(r, 3)) + "|" + ResultValue(r, 5) + "|" +
                           Utf8(ResultString(r, 6)) + "|" + ResultValue(r, 7) + "|" + ResultValue(r, 15) + "|" +
                           ResultValue(r, 13));
        // The rows are already copied into strings, so the session's result can be let go before
        // the next command.
        SetSessionResult(nullptr);
        return rows;
    }

    int32_t contratoId = 0;
    cContrato contrato;
};

} // namespace

// The edge cases, each on the demo contract freshly loaded: what the dialog shows, what it does to the buffer
// and to the contract's modified byte.
TEST_F(BeneficiarioTest, EdgeCasesOfTheDialog)
{
    // One row of the table: act works on the open dialog, check then looks at the same dialog, the
    // buffer and the contract. Both run before the dialog is destroyed.
    struct Case
    {
        const char* name;
        int partida;
        std::function<void(dlgBeneficiario&)> act;
        std::function<void(dlgBeneficiario&)> check;
    };
    // Saves and accepts the question, expecting no other window. An error or notice that follows
    // the question makes wxTEST_DIALOG fail, so this also shows that the save raised no message.
    auto registrar = [](dlgBeneficiario& d) {
        wxTEST_DIALOG(Command(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    };
    const Case cases[] = {
        {"a new beneficiary saved at once lacks the name", -1,
         [this](dlgBeneficiario& d) {
             // The three lists depend on each other: only the estados are there at first, the
             // municipios wait for an estado and the colonias for a municipio.
             EXPECT_EQ(Items(d.Domicilio().Estado()).size(), CatalogoEstados.size());
             EXPECT_TRUE(Items(d.Domicilio().Municipio()).empty());
             EXPECT_TRUE(Items(d.Domicilio().Colonia()).empty());
             EXPECT_EQ(Text(d.Nombre()), "");
             // The question comes before the validation, so even a save that will be refused has
             // to answer Yes first.
             wxTEST_DIALOG(Command(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                           ExpectMessage("Error", "No ha especificado el nombre"));
         },
         [this](dlgBeneficiario& d) {
             // The refused save has added nothing: still three entries.
             EXPECT_EQ(BeneficiariosContrato.size(), 3u);
             EXPECT_EQ(contrato.Modified, 0);
             EXPECT_NE(d.GetReturnCode(), wxID_OK) << "the dialog stays open";
         }},
        {"a new entry in a map of three with one deleted goes under key 3", -1,
         [this, registrar](dlgBeneficiario& d) {
             // A deleted entry is only marked and stays in the map, so the size is still 3 and the
             // next free key is 3. Counting just the two live entries would give key 2 and
             // overwrite the sister.
             BeneficiariosContrato[1].Deleted = 1;
             d.Nombre()->SetValue("Elena  ");
             d.Paterno()->SetValue("Peña");
             d.Parentesco()->SetValue("sobrina");
             d.Porcentaje()->SetValue("5");
             d.Calle()->SetValue("calle 4 norte");
             // The order matters: choosing the estado fills the municipio list and its catalogue,
             // and choosing the municipio fills the colonias. PositionOf turns a catalogue id,
             // here 21, into a position in the list.
             Choose(d.Domicilio().Estado(), PositionOf(CatalogoEstados, 21));
             Choose(d.Domicilio().Municipio(), PositionOf(CatalogoMunicipios, 3));
             Choose(d.Domicilio().Colonia(), IndexOf(d.Domicilio().Colonia(), "SAN MATÍAS COCOYOTLA"));
             registrar(d);
         },
         [this](dlgBeneficiario& d) {
             ASSERT_EQ(BeneficiariosContrato.size(), 4u);
             const cBeneficiario& b = BeneficiariosContrato.at(3);
             EXPECT_STREQ(b.Nombre, "Elena") << "names keep their case, lose trailing blanks";
             // The buffer holds Latin-1, where ñ is the single byte F1. The literal is split
             // because a hex escape takes every hex digit that follows, and the final "a" is one.
             EXPECT_STREQ(b.Paterno, "Pe\xF1" "a");
             EXPECT_STREQ(b.Calle, "CALLE 4 NORTE") << "the address in capitals";
             // Id 1 stands for "not a client"; it is what an entry with an empty key gets.
             EXPECT_EQ(b.ClienteID, 1);
             EXPECT_EQ(b.ColoniaID, 14);
             EXPECT_EQ(b.MunicipioID, 3);
             EXPECT_EQ(b.EstadoID, 21);
             // Nobody typed the C.P.: it came with the colonia.
             EXPECT_EQ(b.CodigoPostal, 72764);
             // NotFound 1 marks an entry the table does not have yet, in contrast to the 0 that a
             // loaded record carries.
             EXPECT_EQ(b.NotFound, 1);
             EXPECT_EQ(BeneficiariosContrato.at(1).Deleted, 1);
             EXPECT_EQ(contrato.Modified, 1);
             EXPECT_EQ(d.GetReturnCode(), wxID_OK);
         }},
        {"an unchanged existing entry leaves the contract's byte alone", 0, registrar,
         [this](dlgBeneficiario& d) {
             // Saving compares before it marks: the contract counts as modified only when some
             // field really differs, not because the save was confirmed.
             EXPECT_EQ(contrato.Modified, 0);
             EXPECT_EQ(BeneficiariosContrato.at(0).Modified, 0);
             EXPECT_EQ(BeneficiariosContrato.at(0).ClienteID, 4);
             EXPECT_EQ(d.GetReturnCode(), wxID_OK);
         }},
        {"an unchanged entry that is no client stays 1 and unmodified", 1, registrar,
         [this](dlgBeneficiario&) {
             EXPECT_EQ(contrato.Modified, 0);
             EXPECT_EQ(BeneficiariosContrato.at(1).ClienteID, 1);
             EXPECT_EQ(BeneficiariosContrato.at(1).Modified, 0);
         }},
        {"1,250.5 is stored as 1250.5 and shown as 1,250.50", 2,
         [this, registrar](dlgBeneficiario& d) {
             EXPECT_EQ(Text(d.Porcentaje()), "20.00");
             // The thousands comma is accepted on input and put back on display, with two
             // decimals. The dialog takes a share above 100; the limit on the sum is checked when
             // the contract is committed.
             d.Porcentaje()->SetValue("1,250.5");
             registrar(d);
         },
         [this](dlgBeneficiario&) {
             EXPECT_DOUBLE_EQ(BeneficiariosContrato.at(2).Porcentaje, 1250.5);
             EXPECT_EQ(contrato.Modified, 1);
             // A second dialog on the same key reads the buffer the first one wrote, since the
             // contract has not been updated in between.
             dlgBeneficiario again(&owner, &contrato, 2);
             EXPECT_EQ(Text(again.Porcentaje()), "1,250.50");
         }},
        {"an estado choice clears municipio and colonia and the save names the municipio", 1,
         [this](dlgBeneficiario& d) {
             EXPECT_EQ(Text(d.Domicilio().Municipio()), "PUEBLA");
             Choose(d.Domicilio().Estado(), PositionOf(CatalogoEstados, 29));
             // Beneficiario() is the dialog's working copy. It follows each choice at once, while
             // the map keeps its entry until a save passes.
             EXPECT_EQ(d.Beneficiario().EstadoID, 29);
             EXPECT_EQ(d.Beneficiario().MunicipioID, 0);
             EXPECT_EQ(d.Beneficiario().ColoniaID, 0);
             EXPECT_EQ(Items(d.Domicilio().Municipio()), (std::vector<std::string>{"TLAXCALA", "APIZACO"}));
             EXPECT_EQ(Text(d.Domicilio().Municipio()), "");
             EXPECT_TRUE(Items(d.Domicilio().Colonia()).empty());
             EXPECT_EQ(Text(d.Domicilio().Colonia()), "");
             EXPECT_EQ(Text(d.CodigoPostal()), "72534") << "the old colonia's C.P. stays";
             // The choice of estado left MunicipioID at 0, which the save refuses once the
             // question is accepted.
             wxTEST_DIALOG(Command(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                           ExpectMessage("Error", "No ha especificado el Municipio de la Referencia o Beneficiario"));
         },
         [this](dlgBeneficiario& d) {
             EXPECT_EQ(BeneficiariosContrato.at(1).EstadoID, 21) << "the buffer keeps the entry";
             EXPECT_EQ(BeneficiariosContrato.at(1).MunicipioID, 1);
             EXPECT_EQ(contrato.Modified, 0);
             EXPECT_NE(d.GetReturnCode(), wxID_OK);
         }},
        {"a colonia choice overwrites a typed C.P.", 2,
         [this, registrar](dlgBeneficiario& d) {
             EXPECT_EQ(Text(d.Domicilio().Colonia()), "CHOLULA DE RIVADAVIA CENTRO");
             // The typed value must differ from the colonia's own C.P., or the overwriting below
             // could not be seen.
             d.CodigoPostal()->SetValue("99999");
             Choose(d.Domicilio().Colonia(), IndexOf(d.Domicilio().Colonia(), "SAN MATÍAS COCOYOTLA"));
             EXPECT_EQ(Text(d.CodigoPostal()), "72764");
             registrar(d);
         },
         [this](dlgBeneficiario&) {
             EXPECT_EQ(BeneficiariosContrato.at(2).CodigoPostal, 72764);
             EXPECT_EQ(BeneficiariosContrato.at(2).ColoniaID, 14);
             EXPECT_EQ(contrato.Modified, 1);
         }},
        {"a typed C.P. is read as a number", 2,
         [this, registrar](dlgBeneficiario& d) {
             // The leading digits count and reading stops at the first other character: "72761x"
             // gives 72761.
             d.CodigoPostal()->SetValue("72761x");
             registrar(d);
         },
         [this](dlgBeneficiario&) { EXPECT_EQ(BeneficiariosContrato.at(2).CodigoPostal, 72761); }},
        {"a typed key of no client is stored as not a client, and said so", 1,
         [this](dlgBeneficiario& d) {
             d.Clave()->SetValue("zz-999");
             // The key is looked up and reported in capitals, while the field keeps what was
             // typed.
             wxTEST_DIALOG(Command(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                           ExpectMessage("Información", "La clave ZZ-999 no corresponde a un cliente"));
         },
         [this](dlgBeneficiario& d) {
             // The son's id was 1 before, so storing "not a client" changes nothing, and the
             // contract's byte stays 0.
             EXPECT_EQ(BeneficiariosContrato.at(1).ClienteID, 1);
             EXPECT_EQ(Text(d.Clave()), "zz-999");
             EXPECT_EQ(contrato.Modified, 0) << "nothing else changed";
         }},
        {"a typed key of a client stores its id without the search", 1,
         [this, registrar](dlgBeneficiario& d) {
             // Typed in lower case to show that the lookup made by the save does not depend on
             // case. No kBuscar is sent: the save finds the client by itself.
             wxString lower = wxString::FromUTF8(Key(7).c_str()).Lower();
             d.Clave()->SetValue(lower);
             registrar(d);
         },
         [this](dlgBeneficiario&) {
             EXPECT_EQ(BeneficiariosContrato.at(1).ClienteID, 7);
             EXPECT_EQ(contrato.Modified, 1);
         }},
        {"the search closed without a choice leaves the names and the address", 0,
         [this](dlgBeneficiario& d) {
             // The key has to be empty, as a key that belongs to a client would be resolved
             // without opening the search. ChangeValue sets the text without sending a text event,
             // unlike SetValue.
             d.Clave()->ChangeValue("");
             wxTEST_DIALOG(Command(&d, kBuscar), SearchAndChoose(nullptr));
         },
         [this](dlgBeneficiario& d) {
             EXPECT_EQ(Text(d.Nombre()), "ANA ISABEL");
             EXPECT_EQ(Text(d.Calle()), "PRIV. 16 DE SEPTIEMBRE");
             EXPECT_EQ(Text(d.Domicilio().Colonia()), "HUEXOTITLA");
             EXPECT_EQ(Text(d.CodigoPostal()), "72534");
             EXPECT_EQ(d.Beneficiario().ColoniaID, 4);
         }},
        {"the search fills the chosen client's names and address, not the relationship or the share", 1,
         [this, registrar](dlgBeneficiario& d) {
             d.Clave()->ChangeValue("");
             wxTEST_DIALOG(Command(&d, kBuscar), SearchAndChoose("torres"));
             EXPECT_EQ(Text(d.Nombre()), "MIGUEL ÁNGEL");
             EXPECT_EQ(Text(d.Paterno()), "TORRES");
             EXPECT_EQ(Text(d.Calle()), "AV. INDEPENDENCIA");
             EXPECT_EQ(Text(d.Domicilio().Estado()), "PUEBLA");
             EXPECT_EQ(Text(d.Domicilio().Municipio()), "ATLIXCO");
             EXPECT_EQ(Text(d.Domicilio().Colonia()), "ATLIXCO CENTRO");
             EXPECT_EQ(Text(d.CodigoPostal()), "74200");
             // Relationship and share belong to the beneficiary, not to the client's file, so they
             // keep the son's values while names and address become the chosen client's.
             EXPECT_EQ(Text(d.Parentesco()), "HIJO");
             EXPECT_EQ(Text(d.Porcentaje()), "30.00");
             registrar(d);
         },
         [this](dlgBeneficiario&) {
             const cBeneficiario& b = BeneficiariosContrato.at(1);
             EXPECT_EQ(b.ClienteID, 7);
             EXPECT_STREQ(b.Paterno, "TORRES");
             EXPECT_EQ(b.ColoniaID, 15);
             EXPECT_EQ(b.MunicipioID, 4);
             EXPECT_EQ(b.CodigoPostal, 74200);
             EXPECT_DOUBLE_EQ(b.Porcentaje, 30);
             EXPECT_EQ(contrato.Modified, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the stored rows, so none sees what an earlier one left in the map.
        // This must come before the dialog is built, because the constructor reads the entry.
        Reload();
        dlgBeneficiario d(&owner, &contrato, c.partida);
        c.act(d);
        c.check(d);
        // The dialog only edits the buffer and must leave no transaction open.
        EXPECT_EQ(TransactionDepth, 0);
    }
}

// The son's C.P. as a user may type it: kept as the number the window reads; one beyond what the record holds is
// refused in Spanish and the entry left as it was (clamped, it would be stored as another number).
TEST_F(BeneficiarioTest, TheCodigoPostalIsKeptAsReadOrRefused)
{
    // What the shared check needs: a way to open the window, the id that saves, and the stored
    // figure as text and as a number. Reloading on each opening means a figure kept from one try
    // is not taken for the result of the next.
    const LineFigureEditor e = {
        [this] {
            Reload();
            return WindowPtr<wxWindow>(new dlgBeneficiario(nullptr, &contrato, 1));
        },
        kGuardar, [] { return std::to_string(BeneficiariosContrato.at(1).CodigoPostal); },
        [] { return BeneficiariosContrato.at(1).CodigoPostal; }};
    // 2147483647 is the largest value an int32 holds. 9999999999 still fits the ten characters of
    // the field but not the record, so it is the one to be refused.
    CheckTypedLineFigures(e, {"C.P.", 10, FigureRule::Whole, INT32_MIN, INT32_MAX, "2147483647", "9999999999",
                              [](wxWindow *w) { return static_cast<dlgBeneficiario *>(w)->CodigoPostal(); }, ""});
}

// Opening an entry: the client's key looked up for a linked client only, every field, and the echo.
TEST_F(BeneficiarioTest, OpeningShowsTheEntryAndItsClientsKey)
{
    {
        // Set up before the dialog, because the echo is written while the constructor runs. The
        // block ends this capture, so the second one below starts empty.
        EchoCapture echo;
        dlgBeneficiario d(&owner, &contrato, 0);
        EXPECT_EQ(Utf8(d.GetTitle()), "Beneficiario");
        EXPECT_TRUE(d.Editando());
        EXPECT_EQ(Text(d.Clave()), Key(4));
        EXPECT_EQ(Text(d.Nombre()), "ANA ISABEL");
        EXPECT_EQ(Text(d.Paterno()), "MARTÍNEZ");
        EXPECT_EQ(Text(d.Materno()), "SÁNCHEZ");
        EXPECT_EQ(Text(d.Parentesco()), "ESPOSA");
        EXPECT_EQ(Text(d.Porcentaje()), "50.00");
        EXPECT_EQ(Text(d.NoExterior()), "4507");
        EXPECT_EQ(Text(d.NoInterior()), "B");
        EXPECT_EQ(Text(d.EntreCalles()), "BLVD. 5 DE MAYO Y CALLE 43 SUR");
        EXPECT_EQ(Text(d.ReferenciaDomicilio()), "CASA AZUL CON PORTÓN NEGRO");
        EXPECT_EQ(Text(d.TelefonoCasa()), "2222310045");
        EXPECT_EQ(Text(d.Domicilio().Estado()), "PUEBLA");
        EXPECT_EQ(Items(d.Domicilio().Municipio()).size(), 5u);
        EXPECT_EQ(Items(d.Domicilio().Colonia()).size(), 10u) << "Puebla's colonias by name, both EL CARMEN";
        EXPECT_EQ(Items(d.Domicilio().Colonia()).front(), "AMOR");
        // Filling the controls from the entry must not count as an edit.
        EXPECT_EQ(d.Beneficiario().Modified, 0);
        // The lines also fix the order of loading: entry, client's key, municipios of estado 21,
        // colonias of municipio 1. The texts are compared exactly, odd spellings included.
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{
                                    "buscando partida 0", "lClienteBeneficiarioID -> 4", "ClienteID -> 4",
                                    "select * from fbuscaclavecliente(4)",
                                    "select * from smunicipio(21) order by municipioid;", "termina de leer municipios",
                                    "MuncipioID Beneficiario 1", "select * from scolonia(1) order by coloniaid;",
                                    "termina de leer colonias", "ColoniaID Beneificario 4"}));
    }
    // Client id 1 is no client: an empty key, no lookup.
    EchoCapture echo;
    dlgBeneficiario d(&owner, &contrato, 1);
    EXPECT_EQ(Text(d.Clave()), "");
    for (const std::string& line : echo.Lines()) EXPECT_EQ(line.find("fbuscaclavecliente"), std::string::npos) << line;
    // The reserved row behind it reads "not a client".
    EXPECT_EQ(AdminScalar("SELECT nombre FROM cliente WHERE clienteid = 1"), "NO ES CLIENTE");
    // A colonia gone from its municipio's catalogue opens with an empty Colonia text; the rest as usual.
    BeneficiariosContrato[2].ColoniaID = 4;
    // Colonia 4 is Puebla's HUEXOTITLA, so it is not among the two colonias of the sister's
    // municipio. Nothing matches in the list and the text stays empty.
    dlgBeneficiario gone(&owner, &contrato, 2);
    EXPECT_EQ(Text(gone.Domicilio().Colonia()), "");
    EXPECT_EQ(Items(gone.Domicilio().Colonia()).size(), 2u);
    EXPECT_EQ(Text(gone.Domicilio().Municipio()), "SAN PEDRO CHOLULA");
    EXPECT_EQ(Text(gone.Nombre()), "ROSA MARÍA");
}

// Through the dialog a beneficiary is added (a client by his key), one edited and one marked deleted as the
// contract editor marks it; the contract's update writes exactly that, in its own transaction. Shares above
// 100% are refused when it commits, and nothing of that save stays.
TEST_F(BeneficiarioTest, TheContractWritesWhatTheDialogLeft)
{
    auto registrar = [](dlgBeneficiario& d) {
        wxTEST_DIALOG(Command(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    };
    {
        // Each dialog lives in its own block and is gone before the next one opens on the same
        // buffer.
        dlgBeneficiario esposa(&owner, &contrato, 0);
        esposa.Porcentaje()->SetValue("40");
        registrar(esposa);
    }
    // The entry stays in the map with its mark, so that the update still knows which row to
    // remove.
    BeneficiariosContrato[2].Deleted = 1; // the contract editor's delete
    {
        dlgBeneficiario nuevo(&owner, &contrato, -1);
        nuevo.Clave()->SetValue(wxString::FromUTF8(Key(9).c_str()));
        // Run outside wxTEST_DIALOG on purpose: the typed key already names a client, so no window
        // opens and his data is filled in at once.
        Command(&nuevo, kBuscar); // a key of a client: no search
        EXPECT_EQ(Text(nuevo.Nombre()), "CARMEN");
        nuevo.Parentesco()->SetValue("COMADRE");
        // With the sister's 20 gone, 40 + 30 + 25 = 95, which is within the limit.
        nuevo.Porcentaje()->SetValue("25");
        registrar(nuevo);
    }
    ASSERT_EQ(contrato.Modified, 1);
    // RunGuarded gives true when the action ended without an error; on failure it shows the error
    // and gives false.
    ASSERT_TRUE(RunGuarded([&] { contrato.Update(); }));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"ANA ISABEL MARTÍNEZ|40.00|ESPOSA|4|4|72534",
                                                  "LUIS FERNANDO PEÑA|30.00|HIJO|1|4|72534",
                                                  "CARMEN RODRÍGUEZ|25.00|COMADRE|9|25|3020"}));

    // Another 10% would make 105%: refused at the commit, nothing of the save stays.
    Reload();
    {
        // Saved in the buffer without complaint, although 95 + 10 = 105: the dialog does not add
        // up the shares.
        dlgBeneficiario nuevo(&owner, &contrato, -1);
        nuevo.Nombre()->SetValue("PEDRO");
        nuevo.Paterno()->SetValue("PEÑA");
        nuevo.Parentesco()->SetValue("HERMANO");
        nuevo.Porcentaje()->SetValue("10");
        Choose(nuevo.Domicilio().Estado(), PositionOf(CatalogoEstados, 21));
        // Any municipio and colonia will do here; the first of each list satisfies the save's
        // validation.
        Choose(nuevo.Domicilio().Municipio(), 0);
        Choose(nuevo.Domicilio().Colonia(), 0);
        registrar(nuevo);
    }
    {
        // A valid edit in the same save as the excess share. The stored row must still say ESPOSA
        // afterwards, which shows that the whole save is undone and not just the new beneficiary.
        dlgBeneficiario esposa(&owner, &contrato, 0);
        esposa.Parentesco()->SetValue("CONYUGE");
        registrar(esposa);
    }
    wxTEST_DIALOG(EXPECT_FALSE(RunGuarded([&] { contrato.Update(); })),
                  ExpectMessage("Error", "Los porcentajes de los beneficiarios del contrato suman 105.00, más del 100"));
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"ANA ISABEL MARTÍNEZ|40.00|ESPOSA|4|4|72534",
                                                  "LUIS FERNANDO PEÑA|30.00|HIJO|1|4|72534",
                                                  "CARMEN RODRÍGUEZ|25.00|COMADRE|9|25|3020"}));
    // Three entries from the reload plus the refused one at key 3: a failed update leaves the
    // buffer as the user had it.
    ASSERT_EQ(BeneficiariosContrato.size(), 4u);
    EXPECT_EQ(BeneficiariosContrato.at(3).NotFound, 1) << "the refused one can be saved again once corrected";
    EXPECT_EQ(contrato.Modified, 1);
}

// Given names of 41 to 80 characters copied from the client file by F3 reach the field, the working copy and
// the contract's stored beneficiary whole, by a typed key as by the search's choice.
TEST_F(BeneficiarioTest, AClientsLongGivenNamesFoundByF3AreStoredWhole)
{
    const auto& cases = kLongGivenNames;
    // These sizes are the limits under test: 41 is one more than the 40 characters that can be
    // typed in the field, and 80 is the longest name tried.
    ASSERT_EQ(cases[0].nombre.size(), 41u);
    ASSERT_EQ(cases[1].nombre.size(), 80u);
    // With the sister's 20 gone, 50 + 30 + 10 + 10 = 100, exactly the limit. With her share it
    // would be 120 and the commit would fail.
    BeneficiariosContrato[2].Deleted = 1; // room for their shares
    for (const auto& c : cases) {
        // The same client is renamed on each turn, so the two stored beneficiaries differ only
        // through the copy each took when it was made. The fixed surname is what the search looks
        // for.
        AdminExec("UPDATE cliente SET nombre = '" + c.nombre + "', paterno = 'VILLAGOMEZ' WHERE clienteid = 9");
        dlgBeneficiario d(&owner, &contrato, -1);
        if (c.typed) {
            d.Clave()->SetValue(wxString::FromUTF8(Key(9).c_str()));
            Command(&d, kBuscar);
        } else {
            wxTEST_DIALOG(Command(&d, kBuscar), ChooseClient("VILLAGOMEZ"));
        }
        ASSERT_EQ(Text(d.Nombre()), c.nombre) << c.route;
        d.Parentesco()->SetValue("COMADRE");
        d.Porcentaje()->SetValue("10");
        wxTEST_DIALOG(Command(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
        // The map is ordered by key and a new entry takes the highest, so the last element is the
        // one just saved.
        const cBeneficiario& b = BeneficiariosContrato.rbegin()->second;
        EXPECT_EQ(b.ClienteID, 9) << c.route;
        EXPECT_EQ(std::string(b.Nombre), c.nombre) << c.route;
    }
    ASSERT_TRUE(RunGuarded([&] { contrato.Update(); }));
    // Reads the beneficiary's own nombre, not the client's, which by now holds just the second
    // name. Ordering by id puts the 41-character name before the 80-character one.
    EXPECT_EQ(AdminScalar("SELECT string_agg(nombre, ',' ORDER BY beneficiarioid) FROM beneficiario WHERE "
                          "clienteid = 9 AND contratoid = " + std::to_string(contratoId)),
              cases[0].nombre + "," + cases[1].nombre);
}

// A beneficiary whose client's key cannot be read opens with an empty key; a save keeps his client rather
// than making him "not a client".
TEST_F(BeneficiarioTest, AClientWhoseKeyCannotBeReadStaysTheBeneficiary)
{
    // Replaces the lookup by a function of the same signature that raises this text, so that
    // opening the linked entry fails at the key alone.
    FailFunction("fbuscaclavecliente", "integer", "TABLE (clave text)", "claves no disponibles");
    // Held by pointer because the constructor itself shows the error and so has to run inside
    // wxTEST_DIALOG, while the dialog is needed after it.
    std::unique_ptr<dlgBeneficiario> esposa;
    wxTEST_DIALOG(esposa.reset(new dlgBeneficiario(&owner, &contrato, 0)),
                  ExpectMessage("Error", "claves no disponibles"));
    EXPECT_EQ(Text(esposa->Clave()), "");
    esposa->Porcentaje()->SetValue("40");
    wxTEST_DIALOG(Command(esposa.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    // An empty key alone would mean id 1. As the key was never read and the user did not touch it,
    // the entry keeps client 4.
    EXPECT_EQ(BeneficiariosContrato.at(0).ClienteID, 4);
    ASSERT_TRUE(RunGuarded([&] { contrato.Update(); }));
    EXPECT_EQ(Stored().front(), "ANA ISABEL MARTÍNEZ|40.00|ESPOSA|4|4|72534");
}

// Both pages in the order their controls are made (the tab order): each field and list before its caption,
// with its id and the characters it takes (at most 40 are typed); every caption of a page's grid stands at the
// right of its cell.
TEST_F(BeneficiarioTest, EachPageMakesItsFieldsBeforeTheirRightAlignedCaptions)
{
    dlgBeneficiario d(&owner, &contrato, -1);
    using Made = std::vector<std::string>;
    const struct
    {
        const char* page;
        // The page's panel, reached as the parent of one of its fields.
        wxWindow* area;
        // The expected row in creation order: the id with the maximum length in brackets, the id
        // with the caption, or the id of a list. Moving a control in the dialog's code changes
        // this order.
        Made made;
        int gridCaptions; // "No. Int.:" stands inside its row's cell
    } pages[] = {
        {"Beneficiario", d.Clave()->GetParent(),
         {"1000 [20]", "10004 'Clave:'", "1000 [40]", "10004 'Nombre:'", "1000 [20]", "10004 'Paterno:'", "1000 [20]",
          "10004 'Materno:'", "1000 [20]", "10004 'Parentesco:'", "1000 [20]", "10004 'Porcentaje:'"},
         6},
        {"Domicilio", d.Calle()->GetParent(),
         {"1001 [40]", "10004 'Calle:'", "1001 [10]", "1001 [10]", "10004 'No. Int.:'", "10004 'No. Ext.:'",
          "1001 [40]", "10004 'Entre Calles:'", "1005 list", "1006 list", "1007 list", "10004 'Colonia:'",
          "10004 'Municipio:'", "10004 'Estado:'", "1001 [10]", "10004 'C.P.:'", "1001 [40]",
          "10004 'Referencia Domicilio:'", "1001 [20]", "10004 'Teléfono Casa:'"},
         9},
    };
    for (const auto& page : pages) {
        EXPECT_EQ(FilterRow(page.area), page.made) << page.page;
        int captions = 0;
        for (wxWindow* child : page.area->GetChildren()) {
            auto* caption = dynamic_cast<wxStaticText*>(child);
            // Fields and lists give a null cast and are passed over; "No. Int.:" shares a cell
            // with the fields of its row and has no alignment of its own to check.
            if (!caption || caption->GetLabel() == "No. Int.:") continue;
            wxSizerItem* cell = caption->GetContainingSizer()->GetItem(caption);
            EXPECT_TRUE(cell->GetFlag() & wxALIGN_RIGHT) << Utf8(caption->GetLabel());
            ++captions;
        }
        // Without the count, a page where no caption was found would pass. Domicilio has ten
        // captions, less "No. Int.:", which makes 9.
        EXPECT_EQ(captions, page.gridCaptions) << page.page;
    }
}
