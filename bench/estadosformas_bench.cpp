// The statements filled into printed forms ("Cambios en el Capital", "Origen - Aplicación", "Razones
// Financieras") on the ledger of the trial-balance bench: 1,000,000 journal lines more in 2027. Each window's
// "PDF" for June 2027 of the head office and of all branches, with a stand-in for pdftk that only writes its
// output, against its function alone; then one real run of pdftk per form, timed apart (the fill itself).
// Goal: each command within 1.2x of its function. Needs the test cluster's environment and a display (see
// BenchSupport.h).
#include "BenchSupport.h"
#include "LedgerBenchData.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "reports/financial/dlgCambiosCapital.h"
#include "reports/financial/dlgOrigenAplicacion.h"
#include "reports/financial/dlgRazonesFinancieras.h"
#include "support/DialogInput.h"
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include <wx/filefn.h>

namespace {

const int kRuns = 7;

struct Form
{
    wxDialog* dialog;
    const FormReportControls* controls;
    const char *what, *function, *output;
};

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("estadosformas_bench", "zelvo_bench_estadosformas");
    int exitCode = 0;
    if (!StartLedgerBench(b, argc, argv, "1,000,000 journal lines in 2027", 41667, 1, &exitCode)) return exitCode;
    const bench::WorkFolder folder("estadosformas-bench");
    b.QuietEcho("echo.log");
    const long long lines = b.AdminCount("select count(*) from movipoliza");

    auto* capital = new dlgCambiosCapital(nullptr);
    auto* origen = new dlgOrigenAplicacion(nullptr);
    auto* razones = new dlgRazonesFinancieras(nullptr);
    const Form forms[] = {
        {capital, &capital->Controls(), "Cambios en el Capital", "rcambioscapital", "cambioscapitalf.pdf"},
        {origen, &origen->Controls(), "Origen - Aplicacion", "rorigen_aplicacion", "origenaplicacionf.pdf"},
        {razones, &razones->Controls(), "Razones Financieras", "rrazones", "razonesfinancierasf.pdf"}};

    // pdftk left out: only its output is written.
    SetRunExternalProgramHook([](const std::vector<wxString>& argv) {
        for (size_t i = 0; i + 1 < argv.size(); ++i)
            if (argv[i] == "output")
                wxFFile(argv[i + 1], "wb").Write(std::string("%PDF-1.4\n"));
        return 0;
    });
    std::vector<bench::Figures> figures;
    bool produced = true;
    for (const char* branch : {"MATRIZ", "<CONSOLIDADO>"}) {
        const int id = branch[0] == '<' ? 0 : 1;
        for (const Form& f : forms) {
            ShowChoiceText(f.controls->sucursal, branch);
            f.controls->ejercicio->ChangeValue("2027");
            f.controls->periodo->ChangeValue("6");
            const std::string call =
                std::string("SELECT * FROM ") + f.function + "(" + std::to_string(id) + ",2027,6,0);";
            bench::Bench::Run(call); // the server's caches and plans warmed once
            figures.push_back(b.Measure(kRuns, std::string(f.what) + ", 06/2027, " + (id ? "head office" : "all"), call,
                                        [&f, &produced] {
                                            SendCommand(f.dialog, kFormReportPdfId);
                                            const bool made = wxFileExists(f.output);
                                            produced = produced && made;
                                            return made ? 1 : 0;
                                        }));
        }
    }
    SetRunExternalProgramHook(nullptr);

    // The real pdftk on each form, once, with the head office's June: the command's time less its function's.
    std::vector<std::pair<std::string, double>> pdftk;
    for (const Form& f : forms) {
        ShowChoiceText(f.controls->sucursal, "MATRIZ");
        const std::string call = std::string("SELECT * FROM ") + f.function + "(1,2027,6,0);";
        auto start = std::chrono::steady_clock::now();
        bench::Bench::Run(call);
        const double alone = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        SendCommand(f.dialog, kFormReportPdfId);
        const double command = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        produced = produced && wxFileExists(f.output);
        pdftk.emplace_back(f.what, command - alone);
    }
    for (wxDialog* d :
         {static_cast<wxDialog*>(capital), static_cast<wxDialog*>(origen), static_cast<wxDialog*>(razones)})
        d->Destroy();
    bench::Bench::DrainEvents();

    std::printf("Journal lines: %lld; commands with a stand-in for pdftk\n", lines);
    bench::PrintFigures(kRuns, figures);
    for (const auto& [what, seconds] : pdftk)
        std::printf("  %-28s pdftk's own run %8.2f ms\n", what.c_str(), seconds * 1000);
    if (!produced)
        std::fprintf(stderr, "estadosformas_bench: a command did not produce its form\n");
    return b.End(!produced || lines < 1000000 ? 1 : 0);
}
