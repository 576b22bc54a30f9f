// dlgRPatmir on rpatmir, composed on the shared report frame.
#include "reports/loans/dlgRPatmir.h"
#include <tuple>
#include "common/Command.h"
#include "reports/loans/LoanReportLayout.h"

namespace {


// Grid caption and the name in the file's header, column by column; the loan's id has neither.
const std::vector<std::pair<const char*, const char*>> kColumns = {
    {"Cve_sacpyc", "CVE_SACPYC"},
    {"Cve_pa", "CVE_PA"},
    {"Id_socio", "ID_SOCIO"},
    {"Num_ide", "NUM_IDE"},
    {"Ape_nom", "APE_NOM"},
    {"fec_nac", "FEC_NAC"},
    {"Sexo", "SEXO"},
    {"Fec_ins", "FEC_INS"},
    {"Ind", "IND"},
    {"Pobox", "POBOX"},
    {"Dir_nom", "DIR_NOM"},
    {"Cve_loc", "CVE_LOC"},
    {"Nom_loc", "NOM_LOC"},
    {"Cve_mun", "CVE_MUN"},
    {"Nom_mun", "NOM_MUN"},
    {"Cve_est", "CVE_EST"},
    {"Nom_est", "NUM_EST"},
    {"Cap_req", "CAP_REQ"},
    {"Cap_acu", "CAP_ACU"},
    {"Sld_av", "SLD_AV"},
    {"Sld_dpf", "SLD_DPF"},
    {"Sld_crt", "SLD_CRT"},
    {"Sld_reg", "SLD_REG"},
    {"Fec_ini_cre", "FEC_INI_CRE"},
    {"Fec_ven_cre", "FEC_VEN_CRE"},
    {"Mto_cre", "MTO_CRE"},
    {"Fec_rem_nac", "FEC_REM_NAC"},
    {"Sld_rem_nac", "SLD_REM_NAC"},
    {"Fec_rem_int", "FEC_REM_INT"},
    {"Sld_rem_int", "SLD_REM_INT"},
    {"Fec_ini_seg_vida", "FEC_INI_SEG_VIDA"},
    {"Fec_ven_seg_vida", "FEC_VEN_SEG_VIDA"},
    {"Sum_aseg", "SUM_ASEG"},
    {"Val_prima_seg_vida", "VAL_PRIMA_SEG_VIDA"},
    {"Fec_ini_otros_seg", "FEC_INI_OTROS_SEG"},
    {"Fec_ven_otros_seg", "FEC_VEN_OTROS_SEG"},
    {"Sum_aseg_otros_seg", "SUM_ASEG_OTROS_SEG"},
    {"Val_prima_otros_seg", "VAL_PRIMA_OTROS_ASEG"},
    {"Reg_serv", "REG_SERV"},
    {"Fec_cor", "FEC_COR"},
    {"Tip_tec", "TIP_TEC"},
};
// Zero-based place of "Sexo" in kColumns, with six pairs before it. A pair inserted ahead of it
// must raise this number, or the right alignment lands on another column.
const int kSexo = 6;

} // namespace

// Declares 42 columns but shows and writes 41: the pairs of kColumns come first and the loan's id
// is added after them, so it takes index 41 and no earlier index moves.
dlgRPatmir::dlgRPatmir(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte patmir", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      PeriodReportParts(this, NoPdfLayout(10010, 263))
{
    // The final date takes 10011, as 10010 is already the help command given to NoPdfLayout.
    std::tie(m_inicial, m_final) = m_report.AddBranchDateRange(10009, 10011, "    Fecha Final:");

    CsvLayout csv;
    // Set before CaptionedColumns receives csv, so anything that call prepares in it already sees
    // the comma.
    csv.separator = ",";
    std::vector<ReportColumn> columns = CaptionedColumns(kColumns, csv);
    columns[kSexo].right = true;
    ReportColumn prestamo{"PrestamoID", 0};
    prestamo.inGrid = false; // the loan's id: kept with the row, never shown nor written
    columns.push_back(prestamo);
    // Equals the number of pairs in kColumns, so the file stops before the id at index 41; one
    // more pair there must raise this to 42.
    csv.columns = 41;
    csv.echo = false;
    m_report.SetColumns(std::move(columns));
    m_report.SetQuery([this] {
        return FormatCommand("select * from rpatmir(%i, '%s', '%s' );", m_report.BranchId(),
                             ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL);
    });
    m_report.SetCsv("patmir.csv", csv);
    m_report.Finish();
}
