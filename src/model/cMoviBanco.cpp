// Bank movements on smovibanco / imovibanco / imovibancoabono / umovibanco / umovibancotransaccionid and
// smovibancor / imovibancor / umovibancor / fchequesiguiente; pcancelamovibanco and uconciliado.
#include "model/cMoviBanco.h"
#include <cstdio>
#include "model/EntityRecord.h"

namespace {
// Columns 0 to 19, the layout both kinds share.
template <class M> void ReadCommonColumns(M& m, int row)
{
    m.MoviBancoID = ResultInt(row, 0);
    m.ClienteID = ResultInt(row, 1);
    m.ContratoID = ResultInt(row, 2);
    m.Dato3 = ResultInt(row, 3);
    ReadTextColumn(m.Serie, row, 4);
    m.Dato5 = ResultInt(row, 5);
    ReadDateColumn(m.Fecha, row, 6);
    m.PeriodoID = ResultInt(row, 7);
    m.PolizaID = ResultInt(row, 8);
    m.ChequeraID = ResultInt(row, 9);
    m.MoviPolizaCargoID = ResultInt(row, 10);
    m.MoviPolizaAbonoID = ResultInt(row, 11);
    m.Dato12 = ResultInt(row, 12);
    m.Dato13 = ResultInt(row, 13);
    m.Dato14 = ResultInt(row, 14);
    ReadTextColumn(m.Referencia, row, 15);
    ReadTextColumn(m.NoDocumento, row, 16);
    ReadTextColumn(m.Beneficiario, row, 17);
    ReadTextColumn(m.TipoMovimiento, row, 18);
    m.Importe = ResultAmount(row, 19);
    m.Modified = 0;
    m.NotFound = 0;
}

template <class M> void ClearCommon(M& m)
{
    m.MoviBancoID = 0;
    m.ClienteID = 0;
    m.ContratoID = 0;
    m.Dato3 = 0;
    m.Serie[0] = '\0';
    m.Dato5 = 0;
    m.Fecha.Set(1900, 1, 1);
    m.PeriodoID = 0;
    m.PolizaID = 0;
    m.ChequeraID = 0;
    m.MoviPolizaCargoID = 0;
    m.MoviPolizaAbonoID = 0;
    m.Dato12 = 0;
    m.Dato13 = 0;
    m.Dato14 = 0;
    m.Referencia[0] = '\0';
    m.NoDocumento[0] = '\0';
    m.Beneficiario[0] = '\0';
    m.TipoMovimiento[0] = '\0';
    m.Importe = 0;
    m.Modified = 0;
    m.NotFound = 0;
}

// Opens a transaction level, runs one process on a stored movement and commits.
void RunMovementProcess(const std::string& command)
{
    BeginTransaction();
    RunCommand(command);
    SetSessionResult(nullptr);
}
} // namespace

// ---- cMoviBanco

cMoviBanco::cMoviBanco()
{
    Fecha.Set(1900, 1, 1);
    Clear();
}

void cMoviBanco::Clear()
{
    ClearCommon(*this);
    Costo = 0;
    TransaccionID = 0;
}

void cMoviBanco::ReadRow(int row)
{
    ReadCommonColumns(*this, row);
    Costo = ResultAmount(row, 20);
    TransaccionID = ResultInt(row, 21);
}

void cMoviBanco::SetSerie(const char* serie) { SetTextField(Serie, serie, Modified); }
void cMoviBanco::SetNoDocumento(const char* noDocumento) { SetTextField(NoDocumento, noDocumento, Modified); }
void cMoviBanco::SetBeneficiario(const char* beneficiario) { SetTextField(Beneficiario, beneficiario, Modified); }
void cMoviBanco::SetTipoMovimiento(const char* tipoMovimiento) { SetTextField(TipoMovimiento, tipoMovimiento, Modified); }
void cMoviBanco::SetFecha(cFecha fecha) { SetDateField(Fecha, fecha, Modified); }

void cMoviBanco::Load()
{
    if (MoviBancoID < 1) return;
    LoadRecord(FormatCommand("SELECT * FROM smovibanco(%li);", MoviBancoID), NotFound, [this](int row) { ReadRow(row); });
}

void cMoviBanco::Insert()
{
    LogLine("AddNew movibanco");
    if (!Modified) return;
    MoviBancoID = InsertRecord(FormatCommand(
        "select * from imovibanco(%li,%li,%li,'%s',%li,cast('%s' as date),%li,%li, %i, %li,%li,'%s','%s','%s','%s', %f, %f);",
        ClienteID, ContratoID, Dato3, Serie, Dato5, Fecha.TextoSQL, PeriodoID, PolizaID, ChequeraID, MoviPolizaCargoID,
        MoviPolizaAbonoID, Referencia, NoDocumento, Beneficiario, TipoMovimiento, Importe, Costo));
    LogLine("MovimientoID === " + std::to_string(MoviBancoID));
    Modified = 0;
    NotFound = 0;
}

void cMoviBanco::InsertAbono()
{
    LogLine("AddNew movibanco");
    if (!Modified) return;
    MoviBancoID = InsertRecord(FormatCommand(
        "select * from imovibancoabono(%li,%li,%li,'%s',%li,cast('%s' as date),%li,%li, %i, %li,%li,'%s','%s','%s','%s', %f);",
        ClienteID, ContratoID, Dato3, Serie, Dato5, Fecha.TextoSQL, PeriodoID, PolizaID, ChequeraID, MoviPolizaCargoID,
        MoviPolizaAbonoID, Referencia, NoDocumento, Beneficiario, TipoMovimiento, Importe));
    LogLine("MovimientoID === " + std::to_string(MoviBancoID));
    Modified = 0;
    NotFound = 0;
}

void cMoviBanco::Update()
{
    if (!Modified) return;
    WriteRecord(FormatCommand(
        "select * from umovibanco(%li,%li,%li,%li,'%s',%li,cast('%s' as date),%li,%li,%i,%li,%li,'%s','%s','%s','%s', %f, %f);",
        MoviBancoID, ClienteID, ContratoID, Dato3, Serie, Dato5, Fecha.TextoSQL, PeriodoID, PolizaID, ChequeraID,
        MoviPolizaCargoID, MoviPolizaAbonoID, Referencia, NoDocumento, Beneficiario, TipoMovimiento, Importe, Costo));
    Modified = 0;
    NotFound = 0;
}

void cMoviBanco::UpdateTransaccionID()
{
    if (!Modified) return;
    WriteRecord(FormatCommand("select * from umovibancotransaccionid(%li,%li);", MoviBancoID, TransaccionID));
    Modified = 0;
    NotFound = 0;
}

// ---- cMoviBancoR

cMoviBancoR::cMoviBancoR()
{
    Fecha.Set(1900, 1, 1);
    Clear();
}

void cMoviBancoR::Clear() { ClearCommon(*this); }

void cMoviBancoR::ReadRow(int row) { ReadCommonColumns(*this, row); }

void cMoviBancoR::SetSerie(const char* serie) { SetTextField(Serie, serie, Modified); }
void cMoviBancoR::SetNoDocumento(const char* noDocumento) { SetTextField(NoDocumento, noDocumento, Modified); }
void cMoviBancoR::SetBeneficiario(const char* beneficiario) { SetTextField(Beneficiario, beneficiario, Modified); }
void cMoviBancoR::SetTipoMovimiento(const char* tipoMovimiento) { SetTextField(TipoMovimiento, tipoMovimiento, Modified); }
void cMoviBancoR::SetFecha(cFecha fecha) { SetDateField(Fecha, fecha, Modified); }

void cMoviBancoR::Load()
{
    if (MoviBancoID < 1) return;
    LoadRecord(FormatCommand("SELECT * FROM smovibancor(%li);", MoviBancoID), NotFound, [this](int row) { ReadRow(row); });
}

void cMoviBancoR::Insert()
{
    LogLine("AddNew movibanco");
    if (!Modified) return;
    MoviBancoID = InsertRecord(FormatCommand(
        "select * from imovibancor(%li,%li,%li,'%s',%li,cast('%s' as date),%li,%li,%i,%li,%li,'%s','%s','%s','%s', %f);",
        ClienteID, ContratoID, Dato3, Serie, Dato5, Fecha.TextoSQL, PeriodoID, PolizaID, ChequeraID, MoviPolizaCargoID,
        MoviPolizaAbonoID, Referencia, NoDocumento, Beneficiario, TipoMovimiento, Importe));
    LogLine("MovimientoID === " + std::to_string(MoviBancoID));
    Modified = 0;
    NotFound = 0;
}

void cMoviBancoR::Update()
{
    if (!Modified) return;
    WriteRecord(FormatCommand(
        "select * from umovibancor(%li,%li,%li,%li,'%s',%li,cast('%s' as date),%li,%li,%i,%li,%li,'%s','%s','%s','%s', %f);",
        MoviBancoID, ClienteID, ContratoID, Dato3, Serie, Dato5, Fecha.TextoSQL, PeriodoID, PolizaID, ChequeraID,
        MoviPolizaCargoID, MoviPolizaAbonoID, Referencia, NoDocumento, Beneficiario, TipoMovimiento, Importe));
    Modified = 0;
    NotFound = 0;
}

void cMoviBancoR::SetNextCheque(int32_t chequeraID)
{
    if (chequeraID < 1) return;
    RunCommand(FormatCommand("select * from fchequesiguiente(%i);", chequeraID));
    // No answer leaves the document number as it was.
    if (ResultRows() > 0) {
        char text[32];
        std::snprintf(text, sizeof text, "CH-%06lld", static_cast<long long>(ResultInt64(0, 0)));
        CopyBounded(NoDocumento, text);
        LogLine(NoDocumento);
    }
    SetSessionResult(nullptr);
}

// ---- free operations

void CancelMoviBanco(int32_t moviBancoID)
{
    if (moviBancoID < 1) return;
    RunMovementProcess(FormatCommand("select * from pcancelamovibanco(%li);", moviBancoID));
    LogLine("Movimiento Cancelado");
    CommitTransaction();
}

void SetMoviBancoConciliado(int32_t moviBancoID, int32_t conciliado)
{
    if (moviBancoID < 1) return;
    RunMovementProcess(FormatCommand("select * from uconciliado(%li,%i);", moviBancoID, conciliado));
    CommitTransaction();
}
