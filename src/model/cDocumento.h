// cDocumento: one row of a document checklist (of a client file or of a loan).
#pragma once
#include <cstdint>
#include "common/cFecha.h"

class cDocumento
{
public:
    int32_t DocumentoID;
    char Usuario[4]; // who marked it
    int32_t ClienteID;
    int32_t TipoDocumentoID;
    int32_t PrestamoID;
    unsigned char Entregado;
    cFecha Fecha;
    unsigned char Digitalizado; // a scan is stored; never sent
    unsigned char Modified;
    unsigned char NotFound;

    cDocumento();
    void Clear();
    void ReadRow(int row = 0);
    void Load();
    void SetUsuario(const char* v);
    void SetFecha(cFecha fecha);
    void Update();
};
