// Test helpers for client files: a complete natural person on the demo catalogues, and raised texts.
#pragma once
#include <functional>
#include <string>
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "model/cCliente.h"
#include "support/Capture.h"

// A natural person living in Puebla (demo catalogues), ready to insert as an application.
inline void FillPersona(cCliente& c, const char* paterno = "SOLIS", const char* nombre = "ELENA")
{
    c.Clear();
    c.NotFound = 1;
    c.SucursalID = 1;
    c.SetPromotor("ADM");
    c.SetUsuario("ADM");
    c.PersonaID = 1;
    c.EstatusClienteID = 1;
    c.OcupacionID = 2;
    c.SetPaterno(paterno);
    c.SetMaterno("ORTIZ");
    c.SetNombre(nombre);
    c.SetCURP("SOOE900101MPLLRL01");
    c.SetRFC("SOOE900101AB1");
    c.SetIFE("SLORLN90010121M100");
    c.SetCalle("CALLE 7 SUR");
    c.SetNoExterior("101");
    c.EstadoNacID = 21;
    c.MunicipioNacID = 1;
    c.EstadoID = 21;
    c.MunicipioID = 1;
    c.ColoniaID = 1;
    c.CodigoPostal = 72000;
    c.LocalidadID = 1;
    c.TipoClienteID = 1;
    c.MotivoIngresoID = 1;
    c.MedioSeEnteroID = 1;
    c.EstadoCivilID = 1;
    c.RegimenBienesID = 1;
    c.Sexo = 1;
    c.SetFechaSolicitud(cFecha().Set(2026, 12, 14));
    c.SetFechaNacimiento(cFecha().Set(1990, 1, 1));
    c.Edad = 36;
    c.SetClave(" ");
    c.Modified = 1;
}
