// cProductoP: one savings (deposit-taking) product, keyed by its text key.
#pragma once
#include <cstdint>
#include "model/EntityRecord.h"

class cProductoP
{
public:
    char ProductoID[5];
    char CuentaMovimiento[41];
    char CuentaISR[41];
    char CuentaIDE[41];
    char CuentaIntPagado[41];
    char CuentaOrdenDeudor[41];
    char CuentaOrdenAcreedor[41];
    int32_t ClasificacionProductoID;
    char ProductoRendimiento[5];
    char Descripcion[41];
    unsigned char ManejaSaldo;
    unsigned char AceptaDepositos;
    unsigned char AceptaRetiros;
    unsigned char AplicaIDE;
    unsigned char AplicaISR;
    unsigned char ManejaCuentaOrden;
    double Tasa;
    int32_t PlazoInicial;
    int32_t PlazoFinal;
    double MontoInicial;
    double MontoFinal;
    int32_t PlazoDefault;
    unsigned char RetiroRendimientoMensual;
    char CuentaIntDevengado[41];
    char CuentaIntDevNoPagado[41];
    unsigned char AutorizacionRetiro;
    unsigned char Activo;
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;

    cProductoP();
    void CopyFrom(const cProductoP& other);
    void ReadRow(int row);

    void SetProductoID(const char* value);
    void SetCuentaMovimiento(const char* value);
    void SetCuentaISR(const char* value);
    void SetCuentaIDE(const char* value);
    void SetCuentaIntPagado(const char* value);
    void SetCuentaOrdenDeudor(const char* value);
    void SetCuentaOrdenAcreedor(const char* value);
    void SetProductoRendimiento(const char* value);
    void SetDescripcion(const char* value);
    void SetCuentaIntDevengado(const char* value);
    void SetCuentaIntDevNoPagado(const char* value);

    void Load();
    void Insert();
    void Update();
    void Delete();

private:
    void Reset();
};
