// The natural-person credit-bureau tape, built field by field from the rows of rburof.
#include "reports/loans/BuroFTape.h"

// Builds the tape as one string, reading values through a cell callback so that the source of the
// rows does not matter. The first row gives the header, each row gives its fields in kFields order
// and a closing mark, and the last row gives the trailer. Each value passes Fits before it is
// appended; the first one refused empties the text, sets the error and ends the build, so a caller
// must ask Built before using the text. These captions also name the column in that error.
const char* const kBuroFCaptions[50] = {
    "Member", "Nombre", "F. Reporte", "Paterno", "Materno", "Adicional", "Primer Nombre", "Segundo Nombre", "FDN",
    "RFC", "Prefijo", "Edo. Civil", "Sexo", "F. Defuncion", "Ind. Defuncion", "Calle y Numero",
    "Calle y Numero Segunda Linea", "Colonia", "Municipio", "Ciudad", "Estado", "C.P.", "Telefono", "Member",
    "Nombre", "Cuenta", "Responsabilidad", "Tipo Cuenta", "Tipo Contrato", "Moneda", "Num. Pagos", "Frecc. Pagos",
    "Importe Pago", "Apertura", "Pago", "Compra", "Cierre", "F. Reporte", "C. Maximo", "S/Actual", "S/Insoluto",
    "L/Credito", "S/Vencido", "Pagos Vencidos", "Mop", "Observacion", "Member Anterior", "Nombre Anterior",
    "Numero Anterior", "Primer Incumplimiento"};

const char* const kBuroFExcelHeader =
    "Member|Nombre|F. Reporte|Paterno|Materno|Adicional|Primer Nombre|Segundo Nombre|FDN|RFC|Prefijo|Edo. Civil|"
    "Sexo|F. Defuncion|Indic. Defuncion|Calle y Numero|Calle y Numero Segunda linea|Colonia|Municipio|Ciudad|"
    "Estado|C.P.|Telefono|Member|Nombre|Cuenta|Responsabilidad|Tipo Cuenta.|Tipo Contrato|Moneda|Numero Pagos|"
    "Frecc. Pagos|Importe Pago|Apertura|Pago|Compra|Cierre|F. Reporte|C.maximo|S/Actual|S/Insoluto|L/Credito|"
    "S/Vencido|Pagos Vencidos|Mop|Observacion|Member Anterior|Nombre Anterio|Numero Anterio|Primer Incumplimiento";

namespace {

// Tags repeat between segments: "00" is column 4 after "PN" and column 16 after "PA". Only the
// position in kFields tells them apart, so the order of the entries is part of the format.
struct Field
{
    const char* tag;
    int column;
    bool always; // written as tag + "00" when empty; the others are left out whole
};

// The segments in tape order; a null tag between them stands for the fixed "TL02TL".
const Field kFields[] = {
    {"PN", 3, true},   {"00", 4, false},  {"01", 5, false},  {"02", 6, false},  {"03", 7, false},
    {"04", 8, false},  {"05", 9, false},  {"06", 10, false}, {"11", 11, false}, {"12", 12, false},
    {"20", 13, false}, {"21", 14, false},
    {"PA", 15, true},  {"00", 16, false}, {"01", 17, false}, {"02", 18, false}, {"03", 19, false},
    {"04", 20, false}, {"05", 21, false}, {"07", 22, false},
    {nullptr, -1, true},
    {"01", 23, true},  {"02", 24, false}, {"04", 25, false}, {"05", 26, false}, {"06", 27, false},
    {"07", 28, false}, {"08", 29, false}, {"10", 30, true},  {"11", 31, false}, {"12", 32, false},
    {"13", 33, false}, {"14", 34, false}, {"15", 35, false}, {"16", 36, false}, {"17", 37, false},
    {"21", 38, false}, {"22", 39, false}, {"23", 41, false}, {"24", 42, false}, {"25", 43, false},
    {"26", 44, false}, {"30", 45, false}, {"39", 46, false}, {"40", 47, false}, {"41", 48, false},
    {"43", 49, false}, {"44", 40, false}};

// Columns in the order they are written, not in numeric order: 52 to 59 come first, then 50 and
// 51.
const int kTrailer[] = {52, 53, 54, 55, 56, 57, 58, 59, 50, 51};

// Refuses a value the two-digit length cannot count.
bool Fits(const std::string& value, int row, int col, BuroFTape& tape)
{
    // A value of 99 bytes passes and one of 100 is refused. Header and trailer values are held to
    // the same limit, though they are written without a length.
    if (value.size() < 100) return true;
    // The captions end at column 49, so the trailer's columns are named by number alone; the test
    // also keeps the index inside the array.
    const wxString column = col < 50 ? wxString::Format("\"%s\" (columna %d)", kBuroFCaptions[col], col)
                                     : wxString::Format("columna %d", col);
    tape.error = wxString::FromUTF8("No se generó la cinta: el valor de ") + column +
                 wxString::FromUTF8(" del renglón ") + wxString::Format("%d", row + 1) +
                 wxString::FromUTF8(" tiene ") + wxString::Format("%d", static_cast<int>(value.size())) +
                 wxString::FromUTF8(" caracteres; el buró admite hasta 99.");
    tape.text.clear();
    return false;
}

} // namespace

BuroFTape BuildBuroFTape(int rows, const BuroFCell& cell)
{
    BuroFTape tape;
    std::string& out = tape.text;
    // An estimate of 400 bytes a row plus 300 for the ends, to save reallocations. A negative
    // count is taken as 0 first, because the cast to size_t would turn it into a huge size.
    out.reserve(static_cast<size_t>(rows > 0 ? rows : 0) * 400 + 300);
    for (int r = 0; r < rows; ++r) {
        if (r == 0) {
            std::string head[3];
            for (int c = 0; c < 3; ++c) {
                head[c] = cell(r, c);
                if (!Fits(head[c], r, c, tape)) return tape;
            }
            // These values carry no tag or length, so the place of what follows depends on the
            // widths rburof returns.
            out += "INTF12" + head[0] + head[1] + "  " + head[2] + "0000000000" + std::string(98, ' ');
        }
        for (const Field& f : kFields) {
            // Tested before the column is used, because this entry's column is -1.
            if (!f.tag) {
                out += "TL02TL";
                continue;
            }
            const std::string value = cell(r, f.column);
            if (!Fits(value, r, f.column, tape)) return tape;
            // An empty column 3 still writes "PN00", while an empty column 4 writes nothing.
            if (value.empty() && !f.always) continue;
            const size_t n = value.size();
            out += f.tag;
            // Two digits, with a leading zero: 12 bytes in column 5 write "0112" and then the
            // value. Fits has already kept n below 100, so each digit is one character.
            out += static_cast<char>('0' + n / 10);
            out += static_cast<char>('0' + n % 10);
            out += value;
        }
        out += "9903FIN";
    }
    out += "TRLR";
    // Without rows there is no last row to read, and the tape is "TRLR" alone.
    if (rows > 0)
        for (int c : kTrailer) {
            const std::string value = cell(rows - 1, c);
            if (!Fits(value, rows - 1, c, tape)) return tape;
            out += value;
        }
    return tape;
}

BuroFTape BuildBuroFTape(const std::vector<std::vector<std::string>>& rows)
{
    return BuildBuroFTape(static_cast<int>(rows.size()), [&rows](int r, int c) {
        const std::vector<std::string>& row = rows[static_cast<size_t>(r)];
        // A column the row lacks reads as "", so an optional field drops out and a required one is
        // written with length "00".
        return c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : std::string();
    });
}
