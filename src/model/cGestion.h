// cGestion: one collection action on an overdue loan.
#pragma once
#include <cstdint>
#include "common/cFecha.h"
#include "model/EntityRecord.h"

class cGestion
{
public:
    int32_t GestionID;
    int32_t Columna1; // kind of action; the collection window sends 0; never updated
    int32_t EventoID;
    int32_t Columna3; // the loan's client, filled by the database
    char Serie[4];    // the collector
    int32_t PrestamoID;
    cFecha FechaGestion;
    char Columna7[6]; // the time the action was recorded
    char Texto[256];
    char Resultado[258];
    cFecha FechaVigencia;
    int32_t Columna11; // active
    cFecha Columna12;  // the date the action was recorded
    char Columna13[8]; // in force or not, as the database says
    int32_t Columna14;
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;

    cGestion();
    cGestion(const cGestion& other);
    cGestion& operator=(const cGestion& other);
    void Clear();
    void CopyFrom(const cGestion& other);
    void ReadRow(int row = 0);
    void Load();
    void SetSerie(const char* v);
    void SetTexto(const char* v);
    void SetResultado(const char* v);
    void SetFechaGestion(cFecha fecha);
    void SetFechaVigencia(cFecha fecha);
    bool Validate() const;
    void Insert();
    void Update();
};
