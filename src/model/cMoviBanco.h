// cMoviBanco (deposit) and cMoviBancoR (withdrawal): bank movements, each booked by its journal entry; the
// cancellation and the reconciliation mark of a stored movement.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include "common/Command.h"
#include "common/cFecha.h"

// What a deposit and a withdrawal share: columns 0 to 19 of their rows, their clearing and their setters.
class cMoviBancoBase
{
public:
    int32_t MoviBancoID;
    int32_t ClienteID;
    int32_t ContratoID;
    int32_t Dato3; // loan id of a payout
    char Serie[4];
    int32_t Dato5;
    cFecha Fecha;
    int32_t PeriodoID;
    int32_t PolizaID;
    int32_t ChequeraID;
    int32_t MoviPolizaCargoID;
    int32_t MoviPolizaAbonoID;
    int32_t Dato12; // reconciled (0/1)
    int32_t Dato13; // cancelled (0/1)
    int32_t Dato14; // reversing entry of a cancelled movement
    char Referencia[21];
    char NoDocumento[21];
    char Beneficiario[101];
    char TipoMovimiento[5];
    double Importe; // a deposit's cash amount; -1 transfer, -2 cheque or documents
    unsigned char Modified;
    unsigned char NotFound;

    cMoviBancoBase();
    void Clear();
    void ReadRow(int row = 0);
    void SetSerie(const char* serie);
    void SetNoDocumento(const char* noDocumento);
    void SetBeneficiario(const char* beneficiario);
    void SetTipoMovimiento(const char* tipoMovimiento);
    void SetFecha(cFecha fecha);

protected:
    // The write steps both kinds take around their own command (made only when the movement is modified): an
    // insert takes the new id, and either clears the modified and not-found bytes.
    void InsertMovement(const std::function<std::string()>& command);
    void UpdateMovement(const std::function<std::string()>& command);
    // The command of an insert or update: format takes the id first when withId, then the columns from
    // ClienteID to Importe in their order, then extra.
    std::string MovementCommand(const char* format, bool withId, std::initializer_list<CommandArg> extra = {}) const;
};

class cMoviBanco : public cMoviBancoBase
{
public:
    double Costo;
    int32_t TransaccionID;

    cMoviBanco();
    void Clear();
    void ReadRow(int row = 0);
    void Load();
    void Insert();
    void InsertAbono();
    void Update();
    void UpdateTransaccionID();
};

class cMoviBancoR : public cMoviBancoBase
{
public:
    void Load();
    void Insert();
    void Update();
    // Shows the checkbook's next cheque number in NoDocumento ("CH-%06li"); the save draws the number it stores.
    void SetNextCheque(int32_t chequeraID);
};

void CancelMoviBanco(int32_t moviBancoID);
void SetMoviBancoConciliado(int32_t moviBancoID, int32_t conciliado);
