// cPrestamo: loans on sprestamo / iprestamo / uprestamo / dprestamo, writing their guarantors, guarantees
// and tranches (each tranche with a loan row of its own) in the loan's transaction.
#include "model/cPrestamo.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include "common/Rate.h"
#include "model/EntityRecord.h"
#include "model/LoanEcho.h"
#include "model/RecordCommand.h"

std::map<int32_t, cAval> PrestamoAvales;
std::map<int32_t, cGarantia> PrestamoGarantias;
std::map<int32_t, cMinistracion> PrestamoMinistraciones;
std::map<int32_t, cAmortizacion> PrestamoAmortizaciones;

// What a save wrote, copied into the buffers only once it is committed, so a failed save can be retried
// with the buffers as they were.
struct cPrestamo::WrittenLines
{
    std::map<int32_t, cAval> avales;
    std::map<int32_t, cGarantia> garantias;
    std::map<int32_t, cMinistracion> ministraciones;
    std::map<int32_t, cMinistracion> borradas; // deleted from the database
};

namespace {

void SetDefaultDates(cPrestamo& p)
{
    p.FechaEntrega = p.FechaVencimiento = p.FechaPrimerPago = DefaultDate();
    p.Fecha24 = p.Fecha25 = p.Fecha26 = p.Fecha = DefaultDate();
}

// The number of a tranche's loan: the loan's number, "-M" and the tranche number of at least two digits.
std::string TrancheNumber(const char* base, int32_t tranche)
{
    if (base[0] == '\0')
        Raise(Latin1("El préstamo no tiene número: no se pueden registrar sus ministraciones"));
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02i", static_cast<int>(tranche));
    std::string number = std::string(base) + "-M" + digits;
    if (number.size() > sizeof(cPrestamo::NoPrestamo) - 1)
        Raise(Latin1("El número de la ministración ") + number + " pasa de 23 caracteres");
    return number;
}

// What a save leaves out of the stored row it compares: the branch, classification, renewal and restructuring
// counts, days overdue, origin loan, dates of registration, last payment and settlement, and the balances.
// uprestamo writes none of them back, and payments and the daily processes move them without anyone editing
// the loan, so they never make a save a stale one.
const std::vector<int> kNotWrittenBack = {1, 10, 13, 14, 16, 17, 24, 25, 26, 33, 34};

std::string SelectCommand(int32_t prestamoID) { return FormatCommand("SELECT * FROM sprestamo(%li);", prestamoID); }

// The loan as one row: its own and, in three more columns, its guarantors, guarantees and tranches, so that a line
// another officer changed since counts as a change of the loan. The till moves nothing in them: paying a tranche
// out changes its tranche loan's row, not the tranche. A pledge an investment's maturity moved to the reinvestment
// does count: a save read before it would put the matured contract back.
std::string AsReadCommand(int32_t prestamoID)
{
    return FormatCommand("SELECT z.*, (SELECT string_agg(a::text, '|' ORDER BY a.avalid) FROM savales(%i) a), "
                         "(SELECT string_agg(g::text, '|' ORDER BY g.garantiaid) FROM sgarantias(%i) g), "
                         "(SELECT string_agg(m::text, '|' ORDER BY m.ministracionid) FROM sministraciones(%i) m) "
                         "FROM sprestamo(%i) z;",
                         prestamoID, prestamoID, prestamoID, prestamoID);
}

// The lock uprestamo takes, on the loans in ascending id, taken before a save compares their rows.
std::string LockCommand(std::vector<int32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    std::string list;
    for (int32_t id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
    return FormatCommand("select fbloqueaprestamos('{%s}');", list);
}

} // namespace

cPrestamo::cPrestamo()
{
    SetDefaultDates(*this);
    Clear();
    SiguienteNoPrestamo[0] = '\0';
    SiguienteNoSolicitud = 0;
    SaldoInsoluto = CalculoColumna2 = InteresNormal = InteresMoratorio = IVA = CalculoColumna6 = IvaOtros = 0;
    CalculoColumna8 = 0;
}

cPrestamo::cPrestamo(const cPrestamo& other) : cPrestamo() { CopyFrom(other); }

cPrestamo& cPrestamo::operator=(const cPrestamo& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void cPrestamo::Clear()
{
    PrestamoID = 0;
    SucursalID = 0;
    Producto[0] = '\0';
    Gestor[0] = '\0';
    Usuario[0] = '\0';
    GrupoID = 0;
    IntegranteID = 0;
    ClienteID = 0;
    EstatusID = 0;
    FinalidadID = 0;
    Columna10 = 0;
    CondicionPagoID = 0;
    Columna12 = 0;
    Columna13 = 0;
    Columna14 = 0;
    NoPrestamo[0] = '\0';
    Columna16 = 0;
    Columna17 = 0;
    NoAmortizaciones = 0;
    TasaNormal = 0;
    TasaMoratorio = 0;
    FechaEntrega = DefaultDate();
    FechaVencimiento = DefaultDate();
    FechaPrimerPago = DefaultDate();
    Fecha24 = DefaultDate();
    Fecha25 = DefaultDate();
    Fecha26 = DefaultDate();
    ExpedienteCompleto = 0;
    PeriodoDias = 0;
    Meses = 0;
    DiaPago = 0;
    Quincenal = 0;
    Reciprocidad = 0;
    Columna33 = 0;
    Columna34 = 0;
    CalificacionScoring = 0;
    NoPagosGracia = 0;
    Columna37 = 0;
    Columna38[0] = '\0';
    Columna39 = 0;
    Columna40 = 0;
    Columna41[0] = '\0';
    Columna42 = 0;
    Ciclo = 0;
    CalificacionBuro = 0;
    Promotor[0] = '\0';
    Monto = 0;
    Fecha = DefaultDate();
    NoSolicitud = 0;
    TipoIntegrante = 0;
    ClienteFinanciera[0] = '\0';
    LineaFinanciera[0] = '\0';
    DisposicionFinanciera[0] = '\0';
    ContratoFinanciera[0] = '\0';
    Destino[0] = '\0';
    Observaciones[0] = '\0';
    NoMinistraciones = 0;
    NoMinistraciones = 1;
    Modified = 0;
    NotFound = 0;
    AsRead.Clear();
}

void cPrestamo::CopyFrom(const cPrestamo& o)
{
    PrestamoID = o.PrestamoID;
    SucursalID = o.SucursalID;
    CopyBounded(Producto, o.Producto);
    CopyBounded(Gestor, o.Gestor);
    CopyBounded(Usuario, o.Usuario);
    GrupoID = o.GrupoID;
    IntegranteID = o.IntegranteID;
    ClienteID = o.ClienteID;
    EstatusID = o.EstatusID;
    FinalidadID = o.FinalidadID;
    Columna10 = o.Columna10;
    CondicionPagoID = o.CondicionPagoID;
    Columna12 = o.Columna12;
    Columna13 = o.Columna13;
    Columna14 = o.Columna14;
    CopyBounded(NoPrestamo, o.NoPrestamo);
    Columna16 = o.Columna16;
    Columna17 = o.Columna17;
    NoAmortizaciones = o.NoAmortizaciones;
    TasaNormal = o.TasaNormal;
    TasaMoratorio = o.TasaMoratorio;
    FechaEntrega.CopyFrom(o.FechaEntrega);
    FechaVencimiento.CopyFrom(o.FechaVencimiento);
    FechaPrimerPago.CopyFrom(o.FechaPrimerPago);
    Fecha24.CopyFrom(o.Fecha24);
    Fecha25.CopyFrom(o.Fecha25);
    Fecha26.CopyFrom(o.Fecha26);
    ExpedienteCompleto = o.ExpedienteCompleto;
    PeriodoDias = o.PeriodoDias;
    Meses = o.Meses;
    DiaPago = o.DiaPago;
    Quincenal = o.Quincenal;
    Reciprocidad = o.Reciprocidad;
    Columna33 = o.Columna33;
    Columna34 = o.Columna34;
    CalificacionScoring = o.CalificacionScoring;
    NoPagosGracia = o.NoPagosGracia;
    Columna37 = o.Columna37;
    CopyBounded(Columna38, o.Columna38);
    Columna39 = o.Columna39;
    Columna40 = o.Columna40;
    CopyBounded(Columna41, o.Columna41);
    Columna42 = o.Columna42;
    Ciclo = o.Ciclo;
    CalificacionBuro = o.CalificacionBuro;
    CopyBounded(Promotor, o.Promotor);
    Monto = o.Monto;
    Fecha.CopyFrom(o.Fecha);
    NoSolicitud = o.NoSolicitud;
    TipoIntegrante = o.TipoIntegrante;
    CopyBounded(ClienteFinanciera, o.ClienteFinanciera);
    CopyBounded(LineaFinanciera, o.LineaFinanciera);
    CopyBounded(DisposicionFinanciera, o.DisposicionFinanciera);
    CopyBounded(ContratoFinanciera, o.ContratoFinanciera);
    CopyBounded(Destino, o.Destino);
    CopyBounded(Observaciones, o.Observaciones);
    NoMinistraciones = o.NoMinistraciones;
    Modified = o.Modified;
    NotFound = o.NotFound;
    AsRead = o.AsRead;
}

void cPrestamo::ReadRow(int row)
{
    PrestamoID = ResultInt(row, 0);
    SucursalID = ResultInt(row, 1);
    ReadTextColumn(Producto, row, 2);
    ReadTextColumn(Gestor, row, 3);
    ReadTextColumn(Usuario, row, 4);
    GrupoID = ResultInt(row, 5);
    IntegranteID = ResultInt(row, 6);
    ClienteID = ResultInt(row, 7);
    EstatusID = ResultInt(row, 8);
    FinalidadID = ResultInt(row, 9);
    Columna10 = ResultInt(row, 10);
    CondicionPagoID = ResultInt(row, 11);
    Columna12 = ResultInt(row, 12);
    Columna13 = ResultInt(row, 13);
    Columna14 = ResultInt(row, 14);
    ReadTextColumn(NoPrestamo, row, 15);
    Columna16 = ResultInt(row, 16);
    Columna17 = ResultInt(row, 17);
    NoAmortizaciones = ResultInt(row, 18);
    TasaNormal = ResultRate(row, 19);
    TasaMoratorio = ResultRate(row, 20);
    ReadDateColumn(FechaEntrega, row, 21);
    ReadDateColumn(FechaVencimiento, row, 22);
    ReadDateColumn(FechaPrimerPago, row, 23);
    ReadDateColumn(Fecha24, row, 24);
    ReadDateColumn(Fecha25, row, 25);
    ReadDateColumn(Fecha26, row, 26);
    ExpedienteCompleto = ResultFlag(row, 27);
    PeriodoDias = ResultInt(row, 28);
    Meses = ResultInt(row, 29);
    DiaPago = ResultInt(row, 30);
    Quincenal = ResultFlag(row, 31);
    Reciprocidad = ResultAmount(row, 32);
    Columna33 = ResultAmount(row, 33);
    Columna34 = ResultAmount(row, 34);
    CalificacionScoring = ResultAmount(row, 35);
    NoPagosGracia = ResultInt(row, 36);
    Columna37 = ResultFlag(row, 37);
    ReadTextColumn(Columna38, row, 38);
    Columna39 = ResultInt(row, 39);
    Columna40 = ResultFlag(row, 40);
    ReadTextColumn(Columna41, row, 41);
    Columna42 = ResultAmount(row, 42);
    Ciclo = ResultInt(row, 43);
    CalificacionBuro = ResultInt(row, 44);
    ReadTextColumn(Promotor, row, 45);
    Monto = ResultAmount(row, 46);
    ReadDateColumn(Fecha, row, 47);
    NoSolicitud = ResultInt(row, 48);
    TipoIntegrante = ResultInt(row, 49);
    ReadTextColumn(ClienteFinanciera, row, 50);
    ReadTextColumn(LineaFinanciera, row, 51);
    ReadTextColumn(DisposicionFinanciera, row, 52);
    ReadTextColumn(ContratoFinanciera, row, 53);
    ReadTextColumn(Destino, row, 54);
    ReadTextColumn(Observaciones, row, 55);
    NoMinistraciones = ResultInt(row, 56);
    Modified = 0;
    NotFound = 0;
}

void cPrestamo::SetProducto(const char* v) { SetTextField(Producto, v, Modified); }
void cPrestamo::SetGestor(const char* v) { SetTextField(Gestor, v, Modified); }
void cPrestamo::SetUsuario(const char* v) { SetTextField(Usuario, v, Modified); }
void cPrestamo::SetNoPrestamo(const char* v) { SetTextField(NoPrestamo, v, Modified); }
void cPrestamo::SetPromotor(const char* v) { SetTextField(Promotor, v, Modified); }
void cPrestamo::SetClienteFinanciera(const char* v) { SetTextField(ClienteFinanciera, v, Modified); }
void cPrestamo::SetLineaFinanciera(const char* v) { SetTextField(LineaFinanciera, v, Modified); }
void cPrestamo::SetDisposicionFinanciera(const char* v) { SetTextField(DisposicionFinanciera, v, Modified); }
void cPrestamo::SetContratoFinanciera(const char* v) { SetTextField(ContratoFinanciera, v, Modified); }
void cPrestamo::SetDestino(const char* v) { SetTextField(Destino, v, Modified); }
void cPrestamo::SetObservaciones(const char* v) { SetTextField(Observaciones, v, Modified); }
void cPrestamo::SetFechaEntrega(cFecha fecha) { SetDateField(FechaEntrega, fecha, Modified); }
void cPrestamo::SetFechaVencimiento(cFecha fecha) { SetDateField(FechaVencimiento, fecha, Modified); }
void cPrestamo::SetFechaPrimerPago(cFecha fecha) { SetDateField(FechaPrimerPago, fecha, Modified); }
void cPrestamo::SetFecha(cFecha fecha) { SetDateField(Fecha, fecha, Modified); }

bool cPrestamo::Validate() const
{
    if (GrupoID <= 0)
        Raise("No ha especificado el Grupo");
    if (Producto[0] == '\0')
        Raise("No ha especificado el Producto");
    if (EstatusID <= 0)
        Raise("No ha especificado el Estatus");
    if (Promotor[0] == '\0')
        Raise("No ha especificado el Promotor");
    if (Gestor[0] == '\0')
        Raise("No ha especificado el Gestor");
    if (FinalidadID <= 0)
        Raise("No ha especificado la Finalidad");
    if (CondicionPagoID <= 0)
        Raise("No ha especificado la Condicion de Pago");
    if (NoMinistraciones <= 0)
        Raise("El No. de Ministraciones es incorrecto");
    return true;
}

void cPrestamo::Load()
{
    if (PrestamoID < 1)
        return;
    // The row and the lines of one state of the loan, though another officer saves it meanwhile.
    ReadInSnapshot([this] { LoadWithLines(); });
}

void cPrestamo::LoadWithLines()
{
    // Read first: where a save commits between the reads (a load nested in another transaction), it is older than
    // what is shown, and the next save is refused rather than let through.
    AsRead = ReadRowAsRead(AsReadCommand(PrestamoID), kNotWrittenBack);
    RunCommand(SelectCommand(PrestamoID), Echo::Bare);
    if (ResultRows() == 0) {
        SetSessionResult(nullptr);
        NotFound = 1;
        // The next save must not carry another loan's lines.
        PrestamoAvales.clear();
        PrestamoGarantias.clear();
        PrestamoMinistraciones.clear();
        return;
    }
    ReadRow(0);
    SetSessionResult(nullptr);

    PrestamoAvales.clear();
    RunCommand(FormatCommand("SELECT * FROM savales(%li);", PrestamoID), Echo::Bare);
    for (int i = 0; i < ResultRows(); ++i)
        PrestamoAvales[i].ReadRow(i);
    SetSessionResult(nullptr);

    PrestamoGarantias.clear();
    RunCommand(FormatCommand("SELECT * FROM sgarantias(%li);", PrestamoID), Echo::Bare);
    for (int i = 0; i < ResultRows(); ++i)
        PrestamoGarantias[i].ReadRow(i);
    SetSessionResult(nullptr);

    PrestamoMinistraciones.clear();
    RunCommand(FormatCommand("SELECT * FROM sministraciones(%li) order by noministracion;", PrestamoID), Echo::Bare);
    for (int i = 0; i < ResultRows(); ++i)
        PrestamoMinistraciones[i + 1].ReadRow(i);
    SetSessionResult(nullptr);
}

namespace {
// The insert and the update send the same fields, the update after the loan's id.
std::string ValuesCommand(const cPrestamo& r, bool withId, const char* format)
{
    return InsertOrUpdateCommand(format, withId ? &r.PrestamoID : nullptr, r.Producto, r.Gestor, r.Usuario, r.GrupoID,
                                 r.IntegranteID, r.ClienteID, r.EstatusID, r.FinalidadID, r.CondicionPagoID,
                                 r.Columna12, r.NoPrestamo, r.NoAmortizaciones, r.TasaNormal, r.TasaMoratorio,
                                 r.FechaEntrega.TextoSQL, r.FechaVencimiento.TextoSQL, r.FechaPrimerPago.TextoSQL,
                                 r.ExpedienteCompleto, r.PeriodoDias, r.Meses, r.DiaPago, r.Quincenal, r.Reciprocidad,
                                 r.CalificacionScoring, r.NoPagosGracia, r.Columna37, r.Columna38, r.Columna39,
                                 r.Columna40, r.Columna41, r.Columna42, r.Ciclo, r.CalificacionBuro, r.Promotor,
                                 r.Monto, r.Fecha.TextoSQL, r.NoSolicitud, r.TipoIntegrante, r.ClienteFinanciera,
                                 r.LineaFinanciera, r.DisposicionFinanciera, r.ContratoFinanciera, r.Destino,
                                 r.Observaciones, r.NoMinistraciones);
}
} // namespace

// The loan row and its guarantors and guarantees (those not removed), then, for a loan disbursed in parts,
// one loan row and one tranche row per tranche. A tranche loan runs the same steps with the same buffers,
// getting its own copies of the guarantors and guarantees; only the loan being saved keeps what it wrote.
int32_t cPrestamo::InsertWithLines(WrittenLines* written)
{
    BeginTransaction();
    int32_t id = InsertRecordBare(ValuesCommand(
        *this, false,
        "select iprestamo('%s', '%s', '%s', %i, %li, %li, %i, %i, %i, %i, '%s', %i, %f, %f, '%s', '%s', '%s', %i, "
        "%i, %i, %i, %i, %f, %f, %i, %i, '%s', %i, %i, '%s', %f, %i, %i, '%s', %f, '%s', %li, %i, "
        "'%s', '%s', '%s', '%s', '%s', '%s', %i);"));
    LogLine("Registrando Avales");
    for (const auto& entry : PrestamoAvales) {
        if (entry.second.Deleted)
            continue;
        cAval line = entry.second;
        AssignField(line.PrestamoID, id, line.Modified);
        line.Insert();
        if (written)
            written->avales[entry.first] = line;
    }
    LogLine("Registrando Garantias");
    for (const auto& entry : PrestamoGarantias) {
        if (entry.second.Deleted)
            continue;
        cGarantia line = entry.second;
        AssignField(line.PrestamoID, id, line.Modified);
        line.Insert();
        if (written)
            written->garantias[entry.first] = line;
    }
    LogLine("Registrando Ministracion");
    if (NoMinistraciones > 1) {
        for (const auto& entry : PrestamoMinistraciones) {
            if (entry.second.Deleted)
                continue; // a removed tranche gets no loan either
            cMinistracion tranche = entry.second;
            int32_t trancheLoan = InsertTrancheLoan(tranche, false);
            AssignField(tranche.PrestamoID, trancheLoan, tranche.Modified);
            AssignField(tranche.PrestamoPadreID, id, tranche.Modified);
            tranche.Insert();
            if (written)
                written->ministraciones[entry.first] = tranche;
        }
    }
    CommitTransaction();
    return id;
}

cPrestamo cPrestamo::TrancheLoan(const cMinistracion& tranche, bool keepStatus) const
{
    cPrestamo loan;
    loan.CopyFrom(*this);
    AssignField(loan.Monto, tranche.Monto, loan.Modified);
    loan.FechaEntrega.CopyFrom(tranche.Fecha);
    loan.FechaPrimerPago = tranche.Fecha.AddDays(30);
    loan.NoMinistraciones = 1;
    if (!keepStatus)
        loan.EstatusID = 2;
    CopyBounded(loan.NoPrestamo, TrancheNumber(NoPrestamo, tranche.NoMinistracion));
    loan.NotFound = 1;
    loan.Modified = 1;
    return loan;
}

int32_t cPrestamo::InsertTrancheLoan(const cMinistracion& tranche, bool keepStatus) const
{
    cPrestamo loan = TrancheLoan(tranche, keepStatus);
    loan.Validate();
    return loan.InsertWithLines(nullptr);
}

void cPrestamo::Insert()
{
    if (!Modified)
        return;
    Validate();
    WrittenLines written;
    int32_t id = InsertWithLines(&written);
    for (auto& entry : written.avales)
        PrestamoAvales[entry.first] = entry.second;
    for (auto& entry : written.garantias)
        PrestamoGarantias[entry.first] = entry.second;
    for (auto& entry : written.ministraciones)
        PrestamoMinistraciones[entry.first] = entry.second;
    PrestamoID = id;
    Modified = 0;
    NotFound = 0;
}

void cPrestamo::Update()
{
    if (!Modified)
        return;
    Validate();
    BeginTransaction();
    // Another officer's save since this loan was read, of its row or of a line, is refused, not written over with
    // the lines read here.
    CheckRowAsRead(AsRead, PrestamoID, LockCommand({PrestamoID}), AsReadCommand(PrestamoID), kNotWrittenBack);
    WriteRecordBare(ValuesCommand(
        *this, true,
        "select uprestamo(%li, '%s', '%s', '%s', %i, %li, %li, %i, %i, %i, %i, '%s', %i, %f, %f, '%s', '%s', '%s', %i, "
        "%i, %i, %i, %i, %f, %f, %i, %i, '%s', %i, %i, '%s', %f, %i, %i, '%s', %f, '%s', %li, %i, "
        "'%s', '%s', '%s', '%s', '%s', '%s', %i );"));
    const int32_t id = PrestamoID;
    WrittenLines written;
    written.avales = WriteLines(PrestamoAvales, [id](cAval& line) { AssignField(line.PrestamoID, id, line.Modified); });
    written.garantias =
        WriteLines(PrestamoGarantias, [id](cGarantia& line) { AssignField(line.PrestamoID, id, line.Modified); });
    if (NoMinistraciones > 1) {
        for (const auto& entry : PrestamoMinistraciones) {
            cMinistracion tranche = entry.second;
            if (tranche.Deleted) {
                // The database removes the tranche's loan with it (or refuses once it was disbursed).
                if (tranche.MinistracionID != 0) {
                    tranche.Delete();
                    written.borradas[entry.first] = tranche;
                }
                continue;
            }
            if (tranche.NotFound || tranche.MinistracionID < 1) {
                // A tranche created in the tranche editor is authorised; one added otherwise keeps the
                // loan's status.
                bool keepStatus = !tranche.NotFound;
                int32_t trancheLoan = InsertTrancheLoan(tranche, keepStatus);
                LogLine((keepStatus ? "PrestamoM 2 ID " : "PrestamoM 1 ID ") + std::to_string(trancheLoan));
                AssignField(tranche.PrestamoID, trancheLoan, tranche.Modified);
                AssignField(tranche.PrestamoPadreID, id, tranche.Modified);
                tranche.Modified = 1;
                tranche.Insert();
            } else {
                tranche.Update();
            }
            written.ministraciones[entry.first] = tranche;
        }
    }
    RowAsRead left = ReadRowAsRead(AsReadCommand(id), kNotWrittenBack);
    CommitTransaction();
    AsRead = left;
    for (auto& entry : PrestamoAvales) {
        auto w = written.avales.find(entry.first);
        if (w != written.avales.end())
            entry.second = w->second;
        else if (entry.second.Deleted)
            entry.second.AvalID = 0; // gone: a later save must not delete it again
    }
    for (auto& entry : PrestamoGarantias) {
        auto w = written.garantias.find(entry.first);
        if (w != written.garantias.end())
            entry.second = w->second;
        else if (entry.second.Deleted)
            entry.second.GarantiaID = 0;
    }
    for (auto& entry : written.ministraciones)
        PrestamoMinistraciones[entry.first] = entry.second;
    for (auto& entry : written.borradas) {
        PrestamoMinistraciones[entry.first].MinistracionID = 0;
        PrestamoMinistraciones[entry.first].NotFound = 1;
    }
    Modified = 0;
    NotFound = 0;
}

std::map<int32_t, RowAsRead> cPrestamo::ReadRowsAsRead(const std::vector<int32_t>& ids)
{
    std::vector<std::string> selects;
    selects.reserve(ids.size());
    for (int32_t id : ids) selects.push_back(AsReadCommand(id));
    ResultBatch results = RunCommandBatch(selects, Echo::None);
    std::map<int32_t, RowAsRead> rows;
    for (size_t i = 0; i < ids.size(); ++i)
        if (PQntuples(results[i]) > 0) rows[ids[i]].Take(0, results[i], kNotWrittenBack);
    return rows;
}

void cPrestamo::LockRows(const std::vector<int32_t>& ids)
{
    if (ids.empty())
        return;
    RunCommand(LockCommand(ids), Echo::None);
    SetSessionResult(nullptr);
}

void cPrestamo::Delete()
{
    if (PrestamoID == 0)
        return;
    WriteRecordBare(FormatCommand("SELECT * from dprestamo(%li);", PrestamoID));
}
