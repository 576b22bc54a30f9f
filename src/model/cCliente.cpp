// cCliente: client files on scliente / icliente / ucliente, their numbering, and the photo and document
// transfers as large objects.
#include "model/cCliente.h"
#include "model/EntityRecord.h"
#include "model/LargeObjects.h"

namespace {

// Keeps a client's record, its numbering and its files in step with the server. A record arrives
// by id, by key or in a batch of keys, and each way ends in ReadRow, which also keeps the raw row
// in AsRead. Update locks the client, compares the stored row with AsRead, writes, and takes the
// new row as the next comparison. Insert and Update do nothing while Modified is 0 and run
// Validate first. The photo and document functions are static and work from ids alone, apart from
// the record's fields.
const char* const kPhotoFile = "foto.jpg";
// One fixed name per kind of file: a document loaded for another client or of another type lands
// in the same place, so use the file before the next load.
const char* const kDocumentFile = "doc.pdf";

// The row as Load reads it. The save writes back every column of it, so a save compares the whole row.
std::string SelectCommand(int32_t clienteId) { return FormatCommand("SELECT * FROM scliente(%li);", clienteId); }
// The lock ucliente takes, taken before the save compares the row.
std::string LockCommand(int32_t clienteId) { return FormatCommand("select fbloqueacliente(%li);", clienteId); }

// A text of blanks only is as missing as an empty one: a single blank typed into a yellow field must not
// store a member without a surname, CURP or address. Blanks as the server's zblank counts them.
bool Missing(const char* text)
{
    while (*text == ' ') ++text;
    // The loop also stops at the terminator, so three blanks end here as missing while " A" does
    // not. Only the space character is skipped, so a tab counts as text. The pointer must not be
    // null.
    return *text == '\0';
}

} // namespace

cCliente::cCliente()
{
    FechaSolicitud.Set(1900, 1, 1);
    FechaNacimiento.Set(1900, 1, 1);
    // Clear does not touch the two next-number buffers, so this is where they get their first
    // value.
    SiguienteSolicitud = 0;
    SiguienteClave[0] = '\0';
    Clear();
}

void cCliente::Clear()
{
    ClienteID = 0;
    SucursalID = 0;
    Promotor[0] = '\0';
    Usuario[0] = '\0';
    MedioSeEnteroID = 0;
    MotivoIngresoID = 0;
    MunicipioNacID = 0;
    EstadoNacID = 0;
    TipoViviendaID = 0;
    RegimenBienesID = 0;
    EstadoCivilID = 0;
    TipoClienteID = 0;
    PersonaID = 0;
    EstatusClienteID = 0;
    LocalidadID = 0;
    OcupacionID = 0;
    NivelEstudioID = 0;
    ClienteConyugeID = 0;
    EmpresaID = 0;
    OcupacionConyugeID = 0;
    EmpresaConyugeID = 0;
    NoSolicitud = 0;
    FechaSolicitud.Set(1900, 1, 1);
    Clave[0] = '\0';
    ClearNombre();
    ClearTelefonos();
    FechaNacimiento.Set(1900, 1, 1);
    Edad = 0;
    RFC[0] = '\0';
    CURP[0] = '\0';
    IFE[0] = '\0';
    Correo[0] = '\0';
    ClearDomicilio();
    Sexo = 0;
    TiempoVivienda[0] = '\0';
    IngresoMensual = 0;
    IngresoExtra = 0;
    GastoMensual = 0;
    DependientesEconomicos = 0;
    EdadesDependientes[0] = '\0';
    NombreConyuge[0] = '\0';
    PaternoConyuge[0] = '\0';
    MaternoConyuge[0] = '\0';
    CompromisoAhorro = 0;
    PeriodoAhorro = 0;
    NegocioPropio = 0;
    HorarioTrabajo[0] = '\0';
    HorarioDomicilio[0] = '\0';
    Puesto[0] = '\0';
    PuestoConyuge[0] = '\0';
    Observaciones[0] = '\0';
    RazonSocial[0] = '\0';
    MotivoBajaID = 0;
    Modified = 0;
    // A cleared record is not a failed look-up. LoadByClaves relies on this and raises the flag
    // only for keys without a row.
    NotFound = 0;
    // Without this, the row of the client held before would stay behind as the comparison for the
    // next one.
    AsRead.Clear();
}

// Each field is copied by hand. A new column has to be added here, in Clear, in ReadRow and in
// both save commands; if it is left out here, the target silently keeps its old value.
void cCliente::CopyFrom(const cCliente& o)
{
    ClienteID = o.ClienteID;
    SucursalID = o.SucursalID;
    CopyBounded(Promotor, o.Promotor);
    CopyBounded(Usuario, o.Usuario);
    MedioSeEnteroID = o.MedioSeEnteroID;
    MotivoIngresoID = o.MotivoIngresoID;
    MunicipioNacID = o.MunicipioNacID;
    EstadoNacID = o.EstadoNacID;
    TipoViviendaID = o.TipoViviendaID;
    RegimenBienesID = o.RegimenBienesID;
    EstadoCivilID = o.EstadoCivilID;
    TipoClienteID = o.TipoClienteID;
    PersonaID = o.PersonaID;
    EstatusClienteID = o.EstatusClienteID;
    LocalidadID = o.LocalidadID;
    OcupacionID = o.OcupacionID;
    NivelEstudioID = o.NivelEstudioID;
    ClienteConyugeID = o.ClienteConyugeID;
    EmpresaID = o.EmpresaID;
    OcupacionConyugeID = o.OcupacionConyugeID;
    EmpresaConyugeID = o.EmpresaConyugeID;
    NoSolicitud = o.NoSolicitud;
    FechaSolicitud.CopyFrom(o.FechaSolicitud);
    CopyBounded(Clave, o.Clave);
    CopyNombre(o);
    CopyTelefonos(o);
    FechaNacimiento.CopyFrom(o.FechaNacimiento);
    Edad = o.Edad;
    CopyBounded(RFC, o.RFC);
    CopyBounded(CURP, o.CURP);
    CopyBounded(IFE, o.IFE);
    CopyBounded(Correo, o.Correo);
    CopyDomicilio(o);
    Sexo = o.Sexo;
    CopyBounded(TiempoVivienda, o.TiempoVivienda);
    IngresoMensual = o.IngresoMensual;
    IngresoExtra = o.IngresoExtra;
    GastoMensual = o.GastoMensual;
    DependientesEconomicos = o.DependientesEconomicos;
    CopyBounded(EdadesDependientes, o.EdadesDependientes);
    CopyBounded(NombreConyuge, o.NombreConyuge);
    CopyBounded(PaternoConyuge, o.PaternoConyuge);
    CopyBounded(MaternoConyuge, o.MaternoConyuge);
    CompromisoAhorro = o.CompromisoAhorro;
    PeriodoAhorro = o.PeriodoAhorro;
    NegocioPropio = o.NegocioPropio;
    CopyBounded(HorarioTrabajo, o.HorarioTrabajo);
    CopyBounded(HorarioDomicilio, o.HorarioDomicilio);
    CopyBounded(Puesto, o.Puesto);
    CopyBounded(PuestoConyuge, o.PuestoConyuge);
    CopyBounded(Observaciones, o.Observaciones);
    CopyBounded(RazonSocial, o.RazonSocial);
    MotivoBajaID = o.MotivoBajaID;
    // A copy of an edited record is still marked as edited, so its own Update will save it.
    Modified = o.Modified;
    NotFound = o.NotFound;
    AsRead = o.AsRead;
}

// Reads 65 columns, 0 to 64, in the order scliente returns them. Insert and Update list their
// values in the same order, which makes the three lists easy to check against each other.
void cCliente::ReadRow(int row)
{
    ClienteID = ResultInt(row, 0);
    SucursalID = ResultInt(row, 1);
    ReadTextColumn(Promotor, row, 2);
    ReadTextColumn(Usuario, row, 3);
    MedioSeEnteroID = ResultInt(row, 4);
    MotivoIngresoID = ResultInt(row, 5);
    MunicipioNacID = ResultInt(row, 6);
    EstadoNacID = ResultInt(row, 7);
    TipoViviendaID = ResultInt(row, 8);
    RegimenBienesID = ResultInt(row, 9);
    EstadoCivilID = ResultInt(row, 10);
    TipoClienteID = ResultInt(row, 11);
    PersonaID = ResultInt(row, 12);
    EstatusClienteID = ResultInt(row, 13);
    LocalidadID = ResultInt(row, 14);
    // Takes columns 15 to 17. These ids belong to the address block, but the row keeps them apart
    // from the street data, which ReadDomicilio takes from columns 40 to 45.
    ReadColoniaMunicipioEstado(row, 15);
    OcupacionID = ResultInt(row, 18);
    NivelEstudioID = ResultInt(row, 19);
    ClienteConyugeID = ResultInt(row, 20);
    EmpresaID = ResultInt(row, 21);
    OcupacionConyugeID = ResultInt(row, 22);
    EmpresaConyugeID = ResultInt(row, 23);
    NoSolicitud = ResultInt(row, 24);
    ReadDateColumn(FechaSolicitud, row, 25);
    ReadTextColumn(Clave, row, 26);
    // The name fills columns 27 to 29 and the four telephones 30 to 33, which is why the birth
    // date follows at 34.
    ReadNombre(row, 27);
    ReadTelefonos(row, 30);
    ReadDateColumn(FechaNacimiento, row, 34);
    Edad = ResultInt(row, 35);
    ReadTextColumn(RFC, row, 36);
    ReadTextColumn(CURP, row, 37);
    ReadTextColumn(IFE, row, 38);
    ReadTextColumn(Correo, row, 39);
    ReadDomicilio(row, 40);
    Sexo = ResultInt(row, 46);
    ReadTextColumn(TiempoVivienda, row, 47);
    IngresoMensual = ResultAmount(row, 48);
    IngresoExtra = ResultAmount(row, 49);
    GastoMensual = ResultAmount(row, 50);
    DependientesEconomicos = ResultInt(row, 51);
    ReadTextColumn(EdadesDependientes, row, 52);
    ReadTextColumn(NombreConyuge, row, 53);
    ReadTextColumn(PaternoConyuge, row, 54);
    ReadTextColumn(MaternoConyuge, row, 55);
    CompromisoAhorro = ResultAmount(row, 56);
    PeriodoAhorro = ResultInt(row, 57);
    NegocioPropio = ResultInt(row, 58);
    ReadTextColumn(HorarioTrabajo, row, 59);
    ReadTextColumn(HorarioDomicilio, row, 60);
    ReadTextColumn(Puesto, row, 61);
    ReadTextColumn(PuestoConyuge, row, 62);
    ReadTextColumn(Observaciones, row, 63);
    ReadTextColumn(RazonSocial, row, 64);
    // Each load resets the reason, so a caller that needs it must call LoadMotivoBaja after
    // loading, not before.
    MotivoBajaID = 0;
    Modified = 0;
    NotFound = 0;
    // No columns are left out, unlike in cChequera, so a change by someone else in any column
    // counts as a difference at the save. The row comes from the session result, which must still
    // be the one the fields were read from.
    AsRead.Take(row, SessionResult);
}

void cCliente::Load()
{
    // A record without an id is left as it is, NotFound included, and no query is sent.
    if (ClienteID < 1) return;
    LoadRecord(SelectCommand(ClienteID), NotFound, [this](int row) { ReadRow(row); });
}

namespace {
// The quoted argument makes this a look-up by key, where SelectCommand passes the numeric id to a
// function of the same name. Both return rows that ReadRow can take.
const char* const kPorClave = "SELECT * FROM scliente('%s');";
} // namespace

void cCliente::LoadByClave(const char* clave)
{
    // A null key is sent as empty text, since %s needs a string to format.
    LoadRecord(FormatCommand(kPorClave, clave ? clave : ""), NotFound, [this](int row) { ReadRow(row); });
}

std::vector<cCliente> cCliente::LoadByClaves(const std::vector<std::string>& claves)
{
    std::vector<std::string> commands;
    commands.reserve(claves.size());
    // One command per key in the same order, so that results[i] answers claves[i] further down.
    for (const std::string& clave : claves) commands.push_back(FormatCommand(kPorClave, clave));
    ResultBatch results = RunCommandBatch(commands);
    // All records are created up front, already cleared by the constructor, so a key without a
    // client still holds its place. With the second of three keys unknown, the result has three
    // records and the second has ClienteID 0 and NotFound 1.
    std::vector<cCliente> clientes(claves.size());
    for (size_t i = 0; i < claves.size(); ++i) {
        cCliente& c = clientes[i];
        if (ResultRows(results[i]) == 0) {
            c.NotFound = 1;
            continue;
        }
        // ReadRow and AsRead.Take work on the session result, so each answer must be made current
        // before its row is read.
        results.MakeSessionResult(i);
        c.ReadRow(0);
    }
    // Lets go of the last answer used, so that later code does not find that client's row as the
    // current result.
    SetSessionResult(nullptr);
    return clientes;
}

// The order of the tests decides which message the user sees first. Ids must be above 0 and texts
// must hold more than blanks. Materno and NoInterior are not tested, so they may stay empty.
bool cCliente::Validate() const
{
    if (Missing(Promotor)) Raise("No ha especificado el Promotor");
    if (SucursalID <= 0) Raise("No ha especificado la Sucursal");
    if (PersonaID <= 0) Raise("No ha especificado el Tipo de Persona");
    if (EstatusClienteID <= 0) Raise("No ha especificado el Estatus para la Solicitud");
    if (OcupacionID <= 0) Raise("No ha especificado la Ocupacion, Actividad o Giro");
    // The tests do not depend on PersonaID: surname, name, CURP and IFE are asked of a legal
    // person as well.
    if (Missing(Paterno)) Raise("No ha especificado el Apellido Paterno");
    if (Missing(Nombre)) Raise("No ha especificado el Nombre");
    if (Missing(CURP)) Raise("No ha especificado la CURP");
    if (Missing(Calle)) Raise("No ha especificado la Calle");
    if (Missing(NoExterior)) Raise("No ha especificado el Numero Exterior");
    if (Missing(RFC)) Raise("No ha especificado el RFC");
    if (Missing(IFE)) Raise("No ha especificado el No. de IFE");
    if (EstadoNacID <= 0) Raise("No ha especificado el Estado de Nacimiento");
    if (MunicipioNacID <= 0) Raise("No ha especificado el Municipio de Nacimiento");
    // Checks the area ids of the address block, which live in the base and not among this class's
    // own fields.
    RequireDomicilioIds();
    if (LocalidadID <= 0) Raise("No ha especificado la Localidad");
    if (TipoClienteID <= 0) Raise("No ha especificado el Tipo de Cliente");
    if (MotivoIngresoID <= 0) Raise("No ha especificado el Motivo de Ingreso");
    if (MedioSeEnteroID <= 0) Raise("No ha especificado el Medio por el que se Entero");
    return true;
}

void cCliente::Insert()
{
    // Fields without a setter, such as SucursalID or Edad, do not raise Modified when assigned.
    // The caller has to set it, or nothing is stored.
    if (!Modified) return;
    Validate();
    // The 64 values are row columns 1 to 64 in order; the id is missing because the server assigns
    // it and returns it. '%-3.3s' pads or cuts to exactly three characters, so a Promotor of "AB"
    // goes out as 'AB ' with a trailing blank. Format and arguments must be changed together,
    // since they match by position only.
    ClienteID = InsertRecord(FormatCommand(
        "select * from icliente( %i, '%-3.3s', '%-3.3s', %i, %i, %i, %i, %i,         %i, %i, %i, %i, %i, %i, %li, "
        "%i, %i, %i,         %i, %li, %i, %i, %i, %li, '%s', '%s', '%s',         '%s', '%s', '%s', '%s', '%s', "
        "'%s', '%s', %i, '%s', '%s',         '%s', '%s', '%s', '%s', '%s', '%s', '%s', %li, %i, '%s', %f, %f, %f,  "
        "       %i, '%s', '%s', '%s', '%s', %f, %i, %i,         '%s', '%s', '%s', '%s', '%s', '%s');",
        SucursalID, Promotor, Usuario, MedioSeEnteroID, MotivoIngresoID, MunicipioNacID, EstadoNacID, TipoViviendaID,
        RegimenBienesID, EstadoCivilID, TipoClienteID, PersonaID, EstatusClienteID, LocalidadID, ColoniaID,
        MunicipioID, EstadoID, OcupacionID, NivelEstudioID, ClienteConyugeID, EmpresaID, OcupacionConyugeID,
        EmpresaConyugeID, NoSolicitud, FechaSolicitud.TextoSQL, Clave, Nombre, Paterno, Materno, TelefonoCasa,
        TelefonoTrabajo, Celular, TelefonoRecados, FechaNacimiento.TextoSQL, Edad, RFC, CURP, IFE, Correo, Calle,
        NoExterior, NoInterior, EntreCalles, ReferenciaDomicilio, CodigoPostal, Sexo, TiempoVivienda, IngresoMensual,
        IngresoExtra, GastoMensual, DependientesEconomicos, EdadesDependientes, NombreConyuge, PaternoConyuge,
        MaternoConyuge, CompromisoAhorro, PeriodoAhorro, NegocioPropio, HorarioTrabajo, HorarioDomicilio, Puesto,
        PuestoConyuge, Observaciones, RazonSocial));
    Modified = 0;
    NotFound = 0;
}

void cCliente::Update()
{
    if (!Modified) return;
    Validate();
    // The lock, comparison, write and second read share one transaction, so the lock lasts until
    // the commit and nobody can change the client between the comparison and the write.
    BeginTransaction();
    // The lock comes before the comparison: a row compared without it could change again before
    // the write.
    CheckRowAsRead(AsRead, ClienteID, LockCommand(ClienteID), SelectCommand(ClienteID));
    // Sends 66 values: the id, the 64 of the insert, and MotivoBajaID at the end.
    WriteRecord(FormatCommand(
        "select * from ucliente(%li, %i, '%-3.3s', '%-3.3s', %i, %i, %i, %i, %i,         %i, %i, %i, %i, %i, %i, "
        "%li, %i, %i, %i,         %i, %li, %i, %i, %i, %li, '%s', '%s', '%s',         '%s', '%s', '%s', '%s', "
        "'%s', '%s', '%s', %i, '%s', '%s',         '%s', '%s', '%s', '%s', '%s', '%s', '%s', %li, %i, '%s', %f, "
        "%f, %f,         %i, '%s', '%s', '%s', '%s', %f, %i, %i,         '%s', '%s', '%s', '%s', '%s', '%s', %i);",
        ClienteID, SucursalID, Promotor, Usuario, MedioSeEnteroID, MotivoIngresoID, MunicipioNacID, EstadoNacID,
        TipoViviendaID, RegimenBienesID, EstadoCivilID, TipoClienteID, PersonaID, EstatusClienteID, LocalidadID,
        ColoniaID, MunicipioID, EstadoID, OcupacionID, NivelEstudioID, ClienteConyugeID, EmpresaID,
        OcupacionConyugeID, EmpresaConyugeID, NoSolicitud, FechaSolicitud.TextoSQL, Clave, Nombre, Paterno, Materno,
        TelefonoCasa, TelefonoTrabajo, Celular, TelefonoRecados, FechaNacimiento.TextoSQL, Edad, RFC, CURP, IFE,
        Correo, Calle, NoExterior, NoInterior, EntreCalles, ReferenciaDomicilio, CodigoPostal, Sexo, TiempoVivienda,
        IngresoMensual, IngresoExtra, GastoMensual, DependientesEconomicos, EdadesDependientes, NombreConyuge,
        PaternoConyuge, MaternoConyuge, CompromisoAhorro, PeriodoAhorro, NegocioPropio, HorarioTrabajo,
        HorarioDomicilio, Puesto, PuestoConyuge, Observaciones, RazonSocial, MotivoBajaID));
    // Read after the write and before the commit, while the client is still locked, so this is the
    // row as this save left it, including anything the server filled in, and not a later change by
    // someone else.
    RowAsRead left = ReadRowAsRead(SelectCommand(ClienteID));
    CommitTransaction();
    // Replaced only after the commit. If the commit fails with an exception, AsRead still holds
    // the earlier row and Modified stays set. Without the replacement, a second Update of the same
    // object would take its own first save for a change by another user.
    AsRead = left;
    Modified = 0;
    NotFound = 0;
}

int32_t cCliente::NextSolicitud()
{
    // The number goes to the buffer and to the caller; NoSolicitud stays unchanged until the
    // caller assigns it.
    SiguienteSolicitud = NextNumber("select fnosolicitudsiguiente();", Echo::Bare);
    return SiguienteSolicitud;
}

std::string cCliente::NextClave()
{
    // The key is asked for by branch, so SucursalID must be set before this call. Clave itself is
    // not changed.
    std::string clave = NextNumberText(FormatCommand("select fclaveclientesiguiente(%i);", SucursalID), Echo::Bare);
    CopyBounded(SiguienteClave, clave);
    // Returns the buffer and not the server's text, so the caller gets at most 20 characters, the
    // same as the record keeps.
    return SiguienteClave;
}

int32_t cCliente::LoadMotivoBaja()
{
    // The value stays in the record, and Update sends it as its last argument. A save after this
    // call therefore passes the reason on, while one straight after ReadRow passes 0.
    MotivoBajaID = NextNumber(FormatCommand("select fultimomotivobajaid(%li);", ClienteID), Echo::Bare);
    return MotivoBajaID;
}

// The setters cover the texts and dates and hand Modified to the shared helper, which also knows
// the size of the target field.
void cCliente::SetPromotor(const char* v) { SetTextField(Promotor, v, Modified); }
void cCliente::SetUsuario(const char* v) { SetTextField(Usuario, v, Modified); }
void cCliente::SetFechaSolicitud(cFecha v) { SetDateField(FechaSolicitud, v, Modified); }
void cCliente::SetClave(const char* v) { SetTextField(Clave, v, Modified); }
void cCliente::SetFechaNacimiento(cFecha v) { SetDateField(FechaNacimiento, v, Modified); }
void cCliente::SetRFC(const char* v) { SetTextField(RFC, v, Modified); }
void cCliente::SetCURP(const char* v) { SetTextField(CURP, v, Modified); }
void cCliente::SetIFE(const char* v) { SetTextField(IFE, v, Modified); }
void cCliente::SetCorreo(const char* v) { SetTextField(Correo, v, Modified); }
void cCliente::SetTiempoVivienda(const char* v) { SetTextField(TiempoVivienda, v, Modified); }
void cCliente::SetEdadesDependientes(const char* v) { SetTextField(EdadesDependientes, v, Modified); }
void cCliente::SetNombreConyuge(const char* v) { SetTextField(NombreConyuge, v, Modified); }
void cCliente::SetPaternoConyuge(const char* v) { SetTextField(PaternoConyuge, v, Modified); }
void cCliente::SetMaternoConyuge(const char* v) { SetTextField(MaternoConyuge, v, Modified); }
void cCliente::SetHorarioTrabajo(const char* v) { SetTextField(HorarioTrabajo, v, Modified); }
void cCliente::SetHorarioDomicilio(const char* v) { SetTextField(HorarioDomicilio, v, Modified); }
void cCliente::SetPuesto(const char* v) { SetTextField(Puesto, v, Modified); }
void cCliente::SetPuestoConyuge(const char* v) { SetTextField(PuestoConyuge, v, Modified); }
void cCliente::SetObservaciones(const char* v) { SetTextField(Observaciones, v, Modified); }
void cCliente::SetRazonSocial(const char* v) { SetTextField(RazonSocial, v, Modified); }

// Large objects ---------------------------------------------------------------------------------------------

void cCliente::SavePhoto(const std::string& path, int32_t clienteId)
{
    if (clienteId <= 0) return;
    // The import must come first, because the link command needs the id of the new large object.
    Oid oid = largeobjects::Import(path);
    largeobjects::Link(oid, FormatCommand("select * from ifoto(%u,%li);", oid, clienteId));
    // Reads the stored photo back, so that foto.jpg shows what the database holds, whatever path
    // the picture came from.
    LoadPhoto(clienteId);
}

unsigned int cCliente::LoadPhoto(int32_t clienteId)
{
    return largeobjects::Export(FormatCommand("select * from sfoto(%li);", clienteId), kPhotoFile);
}

void cCliente::DeletePhoto(int32_t clienteId)
{
    if (clienteId < 1) return;
    // The first command finds the stored object and the second removes the client's entry, so both
    // must name the same client. The local file name goes along as well.
    largeobjects::Remove(FormatCommand("select * from sfoto(%li);", clienteId),
                         FormatCommand("select * from dfoto(%li);", clienteId), kPhotoFile);
}

void cCliente::SaveDocumentFile(const std::string& path, int32_t clienteId, int32_t tipoDocumentoId)
{
    if (clienteId <= 0) return;
    // The command is passed as an unfilled format, because %u stands for the object id, which
    // exists only once the file has been imported. The client and the document type fill the other
    // two places.
    largeobjects::ImportDocument(path, "select * from udoc(%u,%li,%i);", clienteId, tipoDocumentoId);
    LoadDocumentFile(clienteId, tipoDocumentoId);
}

unsigned int cCliente::LoadDocumentFile(int32_t clienteId, int32_t tipoDocumentoId)
{
    // Client and type together choose the document, but every type is written to the same doc.pdf.
    return largeobjects::Export(FormatCommand("select * from sdoc(%li,%i);", clienteId, tipoDocumentoId),
                                kDocumentFile);
}

void cCliente::DeleteDocumentFile(int32_t clienteId, int32_t tipoDocumentoId)
{
    if (clienteId < 1) return;
    // Works like DeletePhoto, with the type added to both commands so that the client's other
    // documents stay.
    largeobjects::Remove(FormatCommand("select * from sdoc(%li,%i);", clienteId, tipoDocumentoId),
                         FormatCommand("select * from ddoc(%li,%i);", clienteId, tipoDocumentoId), kDocumentFile);
}
