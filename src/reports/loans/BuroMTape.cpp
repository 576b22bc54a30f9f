// The company credit-bureau tape, built segment by segment from the rows of rburom.
#include "reports/loans/BuroMTape.h"

// Builds the tape as one string by walking a table of segments over a cell callback. Row 0
// supplies the header alone, each later row gives the five segments of kRecord, and the last of
// them also gives the totals. Append writes all the segments and numbers their tags by position,
// so the column ranges in the tables decide both what is read and how it is tagged. The captions
// follow the same column numbers.
const char* const kBuroMCaptions[102] = {
    // company
    "Identificador", "RFC", "Codigo Ciudadano", "Numero Dun", "Compañia", "Nombre 1", "Nombre 2", "Paterno",
    "Materno", "Nacionalidad", "Calificacion Banco de Mexico", "Banxico 1", "Banxico 2", "Banxico 3",
    "Direccion 1", "Direccion 2", "Colonia/Poblacion", "Delegacion/Municipio", "Ciudad", "Estado", "C.P.",
    "Telefono", "Estension", "Fax", "Tipo Cliente", "Estado Extranjero", "Pais",
    // shareholder
    "Identificador", "RFC Accionista", "Codigo Ciudadano", "Numero Dun", "Nombre Cia.", "Nombre 1", "Nombre 2",
    "Paterno", "Materno", "Procentaje", "Direccion 1", "Direccion 2", "Colonia/Poblacion", "Delegacion/Municipio",
    "Ciudad", "Estado", "C.P.", "Telefono", "Extension", "Fax", "TipoCliente", "Estado Extranjero", "Pais",
    // credit
    "Identificador", "RFC Empresa", "Numero Experiencias", "Contrato", "ContratoAnterior", "Fecha Apertura",
    "Plazo", "Tipo Credito", "Saldo Inicial", "Moneda", "Numero Pagos", "Frecuencia de pagos", "Importe de pagos",
    "Fecha Ultimo Pago", "Fecha Reestructura", "Pago en Efectivo", "Fecha Liquidacion", "Quita", "Dacion",
    "Quebranto", "Observaciones", "Especiales",
    // detail
    "Identificador", "RFC Empresa", "Contrato", "Dias Vencimiento", "Cantidad",
    // guarantor
    "Identificador", "RFC Aval", "Codigo Ciudadano", "Numero Dun", "Nombre Cia", "Nombre 1", "Nombre 2", "Paterno",
    "Materno", "Direccion1", "Direccion2", "Colonia/Poblacion", "Delegacion/Municipio", "Ciudad", "Estado", "C.P.",
    "Telefono", "Extension", "Fax", "Tipo Cliente", "Estado Extranjero", "Pais",
    // totals
    "Identificador", "Numero de Compañias", "Cantidad"};

namespace {

// A segment: its tag before its first column, "00", "01"… before the others, then the next number and a
// run of blanks to close it.
struct Segment
{
    const char* tag;
    // Column numbers of rburom, both ends included.
    int first, last;
    int blanks;
};

// The ranges run on without a gap from 0 to 98 and kTotals takes 99 to 101, which matches the 102
// captions. A column added in the middle shifts every range after it.
const Segment kRecord[] = {{"EM", 0, 26, 82}, {"AC", 27, 49, 25}, {"CR", 50, 71, 107}, {"DE", 72, 76, 75},
                           {"AV", 77, 98, 79}};
// Kept out of kRecord because it is written once, after the last row's segments.
const Segment kTotals = {"TS", 99, 101, 53};

// Holds for 0 to 99, as each digit is one character; the largest number written here is 26, which
// closes "EM".
void Number(std::string& out, int n)
{
    out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
}

// For "DE" (72 to 76) this writes "DE" and column 72, then "00" and column 73 through "03" and
// column 76, then "04" and 75 blanks.
void Append(std::string& out, const Segment& s, int row, const BuroFCell& cell)
{
    out += s.tag;
    out += cell(row, s.first);
    for (int c = s.first + 1; c <= s.last; ++c) {
        // The tag is written even when the value is empty, so a segment has the same tags in each
        // row.
        Number(out, c - s.first - 1);
        out += cell(row, c);
    }
    Number(out, s.last - s.first);
    out.append(static_cast<size_t>(s.blanks), ' ');
}

} // namespace

std::string BuildBuroMTape(int rows, const BuroFCell& cell)
{
    std::string out;
    for (int r = 0; r < rows; ++r) {
        if (r == 0) {
            // Only the first eight values of the header carry tags.
            out += "HD";
            out += cell(0, 0);
            // Column 1 gets "00" and column 7 gets "06"; column 0 stands right after "HD", and
            // columns 8 and 9 follow untagged.
            for (int c = 1; c <= 7; ++c) {
                Number(out, c - 1);
                out += cell(0, c);
            }
            out += cell(0, 8);
            out += cell(0, 9);
            out += ' ';
            // Done once the header is in, since its length is part of the estimate for each row.
            out.reserve(static_cast<size_t>(rows) * (out.size() + 2200));
            // Row 0 never reaches the segments, so a single row gives a header without totals.
            continue;
        }
        for (const Segment& s : kRecord) Append(out, s, r, cell);
        if (r == rows - 1) Append(out, kTotals, r, cell);
    }
    return out;
}

std::string BuildBuroMTape(const std::vector<std::vector<std::string>>& rows)
{
    return BuildBuroMTape(static_cast<int>(rows.size()), [&rows](int r, int c) {
        const std::vector<std::string>& row = rows[static_cast<size_t>(r)];
        // A column the row lacks reads as "", and its tag still goes out.
        return c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : std::string();
    });
}
