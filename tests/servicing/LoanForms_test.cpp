// The printed forms of the loan lists end to end on the demo data, with the real pdftk: every form command of
// "Prestamos" on the route the database chooses (the tests switch formatoimpreso) and the three of
// "Ministrados" always filled into their blank forms; the outputs read back with pdftk and pdftotext; the
// selection test, the member copies of a group, the branch sent, and every failure opening nothing; members and
// guarantors beyond a form's rows folded into its last row or, on a promissory note, refused.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <wx/file.h>
#include "common/Resources.h"
#include "common/Seams.h"
#include "common/pdf/PdfTestTools.h"
#include "servicing/LoanListTestSupport.h"
#include "servicing/dlgPrestamoGrid.h"
#include "servicing/dlgPrestamoGridM.h"
#include "support/SecondBranch.h"

namespace {

const char* const kFormError = "Error al generar formato, Verifique !!!";
const char* const kForms[] = {"solicitudprestamo",  "solicitudprestamogrupal", "pagareindividual", "pagaregrupal",
                              "contratoindividual", "contratogrupal",          "verificacion",     "checklistprestamo"};

// The tools of both lists.
enum {
    SolicitudInd = 7,
    SolicitudGrup = 8,
    TablaInd = 9,
    TablaGrup = 10,
    PagareInd = 11,
    PagareGrup = 12,
    ContratoInd = 13,
    ContratoGrup = 14,
    Verificacion = 16,
    CheckList = 22,
    Cedula = 24,
    AvisoPrivacidad = 25,
    SolicitudM = 6,
    PagareM = 8,
    ContratoM = 9
};

void Command(wxDialog& dlg, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&dlg);
    dlg.ProcessWindowEvent(event);
}

template <class List> void Click(List& dlg, int row)
{
    wxGridEvent click(dlg.Grid()->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, dlg.Grid(), row, 2);
    dlg.Grid()->ProcessWindowEvent(click);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The fields of a filled form, name to value, as pdftk reads them back.
std::map<std::string, std::string> Fields(const std::string& pdf)
{
    std::map<std::string, std::string> fields;
    const std::string dump = CommandOutput("pdftk '" + pdf + "' dump_data_fields_utf8 2>/dev/null");
    std::string name;
    size_t at = 0;
    while (at < dump.size()) {
        size_t end = dump.find('\n', at);
        if (end == std::string::npos) end = dump.size();
        const std::string line = dump.substr(at, end - at);
        if (line.rfind("FieldName: ", 0) == 0) fields[name = line.substr(11)];
        if (line.rfind("FieldValue: ", 0) == 0) fields[name] = line.substr(12);
        at = end + 1;
    }
    return fields;
}

std::vector<wxString> Opened() { return OpenedDocuments(); }

class LoanFormsTest : public LoanListTest
{
protected:

    // Every form of the list on one route: 1 fills the blank form, 0 draws markup.
    void AllForms(int fdf) const { AdminExec("UPDATE formatoimpreso SET fdf = " + Id(fdf)); }

    // The list showing the month of the loan, with the loan's row clicked.
    static void ShowAndClick(dlgPrestamoGrid& dlg, int32_t loan, int64_t year, int64_t month)
    {
        dlg.Ejercicio()->ChangeValue(wxString::Format("%lli", static_cast<long long>(year)));
        dlg.Periodo()->ChangeValue(wxString::Format("%lli", static_cast<long long>(month)));
        dlg.LlenaGrid();
        for (int r = 0; r < dlg.Grid()->GetNumberRows(); ++r)
            if (dlg.Grid()->GetCellValue(r, 0) == wxString::Format("%i", loan)) Click(dlg, r);
        ASSERT_EQ(dlg.List().SelectedPrestamoID, loan);
    }
    void ShowAndClick(dlgPrestamoGrid& dlg, int32_t loan) const
    {
        ShowAndClick(dlg, loan, Number("SELECT extract(year FROM fecha) FROM prestamo WHERE prestamoid = " + Id(loan)),
                     Number("SELECT extract(month FROM fecha) FROM prestamo WHERE prestamoid = " + Id(loan)));
    }

    // The demo's individual loan with its three guarantors, and the three-member application of
    // "COMERCIANTES DEL PORTAL".
    int32_t Individual() const { return LoanOf(2); }
    int32_t Portal() const
    {
        return static_cast<int32_t>(Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 3"));
    }
    std::string Solicitud(int32_t loan) const { return LoanField(loan, "lpad(nosolicitud::text, 5, '0')"); }
    std::string Name(int32_t client) const
    {
        return Utf8(FromLatin1(AdminScalar("SELECT zclientenombre(personaid, razonsocial, paterno, materno, nombre) "
                                           "FROM cliente WHERE clienteid = " +
                                           Id(client))));
    }

    // A new application of "MUJERES EMPRENDEDORAS DEL CENTRO" for its members 4, 5 and 6, whose loans do not
    // carry consecutive ids: an individual loan of client 13 is captured between the first and the second.
    // Returns the members' loans in member-list order (by loan id).
    std::vector<int32_t> InterleavedGroup() const
    {
        auto member = [&](int client, long solicitud) {
            RunCommand(
                FormatCommand("select iprestamo('PG', 'ADM', 'ADM', 2, %i, %i, 1, 1, 1, 1, '', 16, 48, 96, "
                              "'2026-07-20', '', '2026-07-27', 0, 7, 4, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, "
                              "0, 'ADM', %i, '2026-07-13', %li, 4, '', '', '', '', 'CAPITAL DE TRABAJO', '', 1);",
                              static_cast<int32_t>(Number("SELECT integranteid FROM integrante WHERE grupoid = "
                                                          "2 AND clienteid = " +
                                                          Id(client))),
                              client, 3000 + 500 * client, solicitud),
                Echo::None);
            const int32_t id = ResultInt(0, 0);
            SetSessionResult(nullptr);
            return id;
        };
        const int32_t first = member(4, 0);
        const long solicitud = std::atol(LoanField(first, "nosolicitud").c_str());
        RunCommand(
            "select iprestamo('PI', 'ADM', 'ADM', 1, 0, 13, 1, 1, 1, 1, '', 6, 36, 72, '', '', '', 0, 30, 6, "
            "0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 5000, '2026-07-13', 0, 4, '', '', '', '', '', '', 1);",
            Echo::None);
        SetSessionResult(nullptr);
        const int32_t second = member(5, solicitud);
        const int32_t third = member(6, solicitud);
        return {first, second, third};
    }

    // A new group of the demo's first 18 clients who are persons, members in client order, and an
    // application of its first n of them (member k asks for 1,000.00 + 100.00 k) dated July 2026. Returns the
    // members' loans in member order.
    std::vector<int32_t> LargeGroup(int n) const
    {
        AdminExec("DO $$ DECLARE g integer; s integer := 0; id integer; k integer := 0; c integer; BEGIN "
                  "g := coalesce((SELECT grupoid FROM grupo WHERE nombre = 'TIANGUIS DE LOS SABADOS'), "
                  "igrupo(1, 'TIANGUIS DE LOS SABADOS', 18, '09:00')); "
                  "FOR c IN SELECT clienteid FROM cliente WHERE personaid = 1 AND clienteid > 1 ORDER BY clienteid "
                  "LIMIT 18 LOOP k := k + 1; "
                  "IF NOT EXISTS (SELECT 1 FROM integrante WHERE grupoid = g AND clienteid = c) THEN "
                  "PERFORM iintegrante(c, g, k, 0); END IF; "
                  "CONTINUE WHEN k > " + Id(n) + "; "
                  "id := iprestamo('PG', 'ADM', 'ADM', g, (SELECT integranteid FROM integrante WHERE grupoid = g AND "
                  "clienteid = c), c, 1, 1, 1, 1, '', 16, 48, 96, '2026-07-20', '', '2026-07-27', 0, 7, 4, 0, 0, 0, 0, "
                  "0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 1000 + 100 * k, '2026-07-13', s, 4, '', '', '', '', "
                  "'CAPITAL DE TRABAJO', '', 1); "
                  "IF s = 0 THEN s := (SELECT nosolicitud FROM prestamo WHERE prestamoid = id); END IF; "
                  "END LOOP; END $$;");
        std::vector<int32_t> loans;
        for (const auto& row : AdminRows("SELECT i.prestamoid FROM prestamo p, sintegrantesprestamo(p.grupoid, "
                                         "p.nosolicitud) i WHERE p.prestamoid = "
                                         "(SELECT max(prestamoid) FROM prestamo)"))
            loans.push_back(std::stoi(row[0]));
        return loans;
    }
    // A guarantor more on a loan: the demo client's data, as the guarantor window stores it.
    void AddGuarantor(int32_t loan, int32_t client) const
    {
        AdminExec("SELECT iaval(1, " + Id(loan) + ", c.clienteid, c.tipoviviendaid, c.nombre, c.paterno, c.materno, "
                  "c.calle, c.noexterior, c.nointerior, c.entrecalles, c.referenciadomicilio, c.codigopostal, "
                  "c.telefonocasa, '', c.celular, '', 1, c.negociopropio, '', '', c.ingresomensual, 0, c.gastomensual, "
                  "'', 'AMIGO', c.coloniaid, c.municipioid, c.estadoid) FROM cliente c WHERE c.clienteid = " +
                  Id(client));
    }
    // An amount as the forms print it, read back.
    static double Amount(std::string text)
    {
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
        return text.empty() ? 0 : std::stod(text);
    }
};

} // namespace

TEST_F(LoanFormsTest, AFormCommandBeforeAClickAsksForARowAndTouchesNoFile)
{
    dlgPrestamoGrid list(m_frame);
    dlgPrestamoGridM ministrados(m_frame);
    const std::vector<std::string> outputs = {
        "solicitudprestamof.pdf",  "solicitudf.pdf",          "solicitudprestamogrupalf.pdf",
        "tablaindividual.pdf",     "tablagrupal.pdf",         "pagareindividualf.pdf",
        "pagaregrupalf.pdf",       "contratoindividualf.pdf", "contratogrupalf.pdf",
        "verificacionf.pdf",       "checklistprestamof.pdf",  "cedula.pdf",
        "avisoprivacidad.pdf",     "solicitudprestamoi.pdf",  "pagares.pdf",
        "contratoindividual1.pdf", "solicitudprestamo.fdf",   "verificacion.fdf"};
    for (const std::string& name : outputs) {
        wxFile f(name, wxFile::write);
        f.Write("de antes");
    }
    EchoCapture echo;
    for (int id : {SolicitudInd, SolicitudGrup, TablaInd, TablaGrup, PagareInd, PagareGrup, ContratoInd, ContratoGrup,
                   Verificacion, CheckList, Cedula, AvisoPrivacidad}) {
        SCOPED_TRACE(id);
        wxTEST_DIALOG(Command(list, id), ExpectMessage("Error", "Seleccione el registro"));
    }
    for (int id : {SolicitudM, PagareM, ContratoM}) {
        SCOPED_TRACE(id);
        wxTEST_DIALOG(Command(ministrados, id), ExpectMessage("Error", "Seleccione el registro"));
    }
    for (const std::string& name : outputs) EXPECT_EQ(FileBytes(name), "de antes") << name;
    EXPECT_TRUE(Opened().empty());
    // Nothing is sent; the check list, the card and the privacy notice echo the selection first.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"-1", "-1", "-1"}));
}

// The demo's individual loan, every form filled into its blank form: the member route yields the one copy 00;
// the verification one page per guarantor.
TEST_F(LoanFormsTest, AnIndividualLoansFormsFilledIntoTheirBlankForms)
{
    AllForms(1);
    dlgPrestamoGrid dlg(m_frame);
    const int32_t loan = Individual();
    ShowAndClick(dlg, loan);
    const std::string n = Solicitud(loan), id = Id(loan);
    const std::string titular = Name(2);
    EchoCapture echo;

    NO_DIALOG(Command(dlg, SolicitudInd));
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Utf8(Opened().back()), "solicitudprestamof.pdf");
    auto fields = Fields("si" + n + "-00.pdf");
    EXPECT_EQ(fields["nombre"], titular);
    EXPECT_EQ(fields["monto"], "15,000.00");
    EXPECT_EQ(fields["sucursal"], "MATRIZ");
    EXPECT_EQ(fields["aval_1_1"], u8"HUGO LIMÓN PÉREZ");
    EXPECT_FALSE(wxFileExists("si" + n + "-01.pdf"));
    EXPECT_TRUE(Contains(PdfText("solicitudprestamof.pdf"), titular));

    NO_DIALOG(Command(dlg, PagareInd));
    fields = Fields("pi" + n + "-00.pdf");
    EXPECT_EQ(fields["importe"], "15,000.00");
    EXPECT_EQ(fields["importeletra"], "QUINCE MIL PESOS 00/100 M.N.");
    EXPECT_EQ(fields["aval_3_1"], u8"JOSÉ ÁNGEL MUÑOZ PEÑA");
    EXPECT_EQ(fields["lugarfecha"], "PUEBLA, PUEBLA, 2 DE MARZO DE 2026");
    EXPECT_TRUE(wxFileExists("pagareindividualf.pdf"));

    NO_DIALOG(Command(dlg, ContratoInd));
    fields = Fields("contratoindividualf.pdf");
    EXPECT_EQ(fields["montoletra"], "QUINCE MIL PESOS 00/100 M.N.");
    EXPECT_EQ(fields["nombre"], titular);
    EXPECT_TRUE(Contains(fields["garantia"], u8"PRENDARIA: VEHÍCULO, NISSAN MODELO 2019")) << fields["garantia"];
    EXPECT_EQ(fields["aval_2_1"], u8"JOSÉ LUIS PEÑA RAMÍREZ");

    NO_DIALOG(Command(dlg, Verificacion));
    ASSERT_EQ(PdfPages("verificacionf.pdf"), 3);
    const char* const avales[] = {u8"HUGO LIMÓN PÉREZ", u8"JOSÉ LUIS PEÑA RAMÍREZ", u8"JOSÉ ÁNGEL MUÑOZ PEÑA"};
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(Contains(PdfText("verificacionf.pdf", page), avales[page - 1])) << page;
        EXPECT_EQ(Fields("ver" + n + "-0" + Id(page - 1) + ".pdf")["nombreaval"], avales[page - 1]);
    }

    NO_DIALOG(Command(dlg, CheckList));
    fields = Fields("checklistprestamof.pdf");
    EXPECT_EQ(fields["nombre"], titular);
    EXPECT_FALSE(fields["documento_1_2"].empty());

    EXPECT_EQ(Opened().size(), 5u);
    const std::vector<std::string> lines = echo.Lines();
    for (const std::string& line : std::vector<std::string>{
             "SELECT * FROM fsolicitudprestamotipoformato();", "SELECT * FROM fsolicitudprestamo(" + id + ",1);",
             "pdftk solicitudprestamo.pdf fill_form solicitudprestamo.fdf output si" + n + "-00.pdf dont_ask",
             "pdftk si" + n + "-*.pdf cat output solicitudprestamof.pdf dont_ask",
             "SELECT * FROM fpagareindividual(" + id + ",1,1);",
             "pdftk pi" + n + "-*.pdf cat output pagareindividualf.pdf dont_ask",
             "SELECT * FROM fcontratoindividual(" + id + ",1,1);",
             "pdftk contratoindividual.pdf fill_form contratoindividual.fdf output contratoindividualf.pdf dont_ask",
             "select * from savalesverificacion(" + id + ");",
             "pdftk verificacion.pdf fill_form verificacion.fdf output ver" + n + "-02.pdf dont_ask",
             "pdftk ver" + n + "-*.pdf cat output verificacionf.pdf dont_ask",
             "SELECT * FROM fchecklistprestamo(" + id + ");",
             "pdftk checklistprestamo.pdf fill_form checklistprestamo.fdf output checklistprestamof.pdf dont_ask"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// The same loan's documents drawn from markup: the amount in words, the titles, the page numbers of the
// titled ones; the card, the privacy notice and the table have no other route.
TEST_F(LoanFormsTest, AnIndividualLoansDocumentsDrawnFromMarkup)
{
    AllForms(0);
    dlgPrestamoGrid dlg(m_frame);
    const int32_t loan = Individual();
    ShowAndClick(dlg, loan);
    const std::string titular = Name(2), id = Id(loan);
    EchoCapture echo;
    struct Case
    {
        int tool;
        const char* output;
        std::vector<std::string> parts; // what the text holds
        bool numbered;                  // a titled document: "Página 1/1"
    };
    const Case cases[] = {
        {SolicitudInd,
         "solicitudprestamof.pdf",
         {u8"SOLICITUD DE PRÉSTAMO", titular, "QUINCE MIL PESOS 00/100 M.N.", u8"JOSÉ ÁNGEL MUÑOZ PEÑA"},
         false},
        {PagareInd,
         "pagareindividualf.pdf",
         {u8"PAGARÉ", "BUENO POR $15,000.00", "QUINCE MIL PESOS 00/100 M.N.", "3.00%", titular},
         true},
        {ContratoInd,
         "contratoindividualf.pdf",
         {u8"CONTRATO DE CRÉDITO SIMPLE", "QUINCE MIL PESOS 00/100 M.N.", "NISSAN MODELO 2019", u8"HUGO LIMÓN PÉREZ"},
         true},
        {Verificacion,
         "verificacionf.pdf",
         {u8"VERIFICACIÓN DOMICILIARIA", u8"AVAL 1: HUGO LIMÓN PÉREZ", u8"AVAL 3: JOSÉ ÁNGEL MUÑOZ PEÑA"},
         true},
        {CheckList, "checklistprestamof.pdf", {u8"LISTA DE VERIFICACIÓN DEL EXPEDIENTE DE CRÉDITO", titular}, false},
        {Cedula, "cedula.pdf", {u8"CÉDULA DEL CRÉDITO", "QUINCE MIL PESOS 00/100 M.N.", "AUTORIZADO"}, false},
        {AvisoPrivacidad, "avisoprivacidad.pdf", {"AVISO DE PRIVACIDAD", titular, "REFORMA"}, false},
        {TablaInd,
         "tablaindividual.pdf",
         {u8"TABLA DE AMORTIZACIÓN", "Tabla proyectada", "15,000.00", "TOTALES"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        ClearOpenedDocuments();
        NO_DIALOG(Command(dlg, c.tool));
        ASSERT_EQ(Opened().size(), 1u);
        EXPECT_EQ(Utf8(Opened()[0]), c.output);
        const std::string text = PdfText(c.output);
        for (const std::string& part : c.parts) EXPECT_TRUE(Contains(text, part)) << part << "\n" << text;
        EXPECT_EQ(Contains(text, u8"Página 1/1"), c.numbered);
    }
    const std::vector<std::string> lines = echo.Lines();
    const std::vector<std::string> verification = {"SELECT * FROM fverificaciontipoformato();", "aqui?",
                                                   "SELECT * FROM fverificacionxml(" + id + ");"};
    EXPECT_NE(std::search(lines.begin(), lines.end(), verification.begin(), verification.end()), lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "select * from sintegrantesprestamo(1, " + LoanField(loan, "nosolicitud") + ") order by prestamoid;"),
        lines.end());
}

// A disbursed loan's table is its stored schedule, every instalment as the engine stored it.
TEST_F(LoanFormsTest, ADisbursedLoansTableIsItsStoredSchedule)
{
    const int32_t loan = LoanOf(10);
    dlgPrestamoGrid dlg(m_frame);
    ShowAndClick(dlg, loan);
    NO_DIALOG(Command(dlg, TablaInd));
    const std::string text = PdfText("tablaindividual.pdf");
    EXPECT_FALSE(Contains(text, "proyectada"));
    const std::string rows =
        AdminScalar("SELECT string_agg(to_char(fechavencimiento, 'DD/MM/YYYY') || ' ' || "
                    "zimportetexto(capital + interes + iva + seguro + otros), '|' ORDER BY noamortizacion) "
                    "FROM amortizacion WHERE prestamoid = " + Id(loan));
    size_t count = 0;
    for (size_t at = 0; at <= rows.size(); ++count) {
        const size_t end = std::min(rows.find('|', at), rows.size());
        const std::string row = rows.substr(at, end - at);
        EXPECT_TRUE(Contains(text, row.substr(0, 10))) << row;
        EXPECT_TRUE(Contains(text, row.substr(11))) << row;
        at = end + 1;
    }
    EXPECT_EQ(count, 12u);
    EXPECT_TRUE(Contains(text, "9,000.00"));
}

// A group whose member loans do not carry consecutive ids: member i is row i of its member list, so the
// copies 00, 01 and 02 are its three members, joined in that order; the group's own documents on both routes.
TEST_F(LoanFormsTest, AGroupsMembersArePrintedInMemberOrderAndItsDocumentsOnBothRoutes)
{
    const std::vector<int32_t> members = InterleavedGroup();
    ASSERT_NE(members[1], members[0] + 1);
    const std::string n = Solicitud(members[0]);
    const std::string names[] = {Name(4), Name(5), Name(6)};
    AllForms(1);
    dlgPrestamoGrid dlg(m_frame);
    ShowAndClick(dlg, members[1], 2026, 7);
    EchoCapture echo;

    for (int tool : {SolicitudInd, PagareInd}) {
        const std::string prefix = tool == SolicitudInd ? "si" : "pi";
        const std::string output = tool == SolicitudInd ? "solicitudprestamof.pdf" : "pagareindividualf.pdf";
        ClearOpenedDocuments();
        NO_DIALOG(Command(dlg, tool));
        ASSERT_EQ(Opened().size(), 1u);
        ASSERT_EQ(PdfPages(output), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Fields(prefix + n + "-0" + Id(i) + ".pdf")["nombre"], names[i]) << prefix << i;
            EXPECT_TRUE(Contains(PdfText(output, i + 1), names[i])) << output << i;
        }
        EXPECT_FALSE(wxFileExists(prefix + n + "-03.pdf"));
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Contains(echo.Text(), "SELECT * FROM fsolicitudprestamo(" + Id(members[i]) + ",1);\n")) << i;

    // The group's forms filled: the members in their table by member number (4, 6 and 5 in the group), the
    // total in words.
    NO_DIALOG(Command(dlg, SolicitudGrup));
    auto fields = Fields("solicitudprestamogrupalf.pdf");
    EXPECT_EQ(fields["grupo"], "MUJERES EMPRENDEDORAS DEL CENTRO");
    EXPECT_EQ(fields["integrante_2_3"], names[2]);
    EXPECT_EQ(fields["sumamontos"], "16,500.00");
    NO_DIALOG(Command(dlg, PagareGrup));
    fields = Fields("pagaregrupalf.pdf");
    EXPECT_EQ(fields["importeletra"], u8"DIECISÉIS MIL QUINIENTOS PESOS 00/100 M.N.");
    EXPECT_EQ(fields["suscriptor_3_2"], names[1]);
    NO_DIALOG(Command(dlg, ContratoGrup));
    EXPECT_EQ(Fields("contratogrupalf.pdf")["integrante_1_3"], names[0]);

    // And drawn from markup; the tables have no other route.
    AllForms(0);
    ClearOpenedDocuments();
    NO_DIALOG(Command(dlg, SolicitudGrup));
    NO_DIALOG(Command(dlg, PagareGrup));
    NO_DIALOG(Command(dlg, ContratoGrup));
    NO_DIALOG(Command(dlg, TablaGrup));
    NO_DIALOG(Command(dlg, TablaInd));
    EXPECT_EQ(Opened(), (std::vector<wxString>{"solicitudf.pdf", "pagaregrupalf.pdf", "contratogrupalf.pdf",
                                               "tablagrupal.pdf", "tablaindividual.pdf"}));
    for (const char* file : {"solicitudf.pdf", "pagaregrupalf.pdf", "contratogrupalf.pdf", "tablagrupal.pdf"}) {
        const std::string text = PdfText(file);
        for (const std::string& name : names) EXPECT_TRUE(Contains(text, name)) << file << " " << name;
        EXPECT_TRUE(Contains(text, "MUJERES EMPRENDEDORAS DEL CENTRO")) << file;
        EXPECT_TRUE(Contains(text, u8"Página 1/1")) << file;
    }
    EXPECT_TRUE(Contains(PdfText("pagaregrupalf.pdf"), u8"DIECISÉIS MIL QUINIENTOS PESOS 00/100 M.N."));
    // One table per member, in member order.
    ASSERT_EQ(PdfPages("tablaindividual.pdf"), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Contains(PdfText("tablaindividual.pdf", i + 1), names[i])) << i;
}

// "<CONSOLIDADO>" sends branch 0, and the documents name the loan's own branch (here the second branch's,
// not the login's).
TEST_F(LoanFormsTest, ConsolidatedSendsBranchZeroAndTheDocumentsNameTheLoansBranch)
{
    AddSecondBranch(m_dbName);
    const int32_t loan = Individual();
    AdminExec("INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid) SELECT 2, nosolicitud, "
              "grupoid, clienteid FROM prestamo WHERE prestamoid = " + Id(loan) +
              "; UPDATE prestamo SET sucursalid = 2 WHERE prestamoid = " + Id(loan));
    AllForms(1);
    dlgPrestamoGrid dlg(m_frame);
    ASSERT_TRUE(dlg.Sucursal()->SetStringSelection("<CONSOLIDADO>"));
    ShowAndClick(dlg, loan);
    EchoCapture echo;
    NO_DIALOG(Command(dlg, ContratoInd));
    EXPECT_TRUE(Contains(echo.Text(), "SELECT * FROM fcontratoindividual(" + Id(loan) + ",0,1);\n"));
    EXPECT_EQ(Fields("contratoindividualf.pdf")["sucursal"], Utf8(FromLatin1(SecondBranch::Nombre)));

    // A branch chosen after the fill is not the documents' until the list is filled again with it.
    ASSERT_TRUE(dlg.Sucursal()->SetStringSelection("MATRIZ"));
    echo.Clear();
    NO_DIALOG(Command(dlg, ContratoInd));
    EXPECT_TRUE(Contains(echo.Text(), "SELECT * FROM fcontratoindividual(" + Id(loan) + ",0,1);\n")) << echo.Text();
}

// Failures: each shows the error, opens nothing and leaves no output of an earlier run to open.
TEST_F(LoanFormsTest, AFailedFormOpensNothingAndLeavesNoEarlierOutput)
{
    AllForms(1);
    dlgPrestamoGrid dlg(m_frame);
    const int32_t loan = Individual();
    ShowAndClick(dlg, loan);
    auto earlier = [](const char* output) {
        wxFile f(output, wxFile::write);
        f.Write("de otra corrida");
    };

    // A blank form that is not in the resource folder: the data file is written, pdftk is not run.
    {
        const std::string saved = std::getenv("ZELVO_RESOURCES") ? std::getenv("ZELVO_RESOURCES") : "";
        setenv("ZELVO_RESOURCES", (std::string(wxGetCwd().utf8_str()) + "/sin-formas").c_str(), 1);
        int runs = 0;
        SetRunExternalProgramHook([&](const std::vector<wxString>&) { return ++runs, 0; });
        earlier("contratoindividualf.pdf");
        wxTEST_DIALOG(Command(dlg, ContratoInd), ExpectMessage("Error", kFormError));
        EXPECT_FALSE(wxFileExists("contratoindividualf.pdf"));
        EXPECT_TRUE(wxFileExists("contratoindividual.fdf"));
        earlier("pagareindividualf.pdf");
        wxTEST_DIALOG(Command(dlg, PagareInd), ExpectMessage("Error", kFormError));
        EXPECT_FALSE(wxFileExists("pagareindividualf.pdf"));
        EXPECT_EQ(runs, 0);
        setenv("ZELVO_RESOURCES", saved.c_str(), 1);
        SetRunExternalProgramHook(nullptr);
    }
    // A pdftk run that fails.
    SetRunExternalProgramHook([](const std::vector<wxString>&) { return 1; });
    for (int tool : {SolicitudInd, ContratoInd, CheckList}) {
        const char* output = tool == SolicitudInd  ? "solicitudprestamof.pdf"
                             : tool == ContratoInd ? "contratoindividualf.pdf"
                                                   : "checklistprestamof.pdf";
        earlier(output);
        wxTEST_DIALOG(Command(dlg, tool), ExpectMessage("Error", kFormError));
        EXPECT_FALSE(wxFileExists(output)) << output;
    }
    SetRunExternalProgramHook(nullptr);
    EXPECT_TRUE(Opened().empty());

    // A member whose form gives no data (its loan gone meanwhile): the others are filled, nothing is joined.
    const std::vector<int32_t> members = InterleavedGroup();
    ShowAndClick(dlg, members[0], 2026, 7);
    AdminExec("CREATE FUNCTION zt_stub.fsolicitudprestamo(integer, integer) RETURNS SETOF text LANGUAGE sql AS "
              "$$ SELECT public.fsolicitudprestamo($1, $2) WHERE $1 <> " +
              Id(members[1]) + " $$;");
    earlier("solicitudprestamof.pdf");
    wxTEST_DIALOG(Command(dlg, SolicitudInd), ExpectMessage("Error", kFormError));
    EXPECT_FALSE(wxFileExists("solicitudprestamof.pdf"));
    EXPECT_TRUE(wxFileExists("si" + Solicitud(members[0]) + "-02.pdf"));
    // A group whose member list is empty: no copy, no join.
    AdminExec("CREATE FUNCTION zt_stub.sintegrantesprestamo(integer, integer) RETURNS TABLE (prestamoid integer) "
              "LANGUAGE sql AS $$ SELECT 1 WHERE false $$;");
    earlier("pagareindividualf.pdf");
    wxTEST_DIALOG(Command(dlg, PagareInd), ExpectMessage("Error", kFormError));
    EXPECT_FALSE(wxFileExists("pagareindividualf.pdf"));
    EXPECT_FALSE(wxFileExists("pi" + Solicitud(members[0]) + "-00.pdf"));
    wxTEST_DIALOG(Command(dlg, TablaInd), ExpectMessage("Error", kFormError));
    EXPECT_FALSE(wxFileExists("tablaindividual.pdf"));

    // The verification of a loan without guarantors.
    ShowAndClick(dlg, LoanOf(12));
    earlier("verificacionf.pdf");
    wxTEST_DIALOG(Command(dlg, Verificacion), ExpectMessage("Error", kFormError));
    EXPECT_FALSE(wxFileExists("verificacionf.pdf"));

    // A route chooser that fails shows the server's message and runs nothing else.
    AdminExec("CREATE FUNCTION zt_stub.fcontratoindividualtipoformato() RETURNS integer LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'sin ruta'; END $$;");
    EchoCapture echo;
    wxTEST_DIALOG(Command(dlg, ContratoInd), ExpectMessage("Error", "sin ruta"));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"SELECT * FROM fcontratoindividualtipoformato();"}));
    EXPECT_TRUE(Opened().empty());
}

// "Ministrados": the loan given in tranches, always filled into the blank forms whatever the routes say, with
// the loan's own branch; its application and note as the loan's one copy.
TEST_F(LoanFormsTest, TheDisbursedLoanListFillsItsFormsAlways)
{
    AllForms(0);
    dlgPrestamoGridM dlg(m_frame);
    Click(dlg, 0);
    const int32_t loan = dlg.List().SelectedPrestamoID;
    const std::string n = Solicitud(loan), id = Id(loan);
    const std::string client = "ABARROTES LA GUADALUPANA, S.A. DE C.V.";
    EchoCapture echo;
    NO_DIALOG(Command(dlg, SolicitudM));
    NO_DIALOG(Command(dlg, PagareM));
    NO_DIALOG(Command(dlg, ContratoM));
    EXPECT_EQ(Opened(), (std::vector<wxString>{"solicitudprestamoi.pdf", "pagares.pdf", "contratoindividual1.pdf"}));
    EXPECT_EQ(Fields("si" + n + "-00.pdf")["nombre"], client);
    EXPECT_EQ(Fields("pi" + n + "-00.pdf")["importeletra"], "TREINTA MIL PESOS 00/100 M.N.");
    EXPECT_EQ(Fields("contratoindividual1.pdf")["monto"], "30,000.00");
    EXPECT_TRUE(Contains(PdfText("pagares.pdf"), client));
    EXPECT_FALSE(Contains(echo.Text(), "tipoformato"));
    for (const std::string& line : std::vector<std::string>{
             "SELECT * FROM fsolicitudprestamo(" + id + ",1);",
             "pdftk si" + n + "-*.pdf cat output solicitudprestamoi.pdf dont_ask",
             "SELECT * FROM fpagareindividual(" + id + ",1,1);",
             "pdftk pi" + n + "-*.pdf cat output pagares.pdf dont_ask",
             "pdftk contratoindividual.pdf fill_form contratoindividual.fdf output contratoindividual1.pdf dont_ask"})
        EXPECT_TRUE(Contains(echo.Text(), line + "\n")) << line;

    // A failed run leaves no output of the run before.
    ClearOpenedDocuments();
    SetRunExternalProgramHook([](const std::vector<wxString>&) { return 1; });
    for (int tool : {SolicitudM, PagareM, ContratoM})
        wxTEST_DIALOG(Command(dlg, tool), ExpectMessage("Error", kFormError));
    for (const char* output : {"solicitudprestamoi.pdf", "pagares.pdf", "contratoindividual1.pdf"})
        EXPECT_FALSE(wxFileExists(output)) << output;
    EXPECT_TRUE(Opened().empty());
}

// "Ministrados" lists every branch's loans: one of another branch than the login's has its forms headed with
// its own branch, its name, place and legal name.
TEST_F(LoanFormsTest, TheDisbursedLoanListHeadsAnotherBranchsLoanWithThatBranch)
{
    AddSecondBranch(m_dbName);
    dlgPrestamoGridM dlg(m_frame);
    Click(dlg, 0);
    const int32_t loan = dlg.List().SelectedPrestamoID;
    AdminExec("INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid) SELECT 2, nosolicitud, "
              "grupoid, clienteid FROM prestamo WHERE prestamoid = " + Id(loan) +
              "; UPDATE prestamo SET sucursalid = 2 WHERE prestamoid = " + Id(loan) +
              "; UPDATE sucursal SET razonsocial = 'CAJA POPULAR DE TEHUACAN' WHERE sucursalid = 2");
    Click(dlg, 0);
    ASSERT_EQ(dlg.List().SelectedPrestamoID, loan);
    const std::string n = Solicitud(loan), id = Id(loan);
    const std::string tehuacan = Utf8(FromLatin1(SecondBranch::Nombre));
    const std::string lugar = Utf8(FromLatin1(AdminScalar(
        "SELECT m.nombre FROM municipio m JOIN sucursal s ON s.municipioid = m.municipioid WHERE s.sucursalid = 2")));
    ASSERT_FALSE(lugar.empty());
    struct Case
    {
        int tool;
        std::string command, pdf, field, value; // the fill sent, the filled form, one of its fields and its value
    };
    const Case cases[] = {
        {SolicitudM, "SELECT * FROM fsolicitudprestamo(" + id + ",2);", "si" + n + "-00.pdf", "sucursal", tehuacan},
        {PagareM, "SELECT * FROM fpagareindividual(" + id + ",2,1);", "pi" + n + "-00.pdf", "institucion",
         "CAJA POPULAR DE TEHUACAN"},
        {PagareM, "SELECT * FROM fpagareindividual(" + id + ",2,1);", "pi" + n + "-00.pdf", "lugarfecha", lugar},
        {ContratoM, "SELECT * FROM fcontratoindividual(" + id + ",2,1);", "contratoindividual1.pdf", "sucursal",
         tehuacan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + " " + c.field);
        EchoCapture echo;
        NO_DIALOG(Command(dlg, c.tool));
        EXPECT_TRUE(Contains(echo.Text(), c.command + "\n")) << echo.Text();
        EXPECT_EQ(Fields(c.pdf)[c.field].substr(0, c.value.size()), c.value);
    }
}

// The data of every form names only fields of its blank form, and fills the ones that identify the loan.
TEST_F(LoanFormsTest, EveryFormsDataNamesFieldsOfItsBlankForm)
{
    const int32_t loan = Individual(), portal = Portal();
    const std::string individual = Id(loan), group = "0, 3, " + LoanField(portal, "nosolicitud");
    const std::map<std::string, std::string> calls = {
        {"solicitudprestamo", "fsolicitudprestamo(" + individual + ", 0)"},
        {"solicitudprestamogrupal", "fsolicitudprestamogrupal(" + group + ")"},
        {"pagareindividual", "fpagareindividual(" + individual + ", 0, 1)"},
        {"pagaregrupal", "fpagaregrupal(" + group + ")"},
        {"contratoindividual", "fcontratoindividual(" + individual + ", 0, 1)"},
        {"contratogrupal", "fcontratogrupal(" + group + ")"},
        {"verificacion",
         "fverificacion(" + individual + ", (SELECT min(avalid) FROM aval WHERE prestamoid = " + individual + "), 0)"},
        {"checklistprestamo", "fchecklistprestamo(" + individual + ")"}};
    for (const char* form : kForms) {
        SCOPED_TRACE(form);
        const std::string blank = std::string(ResourcePath(wxString("forms/") + form + ".pdf").utf8_str());
        const auto fields = Fields(blank);
        ASSERT_FALSE(fields.empty());
        const std::string fdf = AdminScalar("SELECT * FROM " + calls.at(form));
        ASSERT_FALSE(fdf.empty());
        std::set<std::string> named;
        for (size_t at = fdf.find("/T ("); at != std::string::npos; at = fdf.find("/T (", at + 1))
            named.insert(fdf.substr(at + 4, fdf.find(')', at) - at - 4));
        for (const std::string& name : named) EXPECT_TRUE(fields.count(name)) << name;
        EXPECT_GE(named.size(), 8u);
    }
}

// A group application of more members than the forms' 15 rows: the application and the contract show 14 and
// fold the rest into the 15th row, "Y N INTEGRANTES MAS" with their sum, so the rows add up to the totals they
// print; the group's promissory note, which must name every subscriber, is refused on its form and drawn from
// markup with every member and a signature place each. Fifteen members fit.
TEST_F(LoanFormsTest, AGroupBeyondTheFormsRowsIsFoldedAndItsNoteRefusedOnTheForm)
{
    for (int n : {15, 16, 18}) {
        SCOPED_TRACE(n);
        const std::vector<int32_t> members = LargeGroup(n);
        ASSERT_EQ(members.size(), static_cast<size_t>(n));
        const std::string solicitud = LoanField(members[0], "nosolicitud");
        double total = 0, folded = 0;
        for (int k = 1; k <= n; ++k) {
            total += 1000 + 100 * k;
            if (k >= 15) folded += 1000 + 100 * k; // the 15th and those after it share the last row
        }
        const std::string last = n > 15 ? "Y " + Id(n - 14) + " INTEGRANTES MAS"
                                         : Utf8(FromLatin1(AdminScalar("SELECT nombre FROM sintegrantesprestamo(" +
                                                                       LoanField(members[0], "grupoid") + ", " +
                                                                       solicitud + ") WHERE nointegrante = 15")));
        AllForms(1);
        dlgPrestamoGrid dlg(m_frame);
        ShowAndClick(dlg, members[0], 2026, 7);
        const struct
        {
            int tool;
            const char* output;
            const char* total; // the field of the total the rows must add up to
            int amountColumn;  // the column of the member's amount
        } forms[] = {{SolicitudGrup, "solicitudprestamogrupalf.pdf", "sumamontos", 5},
                     {ContratoGrup, "contratogrupalf.pdf", "montototal", 5}};
        for (const auto& f : forms) {
            SCOPED_TRACE(f.output);
            NO_DIALOG(Command(dlg, f.tool));
            auto fields = Fields(f.output);
            double rows = 0;
            for (int row = 1; row <= 15; ++row)
                rows += Amount(fields["integrante_" + Id(row) + "_" + Id(f.amountColumn)]);
            EXPECT_DOUBLE_EQ(rows, total);
            EXPECT_DOUBLE_EQ(Amount(fields[f.total]), total);
            EXPECT_EQ(fields["integrante_15_3"], last);
            if (n > 15) {
                EXPECT_DOUBLE_EQ(Amount(fields["integrante_15_" + Id(f.amountColumn)]), folded);
                EXPECT_EQ(fields["integrante_15_1"], "");
            }
        }
        EXPECT_EQ(Fields("solicitudprestamogrupalf.pdf")["totalintegrantes"], Id(n));

        ClearOpenedDocuments();
        if (n > 15) {
            wxTEST_DIALOG(Command(dlg, PagareGrup),
                          ExpectMessage("Error", (u8"El pagaré grupal de la solicitud " + solicitud +
                                                  u8" no se imprime en su formato: tiene " + Id(n) +
                                                  u8" integrantes, el formato solo tiene lugar para 15 y un pagaré "
                                                  u8"debe nombrar a todos sus obligados").c_str()));
            EXPECT_TRUE(Opened().empty());
            EXPECT_FALSE(wxFileExists("pagaregrupalf.pdf"));
        } else {
            NO_DIALOG(Command(dlg, PagareGrup));
            EXPECT_EQ(Fields("pagaregrupalf.pdf")["suscriptor_15_2"], last);
        }
        // Drawn from markup: every member, each with a place to sign.
        AllForms(0);
        NO_DIALOG(Command(dlg, PagareGrup));
        const std::string markup = AdminScalar("SELECT marcado FROM fpagaregrupalxml(0, " +
                                               LoanField(members[0], "grupoid") + ", " + solicitud + ")");
        size_t signed_ = 0;
        for (size_t at = markup.find("</td><td></td></tr>"); at != std::string::npos;
             at = markup.find("</td><td></td></tr>", at + 1))
            ++signed_;
        EXPECT_EQ(signed_, static_cast<size_t>(n));
        EXPECT_TRUE(Contains(PdfText("pagaregrupalf.pdf"), "SUSCRIPTORES"));
    }
}

// A loan's promissory note and contract name every guarantor, an obligor of both: the forms' four rows hold
// four, a fifth is refused on the form before anything is written, and the note drawn from markup gives the
// borrower and every guarantor a signature line, in rows of four; the contract drawn from markup binds them all.
TEST_F(LoanFormsTest, ANoteNamesEveryGuarantorOrIsRefusedOnItsForm)
{
    const int32_t loan = Individual();
    const std::string n = Solicitud(loan), id = Id(loan);
    const std::string numero = LoanField(loan, "noprestamo");
    const struct
    {
        int tool;
        const char* kind;   // the document as the refusal names it
        std::string filled; // the filled form whose last guarantor row is read
        const char* data;   // the form's data file
        const char* output;
    } documents[] = {{PagareInd, u8"pagaré", "pi" + n + "-00.pdf", "pagareindividual.fdf", "pagareindividualf.pdf"},
                     {ContratoInd, "contrato", "contratoindividualf.pdf", "contratoindividual.fdf",
                      "contratoindividualf.pdf"}};
    const struct
    {
        int32_t client;   // the guarantor added
        int guarantors;   // the loan's guarantors then
        const char* name; // the added guarantor as the documents name him
    } cases[] = {{7, 4, u8"MIGUEL ÁNGEL TORRES VÁZQUEZ"}, {9, 5, u8"CARMEN RODRÍGUEZ JIMÉNEZ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guarantors);
        AddGuarantor(loan, c.client);
        AllForms(1);
        dlgPrestamoGrid dlg(m_frame);
        ShowAndClick(dlg, loan);
        for (const auto& d : documents) {
            SCOPED_TRACE(d.kind);
            ClearOpenedDocuments();
            if (c.guarantors <= 4) {
                NO_DIALOG(Command(dlg, d.tool));
                EXPECT_EQ(Fields(d.filled)["aval_4_1"], c.name);
                EXPECT_EQ(Opened().size(), 1u);
            } else {
                wxTEST_DIALOG(Command(dlg, d.tool),
                              ExpectMessage("Error", (u8"El " + std::string(d.kind) + u8" del préstamo " + numero +
                                                      u8" no se imprime en su formato: tiene 5 avales, el formato "
                                                      u8"solo tiene lugar para 4 y un " + d.kind +
                                                      u8" debe nombrar a todos sus obligados").c_str()));
                EXPECT_TRUE(Opened().empty());
                EXPECT_FALSE(wxFileExists(d.output));
                EXPECT_EQ(FileBytes(d.data), ""); // no guarantor's data goes out
            }
        }

        AllForms(0);
        ClearOpenedDocuments();
        NO_DIALOG(Command(dlg, PagareInd));
        ASSERT_EQ(Opened().size(), 1u);
        const std::string markup = AdminScalar("SELECT marcado FROM fpagareindividualxml(" + id + ")");
        std::vector<std::string> signers = {Name(2)};
        for (const auto& row : AdminRows("SELECT nombre FROM zformatoavales(" + id + ") ORDER BY avalid"))
            signers.push_back(Utf8(FromLatin1(row[0])));
        ASSERT_EQ(signers.size(), static_cast<size_t>(c.guarantors + 1));
        for (const std::string& signer : signers)
            EXPECT_TRUE(Contains(Utf8(FromLatin1(markup)), "<td border=\"T\" align=\"center\">" + signer + "</td>"))
                << signer;
        ClearOpenedDocuments();
        NO_DIALOG(Command(dlg, ContratoInd));
        ASSERT_EQ(Opened().size(), 1u);
        EXPECT_TRUE(Contains(Utf8(FromLatin1(AdminScalar("SELECT marcado FROM fcontratoindividualxml(" + id + ")"))),
                             c.name));
    }
}
