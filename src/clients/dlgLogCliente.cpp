// dlgLogCliente: the client file's change log on slogcliente(id), the changed cells marked, and its CSV file.
#include "clients/dlgLogCliente.h"
#include <iterator>
#include "clients/ClienteLookups.h"
#include "common/Command.h"
#include "common/Session.h"
#include "model/cCliente.h"

namespace {

enum
{
    // Used twice, and both must agree: the constructor gives it to m_log for the export tool, and
    // the event table routes that tool to OnCSV.
    ID_CSV = 2
};

// Must equal the number of captions below. A larger number would compile and leave null pointers
// at the end of kCaptions; a smaller one does not compile.
const int kColumns = 66;

// Position is what ties a caption to its column, so a new column goes into the same place here and
// in kCsvHeader.
const char* const kCaptions[kColumns] = {
    "Fecha Hora", "Serie", "Serie alta", "Sucursal", "Promotor", "Persona", "Solicitud", "Fecha Solicitud", "Clave",
    "Estatus", "Paterno", "Materno", "Nombre", "Razon social", "RFC", "CURP", "No. IFE", "Fecha nacimiento", "Edad",
    "Municipio nacimiento", "Estado nacimiento", "Calle", "No. exterior", "No. interior", "Colonia", "Localidad",
    "Municipio", "Estado", "C.P.", "Entre calles", "Referencia domicilio", "Telefono casa", "Telefono celular",
    "Telefono recados", "Mail", "Tipo", "Sexo", "Estado Civil", "Regimen bienes", "Nivel Estudio", "Tipo vivienda",
    "Tiempo en vivienda", "Motivo ingreso", "Medio se entero", "Ocupacion", "Negocio propio", "Empresa",
    "Puesto trabajo", "Telefono trabajo", "Horario trabajo", "Horario domicilio", "Ingreso mensual", "Ingreso extra",
    "Gasto mensual", "Dependientes economicos", "Edades dependientes", "Compromiso ahorro", "Periodo ahorro",
    "Clave Conyuge", "Paterno conyuge", "Materno conyuge", "Nombre conyuge", "Ocupacion Conyuge", "Empresa Conyuge",
    "Puesto trabajo conyuge", "Observaciones"};

// The same 66 columns in the same order, separated by "|". It is kept as a text of its own because
// the wording is not just the captions in capitals: "Fecha Hora" is "FECHA" here, and "Puesto
// trabajo" is "PUESTO EN TRABAJO". The compiler does not compare the two lists, so a column added
// to one must be added to the other by hand.
const char* const kCsvHeader =
    "FECHA|SERIE|SERIE ALTA|SUCURSAL|PROMOTOR|PERSONA|SOLICITUD|FECHA SOLICITUD|CLAVE|ESTATUS|PATERNO|MATERNO|NOMBRE|"
    "RAZON SOCIAL|RFC|CURP|NO. IFE|FECHA NACIMIENTO|EDAD|MUNICIPIO NACIMIENTO|ESTADO NACIMIENTO|CALLE|NO. EXTERIOR|"
    "NO. INTERIOR|COLONIA|LOCALIDAD|MUNICIPIO|ESTADO|C.P.|ENTRE CALLES|REFERENCIA DOMICILIO|TELEFONO CASA|"
    "TELEFONO CELULAR|TELEFONO RECADOS|MAIL|TIPO|SEXO|ESTADO CIVIL|REGIMEN BIENES|NIVEL ESTUDIO|TIPO VIVIENDA|"
    "TIEMPO EN VIVIENDA|MOTIVO INGRESO|MEDIO SE ENTERO|OCUPACION|NEGOCIO PROPIO|EMPRESA|PUESTO EN TRABAJO|"
    "TELEFONO TRABAJO|HORARIO EN TRABAJO|HORARIO EN DOMICILIO|INGRESO MENSUAL|INGRESO EXTRA|GASTO MENSUAL|"
    "DEPENDIENTES ECONOMICOS|EDADES DEPENDIENTES|COMPROMISO AHORRO|PERIODO AHORRO|CLAVE CONYUGE|PATERNO CONYUGE|"
    "MATERNO CONYUGE|NOMBRE CONYUGE|OCUPACION CONYUGE|EMPRESA CONYUGE|PUESTO EN TRABAJO CONYUGE|OBSERVACIONES";

} // namespace

wxBEGIN_EVENT_TABLE(dlgLogCliente, wxDialog)
    EVT_TOOL(ID_CSV, dlgLogCliente::OnCSV)
wxEND_EVENT_TABLE()

dlgLogCliente::dlgLogCliente(wxWindow* parent, int row)
    : wxDialog(parent, wxID_ANY, "Log expediente", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_log(this, {ID_CSV, {std::begin(kCaptions), std::end(kCaptions)}, "logexpediente.csv", kCsvHeader})
{
    LogLine("ClienteID " + std::to_string(row));
    // Has to run before FillGrid, which builds its query from m_clienteID. Only the id is kept,
    // not the pointer; when the lookup gives null, m_clienteID stays 0.
    if (const cCliente* cliente = FindClienteByRow(row)) {
        LogLine(std::string("Cliente ") + cliente->Nombre);
        m_clienteID = cliente->ClienteID;
    }
    FillGrid();
    m_log.Finish();
}

void dlgLogCliente::FillGrid()
{
    // Client 57 gives "select * from slogcliente(57);". With the id still 0 no select is built and
    // Fill receives an empty command.
    m_log.Fill(m_clienteID > 0 ? FormatCommand("select * from slogcliente(%li);", m_clienteID) : std::string());
}

// Exports the rows that the last FillGrid read; no query is built here, so changes stored since
// then are not in the file.
void dlgLogCliente::OnCSV(wxCommandEvent&) { m_log.ExportCsv(); }
