// cCuentaContable on scatalogo / icatalogoc / ucatalogoc / dcatalogoc; every account command is echoed bare.
#include "model/cCuentaContable.h"
#include <cstdio>
#include "model/EntityRecord.h"

// Keeps the accounts of the chart, each read, validated and written through stored functions. The
// account code itself is the key, in place of a numeric id, for the select, the save lock and the
// delete. Insert and Update return at once unless Modified is set, then validate and send a
// command built by AccountCommand. The map is searched with the padded form that CuentaKey gives,
// not with the bare code.
std::map<std::string, cCuentaContable> CatalogoCuentas;

namespace {
std::string SelectCommand(const char* cuenta) { return FormatCommand("SELECT * FROM scatalogo('%s');", cuenta); }
} // namespace

std::string CuentaKey(const char* cuenta)
{
    char key[41];
    // Pads with blanks on the right and cuts at 40 characters: "1101" becomes those four
    // characters and 36 blanks. With the terminator this fills the 41 bytes exactly. A null code
    // gives 40 blanks.
    std::snprintf(key, sizeof key, "%-40.40s", cuenta ? cuenta : "");
    return key;
}

cCuentaContable::cCuentaContable() { Clear(); }

cCuentaContable::cCuentaContable(const cCuentaContable& other) { CopyFrom(other); }

cCuentaContable& cCuentaContable::operator=(const cCuentaContable& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

cCuentaContable::~cCuentaContable() = default;

void cCuentaContable::Clear()
{
    Cuenta[0] = '\0';
    // Stands for an account without a parent, and is sent as this text if no parent is set.
    CopyBounded(AcumulaA, "<NINGUNA>");
    Nombre[0] = '\0';
    // The three classifications start at -1 because 0 is a real value of each; Validate refuses
    // anything negative.
    Rubro = -1;
    Naturaleza = -1;
    Tipo = -1;
    Dato6 = 0;
    Dato7 = 1;
    CtaMayor = 0;
    Modified = 0;
    NotFound = 1;
    AsRead.Clear();
}

void cCuentaContable::CopyFrom(const cCuentaContable& other)
{
    CopyBounded(Cuenta, other.Cuenta);
    CopyBounded(AcumulaA, other.AcumulaA);
    CopyBounded(Nombre, other.Nombre);
    Rubro = other.Rubro;
    Naturaleza = other.Naturaleza;
    Tipo = other.Tipo;
    Dato6 = other.Dato6;
    Dato7 = other.Dato7;
    DatoTexto = other.DatoTexto;
    CtaMayor = other.CtaMayor;
    Modified = other.Modified;
    NotFound = other.NotFound;
    AsRead = other.AsRead;
}

void cCuentaContable::ReadRow(int row)
{
    ReadTextColumn(Cuenta, row, 0);
    ReadTextColumn(AcumulaA, row, 1);
    ReadTextColumn(Nombre, row, 2);
    Rubro = ResultInt(row, 3);
    Naturaleza = ResultInt(row, 4);
    Tipo = ResultInt(row, 5);
    Dato6 = ResultInt(row, 6);
    Dato7 = ResultInt(row, 7);
    int code = ResultInt(row, 8);
    // The column holds a character code, so 65 gives "A". Zero, a negative number or one above 255
    // gives an empty string, since it names no single-byte character.
    DatoTexto = code > 0 && code < 256 ? std::string(1, static_cast<char>(code)) : std::string();
    CtaMayor = ResultInt(row, 9);
    Modified = 0;
    NotFound = 0;
    AsRead.Take(row, SessionResult);
}

void cCuentaContable::SetCuenta(const char* cuenta) { SetTextField(Cuenta, cuenta, Modified); }
void cCuentaContable::SetAcumula(const char* acumulaA) { SetTextField(AcumulaA, acumulaA, Modified); }
void cCuentaContable::SetNombre(const char* nombre) { SetTextField(Nombre, nombre, Modified); }

bool cCuentaContable::Validate() const
{
    if (Cuenta[0] == '\0') Raise("No ha especificado la cuenta.");
    if (Nombre[0] == '\0') Raise("No ha especificado el nombre de la cuenta");
    if (Rubro < 0) Raise("No ha especificado el rubro de la cuenta");
    if (Naturaleza < 0) Raise("No ha especificado la naturaleza de la cuenta");
    if (Tipo < 0) Raise("No ha especificado si es afectable, acumulable ..");
    return true;
}

void cCuentaContable::Load()
{
    if (Cuenta[0] == '\0') return;
    RunCommand(SelectCommand(Cuenta), Echo::Bare);
    // When no row comes back only NotFound changes: the other fields keep what they held, so a
    // caller must test the flag before using them.
    if (ResultRows() == 0) {
        NotFound = 1;
        return;
    }
    ReadRow(0);
    // Let go only after ReadRow, which takes the fields and AsRead from this result.
    SetSessionResult(nullptr);
}

namespace {
// The insert and the update send the code and the parent as exactly 40 characters and the name as 100.
std::string AccountCommand(const char* function, const cCuentaContable& c)
{
    // Only the function name is joined in here; the field formats are left for FormatCommand to
    // fill. Both functions therefore have to accept the same arguments in the same order, with the
    // server's current date before CtaMayor.
    std::string format = std::string("select * from ") + function +
                         "('%-40.40s','%-40.40s','%-100.100s',%i,%i,%i,%i,%i,CURRENT_DATE,%i);";
    return FormatCommand(format.c_str(), c.Cuenta, c.AcumulaA, c.Nombre, c.Rubro, c.Naturaleza, c.Tipo, c.Dato6,
                         c.Dato7, c.CtaMayor);
}
} // namespace

void cCuentaContable::Insert()
{
    if (!Modified) return;
    Validate();
    WriteRecord(AccountCommand("icatalogoc", *this), Echo::Bare);
    Modified = 0;
    NotFound = 0;
}

void cCuentaContable::Update()
{
    if (!Modified) return;
    Validate();
    const std::string command = AccountCommand("ucatalogoc", *this);
    // The write is passed as a callback so that the stored row can be locked and compared with
    // AsRead before the command runs.
    UpdateRowAsRead(AsRead, Cuenta, SaveLockCommand("catalogo", Cuenta), SelectCommand(Cuenta), {},
                    [&] { WriteRecord(command, Echo::Bare); });
    Modified = 0;
}

void cCuentaContable::Delete()
{
    // An empty code sends nothing. After a delete the fields, the flags and any entry in
    // CatalogoCuentas are left as they were.
    if (Cuenta[0] == '\0') return;
    WriteRecord(FormatCommand("select * from dcatalogoc('%s');", Cuenta), Echo::Bare);
}
