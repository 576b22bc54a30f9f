// Test support of the bonuses report: loan payments with waivers posted at the cash desk through
// cTransaccion::Post, each waiver with the authorisation it uses, on loans of fixed dates; a working directory
// of the test's own for the report files, and stand-in functions in a schema ahead of the search path.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "collections/AlertaFixture.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "model/cTransaccionSupport.h"

// Two loans of 4,000.00 in eight weekly instalments paid out on Tuesday 3 March 2026, the first due on 10
// March: BN-GR of MARÍA GUADALUPE HERNÁNDEZ LÓPEZ in the group MUJERES EMPRENDEDORAS DEL CENTRO, followed by
// GES, and BN-IN of PATRICK O'BRIEN GARCÍA on his own, followed by ADM. The administrator's receipts are
// numbered from 701 on after the two loans were paid out. Paid at the till, in this order:
//   Friday 20 March: BN-GR its first two instalments, every cent of late interest and 10.00 of interest
//                    waived (folio 701); BN-IN its first two, nothing waived (702).
//   Friday 27 March: BN-IN its third instalment, its late interest waived (703); BN-GR its third, 5.00 of its
//                    interest waived and its late interest paid (704).
class BonificacionesTest : public CashTest
{
protected:
    // One payment as it was posted.
    struct Posted
    {
        int32_t prestamo;
        std::string fecha;
        double capital, interes, bonInteres, moratorio, bonMoratorio, iva, total;
    };

    void SetUp() override
    {
        CashTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
        gRazonSocial = "CAJA POPULAR DE PRUEBA";
        gNombreSucursal = "MATRIZ";
        AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;");
        RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
        LoadCatalogSucursales();
        LoadCatalogUsuarios();

        AdminExec(AlertaFixtureFunctions());
        m_grupal = Int("SELECT zt_prestamofechas(2, 2, 'GES', '2026-03-03', '2026-03-10', 'BN-GR')");
        m_individual = Int("SELECT zt_prestamofechas(1, 5, 'ADM', '2026-03-03', '2026-03-10', 'BN-IN')");
        AdminExec("UPDATE usuario SET folio = 700 WHERE serie = 'ADM';");

        AddWaivedPayment(m_grupal, 2, "2026-03-20", 10, true);
        AddWaivedPayment(m_individual, 5, "2026-03-20", 0, false);
        PostAt(2026, 3, 20);
        AddWaivedPayment(m_individual, 5, "2026-03-27", 0, true);
        AddWaivedPayment(m_grupal, 2, "2026-03-27", 5, false);
        PostAt(2026, 3, 27);
    }
    void TearDown() override
    {
        m_dir.reset();
        ClearOpenedDocuments();
        CashTest::TearDown();
    }

    int32_t Int(const std::string& sql) const { return std::stoi(AdminScalar(sql)); }

    // Everything due at the date, less the interest and (all) late interest waived, with a used authorisation
    // that covers the waivers.
    void AddWaivedPayment(int32_t prestamo, int32_t cliente, const std::string& fecha, double bonInteres,
                          bool bonMoratorio)
    {
        const std::string due = " FROM zadeudo(" + std::to_string(prestamo) + ", '" + fecha + "') WHERE vencida";
        const double capital = Number("SELECT sum(capital)" + due), interes = Number("SELECT sum(interes)" + due),
                     moratorio = Number("SELECT sum(moratorio)" + due), iva = Number("SELECT sum(iva)" + due),
                     otros = Number("SELECT sum(otros)" + due);
        const double bm = bonMoratorio ? moratorio : 0;
        cAbonoPrestamo a;
        a.ClienteID = cliente;
        a.IdRenglon = prestamo;
        a.Prestamo.PrestamoID = prestamo;
        a.NoPago = static_cast<int32_t>(Number("SELECT max(noamortizacion)" + due));
        a.Numero = a.NoPago;
        CopyBounded(a.Serie, "ADM");
        a.Capital = capital;
        a.Interes = interes - bonInteres;
        a.Moratorio = moratorio - bm;
        a.IVA = iva;
        a.Otros = otros;
        a.SubTotal = RoundAmount(a.Capital + a.Interes + a.Moratorio + a.IVA + a.Otros).Valor;
        a.BonificacionInteres = bonInteres;
        a.BonificacionMoratorio = bm;
        if (bonInteres + bm > 0) {
            const std::string fechaDmy = fecha.substr(8, 2) + "/" + fecha.substr(5, 2) + "/" + fecha.substr(0, 4);
            a.ReferenciaB = Int(FormatCommand("SELECT iautorizacion(0, 'ADM', '%s', %f, %f, 0, 'BONIFICACION', 0, 0)",
                                              fechaDmy, bonInteres, bm));
            AdminExec(FormatCommand("SELECT uautorizacionestatus(%li, %li, %li)", a.ReferenciaB, cliente, prestamo));
        }
        PendingLoanPayments[static_cast<int>(PendingLoanPayments.size()) + 1] = a;
        m_posted.push_back({prestamo, fecha, a.Capital, a.Interes, bonInteres, a.Moratorio, bm, a.IVA, a.SubTotal});
    }

    // Posts the payments waiting, as the till registers them on that day.
    void PostAt(int anio, int mes, int dia)
    {
        cTransaccion t;
        t.SetFecha(cFecha().Set(anio, mes, dia));
        for (const auto& entry : PendingLoanPayments) t.Efectivo += entry.second.SubTotal;
        BeginTransaction();
        t.Post();
        CommitTransaction();
        t.Clear();
    }

    std::unique_ptr<PrivateDirectory> m_dir;
    int32_t m_grupal = 0, m_individual = 0;
    std::vector<Posted> m_posted; // in the order posted
};
