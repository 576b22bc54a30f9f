// cParametroPLD: the parameter row, on sparametropld (not echoed) / iparametropld / uparametropld. Each switch
// is read from its own column, "validar usuarios" from column 12.
#include "model/cParametroPLD.h"
#include "model/EntityRecord.h"
#include "model/RecordCommand.h"

namespace {
// Load and Update share this select, so the row taken at loading and the row compared at saving
// have the same columns in the same order.
std::string SelectCommand(int32_t parametroId)
{
    return FormatCommand("select * from sparametropld(%i);", parametroId);
}
} // namespace

cParametroPLD::cParametroPLD()
    : ParametroPLDID(0), ClaveOrganoSupervisor{}, NombreAgente{}, PaternoAgente{}, MaternoAgente{}, RFCAgente{},
      CURPAgente{}, MontoUSD(0), ClaveEntidad{}, AbonosPeriodo(0), LiquidacionPeriodoEntrega(0),
      ConsiderarNivelRiesgo(0), ValidarUsuarios(0), Modified(0), NotFound(0)
{
}

// Fills the record from the current session result by column position, so the order of
// sparametropld's columns is part of this method's contract. Reading a row also resets the status
// bytes: what was just read has nothing to save.
void cParametroPLD::ReadRow(int row)
{
    ParametroPLDID = ResultInt(row, 0);
    ReadTextColumn(ClaveOrganoSupervisor, row, 1);
    ReadTextColumn(NombreAgente, row, 2);
    ReadTextColumn(PaternoAgente, row, 3);
    ReadTextColumn(MaternoAgente, row, 4);
    ReadTextColumn(RFCAgente, row, 5);
    ReadTextColumn(CURPAgente, row, 6);
    MontoUSD = ResultAmount(row, 7);
    ReadTextColumn(ClaveEntidad, row, 8);
    AbonosPeriodo = ResultInt(row, 9);
    // The three switches are stored as exactly 1 or 0, the same form their setters give, so the
    // save can send them as integers.
    LiquidacionPeriodoEntrega = ResultFlag(row, 10) ? 1 : 0;
    ConsiderarNivelRiesgo = ResultFlag(row, 11) ? 1 : 0;
    ValidarUsuarios = ResultFlag(row, 12) ? 1 : 0;
    Modified = 0;
    NotFound = 0;
    // Taken last, while the session result still holds the row; Update later compares this copy
    // with what is stored.
    AsRead.Take(row, SessionResult);
}

// Copies the pending state as well as the values: a modified source gives a copy that Update will
// write, checked against the row the source was read from.
void cParametroPLD::CopyFrom(const cParametroPLD& o)
{
    ParametroPLDID = o.ParametroPLDID;
    CopyBounded(ClaveOrganoSupervisor, o.ClaveOrganoSupervisor);
    CopyBounded(NombreAgente, o.NombreAgente);
    CopyBounded(PaternoAgente, o.PaternoAgente);
    CopyBounded(MaternoAgente, o.MaternoAgente);
    CopyBounded(RFCAgente, o.RFCAgente);
    CopyBounded(CURPAgente, o.CURPAgente);
    MontoUSD = o.MontoUSD;
    CopyBounded(ClaveEntidad, o.ClaveEntidad);
    AbonosPeriodo = o.AbonosPeriodo;
    LiquidacionPeriodoEntrega = o.LiquidacionPeriodoEntrega;
    ConsiderarNivelRiesgo = o.ConsiderarNivelRiesgo;
    ValidarUsuarios = o.ValidarUsuarios;
    Modified = o.Modified;
    NotFound = o.NotFound;
    AsRead = o.AsRead;
}

// The caller sets ParametroPLDID beforehand. With an id below 1 no command runs and neither the
// fields nor NotFound change; otherwise LoadRecord hands the row to ReadRow.
void cParametroPLD::Load()
{
    if (ParametroPLDID < 1) return;
    LoadRecord(SelectCommand(ParametroPLDID), NotFound, [this](int row) { ReadRow(row); }, Echo::None);
}

// Each setter passes Modified along with its field, which is how a change reaches the test at the
// top of Insert and Update. A value written straight into a field does not mark the record, and a
// save could then skip it.
void cParametroPLD::SetClaveOrganoSupervisor(const char* v) { SetTextField(ClaveOrganoSupervisor, v, Modified); }
void cParametroPLD::SetNombreAgente(const char* v) { SetTextField(NombreAgente, v, Modified); }
void cParametroPLD::SetPaternoAgente(const char* v) { SetTextField(PaternoAgente, v, Modified); }
void cParametroPLD::SetMaternoAgente(const char* v) { SetTextField(MaternoAgente, v, Modified); }
void cParametroPLD::SetRFCAgente(const char* v) { SetTextField(RFCAgente, v, Modified); }
void cParametroPLD::SetCURPAgente(const char* v) { SetTextField(CURPAgente, v, Modified); }
void cParametroPLD::SetClaveEntidad(const char* v) { SetTextField(ClaveEntidad, v, Modified); }
void cParametroPLD::SetMontoUSD(double v) { AssignField(MontoUSD, v, Modified); }
void cParametroPLD::SetAbonosPeriodo(int32_t v) { AssignField(AbonosPeriodo, v, Modified); }
// The bool becomes 1 or 0 before it is assigned, so a switch set here and one read from the
// database hold the same values.
void cParametroPLD::SetLiquidacionPeriodoEntrega(bool v) { AssignField(LiquidacionPeriodoEntrega, v ? 1 : 0, Modified); }
void cParametroPLD::SetConsiderarNivelRiesgo(bool v) { AssignField(ConsiderarNivelRiesgo, v ? 1 : 0, Modified); }
void cParametroPLD::SetValidarUsuarios(bool v) { AssignField(ValidarUsuarios, v ? 1 : 0, Modified); }

namespace {
// The insert and the update send the same fields, the update after the parameter's id.
std::string ValuesCommand(const cParametroPLD& r, bool withId, const char* format)
{
    // The null pointer leaves the id out, so the format has to agree with withId: the insert's has
    // 12 placeholders, the update's 13 with %i for the id in front. A new field needs its value
    // here and a placeholder at the same position in both formats.
    return InsertOrUpdateCommand(format, withId ? &r.ParametroPLDID : nullptr, r.ClaveOrganoSupervisor, r.NombreAgente,
                                 r.PaternoAgente, r.MaternoAgente, r.RFCAgente, r.CURPAgente, r.MontoUSD,
                                 r.ClaveEntidad, r.AbonosPeriodo, r.LiquidacionPeriodoEntrega, r.ConsiderarNivelRiesgo,
                                 r.ValidarUsuarios);
}
} // namespace

// Does nothing on an unmodified record. The supervisor's key is the one field required here; the
// other fields go out as they are, empty or zero included.
void cParametroPLD::Insert()
{
    if (!Modified) return;
    if (ClaveOrganoSupervisor[0] == '\0') Raise("No ha especificado la clave del organismo");
    ParametroPLDID = InsertRecord(ValuesCommand(
        *this, false,
        "select * from iparametropld( '%s', '%s', '%s', '%s', '%s', '%s', %f,  '%s', %i, %i, %i, %i);"));
    Modified = 0;
    NotFound = 0;
}

void cParametroPLD::Update()
{
    if (!Modified) return;
    if (ClaveOrganoSupervisor[0] == '\0') Raise("No ha especificado la clave del organismo");
    // The command text is built from the fields before the row is locked and compared, and the
    // lambda sends that finished text.
    const std::string command = ValuesCommand(
        *this, true,
        "select * from uparametropld(%i, '%s', '%s', '%s', '%s', '%s', '%s', %f,  '%s', %i, %i, %i, %i);");
    // The lock, the comparison with AsRead and the write are handed over together, as a check made
    // outside the lock could be out of date by the time of the write.
    UpdateRowAsRead(AsRead, ParametroPLDID, SaveLockCommand("parametropld", ParametroPLDID),
                    SelectCommand(ParametroPLDID), {}, [&] { WriteRecord(command); });
    // Reached only when the write went through. If the comparison or the write raises, Modified
    // stays set and the same changes can be saved again.
    Modified = 0;
    NotFound = 0;
}
