// Test support of the exchange files: the report windows' session (reports/portfolio/ConsultaTestSupport.h,
// with the invariants after each test), and a branch 1 that holds only the demo's fixed history for them:
// María de Lourdes Muñoz Ávila, her four loans of 2026, her beneficiaries and her funded loan, and Óscar
// Ortega Luna, whose given names carry a comma. Everyone else moves to a second branch, so that what the
// demo dates from the install day never reaches a golden file.
#pragma once
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "support/Golden.h"
#include "support/SecondBranch.h"

class ExchangeTest : public ConsultaTest
{
protected:
    static constexpr int kActualizar = 10007, kCsv = 10006;

    void KeepFixedHistory()
    {
        AddSecondBranch(m_dbName);
        AdminExec("UPDATE cliente SET sucursalid = 2 WHERE clienteid > 1 "
                  "AND curp NOT IN ('MUAL800915MPLXVR05', 'OELO790304HPLRNS02');"
                  "INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid) SELECT DISTINCT 2, "
                  "s.nosolicitud, s.grupoid, s.clienteid FROM solicitudprestamo s JOIN prestamo p ON p.sucursalid = "
                  "s.sucursalid AND p.nosolicitud = s.nosolicitud WHERE p.clienteid IN (SELECT clienteid FROM cliente "
                  "WHERE sucursalid = 2) ON CONFLICT DO NOTHING;"
                  "UPDATE prestamo SET sucursalid = 2 WHERE clienteid IN (SELECT clienteid FROM cliente "
                  "WHERE sucursalid = 2);");
    }
    // The lines of a file, without their CR LF ends.
    static std::vector<std::string> Lines(const std::string& bytes)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
        return lines;
    }
    static size_t Count(const std::string& line, char c) { return static_cast<size_t>(std::count(line.begin(), line.end(), c)); }
};
