// cIntegrante: one client's membership in a solidarity group.
#pragma once
#include <cstdint>

class cIntegrante
{
public:
    int32_t IntegranteID;
    int32_t ClienteID;
    int32_t GrupoID;
    int32_t NoIntegrante; // the member's number in the group's table
    unsigned char Marca;  // the "*" mark of the member table
    unsigned char Modified;
    unsigned char NotFound;

    cIntegrante();
    void ReadRow(int row);
    // Reads the membership IntegranteID names; NotFound when there is none.
    void Load();
    void Insert();
    void Update();
};
