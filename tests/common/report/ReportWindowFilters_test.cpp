// The report windows built on the shared frame, one window a row: the frame (tools, keys, help topic, grid),
// every control of the filter box in creation order (captions, fields, lists with the width they were given,
// -1 for their own, date pickers, check boxes and key-search tools, each with its id), and the title the
// filters give before any refresh, on a fixed day with a first date of their own where a window has two.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/odcombo.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/testing.h>
#include "collections/dlgRBonificaciones.h"
#include "common/pdf/PdfTestTools.h"
#include "common/Help.h"
#include "common/report/ReportTestSupport.h"
#include "prevention/dlgAnalisisAlertas.h"
#include "prevention/dlgMonitoreoOperaciones.h"
#include "prevention/dlgROPI.h"
#include "prevention/dlgROPP.h"
#include "prevention/dlgROPR.h"
#include "prevention/dlgRValorDolar.h"
#include "reports/cash/dlgEstadisticoGrid.h"
#include "reports/cash/dlgFoliosGrid.h"
#include "reports/cash/dlgRAnaliticoMovs.h"
#include "reports/cash/dlgTabulacionGrid.h"
#include "reports/financial/dlgBalanceGralxEjercicioGrid.h"
#include "reports/financial/dlgBalanceGralxSucursalGrid.h"
#include "reports/financial/dlgBalanzaGrid.h"
#include "reports/financial/dlgEdoResultadosEj.h"
#include "reports/financial/dlgEdoResultadosSuc.h"
#include "reports/financial/dlgRLibrodeMayor.h"
#include "reports/financial/dlgRValidacionCifras.h"
#include "reports/financial/dlgReporteAuxiliarMov.h"
#include "reports/financial/dlgReporteAuxiliarMovAudi.h"
#include "reports/financial/dlgReporteDiario.h"
#include "reports/loans/dlgBuroF.h"
#include "reports/loans/dlgBuroM.h"
#include "reports/loans/dlgCirculoF.h"
#include "reports/loans/dlgPrestamosAseguradora.h"
#include "reports/loans/dlgPrestamosFinanciera.h"
#include "reports/loans/dlgPrestamosGrid.h"
#include "reports/loans/dlgRRiesgoComun.h"
#include "reports/loans/dlgSaldosPrestamos2.h"
#include "reports/loans/dlgRPatmir.h"
#include "reports/loans/dlgSaldosPrestamosGrid.h"
#include "reports/portfolio/dlgCarteraVencidaGrid.h"
#include "reports/portfolio/dlgCobranzaEsperada.h"
#include "reports/portfolio/dlgRGestion.h"
#include "reports/portfolio/dlgRecuperacionFecha.h"
#include "reports/regulatory/dlgR01A0111.h"
#include "savings/dlgRInversiones.h"
#include "savings/dlgRSaldosInversiones.h"
#include "support/DialogInput.h"

namespace {

using Strings = std::vector<std::string>;

// One entry a control of the filter box.
Strings FilterBox(wxWindow* area)
{
    // Walks the direct children only, in the order wxWidgets keeps them, which is the order of
    // creation. Whatever a composite control builds inside itself is not listed. Each control adds
    // exactly one entry, so the position in the result is the position in the filter box, and the
    // expected lists can be read as the box is, from its first caption on.
    Strings row;
    for (wxWindow* child : area->GetChildren()) {
        // Ids do not tell controls apart: captions and text fields of one window often share one,
        // as in "10004 'De la Clave:'" followed by "10004 field". The id is therefore recorded as
        // a property to check, and the order of the entries is what identifies a control.
        const std::string id = std::to_string(child->GetId());
        // The kind is found by run-time type, and the first cast that succeeds decides the entry.
        // A control class added later that derives from one of these needs its own test ahead of
        // its base, or it is reported as the base kind.
        if (auto* caption = dynamic_cast<wxStaticText*>(child)) {
            // The caption is kept with its padding: "10004 '     Fecha:'" and "10004 'Fecha:'" are
            // different entries. The blanks that fill cells of the box show up as "10004 ' '", so
            // a filler added or lost also changes the list.
            row.push_back(id + " '" + Utf8(caption->GetLabel()) + "'");
        } else if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
            row.push_back(id + " check '" + Utf8(box->GetLabel()) + "'");
        } else if (dynamic_cast<wxDatePickerCtrl*>(child)) {
            row.push_back(id + " date");
        } else if (dynamic_cast<wxOwnerDrawnComboBox*>(child)) {
            // The least width is read, not the current one, because the layout may stretch the
            // control. A list that was given 200 reads "10008 list 200"; one with no width of its
            // own keeps wxWidgets' default of -1 and reads "10008 list -1".
            row.push_back(id + " list " + std::to_string(child->GetMinSize().GetWidth()));
        } else if (dynamic_cast<wxTextCtrl*>(child)) {
            // Only the presence of the field is recorded, not its text, so a starting value such
            // as a year or a series does not appear in this list. A year or period shows up in the
            // test only where the window's title uses it.
            row.push_back(id + " field");
        } else if (auto* tools = dynamic_cast<wxToolBar*>(child)) {
            // A toolbar inside the box is written without its own id, only with those of its
            // tools: a single key-search tool gives "tools 10013". Separators are not left out
            // here, unlike in Frame(), so one placed in such a toolbar would add its id to the
            // entry.
            std::string entry = "tools";
            for (size_t t = 0; t < tools->GetToolsCount(); ++t)
                entry += " " + std::to_string(tools->GetToolByPos(static_cast<int>(t))->GetId());
            row.push_back(entry);
        } else {
            // A control of a kind not handled above still gets an entry, with its wxWidgets class
            // name. It then makes the comparison fail visibly instead of dropping out of the list
            // unnoticed.
            row.push_back(id + " " + Utf8(child->GetClassInfo()->GetClassName()));
        }
    }
    return row;
}

// The toolbar's tools (id and label), the commands of F1 and F2 (-1: none) with the topic F1's command
// opens, and the grid's (or table's) least size.
std::string Frame(wxDialog* dialog, const ReportDialogFrame& report)
{
    // Builds one line of four parts separated by " | ", in the form "tools 10007 ' F2-Actualizar'
    // 10006 ' CSV' | F1 10010 topic 263 | F2 10007 | grid 880x400". The expected strings in Rows()
    // must match it to the character, including the space that many labels begin with.
    std::string frame = "tools";
    wxToolBar* tools = report.ToolBar();
    for (size_t t = 0; t < tools->GetToolsCount(); ++t) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(t));
        // Separators are skipped because they carry no command, so moving or adding one does not
        // alter the expected string. The order of the real tools does count.
        if (!tool->IsSeparator()) frame += " " + std::to_string(tool->GetId()) + " '" + Utf8(tool->GetLabel()) + "'";
    }
    const int help = KeyCommand(dialog, WXK_F1);
    frame += " | F1 " + std::to_string(help);
    // The test is for 0 or more, not for more than 0, because 0 is a real command id in some of
    // these windows: dlgR01A0111 has "F2 0" for its tool 0. With no command on F1 the part stays
    // "F1 -1" and no topic is added.
    if (help >= 0) {
        // The command has to be sent before the topic is read: the topic is the result of handling
        // it. Reading it first, or for a window without F1, would give whatever was recorded
        // earlier, such as the topic of the previous row's window.
        SendCommand(dialog, help);
        frame += " topic " + std::to_string(LastHelpTopic());
    }
    // F2 is only looked up, never sent. In the table it belongs to the refresh tool, and the title
    // is to be checked as it stands before a refresh. The rows with "F2 -1" are those whose
    // refresh label does not mention F2, as 'Actualizar' in dlgRInversiones.
    frame += " | F2 " + std::to_string(KeyCommand(dialog, WXK_F2));
    // A report shows its rows either in a grid or in a table, and Grid() is null in the second
    // case, as for dlgMonitoreoOperaciones with "table 1030x400". One of the two must exist, since
    // the pointer is used right after without another test.
    const wxWindow* rows = report.Grid();
    if (!rows) rows = report.Table();
    const wxSize least = rows->GetMinSize();
    // Grid() is asked again because the common wxWindow pointer no longer tells which of the two
    // kinds it came from. The size is written as width x height, for example "grid 1190x400".
    return frame + " | " + (report.Grid() ? "grid " : "table ") + std::to_string(least.x) + "x" +
           std::to_string(least.y);
}

// What a row's maker hands to the test: the window under its common base class, together with its
// report frame. Both are needed because wxDialog has no Report(), so the frame must be fetched
// while the concrete class is still known.
struct Made
{
    // A raw pointer to a window just made with new. This struct does not delete it; the test
    // passes it on to a WindowPtr.
    wxDialog* dialog;
    // Borrowed from the dialog through its Report(), so it must not be deleted here nor used once
    // the dialog is gone.
    ReportDialogFrame* report;
};

// A window of the table, built on the fixed day; where it has two dates, the first is moved to the 1st.
template <class D> Made Make()
{
    // The window gets no parent. Its class must have a constructor that accepts a single null
    // pointer and a Report() that returns the frame by reference; a window without either does not
    // compile as a row. The clock and the session globals must be set before this runs, because
    // the expected titles already show the fixed day.
    auto* d = new D(nullptr);
    return {d, &d->Report()};
}
template <class D> Made MakeWithFirstDay(std::function<wxDatePickerCtrl*(D&)> first)
{
    // The picker is found by a function, because the windows do not share one way of reaching
    // their first date. It is called only after the window is complete, since the control does not
    // exist before then.
    auto* d = new D(nullptr);
    // Moving the first date to 1 November while the last stays on the fixed 16th makes the two
    // distinguishable: the title must read "DEL 01/11/2026 AL 16/11/2026". With both on the same
    // day, a title that swapped them or used one twice would still pass.
    ChooseDate(first(*d), 2026, 11, 1);
    return {d, &d->Report()};
}
template <class D> Made MakePeriod()
{
    // For windows that offer their first date picker through FechaInicial().
    return MakeWithFirstDay<D>([](D& d) { return d.FechaInicial(); });
}
template <class D> Made MakeAuthority()
{
    // For windows that keep their controls in a structure returned by Filters(), where the first
    // date picker is the member desde. Apart from that the result is the same as with
    // MakePeriod().
    return MakeWithFirstDay<D>([](D& d) { return d.Filters().desde; });
}

// One window with everything expected of it. The three expectations correspond to Frame(),
// FilterBox() and the report's Title(), and a change in how either of the two functions writes its
// result has to be carried into every row.
struct Row
{
    // Used only to name the row in failure messages; nothing is looked up by it.
    const char* name;
    // A function and not a finished window, so that nothing is built when the table is set up. The
    // window comes into being inside the test, after the fixture has fixed the day, the branch and
    // the catalogue.
    std::function<Made()> make;
    const char* frame;
    Strings filters;
    // Empty for the windows whose toolbar has no PDF tool, such as dlgRPatmir. An empty string is
    // still compared, so a window that starts to give a title fails its row.
    const char* title;
};

const std::vector<Row>& Rows()
{
    // Built once, on the first call. For a new window, take Make when its title shows no period of
    // dates, and MakePeriod or MakeAuthority when it does, according to how the class exposes its
    // first picker. dlgBalanzaGrid has two date pickers but uses Make: its title shows the
    // exercise and period, "Ejercicio 2026  Periodo 11", and not the dates.
    static const std::vector<Row> rows = {
        {"dlgCarteraVencidaGrid", Make<dlgCarteraVencidaGrid>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10015 topic 263 | F2 10007 | grid 1190x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha:'", "10009 date", "10004 ' '", "10004 ' '",
          "10004 'De la Clave:'", "10004 field", "tools 10013", "10004 '     A la Clave:'", "10004 field",
          "tools 10014", "10004 ' '", "10004 ' '", "10004 'Gestor:'", "10012 list 250", "10004 '     Clasificación:'",
          "10011 list 300", "10004 '     Producto:'", "10010 list 300"},
         "CARTERA VENCIDA DE PRESTAMOS AL 16/11/2026 - MATRIZ"},
        {"dlgRSaldosInversiones", Make<dlgRSaldosInversiones>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10014 topic 263 | F2 10007 | grid 880x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha:'", "10011 date", "10004 ' '", "10004 ' '",
          "10004 'De la Clave:'", "10004 field", "tools 10012", "10004 '     A la Clave:'", "10004 field",
          "tools 10013", "10004 ' '", "10004 ' '", "10004 'Promotor:'", "10010 list 350", "10004 '     Producto:'",
          "10009 list 300"},
         "SALDOS DE INVERSIONES AL 16/11/2026 - MATRIZ"},
        {"dlgSaldosPrestamosGrid", Make<dlgSaldosPrestamosGrid>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10017 topic 263 | F2 10007 | grid 1000x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 'Fecha Final:'", "10016 date", "10004 ' '", "10004 ' '",
          "10004 'De la Clave:'", "10004 field", "tools 10014", "10004 '     A la Clave:'", "10004 field",
          "tools 10015", "10004 ' '", "10004 ' '", "10004 'Promotor:'", "10011 list 300", "10004 'Clasificación:'",
          "10009 list 200", "10004 '     Producto:'", "10010 list 300", "10004 'Agrupar:'", "10013 check ''",
          "10004 'Empresa:'", "10012 list 300", "10004 ' '", "10004 ' '"},
         "SALDOS DE PRESTAMOS AL 16/11/2026 - MATRIZ"},
        {"dlgPrestamosAseguradora", Make<dlgPrestamosAseguradora>,
         "tools 10007 ' F2-Actualizar' 10006 ' CSV' | F1 10010 topic 263 | F2 10007 | grid 880x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '    Fecha:'", "10009 date", "10004 'Monto >=:'",
          "10004 field"},
         ""},
        {"dlgSaldosPrestamos2", Make<dlgSaldosPrestamos2>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10012 topic 263 | F2 10007 | grid 1000x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '  Fecha:'", "10009 date", "10004 ' '", "10004 ' '",
          "10004 'Producto:'", "10010 list 300", "10004 '  Estatus:'", "10011 list 200"},
         "PRESTAMOS DEL AL 16/11/2026 - MATRIZ"},
        {"dlgPrestamosGrid", MakePeriod<dlgPrestamosGrid>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10016 topic 263 | F2 10007 | grid 1000x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10009 date",
          "10004 '    Fecha Final:'", "10010 date", "10004 'De la Clave:'", "10004 field", "tools 10014",
          "10004 '     A la Clave:'", "10004 field", "tools 10015", "10004 ' '", "10004 ' '", "10004 'Promotor:'",
          "10011 list 300", "10004 '    Producto:'", "10012 list 300", "10004 '    Estatus:'", "10013 list 200"},
         "PRESTAMOS DEL  01/11/2026 AL 16/11/2026 - MATRIZ"},
        {"dlgPrestamosFinanciera", MakePeriod<dlgPrestamosFinanciera>,
         "tools 10007 ' F2-Actualizar' 10006 ' CSV' | F1 10016 topic 263 | F2 10007 | grid 950x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10009 date",
          "10004 '    Fecha Final:'", "10010 date", "10004 'De la Clave:'", "10004 field", "tools 10011",
          "10004 '     A la Clave:'", "10004 field", "tools 10012", "10004 ' '", "10004 ' '", "10004 'Promotor:'",
          "10013 list 200", "10004 '    Producto:'", "10014 list 200", "10004 '    Estatus:'", "10015 list 200"},
         ""},
        {"dlgRRiesgoComun", MakePeriod<dlgRRiesgoComun>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10011 topic 261 | F2 10007 | grid 680x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10009 date",
          "10004 '     Fecha Final:'", "10010 date"},
         "REPORTE DE RIESGO COMUN DEL 01/11/2026 AL 16/11/2026 - MATRIZ"},
        {"dlgRInversiones", MakePeriod<dlgRInversiones>,
         "tools 10007 'Actualizar' 10005 'PDF' 10006 'CSV' | F1 10016 topic 263 | F2 -1 | grid 1160x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10012 date",
          "10004 '    Fecha Final:'", "10013 date", "10004 'De la Clave:'", "10004 field", "tools 10014",
          "10004 '     A la Clave:'", "10004 field", "tools 10015", "10004 ' '", "10004 ' '", "10004 'Promotor:'",
          "10009 list 300", "10004 '    Producto:'", "10010 list 300", "10004 '    Estatus:'", "10011 list 200"},
         "INVERSIONES DEL  01/11/2026 AL 16/11/2026 - MATRIZ"},
        {"dlgBuroM", Make<dlgBuroM>,
         "tools 10007 ' F2-Actualizar' 10006 ' CSV' 10010 ' Cinta' | F1 10011 topic 533 | F2 10007 | grid 880x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 'Fecha:'", "10009 date"},
         ""},
        {"dlgBuroF", Make<dlgBuroF>,
         "tools 10007 ' F2-Actualizar' 10005 ' CSV Excel' 10010 ' Cinta' 10006 ' CSV'"
         " | F1 10011 topic 533 | F2 10007 | grid 880x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 'Fecha:'", "10009 date"},
         ""},
        {"dlgCirculoF", Make<dlgCirculoF>,
         "tools 10007 ' F2-Actualizar' 10006 ' CSV' | F1 10010 topic 533 | F2 10007 | grid 880x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 'Fecha:'", "10009 date"},
         ""},
        {"dlgTabulacionGrid", Make<dlgTabulacionGrid>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10010 topic 331 | F2 10007 | grid 900x500",
         {"10004 'Sucursal:'", "10008 list 200", "10004 ' '", "10004 ' '", "10004 'Fecha:'", "10009 date",
          "10004 '    Serie:'", "10004 field"},
         "TABULACIÓN AL 16/11/2026 - MATRIZ"},
        {"dlgEstadisticoGrid", Make<dlgEstadisticoGrid>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10010 topic 332 | F2 10007 | grid 630x450",
         {"10004 'Sucursal:'", "10008 list -1", "10004 ' '", "10004 ' '", "10004 'Fecha:'", "10009 date"},
         "ESTADISTICO DE CUENTAS AL 16/11/2026 - MATRIZ"},
        {"dlgFoliosGrid", MakePeriod<dlgFoliosGrid>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10012 topic 333 | F2 10007 | grid 1050x450",
         {"10004 'Sucursal:'", "10008 list -1", "10004 ' Fecha Inicial:'", "10010 date", "10004 ' Fecha Final:'",
          "10011 date", "10004 ' Serie:'", "10004 field", "10004 ' Estatus:'", "10009 list -1"},
         "FOLIOS DEL  01/11/2026 AL 16/11/2026 - MATRIZ"},
        {"dlgRAnaliticoMovs", MakePeriod<dlgRAnaliticoMovs>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 -1 | F2 10007 | grid 1295x300",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10009 date",
          "10004 '     Fecha Final:'", "10010 date", "10004 '     Serie:'", "10004 field"},
         "ANALITICO DE MOVIMIENTOS DEL  01/11/2026 AL 16/11/2026 - MATRIZ "},
        {"dlgRPatmir", MakePeriod<dlgRPatmir>,
         "tools 10007 ' F2-Actualizar' 10006 ' CSV' | F1 10010 topic 263 | F2 10007 | grid 880x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10009 date",
          "10004 '    Fecha Final:'", "10011 date"},
         ""},
        {"dlgCobranzaEsperada", MakePeriod<dlgCobranzaEsperada>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10017 topic 263 | F2 10007 | grid 1230x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10014 date",
          "10004 '     Fecha Final:'", "10015 date", "10004 'De la Clave:'", "10004 field", "tools 10012",
          "10004 '     A la Clave:'", "10004 field", "tools 10013", "10004 ' '", "10004 ' '", "10004 'Gestor:'",
          "10011 list 250", "10004 '     Clasificación:'", "10010 list 300", "10004 '     Producto:'",
          "10009 list 300", "10004 'Agrupar:'", "10016 check ''", "10004 'Empresa:'", "10018 list 250"},
         "COBRANZA ESPERADA DEL 01/11/2026 AL 16/11/2026 - MATRIZ"},
        {"dlgRGestion", MakePeriod<dlgRGestion>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10014 topic 263 | F2 10007 | grid 1230x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10010 date",
          "10004 '    Fecha Final:'", "10011 date", "10004 'De la Clave:'", "10004 field", "tools 10012",
          "10004 '     A la Clave:'", "10004 field", "tools 10013", "10004 ' '", "10004 ' '", "10004 'Promotor:'",
          "10009 list 300"},
         "GESTION DE COBRANZA DEL  01/11/2026 AL 16/11/2026"},
        {"dlgRecuperacionFecha", MakePeriod<dlgRecuperacionFecha>,
         "tools 10007 'F2-Actualizar' 10005 'PDF' 10006 'CSV' | F1 10015 topic 842 | F2 10007 | grid 1200x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10012 date",
          "10004 '     Fecha Final:'", "10013 date", "10004 'De la Clave:'", "10004 field", "tools 10010",
          "10004 '     A la Clave:'", "10004 field", "tools 10011", "10004 ' '", "10004 ' '", "10004 'Gestor:'",
          "10009 list 250", "10004 '     Agrupar:'", "10014 check ''", "10004 'Empresa:'", "10016 list 250"},
         "RECUPERACIÓN POR FECHA DEL 01/11/2026 AL 16/11/2026 - MATRIZ"},
        {"dlgRBonificaciones", MakePeriod<dlgRBonificaciones>,
         "tools 10007 'F2-Actualizar' 10005 'PDF' 10006 'CSV' | F1 10015 topic 842 | F2 10007 | grid 1200x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10012 date",
          "10004 '     Fecha Final:'", "10013 date", "10004 'De la Clave:'", "10004 field", "tools 10010",
          "10004 '     A la Clave:'", "10004 field", "tools 10011", "10004 ' '", "10004 ' '", "10004 'Gestor:'",
          "10009 list 250", "10004 '     Agrupar:'", "10014 check ''"},
         "REPORTE DE BONIFICACIONES DEL 01/11/2026 AL 16/11/2026 - MATRIZ"},
        {"dlgRValidacionCifras", Make<dlgRValidacionCifras>,
         "tools 10007 ' Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 -1 | F2 -1 | grid 900x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Ejercicio:'", "10004 field", "10004 '     Periodo:'",
          "10004 field"},
         "VALIDACION DE CIFRAS DEL EJERCICIO 2026 PERIODO 11 - MATRIZ"},
        {"dlgR01A0111", Make<dlgR01A0111>,
         "tools 0 ' F2-Actualizar' 1 ' PDF' 2 ' CSV' | F1 -1 | F2 0 | grid 800x600",
         {"3 '   Sucursal:'", "4 list -1", "3 '  Ejercicio:'", "3 field", "3 '  Periodo:'", "3 field"},
         "CATALOGO MINIMO AL EJERCICIO 2026 PERIODO 11 - MATRIZ"},
        {"dlgBalanceGralxEjercicioGrid", Make<dlgBalanceGralxEjercicioGrid>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10009 topic 60907 | F2 10007 | grid 900x500",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Ejercicio:'", "10004 field", "10004 '     En Miles:'",
          "10010 check ''"},
         "BALANCE x EJERCICIO 2026 - MATRIZ"},
        {"dlgEdoResultadosEj", Make<dlgEdoResultadosEj>,
         "tools 0 ' F2-Actualizar' 1 ' PDF' 2 ' CSV' | F1 7 topic 60909 | F2 0 | grid 900x500",
         {"3 'Sucursal:'", "4 list 200", "3 ' '", "3 'Ejercicio:'", "3 field", "3 ' '", "3 'En Miles:'", "6 check ''"},
         "ESTADO DE RESULTADOS x EJERCICIO 2026 - MATRIZ"},
        {"dlgBalanceGralxSucursalGrid", Make<dlgBalanceGralxSucursalGrid>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10009 topic 60908 | F2 10007 | grid 750x500",
         {"10004 ' '", "10004 'Ejercicio:'", "10004 field", "10004 '     Período:'", "10004 field",
          "10004 '     En Miles:'", "10010 check ''"},
         "BALANCE GENERAL POR SUCURSAL EJERCICIO 2026 PERIODO 11"},
        {"dlgEdoResultadosSuc", Make<dlgEdoResultadosSuc>,
         "tools 0 ' F2-Actualizar' 1 ' PDF' 2 ' CSV' | F1 6 topic 60910 | F2 0 | grid 750x500",
         {"3 ' '", "3 ' '", "3 'Ejercicio:'", "3 field", "3 ' '", "3 'Período:'", "3 field", "3 ' '", "3 'En Miles:'",
          "5 check ''"},
         "ESTADO DE RESULTADOS POR SUCURSAL EJERCICIO 2026 PERIODO 11"},
        {"dlgReporteAuxiliarMov", MakePeriod<dlgReporteAuxiliarMov>,
         "tools 10007 ' Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 -1 | F2 -1 | grid 1000x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 'Cuenta Inicial:'", "10009 list 200", "tools 10011",
          "10004 '     Cuenta Final:'", "10010 list 200", "tools 10012", "10004 '     Fecha Inicial:'", "10013 date",
          "10004 '     Fecha Final:'", "10014 date"},
         "AUXILIAR DE MOVIMIENTOS DEL 01/11/2026 AL 16/11/2026 - MATRIZ"},
        {"dlgReporteAuxiliarMovAudi", MakePeriod<dlgReporteAuxiliarMovAudi>,
         "tools 10007 ' Actualizar' 10006 ' CSV' | F1 -1 | F2 -1 | grid 1000x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 'Cuenta Inicial:'", "10009 list 200", "tools 10011",
          "10004 '     Cuenta Final:'", "10010 list 200", "tools 10012", "10004 '     Fecha Inicial:'", "10013 date",
          "10004 '     Fecha Final:'", "10014 date"},
         ""},
        {"dlgReporteDiario", MakePeriod<dlgReporteDiario>,
         "tools 10009 'F2-Actualizar' 10007 'PDF' 10008 'CSV' | F1 10012 topic 61003 | F2 10009 | grid 1140x500",
         {"10004 'Sucursal:'", "10005 list -1", "10004 ' '", "10004 ' '", "10004 ' '", "10004 ' '", "10004 ' '",
          "10004 ' '", "10004 '     Fecha Inicial:'", "10010 date", "10004 '     Fecha Final:'", "10011 date",
          "10004 '  Tipo:'", "10006 list -1", "10004 '  Serie:'", "10004 field"},
         "REPORTE DE DIARIO DEL 01/11/2026 AL 16/11/2026 - MATRIZ"},
        {"dlgRLibrodeMayor", Make<dlgRLibrodeMayor>,
         "tools 10010 'Actualizar' 10008 'PDF' 10009 'CSV' | F1 -1 | F2 -1 | grid 1120x500",
         {"10004 'Sucursal:'", "10005 list -1", "10004 ' '", "10004 ' '", "10004 ' '", "10004 ' '",
          "10004 'Ejercicio:'", "10004 field", "10004 '     Periodo Inicial:'", "10004 field",
          "10004 '     Periodo Final:'", "10004 field", "10004 'Cuenta Inicial:'", "10006 list 200", "tools 10011",
          "10004 '     Cuenta Final:'", "10007 list 200", "tools 10012"},
         "LIBRO DE MAYOR EJERCICIO 2026 DEL PERIODO 11 AL  11 - MATRIZ"},
        {"dlgBalanzaGrid", Make<dlgBalanzaGrid>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 -1 | F2 10007 | grid 900x420",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Ejercicio:'", "10004 field", "10004 '     Periodo:'",
          "10004 field", "10004 'Fecha Inicial:'", "10011 date", "10004 '     Fecha Final:'", "10012 date",
          "10010 check ' Por Fechas'", "10004 ' '"},
         "Balanza de Comprobación Ejercicio 2026  Periodo 11 - MATRIZ"},
        {"dlgROPR", MakeAuthority<dlgROPR>,
         "tools 10007 ' F2-Actualizar' 10005 ' CSV' 10006 ' LAYOUT' | F1 10011 topic 261 | F2 10007 | grid 1180x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10009 date",
          "10004 '     Fecha Final:'", "10010 date"},
         ""},
        {"dlgROPI", MakeAuthority<dlgROPI>,
         "tools 10007 ' F2-Actualizar' 10005 ' CSV' 10006 ' LAYOUT' | F1 10011 topic 261 | F2 10007 | grid 1180x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10009 date",
          "10004 '     Fecha Final:'", "10010 date"},
         ""},
        {"dlgROPP", MakeAuthority<dlgROPP>,
         "tools 10007 ' F2-Actualizar' 10005 ' CSV' 10006 ' LAYOUT' | F1 10011 topic 261 | F2 10007 | grid 1180x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10009 date",
          "10004 '     Fecha Final:'", "10010 date"},
         ""},
        {"dlgAnalisisAlertas", MakeAuthority<dlgAnalisisAlertas>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10011 topic 261 | F2 10007 | grid 980x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 '     Fecha Inicial:'", "10009 date",
          "10004 '     Fecha Final:'", "10010 date"},
         "ANALISIS DE ALERTAS DEL 01/11/2026 AL 16/11/2026 - MATRIZ"},
        {"dlgMonitoreoOperaciones", MakeAuthority<dlgMonitoreoOperaciones>,
         "tools 10008 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' 10007 ' GUARDAR'"
         " | F1 10012 topic 261 | F2 10008 | table 1030x400",
         {"10004 'Sucursal:'", "10009 list 200", "10004 '     Fecha Inicial:'", "10010 date",
          "10004 '     Fecha Final:'", "10011 date"},
         "MONITOREO DE OPERACIONES DEL 01/11/2026 AL 16/11/2026 - MATRIZ"},
        {"dlgRValorDolar", MakeAuthority<dlgRValorDolar>,
         "tools 10007 ' F2-Actualizar' 10005 ' PDF' 10006 ' CSV' | F1 10011 topic 261 | F2 10007 | grid 530x400",
         {"10004 'Sucursal:'", "10008 list 200", "10004 ' '", "10004 ' '", "10004 'Fecha Inicial:'", "10009 date",
          "10004 'Fecha Final:'", "10010 date"},
         "REPORTE DE TIPO DE CAMBIO DE DOLAR DEL 01/11/2026 AL 16/11/2026 - MATRIZ"},
    };
    // The reference stays valid until the program ends, because the vector is static.
    return rows;
}

// Adds to the report fixture a fixed day and session, the values the windows take their starting
// filters and titles from.
class ReportWindowFiltersTest : public ReportTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it prepares the database, the private directory and the branch
        // catalogue, in which the branch chosen below must be present.
        ReportTest::SetUp();
        // An early return in the base's SetUp() ends only that function, not this one. Without
        // asking again, the lines below would run for a test that is already skipped or has
        // failed.
        if (IsSkipped() || HasFatalFailure()) return;
        // Branch 1 is MATRIZ in the catalogue that UseBranches() fills, the name expected in
        // titles such as "SALDOS DE INVERSIONES AL 16/11/2026 - MATRIZ". Branch 3 has the same
        // name, so the titles alone could not tell the two apart.
        gSucursalID = 1;
        // No expected string contains this value: a series field is recorded as "field" without
        // its text. It gives the session a known series instead of one left by another test.
        gSerie = "ADM";
        // The day every expected date comes from: 16 November 2026 appears as "16/11/2026" in the
        // titles with dates and as "EJERCICIO 2026 PERIODO 11" in those by accounting period.
        // Changing it means changing these titles, and the first date set in MakeWithFirstDay()
        // should stay earlier than it.
        SetTestClock(2026, 11, 16);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown() even when SetUp() stopped early, so this may run without the
        // clock having been set. Resetting it here keeps the fixed day from reaching the tests
        // that follow in the same process.
        ResetTestClock();
        ReportTest::TearDown();
    }
};

} // namespace

// One test covers all the windows, each built, read and compared in turn. The checks are EXPECT,
// which do not end the test, so a single run reports every row that differs and not just the
// first.
TEST_F(ReportWindowFiltersTest, EachWindowsFilterBoxAndTitle)
{
    for (const Row& row : Rows()) {
        // Puts the window's name into each failure message of this pass. The checks are the same
        // lines for every row, so without it a message would not say which window failed.
        SCOPED_TRACE(row.name);
        // Declared before the macro because the assignment happens inside it, while the lines
        // after it need the result.
        Made made{nullptr, nullptr};
        NO_DIALOG(made = row.make());
        // Holds the window for the rest of this pass. The three checks use the dialog and the
        // frame borrowed from it, so they have to stay within this variable's scope.
        WindowPtr<wxDialog> window(made.dialog);
        // This check also sends the F1 command to the window, where there is one, to learn its
        // help topic.
        EXPECT_EQ(Frame(made.dialog, *made.report), row.frame);
        // The lists are compared whole: a control that is missing, added, moved or given another
        // id, caption or width fails the row.
        EXPECT_EQ(FilterBox(made.report->FilterParent()), row.filters);
        // The title is asked for without any refresh, so it must come from the filters as they
        // stand: the starting values, plus the first date where the maker moved it. Utf8() brings
        // it to the encoding of the expected text, which matters for accented titles such as
        // "TABULACIÓN AL 16/11/2026 - MATRIZ".
        EXPECT_EQ(Utf8(made.report->Title()), row.title);
    }
}
