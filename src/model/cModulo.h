// cModulo: one row of the module catalogue (module number, department, description, menu).
#pragma once
#include <cstdint>

class cModulo
{
public:
    int32_t ModuloID;
    int32_t DepartamentoID; // the department whose new users get the module
    char Descripcion[84];
    int32_t MenuID; // the menu whose permission table lists the module
    unsigned char Modified;
    unsigned char NotFound;

    cModulo();
    void ReadRow(int row);
};
