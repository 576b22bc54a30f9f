// The bulk deposit file of the cash desk, read without any window: its bytes in, one row per record with the
// reason it may not be added; then each row's client by key and its active contract of the product.
//
// The file: no header, any line end (CR LF, LF or CR), a byte-order mark selects its Unicode encoding, else
// UTF-8, else ISO-8859-1 (DecodeTextBytes). One record per line, five fields separated by '|' without
// quoting: client key | product | amount | date as d/m/yyyy | concept. Separators at the end of a line past
// the fifth field add nothing; blank lines are skipped.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "common/cFecha.h"

struct RenglonDeposito
{
    int linea = 0;              // the line of the file, from 1
    int campos = 0;             // the fields it has
    std::string clave;          // Latin-1 texts, blanks around them removed
    std::string producto;       // in capitals
    std::string importeTexto;   // as written
    double importe = 0;         // ParseAmount; 0 when the text is not a whole amount
    cFecha fecha;               // 00/00/0000 when the field is not a date
    std::string concepto;
    int32_t clienteID = 0;      // from the look-up
    std::string nombre;
    int32_t contratoID = 0;
    std::string error;          // Latin-1; empty when the row may be added

    // F10 adds a row without a reason to refuse it, with an amount above 0, and with the client and contract
    // found: a look-up that failed leaves neither, and such a row has no reason of its own.
    bool SeAgrega() const { return error.empty() && importe > 0 && clienteID > 0 && contratoID > 0; }
};

// The widths of the deposit line's texts: longer ones refuse their row.
constexpr size_t kAnchoClave = 20, kAnchoProducto = 7, kAnchoConcepto = 258;

// Reads the file's bytes. A line without exactly five fields, a text longer than its field, an amount that is
// not wholly an amount (digits, ',' between thousands, at most two decimals; a leading '-' is read), or a date
// that is not a valid day refuses its row (with the first such reason); the rest is still read.
std::vector<RenglonDeposito> LeeArchivoDepositos(const std::string& bytes);

// Finds each row's client by key (cCliente::LoadByClave) and the client's active contract of the product
// ("select * from fcontratocargadep(%li, '%s')"), once per key and per client and product. A key that names
// no client, or a client without an active contract of the product, refuses the row. Rows refused while
// reading are looked up too, so their client shows; rows without five fields are not.
void BuscaClientesDepositos(std::vector<RenglonDeposito>& renglones);
