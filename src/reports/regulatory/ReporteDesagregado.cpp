// The disaggregated regulatory reports' shared window.
#include "reports/regulatory/ReporteDesagregado.h"

// Puts six fixed columns ahead of the caller's own and hands the joined list to BuildAnalitico,
// which builds the whole window. Order matters because the columns are read by position: the
// caller's first one falls at index 6, counted from zero. A caller with four columns of its own
// gets ten.
std::pair<wxTextCtrl*, wxTextCtrl*> BuildDesagregado(ReportDialogFrame& report,
                                                     const std::vector<std::pair<const char*, const char*>>& own,
                                                     const char* function, const wxString& csvFile)
{
    std::vector<std::pair<const char*, const char*>> columns = {
        {"Periodo", "PERIODO"},
        {"Clave de la federacion", "CLAVE DE LA FEDERACION"},
        {"Clave de la entidad", "CLAVE DE LA ENTIDAD"},
        {"Clave de nivel de la entidad", "CLAVE DE NIVEL DE LA ENTIDAD"},
        {"SubReporte", "SUBREPORTE"},
        {"Numero de secuencia", "NUMERO DE SECUENCIA"}};
    columns.insert(columns.end(), own.begin(), own.end());
    return BuildAnalitico(report, columns, function, csvFile);
}
