// dlgRLibrodeMayor: the "Libro de mayor" window: for a branch (or all), a fiscal year's range of periods and a
// range of accounts, each account's charges, credits and balance and the year's accumulated charges and
// credits, as the database formats them, with "librodemayor.pdf" and "librodemayor.csv".
#pragma once
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgRLibrodeMayor : public wxDialog, public ReportWindowParts
{
public:
    explicit dlgRLibrodeMayor(wxWindow* parent);

    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* PeriodoInicial() const { return m_periodoInicial; }
    wxTextCtrl* PeriodoFinal() const { return m_periodoFinal; }
    wxOwnerDrawnComboBox* CuentaInicial() const { return m_cuentaInicial; }
    wxOwnerDrawnComboBox* CuentaFinal() const { return m_cuentaFinal; }

    static constexpr int kActualizar = 10010;
    static constexpr int kPdf = 10008;
    static constexpr int kCsv = 10009;
    static constexpr int kCuentaInicial = 10006;
    static constexpr int kCuentaFinal = 10007;
    static constexpr int kBuscarInicial = 10011;
    static constexpr int kBuscarFinal = 10012;

private:
    std::string Query() const;
    wxString Title() const;

    wxTextCtrl* m_ejercicio;
    wxTextCtrl* m_periodoInicial;
    wxTextCtrl* m_periodoFinal;
    wxOwnerDrawnComboBox* m_cuentaInicial;
    wxOwnerDrawnComboBox* m_cuentaFinal;
};
