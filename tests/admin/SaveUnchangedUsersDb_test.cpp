// The demo users opened in the users window as its list opens them and saved as they open, then with their
// name, account, "Activo:" and a permission's tick changed and changed back: every row the save can write, the
// login roles (login, password, memberships) and the number counters read afterwards what they read before.
#include "admin/UsuarioTestSupport.h"
#include "support/PastDateReports.h"
#include "support/SaveAnswers.h"
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace {

using Strings = std::vector<std::string>;

class SaveUnchangedUsersTest : public KeptTablesTest<UsuarioWindowTest>
{
protected:
    // The tables a user's save can write (its row, its permissions, the marks of deleted series, the cash
    // desk's folios its counters number), every column by the row's key, the sequences, and the login roles of
    // the users with their memberships and settings.
    std::vector<PastDateReport> Tables()
    {
        std::vector<PastDateReport> out;
        for (const char *table : {"usuario", "permisomodulo", "seriebaja", "folio", "departamento", "modulo"}) {
            m_names.push_back(table);
            out.push_back({m_names.back().c_str(),
                           "SELECT to_jsonb(t) ->> (SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid "
                           "= i.indrelid AND a.attnum = i.indkey[0] WHERE i.indrelid = '" +
                               std::string(table) + "'::regclass AND i.indisprimary), j.key, j.value FROM " + table +
                               " t, jsonb_each_text(to_jsonb(t)) j",
                           {0, 1},
                           {}});
        }
        out.push_back({"sequences",
                       "SELECT schemaname || '.' || sequencename, last_value FROM pg_sequences WHERE sequencename <> "
                       "'logacceso_logaccesoid_seq'",
                       {0},
                       {}});
        out.push_back({"roles",
                       "SELECT r.rolname, r.rolcanlogin, r.rolpassword, r.rolvaliduntil, r.rolsuper, r.rolcreaterole, "
                       "r.rolcreatedb, r.rolinherit, r.rolconnlimit, (SELECT string_agg(g.rolname, ',' ORDER BY "
                       "g.rolname) FROM pg_auth_members m JOIN pg_authid g ON g.oid = m.roleid WHERE m.member = "
                       "r.oid), (SELECT string_agg(array_to_string(s.setconfig, ','), ';') FROM pg_db_role_setting s "
                       "WHERE s.setrole = r.oid) FROM pg_authid r JOIN usuario u ON u.usuarioid = r.rolname",
                       {0},
                       {}});
        return out;
    }


    std::deque<std::string> m_names; // the tables' names the reports point at
};

// A list's entry chosen away from the one shown and back, each with its event.
void PickAwayAndBack(wxOwnerDrawnComboBox *list)
{
    // An account's entry is its code and its name; the list shows the code alone.
    const int shown = EntryStartingWith(list, (Utf8(list->GetValue()) + " ").c_str());
    ASSERT_GE(shown, 0) << Utf8(list->GetValue());
    ASSERT_GT(list->GetCount(), 1u);
    PickEntry(list, shown == 0 ? 1 : 0);
    PickEntry(list, shown);
}

// The first module a user's tabs list, clicked off and on again (or on and off).
void ToggleTwice(UsuarioForm &d)
{
    for (int tab = 0; tab < dlgUsuario::kTabs; ++tab)
        if (d->Table(tab)->GetRowCount() > 0) {
            const int modulo = std::stoi(Utf8(d->Table(tab)->GetCellValue(0, 0)));
            const std::vector<std::string> shown = d.Rows(tab);
            d.Toggle(modulo);
            EXPECT_NE(d.Rows(tab), shown) << "the click ticks";
            d.Toggle(modulo);
            EXPECT_EQ(d.Rows(tab), shown);
            return;
        }
    ADD_FAILURE() << "the user lists no module";
}

} // namespace

// The administrator (every module, the session's own user), the collector, and the two tellers, one of them a
// member whose client key the window shows.
TEST_F(SaveUnchangedUsersTest, ADemoUserSavedAsOpenedLeavesEveryRowAndRoleAsItWas)
{
    // A user of a department none of the demo's is in, with a permission refused and an account of another
    // level, as the window makes them.
    const std::string login = RoleName("sin");
    MakeUser(login, "clave", "SIN", 1, {301, 700});
    AdminExec("UPDATE permisomodulo SET permiso = 0 WHERE serie = 'SIN' AND moduloid = 700");
    AdminExec(Latin1(u8"UPDATE usuario SET departamentoid = 4, cuenta = '110102', nombre = 'JOSÉ D''ARCY', "
                     u8"folio = 17, factura = 3 WHERE serie = 'SIN'"));
    const std::vector<PastDateReport> tables = Tables();
    for (bool touch : {false, true}) {
        for (const char *serie : {"ADM", "GES", "CAJ", "CJA", "SIN"}) {
            SCOPED_TRACE(std::string(serie) + (touch ? ", changed and changed back" : ", unchanged"));
            LoadCatalogs(); // the users list opens
            const int row = RowOf(serie);
            ASSERT_GE(row, 0);
            const Taken before = TakeReports(tables);
            {
                UsuarioForm d(row);
                ASSERT_EQ(Utf8(d->Serie()->GetValue()), serie);
                if (touch) {
                    PickAwayAndBack(d->Cuenta());
                    const wxString nombre = d->Nombre()->GetValue();
                    d->Nombre()->ChangeValue(nombre + "X");
                    d->Nombre()->ChangeValue(nombre);
                    d->Activo()->SetValue(!d->Activo()->GetValue());
                    d->Activo()->SetValue(!d->Activo()->GetValue());
                    ToggleTwice(d);
                }
                AnswerEveryBoxKeepErrors boxes;
                SendCommand(d.get(), 10011);
                for (const std::string &e : boxes.errors)
                    ADD_FAILURE() << e;
                EXPECT_FALSE(d->IsShown()) << "saved and closed";
            }
            EXPECT_EQ(TransactionDepth, 0);
            ExpectReportsAsBefore(tables, before);
        }
    }
    // The administrator still logs in with the demo password.
    EXPECT_NE(ConnectAs("administrador", DemoLogin("LOGIN_PASSWORD")), nullptr);
}
