// The journal line editor on MovimientosPoliza: account capture, choice and search, debit/credit
// exclusivity, the checks of a line and where a saved line goes.
#include <gtest/gtest.h>
#include <map>
#include <wx/testing.h>
#include "accounting/PolizaTestSupport.h"
#include "accounting/dlgMoviPoliza.h"
#include "common/Globals.h"
#include "common/Text.h"
#include "common/dlgBusquedaCuenta.h"
#include "model/cCuentaContable.h"
#include "model/cPoliza.h"

namespace {

// A small chart: two postable accounts and the summary account above one of them.
class LineEditorTest : public ::testing::Test
{
protected:
    // The editor reads its accounts, lines and branch from globals, so each test starts by setting
    // them to known values, whatever an earlier test left behind.
    void SetUp() override
    {
        gSucursalID = 1;
        AccountSelection.clear();
        CatalogoCuentas.clear();
        struct { const char* code; const char* name; int tipo; } chart[] = {
            {"1101", "CAJA", 0}, {"110101", "CAJA GENERAL", 1}, {"210101", "DEPOSITOS A LA VISTA", 1}};
        for (const auto& a : chart) {
            cCuentaContable c;
            CopyBounded(c.Cuenta, CuentaKey(a.code));
            CopyBounded(c.Nombre, a.name);
            // Tipo 0 makes a summary account that takes no lines, 1 a postable one; the "summary
            // account" case relies on 1101 having 0.
            c.Tipo = a.tipo;
            CatalogoCuentas[CuentaKey(a.code)] = c;
        }
        MovimientosPoliza.clear();
    }
    // The globals outlive the fixture, so the chart and the lines are emptied again for the tests
    // that run after this one.
    void TearDown() override
    {
        CatalogoCuentas.clear();
        MovimientosPoliza.clear();
        AccountSelection.clear();
    }

    // A stored line as cPoliza::Load leaves it: account blank-padded, ids set, flags clear.
    static cMoviPoliza Stored(int id, const char* cuenta, double cargo, double abono, const char* concepto = "")
    {
        cMoviPoliza l;
        l.MoviPolizaID = id;
        l.SucursalID = 1;
        l.PeriodoID = 3;
        l.PolizaID = 9;
        // The key is padded with blanks here, so a test that compares an untouched line's account
        // has to compare with CuentaKey(code), not with the bare code.
        CopyBounded(l.Cuenta, CuentaKey(cuenta));
        l.Cargo = cargo;
        l.Abono = abono;
        CopyBounded(l.Concepto, concepto);
        l.NotFound = 0;
        return l;
    }
    // A map of n stored lines under keys 0 to n-1, alternating debit and credit.
    static void StoredLines(int n)
    {
        // Even keys are debits to 110101 and odd keys credits to 210101, each of 10 + k, with id
        // 100 + k: key 2 has a debit of 12 and id 102, key 3 a credit of 13 and id 103.
        for (int k = 0; k < n; ++k)
            MovimientosPoliza[k] = Stored(100 + k, k % 2 ? "210101" : "110101", k % 2 ? 0 : 10 + k, k % 2 ? 10 + k : 0,
                                          ("LINEA " + std::to_string(k)).c_str());
    }

    // Googletest builds a new fixture for each test, so the flags start fresh there; a loop inside
    // one test has to reset Modified itself.
    cPoliza owner;
};

} // namespace

TEST_F(LineEditorTest, RulesOfALine)
{
    // The two failures differ in when they show: NotAnAccount comes before the question, Refused
    // only after it was answered with yes.
    enum Outcome { Saved, NotAnAccount, Refused };
    struct Case
    {
        const char* what;
        int lines;          // stored lines in the map before
        int deletedKey;     // key marked deleted before, -1 none
        // The position counts only lines not marked deleted, starting at 0. With keys 0 to 4 and
        // key 1 deleted, position 2 is key 3. A value of -1, or one past the last line, opens a
        // new line.
        int partida;        // position opened
        // A null member leaves the field as the editor opened it, while "" empties it; that is how
        // a case edits one amount of a stored line and keeps its account.
        LineInput input;
        Outcome outcome;
        const char* message; // the refusal
        int key;             // where the saved line stands
        double cargo, abono;
        // False for a save that changed nothing as well as for the refusals.
        bool ownerModified;
    } cases[] = {
        {"new line on an empty map", 0, -1, -1, {"110101", "100", nullptr, "R1", "Entrada"}, Saved, nullptr, 0, 100, 0,
         true},
        {"thousands separators", 0, -1, -1, {"110101", "1,234.5"}, Saved, nullptr, 0, 1234.5, 0, true},
        {"new line on a map of five", 5, -1, -1, {"210101", nullptr, "7"}, Saved, nullptr, 5, 0, 7, true},
        {"position 2 past a deleted key 1 edits key 3", 5, 1, 2, {nullptr, "99"}, Saved, nullptr, 3, 99, 0, true},
        {"an unchanged line keeps the owner's flag", 3, -1, 1, {}, Saved, nullptr, 1, 0, 11, false},
        {"a position without a line is a new line", 3, -1, 7, {"110101", "5"}, Saved, nullptr, 3, 5, 0, true},
        {"unknown account", 0, -1, -1, {"999999", "1"}, NotAnAccount, "La cuenta no existe, Verifique!!! ", -1, 0, 0, false},
        {"a key's first characters only", 0, -1, -1, {"11010", "1"}, NotAnAccount, "La cuenta no existe, Verifique!!! ", -1, 0, 0, false},
        {"a key and more", 0, -1, -1, {"1101019", "1"}, NotAnAccount, "La cuenta no existe, Verifique!!! ", -1, 0, 0, false},
        {"empty account", 0, -1, -1, {"", "1"}, NotAnAccount, "La cuenta no existe, Verifique!!! ", -1, 0, 0, false},
        {"summary account", 0, -1, -1, {"1101", "100"}, Refused,
         "La cuenta no es afectable.\nDebe seleccionar una cuenta afectable.", -1, 0, 0, false},
        {"negative debit", 0, -1, -1, {"110101", "-10"}, Refused, "No puede registrar importes negativos", -1, 0, 0, false},
        {"negative credit", 2, -1, 0, {nullptr, "0", "-3"}, Refused, "No puede registrar importes negativos", -1, 0, 0, false},
        // A negative debit does not clear the credit.
        {"credit and a negative debit", 0, -1, -1, {"110101", "-10", "50"}, Refused,
         "No puede registrar cargo y abono en un solo movimiento", -1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovimientosPoliza.clear();
        StoredLines(c.lines);
        if (c.deletedKey >= 0) MovimientosPoliza[c.deletedKey].Deleted = 1;
        // A full copy, taken after the deletion mark, so that the comparisons below see just what
        // the editor did.
        const std::map<int, cMoviPoliza> before = MovimientosPoliza;
        // The owner is shared by all the cases; without the reset, the flag left by one save would
        // hide a missing or a wrong one in the next.
        owner.Modified = 0;
        dlgMoviPoliza d(nullptr, &owner, c.partida);
        TypeLine(&d, c.input);
        switch (c.outcome) {
        case Saved:
            wxTEST_DIALOG(SendCommand(&d, 10006), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
            EXPECT_EQ(d.GetReturnCode(), 1);
            // This has to be an ASSERT: operator[] in the checks below would insert an empty line
            // under a missing key and compare that.
            ASSERT_EQ(MovimientosPoliza.count(c.key), 1u);
            // An edit keeps the number of lines and a new line adds one. The size is read before
            // the lookups below, which could themselves add a key.
            EXPECT_EQ(MovimientosPoliza.size(), before.size() + (d.Edicion() ? 0 : 1));
            EXPECT_DOUBLE_EQ(MovimientosPoliza[c.key].Cargo, c.cargo);
            EXPECT_DOUBLE_EQ(MovimientosPoliza[c.key].Abono, c.abono);
            EXPECT_EQ(MovimientosPoliza[c.key].SucursalID, 1);
            EXPECT_EQ(owner.Modified, c.ownerModified ? 1 : 0);
            // Every other line is as it was.
            for (const auto& [key, line] : before)
                if (key != c.key) {
                    EXPECT_DOUBLE_EQ(MovimientosPoliza[key].Cargo, line.Cargo) << key;
                    EXPECT_EQ(MovimientosPoliza[key].Deleted, line.Deleted) << key;
                }
            break;
        case NotAnAccount:
            // Only the error is expected, so a question shown first would fail the case: the
            // account is looked up before anything is asked.
            wxTEST_DIALOG(SendCommand(&d, 10006), ExpectMessage("Error", c.message));
            break;
        case Refused:
            wxTEST_DIALOG(SendCommand(&d, 10006), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Error", c.message));
            break;
        }
        if (c.outcome != Saved) {
            // 1 is the code a save ends with, so any other value means the dialog was not ended by
            // one.
            EXPECT_NE(d.GetReturnCode(), 1) << "the editor stays open";
            EXPECT_EQ(owner.Modified, 0);
            ASSERT_EQ(MovimientosPoliza.size(), before.size());
            for (const auto& [key, line] : before) {
                EXPECT_DOUBLE_EQ(MovimientosPoliza[key].Cargo, line.Cargo) << key;
                EXPECT_DOUBLE_EQ(MovimientosPoliza[key].Abono, line.Abono) << key;
            }
        }
    }
}

TEST_F(LineEditorTest, DebitAndCreditExcludeEachOther)
{
    dlgMoviPoliza d(nullptr, &owner, -1);
    EchoCapture echo;
    // SetValue raises the text event as typing does, so the other amount is cleared at once and
    // not only when the line is saved.
    d.Cargo()->SetValue("100");
    EXPECT_EQ(Utf8(d.Abono()->GetValue()), "0.00");
    EXPECT_EQ(echo.Lines().front(), "Validando Debe contra Haber");
    d.Abono()->SetValue("50");
    EXPECT_EQ(Utf8(d.Cargo()->GetValue()), "0.00");
    // Zero or below leaves the other field alone.
    d.Cargo()->SetValue("0");
    d.Abono()->SetValue("-1");
    // The text is still the "0" set above and not "0.00", which shows that the negative credit did
    // not rewrite this field.
    EXPECT_EQ(Utf8(d.Cargo()->GetValue()), "0");
    d.Abono()->SetValue("50");
    // Only the account is given, so the amounts saved are those the fields already hold: the last
    // credit of 50 and the debit it cleared.
    EXPECT_EQ(TypeAndSave(&d, {"110101"}), 1);
    EXPECT_DOUBLE_EQ(MovimientosPoliza[0].Cargo, 0);
    EXPECT_DOUBLE_EQ(MovimientosPoliza[0].Abono, 50);
}

TEST_F(LineEditorTest, OpensTheLineAtItsPositionAndWritesItBackUnderItsKey)
{
    StoredLines(4);
    // With key 0 deleted the remaining lines are keys 1, 2 and 3, so position 1 below is key 2;
    // position and key differ on purpose.
    MovimientosPoliza[0].Deleted = 1;
    MovimientosPoliza[2].Cargo = 1500.5;
    CopyBounded(MovimientosPoliza[2].Referencia, "REF-2");
    EchoCapture echo;
    dlgMoviPoliza d(nullptr, &owner, 1);
    EXPECT_EQ(echo.Lines().front(), "buscando partida 1");
    EXPECT_TRUE(d.Edicion());
    EXPECT_EQ(d.ClavePartida(), 2);
    EXPECT_EQ(Utf8(d.GetTitle()), "Movimiento de Poliza");
    EXPECT_EQ(Utf8(d.Cuenta()->GetValue()), "110101");
    EXPECT_EQ(Utf8(d.CapturaCuenta()->GetValue()), "");
    EXPECT_EQ(Utf8(d.Cargo()->GetValue()), "1,500.50");
    EXPECT_EQ(Utf8(d.Abono()->GetValue()), "0.00");
    EXPECT_EQ(Utf8(d.Referencia()->GetValue()), "REF-2");
    EXPECT_EQ(Utf8(d.Concepto()->GetValue()), "LINEA 2");

    // The fields hold what the line holds: 20 characters of reference, 120 of concept.
    d.Referencia()->SetValue("REFERENCIA-DE-VEINTE-Y-MAS");
    EXPECT_LE(d.Referencia()->GetValue().length(), 20u);
    d.Concepto()->SetValue(wxString('x', 130));
    wxTheApp->ProcessPendingEvents(); // the cut follows the insertion
    EXPECT_EQ(d.Concepto()->GetValue().length(), 120u);
    // Concept ends dropped, its start kept.
    echo.Clear();
    // The reference has exactly 20 characters, the most the field takes, and must come back whole.
    // In the concept the two leading spaces stay, while the blank, tab and newlines at the end go.
    EXPECT_EQ(TypeAndSave(&d, {nullptr, nullptr, nullptr, "REFERENCIA-DE-20-CAR", "  con margen \t\n\n"}), 1);
    EXPECT_STREQ(MovimientosPoliza[2].Concepto, "  con margen");
    EXPECT_STREQ(MovimientosPoliza[2].Referencia, "REFERENCIA-DE-20-CAR");
    EXPECT_EQ(MovimientosPoliza[2].MoviPolizaID, 102) << "the stored line keeps its id";
    EXPECT_EQ(MovimientosPoliza[2].Modified, 1);
    EXPECT_EQ(owner.Modified, 1);
    EXPECT_EQ(MovimientosPoliza.size(), 4u);
    const std::string text = echo.Text();
    EXPECT_NE(text.find("Guardando 110101\n"), std::string::npos) << text;
    // The echo names position 1, though the line is written under key 2. Searching for both lines
    // as one string also checks that they follow each other.
    EXPECT_NE(text.find("Edicion actualizando partida 1\nsi hubo cambios\n"), std::string::npos) << text;
}

TEST_F(LineEditorTest, TwoNewLinesOnAMapOfFiveGetKeysFiveAndSix)
{
    StoredLines(5);
    // A deleted line still occupies its key. Four lines are left undeleted, so a key taken from
    // their count would be 4 and overwrite this one; the next key must be 5.
    MovimientosPoliza[4].Deleted = 1;
    // The map is not emptied between the turns: the line saved under 5 is what makes the second
    // one get 6.
    for (int expected : {5, 6}) {
        EchoCapture echo;
        dlgMoviPoliza d(nullptr, &owner, -1);
        EXPECT_FALSE(d.Edicion());
        EXPECT_EQ(TypeAndSave(&d, {"210101", nullptr, "3"}), 1);
        EXPECT_NE(echo.Text().find("insertando movimientode poliza " + std::to_string(expected)), std::string::npos);
        ASSERT_EQ(MovimientosPoliza.count(expected), 1u);
        // NotFound 1 with id 0 tells a new line from a stored one, which has NotFound 0 and its
        // own id.
        EXPECT_EQ(MovimientosPoliza[expected].NotFound, 1) << "a new line";
        EXPECT_EQ(MovimientosPoliza[expected].MoviPolizaID, 0);
    }
    EXPECT_EQ(MovimientosPoliza[4].Deleted, 1);
}

TEST_F(LineEditorTest, ListChoiceLeavesTheBareKey)
{
    dlgMoviPoliza d(nullptr, &owner, -1);
    ASSERT_EQ(d.Cuenta()->GetCount(), 3u);
    EXPECT_EQ(Utf8(d.Cuenta()->GetString(1)), "110101 CAJA GENERAL");
    EchoCapture echo;
    d.Cuenta()->SetSelection(2);
    // SetSelection raises no event, so the choice is sent by hand. The event's own index is left
    // unset, so the "2" echoed below has to come from the combo's selection.
    wxCommandEvent chosen(wxEVT_COMBOBOX, d.Cuenta()->GetId());
    chosen.SetEventObject(d.Cuenta());
    d.Cuenta()->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"2", "Cuenta 210101", "Captura de cuenta"}));
    EXPECT_EQ(Utf8(d.CapturaCuenta()->GetValue()), "210101");
    // The combo's text was "210101 DEPOSITOS A LA VISTA" on selection; the name has to go for the
    // field to hold a key.
    EXPECT_EQ(Utf8(d.Cuenta()->GetValue()), "210101");
    EXPECT_EQ(Utf8(AccountSelection), "210101");
    EXPECT_EQ(TypeAndSave(&d, {nullptr, "1"}), 1);
    EXPECT_STREQ(MovimientosPoliza[0].Cuenta, "210101");
}

TEST_F(LineEditorTest, SearchTakesOnlyAChoice)
{
    dlgMoviPoliza d(nullptr, &owner, -1);
    d.CapturaCuenta()->SetValue("110101");
    // Closed without a choice, whatever else the search left in the shared selection.
    wxTEST_DIALOG(SendCommand(&d, 10009), DriveDialog<dlgBusquedaCuenta>([](dlgBusquedaCuenta*) {
                      // Only the return code tells a choice from a cancel: the shared selection is
                      // changed here, and neither field may take it.
                      AccountSelection = "OTRA";
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(Utf8(d.CapturaCuenta()->GetValue()), "110101");
    EXPECT_EQ(Utf8(d.Cuenta()->GetValue()), "110101");
    // Enter before any row: the search ends with 1 and an empty code, which is no choice either.
    wxTEST_DIALOG(SendCommand(&d, 10009), DriveDialog<dlgBusquedaCuenta>([](dlgBusquedaCuenta* s) {
                      s->ChooseRow(-1);
                      return s->GetReturnCode();
                  }));
    EXPECT_EQ(Utf8(d.Cuenta()->GetValue()), "110101");
    // A chosen code comes blank-padded: the capture field and the choice get it bare.
    wxTEST_DIALOG(SendCommand(&d, 10009), DriveDialog<dlgBusquedaCuenta>([](dlgBusquedaCuenta*) {
                      AccountSelection = wxString(CuentaKey("210101"));
                      return 1;
                  }));
    EXPECT_EQ(Utf8(d.CapturaCuenta()->GetValue()), "210101");
    EXPECT_EQ(Utf8(d.Cuenta()->GetValue()), "210101");
    EXPECT_EQ(Utf8(AccountSelection), "210101");
}

TEST_F(LineEditorTest, NoToTheQuestionAndClosingChangeNothing)
{
    StoredLines(2);
    {
        // Each editor has its own block, so the first is destroyed before the second opens on the
        // same lines.
        dlgMoviPoliza d(nullptr, &owner, 0);
        TypeLine(&d, {"210101", "77"});
        wxTEST_DIALOG(SendCommand(&d, 10006), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
        EXPECT_NE(d.GetReturnCode(), 1);
        EXPECT_EQ(Utf8(d.Cargo()->GetValue()), "77") << "everything typed stays";
    }
    {
        dlgMoviPoliza d(nullptr, &owner, 1);
        TypeLine(&d, {"110101", "5"});
        // Queued, because EndModal needs the modal loop that ShowModal starts on the next line;
        // the call runs once that loop handles pending events.
        d.CallAfter([&d] { d.EndModal(wxID_CANCEL); });
        EXPECT_EQ(d.ShowModal(), wxID_CANCEL);
    }
    EXPECT_EQ(owner.Modified, 0);
    EXPECT_DOUBLE_EQ(MovimientosPoliza[0].Cargo, 10);
    EXPECT_DOUBLE_EQ(MovimientosPoliza[1].Abono, 11);
    // Still the padded key from Stored; a line saved through the editor would hold the bare code,
    // so this also shows it was not rewritten.
    EXPECT_STREQ(MovimientosPoliza[1].Cuenta, CuentaKey("210101").c_str());
    EXPECT_EQ(MovimientosPoliza.size(), 2u);
}
