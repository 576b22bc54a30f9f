// cPoliza and cMoviPoliza: a journal entry and its lines; MovimientosPoliza: the lines of the entry being edited.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include "common/cFecha.h"
#include "model/EntityRecord.h"

class cMoviPoliza
{
public:
    int32_t MoviPolizaID;
    int32_t SucursalID;
    int32_t PeriodoID;
    int32_t PolizaID;
    char Cuenta[48];
    double Cargo;
    double Abono;
    char Referencia[21];
    char Concepto[259];
    int32_t ExtraID;
    unsigned char Modified;
    unsigned char NotFound;
    unsigned char Deleted;

    cMoviPoliza();
    void Clear(); // a new line: ids, amounts and texts empty, NotFound set
    void CopyFrom(const cMoviPoliza& other);
    void ReadRow(int row);
    void SetCuenta(const char* cuenta);
    void SetReferencia(const char* referencia);
    void SetConcepto(const char* concepto);
    bool Validate() const;
    void Insert();
    void Update();
    void Delete();
};

// The lines of the one entry being edited, keyed 0, 1, 2 ... A removed line only gets Deleted.
extern std::map<int, cMoviPoliza> MovimientosPoliza;

// The key of the line shown at a position: the position-th line not marked deleted, in key order, counted
// from 0 (a line grid's row). -1 when no line stands there.
int PartidaKey(int position);
// The key a new line takes: the number of entries, free because lines are only marked deleted while an
// entry is edited. Should a caller have left a gap, the key after the last one, so no line is overwritten.
int NuevaPartidaKey();

class cPoliza
{
public:
    int32_t PolizaID;
    int32_t SucursalID;
    char Serie[4];
    int32_t PeriodoID;
    cFecha Fecha;
    char Tipo[4];
    int32_t Numero;
    int32_t NumeroInterno;
    char TipoInterno[2];
    char Concepto[256];
    unsigned char Modified;
    unsigned char NotFound;
    // The header and its lines as Load read them, so that Update refuses a save over another user's since.
    // Empty for a new entry and for one opened through its bank movement, which the treasury window saves after
    // the movement, under the movement's lock.
    RowAsRead AsRead;

    cPoliza();
    void Clear();
    void CopyFrom(const cPoliza& other);
    void ReadRow(int row = 0);
    void SetSerie(const char* serie);
    void SetTipo(const char* tipo);
    void SetConcepto(const char* concepto);
    void SetFecha(cFecha fecha);
    void SetTipoInternoP();
    bool Validate() const;
    void Load();
    void LoadByMovimiento(int32_t moviBancoID);
    // Header and lines in one transaction, closed by the balance check. The lines written go back into
    // MovimientosPoliza (with their ids) only once the commit has succeeded. Update of an entry opened by Load
    // is refused with "El registro fue modificado por otro usuario..." when its header or lines changed since.
    void Insert();
    void Update();
    // The number a new entry of this type would get now (the save draws the number it stores).
    int32_t NextNumero(const char* tipo, int32_t anio, int32_t mes);
    int32_t NextNumero(int32_t anio, int32_t mes, const char* tipo) { return NextNumero(tipo, anio, mes); }
    void LookupPeriodo(int32_t anio, int32_t mes);

private:
    void LoadFrom(const std::string& headerCommand, bool takeAsRead);
};

bool IsPolizaCuadrada(int32_t polizaID);
// Cancels an entry by a reversing entry; raises the refusal.
bool CancelPoliza(const std::string& serie, int32_t polizaID);
// Copies an entry to a new date; the new entry's id goes to target.PolizaID.
bool CopyPoliza(int32_t polizaID, cFecha fecha, const std::string& serie, cPoliza& target);
inline bool CopyPoliza(int32_t polizaID, const std::string& serie, cFecha fecha, cPoliza& target)
{
    return CopyPoliza(polizaID, fecha, serie, target);
}
