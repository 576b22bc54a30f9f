// What the two loan application windows share, reached through each window's own keys and event table: the
// save and help keys, the help section both show, and the branch the product rule gives the loan.
#include "loans/PrestamoTestSupport.h"
#include <functional>
#include <memory>
#include "common/Help.h"
#include "loans/dlgPrestamoGrupal.h"
#include "support/SecondBranch.h"

using SolicitudPrestamoTest = PrestamoGrupoTest;

TEST_F(SolicitudPrestamoTest, EachWindowsKeysReachTheSaveSearchAndHelpItsTableNames)
{
    struct Case
    {
        const char* window;
        std::function<SolicitudPrestamoDialog*()> open;
        int guardar, buscar, ayuda;
    };
    const Case cases[] = {
        {"individual", [] { return new dlgPrestamo(nullptr, -1, 1); }, 10006, 10027, 10034},
        {"grupal", [] { return new dlgPrestamoGrupal(nullptr, -1); }, 10006, -1, 10024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        WindowPtr<SolicitudPrestamoDialog> w(c.open());
        EXPECT_EQ(KeyCommand(w.get(), WXK_F10), c.guardar);
        EXPECT_EQ(KeyCommand(w.get(), WXK_F3), c.buscar);
        EXPECT_EQ(KeyCommand(w.get(), WXK_F1), c.ayuda);
        ShowHelpTopic(0); // so that a command that reaches no handler leaves 0
        SendCommand(w.get(), c.ayuda);
        EXPECT_EQ(LastHelpTopic(), 52);
    }
}

// The product rule is one, its branch each window's own: the individual loan takes its client's branch, the
// group's the user's. A client of the second branch, captured at the head office, tells them apart.
TEST_F(SolicitudPrestamoTest, AProductGivesTheIndividualLoanItsClientsBranchAndTheGroupLoanTheUsers)
{
    AddSecondBranch(m_dbName);
    AdminExec("UPDATE cliente SET clave = 'TH-0001' WHERE sucursalid = 2 AND nombre = 'MARIA DEL CARMEN'");
    const int foraneo = static_cast<int>(
        Number("SELECT clienteid FROM cliente WHERE sucursalid = 2 AND nombre = 'MARIA DEL CARMEN'"));

    LoanWindow d = Open();
    FindClient(d.get(), foraneo);
    EchoCapture echo;
    Pick(d->Producto(), "CREDITO INDIVIDUAL");
    EXPECT_EQ(d->Prestamo().SucursalID, SecondBranch::SucursalID);
    const std::vector<std::string> sent = echo.Lines();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "select fnosolicitudprestamosiguiente(2);"), sent.end());

    gSucursalID = SecondBranch::SucursalID;
    WindowPtr<dlgPrestamoGrupal> g(new dlgPrestamoGrupal(nullptr, -1));
    Pick(g->Producto(), "CREDITO GRUPAL SOLIDARIO");
    EXPECT_EQ(g->Prestamo().SucursalID, SecondBranch::SucursalID);
    gSucursalID = 1;
    WindowPtr<dlgPrestamoGrupal> h(new dlgPrestamoGrupal(nullptr, -1));
    Pick(h->Producto(), "CREDITO GRUPAL SOLIDARIO");
    EXPECT_EQ(h->Prestamo().SucursalID, 1);
}

// Another workstation raised the products' rates and changed their purpose after this one read the catalogue:
// both windows propose each product as stored now, not the copy read at the log-in.
TEST_F(SolicitudPrestamoTest, AProductIsProposedWithTheRatesAndPurposeItHasNow)
{
    AdminExec("UPDATE productoa SET tasanormal = 30, tasamoratorio = 60, finalidadid = 3 "
              "WHERE producto IN ('PI', 'PG')");
    struct Case
    {
        const char* window;
        std::function<SolicitudPrestamoDialog*()> open;
        const char* producto;
    };
    const Case cases[] = {
        {"individual",
         [this] {
             auto* d = new dlgPrestamo(nullptr, -1, 1);
             FindClient(d, SinPrestamos());
             return d;
         },
         "CREDITO INDIVIDUAL"},
        {"grupal", [] { return new dlgPrestamoGrupal(nullptr, -1); }, "CREDITO GRUPAL SOLIDARIO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        WindowPtr<SolicitudPrestamoDialog> w(c.open());
        Pick(w->Producto(), c.producto);
        EXPECT_EQ(Utf8(w->TasaNormal()->GetValue()), "30.00");
        EXPECT_EQ(Utf8(w->TasaMoratorio()->GetValue()), "60.00");
        EXPECT_EQ(Utf8(w->Finalidad()->GetValue()), "MEJORA DE VIVIENDA");
        EXPECT_EQ(w->Prestamo().FinalidadID, 3);
    }
}

// Another product shares the description of the individual one, PI, and sorts before it: an old one taken out
// of use, or a group product. The list offers PI alone, and the application picked there is PI's.
TEST_F(SolicitudPrestamoTest, TheProductPickedIsTheOneTheListOffersNotAnotherOfItsDescription)
{
    struct Case
    {
        const char* what;
        const char* clave;
        const char* cambios; // over PI's row
    };
    const Case cases[] = {
        {"an inactive product", "IN", R"({"producto": "IN", "activo": false, "tasanormal": 41})"},
        {"a group product", "GI", R"({"producto": "GI", "clasificacioncreditoid": 2, "tasanormal": 41})"},
    };
    const std::string tasa = AdminScalar("SELECT to_char(tasanormal, 'FM990.00') FROM productoa WHERE producto = 'PI'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdminExec(std::string("INSERT INTO productoa SELECT (jsonb_populate_record(NULL::productoa, to_jsonb(p) || '") +
                  c.cambios + "')).* FROM productoa p WHERE p.producto = 'PI'");
        LoadCatalogProductosA();
        LoanWindow d = Open();
        FillNewApplication(d.get());
        EXPECT_STREQ(d->Prestamo().Producto, "PI");
        EXPECT_EQ(Utf8(d->TasaNormal()->GetValue()), tasa);
        const int64_t before = LoanCount();
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
        EXPECT_EQ(LoanCount(), before + 1);
        EXPECT_EQ(AdminScalar("SELECT producto || ' ' || clasificacioncreditoid FROM prestamo WHERE prestamoid = "
                              "(SELECT max(prestamoid) FROM prestamo)"),
                  "PI 1");
        AdminExec(std::string("DELETE FROM productoa WHERE producto = '") + c.clave + "'");
    }
}
