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
        r.importe = ParseAmount(r.importeTexto.c_str()).Valor;
        const std::string fecha = Trimmed(campos[3]);
        r.concepto = Trimmed(campos[4]);
        if (r.clave.empty()) Refusal(r, "No ha especificado la clave del cliente");
        if (r.clave.size() > kAnchoClave) Refusal(r, "La clave pasa de 20 caracteres");
        if (r.producto.empty()) Refusal(r, "No ha especificado el producto");
        if (r.producto.size() > kAnchoProducto) Refusal(r, "El producto pasa de 7 caracteres");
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
    struct Cliente
    {
        int32_t id = 0;
        std::string clave, nombre;
    };
    std::map<std::string, Cliente> clientes;
    std::map<std::pair<int32_t, std::string>, int32_t> contratos;
    for (RenglonDeposito& r : renglones) {
        if (r.campos != 5) continue;
        if (r.clave.empty() || r.clave.size() > kAnchoClave) continue;
        auto c = clientes.find(Upper(r.clave));
        if (c == clientes.end()) {
            cCliente cliente;
            cliente.LoadByClave(r.clave.c_str());
            Cliente encontrado;
            if (!cliente.NotFound && cliente.ClienteID > 0)
                encontrado = {cliente.ClienteID, Trimmed(cliente.Clave), Nombre(cliente)};
            c = clientes.emplace(Upper(r.clave), encontrado).first;
        }
        LogLine("Cliente-> " + c->second.clave + "   ClienteID  " + std::to_string(c->second.id));
        LogLine("EL DEPOSI ES " + r.importeTexto);
        LogLine(AmountToString(r.importe));
        LogLine(std::string("Fecha --> ") + DisplayDate(r.fecha));
        if (c->second.id == 0) {
            Refusal(r, "La clave " + r.clave + Latin1(" no es de ningún cliente"));
            continue;
        }
        r.clienteID = c->second.id;
        r.clave = c->second.clave;
        r.nombre = c->second.nombre;
        if (r.producto.empty() || r.producto.size() > kAnchoProducto) continue;
        auto k = contratos.find({r.clienteID, r.producto});
        if (k == contratos.end()) {
            RunCommand(FormatCommand("select * from fcontratocargadep(%li, '%s')", r.clienteID, r.producto), Echo::Bare);
            k = contratos.emplace(std::make_pair(r.clienteID, r.producto), ResultRows() > 0 ? ResultInt(0, 0) : 0).first;
            SetSessionResult(nullptr);
        }
        r.contratoID = k->second;
        LogLine("ContratoID " + std::to_string(r.contratoID));
        if (r.contratoID == 0) Refusal(r, "El cliente no tiene un contrato activo del producto " + r.producto);
    }
}
