// The balance enquiry in group mode and its drill-downs, driven under the display against the database: the
// group by its typed id (a key that is not a number, an unknown id) and through the client search, what group
// mode refuses and what it shows (the group schedule, the group statement, the group loan's movements), the
// selections a group lookup forgets, and each detail window with the ids it opens on or the refusal without
// a selection.
#include "cashdesk/dlgHistoricoCliente.h"
#include "common/cFecha.h"
#include "common/pdf/PdfTestTools.h"
#include "model/Catalogs.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "reports/portfolio/dlgAvaladosConsultaSaldos.h"
#include "reports/portfolio/dlgAvalesConsultaSaldos.h"
#include "reports/portfolio/dlgConsultaDev.h"
#include "reports/portfolio/dlgConsultaHD.h"
#include "reports/portfolio/dlgConsultaPRD.h"
#include "reports/portfolio/dlgConsultaPRDGrupal.h"
#include "reports/portfolio/dlgConsultaSaldos.h"
#include "reports/portfolio/dlgDevengaCapConsultaSaldos.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/filefn.h>
#include <wx/testing.h>

namespace {

using Window = WindowPtr<dlgConsultaSaldos>;

// The demo group whose members 3 and 12 hold a group loan in force.
const int32_t kGrupo = 3;
const char* const kNombreGrupo = "COMERCIANTES DEL PORTAL";

Strings Column(wxGrid* grid, int col)
{
    Strings out;
    for (int r = 0; r < grid->GetNumberRows(); ++r) out.push_back(Utf8(grid->GetCellValue(r, col)));
    return out;
}

// An enquiry window opened from the balance enquiry: answered at once, its title kept.
template <class T> DriveDialog<T> Opened(std::string& title)
{
    return DriveDialog<T>([&title](T* d) {
        title = Utf8(d->GetTitle());
        return wxID_OK;
    });
}

class ConsultaGrupoTest : public ConsultaTest
{
protected:
    void SearchClient(dlgConsultaSaldos* d, int32_t cliente)
    {
        d->ClientKey()->ChangeValue(wxString::FromUTF8(Clave(cliente).c_str()));
        const Strings notices = NoticesOf(cliente);
        if (notices.size() == 2) {
            wxTEST_DIALOG(SendCommand(d, dlgConsultaSaldos::kBuscarCliente),
                          ExpectMessage("AVISO", notices[0].c_str()), ExpectMessage("AVISO", notices[1].c_str()));
        } else {
            ASSERT_TRUE(notices.empty());
            SendCommand(d, dlgConsultaSaldos::kBuscarCliente);
        }
    }
    static void SearchGroup(dlgConsultaSaldos* d, const std::string& key)
    {
        d->GroupKey()->ChangeValue(wxString::FromUTF8(key.c_str()));
        SendCommand(d, dlgConsultaSaldos::kBuscarGrupo);
    }
    // The group loan in force: its first member loan names it.
    static int32_t GroupLoan()
    {
        const std::vector<Strings> rows = Rows("select * from fconsultaprestamosgrupales(3) where estatus = 'VIGENTE';");
        return rows.empty() ? 0 : std::stoi(rows[0][0]);
    }
    static int RowWithId(wxGrid* grid, int32_t id)
    {
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            if (grid->GetCellValue(r, 0) == wxString::Format("%d", id)) return r;
        return -1;
    }
};

} // namespace

// A typed id fills the group's loans and its members' accounts: the echo, group mode, the client fields and
// the whole amounts band emptied, days late included (they were a client loan's).
TEST_F(ConsultaGrupoTest, ATypedGroupIdFillsItsLoansAndAccounts)
{
    Window d(new dlgConsultaSaldos(nullptr));
    d->AmountField(0)->ChangeValue("1.00");
    d->AmountField(5)->ChangeValue("7");
    d->ClientKey()->ChangeValue("MTZ000010");
    d->ClientName()->ChangeValue("ALGUIEN");
    cFecha hoy;
    hoy.Today();
    EchoCapture echo;
    SearchGroup(d.get(), "3");
    EXPECT_EQ(echo.Lines(),
              (Strings{"Busca grupo", "3", "Buscar grupo en base a la captura ", "Grupoid3",
                       "SELECT * from fgrupoxclave(3);", "Llena Grid", "select * from fconsultaprestamosgrupales(3);",
                       "select * from sconsultasaldodgrupales(3, cast('" + std::string(hoy.Texto) + "' as date));",
                       "Actualizando datos"}));
    EXPECT_EQ(d->GroupMode, 1);
    EXPECT_EQ(d->CurrentGroupId, kGrupo);
    EXPECT_EQ(d->CurrentClientId, 0);
    EXPECT_EQ(Utf8(d->GroupName()->GetValue()), kNombreGrupo);
    EXPECT_EQ(Utf8(d->ClientKey()->GetValue()), "MTZ");
    EXPECT_EQ(Utf8(d->ClientName()->GetValue()), "");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Utf8(d->AmountField(i)->GetValue()), "") << i;

    const std::vector<Strings> prestamos = Rows("select * from fconsultaprestamosgrupales(3);");
    ASSERT_EQ(d->LoansGrid()->GetNumberRows(), static_cast<int>(prestamos.size()));
    ASSERT_GE(prestamos.size(), 1u);
    Strings ids;
    for (const Strings& p : prestamos) ids.push_back(p[0]);
    EXPECT_EQ(Column(d->LoansGrid(), 0), ids);
    const std::vector<Strings> cuentas =
        Rows("select * from sconsultasaldodgrupales(3, cast('" + std::string(hoy.Texto) + "' as date));");
    ASSERT_EQ(d->AccountsGrid()->GetNumberRows(), static_cast<int>(cuentas.size()));
    ASSERT_GE(cuentas.size(), 2u);
    EXPECT_EQ(Utf8(d->AccountsGrid()->GetCellValue(0, 2)), Utf8(FromLatin1(cuentas[0][2])));
}

// A key that is not a number is sent as 0 and an unknown id (or group 1, "no group") finds nothing: "NO
// ENCONTRADO", the grids kept, group mode all the same; a failing lookup shows the server's message.
TEST_F(ConsultaGrupoTest, AKeyThatIsNotANumberOrAnUnknownIdIsNotFound)
{
    Window d(new dlgConsultaSaldos(nullptr));
    SearchGroup(d.get(), "3");
    const int prestamos = d->LoansGrid()->GetNumberRows();
    const struct
    {
        const char* key;
        const char* sent;
    } cases[] = {{"GRUPO", "SELECT * from fgrupoxclave(0);"},
                 {"999999", "SELECT * from fgrupoxclave(999999);"},
                 {"1", "SELECT * from fgrupoxclave(1);"}};
    for (const auto& c : cases) {
        EchoCapture echo;
        SearchGroup(d.get(), c.key);
        EXPECT_NE(echo.Text().find(std::string(c.sent) + "\n"), std::string::npos) << echo.Text();
        EXPECT_EQ(echo.Text().find("fconsultaprestamosgrupales"), std::string::npos);
        EXPECT_EQ(Utf8(d->GroupName()->GetValue()), "NO ENCONTRADO") << c.key;
        EXPECT_EQ(d->LoansGrid()->GetNumberRows(), prestamos);
        EXPECT_EQ(d->GroupMode, 1);
    }

    // A lookup that fails shows the server's message and fills nothing.
    Stub("fgrupoxclave(bigint) RETURNS SETOF text LANGUAGE plpgsql AS "
         "$$ BEGIN RAISE EXCEPTION 'Falla de prueba en grupos'; END $$;");
    EchoCapture echo;
    d->GroupKey()->ChangeValue("3");
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarGrupo),
                  ExpectMessage("Error", "Falla de prueba en grupos"));
    EXPECT_EQ(echo.Text().find("fconsultaprestamosgrupales"), std::string::npos);
    EXPECT_EQ(d->LoansGrid()->GetNumberRows(), prestamos);
}

// An empty group key opens the client search; the picked client's group is looked up by its name, its id
// written into the key; a search closed without a pick changes nothing.
TEST_F(ConsultaGrupoTest, TheClientSearchFindsThePickedClientsGroup)
{
    LoadCatalogGrupos();
    Window d(new dlgConsultaSaldos(nullptr));
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarGrupo), AnswerSearch(Clave(12), kNombreGrupo));
    EXPECT_EQ(Utf8(d->GroupKey()->GetValue()), "3");
    EXPECT_EQ(Utf8(d->GroupName()->GetValue()), kNombreGrupo);
    EXPECT_EQ(d->CurrentGroupId, kGrupo);
    const Strings lines = echo.Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + 5),
              (Strings{"Busca grupo", "", "Presentar dialogo y seleccionar ", "Grupo 3", "Llena Grid"}));
    EXPECT_EQ(d->LoansGrid()->GetNumberRows(), static_cast<int>(Rows("select * from fconsultaprestamosgrupales(3);").size()));

    d->GroupKey()->ChangeValue("");
    echo.Clear();
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarGrupo), AnswerSearch());
    EXPECT_EQ(echo.Text().find("Llena Grid"), std::string::npos);
    EXPECT_EQ(Utf8(d->GroupName()->GetValue()), "");
    EXPECT_EQ(Utf8(d->GroupKey()->GetValue()), "");
}

// The picked client's group is the one the database has under that name now, not the catalogue loaded at
// login: a group created since, a group renamed since, and a new group that took a renamed group's old name
// are each shown with their own loans and accounts, replacing the group shown before; a name no group has any
// longer leaves nothing of the group shown before.
TEST_F(ConsultaGrupoTest, TheClientSearchFindsGroupsCreatedOrRenamedSinceLogin)
{
    LoadCatalogGrupos();
    const auto scalar = [](const std::string& sql) {
        RunCommand(sql, Echo::None);
        const int32_t value = ResultInt(0, 0);
        SetSessionResult(nullptr);
        return value;
    };
    // Another user, after this one logged in: a new group with a member loan of its own, group 3 renamed, and a
    // new group under group 3's old name.
    const int32_t pinos = scalar("select igrupo(1, 'LOS PINOS', 1, '10:00');");
    const int32_t integrante = scalar(FormatCommand("select iintegrante(15, %li, 1, 0);", static_cast<long>(pinos)));
    const int32_t prestamo = scalar(FormatCommand(
        "select iprestamo('PG', 'ADM', 'ADM', %li, %li, 15, 2, 1, 1, 1, '', 8, 48, 96, '2026-01-05', '', "
        "'2026-01-12', 1, 7, 2, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 3000.00, '2026-01-05', 0, 4, '', '', "
        "'', '', 'CAPITAL', '', 1);",
        static_cast<long>(pinos), static_cast<long>(integrante)));
    BeginTransaction();
    RunCommand(FormatCommand("select * from fdispersacredito(0, 15, 0, 0, 'ADM', '2026-01-05', 'AA', 0, 0, %li, "
                             "3000.00);",
                             static_cast<long>(prestamo)),
               Echo::None);
    SetSessionResult(nullptr);
    CommitTransaction();
    scalar("select ugrupo(3, 1, 'PORTAL NORTE', 2, '09:00');");
    const int32_t nuevo = scalar(std::string("select igrupo(1, '") + kNombreGrupo + "', 0, '11:00');");
    ASSERT_EQ(Rows("select * from fconsultaprestamosgrupales(" + std::to_string(pinos) + ");").size(), 1u);

    cFecha hoy;
    hoy.Today();
    struct Case
    {
        const char* name;
        const char* grupo; // the group text of the picked client
        int32_t shown;     // the group on screen before the search
        int32_t expected;  // 0: none
    };
    const Case cases[] = {
        {"created since login", "LOS PINOS", kGrupo, pinos},
        {"renamed since login", "PORTAL NORTE", pinos, kGrupo},
        {"a new group under a renamed group's old name", kNombreGrupo, kGrupo, nuevo},
        {"a name no group has", "LOS ALAMOS", kGrupo, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window d(new dlgConsultaSaldos(nullptr));
        SearchGroup(d.get(), std::to_string(c.shown));
        ASSERT_GT(d->LoansGrid()->GetNumberRows(), 0);
        d->GroupKey()->ChangeValue("");
        wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarGrupo), AnswerSearch(Clave(15), c.grupo));
        EXPECT_EQ(Utf8(d->GroupName()->GetValue()), c.grupo);
        EXPECT_EQ(d->CurrentGroupId, c.expected);
        EXPECT_EQ(d->GroupMode, 1);
        const std::string id = std::to_string(c.expected);
        EXPECT_EQ(Utf8(d->GroupKey()->GetValue()), c.expected ? id : "");
        Strings prestamos, cuentas;
        if (c.expected) {
            for (const Strings& r : Rows("select * from fconsultaprestamosgrupales(" + id + ");"))
                prestamos.push_back(r[0]);
            for (const Strings& r :
                 Rows("select * from sconsultasaldodgrupales(" + id + ", cast('" + hoy.Texto + "' as date));"))
                cuentas.push_back(r[0]);
        }
        EXPECT_EQ(Column(d->LoansGrid(), 0), prestamos);
        EXPECT_EQ(Column(d->AccountsGrid(), 0), cuentas);
        EXPECT_EQ(d->ScheduleGrid()->GetNumberRows(), 0);
    }
}

// In group mode the client-only commands answer "Seleccione el cliente"; a loan click shows the group
// schedule, "Adeudo  " prints the group statement and a loan double click the group loan's movements.
TEST_F(ConsultaGrupoTest, GroupModeShowsTheGroupLoanAndRefusesTheClientCommands)
{
    Window d(new dlgConsultaSaldos(nullptr));
    SearchGroup(d.get(), "3");
    const int32_t prestamo = GroupLoan();
    ASSERT_GT(prestamo, 0);
    const int row = RowWithId(d->LoansGrid(), prestamo);
    ASSERT_GE(row, 0);
    ASSERT_GT(d->AccountsGrid()->GetNumberRows(), 0);

    for (int tool : {dlgConsultaSaldos::kAvales, dlgConsultaSaldos::kAvalados, dlgConsultaSaldos::kHistorico,
                     dlgConsultaSaldos::kDevCaptacion, dlgConsultaSaldos::kDevPrestamo}) {
        wxTEST_DIALOG(SendCommand(d.get(), tool), ExpectMessage("Error", "Seleccione el cliente"));
    }
    wxTEST_DIALOG(ClickCell(d->AccountsGrid(), 0), ExpectMessage("Error", "Seleccione el cliente"));
    wxTEST_DIALOG(ClickCell(d->AccountsGrid(), 0, wxEVT_GRID_CELL_LEFT_DCLICK),
                  ExpectMessage("Error", "Seleccione el cliente"));
    EXPECT_EQ(d->SelectedContractId, 0);

    EchoCapture echo;
    ClickCell(d->LoansGrid(), row);
    const std::string id = std::to_string(prestamo);
    EXPECT_NE(echo.Text().find("select * from fconsultaamortizaciongrupal(" + id + ");\n"), std::string::npos);
    const std::vector<Strings> schedule = Rows("select * from fconsultaamortizaciongrupal(" + id + ");");
    ASSERT_EQ(d->ScheduleGrid()->GetNumberRows(), static_cast<int>(schedule.size()));
    EXPECT_EQ(Utf8(d->ScheduleGrid()->GetCellValue(0, 2)), Utf8(AmountToText(ParseAmount(schedule[0][2].c_str()))));
    wxTEST_DIALOG(ChooseDate(d->CalculationDate(), 2027, 1, 25), ExpectMessage("Error", "Seleccione el cliente"));

    echo.Clear();
    SendCommand(d.get(), dlgConsultaSaldos::kAdeudo);
    EXPECT_EQ(echo.Lines(), Strings{"SELECT * FROM fadeudogrupalxml(" + id + ");"});
    ASSERT_TRUE(wxFileExists("adeudo.pdf"));
    const std::string text = PdfText("adeudo.pdf");
    for (const char* part : {"ESTADO DE ADEUDO GRUPAL", kNombreGrupo, "INTEGRANTES", "TOTAL A PAGAR HOY"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

    std::string title;
    echo.Clear();
    wxTEST_DIALOG(ClickCell(d->LoansGrid(), row, wxEVT_GRID_CELL_LEFT_DCLICK), Opened<dlgConsultaPRDGrupal>(title));
    EXPECT_EQ(title, "Analitico de Abonos de Prestamo Grupales");
    EXPECT_EQ(d->SelectedGroupLoanId, prestamo);
    EXPECT_EQ(d->SelectedLoanId, prestamo) << "as the click left it";
    EXPECT_NE(echo.Text().find("select * from sconsultasaldoprestamosdgrupales(" + id + ");\n"), std::string::npos);
}

// The amounts band of a loan click: in group mode there is no group calculation, and the first member's amounts
// would pass for the group's, so the band is emptied and nothing is calculated; the same member loan clicked
// as its client's shows its own amounts due.
TEST_F(ConsultaGrupoTest, TheAmountsBandShowsAMembersOwnAmountsNeverAsTheGroups)
{
    const int32_t prestamo = GroupLoan();
    ASSERT_GT(prestamo, 0);
    const std::string id = std::to_string(prestamo);
    const int32_t miembro = std::stoi(AdminScalar("SELECT clienteid FROM prestamo WHERE prestamoid = " + id));
    cFecha hoy;
    hoy.Today();
    const std::vector<Strings> debido = Rows("select * from scalculoabonod(" + id + ",'" + hoy.TextoSQL + "');");
    ASSERT_EQ(debido.size(), 1u);
    Strings propio;
    for (int i = 0; i < 5; ++i) propio.push_back(Utf8(AmountToText(ParseAmount(debido[0][2 + i].c_str()))));
    propio.push_back(debido[0][8]);
    struct Case
    {
        const char* name;
        bool grupo;
        Strings band;
    };
    const Case cases[] = {
        {"the group loan", true, Strings(6, "")},
        {"the member loan as its client's", false, propio},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window d(new dlgConsultaSaldos(nullptr));
        if (c.grupo)
            SearchGroup(d.get(), std::to_string(kGrupo));
        else
            SearchClient(d.get(), miembro);
        for (int i = 0; i < 6; ++i) d->AmountField(i)->ChangeValue("9.99");
        const int row = RowWithId(d->LoansGrid(), prestamo);
        ASSERT_GE(row, 0);
        EchoCapture echo;
        ClickCell(d->LoansGrid(), row);
        Strings band;
        for (int i = 0; i < 6; ++i) band.push_back(Utf8(d->AmountField(i)->GetValue()));
        EXPECT_EQ(band, c.band);
        EXPECT_EQ(echo.Text().find("scalculoabonod") != std::string::npos, !c.grupo) << echo.Text();
    }
}

// A group lookup forgets the client's loan, contract and rows: "Adeudo  " then asks for a loan instead of
// printing the client's loan as a group's; a client lookup leaves group mode.
TEST_F(ConsultaGrupoTest, AGroupLookupForgetsTheClientsSelections)
{
    Window d(new dlgConsultaSaldos(nullptr));
    SearchClient(d.get(), DemoClient());
    ClickCell(d->LoansGrid(), 0);
    ClickCell(d->AccountsGrid(), 0);
    ASSERT_GT(d->SelectedContractId, 0);
    SearchGroup(d.get(), "3");
    EXPECT_EQ(d->SelectedRow, -1);
    EXPECT_EQ(d->SelectedLoanId, 0);
    EXPECT_EQ(d->SelectedContractId, 0);
    EXPECT_EQ(d->SelectedLoanRow(), -1);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kAdeudo), ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_EQ(echo.Text().find("fadeudogrupalxml"), std::string::npos);

    SearchClient(d.get(), DemoClient());
    EXPECT_EQ(d->GroupMode, 0);
    EXPECT_EQ(Utf8(d->GroupKey()->GetValue()), "");
    EXPECT_EQ(Utf8(d->GroupName()->GetValue()), "");
}

// A group lookup after a client that ends without a group (an unknown id, the search closed without a pick, a
// failing lookup) empties the client's rows: in group mode a click on one and "Adeudo  " would print the
// client's loan as a group statement.
TEST_F(ConsultaGrupoTest, AGroupLookupWithoutAGroupForgetsTheClientsRows)
{
    Window d(new dlgConsultaSaldos(nullptr));
    const auto showClient = [&] {
        SearchClient(d.get(), DemoClient());
        ASSERT_GT(d->LoansGrid()->GetNumberRows(), 0);
        ASSERT_GT(d->AccountsGrid()->GetNumberRows(), 0);
        ClickCell(d->LoansGrid(), 0);
        ASSERT_GT(d->ScheduleGrid()->GetNumberRows(), 0);
    };
    const auto clientRowsForgotten = [&](const char* what) {
        EXPECT_EQ(d->GroupMode, 1) << what;
        EXPECT_EQ(d->LoansGrid()->GetNumberRows(), 0) << what;
        EXPECT_EQ(d->AccountsGrid()->GetNumberRows(), 0) << what;
        EXPECT_EQ(d->ScheduleGrid()->GetNumberRows(), 0) << what;
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kAdeudo), ExpectMessage("Error", "Seleccione el registro"));
        EXPECT_EQ(echo.Text().find("fadeudogrupalxml"), std::string::npos) << what;
    };

    showClient();
    SearchGroup(d.get(), "999999");
    EXPECT_EQ(Utf8(d->GroupName()->GetValue()), "NO ENCONTRADO");
    clientRowsForgotten("unknown id");

    showClient();
    d->GroupKey()->ChangeValue("");
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarGrupo), AnswerSearch());
    clientRowsForgotten("search closed");

    showClient();
    Stub("fgrupoxclave(bigint) RETURNS SETOF text LANGUAGE plpgsql AS "
         "$$ BEGIN RAISE EXCEPTION 'Falla de prueba en grupos'; END $$;");
    d->GroupKey()->ChangeValue("3");
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarGrupo),
                  ExpectMessage("Error", "Falla de prueba en grupos"));
    clientRowsForgotten("failing lookup");
}

// And the other way round: a client lookup after a group that ends without a client (the search closed without
// a pick, a failing lookup) empties the group's rows, which out of group mode would act on the group's first
// member loan as a client's own.
TEST_F(ConsultaGrupoTest, AClientLookupWithoutAClientForgetsTheGroupsRows)
{
    Window d(new dlgConsultaSaldos(nullptr));
    const auto groupRowsForgotten = [&](const char* what) {
        EXPECT_EQ(d->GroupMode, 0) << what;
        EXPECT_EQ(d->LoansGrid()->GetNumberRows(), 0) << what;
        EXPECT_EQ(d->AccountsGrid()->GetNumberRows(), 0) << what;
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kAdeudo), ExpectMessage("Error", "Seleccione el registro"));
        EXPECT_EQ(echo.Text().find("fadeudoxml"), std::string::npos) << what;
    };

    SearchGroup(d.get(), "3");
    ASSERT_GT(d->LoansGrid()->GetNumberRows(), 0);
    d->ClientKey()->ChangeValue("");
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarCliente), AnswerSearch());
    groupRowsForgotten("search closed");

    SearchGroup(d.get(), "3");
    ASSERT_GT(d->LoansGrid()->GetNumberRows(), 0);
    Stub("fclientexclave(text) RETURNS SETOF text LANGUAGE plpgsql AS "
         "$$ BEGIN RAISE EXCEPTION 'Falla de prueba en clientes'; END $$;");
    d->ClientKey()->ChangeValue(wxString::FromUTF8(Clave(DemoClient()).c_str()));
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kBuscarCliente),
                  ExpectMessage("Error", "Falla de prueba en clientes"));
    groupRowsForgotten("failing lookup");
}

// Each drill-down of a client opens its window on the ids it names: a loan's movements, its guarantors and
// its accrual; an account's movements and accrual; the client's guaranteed loans and movement history.
TEST_F(ConsultaGrupoTest, EachDrillDownOpensItsWindowOnTheSelectedIds)
{
    Window d(new dlgConsultaSaldos(nullptr));
    SearchClient(d.get(), DemoClient());
    ASSERT_EQ(d->LoansGrid()->GetNumberRows(), 3);
    ASSERT_EQ(d->AccountsGrid()->GetNumberRows(), 2);
    const std::string loan = Utf8(d->LoansGrid()->GetCellValue(1, 0));
    const std::string contrato = Utf8(d->AccountsGrid()->GetCellValue(0, 0));
    const std::string tipo = Utf8(d->AccountsGrid()->GetCellValue(0, 1));
    std::string title;
    EchoCapture echo;

    const auto opens = [&](const char* what, const std::string& expectedTitle, const std::string& command) {
        EXPECT_EQ(title, expectedTitle) << what;
        EXPECT_NE(echo.Text().find(command + "\n"), std::string::npos) << what << "\n" << echo.Text();
        title.clear();
        echo.Clear();
    };
    wxTEST_DIALOG(ClickCell(d->LoansGrid(), 1, wxEVT_GRID_CELL_LEFT_DCLICK), Opened<dlgConsultaPRD>(title));
    opens("loan double click", "Analitico de Prestamo", "select * from sconsultasaldoprestamosd(" + loan + ");");
    EXPECT_EQ(d->SelectedLoanId, std::stoi(loan));
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kAvales), Opened<dlgAvalesConsultaSaldos>(title));
    opens("Avales", "Avales de prestamo", "select * from savalesconsultasaldos(" + loan + ");");
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kDevPrestamo), Opened<dlgConsultaDev>(title));
    opens("Dev. Prestamo", "Consulta de Devengamiento de Prestamo",
          "select * from sconsultadevengamiento(" + loan + ");");
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kAvalados), Opened<dlgAvaladosConsultaSaldos>(title));
    opens("Avalados", "Avalados de prestamos", "select * from savaladosconsultasaldos(10);");
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kHistorico), Opened<dlgHistoricoCliente>(title));
    opens("Historico", "Historico de movimientos", "select * from shistoricocliente(10);");

    ClickCell(d->AccountsGrid(), 0);
    EXPECT_EQ(d->SelectedContractId, std::stoi(contrato));
    echo.Clear();
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kDevCaptacion),
                  Opened<dlgDevengaCapConsultaSaldos>(title));
    opens("Dev. captación", "Devengamiento de captación",
          "select * from sdevengacapconsultasaldos(" + contrato + ");");
    wxTEST_DIALOG(ClickCell(d->AccountsGrid(), 0, wxEVT_GRID_CELL_LEFT_DCLICK), Opened<dlgConsultaHD>(title));
    opens("account double click", "Analitico de Haberes",
          "select * from sconsultasaldod(10,'" + tipo + "', " + contrato + ");");
    EXPECT_EQ(d->SelectedLoanId, 0);
    EXPECT_EQ(d->SelectedContractId, std::stoi(contrato)) << "the double click keeps its first click's contract";

    // "Avales" follows the loan selection, which the account click cleared; "Dev. Prestamo" still opens the
    // loan row clicked last, never the loan at the account's row index, and selects that loan again.
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kAvales), ExpectMessage("Error", "Seleccione el prestamo"));
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kDevPrestamo), Opened<dlgConsultaDev>(title));
    opens("Dev. Prestamo after an account click", "Consulta de Devengamiento de Prestamo",
          "select * from sconsultadevengamiento(" + loan + ");");
    EXPECT_EQ(d->SelectedLoanId, std::stoi(loan));
}

// Without a selection each command answers its own text: after a lookup and before any click, and with no
// client at all.
TEST_F(ConsultaGrupoTest, WithoutASelectionEachCommandAsksForOne)
{
    Window d(new dlgConsultaSaldos(nullptr));
    const struct
    {
        int tool;
        const char* text;
    } none[] = {{dlgConsultaSaldos::kAvales, "Seleccione el prestamo"},
                {dlgConsultaSaldos::kAvalados, "Seleccione el cliente"},
                {dlgConsultaSaldos::kHistorico, "Seleccione el cliente"},
                {dlgConsultaSaldos::kDevCaptacion, "Seleccione el contrato"},
                {dlgConsultaSaldos::kDevPrestamo, "Seleccione el registro"}};
    for (const auto& c : none) {
        wxTEST_DIALOG(SendCommand(d.get(), c.tool), ExpectMessage("Error", c.text));
    }

    SearchClient(d.get(), DemoClient());
    for (const auto& c : none) {
        if (c.tool == dlgConsultaSaldos::kAvalados || c.tool == dlgConsultaSaldos::kHistorico) continue;
        wxTEST_DIALOG(SendCommand(d.get(), c.tool), ExpectMessage("Error", c.text));
    }
    // An account clicked before any loan: "Dev. Prestamo" has no loan to open.
    ClickCell(d->AccountsGrid(), 1);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), dlgConsultaSaldos::kDevPrestamo), ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_EQ(echo.Text().find("sconsultadevengamiento"), std::string::npos);
}
