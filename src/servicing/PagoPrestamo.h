// How the loan payment windows place money on their rows, in whole cents rounded half-up: the spread of a
// typed amount over the rows (F5), the split of a partial payment over a row's concepts, and the checks F10
// makes before it queues anything. No display here: the individual, group and employer windows differ only
// in the rule they pass (concept order, concepts that carry VAT, what bounds the capital).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Centavos = int64_t;

// An amount as whole cents, rounded half-up as RoundAmount does.
Centavos ACentavos(double amount);
double DeCentavos(Centavos cents);

enum class ConceptoPago { Moratorio = 0, Otros = 1, Interes = 2 };

// What bounds the capital of a partial payment: the loan's whole balance (Saldo) or the row's capital due.
enum class TopeCapital { Saldo, CapitalExigible };

struct ReglaPago
{
    std::vector<ConceptoPago> orden; // the charged concepts, in the order a partial payment takes them
    std::array<bool, 3> conIva{};    // by ConceptoPago: the concept carries VAT at the row's rate
    TopeCapital tope = TopeCapital::Saldo;

    bool LlevaIva(ConceptoPago c) const { return conIva[static_cast<size_t>(c)]; }
};

// The individual window: late interest, other charges and interest, each with VAT; capital up to Saldo.
const ReglaPago& ReglaIndividual();
// The group window: other charges without VAT, then late interest and interest with VAT; capital up to Saldo.
const ReglaPago& ReglaGrupal();
// The employer window: other charges first as the group, each concept with VAT as the individual; capital up
// to the row's capital due.
const ReglaPago& ReglaEmpresa();

// One row's amounts due, as the amounts-due functions return them.
struct RenglonAdeudo
{
    Centavos capital = 0; // capital due (column "Capital")
    Centavos interes = 0;
    Centavos moratorio = 0;
    Centavos otros = 0;
    Centavos iva = 0; // VAT due; a row without VAT due is split without VAT
    Centavos subtotal = 0;
    Centavos saldo = 0; // the loan's whole unpaid capital

    Centavos Adeudo(ConceptoPago c) const;
};

// What a payment line carries.
struct PartesPago
{
    Centavos capital = 0;
    Centavos interes = 0;
    Centavos moratorio = 0;
    Centavos otros = 0;
    Centavos iva = 0;
    Centavos importe = 0;  // exactly the sum of the placed parts
    Centavos sobrante = 0; // what the row could not take (never queued)
};

// The VAT rate of a row in hundredths of a percent (1600 = 16 %): the branch's, or 0 when the row has no
// VAT due.
int64_t TasaRenglon(const RenglonAdeudo& row, int64_t tasaSucursal);

// The split of a partial payment: each charged concept in the rule's order takes what is due with its VAT
// while the money lasts (the concept where it runs out takes R / (1 + rate) and its VAT the rest), then the
// capital up to the rule's bound. The VAT placed never exceeds the row's VAT column: once it is used up the
// concepts take no more VAT. tasaSucursal in hundredths of a percent. The progress lines the windows echo are
// appended to eco when given.
PartesPago RepartePago(const RenglonAdeudo& row, Centavos pago, int64_t tasaSucursal, const ReglaPago& regla,
                       std::vector<std::string>* eco = nullptr);

// The most a row can take: its charges, their VAT at the row's rate (at most the row's VAT column), and
// capital up to the rule's bound.
Centavos CapacidadRenglon(const RenglonAdeudo& row, int64_t tasaSucursal, const ReglaPago& regla);

// F5: the amount spread over the rows' subtotals in grid order. Each row gets its subtotal while the money
// lasts, the row where it runs out the remainder; rows left without money (or without a subtotal) get
// nullopt, meaning their SubTotal and Pago are emptied. What the subtotals cannot take goes to sinColocar
// when given (0 when everything was placed), so that the window refuses rather than drop it.
std::vector<std::optional<Centavos>> DistribuyePago(Centavos monto, const std::vector<Centavos>& subtotales,
                                                    Centavos* sinColocar = nullptr);

// One grid row as F10 reads it.
struct RenglonCaptura
{
    std::string referencia; // the "#" cell, to name the row in a refusal
    std::string clave;      // the client's key (8-bit), to name the member in a refusal
    int32_t prestamoID = 0;
    RenglonAdeudo adeudo;
    Centavos pago = 0;
    Centavos mov1 = 0;
    Centavos mov2 = 0;
    int32_t contrato1 = 0; // the savings contracts Mov1 and Mov2 go into; below 1 there is none
    int32_t contrato2 = 0;
    std::optional<int64_t> tasa; // the VAT rate of the row's loan; without it, the one PreparaPagos is given
};

// The payment line of a row: none when its Pago is not above 0; the row's own amounts when Pago equals its
// SubTotal; the split otherwise.
struct LineaPago
{
    bool completo = false;
    PartesPago partes;
};

// F10's checks and lines, before anything is queued. Refuses (returning the message, 8-bit text) a negative
// Pago, Mov1 or Mov2; a Mov1 or Mov2 above 0 on a row without that savings contract (the deposit would go
// nowhere); a Pago above what its row can take; and, under a rule bounded by the balance, rows that together
// place more capital on a loan than its Saldo. A row is split at its loan's rate when it carries one, else at
// tasaSucursal. On success returns "" and one entry per row in lineas.
std::string PreparaPagos(const std::vector<RenglonCaptura>& renglones, int64_t tasaSucursal, const ReglaPago& regla,
                         std::vector<std::optional<LineaPago>>& lineas);
