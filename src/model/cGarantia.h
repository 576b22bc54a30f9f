// cGarantia: one guarantee pledged for a loan (property, vehicle or savings contract).
#pragma once
#include <cstdint>
#include "common/cFecha.h"

// Holds the columns of one guarantee as public fields, with setters for texts and dates and
// methods that check and save the record. ReadRow or the setters fill it, then Insert or Update
// sends it if Modified is set. The numeric fields have no setter, so code that assigns them
// directly has to set Modified itself, or the save does nothing.
class cGarantia
{
public:
    int32_t GarantiaID;
    int32_t PrestamoID;
    int32_t TipoGarantiaID;
    int32_t ContratoID; // the savings contract pledged, 0 when none
    int32_t CodigoB;
    // Text sizes count the terminator: 81 leaves room for 80 characters.
    char NombrePropietario[81];
    char Ubicacion[121];
    char NoTomo[21];
    char NoRegistro[21];
    double ValorComercial;
    int32_t CodigoA;
    char MarcaAuto[24];
    int32_t TipoAuto;
    int32_t ModeloAuto;
    double ValorEBC;
    char NoSerie[26];
    char NoMotor[26];
    char NoPolizaSeguro[28];
    cFecha FechaAvaluo;
    cFecha UltimoAvaluo;
    unsigned char Modified;
    unsigned char NotFound;
    unsigned char Deleted;

    cGarantia();
    void Clear();
    void CopyFrom(const cGarantia& other);
    void ReadRow(int row);

    void SetNombrePropietario(const char* value);
    void SetUbicacion(const char* value);
    void SetNoTomo(const char* value);
    void SetNoRegistro(const char* value);
    void SetMarcaAuto(const char* value);
    void SetNoSerie(const char* value);
    void SetNoMotor(const char* value);
    void SetNoPolizaSeguro(const char* value);
    void SetFechaAvaluo(cFecha fecha);
    void SetUltimoAvaluo(cFecha fecha);

    bool Validate() const;
    void Insert();
    void Update();
    void Delete();

    // For the owner's line writer.
    int32_t Id() const { return GarantiaID; }
};
