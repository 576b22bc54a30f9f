// cSucursal: branches on ssucursal / isucursalc / usucursalc / dsucursalc, transaction numbers on utransaccionid.
#include "model/cSucursal.h"
#include "common/cImporte.h"
#include "common/Rate.h"
#include "model/EntityRecord.h"
#include "model/RecordCommand.h"

namespace {
// What a save leaves out of the row it compares: the transaction counter (column 25), which the tellers'
// postings raise while the window is open and usucursalc does not write.
const std::vector<int> kMovedByPostings = {25};

// Shared by Load and Update, so the row Update reads again has the same columns as the one ReadRow
// kept in AsRead.
std::string SelectCommand(int32_t sucursalId) { return FormatCommand("SELECT * FROM ssucursal(%i);", sucursalId); }
} // namespace

// TransaccionID is set here because Clear leaves it alone: emptying the branch's fields does not
// forget the last number drawn.
cSucursal::cSucursal()
{
    TransaccionID = 0;
    Clear();
}

// Sets NotFound to 0, not 1, so an emptied branch does not count as missing; a caller that needs
// to know whether a row exists has to load first. With SucursalID at 0, Load, Delete and
// NextTransaccionID return without touching the server.
void cSucursal::Clear()
{
    SucursalID = EstadoID = MunicipioID = ColoniaID = RegionID = 0;
    Nombre[0] = Host[0] = BaseDatos[0] = Esquema[0] = Calle[0] = NoExterior[0] = NoInterior[0] = '\0';
    CodigoPostal = 0;
    RazonSocial[0] = RFC[0] = Gerente[0] = Contador[0] = Homoclave[0] = '\0';
    NivelOperaciones = NivelPrudencial = 0;
    TasaISR = TasaIVA = TasaIDE = ParteExentaISR = ParteExentaIDE = MontoParteSocial = 0;
    LeyendaRecibo[0] = '\0';
    Centralizado = 0;
    Version[0] = '\0';
    Estatus = 0;
    GerenteGeneral[0] = ContadorGeneral[0] = PresidenteConsejo[0] = PresidenteVigilancia[0] = Telefono[0] = '\0';
    DiasCambioPassword = IntentosFallidos = MinutosInactividad = 0;
    PorcentajeReserva = 0;
    Modified = 0;
    NotFound = 0;
    AsRead.Clear();
}

// Carries Modified and AsRead along, so a copy can be edited and saved against the row the
// original read. TransaccionID stays behind: the copy keeps its own last number.
void cSucursal::CopyFrom(const cSucursal& o)
{
    SucursalID = o.SucursalID;
    EstadoID = o.EstadoID;
    MunicipioID = o.MunicipioID;
    ColoniaID = o.ColoniaID;
    RegionID = o.RegionID;
    CopyBounded(Nombre, o.Nombre);
    CopyBounded(Host, o.Host);
    CopyBounded(BaseDatos, o.BaseDatos);
    CopyBounded(Esquema, o.Esquema);
    CopyBounded(Calle, o.Calle);
    CopyBounded(NoExterior, o.NoExterior);
    CopyBounded(NoInterior, o.NoInterior);
    CodigoPostal = o.CodigoPostal;
    CopyBounded(RazonSocial, o.RazonSocial);
    CopyBounded(RFC, o.RFC);
    CopyBounded(Gerente, o.Gerente);
    CopyBounded(Contador, o.Contador);
    CopyBounded(Homoclave, o.Homoclave);
    NivelOperaciones = o.NivelOperaciones;
    NivelPrudencial = o.NivelPrudencial;
    TasaISR = o.TasaISR;
    TasaIVA = o.TasaIVA;
    TasaIDE = o.TasaIDE;
    ParteExentaISR = o.ParteExentaISR;
    ParteExentaIDE = o.ParteExentaIDE;
    MontoParteSocial = o.MontoParteSocial;
    CopyBounded(LeyendaRecibo, o.LeyendaRecibo);
    Centralizado = o.Centralizado;
    CopyBounded(Version, o.Version);
    Estatus = o.Estatus;
    CopyBounded(GerenteGeneral, o.GerenteGeneral);
    CopyBounded(ContadorGeneral, o.ContadorGeneral);
    CopyBounded(PresidenteConsejo, o.PresidenteConsejo);
    CopyBounded(PresidenteVigilancia, o.PresidenteVigilancia);
    CopyBounded(Telefono, o.Telefono);
    DiasCambioPassword = o.DiasCambioPassword;
    IntentosFallidos = o.IntentosFallidos;
    MinutosInactividad = o.MinutosInactividad;
    PorcentajeReserva = o.PorcentajeReserva;
    Modified = o.Modified;
    NotFound = o.NotFound;
    AsRead = o.AsRead;
}

// Reads 40 columns by position, 0 to 39. Column 25 is skipped but still counted, so the fields
// after it start at 26; closing that gap would shift every later field by one.
void cSucursal::ReadRow(int row)
{
    SucursalID = ResultInt(row, 0);
    EstadoID = ResultInt(row, 1);
    MunicipioID = ResultInt(row, 2);
    ColoniaID = ResultInt(row, 3);
    RegionID = ResultInt(row, 4);
    ReadTextColumn(Nombre, row, 5);
    ReadTextColumn(Host, row, 6);
    ReadTextColumn(BaseDatos, row, 7);
    ReadTextColumn(Esquema, row, 8);
    ReadTextColumn(Calle, row, 9);
    ReadTextColumn(NoExterior, row, 10);
    ReadTextColumn(NoInterior, row, 11);
    CodigoPostal = static_cast<int32_t>(ResultInt64(row, 12));
    ReadTextColumn(RazonSocial, row, 13);
    ReadTextColumn(RFC, row, 14);
    ReadTextColumn(Gerente, row, 15);
    ReadTextColumn(Contador, row, 16);
    ReadTextColumn(Homoclave, row, 17);
    NivelOperaciones = ResultInt(row, 18);
    NivelPrudencial = ResultInt(row, 19);
    TasaISR = ResultRate(row, 20);
    TasaIVA = ResultRate(row, 21);
    TasaIDE = ResultRate(row, 22);
    ParteExentaISR = ResultAmount(row, 23);
    ParteExentaIDE = ResultAmount(row, 24);
    // Column 25 (the transaction counter) is not part of the record.
    MontoParteSocial = ResultAmount(row, 26);
    ReadTextColumn(LeyendaRecibo, row, 27);
    Centralizado = ResultInt(row, 28);
    ReadTextColumn(Version, row, 29);
    Estatus = ResultInt(row, 30);
    ReadTextColumn(GerenteGeneral, row, 31);
    ReadTextColumn(ContadorGeneral, row, 32);
    ReadTextColumn(PresidenteConsejo, row, 33);
    ReadTextColumn(PresidenteVigilancia, row, 34);
    ReadTextColumn(Telefono, row, 35);
    DiasCambioPassword = ResultInt(row, 36);
    IntentosFallidos = ResultInt(row, 37);
    MinutosInactividad = ResultInt(row, 38);
    PorcentajeReserva = ResultAmount(row, 39);
    Modified = 0;
    NotFound = 0;
    // The exclusion given here has to be the same one Update passes to UpdateRowAsRead. If only
    // one of them left out the counter, a posting made between reading and saving could pass for a
    // change to the branch.
    AsRead.Take(row, SessionResult, kMovedByPostings);
}

// Needs SucursalID set beforehand; an id below 1 returns with the record untouched.
void cSucursal::Load()
{
    if (SucursalID < 1) return;
    LoadRecord(SelectCommand(SucursalID), NotFound, [this](int row) { ReadRow(row); });
}

// Finds the branch by its text key instead of its id, through the ssucursal that takes a string. A
// null key is sent as an empty one. Only the first row is used, and ReadRow then sets SucursalID,
// so Update and Delete work on the branch found.
void cSucursal::LoadByClave(const char* clave)
{
    // No row leaves the record exactly as it was, NotFound included.
    RunCommand(FormatCommand("SELECT * FROM ssucursal('%s');", clave ? clave : ""));
    if (ResultRows() == 0) return;
    ReadRow(0);
    SetSessionResult(nullptr);
}

// Raises at the first field missing, so the order of the checks decides which message the user
// sees, one at a time. It never returns false: true is the only normal way out. RegionID,
// NoInterior, CodigoPostal, Telefono, the rates and the amounts are not checked.
bool cSucursal::Validate() const
{
    if (EstadoID <= 0) Raise("No ha especificado el Estado");
    if (MunicipioID <= 0) Raise("No ha especificado el Municipio");
    if (ColoniaID <= 0) Raise("No ha especificado la Colonia");
    if (Nombre[0] == '\0') Raise("No ha especificado el nombre del Sucursal");
    if (Host[0] == '\0') Raise("No ha especificado el Host");
    if (BaseDatos[0] == '\0') Raise("No ha especificado el nombre de la Base de Datos");
    if (Esquema[0] == '\0') Raise("No ha especificado el Esquema");
    if (Calle[0] == '\0') Raise("No ha especificado la Calle");
    if (NoExterior[0] == '\0') Raise("No ha especificado el No. Exterior");
    if (RazonSocial[0] == '\0') Raise("No ha especificado la Razon Social");
    if (RFC[0] == '\0') Raise("No ha especificado el RFC");
    if (Gerente[0] == '\0') Raise("No ha especificado el Nombre del Gerente");
    if (Contador[0] == '\0') Raise("No ha especificado el Nombre del Contador");
    if (Homoclave[0] == '\0') Raise("No ha especificado la Homoclave");
    return true;
}

namespace {
// The insert and the update send the same fields, the update after the branch's id.
std::string ValuesCommand(const cSucursal& r, bool withId, const char* format)
{
    // The id's address, or null, decides whether the id leads the values: 38 go to the insert and
    // 39 to the update. The 38 are the 40 columns of ReadRow without the id and the counter, in
    // the same order, and each format must follow that order.
    return InsertOrUpdateCommand(format, withId ? &r.SucursalID : nullptr, r.EstadoID, r.MunicipioID, r.ColoniaID,
                                 r.RegionID, r.Nombre, r.Host, r.BaseDatos, r.Esquema, r.Calle, r.NoExterior,
                                 r.NoInterior, r.CodigoPostal, r.RazonSocial, r.RFC, r.Gerente, r.Contador, r.Homoclave,
                                 r.NivelOperaciones, r.NivelPrudencial, r.TasaISR, r.TasaIVA, r.TasaIDE,
                                 r.ParteExentaISR, r.ParteExentaIDE, r.MontoParteSocial, r.LeyendaRecibo,
                                 r.Centralizado, r.Version, r.Estatus, r.GerenteGeneral, r.ContadorGeneral,
                                 r.PresidenteConsejo, r.PresidenteVigilancia, r.Telefono, r.DiasCambioPassword,
                                 r.IntentosFallidos, r.MinutosInactividad, r.PorcentajeReserva);
}
} // namespace

// Checks run before anything is sent, so a missing field raises with no row written and Modified
// still set.
void cSucursal::Insert()
{
    if (!Modified) return;
    Validate();
    // The new id replaces whatever SucursalID held, so a later Update addresses the row just
    // written.
    SucursalID = InsertRecord(ValuesCommand(
        *this, false,
        "select isucursalc(%i, %i, %i, %i, '%s', '%s', '%s', '%s', '%s', '%s', '%s', %li,'%s', '%s', '%s', '%s', "
        "'%s', %i, %i, %f, %f, %f, %f, %f, %f, '%s', %i, '%s', %i, '%s', '%s', '%s', '%s', '%s', %i, %i, %i, %f);"));
    Modified = 0;
    NotFound = 0;
}

// Builds the whole command before the row is locked, so only the comparison and the write are left
// to do under the lock.
void cSucursal::Update()
{
    if (!Modified) return;
    Validate();
    const std::string command = ValuesCommand(
        *this, true,
        "select * from usucursalc(%i, %i, %i, %i, %i, '%s', '%s', '%s', '%s', '%s', '%s', '%s', %li, '%s', '%s', "
        "'%s', '%s', '%s', %i, %i, %f, %f, %f, %f, %f, %f, '%s', %i, '%s', %i, '%s', '%s', '%s', '%s', '%s', %i, "
        "%i, %i, %f);");
    // The row is compared without its counter, so tellers can go on posting while the branch is
    // being edited. Any other column that differs from AsRead counts as a change.
    UpdateRowAsRead(AsRead, SucursalID, SaveLockCommand("sucursal", SucursalID), SelectCommand(SucursalID),
                    kMovedByPostings, [&] { WriteRecord(command); });
    // Not reached when UpdateRowAsRead raises: the record then stays marked and keeps the user's
    // edits.
    Modified = 0;
    NotFound = 0;
}

// Needs only the id, whatever Modified says. The fields keep their values afterwards.
void cSucursal::Delete()
{
    if (SucursalID == 0) return;
    WriteRecord(FormatCommand("SELECT * from dsucursalc(%i);", SucursalID));
}

// Draws the branch's next number, keeps it in TransaccionID and returns it. The answer is 0 when
// the branch has no id or the server returns no row, while a server error is raised.
// cTransaccion::Post calls this before it opens its own transaction.
int32_t cSucursal::NextTransaccionID()
{
    // Zeroed first, so a failed draw cannot leave the previous number to be used twice.
    TransaccionID = 0;
    if (SucursalID <= 0) return 0;
    // Transactions nest here: TransactionDepth is 1 afterwards if none was open and 2 inside a
    // caller's single one. The end of the method uses that to tell its own transaction from a
    // caller's.
    BeginTransaction();
    bool failed = false;
    std::string refusal;
    try {
        RunCommand(FormatCommand("SELECT * FROM utransaccionid(%i);", SucursalID));
        if (ResultRows() > 0) TransaccionID = static_cast<int32_t>(ResultInt64(0, 0));
    } catch (const ZelvoError& e) {
        // Only noted at this point. Raising from the handler would skip releasing the result and
        // closing the level opened above, so the text is kept and raised at the end.
        failed = true;
        refusal = e.Text();
    }
    // Released on both paths; the number and the refusal have already been copied out.
    SetSessionResult(nullptr);
    // Our own failed level cannot commit: abandon it when we opened the transaction, else leave it to the
    // caller, whose transaction the server has already aborted.
    if (failed && TransactionDepth == 1)
        RollbackTransaction();
    else
        CommitTransaction();
    // A refusal reaches the user as the server wrote it ("No puede operar en la sucursal ..."); a draw that
    // answered no number yields 0, which the caller refuses to post with.
    if (failed) Raise(refusal);
    return TransaccionID;
}

// These setters cover the text fields only. The ids, rates, levels and limits are assigned
// directly, and whoever does so must set Modified as well, or Insert and Update return at once.
void cSucursal::SetNombre(const char* v) { SetTextField(Nombre, v, Modified); }
void cSucursal::SetHost(const char* v) { SetTextField(Host, v, Modified); }
void cSucursal::SetBaseDatos(const char* v) { SetTextField(BaseDatos, v, Modified); }
void cSucursal::SetEsquema(const char* v) { SetTextField(Esquema, v, Modified); }
void cSucursal::SetCalle(const char* v) { SetTextField(Calle, v, Modified); }
void cSucursal::SetNoExterior(const char* v) { SetTextField(NoExterior, v, Modified); }
void cSucursal::SetNoInterior(const char* v) { SetTextField(NoInterior, v, Modified); }
void cSucursal::SetRazonSocial(const char* v) { SetTextField(RazonSocial, v, Modified); }
void cSucursal::SetRFC(const char* v) { SetTextField(RFC, v, Modified); }
void cSucursal::SetGerente(const char* v) { SetTextField(Gerente, v, Modified); }
void cSucursal::SetContador(const char* v) { SetTextField(Contador, v, Modified); }
void cSucursal::SetHomoclave(const char* v) { SetTextField(Homoclave, v, Modified); }
void cSucursal::SetLeyendaRecibo(const char* v) { SetTextField(LeyendaRecibo, v, Modified); }
void cSucursal::SetVersion(const char* v) { SetTextField(Version, v, Modified); }
void cSucursal::SetGerenteGeneral(const char* v) { SetTextField(GerenteGeneral, v, Modified); }
void cSucursal::SetContadorGeneral(const char* v) { SetTextField(ContadorGeneral, v, Modified); }
void cSucursal::SetPresidenteConsejo(const char* v) { SetTextField(PresidenteConsejo, v, Modified); }
void cSucursal::SetPresidenteVigilancia(const char* v) { SetTextField(PresidenteVigilancia, v, Modified); }
void cSucursal::SetTelefono(const char* v) { SetTextField(Telefono, v, Modified); }
