// The blocks the person records keep alike: the name of a client, guarantor or beneficiary, the phones of a
// client or guarantor, and the street address those and the employer companies hold. Each block is cleared, copied,
// read from the row and set the same way in every record; a record derives from the blocks it has (Record: the record
// itself, whose Modified byte the setters mark).
#pragma once
#include "common/ZelvoError.h"
#include "model/EntityRecord.h"
#include <cstdint>
#include <string>

template <class Record> class cNombrePersona
{
public:
    char Nombre[81];
    char Paterno[21];
    char Materno[21];

    void SetNombre(const char *v) { SetTextField(Nombre, v, Owner().Modified); }
    void SetPaterno(const char *v) { SetTextField(Paterno, v, Owner().Modified); }
    void SetMaterno(const char *v) { SetTextField(Materno, v, Owner().Modified); }

protected:
    void ClearNombre() { Nombre[0] = Paterno[0] = Materno[0] = '\0'; }
    void CopyNombre(const cNombrePersona &o)
    {
        CopyBounded(Nombre, o.Nombre);
        CopyBounded(Paterno, o.Paterno);
        CopyBounded(Materno, o.Materno);
    }
    // Nombre, Paterno and Materno from three columns in a row, the first at column.
    void ReadNombre(int row, int column)
    {
        ReadTextColumn(Nombre, row, column);
        ReadTextColumn(Paterno, row, column + 1);
        ReadTextColumn(Materno, row, column + 2);
    }

private:
    Record &Owner() { return static_cast<Record &>(*this); }
};

template <class Record> class cTelefonosPersona
{
public:
    char TelefonoCasa[21];
    char TelefonoTrabajo[21];
    char Celular[21];
    char TelefonoRecados[21];

    void SetTelefonoCasa(const char *v) { SetTextField(TelefonoCasa, v, Owner().Modified); }
    void SetTelefonoTrabajo(const char *v) { SetTextField(TelefonoTrabajo, v, Owner().Modified); }
    void SetCelular(const char *v) { SetTextField(Celular, v, Owner().Modified); }
    void SetTelefonoRecados(const char *v) { SetTextField(TelefonoRecados, v, Owner().Modified); }

protected:
    void ClearTelefonos() { TelefonoCasa[0] = TelefonoTrabajo[0] = Celular[0] = TelefonoRecados[0] = '\0'; }
    void CopyTelefonos(const cTelefonosPersona &o)
    {
        CopyBounded(TelefonoCasa, o.TelefonoCasa);
        CopyBounded(TelefonoTrabajo, o.TelefonoTrabajo);
        CopyBounded(Celular, o.Celular);
        CopyBounded(TelefonoRecados, o.TelefonoRecados);
    }
    // The home, work, mobile and message phones from four columns in a row.
    void ReadTelefonos(int row, int column)
    {
        ReadTextColumn(TelefonoCasa, row, column);
        ReadTextColumn(TelefonoTrabajo, row, column + 1);
        ReadTextColumn(Celular, row, column + 2);
        ReadTextColumn(TelefonoRecados, row, column + 3);
    }

private:
    Record &Owner() { return static_cast<Record &>(*this); }
};

template <class Record> class cDomicilioPersona
{
public:
    char Calle[81];
    char NoExterior[11];
    char NoInterior[11];
    char EntreCalles[81];
    char ReferenciaDomicilio[81];
    int32_t CodigoPostal;
    int32_t ColoniaID;
    int32_t MunicipioID;
    int32_t EstadoID;

    void SetCalle(const char *v) { SetTextField(Calle, v, Owner().Modified); }
    void SetNoExterior(const char *v) { SetTextField(NoExterior, v, Owner().Modified); }
    void SetNoInterior(const char *v) { SetTextField(NoInterior, v, Owner().Modified); }
    void SetEntreCalles(const char *v) { SetTextField(EntreCalles, v, Owner().Modified); }
    void SetReferenciaDomicilio(const char *v) { SetTextField(ReferenciaDomicilio, v, Owner().Modified); }

protected:
    void ClearDomicilio()
    {
        Calle[0] = NoExterior[0] = NoInterior[0] = EntreCalles[0] = ReferenciaDomicilio[0] = '\0';
        CodigoPostal = 0;
        ColoniaID = MunicipioID = EstadoID = 0;
    }
    void CopyDomicilio(const cDomicilioPersona &o)
    {
        CopyBounded(Calle, o.Calle);
        CopyBounded(NoExterior, o.NoExterior);
        CopyBounded(NoInterior, o.NoInterior);
        CopyBounded(EntreCalles, o.EntreCalles);
        CopyBounded(ReferenciaDomicilio, o.ReferenciaDomicilio);
        CodigoPostal = o.CodigoPostal;
        ColoniaID = o.ColoniaID;
        MunicipioID = o.MunicipioID;
        EstadoID = o.EstadoID;
    }
    // Calle, the two numbers, EntreCalles, ReferenciaDomicilio and the C.P. from six columns in a row.
    void ReadDomicilio(int row, int column)
    {
        ReadTextColumn(Calle, row, column);
        ReadTextColumn(NoExterior, row, column + 1);
        ReadTextColumn(NoInterior, row, column + 2);
        ReadTextColumn(EntreCalles, row, column + 3);
        ReadTextColumn(ReferenciaDomicilio, row, column + 4);
        CodigoPostal = ResultInt(row, column + 5);
    }
    // The colonia, municipio and estado ids from three columns in a row, in that order.
    void ReadColoniaMunicipioEstado(int row, int column)
    {
        ColoniaID = ResultInt(row, column);
        MunicipioID = ResultInt(row, column + 1);
        EstadoID = ResultInt(row, column + 2);
    }
    // The estado, municipio and colonia the record needs, checked in that order; whose ends each message.
    void RequireDomicilioIds(const char *whose = "") const
    {
        if (EstadoID <= 0)
            Raise(std::string("No ha especificado el Estado") + whose);
        if (MunicipioID <= 0)
            Raise(std::string("No ha especificado el Municipio") + whose);
        if (ColoniaID <= 0)
            Raise(std::string("No ha especificado la Colonia") + whose);
    }

private:
    Record &Owner() { return static_cast<Record &>(*this); }
};
