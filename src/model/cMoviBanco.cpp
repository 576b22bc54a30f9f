// Bank movements on smovibanco / imovibanco / imovibancoabono / umovibanco / umovibancotransaccionid and
// smovibancor / imovibancor / umovibancor / fchequesiguiente; pcancelamovibanco and uconciliado.
#include "model/cMoviBanco.h"
#include <cstdio>
#include <iterator>
#include <vector>
#include "common/Command.h"
#include "model/EntityRecord.h"

namespace {
// Opens a transaction level, runs one process on a stored movement and commits.
void RunMovementProcess(const std::string& command)
{
    // The level opened here is still open on return: CancelMoviBanco and SetMoviBancoConciliado
    // call CommitTransaction themselves. A new caller has to do the same.
    BeginTransaction();
    RunCommand(command);
    // The answer of the process is not read, so the session's result is dropped at once.
    SetSessionResult(nullptr);
}
} // namespace

// ---- what both kinds share

cMoviBancoBase::cMoviBancoBase()
{
    Fecha.Set(1900, 1, 1);
    // Inside a base constructor this can only be the base Clear, which is why cMoviBanco calls its
    // own Clear again to reset Costo and TransaccionID.
    Clear();
}

void cMoviBancoBase::Clear()
{
    MoviBancoID = 0;
    ClienteID = 0;
    ContratoID = 0;
    Dato3 = 0;
    Serie[0] = '\0';
    Dato5 = 0;
    Fecha.Set(1900, 1, 1);
    PeriodoID = 0;
    PolizaID = 0;
    ChequeraID = 0;
    MoviPolizaCargoID = 0;
    MoviPolizaAbonoID = 0;
    Dato12 = 0;
    Dato13 = 0;
    Dato14 = 0;
    Referencia[0] = '\0';
    NoDocumento[0] = '\0';
    Beneficiario[0] = '\0';
    TipoMovimiento[0] = '\0';
    Importe = 0;
    Modified = 0;
    NotFound = 0;
}

// Reads columns 0 to 19, the part both kinds of movement share. Dato12, Dato13 and Dato14 are read
// here but are not among the values MovementCommand sends.
void cMoviBancoBase::ReadRow(int row)
{
    MoviBancoID = ResultInt(row, 0);
    ClienteID = ResultInt(row, 1);
    ContratoID = ResultInt(row, 2);
    Dato3 = ResultInt(row, 3);
    ReadTextColumn(Serie, row, 4);
    Dato5 = ResultInt(row, 5);
    ReadDateColumn(Fecha, row, 6);
    PeriodoID = ResultInt(row, 7);
    PolizaID = ResultInt(row, 8);
    ChequeraID = ResultInt(row, 9);
    MoviPolizaCargoID = ResultInt(row, 10);
    MoviPolizaAbonoID = ResultInt(row, 11);
    Dato12 = ResultInt(row, 12);
    Dato13 = ResultInt(row, 13);
    Dato14 = ResultInt(row, 14);
    ReadTextColumn(Referencia, row, 15);
    ReadTextColumn(NoDocumento, row, 16);
    ReadTextColumn(Beneficiario, row, 17);
    ReadTextColumn(TipoMovimiento, row, 18);
    Importe = ResultAmount(row, 19);
    Modified = 0;
    NotFound = 0;
}

void cMoviBancoBase::SetSerie(const char* serie) { SetTextField(Serie, serie, Modified); }
void cMoviBancoBase::SetNoDocumento(const char* noDocumento) { SetTextField(NoDocumento, noDocumento, Modified); }
void cMoviBancoBase::SetBeneficiario(const char* beneficiario) { SetTextField(Beneficiario, beneficiario, Modified); }
void cMoviBancoBase::SetTipoMovimiento(const char* tipoMovimiento) { SetTextField(TipoMovimiento, tipoMovimiento, Modified); }
void cMoviBancoBase::SetFecha(cFecha fecha) { SetDateField(Fecha, fecha, Modified); }

// The command comes as a function so that its text is built only if there is something to insert.
// The first log line is written before that test, so it appears even when nothing is sent.
void cMoviBancoBase::InsertMovement(const std::function<std::string()>& command)
{
    LogLine("AddNew movibanco");
    if (!Modified) return;
    MoviBancoID = InsertRecord(command());
    LogLine("MovimientoID === " + std::to_string(MoviBancoID));
    Modified = 0;
    NotFound = 0;
}

// Puts the values in the order the stored functions take them: the id if asked for, the 16 shared
// columns, then the extras. The update of cMoviBanco gives 1 + 16 + 1 = 18 values, its insert 17.
// The placeholders in the format have to match in number, order and type.
std::string cMoviBancoBase::MovementCommand(const char* format, bool withId,
                                            std::initializer_list<CommandArg> extra) const
{
    std::vector<CommandArg> args;
    if (withId) args.emplace_back(MoviBancoID);
    const CommandArg columns[] = {ClienteID, ContratoID, Dato3, Serie, Dato5, Fecha.TextoSQL, PeriodoID, PolizaID,
                                  ChequeraID, MoviPolizaCargoID, MoviPolizaAbonoID, Referencia, NoDocumento,
                                  Beneficiario, TipoMovimiento, Importe};
    args.insert(args.end(), std::begin(columns), std::end(columns));
    args.insert(args.end(), extra);
    return FormatCommandArgs(format, args.data(), args.size());
}

// Works like InsertMovement but keeps the id, which the command already carries. The flags are
// reset only after the write has returned.
void cMoviBancoBase::UpdateMovement(const std::function<std::string()>& command)
{
    if (!Modified) return;
    WriteRecord(command());
    Modified = 0;
    NotFound = 0;
}

// ---- cMoviBanco

cMoviBanco::cMoviBanco() { Clear(); }

void cMoviBanco::Clear()
{
    cMoviBancoBase::Clear();
    Costo = 0;
    TransaccionID = 0;
}

void cMoviBanco::ReadRow(int row)
{
    cMoviBancoBase::ReadRow(row);
    // The shared columns end at 19, so a column added to the base read would shift these two.
    Costo = ResultAmount(row, 20);
    TransaccionID = ResultInt(row, 21);
}

void cMoviBanco::Load()
{
    // An id below 1 leaves the record and NotFound as they were.
    if (MoviBancoID < 1) return;
    LoadRecord(FormatCommand("SELECT * FROM smovibanco(%li);", MoviBancoID), NotFound, [this](int row) { ReadRow(row); });
}

void cMoviBanco::Insert()
{
    // Costo goes as the extra value after Importe, for the last %f of the format.
    InsertMovement([this] {
        return MovementCommand(
            "select * from imovibanco(%li,%li,%li,'%s',%li,cast('%s' as date),%li,%li, %i, %li,%li,'%s','%s','%s','%s', %f, %f);",
            false, {Costo});
    });
}

void cMoviBanco::InsertAbono()
{
    // Same 16 shared values, but imovibancoabono takes no cost, so Costo is not stored by this
    // path.
    InsertMovement([this] {
        return MovementCommand(
            "select * from imovibancoabono(%li,%li,%li,'%s',%li,cast('%s' as date),%li,%li, %i, %li,%li,'%s','%s','%s','%s', %f);",
            false);
    });
}

void cMoviBanco::Update()
{
    UpdateMovement([this] {
        return MovementCommand(
            "select * from umovibanco(%li,%li,%li,%li,'%s',%li,cast('%s' as date),%li,%li,%i,%li,%li,'%s','%s','%s','%s', %f, %f);",
            true, {Costo});
    });
}

// Stores the one column that Insert and Update leave out. It clears Modified like a full save, so
// other edits have to be saved with Update first, or a later Update will not send them.
// TransaccionID has no setter here, so the caller sets Modified.
void cMoviBanco::UpdateTransaccionID()
{
    if (!Modified) return;
    WriteRecord(FormatCommand("select * from umovibancotransaccionid(%li,%li);", MoviBancoID, TransaccionID));
    Modified = 0;
    NotFound = 0;
}

// ---- cMoviBancoR

void cMoviBancoR::Load()
{
    if (MoviBancoID < 1) return;
    LoadRecord(FormatCommand("SELECT * FROM smovibancor(%li);", MoviBancoID), NotFound, [this](int row) { ReadRow(row); });
}

void cMoviBancoR::Insert()
{
    InsertMovement([this] {
        return MovementCommand(
            "select * from imovibancor(%li,%li,%li,'%s',%li,cast('%s' as date),%li,%li,%i,%li,%li,'%s','%s','%s','%s', %f);",
            false);
    });
}

void cMoviBancoR::Update()
{
    UpdateMovement([this] {
        return MovementCommand(
            "select * from umovibancor(%li,%li,%li,%li,'%s',%li,cast('%s' as date),%li,%li,%i,%li,%li,'%s','%s','%s','%s', %f);",
            true);
    });
}

// Asks the database for the next cheque number of a chequebook and puts it in NoDocumento. An id
// below 1 does nothing.
void cMoviBancoR::SetNextCheque(int32_t chequeraID)
{
    if (chequeraID < 1) return;
    RunCommand(FormatCommand("select * from fchequesiguiente(%i);", chequeraID));
    // No answer leaves the document number as it was.
    if (ResultRows() > 0) {
        char text[32];
        // Pads to at least six digits: 123 gives CH-000123, while 1234567 keeps its seven digits.
        // Even the longest 64-bit number needs 24 bytes with prefix and terminator, so 32 are
        // enough.
        std::snprintf(text, sizeof text, "CH-%06lld", static_cast<long long>(ResultInt64(0, 0)));
        // Copied directly rather than through SetNoDocumento, so Modified does not change; a save
        // still needs it set by other means.
        CopyBounded(NoDocumento, text);
        LogLine(NoDocumento);
    }
    // Releases the answer whether or not it had a row.
    SetSessionResult(nullptr);
}

// ---- free operations

void CancelMoviBanco(int32_t moviBancoID)
{
    // Returns before a transaction level is opened, so there is none to close.
    if (moviBancoID < 1) return;
    RunMovementProcess(FormatCommand("select * from pcancelamovibanco(%li);", moviBancoID));
    LogLine("Movimiento Cancelado");
    // Closes the level RunMovementProcess opened. If the process leaves by an exception, this line
    // and the log line above are not reached.
    CommitTransaction();
}

// The value of conciliado is passed on as given, with no check here; the movement needs an id of 1
// or more.
void SetMoviBancoConciliado(int32_t moviBancoID, int32_t conciliado)
{
    if (moviBancoID < 1) return;
    RunMovementProcess(FormatCommand("select * from uconciliado(%li,%i);", moviBancoID, conciliado));
    CommitTransaction();
}
