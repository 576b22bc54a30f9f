// The bulk deposit file: reading and look-ups.
#include "cashdesk/CargaDepositos.h"
#include <cctype>
#include <map>
#include <utility>
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "model/cCliente.h"

namespace {

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The fields of one line: every '|' separates two, and empty fields past the fifth are dropped (a line ended
// by a separator).
std::vector<std::string> Campos(const wxString& linea)
{
    std::vector<std::string> campos;
    const std::string texto = ToLatin1CString(linea);
    size_t desde = 0;
    for (;;) {
        const size_t barra = texto.find('|', desde);
        campos.push_back(texto.substr(desde, barra == std::string::npos ? std::string::npos : barra - desde));
        if (barra == std::string::npos) break;
        desde = barra + 1;
    }
    while (campos.size() > 5 && Trimmed(campos.back()).empty()) campos.pop_back();
    return campos;
}

// d/m/yyyy (one or two digits for the day and the month, two or four for the year, any one non-digit between
// them); false when the text is not such a date or names no valid day.
bool LeeFecha(const std::string& texto, cFecha& fecha)
{
    int partes[3] = {0, 0, 0};
    size_t digitos[3] = {0, 0, 0};
    size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (i >= texto.size() || std::isdigit(static_cast<unsigned char>(texto[i]))) return false;
            ++i;
        }
        while (i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])) && digitos[k] < 5) {
            partes[k] = partes[k] * 10 + (texto[i] - '0');
            ++digitos[k];
            ++i;
        }
    }
    if (i != texto.size() || digitos[0] < 1 || digitos[0] > 2 || digitos[1] < 1 || digitos[1] > 2 ||
        (digitos[2] != 2 && digitos[2] != 4))
        return false;
    fecha.Set(partes[2], partes[1], partes[0]);
    return fecha.IsValid() && fecha.Anio >= 1900;
}

// The amount field as payroll and bank exports write it: digits, ',' only between groups of three before
// the point, at most two decimals. A text ParseAmount would read only in part ("1 250.50", "1.250,50",
// "250.00-", "12,50") or round ("100.005") is not an amount. A leading '-' is still read, so a negative
// amount shows and is left out for not being above zero.
bool EsImporte(const std::string& texto)
{
    if (texto.empty() || texto[0] == '+' || !IsAmountText(FromLatin1(texto))) return false;
    const size_t inicio = texto[0] == '-' ? 1 : 0;
    const size_t punto = texto.find('.');
    if (punto != std::string::npos && texto.size() - punto - 1 > 2) return false;
    const std::string entero = texto.substr(inicio, punto == std::string::npos ? std::string::npos : punto - inicio);
    const size_t coma = entero.find(',');
    if (coma == std::string::npos) return true;
    if (coma == 0 || coma > 3 || (entero.size() - coma) % 4 != 0) return false;
    for (size_t i = coma; i < entero.size(); ++i)
        if ((entero[i] == ',') != ((i - coma) % 4 == 0)) return false;
    return true;
}

void Refusal(RenglonDeposito& r, const std::string& latin1)
{
    if (r.error.empty()) r.error = latin1;
}

std::string Nombre(const cCliente& c)
{
    std::string nombre;
    for (const char* parte : {c.Nombre, c.Paterno, c.Materno}) {
        const std::string p = Trimmed(parte);
        if (p.empty()) continue;
        if (!nombre.empty()) nombre += ' ';
        nombre += p;
    }
    return nombre.empty() ? Trimmed(c.RazonSocial) : nombre;
}

} // namespace

std::vector<RenglonDeposito> LeeArchivoDepositos(const std::string& bytes)
{
    const wxString texto = DecodeTextBytes(bytes);
    std::vector<RenglonDeposito> renglones;
    int numero = 0;
    size_t desde = 0;
    while (desde < texto.length()) {
        size_t fin = desde;
        while (fin < texto.length() && texto[fin] != '\r' && texto[fin] != '\n') ++fin;
        const wxString linea = texto.Mid(desde, fin - desde);
        desde = fin + 1;
        if (fin < texto.length() && texto[fin] == '\r' && desde < texto.length() && texto[desde] == '\n') ++desde;
        ++numero;
        if (Trimmed(ToLatin1CString(linea)).empty()) continue;

        RenglonDeposito r;
        r.linea = numero;
        r.fecha.Parse("");
        const std::vector<std::string> campos = Campos(linea);
        r.campos = static_cast<int>(campos.size());
        if (campos.size() != 5) {
            r.error = Latin1("La línea tiene ") + std::to_string(campos.size()) + " campos, se esperan 5";
            // What there is still shows where it fits.
            if (!campos.empty()) r.clave = Trimmed(campos[0]);
            renglones.push_back(std::move(r));
            continue;
        }
        r.clave = Trimmed(campos[0]);
        r.producto = Upper(Trimmed(campos[1]));
        r.importeTexto = Trimmed(campos[2]);
        // A text read only in part never shows a figure the file did not hold.
        const bool importe = EsImporte(r.importeTexto);
        r.importe = importe ? ParseAmount(r.importeTexto.c_str()).Valor : 0;
        const std::string fecha = Trimmed(campos[3]);
        r.concepto = Trimmed(campos[4]);
        if (r.clave.empty()) Refusal(r, "No ha especificado la clave del cliente");
        if (r.clave.size() > kAnchoClave) Refusal(r, "La clave pasa de 20 caracteres");
        if (r.producto.empty()) Refusal(r, "No ha especificado el producto");
        if (r.producto.size() > kAnchoProducto) Refusal(r, "El producto pasa de 7 caracteres");
        if (!importe) Refusal(r, "El importe \"" + r.importeTexto + Latin1("\" no es válido"));
        if (r.concepto.size() > kAnchoConcepto) Refusal(r, "El concepto pasa de 258 caracteres");
        if (!LeeFecha(fecha, r.fecha)) {
            r.fecha.Parse("");
            Refusal(r, "La fecha \"" + fecha + Latin1("\" no es válida"));
        }
        renglones.push_back(std::move(r));
    }
    return renglones;
}

void BuscaClientesDepositos(std::vector<RenglonDeposito>& renglones)
{
    auto seBusca = [](const RenglonDeposito& r) { return r.campos == 5 && !r.clave.empty() && r.clave.size() <= kAnchoClave; };
    // Each key once, and all of them sent together: a file of thousands of lines costs a few round trips.
    std::vector<std::string> claves;
    std::map<std::string, size_t> posicion;
    for (const RenglonDeposito& r : renglones)
        if (seBusca(r) && posicion.emplace(Upper(r.clave), claves.size()).second) claves.push_back(r.clave);
    const std::vector<cCliente> clientes = cCliente::LoadByClaves(claves);

    // Then each client's product once.
    std::vector<std::pair<int32_t, std::string>> pares;
    std::map<std::pair<int32_t, std::string>, int32_t> contratos;
    for (const RenglonDeposito& r : renglones) {
        if (!seBusca(r) || r.producto.empty() || r.producto.size() > kAnchoProducto) continue;
        const cCliente& c = clientes[posicion[Upper(r.clave)]];
        if (c.NotFound || c.ClienteID <= 0) continue;
        if (contratos.emplace(std::make_pair(c.ClienteID, r.producto), 0).second) pares.emplace_back(c.ClienteID, r.producto);
    }
    std::vector<std::string> consultas;
    for (const auto& [cliente, producto] : pares)
        consultas.push_back(FormatCommand("select * from fcontratocargadep(%li, '%s')", cliente, producto));
    const ResultBatch respuestas = RunCommandBatch(consultas, Echo::Bare);
    for (size_t i = 0; i < pares.size(); ++i)
        contratos[pares[i]] = ResultRows(respuestas[i]) > 0 ? ResultInt(0, 0, respuestas[i]) : 0;

    std::string eco;
    for (RenglonDeposito& r : renglones) {
        if (!seBusca(r)) continue;
        const cCliente& c = clientes[posicion[Upper(r.clave)]];
        const bool encontrado = !c.NotFound && c.ClienteID > 0;
        eco += "Cliente-> " + (encontrado ? Trimmed(c.Clave) : std::string()) + "   ClienteID  " +
               std::to_string(encontrado ? c.ClienteID : 0) + "\n";
        eco += "EL DEPOSI ES " + r.importeTexto + "\n" + AmountToString(r.importe) + "\n";
        eco += std::string("Fecha --> ") + DisplayDate(r.fecha) + "\n";
        if (!encontrado) {
            Refusal(r, "La clave " + r.clave + Latin1(" no es de ningún cliente"));
            continue;
        }
        r.clienteID = c.ClienteID;
        r.clave = Trimmed(c.Clave);
        r.nombre = Nombre(c);
        if (r.producto.empty() || r.producto.size() > kAnchoProducto) continue;
        r.contratoID = contratos[{r.clienteID, r.producto}];
        eco += "ContratoID " + std::to_string(r.contratoID) + "\n";
        if (r.contratoID == 0) Refusal(r, "El cliente no tiene un contrato activo del producto " + r.producto);
    }
    LogLines(eco);
}
