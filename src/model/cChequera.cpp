// cChequera on schequera / ichequera / uchequera.
#include "model/cChequera.h"
#include "model/EntityRecord.h"

namespace {
// What a save leaves out of the row it compares: the current balance, the last cheque number and the reconciled
// balance (columns 7 to 9), which the bank movements move while the window is open and uchequera does not take.
const std::vector<int> kNotWrittenBack = {7, 8, 9};

// Load and Update share this query, so the row read at first and the row compared at the save have
// the same columns in the same order.
std::string SelectCommand(int32_t chequeraId) { return FormatCommand("SELECT * FROM schequera(%i);", chequeraId); }
} // namespace

cChequera::cChequera()
{
    FechaInicio.Set(1900, 1, 1);
    Clear();
}

void cChequera::Clear()
{
    ChequeraID = 0;
    SucursalID = 0;
    Cuenta[0] = '\0';
    NoCuenta[0] = '\0';
    Banco[0] = '\0';
    FechaInicio.Set(1900, 1, 1);
    SaldoInicial = 0;
    SaldoActual = 0;
    NoCheque = 0;
    SaldoConciliado = 0;
    Modified = 0;
    NotFound = 0;
    // Drops the row of the previous account, so that it cannot serve as the comparison for another
    // one.
    AsRead.Clear();
}

void cChequera::CopyFrom(const cChequera& other)
{
    ChequeraID = other.ChequeraID;
    SucursalID = other.SucursalID;
    CopyBounded(Cuenta, other.Cuenta);
    CopyBounded(NoCuenta, other.NoCuenta);
    CopyBounded(Banco, other.Banco);
    FechaInicio.CopyFrom(other.FechaInicio);
    SaldoInicial = other.SaldoInicial;
    SaldoActual = other.SaldoActual;
    NoCheque = other.NoCheque;
    SaldoConciliado = other.SaldoConciliado;
    Modified = other.Modified;
    NotFound = other.NotFound;
    // The copy can be edited and saved on its own: its Update compares against the row the source
    // was read from.
    AsRead = other.AsRead;
}

void cChequera::ReadRow(int row)
{
    // Positions follow schequera's column order. Columns 7 to 9 are also listed in
    // kNotWrittenBack, so a shifted column has to be changed in both places.
    ChequeraID = ResultInt(row, 0);
    SucursalID = ResultInt(row, 1);
    ReadTextColumn(Cuenta, row, 2);
    ReadTextColumn(NoCuenta, row, 3);
    ReadTextColumn(Banco, row, 4);
    ReadDateColumn(FechaInicio, row, 5);
    SaldoInicial = ResultAmount(row, 6);
    SaldoActual = ResultAmount(row, 7);
    NoCheque = ResultInt(row, 8);
    SaldoConciliado = ResultAmount(row, 9);
    Modified = 0;
    NotFound = 0;
    // Takes the row from the session result, so ReadRow must run while that result is still the
    // current one.
    AsRead.Take(row, SessionResult, kNotWrittenBack);
}

void cChequera::SetCuenta(const char* cuenta) { SetTextField(Cuenta, cuenta, Modified); }
void cChequera::SetNoCuenta(const char* noCuenta) { SetTextField(NoCuenta, noCuenta, Modified); }
void cChequera::SetBanco(const char* banco) { SetTextField(Banco, banco, Modified); }
void cChequera::SetFechaInicio(cFecha fecha) { SetDateField(FechaInicio, fecha, Modified); }

// The text tests look at the first character only: an empty text is refused, while a single blank
// passes, unlike in cCliente.
bool cChequera::Validate() const
{
    if (SucursalID < 1) Raise("No ha especificado la sucursal");
    if (Cuenta[0] == '\0') Raise("No ha especificado la cuenta");
    if (NoCuenta[0] == '\0') Raise("No ha especificado la NoCuenta");
    if (Banco[0] == '\0') Raise("No ha especificado el nombre del banco");
    return true;
}

void cChequera::Load()
{
    // Without a valid id no query is sent, and the fields and NotFound keep their values.
    if (ChequeraID < 1) return;
    LoadRecord(SelectCommand(ChequeraID), NotFound, [this](int row) { ReadRow(row); });
}

void cChequera::Insert()
{
    if (!Modified) return;
    Validate();
    // ichequera receives the opening balance, current balance, cheque number and reconciled
    // balance as they stand in the record, and returns the new id.
    ChequeraID = InsertRecord(FormatCommand("select ichequera(%i, '%s', '%s', '%s', '%s', %f, %f, %i, %f);", SucursalID,
                                            Cuenta, NoCuenta, Banco, FechaInicio.TextoSQL, SaldoInicial, SaldoActual,
                                            NoCheque, SaldoConciliado));
    Modified = 0;
    NotFound = 0;
}

void cChequera::Update()
{
    if (!Modified) return;
    Validate();
    // The text is built before the helper is called, so the callback only has to send it.
    const std::string command =
        FormatCommand("select uchequera(%i, %i,'%s', '%s', '%s', '%s', %f, %f, %i, %f);", ChequeraID, SucursalID,
                      Cuenta, NoCuenta, Banco, FechaInicio.TextoSQL, SaldoInicial, SaldoActual, NoCheque,
                      SaldoConciliado);
    // The helper gets the lock, the query to compare with, and the write as a callback, the steps
    // cCliente::Update spells out itself. For example, if SaldoActual (column 7) goes from 500 to
    // 300 while the window is open, the save is not stopped, but a changed Banco (column 4) counts
    // as a difference.
    UpdateRowAsRead(AsRead, ChequeraID, SaveLockCommand("chequera", ChequeraID), SelectCommand(ChequeraID),
                    kNotWrittenBack, [&] { WriteRecord(command); });
    // Cleared only after the write, so an exception on the way leaves Modified set and the save
    // can be tried again.
    Modified = 0;
    NotFound = 0;
}
