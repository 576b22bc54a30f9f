// cColonia: one neighbourhood of a municipality, with its postal code.
#pragma once
#include <cstdint>
#include "model/EntityRecord.h"

class cColonia
{
public:
    int32_t ColoniaID;
    int32_t EstadoID;
    int32_t MunicipioID;
    char Nombre[84];
    int32_t CodigoPostal;
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;
    // The municipality the row was read in: its catalogue's select is the one Update compares the row in, as a
    // save may move the neighbourhood to another.
    int32_t MunicipioLeidoID;

    cColonia();
    void ReadRow(int row);
    void CopyFrom(const cColonia& other);
    void SetNombre(const char* nombre);
    bool Validate() const;
    void Insert();      // shared catalogue
    void InsertLocal(); // " Solo en BD local"
    void Update();
    void UpdateLocal();

private:
    void Write(const char* insertFormat, const char* updateFormat, bool insert);
};
