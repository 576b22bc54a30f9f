// The list and totals of the pending cash transaction.
#include "cashdesk/MovimientosPendientes.h"
#include <cstring>
#include "common/Session.h"
#include "common/cImporte.h"
#include "model/Catalogs.h"
#include "model/cTransaccion.h"

// Gathers the pending maps into one list of rows with running totals, taking product descriptions
// from the savings catalogue. ListaMovimientosPendientes walks the maps and asks
// DescripcionProductoP for each deposit and withdrawal, which in turn searches here, entry by
// entry, by exact code. The pointer returned leads into the catalogue itself, so it is good only
// while that entry stays there.
const cProductoP* ProductoPorCodigo(const char* codigo)
{
    for (const auto& [clave, producto] : CatalogoProductosP)
        if (std::strcmp(producto.ProductoID, codigo) == 0) return &producto;
    return nullptr;
}

// No value means the code is not catalogued, which differs from a product whose description is
// empty.
std::optional<std::string> DescripcionProductoP(const char* codigo)
{
    const cProductoP* producto = ProductoPorCodigo(codigo);
    if (!producto) return std::nullopt;
    LogLine("Encontrado ");
    return std::string(producto->Descripcion);
}

MovimientosPendientes ListaMovimientosPendientes()
{
    MovimientosPendientes lista;
    auto agrega = [&lista](const char* clave, std::string tm, std::optional<std::string> movimiento,
                           std::optional<double> deposito, std::optional<double> retiro) {
        // Rounded before it is stored and summed, so totals match the rows shown: two items of
        // 10.004 give 20.00, not 20.01.
        if (deposito) deposito = RoundAmount(*deposito).Valor;
        if (retiro) retiro = RoundAmount(*retiro).Valor;
        lista.filas.push_back({clave, std::move(tm), std::move(movimiento), deposito, retiro});
        // Returns a copy of the row, so a later push_back cannot invalidate it.
        return lista.filas.back();
    };
    for (const auto& [k, d] : PendingDeposits)
        lista.depositos += *agrega(d.Clave, d.Producto, DescripcionProductoP(d.Producto), d.Importe, {}).deposito;
    for (const auto& [k, r] : PendingWithdrawals)
        lista.retiros += *agrega(r.Clave, r.Producto, DescripcionProductoP(r.Producto), {}, r.Importe).retiro;
    // The returned row is ignored: a disbursement shows in the deposit column but enters neither
    // total.
    for (const auto& [k, d] : PendingDisbursements)
        agrega(d.Clave, d.Producto, std::string("Disperci\xF3n"), d.ImporteDispersado, {});
    LogLine("Elementos " + std::to_string(PendingLoanPayments.size()));
    for (const auto& [k, a] : PendingLoanPayments)
        lista.depositos += *agrega(a.Clave, "00", std::string("Abono a Prestamo"), a.SubTotal, {}).deposito;
    for (const auto& [k, i] : PendingInvestmentDeposits)
        lista.depositos += *agrega(i.Clave, "IN", std::string("Inversi\xF3n "), i.Importe, {}).deposito;
    return lista;
}
