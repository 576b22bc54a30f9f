// The loan's single-function operations: next numbers, amounts due, collector, renewal, restructuring and
// the scanned documents.
#include <string>
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "model/EntityRecord.h"
#include "model/LargeObjects.h"
#include "model/cPrestamo.h"

namespace {

// Renewal and restructuring: the server creates the new loan and closes the old one in one statement.
int32_t Replace(cPrestamo& loan, const char* function, int32_t prestamoID, const char* serie)
{
    // An id of zero or below sends nothing and hands back the id this object already holds, so the
    // returned value alone does not prove that a new loan was created.
    if (prestamoID <= 0) return loan.PrestamoID;
    BeginTransaction();
    // The function name is joined into the format text before the arguments are filled in, so it
    // must be a plain name without percent signs. Renewing loan 15 with series A sends select
    // renovar(15, 'A');.
    RunCommand(FormatCommand((std::string("select ") + function + "(%li, '%s');").c_str(), prestamoID, serie),
               Echo::Bare);
    // Checked before row 0 is read, and before the object's own id is replaced.
    if (ResultRows() == 0) Raise(Latin1("La base de datos no devolvió el préstamo nuevo"));
    loan.PrestamoID = ResultInt(0, 0);
    // The new id has already been copied out, so the result can be dropped here; reading it after
    // this line would find no current result.
    SetSessionResult(nullptr);
    CommitTransaction();
    // Of the row's fields only PrestamoID now describes the new loan. The others keep what they
    // held before the call.
    loan.Modified = 0;
    loan.NotFound = 0;
    return loan.PrestamoID;
}

} // namespace

const char* cPrestamo::NextNoPrestamo()
{
    RunCommand(FormatCommand("select fprestamosiguiente(%i, '%s');", SucursalID, Producto), Echo::Bare);
    // Copied into the member before the result is dropped, because the caller receives a pointer.
    // It points into this object and its text changes at the next call. NoPrestamo itself is not
    // touched.
    CopyBounded(SiguienteNoPrestamo, ResultValue(0, 0));
    SetSessionResult(nullptr);
    return SiguienteNoPrestamo;
}

int32_t cPrestamo::NextNoSolicitud()
{
    RunCommand(FormatCommand("select fnosolicitudprestamosiguiente(%i);", SucursalID), Echo::Bare);
    SiguienteNoSolicitud = ResultInt(0, 0);
    SetSessionResult(nullptr);
    return SiguienteNoSolicitud;
}

void cPrestamo::LoadCalculoAbono(cFecha fecha, int32_t prestamoID)
{
    RunCommand(FormatCommand("select * from scalculoabono(%li,'%s');", prestamoID, fecha.TextoSQL), Echo::Bare);
    // Column 0 is skipped. When no row comes back, the amounts keep the values of the previous
    // read.
    if (ResultRows() > 0) {
        SaldoInsoluto = ResultAmount(0, 1);
        CalculoColumna2 = ResultAmount(0, 2);
        InteresNormal = ResultAmount(0, 3);
        InteresMoratorio = ResultAmount(0, 4);
        IVA = ResultAmount(0, 5);
        CalculoColumna6 = ResultAmount(0, 6);
        // Unlike the amounts around it, this date lands in Fecha25, a field that belongs to the
        // loan row, and Modified is not raised for it.
        cFecha f = ResultDate(0, 7);
        Fecha25.CopyFrom(f);
        CalculoColumna8 = ResultInt(0, 8);
        IvaOtros = ResultAmount(0, 9);
    }
    SetSessionResult(nullptr);
    LogLine("Interes -> " + AmountToString(InteresNormal));
}

void cPrestamo::UpdateGestor()
{
    // Modified is one flag for the whole record, while the command carries just the id, the user
    // and the collector.
    if (!Modified) return;
    WriteRecord(FormatCommand("select uprestamogestor(%li, '%s', '%s');", PrestamoID, Usuario, Gestor), Echo::Bare);
    Modified = 0;
    NotFound = 0;
}

int32_t cPrestamo::Renew(int32_t prestamoID, const char* serie)
{
    // The loan being replaced is the one in the argument, not this object's PrestamoID, which ends
    // up holding the new id.
    return Replace(*this, "renovar", prestamoID, serie);
}

int32_t cPrestamo::Restructure(int32_t prestamoID, const char* serie)
{
    return Replace(*this, "reestructurar", prestamoID, serie);
}

void cPrestamo::StoreDocument(const std::string& path, int32_t prestamoID, int32_t noDocumento)
{
    if (prestamoID <= 0) return;
    largeobjects::ImportDocument(path, "select * from udocprestamo(%u,%li,%i);", prestamoID, noDocumento);
    // Reads the stored document back, so doc.pdf holds what the database has rather than the file
    // at path.
    ExportDocument(prestamoID, noDocumento);
}

unsigned int cPrestamo::ExportDocument(int32_t prestamoID, int32_t noDocumento)
{
    return largeobjects::Export(FormatCommand("select * from sdocprestamo(%li,%i);", prestamoID, noDocumento),
                                "doc.pdf");
}

void cPrestamo::DeleteDocument(int32_t noDocumento, int32_t prestamoID)
{
    // The document number comes first in this method's parameters, the reverse of StoreDocument
    // and ExportDocument, and both are int32_t, so swapped arguments would compile.
    if (prestamoID < 1) return;
    largeobjects::Remove(FormatCommand("select * from sdocprestamo(%li,%i);", prestamoID, noDocumento),
                         FormatCommand("select * from ddocprestamo(%li,%i);", prestamoID, noDocumento), "doc.pdf");
}
