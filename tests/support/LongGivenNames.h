// Given names longer than the 40 characters a form's field once held, up to the client file's 80: found by a
// typed key or chosen in the client search, they must reach a guarantor's or beneficiary's record whole.
#pragma once
#include <string>

struct LongGivenNamesCase
{
    const char* route;
    bool typed; // by a typed key; otherwise the search's choice
    std::string nombre;
};

inline const LongGivenNamesCase kLongGivenNames[] = {
    {"a typed key", true, "MARIA DE LOS ANGELES GUADALUPE DEL CARMEN"},
    {"the search's choice", false, "MARIA DE LOS ANGELES GUADALUPE DEL CARMEN DE LA SANTISIMA TRINIDAD DE MONTSERRAT"},
};
