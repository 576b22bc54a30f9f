// cSucursal: one branch of the institution, with its connection data, rates, officers and transaction numbers.
#pragma once
#include <cstdint>
#include <string>
#include "model/EntityRecord.h"

class cSucursal
{
public:
    int32_t SucursalID;
    int32_t EstadoID;
    int32_t MunicipioID;
    int32_t ColoniaID;
    int32_t RegionID;
    char Nombre[51];
    char Host[51];
    char BaseDatos[51];
    char Esquema[51];
    char Calle[81];
    char NoExterior[11];
    char NoInterior[12];
    int32_t CodigoPostal;
    char RazonSocial[81];
    char RFC[21];
    char Gerente[81];
    char Contador[81];
    char Homoclave[8];
    int32_t NivelOperaciones;
    int32_t NivelPrudencial;
    double TasaISR;
    double TasaIVA;
    double TasaIDE;
    double ParteExentaISR;
    double ParteExentaIDE;
    double MontoParteSocial;
    char LeyendaRecibo[204];
    int32_t Centralizado;
    char Version[24];
    int32_t Estatus;
    char GerenteGeneral[81];
    char ContadorGeneral[81];
    char PresidenteConsejo[81];
    char PresidenteVigilancia[81];
    char Telefono[24];
    int32_t DiasCambioPassword;
    int32_t IntentosFallidos;
    int32_t MinutosInactividad;
    double PorcentajeReserva;
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;
    int32_t TransaccionID; // last number drawn by NextTransaccionID; not stored with the row

    cSucursal();
    void Clear();
    void CopyFrom(const cSucursal& other);
    void ReadRow(int row);
    void Load();
    void LoadByClave(const char* clave);
    void LoadByClave(const std::string& clave) { LoadByClave(clave.c_str()); }
    bool Validate() const;
    void Insert();
    void Update();
    void Delete();
    int32_t NextTransaccionID();

    void SetNombre(const char* value);
    void SetHost(const char* value);
    void SetBaseDatos(const char* value);
    void SetEsquema(const char* value);
    void SetCalle(const char* value);
    void SetNoExterior(const char* value);
    void SetNoInterior(const char* value);
    void SetRazonSocial(const char* value);
    void SetRFC(const char* value);
    void SetGerente(const char* value);
    void SetContador(const char* value);
    void SetHomoclave(const char* value);
    void SetLeyendaRecibo(const char* value);
    void SetVersion(const char* value);
    void SetGerenteGeneral(const char* value);
    void SetContadorGeneral(const char* value);
    void SetPresidenteConsejo(const char* value);
    void SetPresidenteVigilancia(const char* value);
    void SetTelefono(const char* value);
};
