// Test support of the overdue portfolio and expected collections reports: loans of fixed dates disbursed and
// paid through the loan engine (collections/AlertaFixture.h: 4,000.00 over eight weekly instalments, the first
// on Tuesday 10 March 2026), the catalogues the report windows list, and the rows of a report function.
#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <vector>
#include "collections/AlertaFixture.h"
#include "model/Catalogs.h"
#include "reports/portfolio/ConsultaTestSupport.h"

class CarteraTest : public ConsultaTest
{
protected:
    void SetUp() override
    {
        ConsultaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogUsuarios();
        LoadCatalogClasificacionCredito();
        LoadCatalogProductosA();
        LoadCatalogEmpresas();
    }

    // The loans of the fixture and what each one shows on the cut day, Friday 20 March 2026:
    //  - vencido: client 12's loan of GES, nothing paid: the instalments of 10 and 17 March overdue;
    //  - pagadoDespues: client 2's loan of ADM, all that was due paid on 25 March, after the cut;
    //  - grupal: a group 3 loan of GES for client 3, nothing paid; grupal2 its fellow member's (client 10),
    //    both of one application, paid up to the cut;
    //  - alCorriente: client 5's loan of ADM paid up to 17 March, stored as 40 days overdue and status 4;
    //  - liquidado: client 6's loan settled on 12 March, stored as 99 days overdue;
    //  - despues: client 3's loan of GES whose first instalment falls due on 24 March, stored as overdue.
    struct Fixture
    {
        int vencido = 0, pagadoDespues = 0, grupal = 0, grupal2 = 0, alCorriente = 0, liquidado = 0, despues = 0;
        std::set<int> All() const { return {vencido, pagadoDespues, grupal, grupal2, alCorriente, liquidado, despues}; }
    };
    static constexpr const char* kCorte = "2026-03-20";

    Fixture AddLoans()
    {
        AdminExec(AlertaFixtureFunctions());
        Fixture f;
        f.vencido = Id("SELECT zt_prestamo(1, 12, 'GES')");
        f.pagadoDespues = Id("SELECT zt_prestamo(1, 2, 'ADM')");
        AdminExec("SELECT zt_paga(" + std::to_string(f.pagadoDespues) + ", '2026-03-25')");
        f.grupal = Id("SELECT zt_prestamo(3, 3, 'GES')");
        f.grupal2 = Id("SELECT zt_prestamo(3, 10, 'GES')");
        AdminExec("UPDATE prestamo SET nosolicitud = (SELECT nosolicitud FROM prestamo WHERE prestamoid = " +
                  std::to_string(f.grupal) + ") WHERE prestamoid = " + std::to_string(f.grupal2));
        AdminExec("SELECT zt_paga(" + std::to_string(f.grupal2) + ", '2026-03-17')");
        f.alCorriente = Id("SELECT zt_prestamo(1, 5, 'ADM')");
        AdminExec("SELECT zt_paga(" + std::to_string(f.alCorriente) + ", '2026-03-17')");
        f.liquidado = Id("SELECT zt_prestamo(1, 6, 'ADM')");
        AdminExec("SELECT zt_liquida(" + std::to_string(f.liquidado) + ", '2026-03-12')");
        f.despues = Id("SELECT zt_prestamofechas(1, 3, 'GES', '2026-03-17', '2026-03-24')");
        // What the loan rows store of arrears plays no part.
        AdminExec("UPDATE prestamo SET diasatraso = 40, estatusprestamoid = 4 WHERE prestamoid IN (" +
                  std::to_string(f.alCorriente) + ", " + std::to_string(f.despues) + ")");
        AdminExec("UPDATE prestamo SET diasatraso = 99 WHERE prestamoid = " + std::to_string(f.liquidado));
        return f;
    }

    int Id(const std::string& sql) const { return std::stoi(AdminScalar(sql)); }

    // The loans of the fixture that rcarteravencida lists with these filters (after the branch and the date),
    // in the order it lists them.
    std::vector<int> Listed(const Fixture& f, const std::string& filters, const std::string& fecha = kCorte) const
    {
        std::vector<int> out;
        const std::set<int> mine = f.All();
        for (const Strings& r : Rows("select * from rcarteravencida(1, '" + fecha + "', " + filters + ");"))
            if (mine.count(std::stoi(r[0]))) out.push_back(std::stoi(r[0]));
        return out;
    }
    // The row of one loan (empty when it is not listed).
    static Strings RowOf(const std::vector<Strings>& rows, int prestamo)
    {
        for (const Strings& r : rows)
            if (std::stoi(r[0]) == prestamo) return r;
        return {};
    }
};
