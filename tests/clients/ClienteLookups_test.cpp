// The client lookups against the real database: the stored functions, FindCliente, FindClaveCliente,
// FindClienteId, the row hand-over, and the notices the client files show.
#include <gtest/gtest.h>
#include <algorithm>
#include "clients/ClienteLookups.h"
#include "clients/ClientesTestSupport.h"
#include "common/report/ClientKeyLookup.h"
#include "model/cCliente.h"

namespace {

// Runs one command without echo and flattens its result to one string per row, the cells in UTF-8
// joined by bars, so a whole result compares with a plain vector. A row of one column carries no
// bar ("952"), a lookup by key reads "954|RUIZ ANA|" followed by the RFC, and a result without
// rows gives an empty vector.
std::vector<std::string> Rows(const std::string& sql)
{
    RunCommand(sql, Echo::None);
    std::vector<std::string> rows;
    for (int r = 0; r < ResultRows(); ++r) {
        std::string row;
        for (int c = 0; c < ResultColumns(); ++c) row += (c ? "|" : "") + Utf8(ResultString(r, c));
        rows.push_back(row);
    }
    // The cells are already copied into strings here, so the session's result can be dropped
    // before the test goes on to its next command.
    SetSessionResult(nullptr);
    return rows;
}

// Gives the lookup tests the clients of May 2031, whose ids from 951 on and P31 keys the
// expectations name, and a text field to stand for the window's key field.
class LookupTest : public ClientesTest
{
protected:
    void SetUp() override
    {
        ClientesTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked about here before more data is added.
        if (IsSkipped() || HasFatalFailure()) return;
        AddClientsOfMay2031();
        // The owner window is the parent and destroys the field with its other children; the
        // fixture must not delete it.
        key = new wxTextCtrl(&owner, wxID_ANY);
    }
    // Reads the key from the table itself and not through the functions under test, so an
    // expectation built on it is independent of them.
    std::string Key(int id)
    {
        return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + std::to_string(id));
    }
    // Stays null when SetUp returns early; GoogleTest does not run the test body in that case.
    wxTextCtrl* key = nullptr;
};

} // namespace

// Keys of blanks, empty keys and unknown ones must give no row at all, not a row with empty cells;
// an empty list in a case stands for that.
TEST_F(LookupTest, KeyFunctionsIgnoreCaseAndBlanksAndNameTheClient)
{
    const std::string obrien = Key(5);
    std::string lower = obrien;
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char first.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Column 2 is the RFC the teller window shows beside the name.
    auto found = [this](int id, const std::string& name) {
        // Builds the expected row in the form Rows gives it, id, name and RFC between bars, with
        // the RFC taken from the table.
        return std::to_string(id) + "|" + name + "|" +
               AdminScalar("SELECT btrim(rfc) FROM cliente WHERE clienteid = " + std::to_string(id));
    };
    struct Case
    {
        std::string sql;
        std::vector<std::string> rows;
    } cases[] = {
        // Column 1 is the name the windows show: the razón social of a legal person.
        {"select * from fclientexclave('" + obrien + "')", {found(5, "O'BRIEN GARCÍA PATRICK")}},
        {"select * from fclientexclave('  " + lower + " ')", {found(5, "O'BRIEN GARCÍA PATRICK")}},
        {"select * from fclientexclave('" + Key(8) + "')", {found(8, "ABARROTES LA GUADALUPANA, S.A. DE C.V.")}},
        {"select * from fclientexclave('P31-000003')", {found(953, "PAPELERÍA LA ÑANDÚ, S.A.")}},
        {"select * from fclientexclave('p31-000004')", {found(954, "RUIZ ANA")}},
        {"select * from fclientexclave('   ')", {}},
        {"select * from fclientexclave('')", {}},
        {"select * from fclientexclave('O''BRIEN')", {}},
        {"select * from fbuscaclavecliente(5)", {obrien}},
        {"select * from fbuscaclavecliente(952)", {"P31-000002"}},
        {"select * from fbuscaclavecliente(955)", {}}, // an application has no key yet
        {"select * from fbuscaclavecliente(1)", {}},   // the reserved "not a client"
        {"select * from fbuscaclavecliente(0)", {}},
        {"select * from fbuscaclavecliente(999999)", {}},
        {"select * from fbuscaclienteid('" + obrien + "')", {"5"}},
        {"select * from fbuscaclienteid(' p31-000002  ')", {"952"}},
        {"select * from fbuscaclienteid('')", {}},
        {"select * from fbuscaclienteid(' ')", {}},
        {"select * from fbuscaclienteid('NO-EXISTE')", {}},
    };
    // The cases are written in UTF-8 and converted to Latin-1 for sending, which matters as soon
    // as a command holds an accented letter. The command is printed on a mismatch, and the
    // remaining cases still run.
    for (const Case& c : cases) EXPECT_EQ(Rows(Latin1(c.sql.c_str())), c.rows) << c.sql;
}

// The notices command of the client files lists exactly the notices in force of the demo's client with
// two in force and one expired.
TEST_F(LookupTest, NoticesInForceOfTheDemoClient)
{
    // Without the condition the function also returns the expired notice: three rows, one of them
    // VENCIDO, which leaves the two expected below.
    const std::vector<std::string> all = Rows("select vigente from ftablon(12)");
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(std::count(all.begin(), all.end(), "VENCIDO"), 1);
    // The %li in the format takes a long, so the id is passed as 12L; a plain int would not match
    // it.
    const std::vector<std::string> inForce =
        Rows(FormatCommand("select texto from ftablon(%li) where vigente='VIGENTE';", 12L));
    ASSERT_EQ(inForce.size(), 2u);
    // The count alone would also hold if the wrong notice were left out, so the texts are checked
    // as well.
    for (const std::string& texto : inForce) EXPECT_EQ(texto.find(u8"CAMBIARÁ SU PUESTO"), std::string::npos);
    // An id of 0 and a client with nothing in force both give an empty result.
    EXPECT_EQ(Rows("select texto from ftablon(0) where vigente='VIGENTE';").size(), 0u);
    EXPECT_EQ(Rows("select texto from ftablon(3) where vigente='VIGENTE';").size(), 0u);
}

TEST_F(LookupTest, TypedKeyFoundInCapitalsKeepsWhatWasTyped)
{
    cCliente cliente;
    int32_t id = 0;
    key->ChangeValue("p31-000002");
    EchoCapture echo;
    // No dialog is expected around this call: a key that is found must not open the search.
    EXPECT_EQ(FindCliente(&owner, key, cliente, id), ClientKeyResult::Found);
    EXPECT_EQ(id, 952);
    EXPECT_EQ(cliente.ClienteID, 952);
    EXPECT_STREQ(cliente.Paterno, "D'ANGELO");
    EXPECT_EQ(Utf8(key->GetValue()), "p31-000002");
    // The order shows the two steps: fclientexclave gives the id for the key in capitals, then
    // scliente loads the record by that same key. Only the commands carry the capitals; the field
    // is left alone.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Busca cliente", "P31-000002",
                                                       "Buscar cliente en base a la captura ",
                                                       "SELECT * from fclientexclave('P31-000002');",
                                                       "query SELECT * FROM scliente('P31-000002');"}));
}

// The cases that open the client search: an empty field, a key of blanks, a key no client has, one with a
// quote. What the search then gives decides the result.
TEST_F(LookupTest, SearchPathsAndWhatAChoiceOrNoChoiceLeaves)
{
    struct Case
    {
        const char* name;
        const char* typed;
        const char* choose; // surname typed in the search, or nullptr to close it without a choice
        ClientKeyResult result;
        int32_t id;         // the id after (77 before)
        const char* field;  // the field after
        const char* sent;   // the fclientexclave command, or nullptr when none is sent
    } cases[] = {
        {"empty field, no choice", "", nullptr, ClientKeyResult::NoChoice, 77, "", nullptr},
        {"empty field, PEÑA chosen", "", u8"peña", ClientKeyResult::Found, 951, "P31-000001", nullptr},
        {"blanks are sent as they are", "   ", nullptr, ClientKeyResult::NotFound, 0, "   ",
         "SELECT * from fclientexclave('   ');"},
        {"unknown key, no choice", "xyz-1", nullptr, ClientKeyResult::NotFound, 0, "xyz-1",
         "SELECT * from fclientexclave('XYZ-1');"},
        {"unknown key, D'ANGELO chosen", "xyz-1", "d'angelo", ClientKeyResult::Found, 952, "P31-000002",
         "SELECT * from fclientexclave('XYZ-1');"},
        {"a quote in the key", "o'brien", nullptr, ClientKeyResult::NotFound, 0, "o'brien",
         "SELECT * from fclientexclave('O''BRIEN');"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCliente cliente;
        // The record and the id start with values no case produces, so the three outcomes can be
        // told apart: 77 means untouched, 0 emptied, and 951 or 952 replaced by the chosen client.
        cliente.ClienteID = 77;
        CopyBounded(cliente.Paterno, "ANTERIOR");
        int32_t id = 77;
        key->ChangeValue(wxString::FromUTF8(c.typed));
        EchoCapture echo;
        // Starts as Found so that NoChoice and NotFound can only come from the call, which is made
        // inside the macro and has to hand its result out through this variable.
        ClientKeyResult result = ClientKeyResult::Found;
        // The macro also fails the test when the search does not open, so each case proves that it
        // did.
        wxTEST_DIALOG(result = FindCliente(&owner, key, cliente, id), SearchAndChoose(c.choose));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(Utf8(key->GetValue()), c.field);
        const std::vector<std::string> lines = echo.Lines();
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), "Presentar dialogo y seleccionar ") != lines.end());
        if (c.sent) {
            EXPECT_TRUE(Contains(lines, c.sent)) << echo.Text();
        } else {
            EXPECT_EQ(echo.Text().find("fclientexclave"), std::string::npos);
        }
        switch (c.result) {
        case ClientKeyResult::NoChoice: // nothing changed
            EXPECT_EQ(cliente.ClienteID, 77);
            EXPECT_STREQ(cliente.Paterno, "ANTERIOR");
            break;
        case ClientKeyResult::NotFound: // the previous client is gone
            EXPECT_EQ(cliente.ClienteID, 0);
            EXPECT_STREQ(cliente.Paterno, "");
            EXPECT_EQ(cliente.NotFound, 1);
            break;
        // After a choice the field holds the chosen client's key and the record is loaded by it.
        // With xyz-1 typed and D'ANGELO chosen, the command sent is scliente('P31-000002').
        case ClientKeyResult::Found:
            EXPECT_EQ(cliente.ClienteID, c.id);
            EXPECT_TRUE(Contains(echo.Commands(), std::string("SELECT * FROM scliente('") + c.field + "');"));
            break;
        }
    }
}

// A key fclientexclave knows and scliente does not gives the id with the emptied record; a failed lookup
// shows the server's message and opens nothing.
TEST_F(LookupTest, IdWithoutRecordAndFailedLookups)
{
    cCliente cliente;
    int32_t id = 0;
    // The lookups call fclientexclave without a schema, so this one has to be found ahead of the
    // real function. It answers only SOLO-ID, which means the typed solo-id matches because it is
    // sent in capitals. scliente is not replaced and finds no client under that key.
    AdminExec("CREATE FUNCTION zt_stub.fclientexclave(text) RETURNS TABLE (clienteid integer) "
              "LANGUAGE sql AS $$ SELECT 4242 WHERE $1 = 'SOLO-ID' $$;");
    key->ChangeValue("solo-id");
    // The id alone is enough for Found, so a caller cannot take the result as proof that the
    // record was filled; NotFound in the record tells that.
    EXPECT_EQ(FindCliente(&owner, key, cliente, id), ClientKeyResult::Found);
    EXPECT_EQ(id, 4242);
    EXPECT_EQ(cliente.ClienteID, 0);
    EXPECT_EQ(cliente.NotFound, 1);
    // The name column the stand-in lacks reads as empty.
    ClientKeyMatch match = MatchClientKey("SOLO-ID");
    EXPECT_EQ(match.clienteId, 4242);
    EXPECT_EQ(match.nombre, "");

    // The first function exists already and is replaced with the same result columns, since
    // PostgreSQL refuses to change a function's return type that way. The other two are new in
    // this schema.
    AdminExec("CREATE OR REPLACE FUNCTION zt_stub.fclientexclave(text) RETURNS TABLE (clienteid integer) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'claves no disponibles'; END $$;"
              "CREATE FUNCTION zt_stub.fbuscaclavecliente(integer) RETURNS TABLE (clave text) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'claves no disponibles'; END $$;"
              "CREATE FUNCTION zt_stub.fbuscaclienteid(text) RETURNS TABLE (id integer) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'claves no disponibles'; END $$;");
    id = 5;
    key->ChangeValue("P31-000001");
    ClientKeyResult result = ClientKeyResult::Found;
    // P31-000001 is a real client's key, so NotFound comes from the failed command here and not
    // from an unknown key. The id goes from 5 to 0.
    wxTEST_DIALOG(result = FindCliente(&owner, key, cliente, id), ExpectMessage("Error", "claves no disponibles"));
    EXPECT_EQ(result, ClientKeyResult::NotFound);
    EXPECT_EQ(id, 0);
    // Set to a value beforehand, so that the empty text is seen to come from the failed call.
    wxString clave = "X";
    wxTEST_DIALOG(clave = FindClaveCliente(951), ExpectMessage("Error", "claves no disponibles"));
    EXPECT_EQ(clave, "");
    id = 5;
    bool found = true;
    wxTEST_DIALOG(found = FindClienteId("P31-000001", id), ExpectMessage("Error", "claves no disponibles"));
    EXPECT_FALSE(found);
    // Unlike FindCliente, which zeroes the id on a failure, FindClienteId leaves the caller's
    // value, so its return value has to be checked before the id is used.
    EXPECT_EQ(id, 5);
}

TEST_F(LookupTest, KeyOfAnIdAndIdOfAKey)
{
    EchoCapture echo;
    EXPECT_EQ(Utf8(FindClaveCliente(952)), "P31-000002");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"ClienteID -> 952", "select * from fbuscaclavecliente(952)"}));
    EXPECT_EQ(Utf8(FindClaveCliente(999999)), "") << "an id the database does not know";
    EXPECT_EQ(Utf8(FindClaveCliente(955)), "") << "an application without a key";

    int32_t id = 33;
    echo.Clear();
    EXPECT_FALSE(FindClienteId("", id));
    EXPECT_EQ(id, 33);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Busca cliente", "", "Presentar dialogo y seleccionar "}))
        << "an empty key sends nothing";

    echo.Clear();
    // The key is sent as typed, leading blank and small letters included; the stored function does
    // the trimming and the matching of case. FindCliente, in contrast, sends capitals.
    EXPECT_TRUE(FindClienteId(" p31-000003", id));
    EXPECT_EQ(id, 953);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Busca cliente", " p31-000003", "Busca cliente por grupo",
                                                       "select * from fbuscaclienteid(' p31-000003')"}));
    EXPECT_FALSE(FindClienteId("D'ANGELO", id));
    EXPECT_EQ(id, 953) << "not found: the caller's id stays";
    // The quote is doubled in the command, so the key stays one SQL literal.
    EXPECT_NE(echo.Text().find("fbuscaclienteid('D''ANGELO')"), std::string::npos);
}

// Uses no fixture: the rows come from the global client map filled here, which is emptied first
// because other tests load it too.
TEST(RowHandOver, CountsDownFromTheHighestIdAndNonePastTheEnd)
{
    CatalogoClientes.clear();
    // Inserted out of order on purpose; the map sorts them as 5, 9, 12, and rows count from its
    // end, so row 0 is 12 and row 2 is 5. Row 3 is the first one past the end.
    for (int32_t id : {12, 5, 9}) CatalogoClientes[id].ClienteID = id;
    struct
    {
        int row;
        int32_t id; // 0: no client
    } cases[] = {{-1, 0}, {0, 12}, {1, 9}, {2, 5}, {3, 0}, {1000, 0}};
    for (const auto& c : cases) {
        const cCliente* found = FindClienteByRow(c.row);
        EXPECT_EQ(found ? found->ClienteID : 0, c.id) << c.row;
    }
    // With an empty map even row 0 has no client. Clearing it also keeps these three entries from
    // reaching later tests.
    CatalogoClientes.clear();
    EXPECT_EQ(FindClienteByRow(0), nullptr);
}
