// cMunicipio: one municipality of a state.
#pragma once
#include <cstdint>
#include "model/EntityRecord.h"

class cMunicipio
{
public:
    int32_t MunicipioID;
    int32_t EstadoID;
    char Nombre[81];
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;
    // The state the row was read in: its catalogue's select is the one Update compares the row in, as a save may
    // move the municipality to another.
    int32_t EstadoLeidoID;

    cMunicipio();
    void ReadRow(int row);
    void SetNombre(const char* nombre);
    bool Validate() const;
    void Insert();      // shared catalogue
    void InsertLocal(); // " Solo en BD local"
    void Update();
    void UpdateLocal();

private:
    void Write(const char* format, bool insert);
};
