// cTipoDocumento: one document type of the checklists.
#pragma once
#include <cstdint>

class cTipoDocumento
{
public:
    int32_t TipoDocumentoID;
    char Descripcion[51];
    unsigned char Indicador1; // asked for client files
    unsigned char Indicador2; // asked for loans
    char Codigo[5];
    unsigned char Indicador3; // required
    unsigned char Modified;
    unsigned char NotFound;

    cTipoDocumento();
    void ReadRow(int row);
    void CopyFrom(const cTipoDocumento& other);
};
