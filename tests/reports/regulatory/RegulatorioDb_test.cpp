// The regulatory parameters and the minimum catalogue R01 A-0111 on the trial-balance ledger: two branches,
// two years, the first closed, one cancelled entry.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "common/Text.h"
#include "reports/financial/BalanzaTestSupport.h"

namespace {

class RegulatorioDbTest : public BalanzaTest
{
protected:
    // The rows a query returns, one text a row, for the failure message.
    std::vector<std::string> Rows(const std::string& sql) const
    {
        std::vector<std::string> out;
        for (const auto& row : AdminRows(sql)) {
            std::string line;
            for (const auto& v : row) line += (line.empty() ? "" : "|") + v;
            out.push_back(line);
        }
        return out;
    }
};

} // namespace

TEST_F(RegulatorioDbTest, ParametersAreSeededAndReadSafely)
{
    EXPECT_EQ(AdminScalar("SELECT zclavefederacion() || '/' || zclaveentidad() || '/' || znivelentidad()"),
              "0001/290001/1");
    EXPECT_EQ(AdminScalar("SELECT zparametroregulatorio('claveentidad')"), "290001");
    // A value as the administrator may type it never carries a file separator or a line end.
    AdminExec("UPDATE parametrosistema SET valor = E' 29|00\\r\\n01 ' WHERE clave = 'claveentidad'");
    EXPECT_EQ(AdminScalar("SELECT zclaveentidad()"), "29 00  01");
    EXPECT_EQ(Refusal("SELECT zparametroregulatorio('burofmember');"),
              Latin1("Parámetro regulatorio desconocido: burofmember"));
}
