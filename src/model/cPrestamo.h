// cPrestamo: one loan (individual, a group member's, or the loan row of a tranche) and the edit buffers
// of the loan being edited: its guarantors, guarantees, tranches and schedule.
#pragma once
#include <string>
#include <cstdint>
#include <map>
#include <vector>
#include "common/cFecha.h"
#include "model/cAmortizacion.h"
#include "model/cAval.h"
#include "model/cGarantia.h"
#include "model/cMinistracion.h"
#include "model/EntityRecord.h"

class cPrestamo
{
public:
    int32_t PrestamoID;
    int32_t SucursalID;
    char Producto[5];
    char Gestor[4];
    char Usuario[7];
    int32_t GrupoID; // 1 for an individual loan
    int32_t IntegranteID;
    int32_t ClienteID;
    int32_t EstatusID; // 2 for a tranche loan
    int32_t FinalidadID;
    int32_t Columna10;
    int32_t CondicionPagoID;
    int32_t Columna12; // the loan windows store 1
    int32_t Columna13;
    int32_t Columna14;
    char NoPrestamo[24]; // tranche loans: "%s-M%02i"
    int32_t Columna16;
    int32_t Columna17;
    int32_t NoAmortizaciones;
    double TasaNormal;
    double TasaMoratorio;
    cFecha FechaEntrega;
    cFecha FechaVencimiento;
    cFecha FechaPrimerPago;
    cFecha Fecha24;
    cFecha Fecha25;
    cFecha Fecha26;
    unsigned char ExpedienteCompleto;
    int32_t PeriodoDias;
    int32_t Meses;
    int32_t DiaPago;
    unsigned char Quincenal;
    double Reciprocidad;
    double Columna33;
    double Columna34;
    double CalificacionScoring;
    int32_t NoPagosGracia;
    unsigned char Columna37;
    char Columna38[23];
    int32_t Columna39;
    unsigned char Columna40;
    char Columna41[87];
    double Columna42;
    int32_t Ciclo;
    int32_t CalificacionBuro;
    char Promotor[8];
    double Monto;
    cFecha Fecha; // application date
    int32_t NoSolicitud;
    int32_t TipoIntegrante;
    char ClienteFinanciera[51];
    char LineaFinanciera[51];
    char DisposicionFinanciera[51];
    char ContratoFinanciera[51];
    char Destino[51];
    char Observaciones[257];
    int32_t NoMinistraciones; // more than 1: the loan is disbursed in tranches
    unsigned char Modified;
    unsigned char NotFound;
    // The row (the columns the save writes back) and its guarantors, guarantees and tranches as Load read them,
    // which Update checks are still the stored ones; a save that went through keeps what it left. Copied with the
    // record.
    RowAsRead AsRead;

    // Not part of the row, and not copied: the last numbers drawn and the amounts due last read.
    char SiguienteNoPrestamo[22];
    int32_t SiguienteNoSolicitud;
    double SaldoInsoluto;
    double CalculoColumna2;
    double InteresNormal;
    double InteresMoratorio;
    double IVA;
    double CalculoColumna6;
    int32_t CalculoColumna8;
    double IvaOtros; // the tax on the other charges (CalculoColumna6) the settlement takes

    cPrestamo();
    cPrestamo(const cPrestamo& other);
    cPrestamo& operator=(const cPrestamo& other);
    void Clear();
    void CopyFrom(const cPrestamo& other);
    void ReadRow(int row);

    void SetProducto(const char* value);
    void SetGestor(const char* value);
    void SetUsuario(const char* value);
    void SetNoPrestamo(const char* value);
    void SetPromotor(const char* value);
    void SetClienteFinanciera(const char* value);
    void SetLineaFinanciera(const char* value);
    void SetDisposicionFinanciera(const char* value);
    void SetContratoFinanciera(const char* value);
    void SetDestino(const char* value);
    void SetObservaciones(const char* value);
    void SetFechaEntrega(cFecha fecha);
    void SetFechaVencimiento(cFecha fecha);
    void SetFechaPrimerPago(cFecha fecha);
    void SetFecha(cFecha fecha);

    bool Validate() const;
    void Load();
    void Insert();
    void Update();
    void Delete();

    // Numbers, amounts due, collector, renewal and restructuring: one stored function each.
    const char* NextNoPrestamo();
    int32_t NextNoSolicitud();
    void LoadCalculoAbono(cFecha fecha, int32_t prestamoID);
    void UpdateGestor();
    int32_t Renew(int32_t prestamoID, const char* serie);
    int32_t Restructure(int32_t prestamoID, const char* serie);
    // Scanned documents of a loan, exchanged through "doc.pdf" in the working directory.
    void StoreDocument(const std::string& path, int32_t prestamoID, int32_t noDocumento);
    unsigned int ExportDocument(int32_t prestamoID, int32_t noDocumento);
    void DeleteDocument(int32_t noDocumento, int32_t prestamoID);
    // The stored rows of several loans, with their lines, as Load takes them, read together: by id, none for a
    // loan gone.
    static std::map<int32_t, RowAsRead> ReadRowsAsRead(const std::vector<int32_t>& ids);
    // Inside a save's transaction, before any of them is written: takes the lock Update takes on each of the
    // loans, in ascending id, so saves of loans in common wait for each other instead of crossing. Not echoed.
    static void LockRows(const std::vector<int32_t>& ids);

private:
    struct WrittenLines;
    void LoadWithLines();
    int32_t InsertWithLines(WrittenLines* written);
    cPrestamo TrancheLoan(const cMinistracion& tranche, bool keepStatus) const;
    int32_t InsertTrancheLoan(const cMinistracion& tranche, bool keepStatus) const;
};

// The lines of the loan being edited, keyed 0, 1, ... (tranches 1, 2, ...) as loaded or added. Removed lines
// stay, marked Deleted, until another loan is opened.
extern std::map<int32_t, cAval> PrestamoAvales;
extern std::map<int32_t, cGarantia> PrestamoGarantias;
extern std::map<int32_t, cMinistracion> PrestamoMinistraciones;
// Nothing fills the schedule buffer: the schedule lives in the database.
extern std::map<int32_t, cAmortizacion> PrestamoAmortizaciones;
