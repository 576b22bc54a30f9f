// cTransaccion: the teller's client transaction, its pending lines and their posting in one transaction.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include "common/cFecha.h"
#include "model/cAbonoPrestamo.h"

// The head every cash line shares, in the order the stored functions take it.
struct cLineaCaja
{
    int32_t TransaccionID = 0;
    int32_t ClienteID = 0;
    int32_t ReferenciaID = 0;
    int32_t ContratoID = 0;
    char Serie[4] = "";
    cFecha Fecha;
    char Producto[8] = "";
    double Importe = 0;
    double Efectivo = 0;

    void CopyHead(const cLineaCaja& other);
    void SetFecha(cFecha fecha);
};

class cDeposito : public cLineaCaja
{
public:
    char Clave[21] = "";
    char Concepto[259] = "";
    double Costo = 0;

    cDeposito();
    cDeposito(const cDeposito& other);
    cDeposito& operator=(const cDeposito& other);
    void CopyFrom(const cDeposito& other);
    std::string Command() const; // the text Apply sends
    void Apply();
};

class cRetiro : public cLineaCaja
{
public:
    char Clave[21] = "";
    char Concepto[259] = "";
    int32_t AutorizacionID = 0;

    cRetiro();
    cRetiro(const cRetiro& other);
    cRetiro& operator=(const cRetiro& other);
    void CopyFrom(const cRetiro& other);
    std::string Command() const;
    void Apply();
};

class cDispersaCredito : public cLineaCaja
{
public:
    char Clave[24] = "";
    int32_t PrestamoID = 0;
    double ImporteDispersado = 0;

    cDispersaCredito();
    cDispersaCredito(const cDispersaCredito& other);
    cDispersaCredito& operator=(const cDispersaCredito& other);
    void CopyFrom(const cDispersaCredito& other);
    std::string Command(); // sets Importe and Efectivo to 0 first, as Apply does
    void Apply();
};

class cDepositoInversion : public cLineaCaja
{
public:
    char Clave[24] = "";

    cDepositoInversion();
    cDepositoInversion(const cDepositoInversion& other);
    cDepositoInversion& operator=(const cDepositoInversion& other);
    void CopyFrom(const cDepositoInversion& other);
    std::string Command() const;
    void Apply();
};

// One row of the cash count.
class cTabulacion
{
public:
    int32_t TabulacionID = 0;
    int32_t MovimientoID = 0;
    int32_t InstrumentoID = 0;
    double Cantidad = 0;
    double Valor = 0;
    double Importe = 0;
    char Texto1[11] = "";
    char Texto2[21] = "";
    char Texto3[24] = "";
    int32_t TransaccionID = 0;
    unsigned char Modified = 0;
    unsigned char NotFound = 1;

    void CopyFrom(const cTabulacion& other);
    // The message Validate raises, or nullptr when the row is valid (nothing is logged).
    const char* Problem() const;
    bool Validate() const;
    std::string InsertCommand() const; // the text Insert sends
    void Insert();
};

extern std::map<int, cDeposito> PendingDeposits;
extern std::map<int, cRetiro> PendingWithdrawals;
extern std::map<int, cDispersaCredito> PendingDisbursements;
extern std::map<int, cAbonoPrestamo> PendingLoanPayments;
extern std::map<int, cDepositoInversion> PendingInvestmentDeposits;
extern std::map<int, cTabulacion> PendingTabulation;

class cTransaccion
{
public:
    int32_t TransaccionID = 0;
    double Efectivo = 0;
    int32_t Factura = 0;
    cFecha Fecha;
    std::string Folio; // the serie and every folio number of the transaction
    int32_t FolioInicial = 0;
    // The registration's key: random, made by the first Post after Clear and kept by the retries, written
    // first in the registration's transaction. After a lost COMMIT reply it tells whether the registration
    // committed, and the database refuses it a second time.
    char ClaveRegistro[37] = "";

    void Clear();
    void SetFecha(cFecha fecha);
    // Draws the numbers and writes every pending line inside one transaction level; raises the first failure.
    // A COMMIT of that transaction whose reply is lost reconnects and counts as done when the key committed
    // (TransaccionID is then the committed number).
    void Post();
    const char* LoadFolio(int32_t transaccionID);
    int32_t LoadFolioInicial(int32_t transaccionID);
};
