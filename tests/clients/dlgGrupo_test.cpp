// The group list and the group editor on the demo groups: a group created with its members and reopened,
// members added and unticked, capitals, the editor's refusals (a key no client has, a member write the
// database refuses, a client twice, a group that is not there), the search by a member, and the list's rows.
#include <wx/grid.h>
#include "clients/GrupoEmpresaTestSupport.h"
#include "clients/dlgGrupo.h"
#include "clients/dlgGrupoGrid.h"
#include "support/Capture.h"

namespace {

const int kGuardar = 10005, kNuevoIntegrante = 10006;
const int kBuscar = 0, kNuevo = 1, kEditar = 2;

using Editor = WindowPtr<dlgGrupo>;
using List = WindowPtr<dlgGrupoGrid>;

// Adds the member the client search finds by a paternal surname (UTF-8).
void AddMember(dlgGrupo* d, const char* paterno)
{
    wxTEST_DIALOG(SendCommand(d, kNuevoIntegrante), SearchAndChoose(paterno));
}

// Saves, answering Yes, when no other box is expected.
void Save(dlgGrupo* d) { wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES)); }

// Member rows as "no.:key:mark".
std::vector<std::string> Members(dlgGrupo* d)
{
    std::vector<std::string> rows;
    for (int r = 0; r < d->RowCount(); ++r)
        rows.push_back(Utf8(d->Cell(r, dlgGrupo::ColNo)) + ":" + Utf8(d->Cell(r, dlgGrupo::ColClave)) + ":" +
                       Utf8(d->Cell(r, dlgGrupo::ColMarca)));
    return rows;
}

// Grid rows as "id:name:count".
std::vector<std::string> Rows(dlgGrupoGrid* list)
{
    wxGrid* grid = list->List().Grid();
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        rows.push_back(Utf8(grid->GetCellValue(r, 0)) + ":" + Utf8(grid->GetCellValue(r, 1)) + ":" +
                       Utf8(grid->GetCellValue(r, 2)));
    return rows;
}

void Click(dlgGrupoGrid* list, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    wxGrid* grid = list->List().Grid();
    wxGridEvent click(grid->GetId(), type, grid, row, 0);
    grid->ProcessWindowEvent(click);
}

} // namespace

class dlgGrupoTest : public GrupoEmpresaTest
{
protected:
    // The stored memberships of a group as "no.:client:mark", in number order.
    std::string Stored(int grupoId) const
    {
        return Scalar("SELECT coalesce(string_agg(nointegrante || ':' || clienteid || ':' || marca, ',' ORDER BY "
                      "nointegrante), '') FROM integrante WHERE grupoid = " +
                      std::to_string(grupoId));
    }
    std::string GroupRow(int grupoId) const
    {
        return Scalar("SELECT nombre || '|' || horapago || '|' || nointegrantes || '|' || sucursalid FROM grupo "
                      "WHERE grupoid = " + std::to_string(grupoId));
    }
};

TEST_F(dlgGrupoTest, ANewGroupIsStoredWithItsMembersAndGrowsWhenReopened)
{
    const int countBefore = CatalogRowCounts[2];
    int32_t id = 0;
    {
        EchoCapture echo;
        Editor d(new dlgGrupo(nullptr, -1));
        EXPECT_EQ(Utf8(d->GetTitle()), "Grupo");
        EXPECT_EQ(Utf8(d->Sucursal()->GetValue()), "MATRIZ");
        EXPECT_EQ(d->Grupo().SucursalID, 1);
        EXPECT_EQ(d->Grupo().NotFound, 1);
        EXPECT_EQ(d->RowCount(), 0);
        EXPECT_TRUE(Contains(echo.Lines(), "SucursalID 1"));

        // A search closed without a choice adds nothing.
        wxTEST_DIALOG(SendCommand(d.get(), kNuevoIntegrante), SearchAndChoose(nullptr));
        EXPECT_EQ(d->RowCount(), 0);
        AddMember(d.get(), "PEÑA");
        AddMember(d.get(), "SALGADO");
        AddMember(d.get(), "CUAPIO");
        EXPECT_EQ(Members(d.get()), (std::vector<std::string>{"1:" + Clave(3) + ":1", "2:" + Clave(12) + ":1",
                                                              "3:" + Clave(15) + ":1"}));
        EXPECT_EQ(Utf8(d->Cell(0, dlgGrupo::ColNombre)), "PEÑA RAMÍREZ JOSÉ LUIS");
        EXPECT_EQ(Utf8(d->Cell(0, dlgGrupo::ColID)), "");
        // The second member is unticked: still a member, with the mark no.
        d->Table()->SetCellValue(1, dlgGrupo::ColMarca, "0");

        d->Nombre()->ChangeValue(wxString::FromUTF8("las señoras de la 5"));
        d->HoraPago()->ChangeValue("9 am");
        Save(d.get());
        id = d->Grupo().GrupoID;
        ASSERT_GT(id, 3);
        // The fields keep what was typed; the group is stored in capitals.
        EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "las señoras de la 5");
        EXPECT_EQ(d->GetReturnCode(), wxID_CANCEL) << "closed after the save";
    }
    EXPECT_EQ(GroupRow(id), Latin1("LAS SEÑORAS DE LA 5|9 AM|3|1"));
    EXPECT_EQ(Stored(id), "1:3:1,2:12:0,3:15:1");
    ASSERT_TRUE(CatalogoGrupos.count(id));
    EXPECT_EQ(CatalogoGrupos[id].NoIntegrantes, 3);
    EXPECT_EQ(CatalogRowCounts[2], countBefore + 1);

    // Reopened: three rows with their membership ids; two more members get the numbers 4 and 5.
    Editor d(new dlgGrupo(nullptr, id));
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "LAS SEÑORAS DE LA 5");
    EXPECT_EQ(Utf8(d->HoraPago()->GetValue()), "9 AM");
    ASSERT_EQ(d->RowCount(), 3);
    EXPECT_NE(Utf8(d->Cell(0, dlgGrupo::ColID)), "");
    EXPECT_EQ(Utf8(d->Cell(1, dlgGrupo::ColMarca)), "0");
    const std::string ids = Scalar("SELECT string_agg(integranteid::text, ',' ORDER BY integranteid) FROM integrante "
                                   "WHERE grupoid = " + std::to_string(id));
    AddMember(d.get(), "D'ANGELO");
    AddMember(d.get(), "VEGA");
    EXPECT_EQ(Members(d.get())[3], "4:" + Clave(10) + ":1");
    EXPECT_EQ(Members(d.get())[4], "5:" + Clave(16) + ":1");
    Save(d.get());
    EXPECT_EQ(GroupRow(id), Latin1("LAS SEÑORAS DE LA 5|9 AM|5|1"));
    EXPECT_EQ(Stored(id), "1:3:1,2:12:0,3:15:1,4:10:1,5:16:1");
    EXPECT_EQ(Scalar("SELECT string_agg(integranteid::text, ',' ORDER BY integranteid) FROM integrante "
                     "WHERE grupoid = " + std::to_string(id) + " AND nointegrante <= 3"),
              ids)
        << "the stored members are updated in place";
    EXPECT_EQ(CatalogoGrupos[id].NoIntegrantes, 5);
}

TEST_F(dlgGrupoTest, TheEditorRefusesInOrderAndNoWritesNothing)
{
    gSucursalID = 0; // a login without a branch
    Editor d(new dlgGrupo(nullptr, -1));
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Error", "No ha especificado la Sucursal"));
    echo.Clear();
    PickEntry(d->Sucursal(), 0);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"0", "Sucursal 1"}));
    EXPECT_EQ(d->Grupo().SucursalID, 1);
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Error", "No ha especificado el Nombre del Grupo"));
    d->Nombre()->ChangeValue("los olivos");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Error", "No ha especificado la Hora de Pago"));
    d->HoraPago()->ChangeValue("12:00");
    AddMember(d.get(), "PEÑA");
    // No to the question: the window stays with everything typed, and nothing is sent.
    echo.Clear();
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(echo.Commands(), std::vector<std::string>{});
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "los olivos");
    EXPECT_EQ(d->RowCount(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM grupo WHERE nombre = 'LOS OLIVOS'"), "0");

    // A client already in the table is refused.
    wxTEST_DIALOG(SendCommand(d.get(), kNuevoIntegrante), SearchAndChoose("PEÑA"),
                  ExpectMessage("Error", ("El cliente " + Clave(3) + " ya es integrante del grupo").c_str()));
    EXPECT_EQ(d->RowCount(), 1);

    // An empty member table gives the count 0.
    gSucursalID = 1;
    Editor empty(new dlgGrupo(nullptr, -1));
    empty->Nombre()->ChangeValue("sin socios");
    empty->HoraPago()->ChangeValue("8:00");
    Save(empty.get());
    EXPECT_EQ(Scalar("SELECT nointegrantes FROM grupo WHERE nombre = 'SIN SOCIOS'"), "0");
}

// A row whose key no client has, or a member the database refuses, stores nothing of the save; once mended,
// the save stores the group once and each member once.
TEST_F(dlgGrupoTest, AFailedSaveStoresNothingAndARetryStoresEachMemberOnce)
{
    Editor d(new dlgGrupo(nullptr, -1));
    d->Nombre()->ChangeValue("las golondrinas");
    d->HoraPago()->ChangeValue("11:00");
    AddMember(d.get(), "PEÑA");
    AddMember(d.get(), "SALGADO");
    AddMember(d.get(), "CUAPIO");

    d->Model()->m_values[1][dlgGrupo::ColClave] = "ZZ-999";
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No existe el cliente con clave ZZ-999; no se guardó el grupo"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM grupo WHERE nombre = 'LAS GOLONDRINAS'"), "0");
    EXPECT_EQ(d->Grupo().NotFound, 1);

    // The third row names the first row's client again: the database refuses that membership after the group
    // and the first member were written, and all of it is undone.
    d->Model()->m_values[1][dlgGrupo::ColClave] = wxString::FromUTF8(Clave(12).c_str());
    d->Model()->m_values[2][dlgGrupo::ColClave] = wxString::FromUTF8(Clave(3).c_str()).Lower();
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El cliente 3 ya es integrante del grupo"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM grupo WHERE nombre = 'LAS GOLONDRINAS'"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM integrante WHERE grupoid > 3"), "0");
    EXPECT_EQ(d->Grupo().NotFound, 1) << "still a new group";
    EXPECT_EQ(d->Grupo().GrupoID, 0);
    EXPECT_FALSE(CatalogoGruposPorNombre.count("LAS GOLONDRINAS"));
    for (const auto& entry : CatalogoGrupos) EXPECT_STRNE(entry.second.Nombre, "LAS GOLONDRINAS");

    d->Model()->m_values[2][dlgGrupo::ColClave] = wxString::FromUTF8(Clave(15).c_str());
    Save(d.get());
    const std::string id = std::to_string(d->Grupo().GrupoID);
    EXPECT_EQ(Scalar("SELECT count(*) FROM grupo WHERE nombre = 'LAS GOLONDRINAS'"), "1");
    EXPECT_EQ(Scalar("SELECT string_agg(clienteid::text, ',' ORDER BY nointegrante) FROM integrante WHERE grupoid = " +
                     id),
              "3,12,15");

    // An existing group whose member write fails keeps its stored name.
    Editor again(new dlgGrupo(nullptr, d->Grupo().GrupoID));
    again->Nombre()->ChangeValue("otro nombre");
    AddMember(again.get(), "VEGA");
    again->Model()->m_values[3][dlgGrupo::ColClave] = wxString::FromUTF8(Clave(12).c_str());
    wxTEST_DIALOG(SendCommand(again.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El cliente 12 ya es integrante del grupo"));
    EXPECT_EQ(Scalar("SELECT nombre || '/' || nointegrantes FROM grupo WHERE grupoid = " + id), "LAS GOLONDRINAS/3");
    again->Model()->m_values[3][dlgGrupo::ColClave] = wxString::FromUTF8(Clave(16).c_str());
    Save(again.get());
    EXPECT_EQ(Scalar("SELECT nombre || '/' || nointegrantes FROM grupo WHERE grupoid = " + id), "OTRO NOMBRE/4");
}

// The demo group with a member who has no key yet: reopened and saved, she stays its member.
TEST_F(dlgGrupoTest, AStoredMemberWithoutAKeyKeepsHerClient)
{
    Editor d(new dlgGrupo(nullptr, 2));
    ASSERT_EQ(d->RowCount(), 4);
    EXPECT_EQ(Utf8(d->Sucursal()->GetValue()), "MATRIZ");
    EXPECT_EQ(Utf8(d->Cell(2, dlgGrupo::ColClave)).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(Utf8(d->Cell(2, dlgGrupo::ColMarca)), "0");
    d->HoraPago()->ChangeValue("10:30");
    Save(d.get());
    EXPECT_EQ(Stored(2), "1:2:1,2:4:1,3:6:0,4:5:1");
    EXPECT_EQ(GroupRow(2), "MUJERES EMPRENDEDORAS DEL CENTRO|10:30|4|1");
}

// Another user's save changed a member's mark while the group was open here: this save, which writes every
// member back, is refused and writes nothing, whether or not the group's own fields changed too, and the window
// keeps what was typed. Opened again, the save goes through over the other's change.
TEST_F(dlgGrupoTest, ASaveOverAnotherUsersChangeOfAMemberIsRefused)
{
    for (const bool horaPago : {false, true}) {
        SCOPED_TRACE(horaPago ? "the group's payment time changed too" : "only a member changed");
        Editor d(new dlgGrupo(nullptr, 2));
        ASSERT_EQ(d->RowCount(), 4);
        AdminExec("UPDATE integrante SET marca = 1 - marca WHERE integranteid = " +
                  Utf8(d->Cell(0, dlgGrupo::ColID)));
        const std::string stored = Stored(2), group = GroupRow(2);
        const std::string hora = horaPago ? "10:45" : Utf8(d->HoraPago()->GetValue());
        d->HoraPago()->ChangeValue(wxString::FromUTF8(hora.c_str()));
        d->Model()->m_values[3][dlgGrupo::ColMarca] = "0";
        wxTEST_DIALOG(
            SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
            ExpectMessage("Error", "El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo"));
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Stored(2), stored) << "nothing written";
        EXPECT_EQ(GroupRow(2), group);
        EXPECT_EQ(Utf8(d->Cell(3, dlgGrupo::ColMarca)), "0");
        EXPECT_EQ(Utf8(d->HoraPago()->GetValue()), hora) << "the window keeps what was typed";
    }
    Editor again(new dlgGrupo(nullptr, 2));
    again->Model()->m_values[3][dlgGrupo::ColMarca] = "0";
    Save(again.get());
    EXPECT_EQ(Stored(2), "1:2:1,2:4:1,3:6:0,4:5:0");
}

TEST_F(dlgGrupoTest, AGroupThatIsNotThereIsNotOpened)
{
    for (int id : {0, 999}) {
        SCOPED_TRACE(id);
        std::unique_ptr<dlgGrupo, DestroyWindow> d;
        wxTEST_DIALOG(d.reset(new dlgGrupo(nullptr, id)),
                      ExpectMessage("Error", ("No existe el grupo " + std::to_string(id)).c_str()));
        EXPECT_EQ(d->ShowModal(), wxID_CANCEL);
    }

    // Nor is a group whose members cannot be read: a save would store it with none.
    AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC; CREATE FUNCTION "
              "zt_stub.sintegrantesgrupo(integer, integer) RETURNS TABLE (clave text) LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'integrantes no disponibles'; END $$;");
    RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
    SetSessionResult(nullptr);
    std::unique_ptr<dlgGrupo, DestroyWindow> d;
    wxTEST_DIALOG(d.reset(new dlgGrupo(nullptr, 3)), ExpectMessage("Error", "integrantes no disponibles"));
    EXPECT_EQ(d->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(AdminScalar("SELECT nointegrantes FROM grupo WHERE grupoid = 3"), "5");
}

TEST_F(dlgGrupoTest, TheListShowsTheGroupsAndFindsOneByAMember)
{
    CatalogRowCounts[2] = 7; // more than there are: no empty rows stay below
    List list(new dlgGrupoGrid(nullptr));
    EXPECT_EQ(Utf8(list->GetTitle()), "Grupos");
    wxGrid* grid = list->List().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(0)), "No.");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(2)), "Integrantes");
    EXPECT_EQ(grid->GetColSize(1), 330);
    const std::vector<std::string> all = {"1:SIN GRUPO:0", "2:MUJERES EMPRENDEDORAS DEL CENTRO:4",
                                          "3:COMERCIANTES DEL PORTAL:5"};
    EXPECT_EQ(Rows(list.get()), all);
    EXPECT_EQ(CatalogRowCounts[2], 3);

    // The search closed without a choice still asks, with an empty group text, and changes nothing.
    {
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(list.get(), kBuscar), SearchAndChoose(nullptr));
        EXPECT_TRUE(Contains(echo.Lines(), "SELECT * from sgrupobusqueda('');"));
        EXPECT_EQ(Rows(list.get()), all);
    }
    // A member of the second group: the list holds that group alone, and "Nuevo" brings all back. The
    // catalogue the other windows read (the group loan's choice of group) stays whole.
    wxTEST_DIALOG(SendCommand(list.get(), kBuscar), SearchAndChoose("O'BRIEN"));
    EXPECT_EQ(Rows(list.get()), std::vector<std::string>{"2:MUJERES EMPRENDEDORAS DEL CENTRO:4"});
    EXPECT_EQ(CatalogRowCounts[2], 3);
    EXPECT_EQ(CatalogoGrupos.size(), 3u);
    EXPECT_EQ(CatalogoGruposPorNombre.size(), 3u);
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgGrupo>([](dlgGrupo* d) {
                      EXPECT_EQ(d->Grupo().NotFound, 1);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(Rows(list.get()), all);

    // "Editar" needs a row; the row's group opens, and the list shows what was saved.
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
    Click(list.get(), 2);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgGrupo>([](dlgGrupo* d) {
                      EXPECT_EQ(d->Grupo().GrupoID, 3);
                      EXPECT_EQ(d->RowCount(), 5);
                      d->Nombre()->ChangeValue("comerciantes del zócalo");
                      Save(d);
                      return d->GetReturnCode();
                  }));
    EXPECT_EQ(Rows(list.get())[2], "3:COMERCIANTES DEL ZÓCALO:5");
    // The refill read the groups over the last load: the by-name map follows the new name.
    EXPECT_FALSE(CatalogoGruposPorNombre.count("COMERCIANTES DEL PORTAL"));
    ASSERT_TRUE(CatalogoGruposPorNombre.count(Latin1(u8"COMERCIANTES DEL ZÓCALO")));
    EXPECT_EQ(CatalogoGruposPorNombre.at(Latin1(u8"COMERCIANTES DEL ZÓCALO")).GrupoID, 3);
    EXPECT_EQ(CatalogoGruposPorNombre.size(), CatalogoGrupos.size());
    EXPECT_EQ(list->List().SelectedRow(), -1) << "a refill forgets the row";
    wxTEST_DIALOG(Click(list.get(), 1, wxEVT_GRID_CELL_LEFT_DCLICK), DriveDialog<dlgGrupo>([](dlgGrupo* d) {
                      EXPECT_EQ(d->Grupo().GrupoID, 2);
                      return wxID_CANCEL;
                  }));
}

// A group whose name is made of digits and typed with blanks around it: it is stored, and kept in the
// catalogue, without the blanks; the list's search by its member then shows that group, not the group whose
// id its name spells, and a name that differs from another's only by blanks is refused.
TEST_F(dlgGrupoTest, TheSearchShowsTheGroupNamedAsTheMembersNotTheOneItsNameNumbers)
{
    int32_t id = 0;
    {
        Editor d(new dlgGrupo(nullptr, -1));
        AddMember(d.get(), "RODRÍGUEZ");
        d->Nombre()->ChangeValue(" 2  ");
        d->HoraPago()->ChangeValue("10:00");
        Save(d.get());
        id = d->Grupo().GrupoID;
    }
    ASSERT_GT(id, 3);
    EXPECT_EQ(GroupRow(id), "2|10:00|1|1");
    ASSERT_TRUE(CatalogoGrupos.count(id));
    EXPECT_STREQ(CatalogoGrupos[id].Nombre, "2");

    List list(new dlgGrupoGrid(nullptr));
    wxTEST_DIALOG(SendCommand(list.get(), kBuscar), SearchAndChoose("RODRÍGUEZ"));
    EXPECT_EQ(Rows(list.get()), std::vector<std::string>{std::to_string(id) + ":2:1"});

    Editor twin(new dlgGrupo(nullptr, -1));
    twin->Nombre()->ChangeValue("comerciantes del portal ");
    twin->HoraPago()->ChangeValue("10:00");
    wxTEST_DIALOG(SendCommand(twin.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El grupo COMERCIANTES DEL PORTAL ya existe"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM grupo"), "4");
}

// A reopened group names each member as the other windows do: a company by its razón social, whether its file
// keeps a legal representative in the name fields or none, and a member without a maternal surname with one
// blank between the parts.
TEST_F(dlgGrupoTest, AReopenedGroupNamesCompaniesAndMissingSurnamesAsTheOtherWindows)
{
    AdminExec("UPDATE cliente SET materno = '' WHERE clienteid = 3");
    const std::string id =
        Scalar("INSERT INTO grupo (sucursalid, nombre, nointegrantes, horapago) VALUES (1, 'MIXTO', 3, '10:00') "
               "RETURNING grupoid");
    struct Case
    {
        const char* cliente; // a condition on the client's file
        const char* nombre;
    } cases[] = {
        {"clienteid = 8", "ABARROTES LA GUADALUPANA, S.A. DE C.V."},
        {"rfc = 'PPE150310KQ7'", "PANIFICADORA LA PEÑA, S.A. DE C.V."},
        {"clienteid = 3", "PEÑA JOSÉ LUIS"},
    };
    int no = 0;
    for (const Case& k : cases)
        AdminExec("INSERT INTO integrante (clienteid, grupoid, nointegrante, marca) SELECT clienteid, " + id + ", " +
                  std::to_string(++no) + ", 1 FROM cliente WHERE " + k.cliente);
    Editor d(new dlgGrupo(nullptr, std::stoi(id)));
    ASSERT_EQ(d->RowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(cases[r].cliente);
        EXPECT_EQ(Utf8(d->Cell(r, dlgGrupo::ColNombre)), cases[r].nombre);
    }
}
