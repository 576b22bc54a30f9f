// cContrato: one savings or investment contract, and the edit buffer of its beneficiaries.
#pragma once
#include <cstdint>
#include <map>
#include "common/cFecha.h"
#include "model/EntityRecord.h"
#include "model/cBeneficiario.h"

class cContrato
{
public:
    int32_t ContratoID;
    int32_t SucursalID;
    char Serie[4]; // promoter
    char Producto[8];
    int32_t ContratoColumna4;
    int32_t ClienteID;
    char Usuario[44];
    int32_t ContratoColumna7;
    int32_t NoContrato;
    cFecha FechaContrato;
    cFecha FechaVencimiento;
    double Monto;
    double Tasa;
    int32_t AccionVencimiento;
    cFecha FechaUltimoPagoInteres;
    int32_t ContratoColumna15;
    int32_t ContratoColumna16;
    int32_t CuentaEjeLigada;
    int32_t Estatus; // 4: investment waiting for its funding
    unsigned char Modified;
    unsigned char NotFound;
    // The row and its beneficiaries as Load read them, which Update checks are still the stored ones; a save that
    // went through keeps what it left. Copied with the record.
    RowAsRead AsRead;

    cContrato();
    cContrato(const cContrato& other);
    cContrato& operator=(const cContrato& other);
    void Clear();
    void CopyFrom(const cContrato& other);
    void ReadRow();

    void SetSerie(const char* value);
    void SetProducto(const char* value);
    void SetUsuario(const char* value);
    void SetFechaContrato(cFecha fecha);
    void SetFechaVencimiento(cFecha fecha);

    bool Validate();
    void Load();
    void Insert();
    void Update();
};

// The beneficiaries of the contract being edited, keyed 0, 1, ... in the order they were loaded or added.
// Removed entries stay, marked Deleted, until another contract is opened.
extern std::map<int32_t, cBeneficiario> BeneficiariosContrato;
