// cColonia: one neighbourhood of a municipality, with its postal code.
#pragma once
#include <cstdint>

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
