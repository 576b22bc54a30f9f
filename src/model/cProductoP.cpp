// cProductoP: savings products on sproductop / iproductopc / uproductopc / dproductopc.
#include "model/cProductoP.h"
#include "common/Rate.h"
#include "model/EntityRecord.h"

namespace {
// Keeps one savings product in memory and moves it between fixed-size fields and the server's
// stored functions. Load queries by ProductoID, and ReadRow spreads the columns over the fields,
// clears Modified and keeps the row itself in AsRead. The text setters pass Modified along to
// SetTextField, and Insert and Update do nothing while it is zero. Update hands AsRead to
// UpdateRowAsRead, so a record has to be read before it is updated. The same SELECT serves Load
// and Update, which keeps the columns compared the same as the columns read.
std::string SelectCommand(const char* producto) { return FormatCommand("SELECT * FROM sproductop('%s');", producto); }
} // namespace

cProductoP::cProductoP() { Reset(); }

// Empties a text field by ending it at its first character; the bytes behind that are left as they
// are, so the arrays may only be read up to the terminator.
void cProductoP::Reset()
{
    ProductoID[0] = '\0';
    CuentaMovimiento[0] = '\0';
    CuentaISR[0] = '\0';
    CuentaIDE[0] = '\0';
    CuentaIntPagado[0] = '\0';
    CuentaOrdenDeudor[0] = '\0';
    CuentaOrdenAcreedor[0] = '\0';
    ClasificacionProductoID = 0;
    ProductoRendimiento[0] = '\0';
    Descripcion[0] = '\0';
    ManejaSaldo = AceptaDepositos = AceptaRetiros = AplicaIDE = AplicaISR = ManejaCuentaOrden = 0;
    Tasa = 0;
    PlazoInicial = PlazoFinal = 0;
    MontoInicial = MontoFinal = 0;
    PlazoDefault = 0;
    RetiroRendimientoMensual = 0;
    CuentaIntDevengado[0] = '\0';
    CuentaIntDevNoPagado[0] = '\0';
    AutorizacionRetiro = 0;
    Activo = 0;
    Modified = 0;
    // A fresh product has no row behind it and counts as not found; ReadRow, Insert and Update set
    // this back to 0.
    NotFound = 1;
    AsRead.Clear();
}

// Copies field by field, so a new member has to be added here by hand, as in Reset, ReadRow and
// ValuesCommand. Modified and AsRead travel too: the copy of an edited product can be saved and is
// compared with the row the original read.
void cProductoP::CopyFrom(const cProductoP& o)
{
    CopyBounded(ProductoID, o.ProductoID);
    CopyBounded(CuentaMovimiento, o.CuentaMovimiento);
    CopyBounded(CuentaISR, o.CuentaISR);
    CopyBounded(CuentaIDE, o.CuentaIDE);
    CopyBounded(CuentaIntPagado, o.CuentaIntPagado);
    CopyBounded(CuentaOrdenDeudor, o.CuentaOrdenDeudor);
    CopyBounded(CuentaOrdenAcreedor, o.CuentaOrdenAcreedor);
    ClasificacionProductoID = o.ClasificacionProductoID;
    CopyBounded(ProductoRendimiento, o.ProductoRendimiento);
    CopyBounded(Descripcion, o.Descripcion);
    ManejaSaldo = o.ManejaSaldo;
    AceptaDepositos = o.AceptaDepositos;
    AceptaRetiros = o.AceptaRetiros;
    AplicaIDE = o.AplicaIDE;
    AplicaISR = o.AplicaISR;
    ManejaCuentaOrden = o.ManejaCuentaOrden;
    Tasa = o.Tasa;
    PlazoInicial = o.PlazoInicial;
    PlazoFinal = o.PlazoFinal;
    MontoInicial = o.MontoInicial;
    MontoFinal = o.MontoFinal;
    PlazoDefault = o.PlazoDefault;
    RetiroRendimientoMensual = o.RetiroRendimientoMensual;
    CopyBounded(CuentaIntDevengado, o.CuentaIntDevengado);
    CopyBounded(CuentaIntDevNoPagado, o.CuentaIntDevNoPagado);
    AutorizacionRetiro = o.AutorizacionRetiro;
    Activo = o.Activo;
    Modified = o.Modified;
    NotFound = o.NotFound;
    AsRead = o.AsRead;
}

// Takes the columns by position, 0 to 26, in the same order ValuesCommand sends them. A column
// moved in sproductop shifts the fields behind it with no compile error.
void cProductoP::ReadRow(int row)
{
    ReadTextColumn(ProductoID, row, 0);
    ReadTextColumn(CuentaMovimiento, row, 1);
    ReadTextColumn(CuentaISR, row, 2);
    ReadTextColumn(CuentaIDE, row, 3);
    ReadTextColumn(CuentaIntPagado, row, 4);
    ReadTextColumn(CuentaOrdenDeudor, row, 5);
    ReadTextColumn(CuentaOrdenAcreedor, row, 6);
    ClasificacionProductoID = ResultInt(row, 7);
    ReadTextColumn(ProductoRendimiento, row, 8);
    ReadTextColumn(Descripcion, row, 9);
    ManejaSaldo = ResultFlag(row, 10);
    AceptaDepositos = ResultFlag(row, 11);
    AceptaRetiros = ResultFlag(row, 12);
    AplicaIDE = ResultFlag(row, 13);
    AplicaISR = ResultFlag(row, 14);
    ManejaCuentaOrden = ResultFlag(row, 15);
    Tasa = ResultRate(row, 16);
    PlazoInicial = ResultInt(row, 17);
    PlazoFinal = ResultInt(row, 18);
    MontoInicial = ResultAmount(row, 19);
    MontoFinal = ResultAmount(row, 20);
    PlazoDefault = ResultInt(row, 21);
    RetiroRendimientoMensual = ResultFlag(row, 22);
    ReadTextColumn(CuentaIntDevengado, row, 23);
    ReadTextColumn(CuentaIntDevNoPagado, row, 24);
    AutorizacionRetiro = ResultFlag(row, 25);
    Activo = ResultFlag(row, 26);
    Modified = 0;
    NotFound = 0;
    // Has to run while SessionResult still holds the result the fields were read from.
    AsRead.Take(row, SessionResult);
}

// Numbers and flags have no setter. Code that assigns one directly must set Modified itself, or
// Insert and Update return without saving.
void cProductoP::SetProductoID(const char* v) { SetTextField(ProductoID, v, Modified); }
void cProductoP::SetCuentaMovimiento(const char* v) { SetTextField(CuentaMovimiento, v, Modified); }
void cProductoP::SetCuentaISR(const char* v) { SetTextField(CuentaISR, v, Modified); }
void cProductoP::SetCuentaIDE(const char* v) { SetTextField(CuentaIDE, v, Modified); }
void cProductoP::SetCuentaIntPagado(const char* v) { SetTextField(CuentaIntPagado, v, Modified); }
void cProductoP::SetCuentaOrdenDeudor(const char* v) { SetTextField(CuentaOrdenDeudor, v, Modified); }
void cProductoP::SetCuentaOrdenAcreedor(const char* v) { SetTextField(CuentaOrdenAcreedor, v, Modified); }
void cProductoP::SetProductoRendimiento(const char* v) { SetTextField(ProductoRendimiento, v, Modified); }
void cProductoP::SetDescripcion(const char* v) { SetTextField(Descripcion, v, Modified); }
void cProductoP::SetCuentaIntDevengado(const char* v) { SetTextField(CuentaIntDevengado, v, Modified); }
void cProductoP::SetCuentaIntDevNoPagado(const char* v) { SetTextField(CuentaIntDevNoPagado, v, Modified); }

// Without a key nothing is queried, and the fields and NotFound stay as they were.
void cProductoP::Load()
{
    if (ProductoID[0] == '\0')
        return;
    LoadRecord(SelectCommand(ProductoID), NotFound, [this](int row) { ReadRow(row); });
}

namespace {
// The insert and the update send the same values, each to its own function.
std::string ValuesCommand(const cProductoP& p, const char* format)
{
    // Sends 27 values. The placeholders of both formats must match them in number, order and kind,
    // because one left out shifts every value after it.
    return FormatCommand(format, p.ProductoID, p.CuentaMovimiento, p.CuentaISR, p.CuentaIDE, p.CuentaIntPagado,
                         p.CuentaOrdenDeudor, p.CuentaOrdenAcreedor, p.ClasificacionProductoID, p.ProductoRendimiento,
                         p.Descripcion, p.ManejaSaldo, p.AceptaDepositos, p.AceptaRetiros, p.AplicaIDE, p.AplicaISR,
                         p.ManejaCuentaOrden, p.Tasa, p.PlazoInicial, p.PlazoFinal, p.MontoInicial, p.MontoFinal,
                         p.PlazoDefault, p.RetiroRendimientoMensual, p.CuentaIntDevengado, p.CuentaIntDevNoPagado,
                         p.AutorizacionRetiro, p.Activo);
}
} // namespace

// The server answers with a text key, read here before the result is released. A key sent as 'ah1
// ' comes back as 'AH1', and a later Load, Update or Delete then names the row by its stored form.
void cProductoP::Insert()
{
    if (!Modified)
        return;
    BeginTransaction();
    RunCommand(ValuesCommand(
        *this,
        "select iproductopc('%s', '%s', '%s', '%s', '%s', '%s', '%s', %i, '%s', '%s', %i, %i, %i, %i, %i, %i, %f, "
        "%i, %i, %f, %f, %i, %i,'%s','%s', %i, %i);"));
    // The server stores the key trimmed and in capitals and returns it.
    if (ResultRows() > 0 && ResultValue(0, 0)[0] != '\0')
        ReadTextColumn(ProductoID, 0, 0);
    SetSessionResult(nullptr);
    CommitTransaction();
    // Reached only once the commit has returned; an error raised before this leaves Modified set,
    // so the save can be tried again.
    Modified = 0;
    NotFound = 0;
}

void cProductoP::Update()
{
    if (!Modified)
        return;
    const std::string command = ValuesCommand(
        *this,
        "select uproductopc('%s', '%s', '%s', '%s', '%s', '%s', '%s', %i, '%s', '%s', %i, %i, %i, %i, %i, %i, %f, "
        "%i, %i, %f, %f, %i ,%i,'%s','%s', %i, %i);");
    // The empty list leaves no column out of the comparison with AsRead. The write is passed as a
    // function so that UpdateRowAsRead decides when it runs, after the lock and the second read it
    // is also given.
    UpdateRowAsRead(AsRead, ProductoID, SaveLockCommand("productop", ProductoID), SelectCommand(ProductoID), {},
                    [&] { WriteRecord(command); });
    Modified = 0;
    NotFound = 0;
}

// Does not look at Modified, and leaves the fields, NotFound and AsRead as they were, so the
// object still describes the deleted product until its owner drops it.
void cProductoP::Delete()
{
    if (ProductoID[0] == '\0')
        return;
    WriteRecord(FormatCommand("SELECT * from dproductopc('%s');", ProductoID));
}
