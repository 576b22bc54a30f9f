// cContrato: savings contracts on scontrato / icontrato / ucontrato, writing their beneficiaries.
#include "model/cContrato.h"
#include "common/Rate.h"
#include "model/EntityRecord.h"

std::map<int32_t, cBeneficiario> BeneficiariosContrato;

namespace {
std::string SelectCommand(int32_t contratoId) { return FormatCommand("SELECT * FROM scontrato(%li);", contratoId); }
// The contract as one row: its own and, in one more column, its beneficiaries, so that a share or a beneficiary
// another promoter changed since counts as a change of the contract.
std::string AsReadCommand(int32_t contratoId)
{
    return FormatCommand("SELECT z.*, (SELECT string_agg(b::text, '|' ORDER BY b.beneficiarioid) "
                         "FROM sbeneficiarios(%i) b) FROM scontrato(%i) z;",
                         contratoId, contratoId);
}
} // namespace

cContrato::cContrato()
{
    FechaContrato = DefaultDate();
    FechaVencimiento = DefaultDate();
    FechaUltimoPagoInteres = DefaultDate();
    Clear();
}

cContrato::cContrato(const cContrato& other)
{
    FechaContrato = DefaultDate();
    FechaVencimiento = DefaultDate();
    FechaUltimoPagoInteres = DefaultDate();
    CopyFrom(other);
}

cContrato& cContrato::operator=(const cContrato& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void cContrato::Clear()
{
    ContratoID = 0;
    SucursalID = 0;
    Serie[0] = '\0';
    Producto[0] = '\0';
    ContratoColumna4 = 0;
    ClienteID = 0;
    Usuario[0] = '\0';
    ContratoColumna7 = 0;
    NoContrato = 0;
    FechaContrato = DefaultDate();
    FechaVencimiento = DefaultDate();
    Monto = 0;
    Tasa = 0;
    AccionVencimiento = 0;
    FechaUltimoPagoInteres = DefaultDate();
    ContratoColumna15 = 0;
    ContratoColumna16 = 0;
    CuentaEjeLigada = 0;
    Estatus = 0;
    Modified = 0;
    NotFound = 1;
    AsRead.Clear();
}

void cContrato::CopyFrom(const cContrato& o)
{
    ContratoID = o.ContratoID;
    SucursalID = o.SucursalID;
    CopyBounded(Serie, o.Serie);
    CopyBounded(Producto, o.Producto);
    ContratoColumna4 = o.ContratoColumna4;
    ClienteID = o.ClienteID;
    CopyBounded(Usuario, o.Usuario);
    ContratoColumna7 = o.ContratoColumna7;
    NoContrato = o.NoContrato;
    FechaContrato.CopyFrom(o.FechaContrato);
    FechaVencimiento.CopyFrom(o.FechaVencimiento);
    Monto = o.Monto;
    Tasa = o.Tasa;
    AccionVencimiento = o.AccionVencimiento;
    FechaUltimoPagoInteres.CopyFrom(o.FechaUltimoPagoInteres);
    ContratoColumna15 = o.ContratoColumna15;
    ContratoColumna16 = o.ContratoColumna16;
    CuentaEjeLigada = o.CuentaEjeLigada;
    Estatus = o.Estatus;
    Modified = o.Modified;
    NotFound = o.NotFound;
    AsRead = o.AsRead;
}

void cContrato::ReadRow()
{
    ContratoID = ResultInt(0, 0);
    SucursalID = ResultInt(0, 1);
    ReadTextColumn(Serie, 0, 2);
    ReadTextColumn(Producto, 0, 3);
    ContratoColumna4 = ResultInt(0, 4);
    ClienteID = ResultInt(0, 5);
    ReadTextColumn(Usuario, 0, 6);
    ContratoColumna7 = ResultInt(0, 7);
    NoContrato = ResultInt(0, 8);
    ReadDateColumn(FechaContrato, 0, 9);
    ReadDateColumn(FechaVencimiento, 0, 10);
    Monto = ResultAmount(0, 11);
    Tasa = ResultRate(0, 12);
    AccionVencimiento = ResultInt(0, 13);
    ReadDateColumn(FechaUltimoPagoInteres, 0, 14);
    ContratoColumna15 = ResultInt(0, 15);
    ContratoColumna16 = ResultInt(0, 16);
    CuentaEjeLigada = ResultInt(0, 17);
    Estatus = ResultInt(0, 18);
    Modified = 0;
    NotFound = 0;
}

void cContrato::SetSerie(const char* v) { SetTextField(Serie, v, Modified); }
void cContrato::SetProducto(const char* v) { SetTextField(Producto, v, Modified); }
void cContrato::SetUsuario(const char* v) { SetTextField(Usuario, v, Modified); }
void cContrato::SetFechaContrato(cFecha fecha) { SetDateField(FechaContrato, fecha, Modified); }
void cContrato::SetFechaVencimiento(cFecha fecha) { SetDateField(FechaVencimiento, fecha, Modified); }

bool cContrato::Validate()
{
    // An earlier maturity is refused rather than silently moved to the contract date.
    if (FechaVencimiento.IsBefore(FechaContrato))
        Raise("La fecha de vencimiento no puede ser menor que la del contrato");
    if (NotFound)
        FechaUltimoPagoInteres.CopyFrom(FechaContrato);
    if (FechaUltimoPagoInteres.IsBefore(FechaContrato))
        Raise("La fecha de ult. pago de interes no puede ser menor que la del contrato");
    return true;
}

void cContrato::Load()
{
    if (ContratoID < 1)
        return;
    const auto read = [&] {
        // Read first: where a save commits between the reads (a load nested in another transaction), it is older
        // than what is shown, and the next save is refused rather than let through.
        AsRead = ReadRowAsRead(AsReadCommand(ContratoID));
        LoadRecord(SelectCommand(ContratoID), NotFound, [this](int) { ReadRow(); });
        if (NotFound)
            return;
        BeneficiariosContrato.clear();
        RunCommand(FormatCommand("SELECT * FROM sbeneficiarios(%li);", ContratoID), Echo::Bare);
        for (int i = 0; i < ResultRows(); ++i)
            BeneficiariosContrato[i].ReadRow(i);
        SetSessionResult(nullptr);
    };
    // The row and the beneficiaries of one state of the contract, though another promoter saves it meanwhile.
    ReadInSnapshot(read);
}

namespace {

void SetBeneficiaryOwner(cBeneficiario& line, int32_t contratoId)
{
    AssignField(line.ContratoID, contratoId, line.Modified);
}

} // namespace

void cContrato::Insert()
{
    if (!Modified)
        return;
    Validate();
    BeginTransaction();
    int32_t id = InsertRecord(FormatCommand(
        "select icontrato(%i, '%s', '%s', %li,  %li, '%s', %li, %li, '%s', '%s',  %f,  %f,  %i, '%s',  %i, %i, %li, "
        "%i );",
        SucursalID, Serie, Producto, ContratoColumna4, ClienteID, Usuario, ContratoColumna7, NoContrato,
        FechaContrato.TextoSQL, FechaVencimiento.TextoSQL, Monto, Tasa, AccionVencimiento,
        FechaUltimoPagoInteres.TextoSQL, ContratoColumna15, ContratoColumna16, CuentaEjeLigada, Estatus));
    LogLine("Registrando Beneficiarios");
    std::map<int32_t, cBeneficiario> written;
    for (const auto& entry : BeneficiariosContrato) {
        if (entry.second.Deleted)
            continue;
        cBeneficiario line = entry.second;
        SetBeneficiaryOwner(line, id);
        line.Insert();
        written[entry.first] = line;
    }
    CommitTransaction();
    // Only a committed save reaches the buffer, so a failed one can be retried as it was.
    for (auto& entry : written)
        BeneficiariosContrato[entry.first] = entry.second;
    ContratoID = id;
    Modified = 0;
    NotFound = 0;
}

void cContrato::Update()
{
    if (!Modified)
        return;
    Validate();
    const int32_t id = ContratoID;
    std::map<int32_t, cBeneficiario> written;
    // Another promoter's save since this record was read is refused, not written over with the terms and the
    // beneficiaries read here.
    UpdateRowAsRead(AsRead, id, SaveLockCommand("contrato", id), AsReadCommand(id), {}, [&] {
        WriteRecord(FormatCommand(
            "select ucontrato(%li, %i, '%s', '%s', %i,  %li, '%s', %i, %li, '%s', '%s',  %f,  %f,  %i, '%s',  %i, "
            "%i, %li, %i );",
            ContratoID, SucursalID, Serie, Producto, 0, ClienteID, Usuario, 0, NoContrato, FechaContrato.TextoSQL,
            FechaVencimiento.TextoSQL, Monto, Tasa, AccionVencimiento, FechaUltimoPagoInteres.TextoSQL,
            ContratoColumna15, ContratoColumna16, CuentaEjeLigada, Estatus));
        written = WriteLines(BeneficiariosContrato, [id](cBeneficiario& line) { SetBeneficiaryOwner(line, id); });
    });
    for (auto& entry : BeneficiariosContrato) {
        auto w = written.find(entry.first);
        if (w != written.end()) {
            entry.second = w->second;
        } else if (entry.second.Deleted) {
            // Gone from the database: a later save must not delete it again.
            entry.second.BeneficiarioID = 0;
            entry.second.NotFound = 1;
        }
    }
    Modified = 0;
    NotFound = 0;
}
