// The statements of the bureau files' settlement tests: a loan with insurance paid out on 2 March 2026 and
// settled at the till on 20 March, before its first instalment fell due.
#pragma once
#include <string>

// A copy of product PI that charges 3 % insurance, as 'PIS'.
inline const char* const kProductoConSeguro =
    "CREATE TEMP TABLE zt AS SELECT * FROM productoa WHERE producto = 'PI';"
    "UPDATE zt SET producto = 'PIS', descripcion = 'CREDITO CON SEGURO', aplicaseguro = true, porcentajeseguro = 3;"
    "INSERT INTO productoa SELECT * FROM zt;";

// 3,000.00 of product PIS for the client over three monthly instalments from 1 April; returns the loan's id.
inline std::string PrestamoConSeguro(const std::string& cliente)
{
    return "SELECT iprestamo('PIS', 'ADM', 'ADM', 1, 0, " + cliente +
           ", 2, 1, 4, 1, '', 3, 36, 72, '2026-03-02', '', '2026-04-01', 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, "
           "1, 0, 'ADM', 3000, '2026-02-20', 0, 4, '', '', '', '', 'HORNO', '', 1)";
}

inline std::string EntregaConSeguro(const std::string& cliente, const std::string& id)
{
    return "SELECT fdispersacredito(0, " + cliente + ", 0, 0, 'ADM', '2026-03-02', 'AA', 0, 0, " + id + ", 3000)";
}

// Its settlement at the till on 20 March.
inline std::string LiquidaConSeguro(const std::string& id)
{
    return "SELECT fabonoprestamo(0, p.clienteid, 0, 0, p.prestamoid, 'ADM', '2026-03-20', p.saldoinsoluto, 0, 0, 0, "
           "p.saldoinsoluto, p.saldoinsoluto, 0, 0, 0, 0, 0, 'LIQUIDACION', 0) FROM prestamo p WHERE p.prestamoid = " +
           id;
}
