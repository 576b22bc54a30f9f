// cProductoA: loan products on sproductoa / iproductoac / uproductoac / dproductoac.
#include "model/cProductoA.h"
#include "common/Rate.h"
#include "model/EntityRecord.h"

// Moves a loan product between its database row and an object of fixed-size text buffers and
// numbers. Load selects by the key in Producto and hands the row to ReadRow, which fills the
// fields by column position and keeps a snapshot in AsRead. Edits go through the text setters or
// straight into the numeric fields, and Insert or Update then sends all the values in the same
// column order, but only when Modified is set. Update also passes the snapshot along, so that it
// can be compared with the stored row before writing. A new object starts empty, with NotFound
// set.
cProductoA::cProductoA() { Clear(); }

// Brings the object back to the state of a new one, the key included, so Load does nothing
// afterwards until Producto is filled again. Returning the object lets a call be chained.
cProductoA& cProductoA::Clear()
{
    // A terminator in the first byte is enough to make each text empty; the remaining bytes of the
    // buffer are left as they were.
    Producto[0] = '\0';
    CuentaActivoVigente[0] = '\0';
    CuentaActivoVencida[0] = '\0';
    CuentaNormalDevengadoVigente[0] = '\0';
    CuentaNormalDevengadoVencido[0] = '\0';
    CuentaMoratorioDevengadoVigente[0] = '\0';
    CuentaMoratorioDevengadoVencido[0] = '\0';
    CuentaActivoReserva[0] = '\0';
    CuentaPasivoIVA[0] = '\0';
    CuentaPasivoIDE[0] = '\0';
    CuentaInteresNormal[0] = '\0';
    CuentaInteresMoratorio[0] = '\0';
    CuentaInteresNormalNoCobradoVigente[0] = '\0';
    CuentaInteresMoratorioNoCobradoVigente[0] = '\0';
    CuentaInteresNormalNoCobradoVencido[0] = '\0';
    CuentaInteresMoratorioNoCobradoVencido[0] = '\0';
    CuentaGastosReserva[0] = '\0';
    CuentaOrdenDeudorNormal[0] = '\0';
    CuentaInteresNormalBonificado[0] = '\0';
    CuentaInteresMoratorioBonificado[0] = '\0';
    CuentaOrdenAcreedorNormal[0] = '\0';
    CuentaOrdenAcreedorMoratorio[0] = '\0';
    CuentaOrdenDeudorMoratorio[0] = '\0';
    GastoCobranzaID = 0;
    SeguroID = 0;
    MoratorioID = 0;
    InteresID = 0;
    FinalidadID = 0;
    CuentaReciprocidad[0] = '\0';
    TipoTablaAmortizacionID = 0;
    Descripcion[0] = '\0';
    TasaNormal = 0;
    TasaMoratorio = 0;
    Tantos = 0;
    DiasTraspaso = 0;
    AplicaIVA = 0;
    AplicaSeguro = 0;
    AplicaIDE = 0;
    PorcentajeSeguro = 0;
    NoAvales = 0;
    MontoInicial = 0;
    MontoFinal = 0;
    PlazoMaximo = 0;
    CobraAmortizacionCompleta = 0;
    ClasificacionCreditoID = 0;
    Activo = 0;
    Modified = 0;
    // An empty object counts as not found until ReadRow fills it or a save goes through.
    NotFound = 1;
    // The snapshot must go together with the fields, or a later Update would compare against the
    // row of the product held before.
    AsRead.Clear();
    return *this;
}

// Copies the state along with the values, so a copy of an edited product is still pending and can
// be saved in place of the original. A field added to the class has to be added here, in Clear, in
// ReadRow and in the values sent.
void cProductoA::CopyFrom(const cProductoA& o)
{
    // Source and target are the same member of the same class, so the buffers have equal sizes and
    // a terminated text fits whole.
    CopyBounded(Producto, o.Producto);
    CopyBounded(CuentaActivoVigente, o.CuentaActivoVigente);
    CopyBounded(CuentaActivoVencida, o.CuentaActivoVencida);
    CopyBounded(CuentaNormalDevengadoVigente, o.CuentaNormalDevengadoVigente);
    CopyBounded(CuentaNormalDevengadoVencido, o.CuentaNormalDevengadoVencido);
    CopyBounded(CuentaMoratorioDevengadoVigente, o.CuentaMoratorioDevengadoVigente);
    CopyBounded(CuentaMoratorioDevengadoVencido, o.CuentaMoratorioDevengadoVencido);
    CopyBounded(CuentaActivoReserva, o.CuentaActivoReserva);
    CopyBounded(CuentaPasivoIVA, o.CuentaPasivoIVA);
    CopyBounded(CuentaPasivoIDE, o.CuentaPasivoIDE);
    CopyBounded(CuentaInteresNormal, o.CuentaInteresNormal);
    CopyBounded(CuentaInteresMoratorio, o.CuentaInteresMoratorio);
    CopyBounded(CuentaInteresNormalNoCobradoVigente, o.CuentaInteresNormalNoCobradoVigente);
    CopyBounded(CuentaInteresMoratorioNoCobradoVigente, o.CuentaInteresMoratorioNoCobradoVigente);
    CopyBounded(CuentaInteresNormalNoCobradoVencido, o.CuentaInteresNormalNoCobradoVencido);
    CopyBounded(CuentaInteresMoratorioNoCobradoVencido, o.CuentaInteresMoratorioNoCobradoVencido);
    CopyBounded(CuentaGastosReserva, o.CuentaGastosReserva);
    CopyBounded(CuentaOrdenDeudorNormal, o.CuentaOrdenDeudorNormal);
    CopyBounded(CuentaInteresNormalBonificado, o.CuentaInteresNormalBonificado);
    CopyBounded(CuentaInteresMoratorioBonificado, o.CuentaInteresMoratorioBonificado);
    CopyBounded(CuentaOrdenAcreedorNormal, o.CuentaOrdenAcreedorNormal);
    CopyBounded(CuentaOrdenAcreedorMoratorio, o.CuentaOrdenAcreedorMoratorio);
    CopyBounded(CuentaOrdenDeudorMoratorio, o.CuentaOrdenDeudorMoratorio);
    GastoCobranzaID = o.GastoCobranzaID;
    SeguroID = o.SeguroID;
    MoratorioID = o.MoratorioID;
    InteresID = o.InteresID;
    FinalidadID = o.FinalidadID;
    CopyBounded(CuentaReciprocidad, o.CuentaReciprocidad);
    TipoTablaAmortizacionID = o.TipoTablaAmortizacionID;
    CopyBounded(Descripcion, o.Descripcion);
    TasaNormal = o.TasaNormal;
    TasaMoratorio = o.TasaMoratorio;
    Tantos = o.Tantos;
    DiasTraspaso = o.DiasTraspaso;
    AplicaIVA = o.AplicaIVA;
    AplicaSeguro = o.AplicaSeguro;
    AplicaIDE = o.AplicaIDE;
    PorcentajeSeguro = o.PorcentajeSeguro;
    NoAvales = o.NoAvales;
    MontoInicial = o.MontoInicial;
    MontoFinal = o.MontoFinal;
    PlazoMaximo = o.PlazoMaximo;
    CobraAmortizacionCompleta = o.CobraAmortizacionCompleta;
    ClasificacionCreditoID = o.ClasificacionCreditoID;
    Activo = o.Activo;
    Modified = o.Modified;
    NotFound = o.NotFound;
    // Without the snapshot, an Update made from the copy would have nothing from this product's
    // last read to compare with.
    AsRead = o.AsRead;
}

// Takes the columns by position, 0 to 45, from a SELECT *, so the order in which sproductoa
// returns them is part of the contract. It is also the order in which the values are sent back:
// column 23, GastoCobranzaID, is the 24th value. Inserting a column in the middle shifts each
// index after it.
void cProductoA::ReadRow(int row)
{
    ReadTextColumn(Producto, row, 0);
    ReadTextColumn(CuentaActivoVigente, row, 1);
    ReadTextColumn(CuentaActivoVencida, row, 2);
    ReadTextColumn(CuentaNormalDevengadoVigente, row, 3);
    ReadTextColumn(CuentaNormalDevengadoVencido, row, 4);
    ReadTextColumn(CuentaMoratorioDevengadoVigente, row, 5);
    ReadTextColumn(CuentaMoratorioDevengadoVencido, row, 6);
    ReadTextColumn(CuentaActivoReserva, row, 7);
    ReadTextColumn(CuentaPasivoIVA, row, 8);
    ReadTextColumn(CuentaPasivoIDE, row, 9);
    ReadTextColumn(CuentaInteresNormal, row, 10);
    ReadTextColumn(CuentaInteresMoratorio, row, 11);
    ReadTextColumn(CuentaInteresNormalNoCobradoVigente, row, 12);
    ReadTextColumn(CuentaInteresMoratorioNoCobradoVigente, row, 13);
    ReadTextColumn(CuentaInteresNormalNoCobradoVencido, row, 14);
    ReadTextColumn(CuentaInteresMoratorioNoCobradoVencido, row, 15);
    ReadTextColumn(CuentaGastosReserva, row, 16);
    ReadTextColumn(CuentaOrdenDeudorNormal, row, 17);
    ReadTextColumn(CuentaInteresNormalBonificado, row, 18);
    ReadTextColumn(CuentaInteresMoratorioBonificado, row, 19);
    ReadTextColumn(CuentaOrdenAcreedorNormal, row, 20);
    ReadTextColumn(CuentaOrdenAcreedorMoratorio, row, 21);
    ReadTextColumn(CuentaOrdenDeudorMoratorio, row, 22);
    // The numeric columns start here, but texts still come at 28 and 30, so the reader has to be
    // chosen for each column and not by block.
    GastoCobranzaID = ResultInt(row, 23);
    SeguroID = ResultInt(row, 24);
    MoratorioID = ResultInt(row, 25);
    InteresID = ResultInt(row, 26);
    FinalidadID = ResultInt(row, 27);
    ReadTextColumn(CuentaReciprocidad, row, 28);
    TipoTablaAmortizacionID = ResultInt(row, 29);
    ReadTextColumn(Descripcion, row, 30);
    TasaNormal = ResultRate(row, 31);
    TasaMoratorio = ResultRate(row, 32);
    Tantos = ResultInt(row, 33);
    DiasTraspaso = ResultInt(row, 34);
    AplicaIVA = ResultFlag(row, 35);
    AplicaSeguro = ResultFlag(row, 36);
    AplicaIDE = ResultFlag(row, 37);
    PorcentajeSeguro = ResultRate(row, 38);
    NoAvales = ResultInt(row, 39);
    MontoInicial = ResultAmount(row, 40);
    MontoFinal = ResultAmount(row, 41);
    PlazoMaximo = ResultInt(row, 42);
    CobraAmortizacionCompleta = ResultFlag(row, 43);
    ClasificacionCreditoID = ResultInt(row, 44);
    Activo = ResultFlag(row, 45);
    // The fields were assigned directly and not through the setters, and now equal the stored row,
    // so there is nothing to save.
    Modified = 0;
    NotFound = 0;
    // Takes the snapshot from the session's current result, so ReadRow must run before that result
    // is replaced or dropped.
    AsRead.Take(row, SessionResult);
}

// The setters hand Modified to SetTextField together with the buffer, so a text change can be
// recorded as pending. The numeric and flag fields have no setter: code that assigns them must
// raise Modified itself, or Insert and Update return without sending anything. This setter also
// changes the key by which Load, Update and Delete find the row.
void cProductoA::SetProducto(const char* v) { SetTextField(Producto, v, Modified); }
void cProductoA::SetCuentaActivoVigente(const char* v) { SetTextField(CuentaActivoVigente, v, Modified); }
void cProductoA::SetCuentaActivoVencida(const char* v) { SetTextField(CuentaActivoVencida, v, Modified); }
void cProductoA::SetCuentaNormalDevengadoVigente(const char* v)
{
    SetTextField(CuentaNormalDevengadoVigente, v, Modified);
}
void cProductoA::SetCuentaNormalDevengadoVencido(const char* v)
{
    SetTextField(CuentaNormalDevengadoVencido, v, Modified);
}
void cProductoA::SetCuentaMoratorioDevengadoVigente(const char* v)
{
    SetTextField(CuentaMoratorioDevengadoVigente, v, Modified);
}
void cProductoA::SetCuentaMoratorioDevengadoVencido(const char* v)
{
    SetTextField(CuentaMoratorioDevengadoVencido, v, Modified);
}
void cProductoA::SetCuentaActivoReserva(const char* v) { SetTextField(CuentaActivoReserva, v, Modified); }
void cProductoA::SetCuentaPasivoIVA(const char* v) { SetTextField(CuentaPasivoIVA, v, Modified); }
void cProductoA::SetCuentaPasivoIDE(const char* v) { SetTextField(CuentaPasivoIDE, v, Modified); }
void cProductoA::SetCuentaInteresNormal(const char* v) { SetTextField(CuentaInteresNormal, v, Modified); }
void cProductoA::SetCuentaInteresMoratorio(const char* v) { SetTextField(CuentaInteresMoratorio, v, Modified); }
void cProductoA::SetCuentaInteresNormalNoCobradoVigente(const char* v)
{
    SetTextField(CuentaInteresNormalNoCobradoVigente, v, Modified);
}
void cProductoA::SetCuentaInteresMoratorioNoCobradoVigente(const char* v)
{
    SetTextField(CuentaInteresMoratorioNoCobradoVigente, v, Modified);
}
void cProductoA::SetCuentaInteresNormalNoCobradoVencido(const char* v)
{
    SetTextField(CuentaInteresNormalNoCobradoVencido, v, Modified);
}
void cProductoA::SetCuentaInteresMoratorioNoCobradoVencido(const char* v)
{
    SetTextField(CuentaInteresMoratorioNoCobradoVencido, v, Modified);
}
void cProductoA::SetCuentaGastosReserva(const char* v) { SetTextField(CuentaGastosReserva, v, Modified); }
void cProductoA::SetCuentaOrdenDeudorNormal(const char* v) { SetTextField(CuentaOrdenDeudorNormal, v, Modified); }
void cProductoA::SetCuentaInteresNormalBonificado(const char* v)
{
    SetTextField(CuentaInteresNormalBonificado, v, Modified);
}
void cProductoA::SetCuentaInteresMoratorioBonificado(const char* v)
{
    SetTextField(CuentaInteresMoratorioBonificado, v, Modified);
}
void cProductoA::SetCuentaOrdenAcreedorNormal(const char* v) { SetTextField(CuentaOrdenAcreedorNormal, v, Modified); }
void cProductoA::SetCuentaOrdenAcreedorMoratorio(const char* v)
{
    SetTextField(CuentaOrdenAcreedorMoratorio, v, Modified);
}
void cProductoA::SetCuentaOrdenDeudorMoratorio(const char* v) { SetTextField(CuentaOrdenDeudorMoratorio, v, Modified); }
// The buffer behind this one is shorter than those of the other accounts: 7 characters and the
// terminator, against 40.
void cProductoA::SetCuentaReciprocidad(const char* v) { SetTextField(CuentaReciprocidad, v, Modified); }
void cProductoA::SetDescripcion(const char* v) { SetTextField(Descripcion, v, Modified); }

// The 46 values in column order; the key goes first and nothing comes back.
#define PRODUCTOA_VALUES                                                                                               \
    "'%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', "     \
    "'%s', '%s', '%s', '%s', '%s', %i,  %i, %i, %i, %i, '%s', %i, '%s', %f, %f, %i, %i, %i, %i, %i, %f, %i, %f, %f, "  \
    "%i, %i, %i, %i "

namespace {
// The insert and the update send the same values, each to its own function.
std::string ValuesCommand(const cProductoA& p, const char* format)
{
    // The arguments travel through a variable list, so they must follow the placeholders one for
    // one: 23 texts, five ids, a text, an id, a text, and then the rates, counts, flags and
    // amounts. Swapping two of the same kind compiles and stores them in each other's column. The
    // unsigned char flags are promoted to int when passed, which is why %i fits them.
    return FormatCommand(format, p.Producto, p.CuentaActivoVigente, p.CuentaActivoVencida,
                         p.CuentaNormalDevengadoVigente, p.CuentaNormalDevengadoVencido,
                         p.CuentaMoratorioDevengadoVigente, p.CuentaMoratorioDevengadoVencido, p.CuentaActivoReserva,
                         p.CuentaPasivoIVA, p.CuentaPasivoIDE, p.CuentaInteresNormal, p.CuentaInteresMoratorio,
                         p.CuentaInteresNormalNoCobradoVigente, p.CuentaInteresMoratorioNoCobradoVigente,
                         p.CuentaInteresNormalNoCobradoVencido, p.CuentaInteresMoratorioNoCobradoVencido,
                         p.CuentaGastosReserva, p.CuentaOrdenDeudorNormal, p.CuentaInteresNormalBonificado,
                         p.CuentaInteresMoratorioBonificado, p.CuentaOrdenAcreedorNormal,
                         p.CuentaOrdenAcreedorMoratorio, p.CuentaOrdenDeudorMoratorio, p.GastoCobranzaID, p.SeguroID,
                         p.MoratorioID, p.InteresID, p.FinalidadID, p.CuentaReciprocidad, p.TipoTablaAmortizacionID,
                         p.Descripcion, p.TasaNormal, p.TasaMoratorio, p.Tantos, p.DiasTraspaso, p.AplicaIVA,
                         p.AplicaSeguro, p.AplicaIDE, p.PorcentajeSeguro, p.NoAvales, p.MontoInicial, p.MontoFinal,
                         p.PlazoMaximo, p.CobraAmortizacionCompleta, p.ClasificacionCreditoID, p.Activo);
}

// Load and Update share this command, so the row read again for the comparison has the same
// columns in the same order as the snapshot.
std::string SelectCommand(const char* producto) { return FormatCommand("SELECT * FROM sproductoa('%s');", producto); }
} // namespace

void cProductoA::Load()
{
    // An empty key leaves the object as it is, NotFound included, and no query is sent.
    if (Producto[0] == '\0')
        return;
    // ReadRow runs as a callback for the row, while the result is current. It clears NotFound
    // itself, and the flag is also passed in for LoadRecord to use.
    LoadRecord(SelectCommand(Producto), NotFound, [this](int row) { ReadRow(row); });
}

void cProductoA::Insert()
{
    // A product whose fields were never marked as changed is skipped silently; the caller gets no
    // sign that nothing was inserted.
    if (!Modified)
        return;
    // The macro expands to string literals, which the compiler joins with the text on both sides
    // into a single format.
    WriteRecord(ValuesCommand(*this, "select * from iproductoac(" PRODUCTOA_VALUES ");"));
    // The flags change only after WriteRecord has returned, so leaving it by an exception keeps
    // the edits pending.
    Modified = 0;
    NotFound = 0;
}

void cProductoA::Update()
{
    if (!Modified)
        return;
    // The command is built before the row is locked and compared, so the values sent are those the
    // object held when Update was called.
    const std::string command = ValuesCommand(*this, "select * from uproductoac(" PRODUCTOA_VALUES ");");
    // The write is handed over as a callback, which lets UpdateRowAsRead place it after the lock
    // and the comparison with AsRead. Writing directly here would skip that comparison and could
    // overwrite a change saved by someone else since the read. The lock and the select both use
    // the current Producto, so they address the row of the key as it stands now.
    UpdateRowAsRead(AsRead, Producto, SaveLockCommand("productoa", Producto), SelectCommand(Producto), {},
                    [&] { WriteRecord(command); });
    Modified = 0;
    NotFound = 0;
}

void cProductoA::Delete()
{
    // Only the key matters here: Modified is not consulted, and pending edits do not stop the
    // deletion.
    if (Producto[0] == '\0')
        return;
    // The object keeps its fields, flags and snapshot after the row is deleted; a caller that goes
    // on using it has to call Clear itself.
    WriteRecord(FormatCommand("SELECT * from dproductoac('%s');", Producto));
}
