// The client search window, its search function and the client-key lookup, against the demo clients.
#include <gtest/gtest.h>
#include <wx/testing.h>
#include "common/Result.h"
#include "common/Text.h"
#include "common/dlgBusqueda.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportTestSupport.h"
#include "model/cCliente.h"

namespace {

// Turns a wxString into UTF-8 bytes, so that it compares byte for byte with this file's accented
// literals and prints readably when a check fails.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// The keys sbusquedacliente returns for the five fields (UTF-8 in, compared as Latin-1 on the wire).
std::vector<std::string> Search(const char* clave, const char* nombre, const char* paterno, const char* materno,
                                const char* grupo)
{
    // The blank before the fourth value is what the window sends too, so an empty materno reaches
    // the server as one blank and must still filter nothing out. The values go in as Latin-1, the
    // encoding of the session.
    RunCommand(FormatCommand("select * from sbusquedacliente('%s', '%s', '%s',' %s', '%s');", Latin1(clave),
                             Latin1(nombre), Latin1(paterno), Latin1(materno), Latin1(grupo)),
               Echo::None);
    std::vector<std::string> keys;
    // Column 2 is the paterno and column 0 the key, giving texts such as "PEÑA/T31-000001". Rows
    // are taken in the order the server returns them, so comparing the vectors checks the sorting
    // as well as the matches.
    for (int r = 0; r < ResultRows(); ++r) keys.push_back(Utf8(ResultString(r, 2)) + "/" + ResultValue(r, 0));
    // The result helpers read the session's current result, so it may be dropped only once the
    // texts have been copied out of it.
    SetSessionResult(nullptr);
    return keys;
}

// The client-search window as the lookup shows it: optional typing, refresh, and a double click on a row.
class SearchAndChoose : public wxExpectModalBase<dlgBusqueda, SearchAndChoose>
{
public:
    // A null paterno means that the window is closed without a choice; the row then plays no part.
    // The pointer is kept without a copy, so the text must outlive the expectation, as a literal
    // does.
    SearchAndChoose(const char* paterno, int row) : m_paterno(paterno), m_row(row) {}

protected:
    // Runs in place of showing the modal window; what it returns becomes the result of ShowModal
    // for the code that opened the search.
    int OnInvoked(dlgBusqueda* dlg) const override
    {
        if (!m_paterno) return wxID_CANCEL; // closed without a choice
        dlg->Paterno()->SetValue(wxString::FromUTF8(m_paterno));
        wxCommandEvent refresh(wxEVT_MENU, 0);
        // The refresh has to come before the double click, because it fills the row that the click
        // then chooses.
        dlg->ProcessWindowEvent(refresh);
        wxGridEvent dclick(dlg->Grid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, dlg->Grid(), m_row, 0);
        dlg->Grid()->ProcessWindowEvent(dclick);
        // Hands back the code the double click left in the window, so the code that opened the
        // search sees the outcome of the window's own handler and not one made up here.
        return dlg->GetReturnCode();
    }

private:
    const char* m_paterno;
    int m_row;
};

class ClientSearchTest : public ReportTest
{
protected:
    // Leaving the base SetUp by a skip or a fatal failure does not stop this one, hence the check
    // before the database is touched. The key field is a child of the owner frame, which destroys
    // it.
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddClientsOf2031();
        key = new wxTextCtrl(&owner, wxID_ANY);
    }
    void TearDown() override
    {
        // Only the pointer is cleared: the field belongs to the owner frame and goes with it, so
        // deleting it here would free it twice.
        key = nullptr;
        ReportTest::TearDown();
    }
    wxFrame owner{nullptr, wxID_ANY, "prueba"};
    wxTextCtrl* key = nullptr;
};

} // namespace

// Runs a table of searches through Search. The key prefix T31 confines most cases to the four
// added clients, so the demo's clients of the same names cannot slip into the expected lists.
TEST_F(ClientSearchTest, EachFieldIsAPrefixIgnoringAccentsAndCase)
{
    struct Case
    {
        const char* clave;
        const char* nombre;
        const char* paterno;
        const char* materno;
        // Listed in the server's order, by paterno and not by key: the last case gives GÓMEZ,
        // LÓPEZ, O'BRIEN, PEÑA, whose keys end in 3, 4, 2, 1. The % and _ cases expect nothing,
        // since both must count as plain characters and not as wildcards.
        std::vector<std::string> expected;
    } cases[] = {
        {"t31", "", "o'brien", "", {"O'BRIEN/T31-000002"}},
        {"T31", "", "O'BR", "", {"O'BRIEN/T31-000002"}},
        {"T31", "", "PEÑA", "", {"PEÑA/T31-000001"}},
        {"T31", "", "pena", "", {"PEÑA/T31-000001"}},
        {"T31", "", "  peña  ", "", {"PEÑA/T31-000001"}},
        {"T31", "jose", "", "", {"PEÑA/T31-000001"}},
        {"T31", "", "", "muller", {"O'BRIEN/T31-000002"}},
        {"T31", "papeleria la nandu", "", "", {"GÓMEZ/T31-000003"}},
        {"t31-000004", "", "", "", {"LÓPEZ/T31-000004"}},
        {"T31", "", "EÑA", "", {}},
        {"T31", "", "%", "", {}},
        {"T31", "", "_", "", {}},
        {"", "", "zapata", "", {}},
        {"", "no es", "", "", {}},
        {"T31", "", "", "", {"GÓMEZ/T31-000003", "LÓPEZ/T31-000004", "O'BRIEN/T31-000002", "PEÑA/T31-000001"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search(c.clave, c.nombre, c.paterno, c.materno, ""), c.expected)
            << c.clave << "|" << c.nombre << "|" << c.paterno << "|" << c.materno;
    EXPECT_EQ(Search("T31", "", "", "", "grupo").size(), 0u) << "no client belongs to a group";
    // The demo's own PEÑA and O'BRIEN are found the same way.
    EXPECT_EQ(Search("", "", "pena", "ramirez", "").size(), 1u);
    EXPECT_EQ(Search("", "", "O'BRIEN", "garcia", "").size(), 1u);
}

// The demo group has three members: two with a key and an application (no key, so not offered).
TEST_F(ClientSearchTest, ClientsOfAGroupAreFoundByItsName)
{
    // The demo keys are read from the table instead of being written here, and trimmed because the
    // search results are compared without padding.
    const std::string hernandez = "HERNÁNDEZ/" + AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 2");
    const std::string martinez = "MARTÍNEZ/" + AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 4");
    const std::string obrien = "O'BRIEN/" + AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 5");
    const std::vector<std::string> members{hernandez, martinez, obrien};
    EXPECT_EQ(Search("", "", "", "", "MUJERES EMPRENDEDORAS"), members);
    EXPECT_EQ(Search("", "", "", "", "  mujeres emprendedoras del centro "), members);
    EXPECT_EQ(Search("", "", "martinez", "", "mujeres"), std::vector<std::string>{martinez});
    EXPECT_EQ(Search("", "", "", "", "emprendedoras").size(), 0u); // a prefix, not any part of the name
    EXPECT_EQ(Search("", "", "pena", "", "mujeres").size(), 0u);   // the husband is no member

    // The group column shows the group's name.
    RunCommand("select * from sbusquedacliente('', '', 'hernandez', '', '');", Echo::None);
    // Stops the test unless there is exactly one row, as the next check reads row 0.
    ASSERT_EQ(ResultRows(), 1);
    EXPECT_EQ(Utf8(ResultString(0, 4)), "MUJERES EMPRENDEDORAS DEL CENTRO");
    SetSessionResult(nullptr);

    // Only the latest membership counts: once she joins another group, the old one no longer finds her.
    AdminExec("INSERT INTO grupo (sucursalid, nombre) VALUES (1, 'MUJERES DEL MERCADO'); "
              "INSERT INTO integrante (clienteid, grupoid, nointegrante) "
              "SELECT 2, grupoid, 1 FROM grupo WHERE nombre = 'MUJERES DEL MERCADO';");
    // Client 2 now has two memberships, and the newer one decides: the old group's name finds the
    // other two members and no longer her.
    EXPECT_EQ(Search("", "", "", "", "mujeres emprendedoras"), (std::vector<std::string>{martinez, obrien}));
    EXPECT_EQ(Search("", "", "", "", "mujeres del"), std::vector<std::string>{hernandez});
    // The prefix fits both groups: one client comes through the new group and two through the old,
    // each listed once although client 2 has a row in both.
    EXPECT_EQ(Search("", "", "", "", "MUJERES").size(), 3u);
}

TEST_F(ClientSearchTest, WindowSearchesAndADoubleClickFillsClientSelection)
{
    // Filled with leftovers first, so that the empty values checked below can only come from the
    // constructor of the window.
    gClaveCliente = "X";
    gGrupoCliente = "Y";
    dlgBusqueda dlg(&owner);
    EXPECT_EQ(Utf8(dlg.GetTitle()), "Busqueda");
    EXPECT_EQ(gClaveCliente, "");
    EXPECT_EQ(gGrupoCliente, "");
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 10);
    ASSERT_EQ(dlg.Grid()->GetNumberCols(), 6);
    EXPECT_EQ(Utf8(dlg.Grid()->GetColLabelValue(5)), "Estatus");
    EXPECT_EQ(dlg.Grid()->GetColSize(0), 120);

    dlg.Paterno()->SetValue("o'brien");
    dlg.Materno()->SetValue(wxString::FromUTF8("müller"));
    EchoCapture echo;
    wxCommandEvent refresh(wxEVT_MENU, 0);
    dlg.ProcessWindowEvent(refresh);
    // The apostrophe is doubled and the materno keeps its leading blank. The expected statement is
    // turned into Latin-1 because the echo holds the bytes as sent.
    EXPECT_EQ(echo.Lines(),
              (std::vector<std::string>{"Actualizar", "Llena Grid",
                                        Latin1(u8"select * from sbusquedacliente('', '', 'o''brien',' müller', '');")}));
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 1);
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(0, 5)), "SOCIO");

    wxGridEvent dclick(dlg.Grid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, dlg.Grid(), 0, 2);
    dlg.Grid()->ProcessWindowEvent(dclick);
    // The handler of the double click sets this code; the window was never shown as a modal one
    // here.
    EXPECT_EQ(dlg.GetReturnCode(), 1);
    EXPECT_EQ(Utf8(gClaveCliente), "T31-000002");
    EXPECT_EQ(Utf8(gNombreCompletoCliente), "O'BRIEN MÜLLER SEÁN");
    EXPECT_EQ(Utf8(gPaternoCliente), "O'BRIEN");
    EXPECT_EQ(Utf8(gMaternoCliente), "MÜLLER");
    EXPECT_EQ(Utf8(gNombreCliente), "SEÁN");
    EXPECT_EQ(gGrupoCliente, "");

    // A row past the matches chooses nothing.
    dlg.ChooseRow(7);
    EXPECT_EQ(gClaveCliente, "");
    // The full name joins three parts with two blanks, so with all three empty the two blanks
    // remain.
    EXPECT_EQ(gNombreCompletoCliente, "  ");
}

TEST_F(ClientSearchTest, SearchFailureShowsTheServerMessage)
{
    // A function of the same name and argument types in the zt_stub schema takes the place of the
    // real one, because the window calls it without naming a schema. It raises an error as soon as
    // it runs.
    AdminExec("CREATE FUNCTION zt_stub.sbusquedacliente(text, text, text, text, text) RETURNS TABLE (a text) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'busqueda no disponible'; END $$;");
    dlgBusqueda dlg(&owner);
    wxCommandEvent refresh(wxEVT_MENU, 0);
    wxTEST_DIALOG(dlg.ProcessWindowEvent(refresh), ExpectMessage("Error", "busqueda no disponible"));
    // A failed search leaves no rows at all, unlike the ten blank ones of a window just opened.
    EXPECT_EQ(dlg.Grid()->GetNumberRows(), 0);
}

TEST_F(ClientSearchTest, TypedKeyIsResolvedAndAnUnknownOneClearsTheClient)
{
    long id = 0;
    key->SetValue("T31-000001");
    EchoCapture echo;
    // The lookup reports its outcome in the return value and the client's id through the
    // reference; the typed text is left as it is.
    EXPECT_EQ(ClientKeyLookup(&owner, key, id), ClientKeyResult::Found);
    EXPECT_EQ(id, 901);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Busca cliente", "T31-000001", "Buscar cliente en base a la captura ",
                                                       "SELECT * from fclientexclave('T31-000001');"}));

    // Typed in lower case, sent in capitals; the field keeps what was typed.
    key->SetValue("t31-000002");
    // The client record is an optional last argument. The next two lookups share it, so the second
    // one shows that an unknown key empties what the first one filled in.
    cCliente client;
    echo.Clear();
    EXPECT_EQ(ClientKeyLookup(&owner, key, id, &client), ClientKeyResult::Found);
    EXPECT_EQ(id, 902);
    EXPECT_NE(echo.Text().find("fclientexclave('T31-000002')"), std::string::npos);
    EXPECT_EQ(Utf8(key->GetValue()), "t31-000002");
    EXPECT_STREQ(client.Paterno, "O'BRIEN");

    key->SetValue("o'brien-1");
    echo.Clear();
    EXPECT_EQ(ClientKeyLookup(&owner, key, id, &client), ClientKeyResult::NotFound);
    EXPECT_EQ(id, 0) << "the previous client is gone";
    EXPECT_EQ(client.ClienteID, 0);
    EXPECT_EQ(client.Paterno[0], '\0');
    EXPECT_NE(echo.Text().find("SELECT * from fclientexclave('O''BRIEN-1');"), std::string::npos) << echo.Text();
    EXPECT_EQ(Utf8(key->GetValue()), "o'brien-1");
}

TEST_F(ClientSearchTest, EmptyKeyOpensTheSearchAndTakesTheChoice)
{
    long id = 77;
    EchoCapture echo;
    // Starts as the opposite of the expected outcome, so the check below passes only if the lookup
    // really ran and assigned it.
    ClientKeyResult result = ClientKeyResult::NoChoice;
    wxTEST_DIALOG(result = ClientKeyLookup(&owner, key, id), SearchAndChoose("peña", 0));
    EXPECT_EQ(result, ClientKeyResult::Found);
    EXPECT_EQ(id, 901) << "PEÑA ÁLVAREZ comes before the demo's PEÑA RAMÍREZ";
    EXPECT_EQ(Utf8(key->GetValue()), "T31-000001");
    // The search window echoes lines of its own in between, so only the first three and the last
    // are compared. The second is empty because it repeats the typed key.
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Busca cliente");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Presentar dialogo y seleccionar ");
    EXPECT_EQ(lines.back(), "901");
}

TEST_F(ClientSearchTest, SearchClosedWithoutAChoiceChangesNothing)
{
    // A value other than zero tells "left alone" apart from "cleared", which is what an unknown
    // key does to the id.
    long id = 5;
    ClientKeyResult result = ClientKeyResult::Found;
    wxTEST_DIALOG(result = ClientKeyLookup(&owner, key, id), SearchAndChoose(nullptr, 0));
    EXPECT_EQ(result, ClientKeyResult::NoChoice);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(key->GetValue(), "");
    // A double click on one of the empty rows is no choice either.
    wxTEST_DIALOG(result = ClientKeyLookup(&owner, key, id), SearchAndChoose("no hay nadie", 3));
    EXPECT_EQ(result, ClientKeyResult::NoChoice);
    EXPECT_EQ(id, 5);
}
