// The employer, group, contract and loan editors opened on a stored record while another promoter saves the same
// record, or adds or removes one of the lines the window writes with it, through the functions the program saves
// them with: the window's save of another field is refused with a message, the other promoter's change stays and
// nothing of the window's is written; the window stays open. A window whose own save went through saves a second
// change without a refusal.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "clients/dlgCliente.h"
#include "clients/dlgClienteMoral.h"
#include "clients/dlgEmpresa.h"
#include "clients/dlgGrupo.h"
#include "loans/dlgPrestamo.h"
#include "model/cContrato.h"
#include "savings/dlgContrato.h"
#include "support/EditorFixtures.h"
#include "support/OtherUserSave.h"

namespace {

// SendCommand gets these ids together with the window they belong to. The group and the contract
// window both save under 10005, so an id means nothing without its window and each Editor must
// pair the two correctly.
const int kGuardarCliente = 10031, kGuardarMoral = 10019, kGuardarEmpresa = 10010, kGuardarGrupo = 10005, kGuardarPrestamo = 10006, kGuardarContrato = 10005,
          kEliminarBeneficiario = 10016, kEliminarGarantia = 10032;

using Editor = OtherUserEditor;

// Makes one report per table, reading every column of every row in the order of its first column.
// That column, index 0, also stands as the row's key, so it has to identify a row by itself.
std::vector<PastDateReport> WholeTables(std::initializer_list<const char*> names)
{
    std::vector<PastDateReport> out;
    // The report keeps the name as the pointer it is given, so callers pass string literals. The
    // buffer of a temporary string would be gone before the report is read.
    for (const char* t : names) out.push_back({t, std::string("SELECT * FROM ") + t + " ORDER BY 1", {0}, {}});
    return out;
}

// A text no save of this test typed before.
std::string Typed(int round)
{
    // The counter lives as long as the program and not just for one round, because several editors
    // work on the same loan and the round numbers come back. Round 1 may give "VENTANA 1-1" and
    // later "VENTANA 1-7". A repeated text could equal the stored one and leave the window with
    // nothing to save.
    static int typed = 0;
    return "VENTANA " + std::to_string(round) + "-" + std::to_string(++typed);
}

// The round is not needed here, since the pick moves on from whatever is shown. The cast holds
// because contratoEditor pairs this function with OpenContrato, which returns a dlgContrato.
void ChooseAnotherAction(wxWindow* w, int) { MovePick(static_cast<dlgContrato*>(w)->Accion(), 1); }

// Remarks are the first value in the query of prestamoEditor, which uses this change unless it is
// given another. The cast relies on that editor opening a dlgPrestamo.
void TypeRemarks(wxWindow* w, int round) { static_cast<dlgPrestamo*>(w)->Observaciones()->SetValue(Typed(round)); }

// The first line of a window's list removed by its own button, the question answered Yes.
std::function<void(wxWindow*, int)> RemoveFirstLine(wxGrid* (*lines)(wxWindow*), int eliminar)
{
    // Both arguments are captured by value because the returned function is stored in an Editor
    // and runs long after this call has ended.
    return [lines, eliminar](wxWindow* w, int) {
        // Each call uses up a line, so a window that saves twice needs two of them. With an empty
        // list the assertion leaves only this lambda; the test around it goes on with a failure
        // recorded.
        ASSERT_GT(lines(w)->GetNumberRows(), 0);
        ClickCell(lines(w), 0);
        // This has to exist before the command is sent, because the question comes up while
        // SendCommand is still running.
        AnswerEveryBox boxes;
        SendCommand(w, eliminar);
        // Without this check a button that removed the line unasked would pass unnoticed. On
        // failure the boxes that did appear are printed.
        EXPECT_TRUE(boxes.Any("Pregunta", "")) << Joined(boxes.shown);
    };
}

// Supplies the stored records, the list of editors and the way to open one. The checks that play
// the two promoters against each other come from the support headers, and they reach a window
// through Open and the functions held in each Editor.
class OtherUserSavedTest : public OtherUserSaveTest<ClientFileEditorTest>
{
protected:
    OtherUserSavedTest() : OtherUserSaveTest("promoter") {}

    wxWindow* Open(const Editor& e) override
    {
        // Declared ahead of the call because the notices appear while the window is being opened.
        // It goes out of scope on return, so boxes raised by a later save are left for whoever is
        // checking that save.
        AnswerEveryBox notices; // a client's notices in force, read and closed
        return e.open();
    }

    // A contract as the client's account list opens it.
    static wxWindow* OpenContrato(long id)
    {
        // The order counts: the record is emptied, given its key and then loaded. The client's id
        // passed to the window is read from it after Load, so the caller needs to know only the
        // contract. Each opening loads the contract afresh.
        cContrato c;
        c.Clear();
        c.ContratoID = static_cast<int32_t>(id);
        c.Load();
        return new dlgContrato(nullptr, c.ClienteID, id, c);
    }

    // An investment awaiting its funding, with two beneficiaries.
    long MakeInvestment()
    {
        // The id stays text while it is pasted into the statements below and becomes a number only
        // on return.
        const std::string id = AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, 5, 'ADM', 0, 0, '2026-01-31', "
                                           "'2026-07-30', 30000.45, 6.125, 3, '', 0, 0, 0, 4)");
        // Two lines are needed so that the window can remove one while the other promoter changes
        // a different one. The names carry their own SQL quotes, and the doubled apostrophe in the
        // surname stores a single one. The statement goes through Latin1 because of the accented
        // letters.
        for (const char* nombre : {"'María'", "'Pedro'"})
            AdminScalar(Latin1(("SELECT ibeneficiario(" + id + ", " + nombre +
                                u8", 'O''Brien', '', 50, 'Hija', 1, 'Calle de la Paz', '12', '', '', '', 72000, "
                                u8"'2221234567', 4, 1, 21)")
                                   .c_str()));
        return std::stol(id);
    }

    // A loan application of a member with two guarantees more.
    long MakeLoanLines(long prestamo)
    {
        // These come on top of the guarantees the loan already has. At least two must be there, so
        // that min(garantiaid) and max(garantiaid) name different rows.
        AdminScalar("SELECT igarantia(" + std::to_string(prestamo) +
                    ", 7, 0, 0, '', '', '', '', 0, 0, 'Ford', 1, 2018, 98000, '1fahp3f29cl123456', 'cl123456', "
                    "'pol-77-02', '2026-02-28', '2026-02-28')");
        AdminScalar("SELECT igarantia(" + std::to_string(prestamo) +
                    ", 7, 0, 0, '', '', '', '', 0, 0, 'Nissan', 1, 2019, 145000.50, '3n1cn7ad9kl812345', "
                    "'hr16123456x', 'pol-558812-01', '2026-02-28', '2026-02-28')");
        return prestamo;
    }

    // Building the list writes to the database: each call makes a new investment and adds two
    // guarantees to the loan application it picks. All of that is done before the first editor is
    // opened.
    std::vector<Editor> Editors()
    {
        const std::string contrato = std::to_string(MakeInvestment());
        // The lowest numbered application of group 1 that hangs from no other loan. If none
        // matched, min would give null and the conversion to a number could not succeed.
        const long prestamoId = std::stol(AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 1 AND "
                                                      "prestamopadreid IS NULL AND estatusprestamoid = 1"));
        const std::string prestamo = std::to_string(MakeLoanLines(prestamoId));
        // The local lambdas capture by reference because they are called only inside this
        // function. The functions they store in an Editor outlive it and therefore hold their own
        // copies of the ids.
        const auto contratoEditor = [&](const char* what, const std::string& otherUser,
                                        std::function<void(wxWindow*, int)> change = ChooseAnotherAction) {
            // The query folds the action, the amount and all the beneficiary rows, in id order,
            // into one text, so a change to any of them shows. The coalesce is needed because
            // string_agg over no rows is null, and joining a null would turn the whole text null.
            return Editor{what,
                          WholeTables({"contrato", "beneficiario"}),
                          "SELECT accionvencimiento || '|' || monto || '|' || coalesce((SELECT string_agg(b::text, ';' "
                          "ORDER BY b.beneficiarioid) FROM beneficiario b WHERE b.contratoid = " +
                              contrato + "), '') FROM contrato WHERE contratoid = " + contrato,
                          [contrato] { return OpenContrato(std::stol(contrato)); },
                          otherUser,
                          change,
                          kGuardarContrato};
        };
        // A loan not yet paid out, with a guarantor.
        const std::string avalado = AdminScalar(
            "SELECT min(p.prestamoid) FROM prestamo p WHERE p.prestamopadreid IS NULL AND p.estatusprestamoid IN (1, 2) AND "
            "EXISTS (SELECT 1 FROM aval a WHERE a.prestamoid = p.prestamoid)");
        // An EXPECT, since an ASSERT returns without a value and cannot stand in a function that
        // returns a vector. An empty id would leave the guarantor entries with SQL that lacks its
        // number.
        EXPECT_FALSE(avalado.empty());
        // The loan's id is a parameter because the entries use two loans: the application given
        // the guarantees, and one chosen for having a guarantor.
        const auto prestamoEditor = [&](const char* what, const std::string& otherUser, const std::string& id,
                                        std::function<void(wxWindow*, int)> change = TypeRemarks) {
            // Guarantors and guarantees are read as whole rows, so an added, removed or edited
            // line alters the text even when the loan's own row stays as it was.
            return Editor{what,
                          WholeTables({"prestamo", "aval", "garantia"}),
                          "SELECT observaciones || '|' || coalesce((SELECT string_agg(a::text, ';' ORDER BY a.avalid) "
                          "FROM aval a WHERE a.prestamoid = " + id + "), '') || '|' || coalesce((SELECT "
                          "string_agg(g::text, ';' ORDER BY g.garantiaid) FROM garantia g WHERE g.prestamoid = " + id +
                              "), '') FROM prestamo WHERE prestamoid = " + id,
                          [id] { return new dlgPrestamo(nullptr, std::stol(id), 1); },
                          otherUser,
                          change,
                          kGuardarPrestamo};
        };
        // A client file as the client list opens it; another promoter saves its phone for messages, the window
        // its remarks.
        const auto clienteEditor = [&](const char* what, int32_t id, bool moral) {
            const std::string clave = std::to_string(id);
            // The reports take in clientebaja and logcliente besides cliente, so rows written
            // beside the client's own are seen as well.
            return Editor{what,
                          WholeTables({"cliente", "clientebaja", "logcliente"}),
                          "SELECT to_jsonb(c) FROM cliente c WHERE clienteid = " + clave,
                          [this, id, moral]() -> wxWindow* {
                              // The window is given a position in the owner's list and not a
                              // client id. The position is looked up at each opening, not when the
                              // list of editors is built.
                              const int row = RowOf(id);
                              if (moral) return new dlgClienteMoral(&owner, row);
                              return new dlgCliente(&owner, row);
                          },
                          OtherSave("ucliente", "cliente k WHERE k.clienteid = " + clave,
                                    {{"pusuario", "'ADM'"},
                                     {"ptelefonorecados", "'2229998877'"},
                                     {"pmotivobajaid", "fultimomotivobajaid(k.clienteid)"}}),
                          [](wxWindow* w, int round) {
                              // The cast goes to the base both client windows share, so one
                              // function types the remarks for a person and for a company.
                              static_cast<ExpedienteDialog*>(w)->Observaciones()->SetValue(Typed(round));
                          },
                          moral ? kGuardarMoral : kGuardarCliente};
        };
        // Another promoter's save of the contract's first or last beneficiary, of the loan's first or last guarantee.
        const auto beneficiarioSaved = [&](const char* which) {
            // Each pair gives a parameter of the saving function and the SQL expression to send
            // for it. The first two send the row's own values from columns named differently; only
            // the third is a new value. The min or max is worked out when the statement runs, so
            // it follows lines added or removed by then.
            return OtherSave("ubeneficiario",
                             std::string("beneficiario k WHERE k.beneficiarioid = (SELECT ") + which +
                                 "(beneficiarioid) FROM beneficiario WHERE contratoid = " + contrato + ")",
                             {{"preferencia", "k.referenciadomicilio"},
                              {"ptelefono", "k.telefonocasa"},
                              {"pparentesco", "'Sobrina'"}});
        };
        // The engine number is put between quotes as it stands, so it must contain no apostrophe.
        // The two entries pass different texts, OTRO-123 and OTRO-456, so neither repeats the
        // other's change.
        const auto garantiaSaved = [&](const char* which, const std::string& motor) {
            return OtherSave("ugarantia",
                             std::string("garantia k WHERE k.garantiaid = (SELECT ") + which +
                                 "(garantiaid) FROM garantia WHERE prestamoid = " + prestamo + ")",
                             {{"pnomotor", "'" + motor + "'"}});
        };
        // Order matters, as entries on the same contract or loan share its lines. The contract
        // entry that removes a beneficiary comes after the other contract entries, just as the one
        // removing a guarantee ends the list.
        return {
            clienteEditor("a member's file", 2, false),
            clienteEditor("a married member's file", 3, false),
            clienteEditor("a company's file", 8, true),
            {"an employer",
             WholeTables({"empresa"}),
             "SELECT to_jsonb(e) FROM empresa e WHERE empresaid = 2",
             [] { return new dlgEmpresa(nullptr, CatalogPositionOf(CatalogoEmpresas, 2)); },
             "SELECT uempresa(empresaid, estadoid, municipioid, coloniaid, nombre, 'CALLE DEL OTRO', noexterior, "
             "nointerior, entrecalles, referenciadomicilio, codigopostal) FROM empresa WHERE empresaid = 2",
             [](wxWindow* w, int round) {
                 // The other promoter's statement sends the name back as stored and changes the
                 // street. The window edits a field he left alone, so a refusal here is about the
                 // record as a whole and not about one field.
                 static_cast<dlgEmpresa*>(w)->Nombre()->SetValue(Typed(round));
             },
             kGuardarEmpresa},
            {"a group",
             WholeTables({"grupo", "integrante"}),
             "SELECT to_jsonb(g) FROM grupo g WHERE grupoid = 2",
             [] { return new dlgGrupo(nullptr, 2); },
             "SELECT ugrupo(grupoid, sucursalid, nombre, nointegrantes, '17:45') FROM grupo WHERE grupoid = 2",
             [](wxWindow* w, int round) {
                 // Here too the two saves touch different fields: the statement above changes only
                 // the value sent as '17:45', the window only the name.
                 static_cast<dlgGrupo*>(w)->Nombre()->SetValue(Typed(round));
             },
             kGuardarGrupo},
            contratoEditor("a contract whose terms another promoter changed",
                           "SELECT ucontrato(" + contrato +
                               ", 1, 'ADM', 'PF', 0, 5, 'ADM', 0, nocontrato, '2026-01-31', '2026-07-30', 31000, 6.125, 3, '', "
                               "0, 0, 0, 4) FROM contrato WHERE contratoid = " + contrato),
            contratoEditor("a contract another promoter added a beneficiary to",
                           Latin1(("SELECT ibeneficiario(" + contrato +
                                   u8", 'Lucía', 'Pérez', '', 0, 'Nieta', 1, 'Calle 5', '1', '', '', '', 72000, "
                                   u8"'2221234568', 4, 1, 21)")
                                      .c_str())),
            contratoEditor("a contract another promoter removed a beneficiary from",
                           "SELECT dbeneficiario((SELECT max(beneficiarioid) FROM beneficiario WHERE contratoid = " +
                               contrato + "))"),
            prestamoEditor("a loan another officer added a guarantee to",
                           "SELECT igarantia(" + prestamo +
                               ", 7, 0, 0, '', '', '', '', 0, 0, 'Ford', 1, 2020, 99000, 'abc', 'def', 'pol-1', "
                               "'2026-02-28', '2026-02-28')",
                           prestamo),
            prestamoEditor("a loan another officer removed a guarantee from",
                           "SELECT dgarantia((SELECT max(garantiaid) FROM garantia WHERE prestamoid = " + prestamo + "))",
                           prestamo),
            prestamoEditor("a loan another officer removed a guarantor from",
                           "SELECT daval((SELECT max(avalid) FROM aval WHERE prestamoid = " + avalado + "))",
                           avalado),
            contratoEditor("a contract whose beneficiary another promoter changed",
                           beneficiarioSaved("min")),
            contratoEditor("a contract the window removes a beneficiary from while another promoter changes the other",
                           beneficiarioSaved("max"),
                           RemoveFirstLine([](wxWindow* w) -> wxGrid* { return static_cast<dlgContrato*>(w)->Beneficiarios(); },
                                           kEliminarBeneficiario)),
            prestamoEditor("a loan whose guarantor another officer changed",
                           OtherSave("uaval",
                                     "aval k WHERE k.avalid = (SELECT max(avalid) FROM aval WHERE prestamoid = " + avalado +
                                         ")",
                                     {{"preferencia", "k.referenciadomicilio"}, {"pcalle", "'CALLE DEL OTRO'"}}),
                           avalado),
            prestamoEditor("a loan whose guarantee another officer changed",
                           garantiaSaved("min", "OTRO-123"),
                           prestamo),
            // Last: each of its saves takes a guarantee away.
            prestamoEditor("a loan the window removes a guarantee from while another officer changes another",
                           garantiaSaved("max", "OTRO-456"),
                           prestamo,
                           RemoveFirstLine([](wxWindow* w) -> wxGrid* { return static_cast<dlgPrestamo*>(w)->GarantiasGrid(); },
                                           kEliminarGarantia)),
        };
    }
};

} // namespace

TEST_F(OtherUserSavedTest, ARecordAnotherPromoterSavedIsNotWrittenOver)
{
    // The list is built once, before the loop starts, and lives until the loop ends, so the
    // references to its entries stay valid.
    for (const Editor& e : Editors()) ExpectStaleSaveRefused(e);
    // Editors is called again so that this pass gets a new investment with both its beneficiaries
    // and two more guarantees, whatever the first pass removed.
    for (const Editor& e : Editors()) ExpectOwnSavesGoThrough(e);
}
