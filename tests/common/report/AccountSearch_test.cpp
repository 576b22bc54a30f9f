// The ledger account picker and its search function, against the demo chart of accounts.
#include <functional>
#include <gtest/gtest.h>
#include <wx/testing.h>
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Text.h"
#include "common/dlgBusquedaCuenta.h"
#include "common/report/ReportTestSupport.h"

namespace {

// Tests the account search twice over: as a query sent straight to the database function, and
// through the picker window, which is driven by made-up events. The window leaves the chosen code
// in the global AccountSelection and ends with code 1, so a test sets both to known values before
// it acts. The number of rows it opens with comes from the global CatalogoCuentas, which has to be
// filled or cleared before the window is built. Refresh fills the grid, and Click and Enter then
// work on the rows it holds.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }
// Codes arrive padded with blanks, so they are trimmed on the right before comparing; the copy is
// needed because Trim changes the string it is called on.
std::string Trimmed(const wxString& s) { return Utf8(wxString(s).Trim()); }

// Returns the codes in the order the server gives them. The rows are read from the session's
// current result, so they must be copied out before that result is dropped.
std::vector<std::string> Matches(const char* pattern)
{
    RunCommand(FormatCommand("SELECT * from scatalogolike('%s');", Latin1(pattern)), Echo::None);
    std::vector<std::string> codes;
    for (int r = 0; r < ResultRows(); ++r) codes.push_back(Trimmed(ResultString(r, 0)));
    SetSessionResult(nullptr);
    return codes;
}

class AccountSearchTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // When the base set-up skips or fails, nothing more may be done; dlg then stays null,
        // which is why TearDown tests it.
        if (IsSkipped() || HasFatalFailure()) return;
        // Adds a third account under 1101 whose name has an accent, which the accent searches and
        // the row counts below rely on.
        AdminExec(Latin1(u8"INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo) "
                         u8"VALUES ('110103', '1101', 'CAJA ÚNICA DE SUCURSAL', 0, 0, 1);"));
        // A known old value, so that a selection left alone can be told from one that was emptied.
        AccountSelection = "ANTERIOR";
        CatalogoCuentas.clear();
        dlg = new dlgBusquedaCuenta(nullptr);
    }
    void TearDown() override
    {
        // Windows are released with Destroy and not delete, since events for them may still be
        // waiting.
        if (dlg) dlg->Destroy();
        CatalogoCuentas.clear();
        AccountSelection.clear();
        ReportTest::TearDown();
    }
    void Refresh(const char* pattern)
    {
        dlg->Patron()->SetValue(wxString::FromUTF8(pattern));
        wxCommandEvent refresh(wxEVT_MENU, 0);
        // The event is handled before this returns, so the grid already holds the new rows on the
        // next line of a test.
        dlg->ProcessWindowEvent(refresh);
    }
    void Enter()
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_RETURN;
        dlg->ProcessWindowEvent(key);
    }
    void Click(int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
    {
        // This just notifies the window of a click; a test that needs the grid's cursor on that
        // row moves it itself.
        wxGridEvent click(dlg->Grid()->GetId(), type, dlg->Grid(), row, 0);
        dlg->Grid()->ProcessWindowEvent(click);
    }

    dlgBusquedaCuenta* dlg = nullptr;
};

} // namespace

TEST_F(AccountSearchTest, CodeOrNamePrefixIgnoringAccentsAndCase)
{
    // Patterns match from the start of the code or the name, so "0101" and "GENERAL" find nothing
    // although both occur inside one. The signs _ and % act as wildcards: "1101_1" finds 110101.
    struct Case
    {
        const char* pattern;
        std::vector<std::string> expected;
    } cases[] = {
        {"1101", {"1101", "110101", "110102", "110103"}},
        {"11010", {"110101", "110102", "110103"}},
        {"caja", {"1101", "110101", "110103"}},
        {"caja unica", {"110103"}},
        {u8"CAJA ÚNI", {"110103"}},
        {"1101_1", {"110101"}},
        {"fondo%caja", {"110102"}},
        {"0101", {}},
        {"GENERAL", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Matches(c.pattern), c.expected) << c.pattern;
    RunCommand("SELECT count(*) FROM scatalogo(NULL);", Echo::None);
    const size_t all = static_cast<size_t>(ResultInt(0, 0));
    EXPECT_EQ(Matches("").size(), all) << "a blank pattern lists the whole chart";
    RunCommand("SELECT length(cuenta::text), octet_length(cuenta) FROM scatalogolike('1101');", Echo::None);
    EXPECT_EQ(ResultInt(0, 1), 40) << "codes come blank-padded to 40";
    SetSessionResult(nullptr);
}

TEST_F(AccountSearchTest, WindowStartsWithEmptyRowsAndMarksPostableAccounts)
{
    // The fixture's window was built while the chart was empty, so it is replaced by one built
    // after three accounts are loaded; TearDown then destroys the new one.
    dlg->Destroy();
    for (const char* code : {"1", "11", "1101"}) CatalogoCuentas[CuentaKey(code)] = cCuentaContable();
    dlg = new dlgBusquedaCuenta(nullptr);
    EXPECT_EQ(Utf8(dlg->GetTitle()), "Cuentas");
    ASSERT_EQ(dlg->Grid()->GetNumberRows(), 3) << "as many empty rows as the chart had at its load";
    EXPECT_EQ(dlg->Grid()->GetCellValue(0, 0), "");
    ASSERT_EQ(dlg->Grid()->GetNumberCols(), 3);
    EXPECT_EQ(dlg->Grid()->GetColSize(2), 560);
    // -1 stands for no row clicked, and a refill brings it back.
    EXPECT_EQ(dlg->ClickedRow(), -1);

    EchoCapture echo;
    Refresh("caja");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "SELECT * from scatalogolike('caja');",
                                                       "termina de leer catalogo like de Cuentas"}));
    ASSERT_EQ(dlg->Grid()->GetNumberRows(), 3);
    // The mark is compared untrimmed: an account with others under it shows one blank, not an
    // empty cell.
    struct Row
    {
        const char* code;
        const char* mark;
        const char* name;
    } rows[] = {{"1101", " ", "CAJA"}, {"110101", "*", "CAJA GENERAL"}, {"110103", "*", "CAJA ÚNICA DE SUCURSAL"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Trimmed(dlg->Grid()->GetCellValue(r, 0)), rows[r].code);
        EXPECT_EQ(Utf8(dlg->Grid()->GetCellValue(r, 1)), rows[r].mark) << rows[r].code;
        EXPECT_EQ(Utf8(dlg->Grid()->GetCellValue(r, 2)), rows[r].name);
    }
    Refresh("no existe");
    // A search without matches empties the grid instead of keeping the rows of the one before.
    EXPECT_EQ(dlg->Grid()->GetNumberRows(), 0);
}

TEST_F(AccountSearchTest, DoubleClickAndEnterReturnTheCode)
{
    Refresh("1101");
    EchoCapture echo;
    // The list for 1101 is 1101, 110101, 110102 and 110103, so row 2 is 110102.
    Click(2, wxEVT_GRID_CELL_LEFT_DCLICK);
    EXPECT_EQ(dlg->GetReturnCode(), 1);
    EXPECT_EQ(Trimmed(AccountSelection), "110102");
    EXPECT_EQ(echo.Lines().back(), std::string(ToLatin1CString(AccountSelection)));

    Click(1);
    EXPECT_EQ(dlg->ClickedRow(), 1);
    echo.Clear();
    // Cleared so that the 1 checked next comes from Enter and not from the double click above.
    dlg->SetReturnCode(0);
    Enter();
    EXPECT_EQ(dlg->GetReturnCode(), 1);
    EXPECT_EQ(Trimmed(AccountSelection), "110101");
    EXPECT_EQ(echo.Lines().front(), "return presionado");

    // Enter and the keypad's Enter close the modal run with 1.
    dlg->CallAfter([this] { Enter(); });
    // ShowModal blocks, so the key press is queued beforehand and runs once the window's own event
    // loop has started.
    EXPECT_EQ(dlg->ShowModal(), 1);
    EXPECT_EQ(Trimmed(AccountSelection), "110101");
}

TEST_F(AccountSearchTest, EnterBeforeAnyClickChoosesNothingAndTheCloseBoxKeepsTheSelection)
{
    dlg->CallAfter([this] { Enter(); });
    // The window ends with 1 even though nothing was chosen, so a caller has to look at the
    // selection as well as the return code.
    EXPECT_EQ(dlg->ShowModal(), 1);
    EXPECT_EQ(AccountSelection, "") << "no row: an empty code, no assertion";

    AccountSelection = "ANTERIOR";
    Refresh("1101");
    Click(1);
    Refresh("1101");
    EXPECT_EQ(dlg->ClickedRow(), -1) << "a refill resets the clicked row";
    dlg->CallAfter([this] { dlg->EndModal(wxID_CANCEL); });
    dlg->ShowModal();
    EXPECT_EQ(AccountSelection, "ANTERIOR");
}

// After a click the user moves on with the arrow keys, the grid's cursor or a row label: Enter takes the account
// the list highlights, not the one clicked; a new search forgets it.
TEST_F(AccountSearchTest, EnterTakesTheHighlightedAccountAndANewSearchForgetsIt)
{
    // Builds a move that sends one key to the grid. The code is captured by value because the
    // returned function is called long after this one has ended.
    auto key = [](int code) {
        return [code](wxGrid* g) {
            wxKeyEvent event(wxEVT_KEY_DOWN);
            event.m_keyCode = code;
            event.SetEventObject(g);
            g->ProcessWindowEvent(event);
        };
    };
    // The first four moves start from row 1, where the click landed. The last starts from row 0,
    // where a refill leaves the cursor, so one step down gives 110101.
    const struct
    {
        const char* what;
        bool click; // a click on 110101 first
        std::function<void(wxGrid*)> move;
        const char* expected;
    } cases[] = {
        {"arrow key", true, key(WXK_DOWN), "110102"},
        {"arrow keys back up", true, key(WXK_UP), "1101"},
        {"grid cursor", true, [](wxGrid* g) { g->SetGridCursor(3, 0); }, "110103"},
        {"row label",
         true,
         [](wxGrid* g) {
             wxGridEvent label(g->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, g, 2, -1);
             g->ProcessWindowEvent(label);
         },
         "110102"},
        {"arrow key, no click", false, key(WXK_DOWN), "110101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AccountSelection = "ANTERIOR";
        Refresh("1101");
        if (c.click) {
            // A click puts the cursor on the row it lands on.
            dlg->Grid()->SetGridCursor(1, 0);
            Click(1);
        }
        c.move(dlg->Grid());
        // Each case must set the code again by itself, or the 1 of the case before would pass for
        // it.
        dlg->SetReturnCode(0);
        Enter();
        EXPECT_EQ(dlg->GetReturnCode(), 1);
        EXPECT_EQ(Trimmed(AccountSelection), c.expected);
    }

    // A new search puts the cursor on its first row by itself: Enter takes nothing left from the list before.
    AccountSelection = "ANTERIOR";
    dlg->Grid()->SetGridCursor(2, 0);
    Refresh("caja");
    EXPECT_EQ(dlg->ClickedRow(), -1);
    // A cursor placed by the refill does not count as a choice, whereas an arrow key pressed by
    // the user does, even without a click.
    Enter();
    EXPECT_EQ(AccountSelection, "");
}

TEST_F(AccountSearchTest, SearchFailureShowsTheServerMessage)
{
    // A function with the same name and argument, placed in the zt_stub schema, answers the search
    // and raises an error; the window must show the server's text in a message and let no
    // exception out.
    AdminExec("CREATE FUNCTION zt_stub.scatalogolike(text) RETURNS TABLE (a text) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'catalogo no disponible'; END $$;");
    wxTEST_DIALOG(Refresh("1"), ExpectMessage("Error", "catalogo no disponible"));
    EXPECT_EQ(dlg->Grid()->GetNumberRows(), 0);
}
