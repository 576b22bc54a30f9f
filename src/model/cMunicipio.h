// cMunicipio: one municipality of a state.
#pragma once
#include <cstdint>

class cMunicipio
{
public:
    int32_t MunicipioID;
    int32_t EstadoID;
    char Nombre[81];
    unsigned char Modified;
    unsigned char NotFound;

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
