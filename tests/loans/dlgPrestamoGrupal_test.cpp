// The group loan application window on the demo data: new and stored applications with their status lists
// and locks, the group choice and its lookups, the amounts, the product and status rules with the
// permission to authorise, the schedule dates, and the save of one loan per member with its refusals.
#include "loans/PrestamoTestSupport.h"
#include <functional>
#include <thread>
#include <wx/grid.h>
#include "loans/dlgPrestamoGrupal.h"

namespace {

size_t CountStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    size_t n = 0;
    for (const auto& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Whether a window was closed (the save closes it; a refusal leaves it open).
struct CloseWatch
{
    bool closed = false;
    explicit CloseWatch(wxWindow* w)
    {
        w->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            closed = true;
            e.Skip();
        });
    }
};

cAval Guarantor()
{
    cAval a;
    a.EmpresaID = 1;
    a.TipoViviendaID = 1;
    a.SetNombre("PEDRO");
    a.SetPaterno("SANCHEZ");
    a.EstadoID = 21;
    a.MunicipioID = 1;
    a.ColoniaID = 1;
    return a;
}

} // namespace

class PrestamoGrupalTest : public PrestamoGrupoTest
{
protected:
    using GroupWindow = WindowPtr<dlgPrestamoGrupal>;
    using Col = dlgPrestamoGrupal::Columna;

    static GroupWindow OpenGroup(long prestamoID = -1)
    {
        return GroupWindow(new dlgPrestamoGrupal(nullptr, prestamoID));
    }

    static std::string CellOf(const dlgPrestamoGrupal* d, int row, int col)
    {
        return Utf8(d->Grid()->GetCellValue(row, col));
    }
    static std::vector<std::string> ColumnOf(const dlgPrestamoGrupal* d, int col)
    {
        std::vector<std::string> values;
        for (int r = 0; r < d->Grid()->GetNumberRows(); ++r) values.push_back(CellOf(d, r, col));
        return values;
    }
    // A cell typed into, with the grid's change event.
    static void Edit(dlgPrestamoGrupal* d, int row, int col, const char* utf8)
    {
        d->Grid()->SetCellValue(row, col, wxString::FromUTF8(utf8));
        wxGridEvent event(d->Grid()->GetId(), wxEVT_GRID_CELL_CHANGED, d->Grid(), row, col);
        d->Grid()->ProcessWindowEvent(event);
    }
    static void Guardar(dlgPrestamoGrupal* d) { SendCommand(d, kGuardar); }

    // "COMERCIANTES DEL PORTAL", the demo's group of five members numbered 1 to 5 (clients 3, 10, 12, 15, 16).
    static constexpr const char* kPortal = "COMERCIANTES DEL PORTAL";
    // A new application of that group in a status, with these amounts typed row by row, ready to save.
    static void FillNewApplication(dlgPrestamoGrupal* d, const char* estatus, const std::vector<const char*>& montos)
    {
        Pick(d->Grupo(), kPortal);
        Pick(d->Estatus(), estatus);
        Pick(d->Producto(), "CREDITO GRUPAL SOLIDARIO");
        Pick(d->CondicionPago(), Utf8(d->CondicionPago()->GetString(0)).c_str());
        Type(d->NoAmortizaciones(), "16");
        Type(d->PeriodoDias(), "7");
        for (size_t r = 0; r < montos.size(); ++r) Edit(d, static_cast<int>(r), Col::ColMonto, montos[r]);
    }
    // The demo's application waiting for authorisation (group 3, three members): its first member's loan.
    long DemoApplication() const
    {
        return static_cast<long>(Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 3"));
    }
    // The demo's authorised group loan (group 2, two members).
    long DemoAuthorised() const
    {
        return static_cast<long>(Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 2"));
    }
    std::string Of(long prestamoID) const { return std::to_string(prestamoID); }
    // The loans of one application, by member number: "no.|client|amount|status|loan number".
    std::vector<std::string> Members(int grupoID, const std::string& solicitud) const
    {
        std::vector<std::string> rows;
        const std::string all = AdminScalar(
            "SELECT string_agg(i.nointegrante || '|' || p.clienteid || '|' || p.monto || '|' || p.estatusprestamoid || "
            "'|' || coalesce(p.noprestamo, ''), ';' ORDER BY i.nointegrante) FROM prestamo p JOIN integrante i ON "
            "i.integranteid = p.integranteid WHERE p.grupoid = " + std::to_string(grupoID) + " AND p.nosolicitud = " +
            solicitud);
        size_t start = 0;
        while (!all.empty() && start <= all.size()) {
            const size_t end = all.find(';', start);
            rows.push_back(all.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return rows;
    }
};

TEST_F(PrestamoGrupalTest, ANewApplicationListsStatuses1And2AndOnlyTheActiveGroupProducts)
{
    SetTestClock(2026, 3, 17);
    PrestamoAvales[0] = Guarantor();
    PrestamoGarantias[0].Clear();
    PrestamoMinistraciones[1].Clear();
    EchoCapture echo;
    GroupWindow d = OpenGroup();
    EXPECT_EQ(Utf8(d->GetTitle()), "Prestamo grupal");
    EXPECT_TRUE(PrestamoAvales.empty() && PrestamoGarantias.empty() && PrestamoMinistraciones.empty());
    EXPECT_TRUE(Contains(echo.Lines(), "PromotorADM"));
    EXPECT_EQ(d->Nuevo(), 1);
    EXPECT_EQ(d->Bloqueado(), 0);
    EXPECT_EQ(d->EstatusInicial(), 0);
    EXPECT_EQ(d->Prestamo().NotFound, 1);

    EXPECT_EQ(Entries(d->Estatus()), (std::vector<std::string>{"SOLICITUD", "AUTORIZADO"}));
    EXPECT_EQ(d->Estatus()->GetSelection(), wxNOT_FOUND);
    // Every group by name; the group products that are offered (the individual PI, PIA and PIT are not).
    EXPECT_EQ(Entries(d->Grupo()),
              (std::vector<std::string>{kPortal, "MUJERES EMPRENDEDORAS DEL CENTRO", "SIN GRUPO"}));
    EXPECT_TRUE(d->Grupo()->IsEnabled());
    EXPECT_EQ(Entries(d->Producto()), (std::vector<std::string>{"CREDITO GRUPAL SOLIDARIO"}));
    AdminExec("UPDATE productoa SET activo = false WHERE producto = 'PG'");
    LoadCatalogProductosA();
    EXPECT_TRUE(Entries(OpenGroup()->Producto()).empty());

    const std::string admin = Utf8(FromLatin1(AdminScalar("SELECT nombre FROM usuario WHERE serie = 'ADM'")));
    EXPECT_EQ(Utf8(d->Promotor()->GetValue()), admin);
    EXPECT_EQ(Utf8(d->Gestor()->GetValue()), admin);
    EXPECT_STREQ(d->Prestamo().Promotor, "ADM");
    EXPECT_STREQ(d->Prestamo().Gestor, "ADM");

    // The four dates start today; of them only the delivery date may be changed.
    for (wxDatePickerCtrl* p : {d->Fecha(), d->FechaEntrega(), d->FechaVencimiento(), d->FechaPrimerPago()})
        EXPECT_EQ(DateOf(p), "2026-03-17");
    EXPECT_FALSE(d->Fecha()->IsEnabled());
    EXPECT_TRUE(d->FechaEntrega()->IsEnabled());
    EXPECT_FALSE(d->FechaVencimiento()->IsEnabled());
    EXPECT_FALSE(d->FechaPrimerPago()->IsEnabled());
    for (wxWindow* w : std::initializer_list<wxWindow*>{d->Finalidad(), d->PeriodoDias(), d->NoPagosGracia(),
                                                         d->Meses(), d->DiaPago(), d->Quincenal()})
        EXPECT_FALSE(w->IsEnabled());

    // The member grid: no rows, ten columns, the id column zero wide, the member types as choices.
    EXPECT_EQ(d->Grid()->GetNumberRows(), 0);
    EXPECT_EQ(d->Grid()->GetNumberCols(), 10);
    EXPECT_EQ(d->Grid()->GetColSize(Col::ColID), 0);
    EXPECT_EQ(Utf8(d->Grid()->GetColLabelValue(Col::ColIntegrante)), "Integrante");
    EXPECT_EQ(d->TiposIntegrante().size(), 4u);
    EXPECT_EQ(Utf8(d->TiposIntegrante().Last()), "INTEGRANTE");
}

TEST_F(PrestamoGrupalTest, AStoredApplicationShowsItsMemberLoansAndItsStatusDecidesListAndLocks)
{
    // Captured (status 1): authorised or rejected next; shows the status it has, which its list lacks.
    const long captured = DemoApplication();
    EchoCapture echo;
    GroupWindow d = OpenGroup(captured);
    EXPECT_TRUE(Contains(echo.Lines(), "EstatusPrestamoID 1"));
    const std::string solicitud = LoanField(captured, "nosolicitud::text");
    EXPECT_TRUE(Contains(echo.Lines(), "select * from sintegrantesprestamo(3," + solicitud + ");"));
    EXPECT_EQ(Entries(d->Estatus()), (std::vector<std::string>{"AUTORIZADO", "RECHAZADO"}));
    EXPECT_EQ(Utf8(d->Estatus()->GetValue()), "SOLICITUD");
    EXPECT_EQ(d->Nuevo(), 0);
    EXPECT_EQ(d->Bloqueado(), 0);
    EXPECT_EQ(d->EstatusInicial(), 1);
    EXPECT_FALSE(d->Grupo()->IsEnabled());
    EXPECT_EQ(Utf8(d->Grupo()->GetValue()), kPortal);
    EXPECT_EQ(Utf8(d->Producto()->GetValue()), "CREDITO GRUPAL SOLIDARIO");
    EXPECT_EQ(Utf8(d->NoSolicitud()->GetValue()), solicitud);
    EXPECT_EQ(Utf8(d->Referencia()->GetValue()), "");
    EXPECT_EQ(Utf8(d->Monto()->GetValue()), "15,500.00");
    EXPECT_EQ(Utf8(d->TasaNormal()->GetValue()), "48.00");
    EXPECT_EQ(Utf8(d->NoAmortizaciones()->GetValue()), "16");
    EXPECT_EQ(Utf8(d->PeriodoDias()->GetValue()), "7");
    EXPECT_TRUE(d->PeriodoDias()->IsEnabled());
    EXPECT_EQ(d->PeriodoDias()->GetBackgroundColour(), wxColour(255, 255, 200));
    EXPECT_EQ(DateOf(d->FechaEntrega()), "2026-07-20");
    EXPECT_EQ(DateOf(d->FechaVencimiento()), "2026-11-09");
    EXPECT_EQ(DateOf(d->FechaPrimerPago()), "2026-07-27");
    EXPECT_EQ(DateOf(d->Fecha()), "2026-07-13");
    // One row per member loan as stored; member type n shows the n-th description.
    ASSERT_EQ(d->Grid()->GetNumberRows(), 3);
    EXPECT_EQ(ColumnOf(d.get(), Col::ColID),
              (std::vector<std::string>{Of(captured), Of(captured + 1), Of(captured + 2)}));
    EXPECT_EQ(ColumnOf(d.get(), Col::ColNo), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(ColumnOf(d.get(), Col::ColClave), (std::vector<std::string>{Clave(3), Clave(10), Clave(12)}));
    EXPECT_EQ(CellOf(d.get(), 1, Col::ColNombre), "D'ANGELO RUIZ FRANCESCA");
    EXPECT_EQ(ColumnOf(d.get(), Col::ColMonto), (std::vector<std::string>{"6,000.00", "5,000.00", "4,500.00"}));
    EXPECT_EQ(ColumnOf(d.get(), Col::ColReciprocidad), (std::vector<std::string>{"600.00", "500.00", "450.00"}));
    EXPECT_EQ(ColumnOf(d.get(), Col::ColCiclo), (std::vector<std::string>{"1", "2", "1"}));
    EXPECT_EQ(ColumnOf(d.get(), Col::ColIntegrante),
              (std::vector<std::string>{"PRESIDENTE", "SECRETARIO", "INTEGRANTE"}));
    EXPECT_FALSE(d->Grid()->IsReadOnly(0, Col::ColMonto));
    EXPECT_TRUE(d->Grid()->IsReadOnly(0, Col::ColReciprocidad));

    // Authorised (status 2): only cancelled next; "Referencia:" shows the first nine characters.
    const long authorised = DemoAuthorised();
    GroupWindow a = OpenGroup(authorised);
    EXPECT_EQ(Entries(a->Estatus()), (std::vector<std::string>{"CANCELADO"}));
    EXPECT_EQ(Utf8(a->Estatus()->GetValue()), "AUTORIZADO");
    EXPECT_EQ(Utf8(a->Referencia()->GetValue()), LoanField(authorised, "noprestamo"));
    AdminExec("UPDATE prestamo SET noprestamo = 'PG00004-1234', tasanormal = 3.5 WHERE prestamoid = " + Of(authorised));
    GroupWindow b = OpenGroup(authorised);
    EXPECT_EQ(Utf8(b->Referencia()->GetValue()), "PG00004-1");
    EXPECT_EQ(Utf8(b->TasaNormal()->GetValue()), "3.50");

    // Past its application (disbursed): every status listed and the terms locked, the people not; a product
    // no longer offered still shows; the amounts cannot change, the member types can.
    const std::string solicitud2 = LoanField(authorised, "nosolicitud::text");
    AdminExec("UPDATE prestamo SET estatusprestamoid = 3, producto = 'PI' WHERE grupoid = 2 AND nosolicitud = " +
              solicitud2);
    GroupWindow v = OpenGroup(authorised);
    EXPECT_EQ(v->Bloqueado(), 1);
    EXPECT_EQ(Entries(v->Estatus()).size(), 7u);
    EXPECT_EQ(Utf8(v->Producto()->GetValue()), "CREDITO INDIVIDUAL");
    wxWindow* const locked[] = {v->Producto(),     v->Estatus(),      v->CondicionPago(), v->NoAmortizaciones(),
                                v->PeriodoDias(),  v->FechaEntrega(), v->TasaNormal(),    v->TasaMoratorio(),
                                v->ExpedienteCompleto(), v->Grupo()};
    for (wxWindow* w : locked) EXPECT_FALSE(w->IsEnabled()) << Utf8(w->GetName());
    EXPECT_TRUE(v->Promotor()->IsEnabled());
    EXPECT_TRUE(v->Gestor()->IsEnabled());
    EXPECT_TRUE(v->Grid()->IsReadOnly(0, Col::ColMonto));
    EXPECT_FALSE(v->Grid()->IsReadOnly(0, Col::ColIntegrante));
    AdminExec("UPDATE prestamo SET estatusprestamoid = 2, producto = 'PG' WHERE grupoid = 2 AND nosolicitud = " +
              solicitud2);
}

TEST_F(PrestamoGrupalTest, AGroupChoiceFillsTheGridWithTheMembersAndFiveLookupsEach)
{
    GroupWindow d = OpenGroup();
    EchoCapture echo;
    Pick(d->Grupo(), kPortal);
    const std::vector<std::string> lines = echo.Lines();
    EXPECT_EQ(d->Prestamo().GrupoID, 3);
    EXPECT_TRUE(Contains(lines, "Grupo 3"));
    EXPECT_TRUE(Contains(lines, "select * from sintegrantesgrupo(3, 1);"));
    EXPECT_TRUE(Contains(lines, "iNoResgistros -> 5"));
    ASSERT_EQ(d->Grid()->GetNumberRows(), 5);
    for (const char* lookup : {"select * from fbuscaclienteid('", "select * from freciprocidadsolicitud('",
                               "select * from fcalificacionscoring(", "select * from fcalificacionburo(",
                               "select * from fcicloprestamo("})
        EXPECT_EQ(CountStarting(lines, lookup), 5u) << lookup;
    const int clientes[] = {3, 10, 12, 15, 16};
    for (int r = 0; r < 5; ++r) {
        const std::string id = std::to_string(clientes[r]);
        EXPECT_EQ(CellOf(d.get(), r, Col::ColID),
                  AdminScalar("SELECT integranteid FROM integrante WHERE grupoid = 3 AND clienteid = " + id));
        EXPECT_EQ(CellOf(d.get(), r, Col::ColNo), std::to_string(r + 1));
        EXPECT_EQ(CellOf(d.get(), r, Col::ColClave), Clave(clientes[r]));
        EXPECT_EQ(CellOf(d.get(), r, Col::ColMonto), "0.00");
        EXPECT_EQ(CellOf(d.get(), r, Col::ColReciprocidad), "0.00");
        EXPECT_EQ(CellOf(d.get(), r, Col::ColScoring), AdminScalar("SELECT fcalificacionscoring(" + id + ")"));
        EXPECT_EQ(CellOf(d.get(), r, Col::ColBuro), AdminScalar("SELECT fcalificacionburo(" + id + ")"));
        EXPECT_EQ(CellOf(d.get(), r, Col::ColCiclo), AdminScalar("SELECT fcicloprestamo(" + id + ")"));
        EXPECT_EQ(CellOf(d.get(), r, Col::ColIntegrante), "INTEGRANTE");
    }
    EXPECT_EQ(CellOf(d.get(), 3, Col::ColBuro), "640");
    EXPECT_EQ(Utf8(d->Monto()->GetValue()), "") << "the total waits for a cell change";

    // A member whose key finds nobody shows nothing of the member before it.
    AdminExec("UPDATE cliente SET clave = ' ' WHERE clienteid = 16");
    Pick(d->Grupo(), "MUJERES EMPRENDEDORAS DEL CENTRO");
    Pick(d->Grupo(), kPortal);
    EXPECT_EQ(d->IdCliente(), 0);
    EXPECT_EQ(CellOf(d.get(), 4, Col::ColBuro), "0");
    EXPECT_EQ(CellOf(d.get(), 4, Col::ColCiclo), "0");
    EXPECT_EQ(CellOf(d.get(), 4, Col::ColScoring), "0");

    // Another group after amounts were typed: its members at 0.00, the total as it was.
    Edit(d.get(), 0, Col::ColMonto, "1500");
    Pick(d->Grupo(), "MUJERES EMPRENDEDORAS DEL CENTRO");
    EXPECT_EQ(d->Grid()->GetNumberRows(), 3) << "the three members marked";
    EXPECT_EQ(ColumnOf(d.get(), Col::ColMonto), (std::vector<std::string>{"0.00", "0.00", "0.00"}));
    EXPECT_EQ(Utf8(d->Monto()->GetValue()), "1,500.00");

    // A group without members: an empty grid and no lookup.
    echo.Clear();
    Pick(d->Grupo(), "SIN GRUPO");
    EXPECT_EQ(d->Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(Contains(echo.Lines(), "iNoResgistros -> 0"));
    EXPECT_EQ(CountStarting(echo.Lines(), "Busca cliente"), 0u);
}

TEST_F(PrestamoGrupalTest, ACellChangeReformatsTheAmountsTotalsThemAndAsksEveryReciprocityAgain)
{
    GroupWindow d = OpenGroup();
    Pick(d->Grupo(), kPortal);
    Pick(d->Producto(), "CREDITO GRUPAL SOLIDARIO"); // ten "tantos": a tenth of the amount
    EchoCapture echo;
    Edit(d.get(), 0, Col::ColMonto, "1500");
    EXPECT_EQ(CellOf(d.get(), 0, Col::ColMonto), "1,500.00");
    EXPECT_EQ(CellOf(d.get(), 0, Col::ColReciprocidad), "150.00");
    EXPECT_EQ(Utf8(d->Monto()->GetValue()), "1,500.00");
    EXPECT_EQ(CountStarting(echo.Lines(), "select * from freciprocidadsolicitud('PG','"), 5u);

    struct Case
    {
        int row, col;
        const char* typed;
        std::vector<std::string> montos;
        const char* total;
    } cases[] = {
        {1, Col::ColMonto, "2,250.5", {"1,500.00", "2,250.50", "0.00", "0.00", "0.00"}, "3,750.50"},
        {2, Col::ColMonto, "abc", {"1,500.00", "2,250.50", "0.00", "0.00", "0.00"}, "3,750.50"},
        {3, Col::ColMonto, "-100", {"1,500.00", "2,250.50", "0.00", "-100.00", "0.00"}, "3,650.50"},
        // A member type changed: every amount rewritten and every reciprocity asked again too.
        {4, Col::ColIntegrante, "TESORERO", {"1,500.00", "2,250.50", "0.00", "-100.00", "0.00"}, "3,650.50"},
    };
    for (const Case& c : cases) {
        echo.Clear();
        Edit(d.get(), c.row, c.col, c.typed);
        EXPECT_EQ(ColumnOf(d.get(), Col::ColMonto), c.montos) << c.typed;
        EXPECT_EQ(Utf8(d->Monto()->GetValue()), c.total) << c.typed;
        EXPECT_EQ(CountStarting(echo.Lines(), "Calculando reciprocidad"), 5u) << c.typed;
    }
    EXPECT_EQ(CellOf(d.get(), 1, Col::ColReciprocidad), "225.05");
    EXPECT_EQ(CellOf(d.get(), 4, Col::ColIntegrante), "TESORERO");
}

TEST_F(PrestamoGrupalTest, TheProductDrawsTheNumbersAndStatus2DrawsTheLoanNumberPrefix)
{
    GroupWindow d = OpenGroup();
    Pick(d->Grupo(), kPortal);
    Edit(d.get(), 0, Col::ColMonto, "3000");
    const std::string solicitud = AdminScalar("SELECT fnosolicitudprestamosiguiente(1)");
    const std::string prefijo = AdminScalar("SELECT fprestamosiguiente(1, 'PG')");
    EchoCapture echo;
    Pick(d->Producto(), "CREDITO GRUPAL SOLIDARIO");
    EXPECT_STREQ(d->Prestamo().Producto, "PG");
    EXPECT_EQ(d->Prestamo().SucursalID, 1);
    EXPECT_EQ(Utf8(d->NoSolicitud()->GetValue()), solicitud);
    EXPECT_EQ(Utf8(d->Referencia()->GetValue()), "") << "no status 2 yet";
    EXPECT_EQ(Utf8(d->TasaNormal()->GetValue()), "48.00");
    EXPECT_EQ(Utf8(d->TasaMoratorio()->GetValue()), "96.00");
    EXPECT_EQ(d->Prestamo().FinalidadID, 1);
    EXPECT_EQ(Utf8(d->Finalidad()->GetValue()), Utf8(FromLatin1(AdminScalar(
                                                    "SELECT descripcion FROM finalidad WHERE finalidadid = 1"))));
    EXPECT_EQ(CellOf(d.get(), 0, Col::ColReciprocidad), "300.00");
    EXPECT_EQ(CountStarting(echo.Lines(), "Calculando reciprocidad"), 5u);

    // Status 2 draws the prefix (the user holds module 505); the product chosen again draws both numbers.
    Pick(d->Estatus(), "AUTORIZADO");
    EXPECT_EQ(d->Prestamo().EstatusID, 2);
    EXPECT_EQ(Utf8(d->Referencia()->GetValue()), prefijo);
    d->Referencia()->ChangeValue("");
    echo.Clear();
    Pick(d->Producto(), "CREDITO GRUPAL SOLIDARIO");
    EXPECT_EQ(Utf8(d->Referencia()->GetValue()), prefijo);
    EXPECT_EQ(CountStarting(echo.Lines(), "select fnosolicitudprestamosiguiente(1);"), 1u);
    Pick(d->Estatus(), "SOLICITUD");
    EXPECT_EQ(d->Prestamo().EstatusID, 1);
    EXPECT_EQ(Utf8(d->Referencia()->GetValue()), "");

    // When a number cannot be drawn: an "Error" box with the server's text, and nothing changes.
    AdminExec("ALTER FUNCTION fprestamosiguiente(integer, text) RENAME TO fprestamosiguiente_fuera");
    const std::string referencia = Utf8(d->Referencia()->GetValue());
    wxTEST_DIALOG(Pick(d->Estatus(), "AUTORIZADO"), DriveDialog<wxMessageDialog>([](wxMessageDialog* box) {
                      EXPECT_EQ(Utf8(box->GetTitle()), "Error");
                      EXPECT_NE(Utf8(box->GetMessage()).find("fprestamosiguiente"), std::string::npos);
                      return wxID_OK;
                  }));
    EXPECT_EQ(d->Prestamo().EstatusID, 1);
    EXPECT_EQ(Utf8(d->Estatus()->GetValue()), "SOLICITUD");
    AdminExec("ALTER FUNCTION fnosolicitudprestamosiguiente(integer) RENAME TO fnosolicitudprestamosiguiente_fuera");
    d->NoSolicitud()->ChangeValue("77");
    wxTEST_DIALOG(Pick(d->Producto(), "CREDITO GRUPAL SOLIDARIO"),
                  DriveDialog<wxMessageDialog>([](wxMessageDialog* box) {
                      EXPECT_EQ(Utf8(box->GetTitle()), "Error");
                      return wxID_OK;
                  }));
    EXPECT_EQ(Utf8(d->NoSolicitud()->GetValue()), "77");
    EXPECT_EQ(Utf8(d->Referencia()->GetValue()), referencia);
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(PrestamoGrupalTest, AUserWithoutModule505CannotAuthoriseAndTheStatusGoesBackTo1)
{
    ReopenSessionAs("cajera");
    gSerie = "CAJ";
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM permisomodulo WHERE serie = 'CAJ' AND moduloid = 505 AND permiso = 1"),
              "0");
    for (long id : {-1L, DemoApplication()}) {
        GroupWindow d = OpenGroup(id);
        d->Referencia()->ChangeValue("SIN CAMBIO");
        EchoCapture echo;
        wxTEST_DIALOG(Pick(d->Estatus(), "AUTORIZADO"), ExpectMessage("Error", "No tiene acceso a la opción !!!"));
        EXPECT_EQ(d->Prestamo().EstatusID, 1) << id;
        EXPECT_EQ(Utf8(d->Estatus()->GetValue()), "SOLICITUD") << id;
        EXPECT_EQ(Utf8(d->Referencia()->GetValue()), "SIN CAMBIO") << id;
        EXPECT_EQ(echo.Lines().back(), "Estatus Prestamo 1");
        // Rejecting needs no permission.
        if (id > 0) {
            Pick(d->Estatus(), "RECHAZADO");
            EXPECT_EQ(d->Prestamo().EstatusID, 7);
            EXPECT_EQ(Utf8(d->Referencia()->GetValue()), "");
        }
    }
}

TEST_F(PrestamoGrupalTest, TheScheduleDatesFollowTheDeliveryDateAndTheNumberOfPayments)
{
    GroupWindow d = OpenGroup();
    // No number of payments: the period changes nothing, the delivery date is kept and the user told.
    Type(d->PeriodoDias(), "14");
    EXPECT_EQ(DateOf(d->FechaVencimiento()), DateOf(d->Fecha()));
    wxTEST_DIALOG(ChooseDate(d->FechaEntrega(), 2016, 3, 1),
                  ExpectMessage("Información", "No ha especificado el No. de Amortizaciones"));
    EXPECT_STREQ(d->Prestamo().FechaEntrega.TextoSQL, "2016-03-01");

    // Typed key by key: each keystroke recomputes; the period box opens with the first.
    Type(d->NoAmortizaciones(), "1");
    EXPECT_TRUE(d->PeriodoDias()->IsEnabled());
    EXPECT_EQ(d->PeriodoDias()->GetBackgroundColour(), wxColour(255, 255, 200));
    EXPECT_EQ(DateOf(d->FechaVencimiento()), "2016-03-15");
    Type(d->NoAmortizaciones(), "12");
    EXPECT_EQ(DateOf(d->FechaVencimiento()), "2016-08-16");
    EXPECT_EQ(DateOf(d->FechaPrimerPago()), "2016-03-15");

    struct Case
    {
        const char* pagos;
        const char* periodo;
        const char* vencimiento;
        const char* primerPago;
    } cases[] = {
        {"0", "14", "2016-08-16", "2016-03-15"},  // "0" leaves the dates alone
        {"00", "14", "2016-03-01", "2016-03-15"}, // "00" is a number: no payments
        {"12", "", "2016-03-01", "2016-03-01"},   // no period: both dates are the delivery date
        {"3", "30", "2016-05-30", "2016-03-31"},
    };
    for (const Case& c : cases) {
        Type(d->PeriodoDias(), c.periodo);
        Type(d->NoAmortizaciones(), c.pagos);
        EXPECT_EQ(DateOf(d->FechaVencimiento()), c.vencimiento) << c.pagos << " x " << c.periodo;
        EXPECT_EQ(DateOf(d->FechaPrimerPago()), c.primerPago) << c.pagos << " x " << c.periodo;
    }
    // The period's rule reads the number of payments: with it, every period keystroke recomputes.
    Type(d->PeriodoDias(), "7");
    EXPECT_EQ(DateOf(d->FechaVencimiento()), "2016-03-22");
    Type(d->PeriodoDias(), "");
    wxTEST_DIALOG(ChooseDate(d->FechaEntrega(), 2016, 4, 15),
                  ExpectMessage("Información", "No ha especificado el Periodo de Pago"));
    EXPECT_EQ(DateOf(d->FechaVencimiento()), "2016-03-01") << "the other dates keep their values";
    Type(d->PeriodoDias(), "14");
    EchoCapture echo;
    ChooseDate(d->FechaEntrega(), 2016, 3, 1);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Entro"}));
    EXPECT_EQ(DateOf(d->FechaVencimiento()), "2016-04-12");

    // The other boxes echo a blank line only.
    Type(d->Meses(), "4");
    Type(d->DiaPago(), "15");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Entro", " ", " "}));
}

TEST_F(PrestamoGrupalTest, ANewApplicationInStatus2StoresOneLoanPerMemberWithAnAmountNumberedByTheSave)
{
    AdminExec("UPDATE productoa SET montoinicial = 500 WHERE producto = 'PG'"); // small loans, for the case
    LoadCatalogProductosA();
    GroupWindow d = OpenGroup();
    FillNewApplication(d.get(), "AUTORIZADO", {"1000", "0", "500"});
    // What another loan left in the edit buffers reaches no member loan.
    PrestamoAvales[0] = Guarantor();
    cMinistracion tramo;
    tramo.NoMinistracion = 1;
    tramo.Monto = 100;
    PrestamoMinistraciones[1] = tramo;

    const std::string solicitud = AdminScalar("SELECT fnosolicitudprestamosiguiente(1)");
    const std::string prefijo = AdminScalar("SELECT fprestamosiguiente(1, 'PG')");
    const int64_t avales = Number("SELECT count(*) FROM aval");
    const int64_t before = LoanCount();
    CloseWatch watch(d.get());
    EchoCapture echo;
    wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_TRUE(watch.closed);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(LoanCount(), before + 2);
    EXPECT_EQ(Number("SELECT count(*) FROM aval"), avales);
    EXPECT_EQ(Utf8(d->NoSolicitud()->GetValue()), solicitud);
    EXPECT_EQ(Utf8(d->Referencia()->GetValue()), prefijo);
    EXPECT_EQ(CountStarting(echo.Lines(), "select fprestamosiguiente("), 1u);
    EXPECT_EQ(Members(3, solicitud), (std::vector<std::string>{"1|3|1000.00|2|" + prefijo + "-1",
                                                                "3|12|500.00|2|" + prefijo + "-3"}));
    const long first =
        static_cast<long>(Number("SELECT min(prestamoid) FROM prestamo WHERE nosolicitud = " + solicitud));
    EXPECT_EQ(LoanField(first, "grupoid || ' ' || tipointegrante || ' ' || dato12 || ' ' || producto || ' ' || "
                               "usuario || ' ' || promotor || ' ' || noamortizaciones || ' ' || periododias"),
              "3 4 1 PG ADM ADM 16 7");
    EXPECT_EQ(LoanField(first, "integranteid::text"),
              AdminScalar("SELECT integranteid FROM integrante WHERE grupoid = 3 AND clienteid = 3"));
    EXPECT_EQ(LoanField(first, "reciprocidad || ' ' || noministraciones"), "100.00 1");
    EXPECT_EQ(Number("SELECT count(*) FROM prestamo WHERE prestamopadreid IS NOT NULL AND nosolicitud = " + solicitud),
              0);

    // Reopened from either member: the grid comes from the member loans, the total from their amounts.
    EchoCapture reopened;
    GroupWindow e = OpenGroup(first + 1);
    EXPECT_TRUE(Contains(reopened.Lines(), "select * from sintegrantesprestamo(3," + solicitud + ");"));
    EXPECT_EQ(Utf8(e->Monto()->GetValue()), "1,500.00");
    EXPECT_EQ(ColumnOf(e.get(), Col::ColNo), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Utf8(e->Referencia()->GetValue()), (prefijo + "-3").substr(0, 9)) << "the opened member's number";

    // Saved again with the first member at 0: that member's loan goes, the other keeps its number.
    Edit(e.get(), 0, Col::ColMonto, "0");
    Edit(e.get(), 1, Col::ColMonto, "800");
    wxTEST_DIALOG(Guardar(e.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Members(3, solicitud), (std::vector<std::string>{"3|12|800.00|2|" + prefijo + "-3"}));
    EXPECT_EQ(LoanCount(), before + 1);
}

TEST_F(PrestamoGrupalTest, AnApplicationAuthorisedAtTheSaveDrawsOnePrefixForItsMembers)
{
    const long id = DemoApplication();
    const std::string solicitud = LoanField(id, "nosolicitud::text");
    GroupWindow d = OpenGroup(id);
    Pick(d->Estatus(), "AUTORIZADO"); // draws a number the save draws again
    const std::string prefijo = AdminScalar("SELECT fprestamosiguiente(1, 'PG')");
    EchoCapture echo;
    wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(CountStarting(echo.Lines(), "select fprestamosiguiente("), 1u);
    EXPECT_EQ(CountStarting(echo.Lines(), "Guardadon con cambio de Estatus"), 3u);
    EXPECT_EQ(Members(3, solicitud),
              (std::vector<std::string>{"1|3|6000.00|2|" + prefijo + "-1", "2|10|5000.00|2|" + prefijo + "-2",
                                        "3|12|4500.00|2|" + prefijo + "-3"}));
    EXPECT_NE(AdminScalar("SELECT fprestamosiguiente(1, 'PG')"), prefijo) << "the series moved past it";

    // Cancelled later: status 5 empties "Referencia:", and the numbers with it.
    GroupWindow c = OpenGroup(id);
    Pick(c->Estatus(), "CANCELADO");
    EXPECT_EQ(Utf8(c->Referencia()->GetValue()), "");
    wxTEST_DIALOG(Guardar(c.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Members(3, solicitud),
              (std::vector<std::string>{"1|3|6000.00|5|", "2|10|5000.00|5|", "3|12|4500.00|5|"}));
}

// A group partly paid out: the group payout was refused, and the teller paid out the first member on his own.
// The third member is paid out while a window opened on the second is cancelling the group: that save is
// refused, as the window showed another state of the group. Then each save below goes through in turn.
// Members still in the status the window was opened in take its status, number and terms. The paid-out members
// keep their own status, number, dates, terms and reciprocity, and take only the promoter.
TEST_F(PrestamoGrupalTest, APartlyPaidOutGroupSavesLeavingThePaidOutMembersTheirStatusAndTerms)
{
    const long id = DemoApplication();
    const std::string solicitud = LoanField(id, "nosolicitud::text");
    {
        GroupWindow a = OpenGroup(id);
        Pick(a->Estatus(), "AUTORIZADO");
        wxTEST_DIALOG(Guardar(a.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
    }
    const std::string prefijo = LoanField(id, "split_part(noprestamo, '-', 1)");
    const auto payOut = [&](long prestamo, int cliente, double monto) {
        RunCommand(FormatCommand("select * from fdispersacredito(0, %i, 0, 0, 'ADM', current_date::text, 'AA', 0, "
                                 "0, %li, %f);",
                                 cliente, prestamo, monto),
                   Echo::None);
        SetSessionResult(nullptr);
        ASSERT_EQ(LoanField(prestamo, "estatusprestamoid::text"), "3");
    };
    ASSERT_NO_FATAL_FAILURE(payOut(id, 3, 6000));
    {
        GroupWindow d = OpenGroup(id + 1);
        ASSERT_NO_FATAL_FAILURE(payOut(id + 2, 12, 4500));
        Pick(d->Estatus(), "CANCELADO");
        CloseWatch watch(d.get());
        wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", "El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo"));
        EXPECT_FALSE(watch.closed);
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Members(3, solicitud),
                  (std::vector<std::string>{"1|3|6000.00|3|" + prefijo + "-1", "2|10|5000.00|2|" + prefijo + "-2",
                                            "3|12|4500.00|3|" + prefijo + "-3"}));
    }
    // The paid-out members' rows but for who saved them and when, and the promoter a save may change.
    const std::string entregados = "SELECT string_agg((to_jsonb(p) - 'usuario' - 'fechamodifico' - 'promotor')::text, "
                                   "';' ORDER BY p.prestamoid) FROM prestamo p WHERE p.prestamoid IN (" + Of(id) +
                                   ", " + Of(id + 2) + ")";
    const std::string pagados = AdminScalar(entregados);
    const std::string cajera = AdminScalar("SELECT nombre FROM usuario WHERE serie = 'CAJ'");
    const std::string promotores = "SELECT string_agg(btrim(promotor), ' ' ORDER BY prestamoid) FROM prestamo "
                                   "WHERE grupoid = 3 AND nosolicitud = " + solicitud;
    struct Case
    {
        const char* what;
        long opened;
        std::function<void(dlgPrestamoGrupal*)> change;
        std::vector<std::string> members; // no.|client|amount|status|loan number, once saved
        const char* promoters;
    };
    const Case cases[] = {
        {"opened on the paid-out member, the promoter changed", id,
         [&](dlgPrestamoGrupal* d) { Pick(d->Promotor(), cajera.c_str()); },
         {"1|3|6000.00|3|" + prefijo + "-1", "2|10|5000.00|2|" + prefijo + "-2", "3|12|4500.00|3|" + prefijo + "-3"},
         "CAJ CAJ CAJ"},
        {"opened on the authorised member, cancelled", id + 1,
         [](dlgPrestamoGrupal* d) { Pick(d->Estatus(), "CANCELADO"); },
         {"1|3|6000.00|3|" + prefijo + "-1", "2|10|5000.00|5|", "3|12|4500.00|3|" + prefijo + "-3"},
         "CAJ CAJ CAJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupWindow d = OpenGroup(c.opened);
        c.change(d.get());
        CloseWatch watch(d.get());
        wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
        EXPECT_TRUE(watch.closed);
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Members(3, solicitud), c.members);
        EXPECT_EQ(AdminScalar(promotores), c.promoters);
        EXPECT_EQ(AdminScalar(entregados), pagados);
    }
}

// The group window is open while another officer rejects the whole application (as a group save does) or
// lowers one member's amount (not the member the window was opened on): the save is refused with the message,
// no member is written and the other officer's change stays. Opened again, the same change saves.
TEST_F(PrestamoGrupalTest, ASaveFromAWindowOpenedBeforeAnotherOfficersChangeIsRefused)
{
    const long id = DemoApplication();
    const std::string solicitud = LoanField(id, "nosolicitud::text");
    const std::string members = "SELECT string_agg(p::text, ';' ORDER BY p.prestamoid) FROM prestamo p WHERE "
                                "p.grupoid = 3 AND p.nosolicitud = " + solicitud;
    struct Case
    {
        const char* what;
        std::string other;
        std::string kept;  // true while it stays, for every member
        const char* monto; // the first member's, as this window types it
    } cases[] = {
        {"the application rejected",
         "UPDATE prestamo SET estatusprestamoid = 7 WHERE grupoid = 3 AND nosolicitud = " + solicitud,
         "estatusprestamoid = 7", "5500.00"},
        {"another member's amount lowered", "UPDATE prestamo SET monto = 1500 WHERE prestamoid = " + Of(id + 1),
         "prestamoid <> " + Of(id + 1) + " OR monto = 1500", "5400.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupWindow d = OpenGroup(id);
        ASSERT_EQ(ColumnOf(d.get(), Col::ColID), (std::vector<std::string>{Of(id), Of(id + 1), Of(id + 2)}));
        AdminExec(c.other);
        const std::string stored = AdminScalar(members);
        CloseWatch watch(d.get());
        Edit(d.get(), 0, Col::ColMonto, c.monto);
        wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", "El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo"));
        EXPECT_FALSE(watch.closed);
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(AdminScalar(members), stored) << "no member written";

        GroupWindow again = OpenGroup(id);
        Edit(again.get(), 0, Col::ColMonto, c.monto);
        wxTEST_DIALOG(Guardar(again.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
        EXPECT_EQ(AdminScalar("SELECT bool_and(" + c.kept + ") || ' ' || min(monto) FILTER (WHERE prestamoid = " +
                              Of(id) + ") FROM prestamo WHERE grupoid = 3 AND nosolicitud = " + solicitud),
                  std::string("true ") + c.monto);
    }
}

// Another officer's change of a member is under way when the group is saved (its open transaction holds the
// member's row; not the member the window was opened on): the save waits for it and, once it commits, is
// refused, no member is written and the change stays. A change that was undone, or an officer who only read the
// members under a lock, refuses nothing: the save goes through.
TEST_F(PrestamoGrupalTest, ASaveWaitsForAnotherOfficersChangeUnderWayAndIsRefusedOnceItCommits)
{
    const long id = DemoApplication();
    const std::string solicitud = LoanField(id, "nosolicitud::text");
    const std::string members = "grupoid = 3 AND nosolicitud = " + solicitud;
    struct Case
    {
        const char* what;
        std::string other; // in the other officer's open transaction
        const char* end;
        bool refused;
        std::string kept;  // true afterwards for every member
        const char* monto; // the first member's, as this window types it
    } cases[] = {
        {"another member's amount lowered", "UPDATE prestamo SET monto = 1500 WHERE prestamoid = " + Of(id + 1),
         "COMMIT", true, "prestamoid <> " + Of(id + 1) + " OR monto = 1500", "5500.00"},
        {"the application rejected and undone", "UPDATE prestamo SET estatusprestamoid = 7 WHERE " + members,
         "ROLLBACK", false, "estatusprestamoid <> 7 AND (prestamoid <> " + Of(id + 1) + " OR monto = 1500)",
         "5400.00"},
        {"read under a lock", "SELECT monto FROM prestamo WHERE " + members + " FOR SHARE", "COMMIT", false,
         "prestamoid <> " + Of(id + 1) + " OR monto = 1500", "5300.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = LoanField(id, "monto::text");
        GroupWindow d = OpenGroup(id);
        ASSERT_EQ(ColumnOf(d.get(), Col::ColID), (std::vector<std::string>{Of(id), Of(id + 1), Of(id + 2)}));
        Edit(d.get(), 0, Col::ColMonto, c.monto);
        PGconn* other = OpenConnection(true);
        EXPECT_EQ(ExecOn(other, "BEGIN"), "");
        EXPECT_EQ(ExecOn(other, c.other).rfind("ERROR", 0), std::string::npos);
        CloseWatch watch(d.get());
        // The save runs here, with its message boxes; the other transaction ends once the save waits on it.
        bool waited = false;
        std::thread ender([&] {
            waited = WaitsOnLock(SessionConnection);
            ExecOn(other, c.end);
        });
        if (c.refused) {
            wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Error", "El registro fue modificado por otro usuario, ciérrelo y ábralo de "
                                                 "nuevo"));
        } else {
            wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Información", "Registro Exitoso"));
        }
        ender.join();
        PQfinish(other);
        EXPECT_TRUE(waited) << "the save waits for the other transaction";
        EXPECT_EQ(watch.closed, !c.refused);
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(AdminScalar("SELECT bool_and(" + c.kept + ") || ' ' || min(monto) FILTER (WHERE prestamoid = " +
                              Of(id) + ") FROM prestamo WHERE " + members),
                  "true " + (c.refused ? before : std::string(c.monto)));
    }
}

TEST_F(PrestamoGrupalTest, AFailureAtTheSecondMemberStoresNothingAndTheWindowStaysOpen)
{
    GroupWindow d = OpenGroup();
    FillNewApplication(d.get(), "SOLICITUD", {"1000", "50000"}); // above the product's 30,000.00
    const int64_t before = LoanCount();
    CloseWatch watch(d.get());
    EchoCapture echo;
    wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El monto del préstamo debe estar entre 1,000.00 y 30,000.00"));
    EXPECT_EQ(LoanCount(), before);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_FALSE(watch.closed);
    EXPECT_EQ(CountStarting(echo.Lines(), "select iprestamo("), 2u) << "the first member was written, then undone";
    EXPECT_NE(Utf8(d->NoSolicitud()->GetValue()), "0") << "the drawn number stays shown";

    // Mended, the next save writes both members again.
    Edit(d.get(), 1, Col::ColMonto, "5000");
    wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(LoanCount(), before + 2);
    EXPECT_EQ(Members(3, Utf8(d->NoSolicitud()->GetValue())),
              (std::vector<std::string>{"1|3|1000.00|1|", "2|10|5000.00|1|"}));
}

TEST_F(PrestamoGrupalTest, TheSaveRefusesWhatWouldBeWrittenWrongAndNoReturnsToTheWindow)
{
    const int64_t before = LoanCount();
    GroupWindow empty = OpenGroup();
    wxTEST_DIALOG(Guardar(empty.get()), ExpectMessage("Error", "No existen integrantes para el prestamo"));

    GroupWindow d = OpenGroup();
    FillNewApplication(d.get(), "SOLICITUD", {"1000", "2000"});
    // "No" keeps everything typed, and the numbers shown.
    const std::string solicitud = Utf8(d->NoSolicitud()->GetValue());
    CloseWatch watch(d.get());
    wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_FALSE(watch.closed);
    EXPECT_EQ(Utf8(d->NoSolicitud()->GetValue()), solicitud);
    EXPECT_EQ(ColumnOf(d.get(), Col::ColMonto)[1], "2,000.00");
    EXPECT_EQ(Utf8(d->Monto()->GetValue()), "3,000.00");
    EXPECT_EQ(TransactionDepth, 0);

    // Every amount back to 0 without a cell change: the total is worked out again and refused.
    d->Grid()->SetCellValue(0, Col::ColMonto, "0.00");
    d->Grid()->SetCellValue(1, Col::ColMonto, "0");
    wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Error", "No se han especificado los importes"));
    EXPECT_EQ(Utf8(d->Monto()->GetValue()), "0.00");

    // A key that finds nobody and a client who is not a member: refused naming both rows.
    Edit(d.get(), 0, Col::ColMonto, "1000");
    Edit(d.get(), 1, Col::ColMonto, "2000");
    Edit(d.get(), 3, Col::ColMonto, "3000");
    d->Grid()->SetCellValue(1, Col::ColClave, "NADIE");
    d->Grid()->SetCellValue(3, Col::ColClave, wxString::FromUTF8(Clave(17)));
    wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", ("No se encontró el cliente o no es integrante del grupo: No. 2 NADIE, "
                                          "No. 4 " + Clave(17)).c_str()));
    EXPECT_EQ(LoanCount(), before);
    EXPECT_EQ(TransactionDepth, 0);

    // No group and no product.
    GroupWindow n = OpenGroup();
    n->Grid()->AppendRows(1);
    n->Grid()->SetCellValue(0, Col::ColMonto, "100");
    wxTEST_DIALOG(Guardar(n.get()), ExpectMessage("Error", "No ha especificado el Grupo"));
    EXPECT_EQ(LoanCount(), before);
    EXPECT_FALSE(watch.closed);
}

TEST_F(PrestamoGrupalTest, ALoanNumberOver23CharactersIsRefusedAndOneOf23Taken)
{
    // The prefix is the product key and five digits: nine characters at most while the series stays below
    // 100,000; the database refuses a number of more than 23 whoever sends it.
    AdminExec("UPDATE contadorprestamo SET siguienteprestamo = 99999");
    EXPECT_EQ(AdminScalar("SELECT fprestamosiguiente(1, 'pgra')"), "PGRA99999");
    const int64_t loans = LoanCount();
    try {
        RunCommand("select iprestamo('PG', 'ADM', 'ADM', 3, 0, 3, 2, 1, 1, 1, 'PG99999-12345678901234567', 16, 48, 96, "
                   "'', '', '', 0, 7, 4, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 5000, '2026-07-13', 0, 4, '', "
                   "'', '', '', '', '', 1);",
                   Echo::None);
        ADD_FAILURE() << "a number of 25 characters was stored";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), Latin1("El número de préstamo PG99999-12345678901234567 pasa de 23 caracteres"));
    }
    EXPECT_EQ(LoanCount(), loans);

    // The series past 2,147,483,000 gives "PG" and ten digits; member numbers of ten digits follow.
    AdminExec("UPDATE contadorprestamo SET siguienteprestamo = 2147483000");
    AdminExec("UPDATE integrante SET nointegrante = 2147483000 + nointegrante WHERE grupoid = 3");
    GroupWindow d = OpenGroup();
    FillNewApplication(d.get(), "AUTORIZADO", {"1000"});
    wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(LoanField(static_cast<long>(Number("SELECT max(prestamoid) FROM prestamo")), "noprestamo"),
              "PG2147483000-2147483001");

    // A product key of four letters makes it 25.
    AdminExec("CREATE TEMP TABLE x AS SELECT * FROM productoa WHERE producto = 'PG'; UPDATE x SET producto = 'PGRA', "
              "descripcion = 'GRUPAL RURAL'; INSERT INTO productoa SELECT * FROM x");
    LoadCatalogProductosA();
    GroupWindow e = OpenGroup();
    Pick(e->Grupo(), kPortal);
    Pick(e->Estatus(), "AUTORIZADO");
    Pick(e->Producto(), "GRUPAL RURAL");
    Pick(e->CondicionPago(), Utf8(e->CondicionPago()->GetString(0)).c_str());
    Type(e->NoAmortizaciones(), "16");
    Type(e->PeriodoDias(), "7");
    Edit(e.get(), 0, Col::ColMonto, "1000");
    const std::string numero = Utf8(e->Referencia()->GetValue()) + "-2147483001";
    ASSERT_EQ(numero.size(), 25u);
    const int64_t before = LoanCount();
    wxTEST_DIALOG(Guardar(e.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", ("El número de préstamo " + numero + " pasa de 23 caracteres").c_str()));
    EXPECT_EQ(LoanCount(), before);
}

// The database's side: the members of an application, the membership lookup, and a member loan for a client
// outside its group refused by the insert and the update.
TEST_F(PrestamoGrupalTest, MemberLoansAreForTheGroupsMembersOnly)
{
    const long id = DemoApplication();
    const std::string solicitud = LoanField(id, "nosolicitud::text");
    EXPECT_EQ(AdminScalar("SELECT string_agg(prestamoid || ':' || nointegrante || ':' || clave || ':' || monto || "
                          "':' || tipointegrante, ' ' ORDER BY prestamoid) FROM sintegrantesprestamo(3, " +
                          solicitud + ")"),
              Of(id) + ":1:" + Clave(3) + ":6000.00:1 " + Of(id + 1) + ":2:" + Clave(10) + ":5000.00:3 " + Of(id + 2) +
                  ":3:" + Clave(12) + ":4500.00:4");
    // An individual loan is its own application.
    const long individual = LoanOf(12);
    EXPECT_EQ(AdminScalar("SELECT prestamoid || ':' || nointegrante FROM sintegrantesprestamo(1, " +
                          LoanField(individual, "nosolicitud::text") + ")"),
              Of(individual) + ":1");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM fbuscaintegranteid(3, 17)"), "0");
    EXPECT_EQ(AdminScalar("SELECT * FROM fbuscaintegranteid(3, 12)"),
              AdminScalar("SELECT integranteid FROM integrante WHERE grupoid = 3 AND clienteid = 12"));

    const std::string message =
        Latin1("El cliente ") + Clave(17) + " " +
        AdminScalar("SELECT concat_ws(' ', paterno, materno, nombre) FROM cliente WHERE clienteid = 17") +
        Latin1(" no es integrante del grupo COMERCIANTES DEL PORTAL");
    const int64_t before = LoanCount();
    try {
        RunCommand("select iprestamo('PG', 'ADM', 'ADM', 3, 0, 17, 1, 1, 1, 1, '', 16, 48, 96, '', '', '', 0, 7, 4, 0, "
                   "0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 5000, '2026-07-13', " + solicitud +
                       ", 4, '', '', '', '', '', '', 1);",
                   Echo::None);
        ADD_FAILURE() << "a client outside the group got a member loan";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), message);
    }
    EXPECT_EQ(LoanCount(), before);
    // Moved to that client by an update: refused too.
    cPrestamo member;
    member.PrestamoID = static_cast<int32_t>(id);
    member.Load();
    member.ClienteID = 17;
    member.Modified = 1;
    try {
        member.Update();
        ADD_FAILURE() << "a member loan moved to a client outside the group";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), message);
    }
    RollbackTransaction();
    EXPECT_EQ(LoanField(id, "clienteid::text"), "3");
}

// Two officers capture a new application of the same group at once and are shown the same number. This window
// saves members 1 and 2; the other officer saves member 3 as a group save does (the number shown inside its
// transaction, then the member's loan), either while this save is under way (it waits on the counter row until
// this save commits) or after being shown the number and before this save committed. The other save is
// refused, this application keeps only its own members, and saved again the other one takes the next number.
TEST_F(PrestamoGrupalTest, TwoOfficersSavingANewApplicationOfAGroupAtOnceNeverShareItsNumber)
{
    const std::string integrante =
        AdminScalar("SELECT integranteid FROM integrante WHERE grupoid = 3 AND clienteid = 12");
    const auto member = [&](const std::string& solicitud) {
        return "select iprestamo('PG', 'ADM', 'ADM', 3, " + integrante +
               ", 12, 1, 1, 1, 1, '', 16, 48, 96, '', '', '', 0, 7, 4, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, "
               "'ADM', 3000, '2026-07-13', " +
               solicitud + ", 4, '', '', '', '', '', '', 1);";
    };
    const char* peek = "select fnosolicitudprestamosiguiente(1);";
    struct Case
    {
        const char* what;
        bool underWay; // this save has written its members and not committed when the other one saves
    };
    const Case cases[] = {{"this save under way", true},
                          {"this save committed after the other was shown the number", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PGconn* other = OpenConnection();
        ASSERT_EQ(ExecOn(other, "BEGIN"), "");
        std::string shown;
        if (!c.underWay) shown = ExecOn(other, peek);
        GroupWindow d = OpenGroup();
        FillNewApplication(d.get(), "SOLICITUD", {"1000", "2000"});
        if (c.underWay) BeginTransaction(); // the save's own commit waits for this one
        wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
        const std::string solicitud = Utf8(d->NoSolicitud()->GetValue());
        if (c.underWay) shown = ExecOn(other, peek);
        EXPECT_EQ(shown, solicitud);

        SqlOutcome o;
        std::thread t([&] { o = RunOn(other, member(shown)); });
        if (c.underWay) {
            EXPECT_TRUE(WaitsOnLock(other)) << "the other save waits on the counter row";
            CommitTransaction();
        }
        t.join();
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.text, Latin1(("La solicitud " + solicitud +
                                  " acaba de ser registrada por otro usuario: guarde de nuevo para tomar otro número")
                                     .c_str()));
        EXPECT_EQ(ExecOn(other, "ROLLBACK"), "");
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Members(3, solicitud), (std::vector<std::string>{"1|3|1000.00|1|", "2|10|2000.00|1|"}));

        // Saved again, the other application is its own.
        ASSERT_EQ(ExecOn(other, "BEGIN"), "");
        const std::string next = ExecOn(other, peek);
        EXPECT_NE(next, solicitud);
        EXPECT_EQ(ExecOn(other, member(next)).rfind("ERROR", 0), std::string::npos);
        EXPECT_EQ(ExecOn(other, "COMMIT"), "");
        PQfinish(other);
        EXPECT_EQ(Members(3, next), (std::vector<std::string>{"3|12|3000.00|1|"}));
        EXPECT_EQ(Members(3, solicitud).size(), 2u);
    }
}

// The window asks 505 only when status 2 is chosen, and leaves an authorised application's amounts and terms
// editable: the server asks it for those too, since the till pays out the amounts stored. A loan officer with
// 501 and without 505 raises a member's amount of an authorised application, or its number of payments: the
// save is refused with the server's message, the window stays open and no member is written. Saved as it is, it
// goes through; with 505 every change saves.
TEST_F(PrestamoGrupalTest, AnAuthorisedApplicationsAmountsAndTermsChangeOnlyWithModule505)
{
    // Authorised in the window by the administrator (who holds 505): members 1 and 2 of the group.
    const std::string solicitud = AdminScalar("SELECT fnosolicitudprestamosiguiente(1)");
    {
        GroupWindow n = OpenGroup();
        FillNewApplication(n.get(), "AUTORIZADO", {"5000", "4000"});
        wxTEST_DIALOG(Guardar(n.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
    }
    const long id = static_cast<long>(
        Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 3 AND nosolicitud = " + solicitud));
    const std::string members = "SELECT string_agg(concat_ws(':', p.monto, p.noamortizaciones, p.estatusprestamoid), "
                                "' ' ORDER BY p.prestamoid) FROM prestamo p WHERE p.grupoid = 3 AND p.nosolicitud = " +
                                solicitud;
    ASSERT_EQ(AdminScalar(members), "5000.00:16:2 4000.00:16:2");
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('CAJ', 501, 1)");
    ASSERT_NO_FATAL_FAILURE(ReopenSessionAs("cajera"));
    gSerie = "CAJ";
    const std::string refusal = "La solicitud de grupo del préstamo " + LoanField(id, "noprestamo") +
                                " ya está autorizada: no tiene permiso para cambiar su monto ni sus condiciones";
    struct Case
    {
        const char* name;
        std::function<void(dlgPrestamoGrupal*)> change;
        bool needs505;
        std::string stored; // the members once saved
    };
    const Case cases[] = {
        {"saved as it is", [](dlgPrestamoGrupal*) {}, false, "5000.00:16:2 4000.00:16:2"},
        {"a member's amount raised", [](dlgPrestamoGrupal* d) { Edit(d, 0, Col::ColMonto, "20000"); }, true,
         "20000.00:16:2 4000.00:16:2"},
        {"the number of payments", [](dlgPrestamoGrupal* d) { Type(d->NoAmortizaciones(), "20"); }, true,
         "20000.00:20:2 4000.00:20:2"},
    };
    for (const bool with505 : {false, true}) {
        if (with505) AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('CAJ', 505, 1)");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (with505 ? ", with 505" : ""));
            const std::string before = AdminScalar(members);
            GroupWindow d = OpenGroup(id);
            CloseWatch watch(d.get());
            c.change(d.get());
            if (c.needs505 && !with505) {
                wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                              ExpectMessage("Error", refusal.c_str()));
                EXPECT_FALSE(watch.closed);
                EXPECT_EQ(TransactionDepth, 0);
                EXPECT_EQ(AdminScalar(members), before);
            } else {
                wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                              ExpectMessage("Información", "Registro Exitoso"));
                EXPECT_TRUE(watch.closed);
                EXPECT_EQ(AdminScalar(members), with505 ? c.stored : before);
            }
        }
    }
}

TEST_F(PrestamoGrupalTest, AReciprocityThatCannotBeWorkedOutIsToldOnceAndWorkedOutAgainByTheSave)
{
    GroupWindow d = OpenGroup();
    FillNewApplication(d.get(), "SOLICITUD", {"1000", "2000"}); // ten "tantos": a tenth of each amount
    ASSERT_EQ(ColumnOf(d.get(), Col::ColReciprocidad),
              (std::vector<std::string>{"100.00", "200.00", "0.00", "0.00", "0.00"}));
    const char* const kFalla = "sin respuesta del servidor";
    struct Case
    {
        const char* what;
        std::function<void()> prepare, act;
        const char* message; // nullptr: whatever the lost connection says
        std::vector<std::string> montos, reciprocidades;
    } cases[] = {
        // Only the first member's lookup meets the lost connection; the next ones connect again.
        {"an amount changed after the connection was lost",
         [&] {
             AdminExec("SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(SessionConnection)) + ", 60000)");
         },
         [&] { Edit(d.get(), 1, Col::ColMonto, "2500"); }, nullptr,
         {"1,000.00", "2,500.00", "0.00", "0.00", "0.00"}, {"100.00", "250.00", "0.00", "0.00", "0.00"}},
        {"an amount changed",
         [&] { FailFunction("freciprocidadsolicitud", "text, text, numeric", "numeric", kFalla); },
         [&] { Edit(d.get(), 0, Col::ColMonto, "3000"); }, kFalla,
         {"3,000.00", "2,500.00", "0.00", "0.00", "0.00"}, {"100.00", "250.00", "0.00", "0.00", "0.00"}},
        {"the product chosen again", [] {}, [&] { Pick(d->Producto(), "CREDITO GRUPAL SOLIDARIO"); }, kFalla,
         {"3,000.00", "2,500.00", "0.00", "0.00", "0.00"}, {"100.00", "250.00", "0.00", "0.00", "0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // One box, however many rows failed.
        wxTEST_DIALOG(c.act(), DriveDialog<wxMessageDialog>([&](wxMessageDialog* box) {
                          EXPECT_EQ(Utf8(box->GetTitle()), "Error");
                          if (c.message) EXPECT_EQ(Utf8(box->GetMessage()), c.message);
                          else EXPECT_NE(Utf8(box->GetMessage()), "");
                          return wxID_OK;
                      }));
        EXPECT_EQ(ColumnOf(d.get(), Col::ColMonto), c.montos);
        EXPECT_EQ(ColumnOf(d.get(), Col::ColReciprocidad), c.reciprocidades);
    }
    EXPECT_EQ(Utf8(d->Monto()->GetValue()), "5,500.00");

    // The save works the holds out again: while the lookup still fails it stops with its message, writing nothing.
    const std::string antes = AdminScalar("SELECT count(*) FROM prestamo");
    wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Error", kFalla));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM prestamo"), antes);
    AdminExec("DROP FUNCTION zt_stub.freciprocidadsolicitud(text, text, numeric)");
    wxTEST_DIALOG(Guardar(d.get()), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(AdminScalar("SELECT string_agg(p.reciprocidad::text, ' ' ORDER BY i.nointegrante) FROM prestamo p "
                          "JOIN integrante i ON i.integranteid = p.integranteid WHERE p.grupoid = 3 AND p.nosolicitud = " +
                          Utf8(d->NoSolicitud()->GetValue())),
              "300.00 250.00");
}
