// cCliente: the client file (expediente) of a natural or legal person, with its photo and scanned documents.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "common/cFecha.h"
#include "model/PersonBlocks.h"

class cCliente : public cNombrePersona<cCliente>, public cTelefonosPersona<cCliente>, public cDomicilioPersona<cCliente>
{
public:
    int32_t ClienteID;
    int32_t SucursalID;
    char Promotor[4];
    char Usuario[4];
    int32_t MedioSeEnteroID;
    int32_t MotivoIngresoID;
    int32_t MunicipioNacID;
    int32_t EstadoNacID;
    int32_t TipoViviendaID;
    int32_t RegimenBienesID;
    int32_t EstadoCivilID;
    int32_t TipoClienteID;
    int32_t PersonaID;
    int32_t EstatusClienteID;
    int32_t LocalidadID;
    int32_t OcupacionID;
    int32_t NivelEstudioID;
    int32_t ClienteConyugeID;
    int32_t EmpresaID;
    int32_t OcupacionConyugeID;
    int32_t EmpresaConyugeID;
    int32_t NoSolicitud;
    cFecha FechaSolicitud;
    char Clave[21];
    cFecha FechaNacimiento;
    int32_t Edad;
    char RFC[21];
    char CURP[21];
    char IFE[21];
    char Correo[81];
    int32_t Sexo;
    char TiempoVivienda[16];
    double IngresoMensual;
    double IngresoExtra;
    double GastoMensual;
    int32_t DependientesEconomicos;
    char EdadesDependientes[21];
    char NombreConyuge[81];
    char PaternoConyuge[21];
    char MaternoConyuge[21];
    double CompromisoAhorro;
    int32_t PeriodoAhorro;
    int32_t NegocioPropio;
    char HorarioTrabajo[21];
    char HorarioDomicilio[21];
    char Puesto[41];
    char PuestoConyuge[41];
    char Observaciones[255];
    char RazonSocial[101];
    int32_t MotivoBajaID; // not in the row: 0 after ReadRow; 0 in an update leaves the stored reason alone
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it (by id, by key or in the client list's catalogue), which Update checks is
    // still the stored one; a save that went through keeps the row it left. Copied with the record.
    RowAsRead AsRead;
    // Buffers of the next-number operations; CopyFrom and Clear leave them alone.
    int32_t SiguienteSolicitud;
    char SiguienteClave[21];

    cCliente();
    void Clear();
    void CopyFrom(const cCliente& other);
    void ReadRow(int row);
    void Load();
    void LoadByClave(const char* clave);
    // LoadByClave of many keys at once, the look-ups sent together (RunCommandBatch): one record per key, in
    // order, with NotFound set for a key that names no client.
    static std::vector<cCliente> LoadByClaves(const std::vector<std::string>& claves);
    bool Validate() const;
    void Insert();
    void Update();
    int32_t NextSolicitud();
    std::string NextClave();
    int32_t LoadMotivoBaja();

    void SetPromotor(const char* v);
    void SetUsuario(const char* v);
    void SetFechaSolicitud(cFecha v);
    void SetClave(const char* v);
    void SetFechaNacimiento(cFecha v);
    void SetRFC(const char* v);
    void SetCURP(const char* v);
    void SetIFE(const char* v);
    void SetCorreo(const char* v);
    void SetTiempoVivienda(const char* v);
    void SetEdadesDependientes(const char* v);
    void SetNombreConyuge(const char* v);
    void SetPaternoConyuge(const char* v);
    void SetMaternoConyuge(const char* v);
    void SetHorarioTrabajo(const char* v);
    void SetHorarioDomicilio(const char* v);
    void SetPuesto(const char* v);
    void SetPuestoConyuge(const char* v);
    void SetObservaciones(const char* v);
    void SetRazonSocial(const char* v);

    // Photo and scanned documents, moved between the database and "foto.jpg" / "doc.pdf" in the working
    // directory. At depth 0 each transfer runs between "begin" and "end"; inside an open transaction it joins
    // it. The Load functions return the stored object's id, 0 when there is none.
    static void SavePhoto(const std::string& path, int32_t clienteId);
    static unsigned int LoadPhoto(int32_t clienteId);
    static void DeletePhoto(int32_t clienteId);
    static void SaveDocumentFile(const std::string& path, int32_t clienteId, int32_t tipoDocumentoId);
    static unsigned int LoadDocumentFile(int32_t clienteId, int32_t tipoDocumentoId);
    static void DeleteDocumentFile(int32_t clienteId, int32_t tipoDocumentoId);
};
