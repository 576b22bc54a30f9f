// The homonym list: what shomonimos finds for the names as typed, the window's grid and echo, and the tool
// of the natural-person file that opens it.
#include <gtest/gtest.h>
#include <functional>
#include "clients/ClienteFileSupport.h"
#include "clients/dlgHomonimos.h"
#include "support/Capture.h"
#include "support/SecondBranch.h"

namespace {

// The rows of the list as "key|name|branch", UTF-8 and trimmed.
std::vector<std::string> Rows(const dlgHomonimos& dlg)
{
    std::vector<std::string> rows;
    // The three parts are joined while still Latin-1 and converted once, so an accented name
    // compares equal to the UTF-8 literals of the tests.
    for (const auto& r : dlg.Rows()) rows.push_back(Utf8(FromLatin1(r[0] + "|" + r[1] + "|" + r[2])));
    return rows;
}

// The list as the user sees it: the check runs on it, then its close box.
class DriveHomonimos : public wxExpectModalBase<dlgHomonimos, DriveHomonimos>
{
public:
    explicit DriveHomonimos(std::function<void(dlgHomonimos*)> check) : m_check(std::move(check)) {}

protected:
    // Runs in place of the modal loop while the caller waits in ShowModal, which then returns
    // wxID_CANCEL. The dialog is alive only during that call, so the check must not keep the
    // pointer.
    int OnInvoked(dlgHomonimos* dlg) const override
    {
        m_check(dlg);
        return wxID_CANCEL;
    }

private:
    std::function<void(dlgHomonimos*)> m_check;
};

class HomonimosTest : public ClienteFileTest
{
protected:
    // The condition is pasted into the SQL as it stands, so it must be a literal from the test.
    // Reading the key here keeps the expected rows free of fixed keys.
    std::string Clave(const char* where) { return AdminScalar(std::string("SELECT btrim(clave) FROM cliente WHERE ") + where); }
};

} // namespace

TEST_F(HomonimosTest, TheListFindsTheSameNameWhateverCaseAccentsAndPunctuation)
{
    const std::string guadalupe = Clave("clienteid = 2") + "|HERNÁNDEZ LÓPEZ MARÍA GUADALUPE|MATRIZ";
    const std::string maria = "|HERNÁNDEZ LÓPEZ MARÍA|MATRIZ"; // an application, without a key
    // An empty maternal surname or given name does not narrow the search: "hernandez" alone finds
    // both rows. An empty paternal surname finds nothing, and so does "guadalupe", which is not
    // the first given name of anyone here.
    struct Case
    {
        const char *paterno, *materno, *nombre;
        // Compared as a vector, so the order counts too: the application without a key comes
        // before the member.
        std::vector<std::string> expected;
    } cases[] = {
        {"hernandez", "lopez", "maria", {maria, guadalupe}},
        {"HERNÁNDEZ", "  López ", "María  Guadalupe", {maria, guadalupe}}, // MARIA is the first of the names
        {"hernandez", "", "", {maria, guadalupe}},
        {"d'angelo", "", "", {Clave("clienteid = 10") + "|D'ANGELO RUIZ FRANCESCA|MATRIZ"}},
        {"d.angelo", "ruiz", "", {Clave("clienteid = 10") + "|D'ANGELO RUIZ FRANCESCA|MATRIZ"}},
        {"hernandez", "lopez", "guadalupe", {}},
        {"zamudio", "", "", {}},
        {"", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paterno) + "/" + c.materno + "/" + c.nombre);
        dlgHomonimos dlg(&owner, wxString::FromUTF8(c.paterno), wxString::FromUTF8(c.materno),
                         wxString::FromUTF8(c.nombre));
        EXPECT_EQ(Rows(dlg), c.expected);
        EXPECT_EQ(dlg.Grid()->GetNumberRows(), static_cast<int>(c.expected.size()));
    }
}

TEST_F(HomonimosTest, TheGridShowsKeyNameAndBranchAndTheSecondBranchHasItsOwnName)
{
    // The branch must exist before the window is built, because the constructor runs the search.
    // Its setup also stays out of the echo captured below.
    AddSecondBranch(m_dbName);
    EchoCapture echo;
    dlgHomonimos dlg(&owner, "hernandez", "lopez", "maria");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid",
                                                      "select * from shomonimos(0, 'hernandez', 'lopez', 'maria');"}));
    EXPECT_EQ(Utf8(dlg.GetTitle()), "Homonimos");
    ASSERT_EQ(dlg.Grid()->GetNumberCols(), 3);
    const char* labels[] = {"Clave", "Nombre", "Sucursal"};
    const int widths[] = {200, 400, 200};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(Utf8(dlg.Grid()->GetColLabelValue(c)), labels[c]);
        EXPECT_EQ(dlg.Grid()->GetColSize(c), widths[c]);
    }
    EXPECT_EQ(dlg.Grid()->GetRowLabelSize(), 0);
    EXPECT_FALSE(dlg.Grid()->IsEditable());
    // The second branch's homonym comes first, then the two MATRIZ rows: the 0 in the call
    // searches across branches, while the 2 further down leaves one row.
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 3);
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(0, 1)), SecondBranch::Homonimo);
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(0, 2)), "TEHUACÁN");
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(2, 1)), "HERNÁNDEZ LÓPEZ MARÍA GUADALUPE");

    // One branch alone.
    RunCommand("select * from shomonimos(2, 'hernandez', 'lopez', 'maria');", Echo::None);
    EXPECT_EQ(ResultRows(), 1);
    // Clears the session's result once its rows are counted, so it does not outlast this test.
    SetSessionResult(nullptr);
}

TEST_F(HomonimosTest, TheFileOpensTheListWithTheNamesAsTyped)
{
    dlgCliente dlg(&owner, -1);
    dlg.Paterno()->SetValue("d'angelo");
    dlg.Materno()->SetValue("Ruiz");
    EchoCapture echo;
    // Set inside the check, so it proves that the tool really brought up the list.
    bool opened = false;
    wxTEST_DIALOG(
        {
            wxCommandEvent event(wxEVT_MENU, 10041);
            dlg.ProcessWindowEvent(event);
        },
        DriveHomonimos([&](dlgHomonimos* list) {
            opened = true;
            EXPECT_EQ(Rows(*list).size(), 1u);
        }));
    EXPECT_TRUE(opened);
    // The apostrophe is doubled for the SQL literal, d'angelo becoming 'd''angelo'. The case stays
    // as typed, and the given name, never filled in, goes as ''.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Desplegando homonimos", "Llena Grid",
                                                      "select * from shomonimos(0, 'd''angelo', 'Ruiz', '');"}));
}
