// The placing of loan payments on the payment windows' rows, in whole cents.
#include "servicing/PagoPrestamo.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// num / den rounded half-up, for num >= 0 and den > 0.
Centavos DivideRedondeando(Centavos num, Centavos den) { return (2 * num + den) / (2 * den); }

std::string Texto(Centavos c) { return AmountToString(DeCentavos(c)); }

std::string Monto(Centavos c)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", DeCentavos(c));
    return buffer;
}

// The names end in a blank because the amount is appended to them directly in the echo lines.
const char* NombreConcepto(ConceptoPago c)
{
    switch (c) {
    case ConceptoPago::Moratorio: return "Interes Moratorio ";
    case ConceptoPago::Otros: return "Otros ";
    case ConceptoPago::Interes: return "Interes Normal ";
    }
    return "";
}

// Gives a reference so that RepartePago can store a share by its concept. Interes leaves the
// switch and is returned at the end, so every path returns a field.
Centavos& Campo(PartesPago& p, ConceptoPago c)
{
    switch (c) {
    case ConceptoPago::Moratorio: return p.moratorio;
    case ConceptoPago::Otros: return p.otros;
    case ConceptoPago::Interes: break;
    }
    return p.interes;
}

// The VAT of an amount at a rate in hundredths of a percent.
Centavos Iva(Centavos monto, int64_t tasa) { return DivideRedondeando(monto * tasa, 10000); }

} // namespace

// Half a cent goes up, and the rounding also removes the small error of a binary fraction. It
// serves for rates too: 16.00 percent becomes 1600 hundredths of a percent.
Centavos ACentavos(double amount) { return static_cast<Centavos>(std::floor(amount * 100.0 + 0.5)); }

double DeCentavos(Centavos cents) { return static_cast<double>(cents) / 100.0; }

// The order is the order in which a partial payment is used up, so a short payment here covers
// late interest first. The rule is built once, on the first call, and the reference stays good for
// the rest of the program.
const ReglaPago& ReglaIndividual()
{
    static const ReglaPago regla{
        {ConceptoPago::Moratorio, ConceptoPago::Otros, ConceptoPago::Interes}, {true, true, true}, TopeCapital::Saldo};
    return regla;
}

const ReglaPago& ReglaGrupal()
{
    static const ReglaPago regla{
        {ConceptoPago::Otros, ConceptoPago::Moratorio, ConceptoPago::Interes}, {true, false, true}, TopeCapital::Saldo};
    return regla;
}

// A payroll loan is an employee's own loan: its concepts are taxed as the individual window taxes them (the
// engine takes tax put on a group member's other charges as tax on its interest paid ahead).
const ReglaPago& ReglaEmpresa()
{
    // Only the VAT flags come from the individual rule. The order is the group's, and capital is
    // bounded by the row's own capital due and not by the loan's balance, so PreparaPagos skips
    // the check across rows for it.
    static const ReglaPago regla{{ConceptoPago::Otros, ConceptoPago::Moratorio, ConceptoPago::Interes},
                                 ReglaIndividual().conIva,
                                 TopeCapital::CapitalExigible};
    return regla;
}

Centavos RenglonAdeudo::Adeudo(ConceptoPago c) const
{
    switch (c) {
    case ConceptoPago::Moratorio: return moratorio;
    case ConceptoPago::Otros: return otros;
    case ConceptoPago::Interes: break;
    }
    return interes;
}

// A row that shows no VAT is split untaxed, whatever the rate.
int64_t TasaRenglon(const RenglonAdeudo& row, int64_t tasaSucursal) { return row.iva > 0 ? tasaSucursal : 0; }

// Goes through the concepts in the rule's order, paying each with its VAT while money lasts, and
// gives what is left to capital. At 1600, with interest of 100.00 and VAT of 16.00 due, a payment
// of 58.00 becomes 50.00 of interest and 8.00 of VAT. A payment of 200.00 covers both and leaves
// 84.00 for capital, if the bound allows it. eco may be null; it collects the log lines and does
// not affect the split.
PartesPago RepartePago(const RenglonAdeudo& row, Centavos pago, int64_t tasaSucursal, const ReglaPago& regla,
                       std::vector<std::string>* eco)
{
    auto echo = [eco](const std::string& line) {
        if (eco)
            eco->push_back(line);
    };
    PartesPago p;
    const int64_t tasaRenglon = TasaRenglon(row, tasaSucursal);
    // A negative payment is treated as 0 and places nothing.
    Centavos resto = pago > 0 ? pago : 0;
    // The VAT placed never goes above the row's: the schedule taxes each instalment, the split the row's totals.
    Centavos ivaRestante = row.iva > 0 ? row.iva : 0;
    bool primero = true;
    for (ConceptoPago c : regla.orden) {
        const Centavos d = row.Adeudo(c);
        if (d <= 0)
            continue;
        if (!primero)
            echo("Abono restante " + Monto(resto));
        primero = false;
        const int64_t tasa = regla.LlevaIva(c) ? tasaRenglon : 0;
        Centavos campo, iva;
        // (1 + rate) x due <= rest, compared exactly.
        if (d * (10000 + tasa) <= resto * 10000) {
            campo = d;
            // Rounding concept by concept can add up to more VAT than the row shows, so the last
            // concepts take only what remains of it.
            iva = std::min(Iva(d, tasa), ivaRestante);
        } else {
            campo = DivideRedondeando(resto * 10000, 10000 + tasa);
            // Taken as the remainder and not computed from the rate, so the two shares always add
            // up to the rest and no cent is lost.
            iva = resto - campo;
            if (iva > ivaRestante) {
                iva = ivaRestante;
                // VAT above the row's remainder moves to the concept, but not beyond what is due.
                // With 58.00 left, 52.00 due and 5.00 of VAT remaining, the first split of 50.00
                // and 8.00 becomes 52.00 and 5.00, and 1.00 passes on to the next concept.
                campo = std::min(d, resto - iva);
            }
        }
        ivaRestante -= iva;
        resto -= campo + iva;
        Campo(p, c) = campo;
        p.iva += iva;
        echo(NombreConcepto(c) + Monto(campo));
        // Echoes the VAT placed so far on the whole row, not this concept's share.
        echo("Iva " + Monto(p.iva));
        echo("Abono restante " + Monto(resto));
    }
    // Bounded by the balance, a payment can reach capital that is not yet due; bounded by the
    // capital due, it cannot.
    const Centavos tope = regla.tope == TopeCapital::Saldo ? row.saldo : row.capital;
    if (tope > 0) {
        echo("Abono restante " + Monto(resto));
        p.capital = tope <= resto ? tope : resto;
        resto -= p.capital;
        echo("Capital " + Monto(p.capital));
        echo("Abono restante " + Monto(resto));
    }
    echo("Interes Moratorio " + Monto(p.moratorio));
    echo("Iva " + Monto(p.iva));
    p.importe = p.capital + p.interes + p.moratorio + p.otros + p.iva;
    // What no concept and no capital could take. For a payment above 0, importe and sobrante
    // together equal the payment.
    p.sobrante = resto;
    echo("abono " + Monto(p.importe));
    return p;
}

// The most a row can take: every concept in full with its VAT, then capital up to the bound.
// Interest of 100.00, VAT of 16.00 and a balance of 500.00 give 616.00. It follows the same order
// and VAT limit as RepartePago; if the two drifted apart, PreparaPagos would accept a payment that
// leaves money unplaced.
Centavos CapacidadRenglon(const RenglonAdeudo& row, int64_t tasaSucursal, const ReglaPago& regla)
{
    const int64_t tasaRenglon = TasaRenglon(row, tasaSucursal);
    Centavos total = 0;
    Centavos ivaRestante = row.iva > 0 ? row.iva : 0;
    for (ConceptoPago c : regla.orden) {
        const Centavos d = row.Adeudo(c);
        if (d <= 0)
            continue;
        const Centavos iva = std::min(Iva(d, regla.LlevaIva(c) ? tasaRenglon : 0), ivaRestante);
        ivaRestante -= iva;
        total += d + iva;
    }
    const Centavos tope = regla.tope == TopeCapital::Saldo ? row.saldo : row.capital;
    return total + (tope > 0 ? tope : 0);
}

std::vector<std::optional<Centavos>> DistribuyePago(Centavos monto, const std::vector<Centavos>& subtotales,
                                                    Centavos* sinColocar)
{
    std::vector<std::optional<Centavos>> pagos;
    Centavos m = monto;
    for (Centavos s : subtotales) {
        if (s > 0 && m > 0) {
            const Centavos p = s <= m ? s : m;
            pagos.emplace_back(p);
            m -= p;
        } else {
            pagos.emplace_back(std::nullopt);
        }
    }
    // 300.00 over SubTotals of 230.00 in all leaves 70.00 here. The pointer may be null when the
    // caller does not need it.
    if (sinColocar)
        *sinColocar = m > 0 ? m : 0;
    return pagos;
}

// Stops at the first refusal and returns its text. lineas may then be partly filled, so it is to
// be used only when the text is empty.
std::string PreparaPagos(const std::vector<RenglonCaptura>& renglones, int64_t tasaSucursal, const ReglaPago& regla,
                         std::vector<std::optional<LineaPago>>& lineas)
{
    // One entry for each row from the start, so the caller can index it by row; rows without a
    // payment stay empty.
    lineas.assign(renglones.size(), std::nullopt);
    // Capital placed so far on each loan, against the loan's balance as its rows show it.
    std::map<int32_t, Centavos> capital;
    for (size_t i = 0; i < renglones.size(); ++i) {
        const RenglonCaptura& r = renglones[i];
        const struct
        {
            const char* nombre;
            Centavos valor;
        } importes[] = {{"Pago", r.pago}, {"Mov1", r.mov1}, {"Mov2", r.mov2}};
        // This and the deposit check come before rows without a Pago are passed over, because such
        // a row can still carry deposits.
        for (const auto& importe : importes) {
            if (importe.valor < 0)
                return Latin1("El ") + importe.nombre + Latin1(" del renglón ") + r.referencia +
                       " es negativo, Verifique !!!";
        }
        // A deposit without its contract would be counted in the window's totals and queued nowhere.
        const struct
        {
            const char* nombre;
            Centavos valor;
            int32_t contrato;
        } depositos[] = {{"Mov1", r.mov1, r.contrato1}, {"Mov2", r.mov2, r.contrato2}};
        for (const auto& d : depositos) {
            if (d.valor > 0 && d.contrato < 1)
                return Latin1("El ") + d.nombre + Latin1(" del renglón ") + r.referencia + " (" + r.clave +
                       Latin1(") no tiene cuenta de ahorro que lo reciba, Verifique !!!");
        }
        if (r.pago <= 0)
            continue;
        LineaPago linea;
        // An exact match in cents takes the parts as the row shows them, with no VAT computed
        // again. Any other amount, also one above the SubTotal, goes through the split.
        if (r.pago == r.adeudo.subtotal) {
            linea.completo = true;
            const RenglonAdeudo& a = r.adeudo;
            linea.partes = PartesPago{a.capital, a.interes, a.moratorio,
                                      a.otros,   a.iva,     a.capital + a.interes + a.moratorio + a.otros + a.iva,
                                      0};
        } else {
            const int64_t tasa = r.tasa.value_or(tasaSucursal);
            const Centavos capacidad = CapacidadRenglon(r.adeudo, tasa, regla);
            // Refused here, so the split below is not asked to place more than the row can hold.
            if (r.pago > capacidad)
                return Latin1("El Pago del renglón ") + r.referencia + " (" + Texto(r.pago) +
                       Latin1(") excede lo que el renglón puede recibir (") + Texto(capacidad) + "), Verifique !!!";
            linea.partes = RepartePago(r.adeudo, r.pago, tasa, regla);
        }
        // Rows bounded by the loan's balance may not place more than it between them; rows bounded by their
        // own capital due cannot.
        Centavos& puesto = capital[r.prestamoID];
        // With a balance of 1000.00, rows placing 600.00 and 500.00 each fit alone, but the second
        // brings the loan to 1100.00 and is refused. Full payments count towards this sum as well.
        puesto += linea.partes.capital;
        if (regla.tope == TopeCapital::Saldo && linea.partes.capital > 0 && puesto > r.adeudo.saldo)
            return Latin1("Los renglones abonan a capital ") + Texto(puesto) + Latin1(" y el saldo del préstamo es ") +
                   Texto(r.adeudo.saldo) + Latin1(" (renglón ") + r.referencia + "), Verifique !!!";
        lineas[i] = linea;
    }
    return "";
}
