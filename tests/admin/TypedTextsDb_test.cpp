// The administration's catalogue editors typed texts that are hard on a program talking to a database: each
// is stored as the window's rule makes it (nothing cut, nothing escaped twice, nothing refused for its bytes)
// and shown the same when the record is opened again.
#include "accounting/dlgCatalogo.h"
#include "admin/TypedCatalogTestSupport.h"
#include "admin/UsuarioTestSupport.h"
#include "admin/dlgColonia.h"
#include "admin/dlgInhabil.h"
#include "admin/dlgMunicipio.h"
#include "admin/dlgOcupacion.h"
#include "admin/dlgSucursal.h"
#include "admin/dlgUsuario.h"
#include "loans/dlgProductoa.h"
#include "savings/dlgProductop.h"
#include "support/LedgerCheck.h"
#include "support/TypedTexts.h"
#include "treasury/dlgChequera.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Gives the catalogue tests their shared lookup; the branch and key fixtures below derive from it
// and so also get Db(), which reads the catalogues again before a window opens.
class TypedTextsTest : public TypedCatalogTest
{
protected:
    // Looked up by name, so no test depends on the number the municipality was given. It is
    // returned as text to be spliced into SQL; callers check that it is not empty before
    // converting it with std::stoi.
    std::string Puebla() const
    {
        return AdminScalar("SELECT municipioid FROM municipio WHERE estadoid = 21 AND nombre = 'PUEBLA'");
    }
};

// Split from the catalogues so that each stays well inside a suite's time on a loaded machine.
class TypedBranchUserTest : public TypedTextsTest
{
protected:
    // A field of the head office, found by its caption as the window shows it.
    static TypedField Branch(const char *caption, size_t maxLength, bool optional, const char *column,
                             TypedRule rule = TypedRule::Capitals)
    {
        // The window's captions end in a colon and the columns' descriptions here do not: "Calle"
        // is looked up as "Calle:". The string is captured by copy below, since this local is gone
        // when the field is fetched.
        const std::string shown = std::string(caption) + ":";
        // The column is read from branch 1, so an editor that uses these fields must open its
        // window on branch 1 as well. Otherwise the text would be typed into one record and looked
        // for in another.
        return {caption,
                maxLength,
                optional,
                rule,
                [shown](wxWindow *w) { return static_cast<dlgSucursal *>(w)->Text(shown.c_str()); },
                ColumnOf("sucursal", "sucursalid = 1")(column)};
    }
};
// Derives from the branch fixture only to reuse Branch(); it adds nothing but a suite name, as
// does the officers' fixture after it.
class TypedBranchKeysTest : public TypedBranchUserTest
{
};
class TypedBranchOfficersTest : public TypedBranchUserTest
{
};

// A new user's login is a role of the whole cluster: the ones a test creates are dropped after it.
class TypedLoginTest : public UsuarioWindowTest
{
};

// The keys of new products and accounts, each text typed into a new window and the record it made opened again.
class TypedKeysTest : public TypedTextsTest
{
protected:
    // The key last stored in a table: its rows' keys are only written by the inserts of the test.
    static std::string Newest(const char *table, const char *key)
    {
        // xmin is the transaction that wrote a row, so the highest belongs to the latest insert.
        // It is cast through text because the type has no order of its own, and the key settles
        // ties within one transaction. rtrim drops the padding of a fixed-width column, so the key
        // can be compared with the typed one and looked up in the catalogue.
        return std::string("SELECT rtrim(") + key + ") FROM " + table + " ORDER BY xmin::text::bigint DESC, " + key +
               " LIMIT 1";
    }
    // A new key with a blank inside is refused, as lists show a key and its description apart by the first blank;
    // so is a key the table already holds (the text as the window stores it, looked up).
    std::function<bool(const wxString &)> Refused(const char *table, const char *key) const
    {
        // Returns true when the window is expected to refuse the text. The closure keeps the
        // fixture's pointer and two bare character pointers, so it may be used only during the
        // test and with names that are string literals.
        return [this, table, key](const wxString &typed) {
            // Trimming comes before the search for a blank, so " AB " counts as AB and goes on to
            // the lookup, while "A B" is refused without asking the database.
            const wxString trimmed = ApplyRule(TypedRule::TrimmedCapitals, typed);
            if (trimmed.find(' ') != wxString::npos)
                return true;
            // The key goes inside a quoted SQL literal, so an apostrophe has to be doubled: A'B
            // becomes A''B. Without that, a text with an apostrophe would break the query instead
            // of answering whether the key is taken.
            std::string stored;
            for (char c : ToLatin1CString(trimmed))
                stored += c == '\'' ? std::string("''") : std::string(1, c);
            // The answer depends on the rows present when it is asked: a key is free before its
            // insert and taken after it. The prediction must therefore be made before the window
            // saves, or an accepted key would count as a duplicate.
            return AdminScalar(std::string("SELECT count(*) FROM ") + table + " WHERE " + key + " = '" + stored +
                               "'") != "0";
        };
    }
};

} // namespace

// Creates an occupation, a municipality and a neighbourhood of its own through the database's
// functions, so no demo record is renamed. These three windows take the record's identifier
// directly, not a catalogue position, and so do not need the lookup that other editors use.
TEST_F(TypedTextsTest, AddressAndOccupationNamesAreStoredAndShownAsTyped)
{
    const std::string ocupacion = AdminScalar("SELECT iocupacionc('TEXTOS TECLEADOS')");
    const std::string puebla = Puebla();
    ASSERT_FALSE(puebla.empty());
    // State 21 appears both here and in the municipality's opener, and the two must agree for the
    // window to show the municipality under its own state.
    const std::string municipio = AdminScalar("SELECT imunicipioc(21, 'MUNICIPIO TECLEADO')");
    const std::string colonia = AdminScalar("SELECT icoloniac(21, " + puebla + ", 'COLONIA TECLEADA', 72160)");
    // The openers capture the identifiers by reference. That holds because the strings are
    // declared before the array and outlive it, and the checks run inside this function.
    const TypedEditor editors[] = {
        {"ocupacion",
         [&] { return WindowPtr<wxWindow>(new dlgOcupacion(nullptr, std::stoi(ocupacion))); },
         CatalogEditor::kGuardar,
         "SELECT o::text FROM ocupacion o ORDER BY ocupacionid",
         {Typed("Descripcion", 50, false, TypedRule::Capitals, &dlgOcupacion::Descripcion,
                "SELECT nombre FROM ocupacion WHERE ocupacionid = " + ocupacion)},
         {}},
        {"municipio",
         [&] { return WindowPtr<wxWindow>(new dlgMunicipio(nullptr, std::stoi(municipio), 21)); },
         CatalogEditor::kGuardar,
         "SELECT m::text FROM municipio m ORDER BY municipioid",
         {Typed("Nombre", 80, false, TypedRule::Capitals, &dlgMunicipio::Nombre,
                "SELECT nombre FROM municipio WHERE municipioid = " + municipio)},
         {}},
        {"colonia",
         [&] { return WindowPtr<wxWindow>(new dlgColonia(nullptr, std::stoi(colonia), std::stoi(puebla))); },
         CatalogEditor::kGuardar,
         "SELECT c::text FROM colonia c ORDER BY coloniaid",
         {Typed("Nombre", 80, false, TypedRule::Capitals, &dlgColonia::Nombre,
                "SELECT nombre FROM colonia WHERE coloniaid = " + colonia)},
         {}},
    };
    // The editors run one after another on the same database, and each compares only its own
    // table's rows.
    for (const TypedEditor &e : editors)
        CheckTypedTexts(Db(), e);
}

TEST_F(TypedTextsTest, ANonWorkingDaysConceptIsStoredAndShownAsTyped)
{
    // Inserts the day to be edited and keeps the identifier the function returns, which then picks
    // out the same row for the window and for the query that reads the concept back.
    const std::string inhabil = AdminScalar("SELECT iinhabil(1, '2031-03-17', 'CONCEPTO TECLEADO')");
    // Unlike the address names above, the concept is expected back exactly as typed, with no
    // change to capitals, and at most 29 characters long.
    const TypedEditor e = {"inhabil",
                           [&] {
                               return WindowPtr<wxWindow>(
                                   new dlgInhabil(nullptr, CatalogPositionOf(CatalogoInhabiles, std::stoi(inhabil))));
                           },
                           10005,
                           "SELECT i::text FROM inhabil i ORDER BY inhabilid",
                           {Typed("Concepto", 29, false, TypedRule::AsTyped, &dlgInhabil::Concepto,
                                  "SELECT concepto FROM inhabil WHERE inhabilid = " + inhabil)},
                           {}};
    CheckTypedTexts(Db(), e);
}

TEST_F(TypedTextsTest, ProductAccountAndCheckbookTextsAreStoredAndShownAsTyped)
{
    // Edits records that already exist, and each opener must land on the row its query reads. For
    // three editors a key ties the two together. The checkbook is opened at position 0 and read
    // back as the lowest chequeraid, so those two agree only while the catalogue lists checkbooks
    // in that order.
    const TypedEditor editors[] = {
        {"productop",
         [] {
             return WindowPtr<wxWindow>(
                 new dlgProductop(nullptr, CatalogPositionOf(CatalogoProductosP, std::string("AA"))));
         },
         10025,
         "SELECT p::text FROM productop p ORDER BY 1",
         {Typed("Descripción", 40, false, TypedRule::TrimmedCapitals, &dlgProductop::Descripcion,
                "SELECT descripcion FROM productop WHERE productopid = 'AA'")},
         {}},
        {"productoa",
         [] {
             return WindowPtr<wxWindow>(
                 new dlgProductoa(nullptr, CatalogPositionOf(CatalogoProductosA, std::string("PI"))));
         },
         10041,
         "SELECT p::text FROM productoa p ORDER BY 1",
         {Typed("Descripción", 40, false, TypedRule::TrimmedCapitals, &dlgProductoa::Descripcion,
                "SELECT descripcion FROM productoa WHERE producto = 'PI'")},
         {}},
        {"catalogo",
         [this] {
             // Picks the account with the same condition as the query that reads the name back,
             // the lowest code with tipo 1. Only the name is edited, so the choice stays the same
             // from one opening to the next. The code is trimmed before it is made into the
             // catalogue's key.
             const std::string cuenta = AdminScalar("SELECT rtrim(min(cuenta)) FROM catalogo WHERE tipo = 1");
             return WindowPtr<wxWindow>(
                 new dlgCatalogo(nullptr, CatalogPositionOf(CatalogoCuentas, CuentaKey(cuenta.c_str()))));
         },
         10010,
         "SELECT cuenta, nombre FROM catalogo ORDER BY 1",
         {Typed("Nombre", dlgCatalogo::kNombreMaximo, false, TypedRule::RightTrimmedCapitals, &dlgCatalogo::NombreText,
                "SELECT nombre FROM catalogo WHERE cuenta = (SELECT min(cuenta) FROM catalogo WHERE tipo = 1)")},
         {}},
        {"chequera",
         [] { return WindowPtr<wxWindow>(new dlgChequera(nullptr, 0)); },
         10005,
         "SELECT c::text FROM chequera c ORDER BY 1",
         {Typed("No. Cuenta", 30, false, TypedRule::TrimmedAsTyped, &dlgChequera::NoCuenta,
                "SELECT nocuenta FROM chequera ORDER BY chequeraid LIMIT 1"),
          Typed("Banco", 30, false, TypedRule::TrimmedAsTyped, &dlgChequera::Banco,
                "SELECT banco FROM chequera ORDER BY chequeraid LIMIT 1")},
         {}},
    };
    for (const TypedEditor &e : editors)
        CheckTypedTexts(Db(), e);
    // Account names were saved in this test, so the ledger is checked as a whole once all the
    // editors have finished.
    ExpectLedgerConsistent(m_dbName);
}

// Works with two openers: openNew gives an empty window to type the key into, and the editor's
// first opener shows the record that the save created. The description is filled in by the last
// function, so that a refusal is about the key and not about an empty field.
TEST_F(TypedKeysTest, ALoanProductsKeyIsStoredAndShownAsTypedOrRefusedWithAReason)
{
    // Trimmed and in capitals; a key with a blank inside, or one another product has, is refused.
    TypedEditor e = {
        "productoa",
        [this] {
            // The query runs at every opening, since each accepted text adds a product and the
            // newest one is the record just saved. A key looked up once before the check would
            // keep showing an older product.
            return WindowPtr<wxWindow>(new dlgProductoa(
                nullptr, CatalogPositionOf(CatalogoProductosA, AdminScalar(Newest("productoa", "producto")))));
        },
        10041,
        "SELECT p::text FROM productoa p ORDER BY 1",
        {Typed("Producto", 4, false, TypedRule::TrimmedCapitals, &dlgProductoa::Producto,
               Newest("productoa", "producto"))
             .AsKey(Refused("productoa", "producto"))},
        [](wxWindow *w) { static_cast<dlgProductoa *>(w)->Descripcion()->ChangeValue("CREDITO TECLEADO"); }};
    // Position -1 matches no catalogue entry and is what these windows are given to start a new
    // record.
    e.openNew = [] { return WindowPtr<wxWindow>(new dlgProductoa(nullptr, -1)); };
    CheckTypedTexts(Db(), e);
}

// Needs more preparation than the loan product's key: classification, figures, a flag and an
// account are set in every new window before it is saved, so that the key is the only thing left
// to refuse.
TEST_F(TypedKeysTest, ASavingsProductsKeyIsStoredAndShownAsTypedOrRefusedWithAReason)
{
    // In capitals, and trimmed where the database stores it; a key with a blank inside, or one another product has,
    // is refused.
    TypedEditor e = {"productop",
                     [this] {
                         // The key comes back trimmed from the query, which matters here because
                         // the catalogue is searched by that exact text.
                         return WindowPtr<wxWindow>(new dlgProductop(
                             nullptr,
                             CatalogPositionOf(CatalogoProductosP, AdminScalar(Newest("productop", "productopid")))));
                     },
                     10025,
                     "SELECT p::text FROM productop p ORDER BY 1",
                     {Typed("Producto", 4, false, TypedRule::TrimmedCapitals, &dlgProductop::Producto,
                            Newest("productop", "productopid"))
                          .AsKey(Refused("productop", "productopid"))},
                     [](wxWindow *w) {
                         auto *d = static_cast<dlgProductop *>(w);
                         d->Descripcion()->ChangeValue("AHORRO TECLEADO");
                         // The first classification is chosen by its place in the list, so the
                         // test relies on the list having an entry and not on what the entry says.
                         PickEntry(d->Clasificacion(), 0);
                         // All six figures get a number, as a new window may have them blank. Zero
                         // also keeps the initial and final values from limiting each other.
                         for (wxTextCtrl *zero : {d->Tasa(), d->PlazoInicial(), d->PlazoFinal(), d->PlazoDefault(),
                                                  d->MontoInicial(), d->MontoFinal()})
                             zero->ChangeValue("0");
                         d->Flag(10023)->SetValue(true);
                         // The blank after 210101 ends the code, so a longer code that begins with
                         // the same digits does not match. The entry is looked up by its text and
                         // then picked by its position, so added accounts do not disturb it.
                         PickEntry(d->CuentaChoice(dlgProductop::kMovimiento),
                                   EntryStartingWith(d->CuentaChoice(dlgProductop::kMovimiento), "210101 "));
                     }};
    e.openNew = [] { return WindowPtr<wxWindow>(new dlgProductop(nullptr, -1)); };
    CheckTypedTexts(Db(), e);
}

// Follows the same path as the product keys, but every accepted code adds an account to the chart,
// so the ledger's consistency is checked at the end.
TEST_F(TypedKeysTest, ALedgerAccountsCodeIsStoredAndShownAsTypedOrRefusedWithAReason)
{
    // Trimmed and in capitals; a code with a blank inside, or one the chart has, is refused.
    TypedEditor e = {
        "catalogo",
        [this] {
            // The newest code passes through three steps: read trimmed from the table, made into
            // the catalogue's key by CuentaKey, then turned into a position for the window.
            return WindowPtr<wxWindow>(new dlgCatalogo(
                nullptr,
                CatalogPositionOf(CatalogoCuentas, CuentaKey(AdminScalar(Newest("catalogo", "cuenta")).c_str()))));
        },
        10010,
        "SELECT c::text FROM catalogo c ORDER BY 1",
        {Typed("Cuenta", 40, false, TypedRule::TrimmedCapitals, &dlgCatalogo::CuentaText, Newest("catalogo", "cuenta"))
             .AsKey(Refused("catalogo", "cuenta"))},
        [](wxWindow *w) {
            auto *d = static_cast<dlgCatalogo *>(w);
            d->NombreText()->ChangeValue("GASTOS TECLEADOS");
            // Heading, nature and type are chosen by position, counted from zero, so 4 is the
            // fifth heading and 1 the second type. A change in the order of those lists would
            // create a different kind of account without failing here.
            PickEntry(d->Rubro(), 4);
            PickEntry(d->Naturaleza(), 0);
            PickEntry(d->Tipo(), 1);
        }};
    e.openNew = [] { return WindowPtr<wxWindow>(new dlgCatalogo(nullptr, -1)); };
    CheckTypedTexts(Db(), e);
    ExpectLedgerConsistent(m_dbName);
}

// The seven fields are edited on the one stored branch and use Branch()'s default rule, capitals.
// The third argument says whether the field may be left empty: the name may not, the telephone
// may.
TEST_F(TypedBranchUserTest, ABranchsNamesAddressAndReceiptLegendAreStoredAndShownAsTyped)
{
    // Every Latin-1 letter in capitals, the blanks kept.
    const TypedEditor e = {
        "sucursal",
        [] { return WindowPtr<wxWindow>(new dlgSucursal(nullptr, CatalogPositionOf(CatalogoSucursales, 1))); },
        10011,
        "SELECT s::text FROM sucursal s ORDER BY sucursalid",
        {
            Branch("Nombre", 50, false, "nombre"),
            Branch("Razón Social", 80, false, "razonsocial"),
            Branch("Gerente", 80, false, "gerente"),
            Branch("Calle", 80, false, "calle"),
            Branch("Telefono", 20, true, "telefono"),
            Branch("Presidente Consejo", 80, true, "presidenteconsejo"),
            Branch("Leyenda Recibo", 201, true, "leyendarecibo"),
        },
        {}};
    CheckTypedTexts(Db(), e);
}

// The rest of the branch's plain texts, kept in a suite of their own for time. They use the same
// window, rows query and rule as the names and address.
TEST_F(TypedBranchOfficersTest, ABranchsOfficersAndNumbersAreStoredAndShownAsTyped)
{
    const TypedEditor e = {
        "sucursal",
        [] { return WindowPtr<wxWindow>(new dlgSucursal(nullptr, CatalogPositionOf(CatalogoSucursales, 1))); },
        10011,
        "SELECT s::text FROM sucursal s ORDER BY sucursalid",
        {
            Branch("Contador", 80, false, "contador"),
            Branch("No. Ext.", 10, false, "noexterior"),
            Branch("No. Int.", 10, true, "nointerior"),
            Branch("Gerente General", 80, true, "gerentegeneral"),
            Branch("Contador General", 80, true, "contadorgeneral"),
            Branch("Presidente Vigilancia", 80, true, "presidentevigilancia"),
        },
        {}};
    CheckTypedTexts(Db(), e);
}

TEST_F(TypedBranchKeysTest, ABranchsKeysAreStoredAndShownAsTypedOrRefusedWithAReason)
{
    // The schema names the branch's schema in the database: plain capitals, digits and '_', not led by a digit,
    // thirty at most and not a reserved one, the blanks at its ends dropped. The other keys take any text.
    const auto badSchema = [](const wxString &typed) {
        // The checks run on the text as it would be stored, not as typed: " ventas " is judged as
        // VENTAS, so small letters and blanks at the ends are not reasons to refuse.
        const wxString key = ApplyRule(TypedRule::TrimmedCapitals, typed);
        // Length is counted after trimming, so thirty letters with a blank on each side still pass
        // and thirty-one letters do not. The comparisons with PUBLIC and PG_ need no other case
        // because the key is already in capitals.
        if (key.empty() || key.length() > 30 || key == "PUBLIC" || key.StartsWith("PG_"))
            return true;
        for (size_t i = 0; i < key.length(); ++i) {
            const wxUniChar c = key[i];
            const bool letter = (c >= 'A' && c <= 'Z') || c == '_';
            // The position decides whether a digit may stand: A1 passes, while 1A is refused at
            // its first character. An accented capital or Ñ falls outside A to Z and is refused
            // anywhere in the key.
            if (!letter && !(i > 0 && c >= '0' && c <= '9'))
                return true;
        }
        return false;
    };
    // Only Esquema passes a function to AsKey, as it is the only one of the six with texts to
    // refuse by their form; it is also the only one expected back trimmed. The others keep
    // Branch()'s default rule.
    const TypedEditor e = {
        "sucursal",
        [] { return WindowPtr<wxWindow>(new dlgSucursal(nullptr, CatalogPositionOf(CatalogoSucursales, 1))); },
        10011,
        "SELECT s::text FROM sucursal s ORDER BY sucursalid",
        {
            Branch("RFC", 20, false, "rfc").AsKey(),
            Branch("Homoclave", 4, false, "homoclave").AsKey(),
            Branch("Host", 50, false, "host").AsKey(),
            Branch("DB", 50, false, "basedatos").AsKey(),
            Branch("Esquema", 50, false, "esquema", TypedRule::TrimmedCapitals).AsKey(badSchema),
            Branch("Version", 23, true, "version").AsKey(),
        },
        {}};
    // Has to run before the count below, which looks at the schema name left by the last save. The
    // key is stored in capitals and the database's schema is in small letters, so VENTAS must be
    // found as ventas.
    CheckTypedTexts(Db(), e);
    // The branch's schema follows its key.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_namespace n JOIN sucursal s ON n.nspname = lower(s.esquema)"), "1");
}

TEST_F(TypedBranchUserTest, AUsersNameIsStoredAndShownAsTyped)
{
    // Any user but the administrator will do; the lowest serie makes the choice the same on every
    // run.
    const std::string serie = AdminScalar("SELECT min(serie) FROM usuario WHERE serie <> 'ADM'");
    ASSERT_FALSE(serie.empty());
    // The name is expected back as typed, small letters included, unlike the branch's names. The
    // user is found by serie, which this editor does not change, so every opening shows the same
    // record.
    const TypedEditor e = {
        "usuario",
        [serie] { return WindowPtr<wxWindow>(new dlgUsuario(nullptr, CatalogPositionOf(CatalogoUsuarios, serie))); },
        10011,
        "SELECT u::text FROM usuario u ORDER BY serie",
        {Typed("Nombre", 80, false, TypedRule::AsTyped, &dlgUsuario::Nombre,
               "SELECT nombre FROM usuario WHERE serie = '" + serie + "'")},
        {}};
    CheckTypedTexts(Db(), e);
}

TEST_F(TypedLoginTest, ANewUsersLoginIsStoredAndShownAsTypedOrRefusedWithAReason)
{
    // A login is a plain letter, then up to nineteen plain letters, digits, '.', '-' or '_', kept as typed.
    const auto badLogin = [](const wxString &login) {
        // Nothing is trimmed here, unlike the keys of products and accounts: a login with a blank
        // at either end is judged with it and refused.
        if (login.empty() || login.length() > 20)
            return true;
        for (size_t i = 0; i < login.length(); ++i) {
            const wxUniChar c = login[i];
            const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            // Digits and the three signs count only after the first character: a.b-1 is accepted,
            // while 1ab and .ab are refused. The ranges cover plain letters only, so é or ñ is
            // refused as well.
            if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_')))
                return true;
        }
        return false;
    };
    // Roles are the whole cluster's, where other tests add theirs: only the ones these texts could make are
    // compared.
    std::string typed = "''";
    // Goes through the texts for a required field of twenty characters, the same size and kind as
    // the login field below, so that the list covers the roles the check may create. It must be
    // complete before the editor is built, because the rows query copies it.
    for (const TypedText &t : KeyTexts(20, false)) {
        // Only an acceptable login can become a role, so only those are noted for dropping. They
        // are noted before the check starts, which means a test that fails halfway still has them
        // on its list.
        if (!badLogin(t.text))
            m_roles.push_back(ToLatin1CString(t.text));
        // Quotes are doubled in a copy, leaving the typed text alone. The list starts with an
        // empty literal, so each text can be added with a comma in front and the IN clause is
        // valid even with no texts.
        wxString quoted = t.text;
        quoted.Replace("'", "''");
        typed += ", '" + Utf8(quoted) + "'";
    }
    // Relies on a role created later having a higher oid. The join keeps out roles that belong to
    // no user, which may come from other tests on the same cluster.
    const std::string newest = "SELECT u.serie FROM usuario u JOIN pg_roles r ON r.rolname = u.usuarioid "
                               "ORDER BY r.oid DESC LIMIT 1";
    // Compares users and roles together, so a refused login that still left a role behind would
    // show. Besides the listed names, the query takes in any role with a character outside the
    // range from blank to tilde, which catches a name stored in a form different from the one
    // typed.
    TypedEditor e = {
        "usuario",
        [this, newest] { return WindowPtr<wxWindow>(new dlgUsuario(nullptr, RowOf(AdminScalar(newest)))); },
        10011,
        "SELECT u::text FROM usuario u UNION ALL SELECT r.rolname::text FROM pg_roles r WHERE r.rolname IN (" + typed +
            ") OR r.rolname !~ '^[ -~]*$' ORDER BY 1",
        {Typed("Usuario", 20, false, TypedRule::AsTyped, &dlgUsuario::UsuarioID,
               "SELECT usuarioid FROM usuario WHERE serie = (" + newest + ")")
             .AsKey(badLogin)},
        [](wxWindow *w) {
            // Department, account, password, name and the active tick are set for every new
            // window, leaving the login as the only field that can cause a refusal. The two lists
            // are searched by how their entries begin, and the blank after 110101 keeps longer
            // codes out.
            auto *d = static_cast<dlgUsuario *>(w);
            PickEntry(d->Departamento(), EntryStartingWith(d->Departamento(), "CAJA"));
            PickEntry(d->Cuenta(), EntryStartingWith(d->Cuenta(), "110101 "));
            d->Password()->ChangeValue("Tecleada1");
            d->Nombre()->ChangeValue("USUARIO TECLEADO");
            d->Activo()->SetValue(true);
        }};
    e.openNew = [] { return WindowPtr<wxWindow>(new dlgUsuario(nullptr, -1)); };
    // The fixture comes from the users' window and not from the typed catalogues, so it has no
    // Db(); the same reader is made here, with the catalogues loaded again before each opening.
    CheckTypedTexts(AdminReads([] { LoadCatalogs(); }),
                    e);
}

TEST_F(TypedLoginTest, AStoredUsersLoginTypedOverIsRefusedWithAReason)
{
    // A stored user's role keeps its name: any other login is refused and nothing is written.
    const std::string serie = AdminScalar("SELECT min(serie) FROM usuario WHERE serie <> 'ADM'");
    // An empty serie would make the queries below match no user, and the test would then compare
    // nothing, so it stops here.
    ASSERT_FALSE(serie.empty());
    const std::string login = AdminScalar("SELECT usuarioid FROM usuario WHERE serie = '" + serie + "'");
    // The role is looked up by the login read at the start, so a rename would make its row
    // disappear from the comparison even if the user's row stayed the same. Texts are compared
    // with case: the stored login in other capitals counts as a different one and must be refused.
    const TypedEditor e = {
        "usuario",
        [serie] { return WindowPtr<wxWindow>(new dlgUsuario(nullptr, RowOf(serie))); },
        10011,
        "SELECT u::text FROM usuario u UNION ALL SELECT r.rolname::text FROM pg_roles r WHERE r.rolname = '" + login +
            "' ORDER BY 1",
        {Typed("Usuario", 20, false, TypedRule::AsTyped, &dlgUsuario::UsuarioID,
               "SELECT usuarioid FROM usuario WHERE serie = '" + serie + "'")
             .AsKey([login](const wxString &typed) { return Utf8(typed) != login; })},
        {}};
    // No openNew is set, so every text is typed over the stored user's login and never into an
    // empty window.
    CheckTypedTexts(AdminReads([] { LoadCatalogs(); }),
                    e);
}
