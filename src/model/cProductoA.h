// cProductoA: one loan product of the catalogue, keyed by its text key.
#pragma once
#include <cstdint>
#include "model/EntityRecord.h"

// Holds one product in memory between reading it and saving it, with public fields that callers
// read directly. The key must be in Producto before Load; ReadRow then fills the object and its
// snapshot, and a later Update relies on that snapshot. Modified decides whether a save sends
// anything, and NotFound tells whether the object stands for a stored row.
class cProductoA
{
public:
    // Four characters and the terminator, the same size as the Producto of cPrestamo, so a key
    // fits both.
    char Producto[5];
    // The accounts are kept as text of up to 40 characters, not as numbers, so leading zeros and
    // separators survive.
    char CuentaActivoVigente[41];
    char CuentaActivoVencida[41];
    char CuentaNormalDevengadoVigente[41];
    char CuentaNormalDevengadoVencido[41];
    char CuentaMoratorioDevengadoVigente[41];
    char CuentaMoratorioDevengadoVencido[41];
    char CuentaActivoReserva[41];
    char CuentaPasivoIVA[41];
    char CuentaPasivoIDE[41];
    char CuentaInteresNormal[41];
    char CuentaInteresMoratorio[41];
    char CuentaInteresNormalNoCobradoVigente[41];
    char CuentaInteresMoratorioNoCobradoVigente[41];
    char CuentaInteresNormalNoCobradoVencido[41];
    char CuentaInteresMoratorioNoCobradoVencido[41];
    char CuentaGastosReserva[41];
    char CuentaOrdenDeudorNormal[41];
    char CuentaInteresNormalBonificado[41];
    char CuentaInteresMoratorioBonificado[41];
    char CuentaOrdenAcreedorNormal[41];
    char CuentaOrdenAcreedorMoratorio[41];
    char CuentaOrdenDeudorMoratorio[41];
    // Clear leaves these ids at 0, and they are sent as they stand: no check here stops a zero
    // from reaching the database.
    int32_t GastoCobranzaID;
    int32_t SeguroID;
    int32_t MoratorioID;
    int32_t InteresID;
    int32_t FinalidadID;
    char CuentaReciprocidad[8];
    int32_t TipoTablaAmortizacionID;
    char Descripcion[44];
    double TasaNormal;
    double TasaMoratorio;
    int32_t Tantos;
    int32_t DiasTraspaso;
    // The flags are single bytes read with ResultFlag and sent as integers.
    unsigned char AplicaIVA;
    unsigned char AplicaSeguro;
    unsigned char AplicaIDE;
    double PorcentajeSeguro;
    int32_t NoAvales;
    double MontoInicial;
    double MontoFinal;
    int32_t PlazoMaximo;
    unsigned char CobraAmortizacionCompleta;
    int32_t ClasificacionCreditoID;
    unsigned char Activo;
    // Covers the whole record and not single fields: one change makes the save send all the
    // values. ReadRow and a completed save set it back to 0.
    unsigned char Modified;
    // Starts at 1 and becomes 0 once a row has been read or a save has gone through.
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;

    cProductoA();
    cProductoA& Clear();
    void CopyFrom(const cProductoA& other);
    // Needs a current session result with the columns of sproductoa; Load supplies it, and any
    // other caller must do the same.
    void ReadRow(int row);

    void SetProducto(const char* value);
    void SetCuentaActivoVigente(const char* value);
    void SetCuentaActivoVencida(const char* value);
    void SetCuentaNormalDevengadoVigente(const char* value);
    void SetCuentaNormalDevengadoVencido(const char* value);
    void SetCuentaMoratorioDevengadoVigente(const char* value);
    void SetCuentaMoratorioDevengadoVencido(const char* value);
    void SetCuentaActivoReserva(const char* value);
    void SetCuentaPasivoIVA(const char* value);
    void SetCuentaPasivoIDE(const char* value);
    void SetCuentaInteresNormal(const char* value);
    void SetCuentaInteresMoratorio(const char* value);
    void SetCuentaInteresNormalNoCobradoVigente(const char* value);
    void SetCuentaInteresMoratorioNoCobradoVigente(const char* value);
    void SetCuentaInteresNormalNoCobradoVencido(const char* value);
    void SetCuentaInteresMoratorioNoCobradoVencido(const char* value);
    void SetCuentaGastosReserva(const char* value);
    void SetCuentaOrdenDeudorNormal(const char* value);
    void SetCuentaInteresNormalBonificado(const char* value);
    void SetCuentaInteresMoratorioBonificado(const char* value);
    void SetCuentaOrdenAcreedorNormal(const char* value);
    void SetCuentaOrdenAcreedorMoratorio(const char* value);
    void SetCuentaOrdenDeudorMoratorio(const char* value);
    void SetCuentaReciprocidad(const char* value);
    // The last of the setters; the numbers and flags are assigned directly, together with
    // Modified.
    void SetDescripcion(const char* value);

    void Load();
    void Insert();
    // Meant for an object whose row was read first, since the check compares with what ReadRow
    // kept.
    void Update();
    void Delete();
};
