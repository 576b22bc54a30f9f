// Test support of the loan product record: its fields as texts.
#pragma once
#include "model/cProductoA.h"
#include <string>
#include <vector>

// The text of every field of a loan product, in column order, so two records compare column by column.
inline std::vector<std::string> ProductFields(const cProductoA &p)
{
    // std::to_string writes a double with six decimals, so 36.0 becomes "36.000000" and two
    // amounts that differ only beyond the sixth decimal give the same text.
    auto num = [](double d) { return std::to_string(d); };
    // Position is the only link between a text and its field, as no names are stored: these take
    // indexes 0 to 22, and a field added or moved here shifts all that follow. Nothing is trimmed,
    // so trailing blanks count as a difference.
    std::vector<std::string> f = {p.Producto,
                                  p.CuentaActivoVigente,
                                  p.CuentaActivoVencida,
                                  p.CuentaNormalDevengadoVigente,
                                  p.CuentaNormalDevengadoVencido,
                                  p.CuentaMoratorioDevengadoVigente,
                                  p.CuentaMoratorioDevengadoVencido,
                                  p.CuentaActivoReserva,
                                  p.CuentaPasivoIVA,
                                  p.CuentaPasivoIDE,
                                  p.CuentaInteresNormal,
                                  p.CuentaInteresMoratorio,
                                  p.CuentaInteresNormalNoCobradoVigente,
                                  p.CuentaInteresMoratorioNoCobradoVigente,
                                  p.CuentaInteresNormalNoCobradoVencido,
                                  p.CuentaInteresMoratorioNoCobradoVencido,
                                  p.CuentaGastosReserva,
                                  p.CuentaOrdenDeudorNormal,
                                  p.CuentaInteresNormalBonificado,
                                  p.CuentaInteresMoratorioBonificado,
                                  p.CuentaOrdenAcreedorNormal,
                                  p.CuentaOrdenAcreedorMoratorio,
                                  p.CuentaOrdenDeudorMoratorio};
    for (int32_t v : {p.GastoCobranzaID, p.SeguroID, p.MoratorioID, p.InteresID, p.FinalidadID})
        f.push_back(std::to_string(v));
    // Kept apart from the other accounts to hold the column order: it lands at index 28, after the
    // five ids at 23 to 27.
    f.push_back(p.CuentaReciprocidad);
    f.push_back(std::to_string(p.TipoTablaAmortizacionID));
    f.push_back(p.Descripcion);
    f.push_back(num(p.TasaNormal));
    f.push_back(num(p.TasaMoratorio));
    // The casts give the braced list a single element type, without which the loop would not
    // compile; a flag holding 1 is written as "1".
    for (int32_t v : {p.Tantos, p.DiasTraspaso, int32_t(p.AplicaIVA), int32_t(p.AplicaSeguro), int32_t(p.AplicaIDE)})
        f.push_back(std::to_string(v));
    f.push_back(num(p.PorcentajeSeguro));
    f.push_back(std::to_string(p.NoAvales));
    f.push_back(num(p.MontoInicial));
    f.push_back(num(p.MontoFinal));
    for (int32_t v : {p.PlazoMaximo, int32_t(p.CobraAmortizacionCompleta), p.ClasificacionCreditoID, int32_t(p.Activo)})
        f.push_back(std::to_string(v));
    // No field is skipped when empty or zero, so the result has 46 texts whatever the record
    // holds, the last at index 45.
    return f;
}
