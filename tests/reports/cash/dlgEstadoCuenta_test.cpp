// The account statement window driven under the display against the database: its defaults, the key lookup
// and what it forgets, the automatic statement of months posted at the till (checked against the balances the
// database holds), the echo of every command, a failing function, the printed form filled by pdftk (its FDF
// byte-exact) and its failures, and the markup route.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <wx/filefn.h>
#include "common/Seams.h"
#include "common/pdf/PdfTestTools.h"
#include "common/pdf/pdfxml.h"
#include "model/Catalogs.h"
#include "reports/cash/EstadoCuentaTestSupport.h"
#include "reports/cash/dlgEstadoCuenta.h"
#include "support/DocumentFiles.h"
#include "support/Golden.h"

namespace {

using Window = WindowPtr<dlgEstadoCuenta>;

// One account or loan of a drawn statement, as its lines hold it.
struct Seccion
{
    std::string tipo;       // "CUENTA" or "PRESTAMO"
    std::string referencia; // contract or loan number
    std::string apertura, cierre;
    std::vector<Strings> movimientos;
};

std::vector<Seccion> Secciones(const ReportRowStore& rows)
{
    std::vector<Seccion> out;
    for (const ReportRow& row : rows) {
        Strings t;
        for (const wxString& s : row) t.push_back(Utf8(s));
        if (t[0].rfind(",", 0) == 0) {
            out.push_back({t[0].substr(1), t[1].substr(1), "", "", {}});
        } else if (out.empty() || t[0] == "FECHA") {
            continue;
        } else if (t[1] == "SALDO ANTERIOR") {
            out.back().apertura = t[5];
        } else if (t[0].rfind("-", 0) == 0) {
            out.back().cierre = t[5].substr(1);
        } else {
            out.back().movimientos.push_back(t);
        }
    }
    return out;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class EstadoCuentaWindowTest : public EstadoCuentaTest
{
protected:
    void TearDown() override
    {
        SetRunExternalProgramHook(nullptr);
        EstadoCuentaTest::TearDown();
    }
    // The client of a typed key looked up, and the month set.
    static void Choose(dlgEstadoCuenta* d, const std::string& clave, int ejercicio, int periodo)
    {
        d->ClientKey()->ChangeValue(wxString::FromUTF8(clave.c_str()));
        NO_DIALOG(SendCommand(d, dlgEstadoCuenta::kBuscarCliente));
        d->Ejercicio()->ChangeValue(wxString::Format("%d", ejercicio));
        d->Periodo()->ChangeValue(wxString::Format("%d", periodo));
    }
    static void Automatico(dlgEstadoCuenta* d) { NO_DIALOG(SendCommand(d, dlgEstadoCuenta::kAutomatico)); }
};

} // namespace

TEST_F(EstadoCuentaWindowTest, OpensOnTheLoginBranchAndTheClocksMonthAndRunsNothing)
{
    SetTestClock(2026, 3, 20);
    EchoCapture echo;
    Window d(new dlgEstadoCuenta(nullptr));
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(Utf8(d->GetTitle()), "Reporte de estado de cuenta");
    EXPECT_EQ(Utf8(d->Ejercicio()->GetValue()), "2026");
    EXPECT_EQ(Utf8(d->Periodo()->GetValue()), "3");
    EXPECT_EQ(Utf8(d->BranchChoice()->GetValue()), "MATRIZ");
    EXPECT_EQ(d->BranchChoice()->GetId(), dlgEstadoCuenta::kSucursal);
    ASSERT_GT(d->BranchChoice()->GetCount(), 1u);
    EXPECT_EQ(Utf8(d->BranchChoice()->GetString(0)), "<CONSOLIDADO>");
    EXPECT_EQ(d->ClientKey()->GetValue(), "");
    EXPECT_EQ(d->ClientName()->GetValue(), "");
    EXPECT_FALSE(d->ClientName()->IsEditable());
    EXPECT_EQ(d->ClientName()->GetForegroundColour(), wxColour(0, 0, 255));
    EXPECT_EQ(d->ClientName()->GetBackgroundColour(), wxColour(237, 236, 235));
    for (wxTextCtrl* field : {d->ClientKey(), d->ClientName(), d->Ejercicio(), d->Periodo()})
        EXPECT_EQ(field->GetId(), dlgEstadoCuenta::kTexto);
    EXPECT_LE(d->SelectedClientId(), 0);
    struct Tool
    {
        int id;
        const char *label, *help;
    };
    for (const Tool& t : {Tool{dlgEstadoCuenta::kPersonalizado, " Personalizado", "Estado de cuenta personalizado"},
                          Tool{dlgEstadoCuenta::kAutomatico, " Automatico", "Estado de cuenta automatico"}}) {
        wxToolBarToolBase* tool = d->ToolBar()->FindById(t.id);
        ASSERT_NE(tool, nullptr) << t.label;
        EXPECT_EQ(Utf8(tool->GetLabel()), t.label);
        EXPECT_EQ(Utf8(tool->GetShortHelp()), t.help);
    }

    // Before any lookup there is nobody to draw a statement for.
    wxTEST_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kAutomatico), ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_EQ(echo.Lines(), Strings{"Desplegando Estado de cuenta"});
    EXPECT_FALSE(wxFileExists("estadocuentat.pdf"));
    EXPECT_TRUE(OpenedDocuments().empty());
}

// The lookup keeps its client to itself: the shared client catalogue keeps what it held. A key that names
// nobody, or a search closed without a pick, forgets the client found before, so "Automatico" asks for one
// instead of drawing the earlier client's statement.
TEST_F(EstadoCuentaWindowTest, TheLookupForgetsTheEarlierClientAndLeavesTheCatalogueAlone)
{
    CatalogoClientes.clear();
    for (int32_t id : {2, 4, 5}) {
        cCliente c;
        c.Clear();
        c.ClienteID = id;
        CatalogoClientes.emplace(id, c);
    }
    CatalogRowCounts[34] = 3;
    auto catalogueIntact = [] {
        EXPECT_EQ(CatalogoClientes.size(), 3u);
        EXPECT_EQ(CatalogRowCounts[34], 3);
        EXPECT_EQ(CatalogoClientes.count(4), 1u);
    };

    Window d(new dlgEstadoCuenta(nullptr));
    EchoCapture echo;
    d->ClientKey()->ChangeValue("mtz000002");
    NO_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kBuscarCliente));
    const Strings typed = echo.Lines();
    ASSERT_GE(typed.size(), 4u);
    EXPECT_EQ(Strings(typed.begin(), typed.begin() + 4),
              (Strings{"Busca cliente", "MTZ000002", "Buscar cliente en base a la captura ",
                       "SELECT * from fclientexclave('MTZ000002');"}));
    EXPECT_EQ(d->SelectedClientId(), kCliente);
    EXPECT_EQ(d->SelectedClient().ClienteID, kCliente);
    EXPECT_EQ(Utf8(d->ClientName()->GetValue()), "PEÑA RAMÍREZ JOSÉ LUIS");
    EXPECT_EQ(Utf8(d->ClientKey()->GetValue()), "mtz000002") << "the typed key stays as typed";
    catalogueIntact();

    d->ClientKey()->ChangeValue("MTZ999999");
    NO_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kBuscarCliente));
    EXPECT_EQ(Utf8(d->ClientName()->GetValue()), "NO ENCONTRADO");
    EXPECT_LE(d->SelectedClientId(), 0);
    EXPECT_EQ(d->SelectedClient().ClienteID, 0);
    wxTEST_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kAutomatico), ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_FALSE(wxFileExists("estadocuentat.pdf"));
    catalogueIntact();

    // From the client search: the picked key and the name the windows show for it (a legal person's own).
    d->ClientKey()->ChangeValue("");
    echo.Clear();
    wxTEST_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kBuscarCliente), AnswerSearch("MTZ000006"));
    const Strings searched = echo.Lines();
    ASSERT_GE(searched.size(), 3u);
    EXPECT_EQ(Strings(searched.begin(), searched.begin() + 3),
              (Strings{"Busca cliente", "", "Presentar dialogo y seleccionar "}));
    EXPECT_EQ(d->SelectedClientId(), 8);
    EXPECT_EQ(Utf8(d->ClientKey()->GetValue()), "MTZ000006");
    EXPECT_EQ(Utf8(d->ClientName()->GetValue()), "ABARROTES LA GUADALUPANA, S.A.") << "as much as the field shows";
    catalogueIntact();

    // The search closed without a pick: no client, both fields empty.
    d->ClientKey()->ChangeValue("");
    wxTEST_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kBuscarCliente), AnswerSearch());
    EXPECT_LE(d->SelectedClientId(), 0);
    EXPECT_EQ(d->ClientKey()->GetValue(), "");
    EXPECT_EQ(d->ClientName()->GetValue(), "");
    wxTEST_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kAutomatico), ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_TRUE(OpenedDocuments().empty());
    catalogueIntact();
}

// March and April of a client whose movements were posted at the till: the heading lines, each account's
// opening balance, movements and closing balance in the file; every closing balance is the account's balance
// at the month's end in the database; March's closing balances open April.
TEST_F(EstadoCuentaWindowTest, TheAutomaticStatementOfPostedMonths)
{
    PostHistory();
    const int32_t aa = ContratoDe("AA"), ps = ContratoDe("PS");
    Window d(new dlgEstadoCuenta(nullptr));
    Choose(d.get(), kClave, 2026, 3);
    EchoCapture echo;
    Automatico(d.get());
    EXPECT_EQ(echo.Lines(), (Strings{"Desplegando Estado de cuenta", "Generando Estado de Cuenta",
                                     "select * from sestadocuentaencabezado(1, 3, 2026, 3);",
                                     "select * from sestadocuenta(1, 3, 2026, 3);"}));
    ASSERT_EQ(OpenedDocuments(), std::vector<wxString>{"estadocuentat.pdf"});

    const std::string text = PdfText("estadocuentat.pdf");
    for (const char* part :
         {"CAJA POPULAR SAN RAFAEL, S.C. DE A.P. DE R.L. DE C.V.", "SUCURSAL: MATRIZ",
          "SOCIO: MTZ000002 PEÑA RAMÍREZ JOSÉ LUIS", "RFC: PERL780721H52",
          "DOMICILIO: PRIV. 16 DE SEPTIEMBRE 4507 INT. B", "ESTADO DE CUENTA DEL 01/03/2026 AL 31/03/2026",
          "SALDO ANTERIOR", "1,000.00", "16/03/2026", "1,500.00", "25/03/2026", "400.00", "2,500.00", "2,100.00",
          "500.00", "SALDO FINAL", "AHORRO ORDINARIO", "PARTE SOCIAL"})
        EXPECT_TRUE(Contains(text, part)) << part << " in\n" << text;
    EXPECT_FALSE(Contains(text, ",CUENTA")) << "the markers are not drawn";
    EXPECT_FALSE(Contains(text, "-SALDO FINAL"));

    std::vector<Seccion> marzo = Secciones(d->Movements());
    ASSERT_EQ(marzo.size(), 2u) << "the investment waiting for its deposit, the account opened in July and the "
                                   "loan applications are not part of March";
    EXPECT_EQ(marzo[0].tipo, "CUENTA");
    EXPECT_EQ(marzo[0].apertura, "1,000.00");
    ASSERT_EQ(marzo[0].movimientos.size(), 2u);
    EXPECT_EQ(marzo[0].movimientos[0][0], "16/03/2026");
    EXPECT_EQ(marzo[0].movimientos[0][3], "1,500.00");
    EXPECT_EQ(marzo[0].movimientos[0][5], "2,500.00");
    EXPECT_EQ(marzo[0].movimientos[1][4], "400.00");
    EXPECT_EQ(marzo[0].movimientos[1][5], "2,100.00");
    const std::map<std::string, int32_t> contratos = {
        {AdminScalar("SELECT lpad(nocontrato::text, 6, '0') FROM contrato WHERE contratoid = " + std::to_string(aa)),
         aa},
        {AdminScalar("SELECT lpad(nocontrato::text, 6, '0') FROM contrato WHERE contratoid = " + std::to_string(ps)),
         ps}};
    for (const Seccion& s : marzo) {
        ASSERT_EQ(contratos.count(s.referencia), 1u) << s.referencia;
        EXPECT_EQ(s.cierre, BalanceAt(contratos.at(s.referencia), "2026-03-31")) << s.referencia;
    }
    ASSERT_EQ(d->Headings().size(), 6u);

    d->Periodo()->ChangeValue("4");
    Automatico(d.get());
    const std::vector<Seccion> abril = Secciones(d->Movements());
    ASSERT_EQ(abril.size(), marzo.size());
    for (size_t i = 0; i < abril.size(); ++i) {
        SCOPED_TRACE(abril[i].referencia);
        EXPECT_EQ(abril[i].referencia, marzo[i].referencia);
        EXPECT_EQ(abril[i].apertura, marzo[i].cierre) << "March closes where April opens";
        EXPECT_EQ(abril[i].cierre, BalanceAt(contratos.at(abril[i].referencia), "2026-04-30"));
    }
    EXPECT_TRUE(Contains(PdfText("estadocuentat.pdf"), "ESTADO DE CUENTA DEL 01/04/2026 AL 30/04/2026"));

    // As drawn: the heading lines bold and centred; the marked lines bold, white on grey, without their marker.
    pdfReporteEdocta doc("");
    d->PrintEstadoCuenta(doc);
    const std::vector<PdfRecordedOp> cells = CellsOf(doc, 1);
    const PdfRecordedOp* heading = FindCell(cells, Latin1(u8"SOCIO: MTZ000002 PEÑA RAMÍREZ JOSÉ LUIS"));
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->bold);
    EXPECT_EQ(heading->align, PDF_ALIGN_CENTER);
    EXPECT_DOUBLE_EQ(heading->w, 200);
    const PdfRecordedOp* section = FindCell(cells, "CUENTA");
    ASSERT_TRUE(section);
    EXPECT_TRUE(section->bold && section->fill);
    EXPECT_EQ(section->fillColour, (PdfColour{100, 100, 100}));
    EXPECT_EQ(section->textColour, (PdfColour{255, 255, 255}));
    const PdfRecordedOp* closing = FindCell(cells, "SALDO FINAL");
    ASSERT_TRUE(closing);
    EXPECT_TRUE(closing->bold && closing->fill);
    EXPECT_EQ(closing->fillColour, (PdfColour{150, 150, 150}));
    const PdfRecordedOp* plain = FindCell(cells, "SALDO ANTERIOR");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->bold || plain->fill);
    for (const PdfRecordedOp& c : cells) {
        EXPECT_NE(c.text.rfind(",", 0), 0u) << c.text;
        EXPECT_NE(c.text.rfind("-", 0), 0u) << c.text;
    }
}

// Every command as the window sends it, bare: "<CONSOLIDADO>" sends branch 0, the year and month their numbers.
// A year that is no number sends 0, which the database refuses with its message: no file.
TEST_F(EstadoCuentaWindowTest, EveryCommandIsEchoedBareWithTheFiltersAsNumbers)
{
    Window d(new dlgEstadoCuenta(nullptr));
    Choose(d.get(), kClave, 2016, 3);
    PickEntry(d->BranchChoice(), 0);
    int runs = 0;
    SetRunExternalProgramHook([&](const std::vector<wxString>&) { return ++runs, 1; });
    EchoCapture echo;
    Automatico(d.get());
    wxTEST_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kPersonalizado),
                  ExpectMessage("Error", "Error al generar formato, Verifique !!!"));
    EXPECT_EQ(
        echo.Lines(),
        (Strings{"Desplegando Estado de cuenta", "Generando Estado de Cuenta",
                 "select * from sestadocuentaencabezado(0, 3, 2016, 3);", "select * from sestadocuenta(0, 3, 2016, 3);",
                 "SELECT * FROM redo_ctatipoformato();", "SELECT * FROM redo_cta(0,'MTZ000002',2016,3);",
                 "pdftk estadocuenta.pdf fill_form estadocuenta.fdf output estadocuentaf.pdf dont_ask",
                 "pdftk termino con estado 1"}));
    EXPECT_EQ(runs, 1);
    // 2016 holds nothing of the client: the statement says so.
    ASSERT_EQ(d->Movements().size(), 1u);
    EXPECT_EQ(Utf8(d->Movements()[0][1]), "SIN CUENTAS NI PRESTAMOS EN EL PERIODO");
    EXPECT_TRUE(Contains(PdfText("estadocuentat.pdf"), "SUCURSAL: CONSOLIDADO"));

    ClearOpenedDocuments();
    d->Ejercicio()->ChangeValue("dos mil");
    echo.Clear();
    wxTEST_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kAutomatico),
                  ExpectMessage("Error", "El ejercicio 0 no es válido"));
    EXPECT_TRUE(Contains(echo.Text(), "select * from sestadocuentaencabezado(0, 3, 0, 3);"));
    EXPECT_FALSE(wxFileExists("estadocuentat.pdf")) << "the earlier statement is gone, and no new one is written";
    EXPECT_TRUE(OpenedDocuments().empty());
}

// A statement function that fails shows the server's message: no file, and nothing of the failed run kept.
TEST_F(EstadoCuentaWindowTest, AFailingStatementShowsTheServersMessageAndWritesNoFile)
{
    Window d(new dlgEstadoCuenta(nullptr));
    Choose(d.get(), kClave, 2026, 3);
    Automatico(d.get());
    ASSERT_FALSE(d->Movements().empty());
    ASSERT_TRUE(wxFileExists("estadocuentat.pdf"));
    ClearOpenedDocuments();
    Stub("sestadocuenta(integer, bigint, integer, integer) RETURNS TABLE (c0 text, c1 text, c2 text, c3 text, "
         "c4 text, c5 text, c6 text, c7 text) LANGUAGE plpgsql AS $$ BEGIN "
         "RAISE EXCEPTION 'El estado de cuenta no está disponible'; END $$;");
    wxTEST_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kAutomatico),
                  ExpectMessage("Error", "El estado de cuenta no está disponible"));
    EXPECT_FALSE(wxFileExists("estadocuentat.pdf"));
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_TRUE(d->Headings().empty());
    EXPECT_TRUE(d->Movements().empty());
}

// The printed form: the FDF of March (one ASCII text and CR LF, byte-exact; the day of issue is today's), and
// the form pdftk fills with it, its fields carrying the statement with its accents.
TEST_F(EstadoCuentaWindowTest, ThePrintedFormIsFilledFromTheStatementsFdf)
{
    PostHistory();
    // Numbers of their own, so the form does not depend on how many contracts the demo opened first.
    AdminExec("UPDATE contrato SET nocontrato = 9101 WHERE contratoid = " + std::to_string(ContratoDe("AA")));
    AdminExec("UPDATE contrato SET nocontrato = 9102 WHERE contratoid = " + std::to_string(ContratoDe("PS")));
    Window d(new dlgEstadoCuenta(nullptr));
    Choose(d.get(), kClave, 2026, 3);
    {
        std::ofstream("estadocuentaf.pdf") << "viejo";
    }
    EchoCapture echo;
    NO_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kPersonalizado));
    EXPECT_EQ(echo.Lines(),
              (Strings{"SELECT * FROM redo_ctatipoformato();", "SELECT * FROM redo_cta(1,'MTZ000002',2026,3);",
                       "pdftk estadocuenta.pdf fill_form estadocuenta.fdf output estadocuentaf.pdf "
                       "dont_ask"}));
    ASSERT_EQ(OpenedDocuments(), std::vector<wxString>{"estadocuentaf.pdf"});

    std::string fdf = FileBytes("estadocuenta.fdf");
    EXPECT_TRUE(std::all_of(fdf.begin(), fdf.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
    ASSERT_GE(fdf.size(), 2u);
    EXPECT_EQ(fdf.find("\r\n"), fdf.size() - 2) << "one text, one CR LF";
    const std::string hoy = AdminScalar("SELECT to_char(current_date, 'DD/MM/YYYY')");
    const std::string emision = "/T (fechaemision) /V (" + hoy + ")";
    ASSERT_TRUE(Contains(fdf, emision));
    fdf.replace(fdf.find(emision), emision.size(), "/T (fechaemision) /V (DD/MM/AAAA)");
    ExpectGoldenFile(fdf, "reports/cash", "estadocuenta.fdf");

    // The filled fields, as pdftk reads them back.
    std::map<std::string, std::string> fields;
    std::istringstream dump(CommandOutput("pdftk estadocuentaf.pdf dump_data_fields_utf8 2>/dev/null"));
    std::string line, name;
    while (std::getline(dump, line)) {
        if (line.rfind("FieldName: ", 0) == 0) name = line.substr(11);
        if (line.rfind("FieldValue: ", 0) == 0) fields[name] = line.substr(12);
    }
    const std::pair<const char*, const char*> expected[] = {
        {"nombre", "PEÑA RAMÍREZ JOSÉ LUIS"},
        {"domicilio", "PRIV. 16 DE SEPTIEMBRE 4507 INT. B, COL. HUEXOTITLA, PUEBLA, PUEBLA, C.P. 72534"},
        {"periodo", "01/03/2026 AL 31/03/2026"},
        {"cuenta_1_2", "009101"},
        {"cuenta_1_3", "1,000.00"},
        {"cuenta_1_6", "2,100.00"},
        {"cuenta_2_1", "PS PARTE SOCIAL"},
        {"movimiento_3_4", "400.00"},
        {"movimiento_3_6", "2,100.00"}};
    for (const auto& [field, value] : expected) EXPECT_EQ(fields[field], value) << field;
    const std::string text = PdfText("estadocuentaf.pdf");
    for (const char* part : {"PEÑA RAMÍREZ JOSÉ LUIS", "AA AHORRO ORDINARIO", "2,100.00", "ESTADO DE CUENTA"})
        EXPECT_TRUE(Contains(text, part)) << part << " in\n" << text;
}

// Without the blank form pdftk is not run and the error is shown, the form data left for inspection; a
// failing pdftk shows the same error; either way nothing is opened.
TEST_F(EstadoCuentaWindowTest, AMissingBlankFormOrAFailingPdftkShowsTheError)
{
    Window d(new dlgEstadoCuenta(nullptr));
    Choose(d.get(), kClave, 2026, 3);
    int runs = 0;
    SetRunExternalProgramHook([&](const std::vector<wxString>&) { return ++runs, 0; });
    {
        const NoResources none;
        wxTEST_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kPersonalizado),
                      ExpectMessage("Error", "Error al generar formato, Verifique !!!"));
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Contains(FileBytes("estadocuenta.fdf"), "/T (clave) /V (MTZ000002)"));

    SetRunExternalProgramHook([&](const std::vector<wxString>& argv) {
        ++runs;
        EXPECT_EQ(argv.size(), 7u);
        EXPECT_TRUE(argv[1].EndsWith("/forms/estadocuenta.pdf"));
        return 3;
    });
    wxTEST_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kPersonalizado),
                  ExpectMessage("Error", "Error al generar formato, Verifique !!!"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_FALSE(wxFileExists("estadocuentaf.pdf"));

    // A key nobody has is the database's refusal, shown as it says it.
    SetRunExternalProgramHook(nullptr);
    d->ClientKey()->ChangeValue("MTZ999999");
    wxTEST_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kPersonalizado),
                  ExpectMessage("Error", "No existe un socio con la clave MTZ999999"));
    EXPECT_TRUE(OpenedDocuments().empty());
}

// With the markup route chosen, "estadocuentaf.pdf" is an A4 document of the statement, drawn without pdftk.
TEST_F(EstadoCuentaWindowTest, TheMarkupRouteDrawsTheStatementOnA4)
{
    PostHistory();
    AdminExec("UPDATE formatoimpreso SET fdf = 0 WHERE formato = 'estadocuenta'");
    Window d(new dlgEstadoCuenta(nullptr));
    Choose(d.get(), kClave, 2026, 3);
    int runs = 0;
    SetRunExternalProgramHook([&](const std::vector<wxString>&) { return ++runs, 0; });
    EchoCapture echo;
    NO_DIALOG(SendCommand(d.get(), dlgEstadoCuenta::kPersonalizado));
    EXPECT_EQ(echo.Lines(),
              (Strings{"SELECT * FROM redo_ctatipoformato();", "SELECT * FROM redo_ctaxml(1,'MTZ000002',2026,3);"}));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(wxFileExists("estadocuenta.fdf"));
    ASSERT_EQ(OpenedDocuments(), std::vector<wxString>{"estadocuentaf.pdf"});
    EXPECT_TRUE(Contains(PdfInfo("estadocuentaf.pdf"), "(A4)"));
    const std::string text = PdfText("estadocuentaf.pdf");
    for (const char* part :
         {"ESTADO DE CUENTA", "PERIODO DEL 01/03/2026 AL 31/03/2026", "PEÑA RAMÍREZ JOSÉ LUIS", "AA AHORRO ORDINARIO",
          "SALDO ANTERIOR", "1,500.00", "400.00", "2,100.00", "SALDO FINAL", "PS PARTE SOCIAL"})
        EXPECT_TRUE(Contains(text, part)) << part << " in\n" << text;
}
