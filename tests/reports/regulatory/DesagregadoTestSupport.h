// Test support of the disaggregated regulatory reports (R04 C-0451, R08 B-0821, R09 C-0922): the report
// windows' session with the invariants after each test, and a second branch that holds only fixed 2026 history
// for the files compared byte for byte: María de Lourdes Muñoz Ávila's four loans of 2026 (one under a
// property, one under her pledged savings, one with a guarantor) and two savings accounts, hers and the
// bakery's, whose file is given no locality. What the demo dates from the install day stays on the head office.
#pragma once
#include <string>
#include "reports/loans/ExchangeTestSupport.h"

class DesagregadoTest : public ExchangeTest
{
protected:
    static constexpr int kAyuda = 10009;

    void KeepFixedHistoryOnSecondBranch()
    {
        AddSecondBranch(m_dbName);
        AdminExec(Latin1(u8R"SQL(
            CREATE TEMP TABLE fijos AS
              SELECT p.prestamoid FROM prestamo p JOIN cliente c ON c.clienteid = p.clienteid
              WHERE c.curp = 'MUAL800915MPLXVR05'
                AND p.destino IN ('TALLER DE COSTURA', 'MAQUINA DE COSER', 'LOCAL COMERCIAL', 'MOBILIARIO');
            INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
              SELECT DISTINCT 2, p.nosolicitud, p.grupoid, p.clienteid FROM prestamo p
              WHERE p.prestamoid IN (SELECT prestamoid FROM fijos) ON CONFLICT DO NOTHING;
            UPDATE prestamo SET sucursalid = 2 WHERE prestamoid IN (SELECT prestamoid FROM fijos);
            INSERT INTO garantia (prestamoid, tipogarantiaid, nombrepropietario, ubicacion, valorcomercial,
                                  fechaavaluo, ultimoavaluo)
              SELECT p.prestamoid, 8, 'MARÍA DE LOURDES MUÑOZ ÁVILA', 'CALLE 5 DE MAYO 12, CHOLULA', 6000.00,
                     date '2026-07-20', date '2026-07-20'
              FROM prestamo p WHERE p.prestamoid IN (SELECT prestamoid FROM fijos) AND p.destino = 'LOCAL COMERCIAL';
            INSERT INTO garantia (prestamoid, tipogarantiaid, contratoid, fechaavaluo)
              SELECT p.prestamoid, 2, k.contratoid, date '2026-09-14'
              FROM prestamo p JOIN contrato k ON k.clienteid = p.clienteid AND k.productopid = 'AA'
              WHERE p.prestamoid IN (SELECT prestamoid FROM fijos) AND p.destino = 'TALLER DE COSTURA';
            INSERT INTO aval (empresaid, prestamoid, tipoviviendaid, nombre, paterno, materno, coloniaid, municipioid,
                              estadoid)
              SELECT 1, p.prestamoid, 1, 'RAÚL', 'GARCÍA', 'PÉREZ', 11, 2, 21
              FROM prestamo p WHERE p.prestamoid IN (SELECT prestamoid FROM fijos) AND p.destino = 'MAQUINA DE COSER';
            UPDATE contrato SET sucursalid = 2
            WHERE productopid IN ('AA', 'PS') AND clienteid IN (SELECT clienteid FROM cliente
                                                                WHERE curp = 'MUAL800915MPLXVR05' OR rfc = 'PPE150310KQ7');
            UPDATE cliente SET localidadid = NULL WHERE rfc = 'PPE150310KQ7';
            INSERT INTO localidadsucursal (sucursalid, localidad) VALUES (2, '210050001');
        )SQL"));
    }
    // The rows of a report call on the session.
    static std::vector<Strings> Report(const char* function, int sucursal, int ejercicio, int periodo)
    {
        return Rows(FormatCommand((std::string("select * from ") + function + "(%i, %i, %i);").c_str(), sucursal,
                                  ejercicio, periodo));
    }
};
