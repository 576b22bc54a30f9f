// The client-file report: its filters and the call they send, the rows each filter returns on the demo's
// history, "altasbajas.csv" byte for byte, "altasbajas.pdf" read back, and the faults it mends.
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <sstream>
#include "clients/ClienteFileSupport.h"
#include "clients/dlgAltasBajasGrid.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"
#include "support/SecondBranch.h"

namespace {

void SetDay(wxDatePickerCtrl* picker, int y, int m, int d)
{
    picker->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d), static_cast<wxDateTime::Month>(m - 1), y));
}

void Command(wxDialog& dlg, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&dlg);
    dlg.ProcessWindowEvent(event);
}

// One column of the grid, UTF-8.
std::vector<std::string> Column(dlgAltasBajasGrid& dlg, int col)
{
    std::vector<std::string> out;
    for (int r = 0; r < dlg.Report().Grid()->GetNumberRows(); ++r) out.push_back(Utf8(dlg.Report().Grid()->GetCellValue(r, col)));
    return out;
}

// The top (points) of the first word of a PDF page equal to the text; -1 when there is none.
double WordTop(const std::string& pdf, int page, const std::string& text)
{
    const std::string html = CommandOutput("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                           " '" + pdf + "' - 2>/dev/null");
    const std::regex word("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        if ((*it)[2] == text) return std::stod((*it)[1]);
    return -1;
}

class AltasBajasTest : public ClienteFileTest
{
protected:
    void SetUp() override
    {
        ClienteFileTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
        gRazonSocial = "CAJA POPULAR DE PRUEBA";
    }
    void TearDown() override
    {
        m_dir.reset();
        ClearOpenedDocuments();
        ClienteFileTest::TearDown();
    }

    // Files of 2031 of the test's own: a member, a legal person, and a member of 2030 who left in March 2031
    // (his log says so) because he died. No birth dates, so no age changes with the day the test runs.
    void AddFilesOf2031()
    {
        AdminExec(Latin1(u8R"SQL(
            INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                                 ocupacionid, coloniaid, municipioid, estadoid, clave, nombre, paterno, materno,
                                 razonsocial, curp, calle, noexterior, nointerior, codigopostal, sexo, fechasolicitud)
            VALUES (961, 1, 'ADM', 'ADM', 1, 2, 1, 2, 1, 1, 21, 'T31-000961', 'JOSÉ ÁNGEL', 'PEÑA', 'ÁLVAREZ', '',
                    'PEAJ800517HPLXLS01', 'AV. REFORMA', '12', '', 72000, 0, '2031-02-14'),
                   (962, 1, 'ADM', 'ADM', 2, 2, 3, NULL, 1, 1, 21, 'T31-000962', '', '', '',
                    'PAPELERÍA LA ÑANDÚ, S.A.', '', 'CALLE 3 SUR', '101', 'B', 72000, 0, '2031-03-01'),
                   (963, 1, 'ADM', 'ADM', 1, 3, 1, 2, 1, 1, 21, 'T30-000963', 'SEÁN', 'O''BRIEN', '', '',
                    '', 'CALLE 5 NORTE', '7', '', 0, 0, '2030-11-05');
            DELETE FROM logcliente WHERE clienteid = 963;
            INSERT INTO logcliente (clienteid, fechahora, serie, datos)
            SELECT 963, timestamp '2030-11-05 10:00', 'ADM', jsonb_set(to_jsonb(c), '{estatusclienteid}', '2')
            FROM cliente c WHERE c.clienteid = 963;
            INSERT INTO logcliente (clienteid, fechahora, serie, datos)
            SELECT 963, timestamp '2031-03-15 13:00', 'ADM', to_jsonb(c) FROM cliente c WHERE c.clienteid = 963;
            INSERT INTO clientebaja (clienteid, motivobajaid, fecha, serie) VALUES (963, 1, '2031-03-14', 'ADM'),
                                                                                    (963, 3, '2031-03-15', 'ADM');
        )SQL"));
    }

    // Chooses "<TODOS>" in every list and "<CONSOLIDADO>" as the branch, for a period.
    void AllOf(dlgAltasBajasGrid& dlg, int y1, int m1, int d1, int y2, int m2, int d2)
    {
        Choose(dlg.Sucursal(), 0);
        Choose(dlg.Promotor(), 0);
        Choose(dlg.Tipo(), 0);
        Choose(dlg.Estatus(), 0);
        Choose(dlg.Sexo(), 2);
        SetDay(dlg.FechaInicial(), y1, m1, d1);
        SetDay(dlg.FechaFinal(), y2, m2, d2);
    }

    std::unique_ptr<PrivateDirectory> m_dir;
};

} // namespace

// As it opens: the filters with their entries and nothing chosen, the tools, an empty grid of 13 columns.
TEST_F(AltasBajasTest, OpensWithItsFiltersAndAnEmptyGrid)
{
    EchoCapture echo;
    dlgAltasBajasGrid dlg(&owner);
    EXPECT_TRUE(echo.Lines().empty()) << "nothing is read until a refresh";
    EXPECT_EQ(Utf8(dlg.GetTitle()), "Reporte de expedientes");
    EXPECT_EQ(Items(dlg.Sucursal()), (std::vector<std::string>{"<CONSOLIDADO>", "MATRIZ"}));
    EXPECT_EQ(Text(dlg.Sucursal()), "MATRIZ");
    EXPECT_EQ(Items(dlg.Promotor()),
              (std::vector<std::string>{"<TODOS>", "ADM ADMINISTRADOR DEL SISTEMA", "CAJ CAJERA DE VENTANILLA",
                                        "CJA ERNESTO SALGADO ORTIZ", "GES MARTHA LUCÍA REYES CAMPOS"}));
    EXPECT_EQ(Items(dlg.Tipo()), (std::vector<std::string>{"<TODOS>", "SOCIO", "MENOR AHORRADOR", "USUARIO"}));
    EXPECT_EQ(Items(dlg.Estatus()), (std::vector<std::string>{"<TODOS>", "SOLICITUD", "SOCIO", "BAJA", "RECHAZADO"}));
    EXPECT_EQ(Items(dlg.Sexo()), (std::vector<std::string>{"MASCULINO", "FEMENINO", "<TODOS>"}));
    for (wxOwnerDrawnComboBox* list : {dlg.Promotor(), dlg.Tipo(), dlg.Estatus(), dlg.Sexo()}) {
        EXPECT_EQ(list->GetSelection(), -1);
        EXPECT_EQ(Text(list), "");
    }
    EXPECT_EQ(dlg.Sucursal()->GetId(), 10008);
    EXPECT_EQ(dlg.Estatus()->GetId(), 10009);
    EXPECT_EQ(dlg.Tipo()->GetId(), 10010);
    EXPECT_EQ(dlg.Promotor()->GetId(), 10011);
    EXPECT_EQ(dlg.Sexo()->GetId(), 10012);
    EXPECT_EQ(dlg.FechaInicial()->GetId(), 10013);
    EXPECT_EQ(dlg.FechaFinal()->GetId(), 10014);
    wxToolBar* tools = dlg.Report().ToolBar();
    EXPECT_EQ(Utf8(tools->FindById(10007)->GetLabel()), " F2-Actualizar");
    EXPECT_EQ(Utf8(tools->FindById(10005)->GetLabel()), " PDF");
    EXPECT_EQ(Utf8(tools->FindById(10006)->GetLabel()), " CSV");
    wxGrid* grid = dlg.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 13);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    const char* captions[] = {"Promotor", "Clave", "Nombre", "Dirección", "Fecha", "Tipo", "Estatus",
                              "Sexo", "MotivoBaja", "Curp", "Fecha Nac.", "Ocupacion", "Edad"};
    const int widths[] = {100, 100, 250, 300, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(Utf8(grid->GetColLabelValue(k)), captions[k]);
        EXPECT_EQ(grid->GetColSize(k), widths[k]) << k;
    }
    // A choice echoes its word and refreshes nothing.
    echo.Clear();
    Choose(dlg.Estatus(), 3);
    Choose(dlg.Promotor(), 1);
    Choose(dlg.Sexo(), 1);
    Choose(dlg.Tipo(), 1);
    Choose(dlg.Sucursal(), 0);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"AltasBajas", "Promotores", "Sexo", "Tipo", "Sucursal"}));
    EXPECT_EQ(grid->GetNumberRows(), 0);
}

// The echoed call: nothing chosen sends -1 and an empty promoter; "<TODOS>" everywhere sends 0, 0, 2 and
// "<TODOS>"; "<CONSOLIDADO>" branch 0 and the login branch its id; a promoter whose name holds blanks its serie.
TEST_F(AltasBajasTest, TheCallSentForEachChoice)
{
    dlgAltasBajasGrid dlg(&owner);
    SetDay(dlg.FechaInicial(), 2026, 6, 1);
    SetDay(dlg.FechaFinal(), 2026, 11, 30);
    struct Case
    {
        int sucursal, promotor, tipo, estatus, sexo; // -2: leave as it is
        const char* call;
    } cases[] = {
        {-2, -2, -2, -2, -2, "select * from rabrclientes(1,'2026-06-01', '2026-11-30',-1,-1, '',-1);"},
        {0, 0, 0, 0, 2, "select * from rabrclientes(0,'2026-06-01', '2026-11-30',0,0, '<TODOS>',2);"},
        {1, 3, 3, 4, 0, "select * from rabrclientes(1,'2026-06-01', '2026-11-30',3,4, 'CJA',0);"},
        {0, 1, 2, 1, 1, "select * from rabrclientes(0,'2026-06-01', '2026-11-30',2,1, 'ADM',1);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        if (c.sucursal > -2) Choose(dlg.Sucursal(), c.sucursal);
        if (c.promotor > -2) Choose(dlg.Promotor(), c.promotor);
        if (c.tipo > -2) Choose(dlg.Tipo(), c.tipo);
        if (c.estatus > -2) Choose(dlg.Estatus(), c.estatus);
        if (c.sexo > -2) Choose(dlg.Sexo(), c.sexo);
        EchoCapture echo;
        Command(dlg, 10007);
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", c.call, "Actualizando datos"}));
    }
}

// Each filter on the demo's history from June to November 2026: the files opened, and member 7, who left in
// September with his reason; the rows oldest first.
TEST_F(AltasBajasTest, EachFilterReturnsItsRowsOnTheDemoHistory)
{
    AddSecondBranch(m_dbName);
    AdminExec("UPDATE cliente SET sucursalid = 2 WHERE clienteid = 3; UPDATE cliente SET promotor = 'CJA' WHERE "
              "clienteid = 5");
    LoadCatalogSucursales();
    dlgAltasBajasGrid dlg(&owner);
    const std::string guadalupe = "HERNÁNDEZ LÓPEZ MARÍA GUADALUPE", pena = "PEÑA RAMÍREZ JOSÉ LUIS",
                      ana = "MARTÍNEZ SÁNCHEZ ANA ISABEL", torres = "TORRES VÁZQUEZ MIGUEL ÁNGEL",
                      obrien = "O'BRIEN GARCÍA PATRICK", abarrotes = "ABARROTES LA GUADALUPANA, S.A. DE C.V.";
    struct Case
    {
        const char* name;
        int sucursal, promotor, tipo, estatus, sexo;
        std::vector<std::string> rows;
    } cases[] = {
        {"everything", 0, 0, 0, 0, 2, {guadalupe, pena, ana, torres, obrien, abarrotes}},
        {"nothing chosen", 0, -1, -1, -1, -1, {guadalupe, pena, ana, torres, obrien, abarrotes}},
        {"the head office", 1, 0, 0, 0, 2, {guadalupe, ana, torres, obrien, abarrotes}},
        {"the second branch", 2, 0, 0, 0, 2, {pena}},
        {"men", 0, 0, 0, 0, 0, {pena, torres, obrien}},
        {"women", 0, 0, 0, 0, 1, {guadalupe, ana}},
        {"withdrawn", 0, 0, 0, 3, 2, {torres}},
        {"members", 0, 0, 0, 2, 2, {guadalupe, pena, ana, obrien, abarrotes}},
        {"applications", 0, 0, 0, 1, 2, {}},
        {"type SOCIO", 0, 0, 1, 0, 2, {guadalupe, pena, ana, torres, obrien, abarrotes}},
        {"type MENOR AHORRADOR", 0, 0, 2, 0, 2, {}},
        {"promoter CJA", 0, 3, 0, 0, 2, {obrien}},
        {"promoter ADM, men", 0, 1, 0, 0, 0, {pena, torres}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllOf(dlg, 2026, 6, 1, 2026, 11, 30);
        Choose(dlg.Sucursal(), c.sucursal);
        auto pick = [](wxOwnerDrawnComboBox* list, int item) {
            if (item >= 0) {
                Choose(list, item);
            } else {
                ShowChoiceText(list, wxString());
            }
        };
        pick(dlg.Promotor(), c.promotor);
        pick(dlg.Tipo(), c.tipo);
        pick(dlg.Estatus(), c.estatus);
        pick(dlg.Sexo(), c.sexo);
        NO_DIALOG(dlg.FillGrid());
        EXPECT_EQ(Column(dlg, 2), c.rows);
        EXPECT_EQ(dlg.Report().Rows().size(), c.rows.size());
    }

    // The withdrawal in full; an opening has no reason.
    AllOf(dlg, 2026, 9, 1, 2026, 9, 30);
    dlg.FillGrid();
    ASSERT_EQ(dlg.Report().Rows().size(), 1u);
    std::vector<std::string> row;
    for (int k = 0; k < 13; ++k) row.push_back(Utf8(dlg.Report().Grid()->GetCellValue(0, k)));
    const std::vector<std::string> expected = {
        "ADM", AdminScalar("SELECT clave FROM cliente WHERE clienteid = 7"), torres,
        "AV. INDEPENDENCIA 33, COL. " + Utf8(FromLatin1(AdminScalar("SELECT nombre FROM colonia WHERE coloniaid = 15"))) +
            ", " + Utf8(FromLatin1(AdminScalar("SELECT nombre FROM municipio WHERE municipioid = 4"))) + ", C.P. 74200",
        "18/09/2026", "SOCIO", "BAJA", "MASCULINO", "CAMBIO DE DOMICILIO", "TOVM700930HPLRZG02", "30/09/1970",
        Utf8(FromLatin1(AdminScalar("SELECT nombre FROM ocupacion WHERE ocupacionid = 35"))),
        AdminScalar("SELECT date_part('year', age(current_date, date '1970-09-30'))::integer")};
    EXPECT_EQ(row, expected);
    AllOf(dlg, 2026, 8, 1, 2026, 8, 31);
    dlg.FillGrid();
    EXPECT_EQ(Column(dlg, 8), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Column(dlg, 6), (std::vector<std::string>{"SOCIO", "SOCIO"}));
}

// A member saved as withdrawn for one reason, back as a member, then withdrawn for another, all in the file's
// window: each withdrawal row shows the reason given with it, the earlier first.
TEST_F(AltasBajasTest, EachWithdrawalShowsItsOwnReason)
{
    const std::string hoy =
        AdminScalar("SELECT to_char(current_date, 'YYYY MM DD') || to_char(current_date + 1, ' YYYY MM DD')");
    const std::vector<std::string> motivos = {"CAMBIO DE DOMICILIO", "", "FALLECIMIENTO"}; // "" re-joins
    for (const std::string& motivo : motivos) {
        SCOPED_TRACE(motivo);
        auto file = OpenStored(4);
        Choose(file->Estatus(), 0); // the one move the file offers
        if (!motivo.empty()) {
            int position = 0;
            for (auto it = CatalogoMotivoBaja.begin(); it != CatalogoMotivoBaja.end(); ++it, ++position)
                if (Utf8(FromLatin1(it->second.Descripcion)) == motivo) Choose(file->MotivoBaja(), position);
        }
        wxTEST_DIALOG(Command(*file, 10031), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
        ASSERT_EQ(file->GetReturnCode(), wxID_OK);
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM clientebaja WHERE clienteid = 4"), "2");

    dlgAltasBajasGrid dlg(&owner);
    std::istringstream dias(hoy); // today and tomorrow, so a save just before midnight is still in the period
    int y1, m1, d1, y2, m2, d2;
    dias >> y1 >> m1 >> d1 >> y2 >> m2 >> d2;
    AllOf(dlg, y1, m1, d1, y2, m2, d2);
    dlg.FillGrid();
    std::vector<std::string> bajas;
    for (int r = 0; r < dlg.Report().Grid()->GetNumberRows(); ++r)
        if (Utf8(dlg.Report().Grid()->GetCellValue(r, 2)) == "MARTÍNEZ SÁNCHEZ ANA ISABEL")
            bajas.push_back(Utf8(dlg.Report().Grid()->GetCellValue(r, 6)) + " " +
                            Utf8(dlg.Report().Grid()->GetCellValue(r, 8)));
    EXPECT_EQ(bajas, (std::vector<std::string>{"BAJA CAMBIO DE DOMICILIO", "BAJA FALLECIMIENTO"}));
}

// "altasbajas.csv": the header with "DIRECCIÓN" as the Latin-1 byte 0xD3, '|', CR LF, one line of 13 texts
// a row, Latin-1; before any refresh the header alone. The file is opened.
TEST_F(AltasBajasTest, TheCsvFileIsByteExact)
{
    AddFilesOf2031();
    dlgAltasBajasGrid dlg(&owner);
    EXPECT_TRUE(dlg.OnCSV());
    EXPECT_EQ(FileBytes("altasbajas.csv"), Golden("altasbajas-vacio.csv", "clients"));
    EXPECT_EQ(FileBytes("altasbajas.csv").substr(0, 30), "PROMOTOR|CLAVE|NOMBRE|DIRECCI\xD3");

    AllOf(dlg, 2031, 1, 1, 2031, 12, 31);
    Command(dlg, 10007);
    ASSERT_EQ(dlg.Report().Rows().size(), 3u);
    EchoCapture echo;
    Command(dlg, 10006);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Generar Archivo CSV"}));
    EXPECT_EQ(FileBytes("altasbajas.csv"), Golden("altasbajas.csv", "clients"));
    ASSERT_EQ(OpenedDocuments().size(), 2u);
    EXPECT_TRUE(OpenedDocuments()[1].EndsWith("altasbajas.csv"));
}

// "altasbajas.pdf": landscape letter, the title of the refresh that produced the rows, 60 rows a page with
// the column titles on each; the rule before the last row, none for a report of one row.
TEST_F(AltasBajasTest, ThePdfFile)
{
    AdminExec("INSERT INTO cliente (clienteid, sucursalid, promotor, personaid, estatusclienteid, tipoclienteid, "
              "clave, nombre, paterno, materno, fechasolicitud) "
              "SELECT 2000 + n, 1, 'ADM', 1, 2, 1, 'T32-' || lpad(n::text, 6, '0'), 'SOCIO' || n, 'PRUEBA', 'PDF', "
              "date '2032-01-01' + n FROM generate_series(1, 61) n");
    dlgAltasBajasGrid dlg(&owner);
    AllOf(dlg, 2032, 1, 1, 2032, 12, 31);
    dlg.FillGrid();
    ASSERT_EQ(dlg.Report().Rows().size(), 61u);
    // The filters changed after the refresh: the title keeps the refresh's.
    SetDay(dlg.FechaInicial(), 2031, 1, 1);
    Choose(dlg.Sucursal(), 1);
    Command(dlg, 10005);
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_TRUE(OpenedDocuments()[0].EndsWith("altasbajas.pdf"));
    const std::string info = PdfInfo("altasbajas.pdf");
    EXPECT_NE(info.find("792 x 612 pts (letter)"), std::string::npos) << info;
    EXPECT_EQ(PdfPages("altasbajas.pdf"), 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const std::string text = PdfText("altasbajas.pdf", page);
        EXPECT_NE(text.find("REPORTE DE EXPEDIENTES DEL 01/01/2032 AL 31/12/2032 - <CONSOLIDADO>"), std::string::npos)
            << text;
        for (const char* title : {"PROMOTOR", "CLAVE", "NOMBRE", "DIRECCIÓN", "FECHA", "TIPO", "ESTATUS", "SEXO",
                                  "MOTIVO BAJA"})
            EXPECT_NE(text.find(title), std::string::npos) << title;
        EXPECT_EQ(text.find("CURP"), std::string::npos) << "the PDF prints nine columns";
    }
    EXPECT_NE(PdfText("altasbajas.pdf", 1).find("T32-000060"), std::string::npos);
    EXPECT_EQ(PdfText("altasbajas.pdf", 1).find("T32-000061"), std::string::npos);
    EXPECT_NE(PdfText("altasbajas.pdf", 2).find("T32-000061"), std::string::npos);
    EXPECT_NE(PdfText("altasbajas.pdf", 2).find("02/03/2032"), std::string::npos) << "the date column";

    // Three rows: the last stands apart below a rule; one row: right under the titles, no rule.
    AllOf(dlg, 2032, 1, 1, 2032, 1, 4);
    dlg.FillGrid();
    ASSERT_EQ(dlg.Report().Rows().size(), 3u);
    dlg.OnPDF();
    const double r1 = WordTop("altasbajas.pdf", 1, "T32-000001"), r2 = WordTop("altasbajas.pdf", 1, "T32-000002"),
                 r3 = WordTop("altasbajas.pdf", 1, "T32-000003");
    ASSERT_GT(r1, 0);
    EXPECT_GT(r3 - r2, r2 - r1 + 4) << "2 mm (5.7 pt) of rule row before the last";
    AllOf(dlg, 2032, 1, 1, 2032, 1, 2);
    dlg.FillGrid();
    ASSERT_EQ(dlg.Report().Rows().size(), 1u);
    dlg.OnPDF();
    EXPECT_NEAR(WordTop("altasbajas.pdf", 1, "T32-000001"), r1, 0.1);
}

// Before any refresh the PDF has the page header alone and the CSV the header line.
TEST_F(AltasBajasTest, ExportsBeforeARefresh)
{
    dlgAltasBajasGrid dlg(&owner);
    SetDay(dlg.FechaInicial(), 2031, 3, 15);
    SetDay(dlg.FechaFinal(), 2031, 4, 16);
    EXPECT_TRUE(dlg.OnPDF());
    EXPECT_EQ(PdfPages("altasbajas.pdf"), 1);
    const std::string text = PdfText("altasbajas.pdf");
    EXPECT_NE(text.find("REPORTE DE EXPEDIENTES DEL 15/03/2031 AL 16/04/2031 - MATRIZ"), std::string::npos) << text;
    EXPECT_EQ(text.find("PROMOTOR"), std::string::npos);
    EXPECT_TRUE(dlg.OnCSV());
    EXPECT_EQ(FileBytes("altasbajas.csv"), Golden("altasbajas-vacio.csv", "clients"));
}

// A report query that fails shows the server's message and leaves nothing of an earlier refresh to export;
// a row whose date is empty shows a single blank; the period must run forwards.
TEST_F(AltasBajasTest, AFailedRefreshShowsTheServersMessage)
{
    AddFilesOf2031();
    dlgAltasBajasGrid dlg(&owner);
    AllOf(dlg, 2031, 1, 1, 2031, 12, 31);
    dlg.FillGrid();
    ASSERT_EQ(dlg.Report().Rows().size(), 3u);

    SetDay(dlg.FechaInicial(), 2032, 1, 1);
    wxTEST_DIALOG(dlg.FillGrid(), ExpectMessage("Error", "La fecha inicial no puede ser mayor que la final"));
    EXPECT_EQ(dlg.Report().Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(dlg.Report().Rows().empty());
    EXPECT_TRUE(dlg.OnCSV());
    EXPECT_EQ(FileBytes("altasbajas.csv"), Golden("altasbajas-vacio.csv", "clients"));

    AdminExec("CREATE FUNCTION zt_stub.rabrclientes(integer, text, text, integer, integer, text, integer) "
              "RETURNS TABLE (c0 text, c1 text, c2 text, c3 date, c4 text, c5 text, c6 text, c7 text, c8 text, "
              "c9 text, c10 text, c11 text, c12 text) LANGUAGE sql AS $$ SELECT 'K', 'N', 'D', NULL::date, 'T', "
              "'E', 'P', 'S', 'C', '', 'O', '', 'M' $$;");
    SetDay(dlg.FechaInicial(), 2031, 1, 1);
    dlg.FillGrid();
    ASSERT_EQ(dlg.Report().Rows().size(), 1u);
    EXPECT_EQ(Column(dlg, 4), std::vector<std::string>{" "});
    EXPECT_EQ(Column(dlg, 0), std::vector<std::string>{"P"});
    EXPECT_EQ(Column(dlg, 8), std::vector<std::string>{"M"});
}

// Return in the window echoes and refreshes nothing.
TEST_F(AltasBajasTest, ReturnEchoesAndRefreshesNothing)
{
    dlgAltasBajasGrid dlg(&owner);
    EchoCapture echo;
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_RETURN;
    dlg.ProcessWindowEvent(key);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"return presionado"});
    EXPECT_EQ(dlg.Report().Grid()->GetNumberRows(), 0);
}
