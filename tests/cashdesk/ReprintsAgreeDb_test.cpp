// Every document the program prints from the demo's history, printed again after later business through the
// functions the windows call: the till's receipts (raw, on the form and the reprint window's page), the loans'
// contract, note and schedule, the investment contracts, the cheques and their entries, the journal entries and
// the account statements of past months say field by field, line by line, what they said the first time.
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "common/Result.h"
#include "common/ZelvoError.h"
#include "model/cCliente.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"

namespace {

using Report = PastDateReport;

// A document per row of `from` (its key `id`), cut into its fields or lines: "/T (" opens a form's field, a
// markup page's paragraph, row or break ends a line of it.
Report Document(const char* name, const std::string& id, const std::string& text, const std::string& from)
{
    return {name,
            "SELECT d.id, l.n, l.v FROM (SELECT " + id + " AS id, " + text + " AS t " + from +
                ") d, regexp_split_to_table(d.t, E'(\\r?\\n|/T \\\\(|<br/>|</p>|</tr>)') WITH ORDINALITY l(v, n)",
            {0, 1}, {}};
}

// A cancelled folio's receipt printed again is marked cancelled, on a line of its own in the raw receipt.
const char* const kSinMarcaTexto = "regexp_replace(x, E' *\\\\*\\\\*\\\\* CANCELADO \\\\*\\\\*\\\\*\\r\\n', '')";
const char* const kSinMarca = "replace(x, ' - CANCELADO', '')";

std::vector<Report> Receipts()
{
    return {
        // The teller's printer and the form take the function of the type of the transaction's first folio;
        // each draws every receipt by its own type, as the folio print sends them.
        Document("recibo", "f.serie || f.folio", kSinMarcaTexto,
                 "FROM folio f, rfoliot(f.transaccionid, f.serie, f.folio) x(x)"),
        Document("recibo en forma", "f.serie || f.folio", kSinMarca,
                 "FROM folio f, rfichaprestamo(f.transaccionid, f.serie, f.folio) x(x)"),
        Document("reimpresion", "t.serie || t.transaccionid",
                 "y.titulo || y.pie || replace(y.cuerpo, ' - CANCELADO', '')",
                 "FROM (SELECT DISTINCT serie, transaccionid FROM folio) t, rfolioxml(t.transaccionid, t.serie) y"),
    };
}

// A document of each loan paid out in a single's name. One not paid out yet prints the schedule the engine
// would store, with the rates of now (README); one of more than four guarantors has no note or contract.
Report LoanDocument(const char* name, const std::string& call)
{
    return Document(name, "p.prestamoid", "x",
                    "FROM prestamo p, " + call + " x(x) WHERE p.grupoid = 1 AND EXISTS (SELECT 1 FROM amortizacion a "
                    "WHERE a.prestamoid = p.prestamoid) AND (SELECT count(*) FROM aval a WHERE a.prestamoid = "
                    "p.prestamoid) <= 4");
}

// The forms of what was agreed or booked besides the till's.
std::vector<Report> OtherDocuments()
{
    return {
        LoanDocument("contrato de credito", "fcontratoindividual(p.prestamoid, 1, 1)"),
        LoanDocument("contrato de credito en pagina",
                     "LATERAL (SELECT marcado FROM fcontratoindividualxml(p.prestamoid))"),
        LoanDocument("pagare", "fpagareindividual(p.prestamoid, 1, 1)"),
        LoanDocument("tabla de amortizacion", "LATERAL (SELECT marcado FROM ftablaindividualxml(p.prestamoid))"),
        Document("contrato de inversion", "c.contratoid", "x",
                 "FROM contrato c, fcontratoinversion(c.contratoid) x(x) WHERE c.productopid = 'PF'"),
        // A deposit has no cheque, nor has a movement cancelled.
        Document("cheque", "b.movibancoid", "string_agg(x, E'\\n')",
                 "FROM movibanco b, rformatocheque(b.movibancoid) x(x) WHERE b.clase = 'R' AND NOT b.cancelado "
                 "GROUP BY b.movibancoid"),
        Document("poliza cheque", "b.movibancoid", "x", "FROM movibanco b, rpolizacheque(b.movibancoid) x(x)"),
        Document("poliza", "z.polizaid", "x",
                 "FROM poliza z, rpolizaxml(z.polizaid) x(x) WHERE z.fecha < '2026-11-01'"),
        Document("estado de cuenta", "c.clienteid || '-' || m", "x",
                 "FROM cliente c, generate_series(1, 10) m, redo_cta(0, c.clave, 2026, m) x(x) "
                 "WHERE c.clienteid > 1 AND btrim(coalesce(c.clave, '')) <> '' "
                 "AND c.clienteid IN (SELECT clienteid FROM contrato UNION SELECT clienteid FROM prestamo)"),
    };
}

std::vector<Report> All()
{
    std::vector<Report> all = Receipts();
    for (const Report& r : OtherDocuments()) all.push_back(r);
    return all;
}

// The rows of the documents a taking had: a folio, loan or investment of later is a document of its own.
using Rows = std::map<std::string, std::vector<std::string>>;
Rows OfDocumentsIn(Rows rows, const Rows& before)
{
    std::set<std::string> ids;
    for (const auto& [key, row] : before) ids.insert(key.substr(0, key.find('|')));
    for (auto it = rows.begin(); it != rows.end();)
        it = ids.count(it->first.substr(0, it->first.find('|'))) ? std::next(it) : rows.erase(it);
    return rows;
}

// November's business on the demo's members, each through the function its window calls. Óscar Ortega Luna
// (22) saves and has a 28-day investment due; María de Lourdes Muñoz (20) pays loans in force.
using Event = PastDateEvent;
const Event kEvents[] = {
    {"a deposit and a withdrawal",
     "SELECT fdeposito(utransaccionid(1), 22, 0, 43, 'ADM', '2026-11-10', 'AA', 500, 0, 'DEPOSITO', 0), "
     "fretiro(utransaccionid(1), 22, 0, 43, 'ADM', '2026-11-11', 'AA', 200, 0, 'RETIRO', 0)"},
    {"the deposit's folio cancelled",
     "SELECT fcancelafolio('2026-11-12', f.serie, f.folio, 'DUPLICADO', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.contratoid = 43 AND m.fecha = '2026-11-10'"},
    {"October's last payment of loan 24 cancelled",
     "SELECT fcanceladispercion('2026-11-20', f.serie, f.folio, 'ERROR', 'ADM') FROM abonoprestamo b "
     "JOIN folio f USING (folioid) WHERE b.prestamoid = 24 AND b.fecha = '2026-10-02'"},
    {"an investment matured and reinvested",
     "SELECT * FROM fretiroinversion('MTZ000022', 45, 'ADM', '10/11/2026', 'PF', 0, 0, 0, 0, 1)"},
    {"a loan payment",
     "SELECT fabonoprestamo(utransaccionid(1), 20, 0, 0, 32, 'ADM', '2026-11-16', x.capital, x.interes, x.moratorio, "
     "x.iva, x.subtotal, x.pago, 0, 0, 0, 0, x.otros, 'ABONO', x.nopago) "
     "FROM scalculopagoindividual(20, 'PI00024', '2026-11-16') x"},
    {"a loan settled early",
     "SELECT fabonoprestamo(utransaccionid(1), 20, 0, 0, 33, 'ADM', '2026-11-20', l.capital, l.interes, "
     "l.moratorio, l.iva, l.capital + l.interes + l.moratorio + l.iva + l.otros, "
     "l.capital + l.interes + l.moratorio + l.iva + l.otros, 0, 0, 0, 0, l.otros, 'LIQUIDACION', l.noamortizacion) "
     "FROM zadeudoliquidacion(33, '2026-11-20') l"},
    {"the payout taken back",
     "SELECT fcanceladispercion('2026-11-13', 'ADM', f.folio, 'OTRO PLAZO', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.tipo = 'DIS' AND m.clienteid = 22"},
    {"and paid out again on other terms", // the terms no window changes yet, as the payout's tests change them
     "UPDATE prestamo SET noamortizaciones = 6, periododias = 15, monto = 4000, tasanormal = 48 "
     "WHERE prestamoid = (SELECT max(prestamoid) FROM prestamo WHERE clienteid = 22); "
     "SELECT fdispersacredito(0, 22, 0, 0, 'ADM', '2026-11-16', 'AA', 0, 0, "
     "(SELECT max(prestamoid) FROM prestamo WHERE clienteid = 22), 4000)"},
};

// A loan of October for him, paid out into his savings on the 15th before the documents are taken, and taken
// back in November.
const char* const kPrestamoDeOctubre =
    "SELECT fdispersacredito(0, 22, 0, 0, 'ADM', '2026-10-15', 'AA', 0, 0, "
    "iprestamo('PI', 'ADM', 'ADM', 1, 0, 22, 2, 1, 4, 1, '', 3, 36, 72, '2026-10-15', '', '2026-11-15', 1, 30, 0, "
    "0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 3000, '2026-10-10', 0, 4, '', '', '', '', 'HORNO', '', 1), "
    "3000)";

// The branch saved through its window's function with another name, legal name, manager, address, receipt legend
// and tax rate.
const char* const kSucursalCambiada =
    "SELECT usucursalc(s.sucursalid, s.estadoid, s.municipioid, s.coloniaid, s.regionid, 'MATRIZ CENTRO', s.host, "
    "s.basedatos, s.esquema, 'AV. JUAREZ', '77', s.nointerior, s.codigopostal, 'CAJA SAN RAFAEL RENOVADA', s.rfc, "
    "'OTRO GERENTE', s.contador, s.homoclave, s.niveloperaciones, s.nivelprudencial, s.tasaisr, 8, s.tasaide, "
    "s.parteexentaisr, s.parteexentaide, s.montopartesocial, 'GRACIAS POR SU PREFERENCIA', s.centralizado, "
    "s.version, s.estatus, s.gerentegeneral, s.contadorgeneral, s.presidenteconsejo, s.presidentevigilancia, "
    "s.telefono, s.diascambiopassword, s.intentosfallidos, s.minutosinactividad, s.porcentajereserva) "
    "FROM ssucursal('MATRIZ') s";

class ReprintsAgreeTest : public PastDateReportsFixture
{
};

} // namespace

TEST_F(ReprintsAgreeTest, WhatWasPrintedIsPrintedAgainAfterLaterBusiness)
{
    AdminScalar(kPrestamoDeOctubre);
    const std::vector<Report> documents = All();
    const Taken antes = TakeReports(documents);
    ASSERT_FALSE(HasFailure());
    ExpectRowsIn(documents, antes,
                 {"recibo", "recibo en forma", "reimpresion", "contrato de credito", "pagare", "tabla de amortizacion",
                  "contrato de inversion", "cheque", "poliza cheque", "poliza", "estado de cuenta"});

    Apply(kEvents);
    ASSERT_FALSE(HasFailure());
    // A payout taken back and paid again on other terms is a contract of its own: its loan's forms print those.
    std::set<std::string> otraEntrega;
    for (const std::vector<std::string>& e : AdminRows("SELECT DISTINCT prestamoid FROM entregacancelada"))
        otraEntrega.insert(e[0]);
    ASSERT_FALSE(otraEntrega.empty());
    size_t i = 0;
    for (const Report& r : documents) {
        Taken::value_type antesSin = antes[i++], despues = OfDocumentsIn(Keyed(r), antesSin);
        if (std::string(r.sql).find("FROM prestamo p,") != std::string::npos) {
            for (auto* rows : {&antesSin, &despues})
                for (auto it = rows->begin(); it != rows->end();)
                    it = otraEntrega.count(it->first.substr(0, it->first.find('|'))) ? rows->erase(it) : std::next(it);
        }
        ExpectRowsAsBefore(r, antesSin, despues);
    }

    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectLoanRowsConsistent(m_dbName);
    EXPECT_EQ(CountLineProblems(m_dbName), std::vector<std::string>());
    EXPECT_EQ(PortfolioProblems(m_dbName, "2026-11-30"), std::vector<std::string>());
}

// The till's receipts are the record of what was paid and taken, by whom and where: a branch saved again and a
// client's file corrected afterwards leave them as they were. (The loan, investment, cheque and entry forms and
// the statements print the file and the branch as they are now, and are not taken here.)
TEST_F(ReprintsAgreeTest, AReceiptNamesTheClientAndTheBranchAsTheyWereWhenPosted)
{
    const std::vector<Report> receipts = Receipts();
    AdminScalar(kEvents[4].sql); // a receipt of today's work, besides the demo's
    const Taken antes = TakeReports(receipts);
    ASSERT_FALSE(HasFailure());
    ExpectRowsIn(receipts, antes, {"recibo", "recibo en forma", "reimpresion"});

    AdminScalar(kSucursalCambiada);
    ASSERT_EQ(AdminScalar("SELECT nombre FROM sucursal WHERE sucursalid = 1"), "MATRIZ CENTRO");
    // María de Lourdes Muñoz, who paid above, her name corrected in her file.
    try {
        cCliente c;
        c.ClienteID = 20;
        c.Load();
        c.SetNombre("MARIA LOURDES");
        c.SetPaterno("MUNOZ");
        c.Modified = 1;
        c.Update();
    } catch (const ZelvoError& e) {
        ADD_FAILURE() << e.Text();
    }
    SetSessionResult(nullptr);
    ASSERT_EQ(AdminScalar("SELECT nombre || ' ' || paterno FROM cliente WHERE clienteid = 20"), "MARIA LOURDES MUNOZ");

    ExpectReportsAsBefore(receipts, antes);

    // A file with no state logged (a database older than its log) names the client as the file is now.
    AdminExec("DELETE FROM logcliente WHERE clienteid = 20");
    EXPECT_EQ(AdminScalar("SELECT count(*) > 0 AND bool_and(r.nombre LIKE 'MARIA LOURDES MUNOZ%') FROM folio f, "
                          "zrecibo(f.transaccionid, f.serie, f.folio) r WHERE r.clave = (SELECT btrim(clave) FROM "
                          "cliente WHERE clienteid = 20)"),
              "t");
}
