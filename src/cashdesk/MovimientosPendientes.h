// The pending cash transaction as the teller window lists it: one row per pending item, the maps in their
// fixed order and each in capture order, with the deposits and withdrawals totals. No display here, so the
// windows that add items (deposits, withdrawals, disbursements, payments, investments) and the registration
// read one list.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct MovimientoPendiente
{
    std::string clave;                     // "Clave": the client key, or a loan payment's loan text
    std::string tm;                        // "TM": the product code, "00" or "IN"
    std::optional<std::string> movimiento; // "Movimiento"; none when a product is missing from the catalogue
    std::optional<double> deposito;        // rounded to cents; none in the withdrawals column
    std::optional<double> retiro;
};

struct MovimientosPendientes
{
    std::vector<MovimientoPendiente> filas;
    double depositos = 0; // deposits, loan payments and investment deposits; disbursements count nowhere
    double retiros = 0;
    double Total() const { return depositos - retiros; }
};

// Walks the six pending maps (the count excepted): deposits, withdrawals, disbursements, loan payments and
// investment deposits, each in ascending key order. Echoes "Encontrado " for every product found in the
// savings product catalogue and "Elementos " with the number of pending loan payments.
MovimientosPendientes ListaMovimientosPendientes();

class cProductoP;
// The savings product of an exact code in the catalogue; nullptr when it has none.
const cProductoP* ProductoPorCodigo(const char* codigo);
// The description of a savings product by its exact code (Latin-1), echoing "Encontrado " when it is
// catalogued.
std::optional<std::string> DescripcionProductoP(const char* codigo);
