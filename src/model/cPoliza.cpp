// cPoliza / cMoviPoliza on spoliza, smovipoliza, ipoliza, upoliza, imovipoliza, umovipoliza, dmovipoliza,
// fcuadrada, fnopolizasiguiente, fperiodoid, pcancelapoliza and pcopiapoliza.
#include "model/cPoliza.h"
#include <vector>
#include "common/Globals.h"
#include "model/EntityRecord.h"
#include "model/cCuentaContable.h"

// The lines of the entry being edited, shared by every cPoliza: loading any entry replaces them,
// and Insert and Update write whatever is here. Only one entry can therefore be in edit at a time.
// A deleted line stays in the map with its Deleted byte set until the next load, so that Update
// can still remove it from the database.
std::map<int, cMoviPoliza> MovimientosPoliza;

int PartidaKey(int position)
{
    if (position < 0) return -1;
    int count = 0;
    for (const auto& entry : MovimientosPoliza) {
        if (entry.second.Deleted) continue;
        if (count == position) return entry.first;
        ++count;
    }
    return -1;
}

// The number of lines is the usual next key: with 0, 1 and 2 it is 3. Where the keys have gaps
// that number may be taken: with 0 and 2 the size is 2, already in use, so the last key plus one
// gives 3. An empty map gives 0 and never reaches rbegin.
int NuevaPartidaKey()
{
    const int key = static_cast<int>(MovimientosPoliza.size());
    if (MovimientosPoliza.count(key) == 0) return key;
    return MovimientosPoliza.rbegin()->first + 1;
}

// ---- cMoviPoliza

cMoviPoliza::cMoviPoliza() { Clear(); }

// NotFound starts at 1, which makes a new line an insert when cPoliza::Update walks the map;
// ReadRow sets it to 0 for a stored one.
void cMoviPoliza::Clear()
{
    MoviPolizaID = 0;
    SucursalID = 0;
    PeriodoID = 0;
    PolizaID = 0;
    Cuenta[0] = '\0';
    Cargo = 0;
    Abono = 0;
    Referencia[0] = '\0';
    Concepto[0] = '\0';
    ExtraID = 0;
    Modified = 0;
    NotFound = 1;
    Deleted = 0;
}

// Deleted and NotFound are copied as well. The saves work on such copies, and these bytes decide
// what is done with each line.
void cMoviPoliza::CopyFrom(const cMoviPoliza& other)
{
    MoviPolizaID = other.MoviPolizaID;
    SucursalID = other.SucursalID;
    PeriodoID = other.PeriodoID;
    PolizaID = other.PolizaID;
    CopyBounded(Cuenta, other.Cuenta);
    Cargo = other.Cargo;
    Abono = other.Abono;
    CopyBounded(Referencia, other.Referencia);
    CopyBounded(Concepto, other.Concepto);
    ExtraID = other.ExtraID;
    Modified = other.Modified;
    NotFound = other.NotFound;
    Deleted = other.Deleted;
}

void cMoviPoliza::ReadRow(int row)
{
    MoviPolizaID = ResultInt(row, 0);
    SucursalID = ResultInt(row, 1);
    PeriodoID = ResultInt(row, 2);
    PolizaID = ResultInt(row, 3);
    ReadTextColumn(Cuenta, row, 4);
    Cargo = ResultAmount(row, 5);
    Abono = ResultAmount(row, 6);
    ReadTextColumn(Referencia, row, 7);
    ReadTextColumn(Concepto, row, 8);
    ExtraID = ResultInt(row, 9);
    Modified = 0;
    NotFound = 0;
    Deleted = 0;
}

void cMoviPoliza::SetCuenta(const char* cuenta) { SetTextField(Cuenta, cuenta, Modified); }
void cMoviPoliza::SetReferencia(const char* referencia) { SetTextField(Referencia, referencia, Modified); }
void cMoviPoliza::SetConcepto(const char* concepto) { SetTextField(Concepto, concepto, Modified); }

// Raises at the first rule broken, so the return value is true whenever there is one. A line
// carries a charge or a credit, not both: Cargo 100 with Abono 50 is refused, as is any negative
// amount.
bool cMoviPoliza::Validate() const
{
    if (SucursalID <= 0) Raise("No ha especificado la sucursal !");
    if (Cuenta[0] == '\0') Raise("No ha especificado la cuenta");
    if (Cargo != 0 && Abono != 0) Raise("No puede registrar cargo y abono en un solo movimiento");
    if (Cargo < 0 || Abono < 0) Raise("No puede registrar importes negativos");
    // Every line books on an existing postable account. Without the catalogue loaded the database's own
    // check is the one that refuses.
    if (!CatalogoCuentas.empty()) {
        // The catalogue is searched by the key CuentaKey makes of the account's text, and only an
        // account of Tipo 1 can be booked on.
        auto it = CatalogoCuentas.find(CuentaKey(Cuenta));
        if (it == CatalogoCuentas.end()) Raise("La cuenta no existe, Verifique!!! ");
        if (it->second.Tipo != 1) Raise("La cuenta no es afectable.\nDebe seleccionar una cuenta afectable.");
    }
    return true;
}

// An unmodified line sends nothing and keeps its old id. The entry's save therefore assigns
// PolizaID through AssignField, with the line's Modified byte, before calling this.
void cMoviPoliza::Insert()
{
    if (!Modified) return;
    Validate();
    MoviPolizaID = InsertRecord(FormatCommand("select imovipoliza(%i, %i,  %li, '%s', %f, %f, '%s', '%s', %li );",
                                              SucursalID, PeriodoID, PolizaID, Cuenta, Cargo, Abono, Referencia,
                                              Concepto, ExtraID));
    Modified = 0;
    NotFound = 0;
}

void cMoviPoliza::Update()
{
    if (!Modified) return;
    Validate();
    WriteRecord(FormatCommand("select umovipoliza(%li, %i, %i,  %li, '%s', %f, %f, '%s', '%s', %li );", MoviPolizaID,
                              SucursalID, PeriodoID, PolizaID, Cuenta, Cargo, Abono, Referencia, Concepto, ExtraID));
    Modified = 0;
    NotFound = 0;
}

// Id 0 marks a line that was never stored, or whose row an earlier save already deleted; for both
// there is nothing to send.
void cMoviPoliza::Delete()
{
    if (MoviPolizaID == 0) return;
    WriteRecord(FormatCommand("SELECT * from dmovipoliza(%li);", MoviPolizaID));
}

// ---- cPoliza

cPoliza::cPoliza()
{
    Fecha.Set(1900, 1, 1);
    Clear();
}

void cPoliza::Clear()
{
    PolizaID = 0;
    SucursalID = 0;
    Serie[0] = '\0';
    PeriodoID = 0;
    Fecha.Set(1900, 1, 1);
    Tipo[0] = '\0';
    Numero = 0;
    NumeroInterno = 0;
    TipoInterno[0] = '\0';
    Concepto[0] = '\0';
    Modified = 0;
    NotFound = 1;
    // Without this a cleared record would still carry the stored state of the entry it held
    // before.
    AsRead.Clear();
}

void cPoliza::CopyFrom(const cPoliza& other)
{
    PolizaID = other.PolizaID;
    SucursalID = other.SucursalID;
    CopyBounded(Serie, other.Serie);
    PeriodoID = other.PeriodoID;
    Fecha.CopyFrom(other.Fecha);
    CopyBounded(Tipo, other.Tipo);
    Numero = other.Numero;
    NumeroInterno = other.NumeroInterno;
    CopyBounded(TipoInterno, other.TipoInterno);
    CopyBounded(Concepto, other.Concepto);
    Modified = other.Modified;
    NotFound = other.NotFound;
    AsRead = other.AsRead;
}

// Leaves AsRead alone, unlike the other records' ReadRow: the compared state includes the lines,
// which this row does not have, so LoadFrom reads it separately.
void cPoliza::ReadRow(int row)
{
    PolizaID = ResultInt(row, 0);
    SucursalID = ResultInt(row, 1);
    ReadTextColumn(Serie, row, 2);
    PeriodoID = ResultInt(row, 3);
    ReadDateColumn(Fecha, row, 4);
    ReadTextColumn(Tipo, row, 5);
    Numero = ResultInt(row, 6);
    NumeroInterno = ResultInt(row, 7);
    ReadTextColumn(TipoInterno, row, 8);
    ReadTextColumn(Concepto, row, 9);
    Modified = 0;
    NotFound = 0;
}

void cPoliza::SetSerie(const char* serie) { SetTextField(Serie, serie, Modified); }
void cPoliza::SetTipo(const char* tipo) { SetTextField(Tipo, tipo, Modified); }
void cPoliza::SetConcepto(const char* concepto) { SetTextField(Concepto, concepto, Modified); }
void cPoliza::SetFecha(cFecha fecha) { SetDateField(Fecha, fecha, Modified); }
void cPoliza::SetTipoInternoP() { SetTextField(TipoInterno, "P", Modified); }

// Raises at the first missing value. The number and the period must be in place before a save;
// NextNumero and LookupPeriodo can supply them, and SetTipoInternoP the internal type.
bool cPoliza::Validate() const
{
    if (SucursalID <= 0) Raise("No ha especificado la sucursal !!!");
    if (Serie[0] == '\0') Raise("No ha especificado la serie");
    if (PeriodoID <= 0) Raise("No ha especificado el periodo !!!");
    if (Tipo[0] == '\0') Raise("No ha especificado el tipo de poliza");
    if (Numero <= 0) Raise("No ha especificado el numero de poliza");
    if (NumeroInterno <= 0) Raise("No ha especificado el numero interno");
    if (TipoInterno[0] == '\0') Raise("No ha especificado el tipo interno");
    if (Concepto[0] == '\0') Raise("No ha especificado el concepto de la poliza");
    return true;
}

namespace {
// The entry as one row: its header and, in one more column, its lines, so that a line another user added,
// changed or removed counts as a change of the entry.
std::string AsReadCommand(int32_t polizaID)
{
    // Each line is turned into text whole and the texts are joined in the order of their ids. The
    // fixed order matters: the same lines returned in another order would otherwise look like a
    // change.
    return FormatCommand("SELECT z.*, (SELECT string_agg(m::text, '|' ORDER BY m.movipolizaid) FROM smovipoliza(%i) m) "
                         "FROM spoliza(%i) z;",
                         polizaID, polizaID);
}
// Cancelled and by which entry: a cancellation is refused by upoliza itself, with the message that says so.
const std::vector<int> kCancelacion = {10, 11};
} // namespace

// Both loads pass through here, reading the header first and then the lines by the id found in it.
// With takeAsRead, PolizaID must already name the entry, because the compared state is read before
// the header is.
void cPoliza::LoadFrom(const std::string& headerCommand, bool takeAsRead)
{
    const auto read = [&] {
        // Read before the header and the lines: where a save commits between the reads (a load nested in another
        // transaction), it is older than what is shown, and the next save is refused rather than let through.
        AsRead = takeAsRead ? ReadRowAsRead(AsReadCommand(PolizaID), kCancelacion) : RowAsRead();
        RunCommand(headerCommand);
        if (ResultRows() == 0) {
            NotFound = 1;
            return;
        }
        ReadRow(0);
        SetSessionResult(nullptr);
        // The old lines go only once a header was found; an empty answer has already returned with
        // NotFound set.
        MovimientosPoliza.clear();
        if (PolizaID == 0) return;
        RunCommand(FormatCommand("SELECT * FROM smovipoliza(%li);", PolizaID), Echo::Bare);
        for (int i = 0; i < ResultRows(); ++i) {
            cMoviPoliza line;
            line.ReadRow(i);
            // Keys follow the rows from 0, so a freshly loaded entry has no gaps and PartidaKey
            // gives back the position itself.
            MovimientosPoliza[i] = line;
        }
        SetSessionResult(nullptr);
    };
    // The header and the lines of one state of the entry, though another user saves it meanwhile.
    ReadInSnapshot(read);
}

void cPoliza::Load()
{
    if (PolizaID < 1) return;
    LoadFrom(FormatCommand("SELECT * FROM spoliza(%li);", PolizaID), true);
}

// The entry's id is unknown until its header is read, so no state can be taken for comparison
// beforehand: AsRead is left empty.
void cPoliza::LoadByMovimiento(int32_t moviBancoID)
{
    if (moviBancoID < 1) return;
    LoadFrom(FormatCommand("SELECT * FROM spolizamovimiento(%li);", moviBancoID), false);
}

namespace {
const char* const kDescuadrada = "No puede registrarse una poliza descuadrada, Verifique !!!";

// The last step of every save: an entry that does not balance is rolled back, whatever was open around it.
void CommitIfBalanced(int32_t polizaID)
{
    // Asked before the commit, inside the same transaction, so the answer takes in the lines just
    // written and a rollback can still undo them.
    if (!IsPolizaCuadrada(polizaID)) {
        RollbackTransaction();
        Raise(kDescuadrada);
    }
    CommitTransaction();
}
} // namespace

// Stores the header first, because each line needs the id the database gives it, then the lines,
// then commits if they balance. Modified is cleared only after the commit, so a refused entry can
// be corrected and saved again.
void cPoliza::Insert()
{
    if (!Modified) return;
    Validate();
    BeginTransaction();
    RunCommand(FormatCommand("select ipoliza(%i, '%s', %i, '%s', '%s', %li, %li, '%s', '%s');", SucursalID, Serie,
                             PeriodoID, Fecha.TextoSQL, Tipo, Numero, NumeroInterno, TipoInterno, Concepto));
    if (ResultRows() == 0 || ResultValue(0, 0)[0] == '\0')
        Raise(Latin1("La base de datos no devolvió el identificador de la poliza"));
    PolizaID = ResultInt(0, 0);
    SetSessionResult(nullptr);
    LogLine("PolizaID == " + std::to_string(PolizaID));

    std::map<int, cMoviPoliza> written;
    for (const auto& entry : MovimientosPoliza) {
        // A line deleted before the entry was ever stored is skipped: of keys 0, 1 and 2 with 1
        // deleted, only 0 and 2 are inserted.
        if (entry.second.Deleted) continue;
        cMoviPoliza line;
        // The insert works on a copy. Were the map's own line changed and the transaction then
        // rolled back, it would hold the id of a row that does not exist and count as saved. The
        // line's SucursalID is left as it was, and its Validate needs it above 0.
        line.CopyFrom(entry.second);
        AssignField(line.PolizaID, PolizaID, line.Modified);
        AssignField(line.PeriodoID, PeriodoID, line.Modified);
        line.Insert();
        written[entry.first] = line;
    }
    CommitIfBalanced(PolizaID);
    // Only now, with the transaction committed, do the shared lines take their new ids and cleared
    // status bytes.
    for (const auto& entry : written) MovimientosPoliza[entry.first].CopyFrom(entry.second);
    Modified = 0;
    NotFound = 0;
}

// Saves the header and then sorts each line into an insert, an update or a delete by its NotFound
// and Deleted bytes. A change to the lines alone does not get past the first test: the header's
// own Modified has to be set.
void cPoliza::Update()
{
    LogLine("Update poliza " + std::to_string(Modified));
    if (!Modified) {
        LogLine("NO Entro a Update ");
        return;
    }
    Validate();
    LogLine("Entrando a Update ");
    BeginTransaction();
    // Another accountant's save since this entry was read is refused, not written over with the lines read here.
    // The save lock comes before upoliza's locks (bank movement, entry, lines), which the treasury writers take
    // in that order without it.
    const bool checked = !AsRead.Empty() && AsRead.Id() == PolizaID;
    // Inside the transaction and before the first write, so a conflict is found while nothing has
    // been changed yet.
    CheckRowAsRead(AsRead, PolizaID, SaveLockCommand("poliza", PolizaID), AsReadCommand(PolizaID), kCancelacion);
    // The last argument is the session's gSerie, sent in addition to the entry's own Serie.
    RunCommand(FormatCommand("select upoliza(%li, %i, '%s', %i, '%s', '%s', %li, %li, '%s', '%s', '%s');", PolizaID,
                             SucursalID, Serie, PeriodoID, Fecha.TextoSQL, Tipo, Numero, NumeroInterno, TipoInterno,
                             Concepto, gSerie));
    SetSessionResult(nullptr);

    std::map<int, cMoviPoliza> written;
    std::vector<int> removed;
    for (const auto& entry : MovimientosPoliza) {
        cMoviPoliza line;
        line.CopyFrom(entry.second);
        // A line added since the load. If it was deleted again before being saved its id is 0, and
        // Delete sends nothing.
        if (line.NotFound) {
            if (line.Deleted) {
                line.Delete();
                continue;
            }
            AssignField(line.PolizaID, PolizaID, line.Modified);
            AssignField(line.SucursalID, SucursalID, line.Modified);
            AssignField(line.PeriodoID, PeriodoID, line.Modified);
            line.Insert();
        } else if (line.Deleted) {
            line.Delete();
            // The key is only noted here: the map's line must keep its id until the commit, as a
            // rollback brings the row back and the next save has to delete it again.
            removed.push_back(entry.first);
            continue;
        } else {
            AssignField(line.PolizaID, PolizaID, line.Modified);
            // A line not marked as new but without an id has no row to update, so it is inserted.
            if (line.MoviPolizaID > 0) line.Update();
            else line.Insert();
        }
        written[entry.first] = line;
    }
    // What this save left is what its next save is checked against.
    RowAsRead left;
    // Read after the last line is written and before the commit, so it shows this save's own
    // result and not one another user stored just afterwards.
    if (checked) left = ReadRowAsRead(AsReadCommand(PolizaID), kCancelacion);
    CommitIfBalanced(PolizaID);
    // Kept aside until the commit succeeded: after a rollback the state read at loading is still
    // the right one to compare with.
    if (checked) AsRead = left;
    for (const auto& entry : written) MovimientosPoliza[entry.first].CopyFrom(entry.second);
    // A deleted line is gone from the database: a later save must not try to delete it again.
    for (int key : removed) {
        // Deleted stays set, so the line remains hidden from PartidaKey, and the next Update takes
        // it through the new-line branch, where id 0 makes Delete do nothing.
        cMoviPoliza& line = MovimientosPoliza[key];
        line.MoviPolizaID = 0;
        line.NotFound = 1;
    }
    Modified = 0;
    NotFound = 0;
}

// Asks for the session's branch, gSucursalID, not for the record's SucursalID. If no row comes
// back, Numero keeps its value and that is what is returned.
int32_t cPoliza::NextNumero(const char* tipo, int32_t anio, int32_t mes)
{
    RunCommand(FormatCommand("SELECT * FROM fnopolizasiguiente(%i,'%s',%i,%i);", gSucursalID, tipo, anio, mes));
    if (ResultRows() > 0) {
        AssignField(Numero, ResultInt(0, 0), Modified);
        SetSessionResult(nullptr);
    }
    return Numero;
}

// Also works on the session's branch. A date without a period raises and leaves PeriodoID as it
// was.
void cPoliza::LookupPeriodo(int32_t anio, int32_t mes)
{
    RunCommand(FormatCommand("SELECT * FROM fperiodoid(%i,%i,%i);", gSucursalID, anio, mes));
    if (ResultRows() == 0) Raise("No se encontro el periodo para la fecha especificada, Verifique !!!");
    AssignField(PeriodoID, ResultInt(0, 0), Modified);
    SetSessionResult(nullptr);
}

// ---- free operations

bool IsPolizaCuadrada(int32_t polizaID)
{
    RunCommand(FormatCommand("SELECT * FROM fcuadrada(%li);", polizaID), Echo::Bare);
    // Only an answer of 1 counts as balanced. No row at all is treated as unbalanced, so a save is
    // rolled back rather than accepted unproved.
    bool balanced = ResultRows() > 0 && ResultInt(0, 0) == 1;
    SetSessionResult(nullptr);
    return balanced;
}

// Returns true or raises; false is never returned. The rollback comes before the message, so the
// transaction is closed by the time the caller handles the error.
bool CancelPoliza(const std::string& serie, int32_t polizaID)
{
    BeginTransaction();
    RunCommand(FormatCommand("SELECT * FROM pcancelapoliza(%li,'%s');", polizaID, serie));
    // No answer is no cancellation.
    if (ResultRows() == 0 || ResultInt(0, 0) == 0) {
        RollbackTransaction();
        Raise(Latin1("No se realizo la cancelación de la poliza !!!"));
    }
    SetSessionResult(nullptr);
    CommitTransaction();
    return true;
}

// The database makes the copy, lines included or not by its own rules, and answers with the new
// entry's id. An answer of 0 or none is rolled back and raised.
bool CopyPoliza(int32_t polizaID, cFecha fecha, const std::string& serie, cPoliza& target)
{
    BeginTransaction();
    RunCommand(FormatCommand("SELECT * from pcopiapoliza(%li,'%s','%s');", polizaID, serie, fecha.TextoSQL));
    if (ResultRows() == 0 || ResultInt(0, 0) == 0) {
        RollbackTransaction();
        Raise(Latin1("¡¡¡ No se pudo copiar la poliza !!!"));
    }
    // Only the id is put into target; its other fields and the shared lines still hold what they
    // held, until the caller loads the new entry.
    target.PolizaID = ResultInt(0, 0);
    SetSessionResult(nullptr);
    LogLine("poliza nueva " + std::to_string(target.PolizaID));
    CommitTransaction();
    return true;
}
