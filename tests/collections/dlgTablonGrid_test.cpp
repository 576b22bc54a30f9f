// The notice board of a client and its notice editor, driven under the display against the database: the
// key search and its fallback to the client search, the list, the new and edit commands with their
// refusals, the editor's save as stored and listed, and the selection across searches.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "collections/TablonTestSupport.h"
#include "collections/dlgTablon.h"
#include "collections/dlgTablonGrid.h"
#include "common/dlgBusqueda.h"

namespace {

const int kBuscar = 10005, kNuevo = 10006, kEditar = 10007;
const int kGuardar = 10005;

using Board = WindowPtr<dlgTablonGrid>;

// The client search closed without a choice.
class CloseSearch : public wxExpectModalBase<dlgBusqueda, CloseSearch>
{
protected:
    int OnInvoked(dlgBusqueda*) const override { return wxID_CANCEL; }
};

// The client search answered by picking a client's key, as a double click on its row leaves it.
class PickKey : public wxExpectModalBase<dlgBusqueda, PickKey>
{
public:
    explicit PickKey(std::string key) : m_key(std::move(key)) {}

protected:
    int OnInvoked(dlgBusqueda*) const override
    {
        gClaveCliente = FromLatin1(m_key);
        return wxID_OK;
    }

private:
    std::string m_key;
};

std::vector<std::string> Row(wxGrid* grid, int row)
{
    std::vector<std::string> out;
    for (int c = 0; c < grid->GetNumberCols(); ++c) out.push_back(Utf8(grid->GetCellValue(row, c)));
    return out;
}

void Click(dlgTablonGrid* d, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    wxGridEvent event(d->Grid()->GetId(), type, d->Grid(), row, 1);
    d->Grid()->ProcessWindowEvent(event);
}

void Search(dlgTablonGrid* d, const std::string& key)
{
    d->Clave()->ChangeValue(FromLatin1(key));
    SendCommand(d, kBuscar);
}

// The editor's save answered Yes, then "Registro Exitoso".
int SaveYes(dlgTablon* e)
{
    wxTEST_DIALOG(SendCommand(e, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    return e->GetReturnCode();
}

class TablonGridTest : public TablonWindowTest
{
};

} // namespace

TEST_F(TablonGridTest, SearchListsTheClientsNoticesWithDayFirstDatesAndABlankExpiry)
{
    Board d(new dlgTablonGrid(nullptr));
    EXPECT_EQ(Utf8(d->Clave()->GetValue()), "MTZ");
    EXPECT_EQ(d->Grid()->GetNumberCols(), 6);
    EXPECT_FALSE(d->Grid()->IsColShown(0)) << "the ID column is never visible";
    EXPECT_EQ(Utf8(d->Grid()->GetColLabelValue(3)), "Descripción");

    const std::string clave = Clave(9);
    EchoCapture echo;
    Search(d.get(), Lower(clave));
    const std::string id = AdminScalar("SELECT tablonid FROM tablon WHERE clienteid = 9");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Buscar cliente en base a la captura ", "Busca cliente", clave,
                                                      "SELECT * from fclientexclave('" + clave + "');",
                                                      "SELECT * from ftablon(9);", id}));
    EXPECT_EQ(d->ClienteID(), 9);
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "RODRÍGUEZ JIMÉNEZ CARMEN");
    ASSERT_EQ(d->Grid()->GetNumberRows(), 1);
    EXPECT_EQ(Row(d->Grid(), 0),
              (std::vector<std::string>{id, "GES", "09/12/2026",
                                        "PROMESA DE PAGO: LA SOCIA CUBRIRÁ LO ATRASADO EL 15/12/2026.\nLLAMARLE UN DÍA "
                                        "ANTES AL CELULAR.",
                                        " ", "VIGENTE"}));

    // The member of the market stand: three notices, one expired.
    Search(d.get(), Clave(12));
    ASSERT_EQ(d->Grid()->GetNumberRows(), 3);
    std::vector<std::string> estatus;
    for (int r = 0; r < 3; ++r) estatus.push_back(Row(d->Grid(), r)[5]);
    EXPECT_EQ(estatus, (std::vector<std::string>{"VENCIDO", "VIGENTE", "VIGENTE"}));

    // A client without notices: an empty list, and a new notice may be added.
    Search(d.get(), Clave(3));
    EXPECT_EQ(d->ClienteID(), 3);
    EXPECT_EQ(d->Grid()->GetNumberRows(), 0);
}

TEST_F(TablonGridTest, NewAndEditRefuseWithoutAClientOrARow)
{
    Board d(new dlgTablonGrid(nullptr));
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), ExpectMessage("Error", "Debe seleccionar primeramente al cliente !!!"));
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Nuevo", "Editar"}));

    // Right after a search, no row is selected yet.
    Search(d.get(), Clave(12));
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));

    // The preset prefix is no client's key: the client search opens; closed without a choice, the prefix is
    // back and no client is chosen.
    d->Clave()->ChangeValue("MTZ");
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), CloseSearch());
    EXPECT_EQ(Utf8(d->Clave()->GetValue()), "MTZ");
    EXPECT_EQ(d->ClienteID(), 0);
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "");
    EXPECT_EQ(d->Grid()->GetNumberRows(), 0) << "nothing of the previous client stays listed";
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), ExpectMessage("Error", "Debe seleccionar primeramente al cliente !!!"));

    // An empty key goes straight to the search; the key picked there is looked up and listed.
    d->Clave()->ChangeValue("");
    EchoCapture search;
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), PickKey(Clave(2)));
    EXPECT_EQ(search.Lines()[3], "Presentar dialogo y seleccionar ");
    EXPECT_EQ(d->ClienteID(), 2);
    EXPECT_EQ(Utf8(d->Clave()->GetValue()), Clave(2));
    EXPECT_EQ(d->Grid()->GetNumberRows(), 1);
}

TEST_F(TablonGridTest, ASearchThatChangesTheClientForgetsTheSelection)
{
    Board d(new dlgTablonGrid(nullptr));
    Search(d.get(), Clave(12));
    Click(d.get(), 1);
    EXPECT_EQ(d->SelectedRow(), 1);
    EXPECT_GT(d->SelectedTablonID(), 0);
    Search(d.get(), Clave(2));
    EXPECT_EQ(d->SelectedRow(), -1);
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
}

// The list is read again by the key in the field once an editor closes: a key changed meanwhile to one of no
// client leaves no client, row or selection behind, so the next notice is not filed for the client before.
TEST_F(TablonGridTest, ARefreshByAKeyOfNoClientForgetsTheClientBefore)
{
    Board d(new dlgTablonGrid(nullptr));
    Search(d.get(), Clave(12));
    Click(d.get(), 1);
    ASSERT_GT(d->SelectedTablonID(), 0);
    d->Clave()->ChangeValue("NOEXISTE99");
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), DriveDialog<dlgTablon>([](dlgTablon*) { return wxID_CANCEL; }));
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "NO ENCONTRADO");
    ASSERT_EQ(d->ClienteID(), 0); // else "Nuevo" would file the notice for client 12
    EXPECT_EQ(d->SelectedRow(), -1);
    EXPECT_EQ(d->Grid()->GetNumberRows(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), ExpectMessage("Error", "Debe seleccionar primeramente al cliente !!!"));
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
}

TEST_F(TablonGridTest, ANewNoticeFiledUnderAnotherCollectorIsStoredAndListedUnderThatSerie)
{
    SetTestClock(2026, 12, 14);
    Board d(new dlgTablonGrid(nullptr));
    Search(d.get(), Clave(3));
    const std::string before = NoticeCount();
    const size_t catalogue = CatalogoTablon.size();
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), DriveDialog<dlgTablon>([](dlgTablon* e) {
                      EXPECT_EQ(Utf8(e->Gestor()->GetValue()), "ADMINISTRADOR DEL SISTEMA");
                      EXPECT_EQ(Utf8(e->Sucursal()->GetValue()), "MATRIZ");
                      PickEntry(e->Gestor(), EntryStartingWith(e->Gestor(), "MARTHA"));
                      e->Vigencia()->SetValue(true);
                      e->FechaVigencia()->SetValue(wxDateTime(31, wxDateTime::Jan, 2099));
                      e->Texto()->ChangeValue("Visitar al socio el lunes");
                      return SaveYes(e);
                  }));
    EXPECT_EQ(NoticeCount(), std::to_string(std::stoi(before) + 1));
    const int32_t id = LastTablonID();
    EXPECT_EQ(Stored(id, "serie"), "GES");
    EXPECT_EQ(Stored(id, "clienteid"), "3");
    EXPECT_EQ(Stored(id, "fechavigencia"), "2099-01-31");
    EXPECT_EQ(Stored(id, "vigencia"), "1");
    EXPECT_EQ(CatalogoTablon.size(), catalogue + 1);
    ASSERT_EQ(CatalogoTablon.count(id), 1u);
    EXPECT_STREQ(CatalogoTablon.at(id).Serie, "GES");
    EXPECT_EQ(CatalogRowCounts[43], static_cast<int32_t>(catalogue) + 1);
    // The editor's echo, then the list read again after it.
    const std::vector<std::string> lines = echo.Lines();
    EXPECT_EQ(lines[0], "Nuevo");
    EXPECT_EQ(lines[1], "ClienteID ---> 3");
    EXPECT_EQ(lines[2], "PromotorADM");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SerieGES"), lines.end());
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"Buscar cliente en base a la captura ", "SELECT * from ftablon(3);",
                                        std::to_string(id)}))
        << "the refresh looks the key up without echoing it";
    ASSERT_EQ(d->Grid()->GetNumberRows(), 1);
    EXPECT_EQ(Row(d->Grid(), 0),
              (std::vector<std::string>{std::to_string(id), "GES", "14/12/2026", "Visitar al socio el lunes", "31/01/2099",
                                        "VIGENTE"}));
}

TEST_F(TablonGridTest, AnUntouchedNewNoticeIsTheLoginBranchAndUsersWithTodaysDates)
{
    SetTestClock(2026, 12, 14);
    Board d(new dlgTablonGrid(nullptr));
    Search(d.get(), Clave(3));
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), DriveDialog<dlgTablon>(SaveYes));
    const int32_t id = LastTablonID();
    EXPECT_EQ(AdminScalar("SELECT concat_ws(',', sucursalid, serie, clienteid, fecha, fechavigencia, vigencia, "
                          "'[' || texto || ']') FROM tablon WHERE tablonid = " +
                          std::to_string(id)),
              "1,ADM,3,2026-12-14,2026-12-14,0,[]");
    ASSERT_EQ(d->Grid()->GetNumberRows(), 1);
    EXPECT_EQ(Row(d->Grid(), 0)[5], "NO VIGENTE");

    // The editor closed without saving: the same rows again.
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), DriveDialog<dlgTablon>([](dlgTablon*) { return wxID_CANCEL; }));
    EXPECT_EQ(d->Grid()->GetNumberRows(), 1);
}

TEST_F(TablonGridTest, ALongTextWithQuotesAndAccentsRoundTripsAndAnUnchangedSaveSendsNothing)
{
    Board d(new dlgTablonGrid(nullptr));
    Search(d.get(), Clave(5));
    std::wstring text;
    const std::wstring piece = L"O'Brien pagó \"todo\" ñ; ";
    while (text.size() < 2000) text += piece;
    text.resize(2000);
    const wxString typed(text);
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), DriveDialog<dlgTablon>([&](dlgTablon* e) {
                      e->Texto()->ChangeValue(typed);
                      return SaveYes(e);
                  }));
    const int32_t id = LastTablonID();
    EXPECT_EQ(Stored(id, "length(texto)"), "2000");
    ASSERT_EQ(d->Grid()->GetNumberRows(), 1);
    EXPECT_TRUE(d->Grid()->GetCellValue(0, 3) == typed);

    // Edited again: the editor shows it whole; saved unchanged, no command goes out.
    Click(d.get(), 0);
    EXPECT_EQ(d->SelectedTablonID(), id);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), DriveDialog<dlgTablon>([&](dlgTablon* e) {
                      EXPECT_TRUE(e->Texto()->GetValue() == typed);
                      EXPECT_FALSE(e->Vigencia()->GetValue());
                      EXPECT_EQ(ReportDate(e->FechaTablon()).TextoSQL, Stored(id, "fecha"));
                      return SaveYes(e);
                  }));
    for (const std::string& line : echo.Lines()) EXPECT_EQ(line.find("utablon"), std::string::npos) << line;
    EXPECT_EQ(echo.Lines()[1], std::to_string(id));
    EXPECT_EQ(echo.Lines()[2], "query SELECT * FROM stablon(" + std::to_string(id) + ");");
    EXPECT_EQ(d->SelectedRow(), 0) << "the same client: the selection stays";

    // A double click edits too; ticking the box is an update of that notice alone.
    wxTEST_DIALOG(Click(d.get(), 0, wxEVT_GRID_CELL_LEFT_DCLICK), DriveDialog<dlgTablon>([&](dlgTablon* e) {
                      e->Vigencia()->SetValue(true);
                      e->FechaVigencia()->SetValue(wxDateTime(1, wxDateTime::Jan, 2099));
                      return SaveYes(e);
                  }));
    EXPECT_EQ(Stored(id, "vigencia"), "1");
    EXPECT_EQ(Stored(id, "length(texto)"), "2000");
    EXPECT_EQ(CatalogoTablon.at(id).Vigencia, 1);
    EXPECT_EQ(Row(d->Grid(), 0)[5], "VIGENTE");
}

TEST_F(TablonGridTest, TheTextFieldTakesTwoThousandCharacters)
{
    cTablon nuevo;
    WindowPtr<dlgTablon> e(new dlgTablon(nullptr, nuevo, 3, 0));
    e->Texto()->ChangeValue(wxString('x', 1999));
    e->Texto()->SetInsertionPointEnd();
    e->Texto()->WriteText("ab");
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(e->Texto()->GetValue().length(), 2000u) << "the 2001st character is refused";
    EXPECT_EQ(e->Texto()->GetValue().Last(), 'a');
}

TEST_F(TablonGridTest, ASaveTheDatabaseRefusesShowsItsMessageAndKeepsWhatWasTyped)
{
    cTablon nuevo;
    WindowPtr<dlgTablon> e(new dlgTablon(nullptr, nuevo, 999999, 0));
    e->Texto()->ChangeValue(wxString::FromUTF8("Aviso para un cliente que no existe"));
    e->Vigencia()->SetValue(true);
    const std::string before = NoticeCount();
    e->SetReturnCode(0);
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El cliente 999999 no existe"));
    EXPECT_EQ(e->GetReturnCode(), 0) << "the editor stays open";
    EXPECT_EQ(NoticeCount(), before);
    EXPECT_EQ(Utf8(e->Texto()->GetValue()), "Aviso para un cliente que no existe");
    EXPECT_TRUE(e->Vigencia()->GetValue());
    EXPECT_EQ(e->Tablon().NotFound, 1) << "still a new notice: the next save inserts it";
    EXPECT_EQ(TransactionDepth, 0);

    // No: nothing is written and the editor stays.
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(NoticeCount(), before);

    // The checks of the record come before the question.
    WindowPtr<dlgTablon> none(new dlgTablon(nullptr, nuevo, 0, 0));
    wxTEST_DIALOG(SendCommand(none.get(), kGuardar), ExpectMessage("Error", "No ha especificado el cliente"));
}

TEST_F(TablonGridTest, ANoticeGoneFromTheDatabaseOpensAsANewOneAndIsInsertedAgain)
{
    cTablon stored;
    stored.TablonID = 1;
    stored.Load();
    ASSERT_EQ(stored.NotFound, 0);
    AdminExec("DELETE FROM tablon WHERE tablonid = 1");
    WindowPtr<dlgTablon> e(new dlgTablon(nullptr, stored, 2, 1));
    EXPECT_EQ(e->Tablon().NotFound, 1);
    EXPECT_EQ(Utf8(e->Texto()->GetValue()), "");
    SaveYes(e.get());
    const int32_t id = LastTablonID();
    EXPECT_GT(id, 1);
    EXPECT_EQ(Stored(id, "clienteid"), "2");
}

// The demo's notice in force without an expiry: the editor's picker shows today, but only a day the user
// picks becomes its expiry; saved otherwise it stays without one (and untouched sends nothing).
TEST_F(TablonGridTest, ANoticeWithoutAnExpiryKeepsNoneUntilTheUserPicksADay)
{
    SetTestClock(2026, 12, 14);
    const int32_t id = std::stoi(AdminScalar("SELECT tablonid FROM tablon WHERE clienteid = 9"));
    struct Case
    {
        const char* what;
        std::function<void(dlgTablon*)> edit;
        bool sends;
        const char* expiry; // as stored, '' for none
    };
    const Case cases[] = {
        {"saved untouched", [](dlgTablon*) {}, false, ""},
        {"only its text changed", [](dlgTablon* e) { e->Texto()->ChangeValue("LLAMARLE EL LUNES"); }, true, ""},
        {"a day picked", [](dlgTablon* e) { ChooseDate(e->FechaVigencia(), 2099, 1, 31); }, true, "2099-01-31"},
        {"today picked", [](dlgTablon* e) { ChooseDate(e->FechaVigencia(), 2026, 12, 14); }, true, "2026-12-14"},
    };
    Board d(new dlgTablonGrid(nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdminExec("UPDATE tablon SET fechavigencia = NULL WHERE tablonid = " + std::to_string(id));
        Search(d.get(), Clave(9));
        ASSERT_EQ(d->Grid()->GetNumberRows(), 1);
        Click(d.get(), 0);
        ASSERT_EQ(d->SelectedTablonID(), id);
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(d.get(), kEditar), DriveDialog<dlgTablon>([&](dlgTablon* e) {
                          c.edit(e);
                          return SaveYes(e);
                      }));
        const std::vector<std::string> lines = echo.Lines();
        const bool sent = std::any_of(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.find("utablon(") != std::string::npos; });
        EXPECT_EQ(sent, c.sends);
        EXPECT_EQ(Stored(id, "fechavigencia"), c.expiry);
        EXPECT_EQ(Stored(id, "vigencia"), "1");
    }
    EXPECT_EQ(Stored(id, "texto"), "LLAMARLE EL LUNES");
}
