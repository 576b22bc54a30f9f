// The Patmir window and rpatmir: the window as it opens, its call, "patmir.csv" byte for byte on the demo's
// fixed history (a name with a comma gives no extra field, the loan's id never shown nor written), and the
// member rows against the loans and contracts they come from, in each branch's file after a member moves.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include "reports/loans/ExchangeTestSupport.h"
#include "reports/loans/dlgRPatmir.h"

namespace {

class PatmirTest : public ExchangeTest
{
};

const char* const kCabecera =
    "CVE_SACPYC,CVE_PA,ID_SOCIO,NUM_IDE,APE_NOM,FEC_NAC,SEXO,FEC_INS,IND,POBOX,DIR_NOM,CVE_LOC,NOM_LOC,CVE_MUN,"
    "NOM_MUN,CVE_EST,NUM_EST,CAP_REQ,CAP_ACU,SLD_AV,SLD_DPF,SLD_CRT,SLD_REG,FEC_INI_CRE,FEC_VEN_CRE,MTO_CRE,"
    "FEC_REM_NAC,SLD_REM_NAC,FEC_REM_INT,SLD_REM_INT,FEC_INI_SEG_VIDA,FEC_VEN_SEG_VIDA,SUM_ASEG,VAL_PRIMA_SEG_VIDA,"
    "FEC_INI_OTROS_SEG,FEC_VEN_OTROS_SEG,SUM_ASEG_OTROS_SEG,VAL_PRIMA_OTROS_ASEG,REG_SERV,FEC_COR,TIP_TEC\r\n";

} // namespace

TEST_F(PatmirTest, OpensEmptyAndWritesTheHeaderAlone)
{
    EchoCapture echo;
    dlgRPatmir d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte patmir");
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 41);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(16)), "Nom_est");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(40)), "Tip_tec");
    EXPECT_EQ(d.Report().ToolBar()->FindById(10005), nullptr) << "no PDF";
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_TRUE(echo.Lines().empty()) << "the file is written without a line";
    EXPECT_EQ(FileBytes("patmir.csv"), kCabecera);
}

// September 2026 on the fixed history: Muñoz once per loan of the range (three outstanding at its end and one
// delivered in it), Ortega once with the loan fields empty and his name without its comma; 40 commas a line.
TEST_F(PatmirTest, TheFileOfTheDemosSeptember)
{
    KeepFixedHistory();
    dlgRPatmir d(nullptr);
    ChooseDate(d.FechaInicial(), 2026, 9, 1);
    ChooseDate(d.FechaFinal(), 2026, 9, 30);
    EchoCapture echo;
    NO_DIALOG(SendCommand(&d, kActualizar));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "select * from rpatmir(1, '2026-09-01', '2026-09-30' );",
                                                      "Actualizando datos"}));
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 5);
    EXPECT_EQ(HorizontalAlignment(grid, 0, 6), wxALIGN_RIGHT) << "Sexo";
    EXPECT_FALSE(grid->IsEditable());
    const ReportRowStore& rows = d.Report().Rows();
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(rows[0].size(), 42u);
    const std::string prestamo = AdminScalar("SELECT min(prestamoid) FROM prestamo p JOIN cliente c USING (clienteid) "
                                             "WHERE c.curp = 'MUAL800915MPLXVR05'");
    EXPECT_EQ(Utf8(rows[0][41]), prestamo) << "the loan's id is kept with the row";
    NO_DIALOG(SendCommand(&d, kCsv));
    const std::string bytes = FileBytes("patmir.csv");
    ExpectGoldenFile(bytes, "reports/loans", "patmir.csv");
    for (const std::string& line : Lines(bytes)) EXPECT_EQ(Count(line, ','), 40u) << line;
    EXPECT_NE(bytes.find("ORTEGA LUNA \xD3SCAR JR.,"), std::string::npos);
}

// On the whole demo: no value holds a comma or a line break; a member at the end of the range (the last state of
// his change log by then, or the first one of a file captured later) with loans has one row per loan of the
// range and one without gets one row of empty loan fields; the balances are those of the contracts' movements
// up to the end of the range.
TEST_F(PatmirTest, TheRowsAgainstTheirSources)
{
    const std::vector<Strings> rows = Rows("select * from rpatmir(0, '2026-09-01', '2026-11-30');");
    ASSERT_FALSE(rows.empty());
    for (const Strings& r : rows) {
        ASSERT_EQ(r.size(), 42u);
        for (const std::string& v : r) EXPECT_EQ(v.find_first_of(",\r\n"), std::string::npos) << v;
        EXPECT_EQ(r[39], "30/11/2026");
        EXPECT_EQ(r[41].empty(), r[25].empty());
    }
    const std::string porSocio = AdminScalar(
        "SELECT string_agg(c.clave || ':' || (SELECT count(*) FROM cartera_al('2026-11-30', 0) k WHERE k.clienteid = "
        "c.clienteid AND (k.estatus IN (3, 4) OR k.fechaentrega BETWEEN '2026-09-01' AND '2026-11-30')), ' ' ORDER BY "
        "c.clave) FROM cliente c WHERE c.clienteid > 1 AND coalesce(c.fechasolicitud, c.fechaalta::date) <= "
        "'2026-11-30' AND coalesce((SELECT g.datos->>'estatusclienteid' FROM logcliente g WHERE g.clienteid = "
        "c.clienteid AND g.fechahora < '2026-12-01' ORDER BY g.logclienteid DESC LIMIT 1), (SELECT "
        "g.datos->>'estatusclienteid' FROM logcliente g WHERE g.clienteid = c.clienteid ORDER BY g.logclienteid "
        "LIMIT 1)) = '2'");
    std::map<std::string, int> cuenta;
    for (const Strings& r : rows) ++cuenta[r[2]];
    std::string visto;
    for (const auto& [clave, n] : cuenta) visto += (visto.empty() ? "" : " ") + clave + ":" + std::to_string(n);
    std::string esperado;
    for (std::string item, s = porSocio + " "; !s.empty(); s.erase(0, s.find(' ') + 1)) {
        item = s.substr(0, s.find(' '));
        const std::string clave = item.substr(0, item.find(':'));
        const int n = std::stoi(item.substr(item.find(':') + 1));
        esperado += (esperado.empty() ? "" : " ") + clave + ":" + std::to_string(std::max(n, 1));
    }
    EXPECT_EQ(visto, esperado);
    const std::string ahorro = AdminScalar(
        "SELECT to_char(coalesce(sum(m.importe), 0), 'FM9999999999990.00') FROM movimientocontrato m JOIN contrato k "
        "USING (contratoid) JOIN productop p USING (productopid) JOIN cliente c ON c.clienteid = k.clienteid WHERE "
        "c.curp = 'MUAL800915MPLXVR05' AND p.clasificacionproductoid = 1 AND m.fecha <= '2026-11-30'");
    for (const Strings& r : rows) {
        if (r[3] == "MUAL800915MPLXVR05") {
            EXPECT_EQ(r[19], ahorro);
        }
    }
}

// Who is a member is judged at the end of the range, from the change log: a member who leaves afterwards keeps
// his rows, loans and balances in a past range's file; one who leaves on its last day, or an applicant admitted
// afterwards, is not in it; one who left in the range and came back before its end is.
TEST_F(PatmirTest, MembersAsTheyStoodAtTheEndOfTheRange)
{
    const std::string archivo = "select * from rpatmir(0, '2026-09-01', '2026-11-30');";
    auto filas = [](const std::vector<Strings>& rows, const std::string& curp) {
        std::vector<Strings> out;
        for (const Strings& r : rows)
            if (r[3] == curp) out.push_back(r);
        return out;
    };
    struct Case
    {
        const char* what;
        const char* curp;
        const char* change; // the SET list of the status change
        const char* when;   // the time its state was stored
        bool listed;
    } cases[] = {
        {"withdrawn after the end, owing loans then", "MUAL800915MPLXVR05", "estatusclienteid = 3", "2026-12-02 10:00",
         true},
        {"withdrawn on the last day", "MASA801102MPLRNN01", "estatusclienteid = 3", "2026-11-30 18:00", false},
        {"an applicant admitted after the end", "HELM920708MPLRPR07", "estatusclienteid = 2, clave = 'MTZ000019'",
         "2026-12-02 10:00", false},
        {"withdrawn in September, back before the end", "TOVM700930HPLRZG02", "estatusclienteid = 2",
         "2026-11-20 10:00", true},
    };
    const std::vector<Strings> antes = Rows(archivo);
    for (const Case& k : cases) {
        AdminExec(std::string("UPDATE cliente SET ") + k.change + " WHERE curp = '" + k.curp + "';"
                  "UPDATE logcliente SET fechahora = '" + k.when + "' WHERE logclienteid = (SELECT max(g.logclienteid) "
                  "FROM logcliente g JOIN cliente c USING (clienteid) WHERE c.curp = '" + k.curp + "')");
    }
    const std::vector<Strings> despues = Rows(archivo);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<Strings> suyas = filas(despues, k.curp);
        EXPECT_EQ(!suyas.empty(), k.listed);
        if (k.listed && !filas(antes, k.curp).empty()) {
            EXPECT_EQ(suyas, filas(antes, k.curp)) << "as before he left";
        }
    }
    ASSERT_EQ(filas(despues, "MUAL800915MPLXVR05").size(), 3u);
    for (const Strings& r : filas(despues, "MUAL800915MPLXVR05")) EXPECT_FALSE(r[21].empty()) << "the loan's balance";
}

// The term balance at the end of a range is what her investments held then: 20,000.00 funded at the till 30 days
// ago and its funding cancelled today, left waiting or funded again today (which moves its dates to today). Her
// rows of the range ending yesterday carry it before and after.
TEST_F(PatmirTest, AnInvestmentFundedAgainAfterTheRangeKeepsItsBalanceInIt)
{
    const std::string archivo = "select * from rpatmir(0, (current_date - 40)::text, (current_date - 1)::text);";
    const std::string cliente = AdminScalar("SELECT clienteid FROM cliente WHERE curp = 'MUAL800915MPLXVR05'");
    const std::string hoy = AdminScalar("SELECT current_date::text");
    const std::string fondeo = AdminScalar("SELECT (current_date - 30)::text");
    // Her term balances in the file, one per row.
    const auto dpf = [&] {
        Strings out;
        for (const Strings& r : Rows(archivo))
            if (r[3] == "MUAL800915MPLXVR05") out.push_back(r[20]);
        return out;
    };
    for (const bool otraVez : {false, true}) {
        SCOPED_TRACE(otraVez ? "funded again today" : "waiting again");
        const std::string id = AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, " + cliente + ", 'ADM', 0, 0, '" +
                                           fondeo + "', (date '" + fondeo + "' + 90)::text, 20000, 7.25, 1, '', 0, 0, "
                                           "0, 4)");
        const auto fondea = [&](const std::string& dia) {
            AdminScalar("SELECT fdeposito(ztransaccionsiguiente(1), " + cliente + ", 0, " + id + ", 'ADM', '" + dia +
                        "', 'PF', 20000, 20000, 'DEPOSITO DE INVERSION')");
        };
        const Strings sinElla = dpf();
        ASSERT_FALSE(sinElla.empty());
        fondea(fondeo);
        const Strings antes = dpf();
        ASSERT_EQ(antes.size(), sinElla.size());
        EXPECT_NEAR(std::stod(antes[0]) - std::stod(sinElla[0]), 20000, 0.001);
        AdminScalar("SELECT fcancelafolio(current_date::text, 'ADM', f.folio, 'ERROR DE CAPTURA', 'ADM') "
                    "FROM movimientocontrato m JOIN folio f ON f.folioid = m.folioid "
                    "WHERE m.tipo = 'INV' AND m.contratoid = " + id);
        if (otraVez) {
            fondea(hoy);
            ASSERT_EQ(AdminScalar("SELECT fechacontrato = current_date FROM contrato WHERE contratoid = " + id), "t");
        }
        EXPECT_EQ(dpf(), antes);
    }
}

// María de Lourdes Muñoz Ávila's file moves to a second branch: her loans of the head office stay in the head
// office's file, on her row (so they are still in some branch's file), the new branch lists her without loans,
// and the consolidated file does not change.
TEST_F(PatmirTest, AMovedMembersLoansStayInTheFileOfTheirBranch)
{
    AddSecondBranch(m_dbName);
    // The loan ids of her rows in a branch's file, empty for a row without a loan.
    auto prestamos = [](int sucursal) {
        Strings ids;
        for (const Strings& r : Rows("select * from rpatmir(" + std::to_string(sucursal) + ", '2026-09-01', '2026-09-30' );"))
            if (r[3] == "MUAL800915MPLXVR05") ids.push_back(r[41]);
        return ids;
    };
    const Strings matriz = prestamos(1), consolidado = prestamos(0);
    ASSERT_EQ(matriz.size(), 4u);
    EXPECT_EQ(std::count(matriz.begin(), matriz.end(), ""), 0);
    EXPECT_TRUE(prestamos(SecondBranch::SucursalID).empty());

    AdminExec("UPDATE cliente SET sucursalid = " + std::to_string(SecondBranch::SucursalID) +
              " WHERE curp = 'MUAL800915MPLXVR05'");
    EXPECT_EQ(prestamos(1), matriz);
    EXPECT_EQ(prestamos(SecondBranch::SucursalID), Strings{""});
    EXPECT_EQ(prestamos(0), consolidado);
}

// The social share required of a member is his branch's "Monto Parte Social", the amount the share report measures
// a share against, whatever the share product's opening amount: each branch's members carry their own.
TEST_F(PatmirTest, TheRequiredShareIsThatOfTheMembersBranch)
{
    AddSecondBranch(m_dbName);
    AdminExec("UPDATE cliente SET sucursalid = " + std::to_string(SecondBranch::SucursalID) +
              " WHERE curp = 'MUAL800915MPLXVR05'");
    struct Case
    {
        const char* montoInicial; // of the share product
        const char* matriz;
        const char* segunda;
    } cases[] = {
        {"500", "1000.00", "750.00"},
        {"0", "250.00", "0.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.montoInicial);
        AdminExec(std::string("UPDATE productop SET montoinicial = ") + k.montoInicial +
                  " WHERE clasificacionproductoid = 3;"
                  "UPDATE sucursal SET montopartesocial = " + k.matriz + " WHERE sucursalid = 1;"
                  "UPDATE sucursal SET montopartesocial = " + k.segunda + " WHERE sucursalid = " +
                  std::to_string(SecondBranch::SucursalID));
        std::map<std::string, std::set<std::string>> requerido;
        for (const Strings& r : Rows("select * from rpatmir(0, '2026-09-01', '2026-11-30');"))
            requerido[r[1]].insert(r[17]);
        EXPECT_EQ(requerido, (std::map<std::string, std::set<std::string>>{{"MATRIZ", {k.matriz}},
                                                                          {SecondBranch::Clave, {k.segunda}}}));
    }
}

// A company is named by its razón social, not by the legal representative its file keeps in the name fields
// (La Guadalupana) nor by the empty ones of a file without him (La Peña), and is given no sex.
TEST_F(PatmirTest, ACompanyIsNamedByItsRazonSocialWithoutSex)
{
    struct Case
    {
        const char* rfc;
        const char* nombre;
    } cases[] = {
        {"AGU050101AB3", "ABARROTES LA GUADALUPANA S.A. DE C.V."},
        {"PPE150310KQ7", "PANIFICADORA LA PE\xD1" "A S.A. DE C.V."}, // in the file's ISO-8859-1
    };
    const std::vector<Strings> rows = Rows("select * from rpatmir(0, '2026-09-01', '2026-11-30');");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rfc);
        const std::string clave = AdminScalar(std::string("SELECT btrim(clave) FROM cliente WHERE rfc = '") + k.rfc + "'");
        size_t vistos = 0;
        for (const Strings& r : rows) {
            if (r[2] != clave) continue;
            ++vistos;
            EXPECT_EQ(r[4], k.nombre);
            EXPECT_EQ(r[6], "");
        }
        EXPECT_GT(vistos, 0u);
    }
}
