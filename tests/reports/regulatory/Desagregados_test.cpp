// The windows of R04 C-0451, R08 B-0821 and R09 C-0922: their frame (title, ids, columns, help), the call as
// the Part writes it, the file's header and fixed field count whatever the function returns, the clear
// message for a bad period, and the files of the fixed history byte for byte.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "common/Help.h"
#include "reports/regulatory/DesagregadoTestSupport.h"
#include "reports/regulatory/dlgR04C0451.h"
#include "reports/regulatory/dlgR08B0821.h"
#include "reports/regulatory/dlgR09C0922.h"

namespace {

const char* const kR04Header =
    "PERIODO|CLAVE DE LA FEDERACION|CLAVE DE LA ENTIDAD|CLAVE DE NIVEL DE LA ENTIDAD|SUBREPORTE|NUMERO DE SECUENCIA|"
    "NOMBRE/RAZON SOCIAL|NUMERO DE DEUDOR|NUMERO DEL CREDITO|PERSONA|RFC|CLASIFICACION CONTABLE|"
    "MONTO DEL CREDITO OTORGADO|RESPONSABILIDAD TOTAL A LA FECHA|FECHA DE DISPOSICION|FECHA DE VENCIMIENTO|"
    "FORMA DE AMORTIZACION|TASA ORDINARIA ANUAL|INTERESES DEVENGADOS NO COBRADOS|"
    "INTERESES DEVENGADOS NO COBRADOS EN CUENTAS DE ORDEN|INTERESES REFINANCIADOS O CAPITALIZADOS|"
    "SITUACION DEL CREDITO|NUMERO DE REESTRUCTURAS O RENOVACIONES|"
    "CALIFICACION POR OPERACION METODOLOGIA CNBV (PARTE CUBIERTA)|"
    "CALIFICAICION POR OPERACION METODOLOGIA CNBV (PARTE EXPUESTA)|ESTIMACIONES PREVENTIVAS (PARTE CUBIERTA)|"
    "ESTIMACIONES PREVENTIVAS (PARTE EXPUESTA)|ESTIMACIONES PREVENTIVAS TOTALES|PORCENTAJE QUE GARANTIZA EL AVAL|"
    "VALOR GARANTIAS|FECHA DE VALUACION DE LA GARANTIA|GRADO DE PRELACION DE LA GARANTIA|ACREDITADO RELACIONADO|"
    "TIPO DE ACREDITADO RELACIONADO|NUMERO DE DIAS DE MORA|RECIPROCIDAD ";
const char* const kR08Header =
    "PERIODO|CLAVE DE LA FEDERACION|CLAVE DE LA ENTIDAD|CLAVE DE NIVEL DE LA ENTIDAD|SUBREPORTE|NUMERO DE SECUENCIA|"
    "CLASIFICACION CONTABLE|LOCALIDAD|NUMERO DE CUENTAS O CONTRATOS|MONTO DE LOS DEPOSITOS ";
const char* const kR09Header =
    "PERIODO|CLAVE DE LA FEDERACION|CLAVE DE LA ENTIDAD|CLAVE DE NIVEL DE LA ENTIDAD|SUBREPORTE|NUMERO DE SECUENCIA|"
    "CLASIFICACION CONTABLE|NOMBRE|PUESTO|TIPO DE PERCEPCION|DESCRIPCION|DATO ";

// One of the three windows, as the tests drive it.
struct Window
{
    const char* function;
    const char* file;
    const char* title;   // UTF-8
    const char* header;
    int columns;
    wxSize grid;
    std::vector<const char*> captions; // a few, by position
    std::function<wxDialog*()> make;
};

struct Opened
{
    std::unique_ptr<wxDialog> dialog;
    ReportDialogFrame* report;
    wxTextCtrl* ejercicio;
    wxTextCtrl* periodo;
};

Opened Open(const Window& w)
{
    Opened o;
    o.dialog.reset(w.make());
    if (auto* d = dynamic_cast<dlgR04C0451*>(o.dialog.get())) {
        o.report = &d->Report();
        o.ejercicio = d->Ejercicio();
        o.periodo = d->Periodo();
    } else if (auto* d8 = dynamic_cast<dlgR08B0821*>(o.dialog.get())) {
        o.report = &d8->Report();
        o.ejercicio = d8->Ejercicio();
        o.periodo = d8->Periodo();
    } else {
        auto* d9 = static_cast<dlgR09C0922*>(o.dialog.get());
        o.report = &d9->Report();
        o.ejercicio = d9->Ejercicio();
        o.periodo = d9->Periodo();
    }
    return o;
}

const std::vector<Window>& Windows()
{
    static const std::vector<Window> windows = {
        {"r04c0451", "r04c0451.csv", "R04C0451 Desagregado de creditos para el consumo, la vivienda y comerciales",
         kR04Header, 36, wxSize(1130, 400),
         {"Periodo", "Numero de credito", "Calificacion por operacion metodologia CMNBV (Parte expuesta",
          "Porcentaje que garantia el aval", "Tipo de acreditato relacionado", "Reciprocidad"},
         [] { return new dlgR04C0451(nullptr); }},
        {"r08b0821", "r08b0821.csv", u8"R08B0821 Captación tradicional por localidad", kR08Header, 10,
         wxSize(1030, 400), {"Periodo", "Localidad", "Numero de cuentas o contratos", "Monto de los depositos"},
         [] { return new dlgR08B0821(nullptr); }},
        {"r09c0922", "r09c0922.csv", u8"R09C0922 Desagregado de gastos y promoción por localidad", kR09Header, 12,
         wxSize(1030, 400), {"Periodo", "Nombre", "Puesto", u8"Tipo de percepción", u8"Descripción", "Dato"},
         [] { return new dlgR09C0922(nullptr); }},
    };
    return windows;
}

class DesagregadosTest : public DesagregadoTest
{
protected:
    void SetUp() override
    {
        DesagregadoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gNombreSucursal = "MATRIZ";
    }
    // A stand-in for a function that returns two rows of three columns, one of them holding a '|'.
    void StubShortRows(const char* function) const
    {
        Stub(std::string(function) + "(integer, integer, integer) RETURNS TABLE (a text, b text, c text) "
                                     "LANGUAGE sql AS $$ VALUES ('202603', 'X|Y', '1'), ('202603', '', '2') $$;");
    }
};

} // namespace

// The frame of each window (F1 asks for topic 263), the file before any refresh (its header alone), and the header's own bytes.
TEST_F(DesagregadosTest, FrameAndHeaderBeforeAnyRefresh)
{
    for (const Window& w : Windows()) {
        SCOPED_TRACE(w.function);
        Opened o = Open(w);
        EXPECT_EQ(Utf8(o.dialog->GetTitle()), w.title);
        wxGrid* grid = o.report->Grid();
        EXPECT_EQ(grid->GetNumberCols(), w.columns);
        EXPECT_EQ(grid->GetNumberRows(), 0);
        for (int c = 0; c < w.columns; ++c) EXPECT_EQ(grid->GetColSize(c), 100) << c;
        for (const char* caption : w.captions) {
            bool found = false;
            for (int c = 0; c < w.columns; ++c) found = found || Utf8(grid->GetColLabelValue(c)) == caption;
            EXPECT_TRUE(found) << caption;
        }
        EXPECT_EQ(o.report->ToolBar()->GetToolsCount(), 3u); // refresh, a separator, CSV
        EXPECT_NE(o.report->ToolBar()->FindById(10007), nullptr);
        EXPECT_NE(o.report->ToolBar()->FindById(10006), nullptr);
        EXPECT_EQ(o.report->ToolBar()->FindById(10005), nullptr);
        EXPECT_EQ(o.report->BranchChoice()->GetId(), 10008);
        EXPECT_EQ(Utf8(o.report->BranchChoice()->GetValue()), "MATRIZ");
        ShowHelpTopic(0);
        NO_DIALOG(SendCommand(o.dialog.get(), kAyuda));
        EXPECT_EQ(LastHelpTopic(), 263);
        EXPECT_EQ(o.ejercicio->GetId(), 10004);
        EXPECT_EQ(o.periodo->GetId(), 10004);
        {
            EchoCapture echo;
            NO_DIALOG(SendCommand(o.dialog.get(), kCsv));
            EXPECT_TRUE(echo.Lines().empty());
        }
        EXPECT_EQ(FileBytes(w.file), std::string(w.header) + "\r\n");
        EXPECT_EQ(std::string(w.header).back(), ' ');
        EXPECT_EQ(Count(w.header, '|'), static_cast<size_t>(w.columns - 1));
        ASSERT_EQ(OpenedDocuments().size(), 1u);
        EXPECT_TRUE(OpenedDocuments()[0].EndsWith(w.file));
        ClearOpenedDocuments();
    }
    EXPECT_EQ(std::string(kR04Header).size(), 981u);
    EXPECT_NE(std::string(kR04Header).find("CALIFICAICION"), std::string::npos);
}

// The call as the Part writes it ("<CONSOLIDADO>", a period typed as 03 sent as 3), then F1's topic; every line
// of the file carries the window's fields, whatever the function returns; a '|' is written as it came.
TEST_F(DesagregadosTest, TheCallAndFixedFieldCounts)
{
    for (const Window& w : Windows()) {
        SCOPED_TRACE(w.function);
        StubShortRows(w.function);
        Opened o = Open(w);
        PickEntry(o.report->BranchChoice(), 0);
        o.ejercicio->ChangeValue("2016");
        o.periodo->ChangeValue("03");
        {
            EchoCapture echo;
            NO_DIALOG(SendCommand(o.dialog.get(), kActualizar));
            EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid",
                                                              std::string("select * from ") + w.function + "(0, 2016, 3);",
                                                              "Actualizando datos"}));
        }
        wxGrid* grid = o.report->Grid();
        ASSERT_EQ(grid->GetNumberRows(), 2);
        EXPECT_EQ(Utf8(grid->GetCellValue(0, 1)), "X|Y");
        EXPECT_EQ(Utf8(grid->GetCellValue(1, 2)), "2");
        EXPECT_EQ(Utf8(grid->GetCellValue(1, w.columns - 1)), "");
        NO_DIALOG(SendCommand(o.dialog.get(), kCsv));
        const std::vector<std::string> lines = Lines(FileBytes(w.file));
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], w.header);
        EXPECT_EQ(lines[1], "202603|X|Y|1" + std::string(w.columns - 3, '|'));
        EXPECT_EQ(Count(lines[2], '|'), static_cast<size_t>(w.columns - 1));
        // Another choice, another call: the login branch, no year at all.
        ShowChoiceText(o.report->BranchChoice(), "MATRIZ");
        o.ejercicio->ChangeValue("");
        o.periodo->ChangeValue("12");
        EchoCapture echo;
        NO_DIALOG(SendCommand(o.dialog.get(), kActualizar));
        ASSERT_GE(echo.Lines().size(), 2u);
        EXPECT_EQ(echo.Lines()[1], std::string("select * from ") + w.function + "(1, 0, 12);");
        AdminExec(std::string("DROP FUNCTION zt_stub.") + w.function + "(integer, integer, integer);");
    }
}

// A bad period gives the server's clear message; the rows of the refresh before are gone and the file holds
// its header alone.
TEST_F(DesagregadosTest, BadPeriodShowsTheMessageAndEmptiesTheRows)
{
    for (const Window& w : Windows()) {
        SCOPED_TRACE(w.function);
        StubShortRows(w.function);
        Opened o = Open(w);
        NO_DIALOG(SendCommand(o.dialog.get(), kActualizar));
        ASSERT_EQ(o.report->Grid()->GetNumberRows(), 2);
        AdminExec(std::string("DROP FUNCTION zt_stub.") + w.function + "(integer, integer, integer);");
        o.ejercicio->ChangeValue("2026");
        o.periodo->ChangeValue("14");
        wxTEST_DIALOG(SendCommand(o.dialog.get(), kActualizar), ExpectMessage("Error", u8"Periodo inválido: 14"));
        EXPECT_EQ(o.report->Grid()->GetNumberRows(), 0);
        NO_DIALOG(SendCommand(o.dialog.get(), kCsv));
        EXPECT_EQ(FileBytes(w.file), std::string(w.header) + "\r\n");
    }
}

// The fixed history's files: the second branch's loans at 30 November 2026 and its deposits at 30 September;
// the head office's expenses of June 2026, the rent naming its landlord.
TEST_F(DesagregadosTest, FilesOfTheFixedHistory)
{
    KeepFixedHistoryOnSecondBranch();
    AdminExec("UPDATE gastoregulatorio SET nombre = 'INMOBILIARIA DEL CENTRO', puesto = 'ARRENDADOR' "
              "WHERE cuenta = '540103';");
    const struct
    {
        size_t window;
        int branchEntry; // in the choice: 1 MATRIZ, 2 TEHUACÁN
        const char* ejercicio;
        const char* periodo;
        size_t rows;
    } cases[] = {{0, 2, "2026", "11", 3}, {1, 2, "2026", "9", 2}, {2, 1, "2026", "06", 3}};
    for (const auto& c : cases) {
        const Window& w = Windows()[c.window];
        SCOPED_TRACE(w.function);
        Opened o = Open(w);
        PickEntry(o.report->BranchChoice(), c.branchEntry);
        o.ejercicio->ChangeValue(c.ejercicio);
        o.periodo->ChangeValue(c.periodo);
        NO_DIALOG(SendCommand(o.dialog.get(), kActualizar));
        EXPECT_EQ(static_cast<size_t>(o.report->Grid()->GetNumberRows()), c.rows);
        NO_DIALOG(SendCommand(o.dialog.get(), kCsv));
        const std::string bytes = FileBytes(w.file);
        ExpectGoldenFile(bytes, "reports/regulatory", w.file);
        const std::vector<std::string> lines = Lines(bytes);
        ASSERT_EQ(lines.size(), c.rows + 1);
        for (const std::string& line : lines) EXPECT_EQ(Count(line, '|'), static_cast<size_t>(w.columns - 1)) << line;
    }
}
