// Every search window against a plain query over its table: each demo record, and a few added through the
// windows' own functions with hard names, typed as stored, in lower case, without accents, with accents it does
// not have, between blanks, by its first letters and by a part. The record is found once, and every row found
// matches what was typed by the search's own rule; characters that mean something to SQL or to LIKE are taken
// as the search's rule takes them and never make it fail.
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <string>
#include <vector>
#include <wx/grid.h>
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/dlgBusqueda.h"
#include "common/dlgBusquedaCuenta.h"
#include "prevention/dlgPersonasExpuestas.h"
#include "support/DialogInput.h"
#include "support/LedgerCheck.h"
#include "support/PastDateReports.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A text as the reference compares it: without accents, lower case, no surrounding blanks.
std::string Plain(const std::string& expr) { return "lower(public.unaccent(btrim(" + expr + ")))"; }

std::string Quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Replaces every {t} with the typed text as a literal.
std::string WithTyped(std::string sql, const std::string& typed)
{
    for (size_t at = sql.find("{t}"); at != std::string::npos; at = sql.find("{t}", at + 1)) {
        sql.replace(at, 3, Quoted(typed));
        at += Quoted(typed).size() - 1;
    }
    return sql;
}

std::string Trimmed(const wxString& cell)
{
    std::string s = ToLatin1CString(cell);
    const size_t from = s.find_first_not_of(' '), to = s.find_last_not_of(' ');
    return from == std::string::npos ? std::string() : s.substr(from, to - from + 1);
}

Rows FirstColumn(wxGrid* grid)
{
    Rows rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r) rows.push_back({Trimmed(grid->GetCellValue(r, 0))});
    return rows;
}

Rows FirstColumnOfResult()
{
    Rows rows;
    for (int r = 0; r < ResultRows(); ++r) rows.push_back({ResultValue(r, 0)});
    SetSessionResult(nullptr);
    return rows;
}

const std::string kClientes = "FROM cliente c WHERE c.clienteid <> 1 AND btrim(c.clave) <> ''";
const std::string kGrupoActual = "(SELECT g.nombre FROM integrante i JOIN grupo g ON g.grupoid = i.grupoid "
                                 "WHERE i.clienteid = c.clienteid ORDER BY i.integranteid DESC LIMIT 1)";

// How a search compares: the start of the field, any part of it, or the whole text as shown, accents and all
// (case and surrounding blanks aside).
enum class Match { Prefix, Part, Whole };

// One way of searching: the records it should find (key, the text typed for it), the rows the search's own rule
// gives for a typed text {t} (the key), and what the window shows for it.
struct Search
{
    const char* name;
    std::string records;
    std::string reference;
    std::function<Rows(const std::string& typed)> window;
    Match match = Match::Prefix;
};

class SearchesFindEveryRecordTest : public PastDateReportsFixture
{
protected:
    void SetUp() override
    {
        PastDateReportsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_clientes.reset(new dlgBusqueda(nullptr));
        m_cuentas.reset(new dlgBusquedaCuenta(nullptr));
        m_listas.reset(new dlgPersonasExpuestas(nullptr));
    }

    // The names a user finds hard, saved as the windows save them.
    void AddHardNames()
    {
        const auto cliente = [](const char* clave, int persona, const char* nombre, const char* paterno,
                                const char* materno, const char* razon) {
            RunCommand(Latin1((std::string("select icliente(1, 'ADM', 'ADM', 1, 1, 1, 21, 1, 1, 1, 1, ") +
                               std::to_string(persona) + ", 2, 1, 1, 1, 21, 2, 3, 0, 0, 0, 0, 0, current_date::text, " +
                               Quoted(clave) + ", " + Quoted(nombre) + ", " + Quoted(paterno) + ", " +
                               Quoted(materno) +
                               ", '', '', '', '', '1990-01-01', 36, 'RFC', 'CURP', 'IFE', '', 'CALLE', '1', '', '', "
                               "'', 72000, 0, '', 0, 0, 0, 0, '', '', '', '', 0, 0, 0, '', '', '', '', '', " +
                               Quoted(razon) + ");")
                                  .c_str()),
                       Echo::None);
        };
        cliente("MTZ000901", 1, u8"SEÁN", "O'BRIEN", u8"MÜLLER", "");
        cliente("MTZ000902", 1, u8"ÁNGEL", u8"ÑÚÑEZ", "D'ANGELO", "");
        cliente("MTZ000903", 1, u8"MARÍA JOSÉ", u8"GÜEMES", "PEREZ", "");
        cliente("MTZ000904", 1, u8"MARÍA  JOSÉ", "DE  LA  O", u8"ÜRIBE", "");
        cliente("MTZ000905", 2, "LUIS", "SOTO", "MIER", u8"ÑANDÚ HERMANOS, S.A. DE C.V.");
        cliente("MTZ000906", 1, "ANA", "100% LEAL", "A_B", "");
        cliente("MTZ000907", 1, "BEA", "C\\D", "X;Y", "");
        RunCommand(Latin1(u8"select igrupo(1, 'ÑANDÚ  DEL NORTE', 0, '10:00');"), Echo::None);
        RunCommand("select igrupo(1, 'O''HARA 50% _1', 0, '10:00');", Echo::None);
        const std::string ids = "SELECT c.clienteid, g.grupoid FROM cliente c, grupo g WHERE btrim(c.clave) = ";
        for (const auto& [clave, grupo] : {std::pair{"MTZ000902", u8"ÑANDÚ  DEL NORTE"},
                                           std::pair{"MTZ000907", "O'HARA 50% _1"}}) {
            const Rows id = AdminRows(Latin1((ids + Quoted(clave) + " AND g.nombre = " + Quoted(grupo)).c_str()));
            ASSERT_EQ(id.size(), 1u) << clave;
            RunCommand("select iintegrante(" + id[0][0] + ", " + id[0][1] + ", 1, 0);", Echo::None);
        }
        for (const auto& [cuenta, nombre] : {std::pair{"110191", u8"CAJA ÚNICA Ñ"}, std::pair{"110192", "CAJA A\\B"},
                                             std::pair{"110193", "FONDO 100% Y 5_X"},
                                             std::pair{"110194", "CAJA O'HARA; CENTRO"}})
            RunCommand(Latin1((std::string("select icatalogoc('") + cuenta + "', '1101', " + Quoted(nombre) +
                               ", 0, 0, 1, 0, 1, current_date, 0);")
                                  .c_str()),
                       Echo::None);
        for (const char* persona : {u8"1, 'SEÁN', 'O''BRIEN', 'MÜLLER'", u8"1, 'MARÍA  JOSÉ', 'ÑÚÑEZ', 'D''ANGELO'",
                                    u8"2, 'ÑANDÚ HERMANOS, S.A. DE C.V.', '', ''", "3, 'ANA', '100% LEAL', 'A_B'",
                                    "5, 'BEA', 'C\\D', 'X;Y'"})
            RunCommand(Latin1((std::string("select ilistapld(") + persona + ", '', '', '');").c_str()), Echo::None);
    }

    std::vector<Search> Searches()
    {
        // The client search: each field the start of its column; applications without a key and the reserved
        // "not a client" row are not clients to choose.
        const auto cliente = [this](int field) {
            return [this, field](const std::string& typed) {
                wxTextCtrl* fields[] = {m_clientes->Clave(), m_clientes->Nombre(), m_clientes->Paterno(),
                                        m_clientes->Materno(), m_clientes->Grupo()};
                for (int f = 0; f < 5; ++f) fields[f]->ChangeValue(f == field ? FromLatin1(typed) : wxString());
                SendCommand(m_clientes.get(), 0);
                return FirstColumn(m_clientes->Grid());
            };
        };
        const auto empieza = [](const std::string& column) {
            return "starts_with(" + Plain(column) + ", " + Plain("{t}") + ")";
        };
        const std::string clave = "SELECT btrim(c.clave) " + kClientes + " AND ";
        // The watch lists: each filter contained in its field.
        const auto lista = [this](int field) {
            return [this, field](const std::string& typed) {
                wxTextCtrl* fields[] = {m_listas->FiltroNombre(), m_listas->FiltroPaterno(), m_listas->FiltroMaterno()};
                for (int f = 0; f < 3; ++f) fields[f]->ChangeValue(f == field ? FromLatin1(typed) : wxString());
                SendCommand(m_listas.get(), 10005);
                return FirstColumn(m_listas->List().Grid());
            };
        };
        const auto contiene = [](const std::string& column) {
            return "SELECT l.listapldid::text FROM listapld l WHERE strpos(" + Plain("l." + column) + ", " +
                   Plain("{t}") + ") > 0";
        };
        // The account picker: code or name from the start; its % and _ are wildcards, a backslash is itself.
        const auto cuentaComo = [](const std::string& column) {
            return Plain(column) + " LIKE replace(" + Plain("{t}") + ", '#', '##') || '%' ESCAPE '#'";
        };
        return {
            {"client search, key", "SELECT btrim(c.clave), btrim(c.clave) " + kClientes, clave + empieza("c.clave"),
             cliente(0)},
            {"client search, name or company name",
             "SELECT btrim(c.clave), c.nombre " + kClientes + " UNION ALL SELECT btrim(c.clave), c.razonsocial " +
                 kClientes + " AND btrim(c.razonsocial) <> ''",
             clave + "(" + empieza("c.nombre") + " OR " + empieza("c.razonsocial") + ")", cliente(1)},
            {"client search, paternal surname", "SELECT btrim(c.clave), c.paterno " + kClientes,
             clave + empieza("c.paterno"), cliente(2)},
            {"client search, maternal surname", "SELECT btrim(c.clave), c.materno " + kClientes,
             clave + empieza("c.materno"), cliente(3)},
            // A client is found by the group of his latest membership only.
            {"client search, group",
             "SELECT btrim(c.clave), " + kGrupoActual + " " + kClientes + " AND " + kGrupoActual + " IS NOT NULL",
             clave + empieza(kGrupoActual), cliente(4)},
            // The key typed in a key field: the whole key, case and surrounding blanks ignored.
            {"client key typed",
             "SELECT c.clienteid::text, btrim(c.clave) " + kClientes,
             "SELECT c.clienteid::text " + kClientes + " AND lower(btrim(c.clave)) = lower(btrim({t}))",
             [](const std::string& typed) {
                 RunCommand(FormatCommand("SELECT * from fclientexclave('%s');", typed), Echo::None);
                 return FirstColumnOfResult();
             },
             Match::Whole},
            // The groups window takes the group the client search shows: its whole name, case and blanks ignored.
            {"group of the client chosen", "SELECT g.grupoid::text, g.nombre FROM grupo g",
             "SELECT g.grupoid::text FROM grupo g WHERE lower(btrim(g.nombre)) = lower(btrim({t}))",
             [](const std::string& typed) {
                 RunCommand(FormatCommand("SELECT * from sgrupobusqueda('%s');", typed), Echo::None);
                 return FirstColumnOfResult();
             },
             Match::Whole},
            {"ledger account picker",
             "SELECT btrim(c.cuenta), btrim(c.cuenta) FROM catalogo c UNION ALL SELECT btrim(c.cuenta), c.nombre "
             "FROM catalogo c",
             "SELECT btrim(c.cuenta) FROM catalogo c WHERE " + cuentaComo("c.cuenta") + " OR " + cuentaComo("c.nombre"),
             [this](const std::string& typed) {
                 m_cuentas->Patron()->ChangeValue(FromLatin1(typed));
                 SendCommand(m_cuentas.get(), 0);
                 return FirstColumn(m_cuentas->Grid());
             }},
            {"watch lists, name", "SELECT l.listapldid::text, l.nombre FROM listapld l", contiene("nombre"), lista(0),
             Match::Part},
            {"watch lists, paternal surname", "SELECT l.listapldid::text, l.paterno FROM listapld l",
             contiene("paterno"), lista(1), Match::Part},
            {"watch lists, maternal surname", "SELECT l.listapldid::text, l.materno FROM listapld l",
             contiene("materno"), lista(2), Match::Part},
        };
    }

    WindowPtr<dlgBusqueda> m_clientes;
    WindowPtr<dlgBusquedaCuenta> m_cuentas;
    WindowPtr<dlgPersonasExpuestas> m_listas;
};

// What a user types for a record (stored, lower case, unaccented, accented), and whether it must find the
// record: as stored, in lower case and between blanks; where the search ignores accents, without them and with
// accents it lacks, and its first one to three letters; a part from its second letter, which only a search of
// parts must find.
std::vector<std::pair<std::string, bool>> WaysOfTyping(const std::vector<std::string>& forms, Match match)
{
    std::vector<std::pair<std::string, bool>> out{{forms[0], true}, {forms[1], true}, {"  " + forms[1] + "  ", true}};
    if (match == Match::Whole) return out;
    out.push_back({forms[2], true});
    out.push_back({forms[3], true});
    const std::string& stored = forms[0];
    const size_t from = stored.find_first_not_of(' ');
    if (from == std::string::npos) return out;
    for (size_t n = 1; n <= 3; ++n) out.push_back({stored.substr(from, n), true});
    out.push_back({stored.substr(from + 1, 3), match == Match::Part});
    return out;
}

} // namespace

TEST_F(SearchesFindEveryRecordTest, EachRecordOnceAndOnlyRowsThatMatch)
{
    AddHardNames();
    ASSERT_FALSE(HasFailure());
    // Characters that mean something to SQL or to LIKE, alone and in the names added.
    const std::vector<std::string> special{"%", "_", "\\", "'", ";", "%A", "_A", "A%", "\\%", "'; --"};
    for (const Search& s : Searches()) {
        SCOPED_TRACE(s.name);
        const Rows records = AdminRows(Latin1(("SELECT r.k, r.v, lower(r.v), public.unaccent(r.v), "
                                               "translate(r.v, 'AEIOUNaeioun', 'ÁÉÍÓÚÑáéíóúñ') FROM (" +
                                               s.records + ") r(k, v) WHERE btrim(r.v) <> ''")
                                                  .c_str()));
        ASSERT_FALSE(records.empty());
        std::set<std::string> done;
        int differing = 0, cases = 0;
        const auto compare = [&](const std::string& typed, const std::string* key) {
            if (Trimmed(FromLatin1(typed)).empty()) return; // a blank field is no condition
            const std::string shown = std::string(FromLatin1(typed).utf8_str());
            const Rows expected = AdminRows(WithTyped(s.reference, typed));
            const Rows found = s.window(typed);
            ++cases;
            const auto want = KeyedRows(expected, {0}), got = KeyedRows(found, {0});
            if (key) {
                EXPECT_EQ(want.count(*key + "#1"), 1u) << "the reference misses " << *key << " for '" << shown << "'";
                if (!got.count(*key + "#1") || got.count(*key + "#2"))
                    ADD_FAILURE() << *key << " found " << (got.count(*key + "#2") ? "twice" : "not at all")
                                  << " for '" << shown << "'";
            }
            if (want == got) return;
            // The first few cases in full ("gone": not found, "new": found but not matching); the rest counted.
            if (++differing <= 10) {
                const std::string name = std::string(s.name) + " '" + shown + "'";
                ExpectRowsAsBefore(PastDateReport{name.c_str(), s.reference, {0}, {}}, want, got);
            }
        };
        for (const std::vector<std::string>& r : records)
            for (const auto& [typed, finds] : WaysOfTyping({r[1], r[2], r[3], r[4]}, s.match))
                if (done.insert(r[0] + "\n" + typed).second) compare(typed, finds ? &r[0] : nullptr);
        for (const std::string& typed : special) compare(typed, nullptr);
        EXPECT_EQ(differing, 0) << "texts whose rows differ from the search's rule, of " << cases;
    }
    // The files, groups, accounts and list entries added leave the ledger as it was.
    ExpectLedgerConsistent(m_dbName);
}
