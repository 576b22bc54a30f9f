// The insurer's window and rprestamosaseguradora: the call as the minimum amount is typed (under a
// comma-decimal locale and with LC_NUMERIC=es_MX.UTF-8 in the environment too), a minimum that is no amount
// refused, "prestamosaseguradora.csv" byte for byte, and the beneficiaries' shares adding up to 100.
#include <gtest/gtest.h>
#include <clocale>
#include <cstdlib>
#include <map>
#include "common/Process.h"
#include "reports/loans/ExchangeTestSupport.h"
#include "reports/loans/dlgPrestamosAseguradora.h"
#include "support/CommaLocale.h"

namespace {

class AseguradoraTest : public ExchangeTest
{
};

std::string Call(const char* args) { return std::string("select * from rprestamosaseguradora(") + args + ");"; }

} // namespace

TEST_F(AseguradoraTest, TheCallOfEachMinimum)
{
    dlgPrestamosAseguradora d(nullptr);
    EXPECT_EQ(Utf8(d.GetTitle()), u8"Reporte de préstamos para aseguradora");
    EXPECT_EQ(Text(d.Monto()), "0.00");
    EXPECT_TRUE(d.Monto()->HasFlag(wxTE_RIGHT));
    EXPECT_EQ(d.Report().Grid()->GetNumberCols(), 18);
    Choose(d.Sucursal(), 0);
    ChooseDate(d.Fecha(), 2016, 3, 31);
    struct Case
    {
        const char* monto;
        std::string call;
    } cases[] = {{"0.00", Call("0, '2016-03-31', 0.000000")},
                 {"1,250.5", Call("0, '2016-03-31', 1250.500000")},
                 {"12.346", Call("0, '2016-03-31', 12.350000")},
                 {"", Call("0, '2016-03-31', 0.000000")},
                 {" 1,234,567.891 ", Call("0, '2016-03-31', 1234567.890000")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monto);
        d.Monto()->ChangeValue(c.monto);
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", c.call, "Actualizando datos"}));
    }
    d.Monto()->ChangeValue("1,250.5");
    {
        CommaDecimalLocale comma;
        ASSERT_TRUE(comma.Active());
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines()[1], Call("0, '2016-03-31', 1250.500000"));
    }
    {
        // The user's environment asks for a Spanish numeric locale; the process keeps "C".
        const char* before = std::getenv("LC_NUMERIC");
        const std::string saved = before ? before : "";
        setenv("LC_NUMERIC", "es_MX.UTF-8", 1);
        std::setlocale(LC_ALL, "");
        InitProcessLocale();
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines()[1], Call("0, '2016-03-31', 1250.500000"));
        if (before)
            setenv("LC_NUMERIC", saved.c_str(), 1);
        else
            unsetenv("LC_NUMERIC");
        InitProcessLocale();
    }
    // A minimum that does not read whole as an amount: the message, and nothing is asked of the database.
    for (const char* monto : {"abc", "12abc", "1.2.3", "--5"}) {
        SCOPED_TRACE(monto);
        d.Monto()->ChangeValue(monto);
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(&d, kActualizar),
                      ExpectMessage("Error", (u8"El monto mínimo \"" + std::string(monto) + u8"\" no es un importe válido").c_str()));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "Actualizando datos"}));
        EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    }
}

// 30 September 2026 on the fixed history: Muñoz's four loans outstanding, each with her three beneficiaries,
// whose thirds share 100 exactly; the header's accents as Latin-1 bytes; the minimum leaves the small loans out.
TEST_F(AseguradoraTest, TheFileOfTheDemosSeptember)
{
    KeepFixedHistory();
    AdminExec("UPDATE parametrosistema SET valor = 'POL-7781/' WHERE clave = 'aseguradorapoliza'");
    dlgPrestamosAseguradora d(nullptr);
    ChooseDate(d.Fecha(), 2026, 9, 30);
    NO_DIALOG(SendCommand(&d, kCsv));
    const std::string cabecera = FileBytes("prestamosaseguradora.csv");
    EXPECT_NE(cabecera.find("FOLIO P\xD3LIZA|"), std::string::npos);
    EXPECT_NE(cabecera.find("|G\xC9NERO|"), std::string::npos);
    EXPECT_NE(cabecera.find("|FECHA DE REGISTRO DEL C\xC9" "DITO|"), std::string::npos);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 12);
    NO_DIALOG(SendCommand(&d, kCsv));
    const std::string bytes = FileBytes("prestamosaseguradora.csv");
    ExpectGoldenFile(bytes, "reports/loans", "prestamosaseguradora.csv");
    for (const std::string& line : Lines(bytes)) EXPECT_EQ(Count(line, '|'), 17u) << line;

    d.Monto()->ChangeValue("10,000");
    NO_DIALOG(SendCommand(&d, kActualizar));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 6) << "the loans of 10,000.00 and 15,000.00";
}

// On the whole demo at several dates: per loan the shares add up to exactly 100 when there are beneficiaries,
// and every loan outstanding with an amount of at least the minimum is there.
TEST_F(AseguradoraTest, TheSharesAddUpTo100)
{
    for (const char* fecha : {"2026-08-31", "2026-09-30", "2026-11-30"}) {
        SCOPED_TRACE(fecha);
        const std::vector<Strings> rows = Rows(std::string("select * from rprestamosaseguradora(0, '") + fecha + "', 0);");
        std::map<std::string, long long> porPrestamo;
        std::map<std::string, int> conBeneficiario;
        for (const Strings& r : rows) {
            ASSERT_EQ(r.size(), 18u);
            for (const std::string& v : r) EXPECT_EQ(v.find_first_of("|\r\n"), std::string::npos) << v;
            porPrestamo[r[0]] += r[17].empty() ? 0 : std::llround(std::stod(r[17]) * 100);
            conBeneficiario[r[0]] += r[17].empty() ? 0 : 1;
        }
        for (const auto& [folio, total] : porPrestamo) {
            if (conBeneficiario[folio] > 0) {
                EXPECT_EQ(total, 10000) << folio;
            }
        }
        EXPECT_EQ(std::to_string(porPrestamo.size()),
                  AdminScalar(std::string("SELECT count(*) FROM cartera_al('") + fecha + "', 0) WHERE estatus IN (3, 4)"));
    }
    EXPECT_GT(Rows("select * from rprestamosaseguradora(0, '2026-09-30', 0);").size(),
              Rows("select * from rprestamosaseguradora(0, '2026-09-30', 10000);").size());
}
