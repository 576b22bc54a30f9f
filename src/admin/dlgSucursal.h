// dlgSucursal: the "Sucursal" window, which creates a branch or changes one: its name and address (the
// linked Estado, Municipio and Colonia lists with the C.P.), its officers, rates and legends, and its
// connection and password parameters, on four tabs.
#pragma once
#include "clients/AddressBlock.h"
#include "model/cSucursal.h"
#include <map>
#include <memory>
#include <string>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgSucursal : public wxDialog
{
public:
    // position: the branch's place in CatalogoSucursales in key order (the list's row); -1, or a place no
    // branch stands at, opens an empty form for a new branch.
    dlgSucursal(wxWindow *parent, int position);
    ~dlgSucursal() override;

    const cSucursal &Record() const { return m_sucursal; }
    AddressBlock &Address() { return *m_address; }
    // The text field of a caption as the window shows it (UTF-8, "Nombre:", "Tasa IVA %:", ...); nullptr for
    // a caption without one.
    wxTextCtrl *Text(const char *caption) const;
    wxOwnerDrawnComboBox *Region() const { return m_region; }
    wxCheckBox *Estatus() const { return m_estatus; }
    wxCheckBox *Centralizado() const { return m_centralizado; }
    wxNotebook *Tabs() const { return m_tabs; }

private:
    void BuildLayout();
    void ShowRecord();
    void TakeRecord();
    std::string Upper(const char *caption) const;

    void OnGuardar(wxCommandEvent &event);
    void OnAyuda(wxCommandEvent &event);
    void OnRegion(wxCommandEvent &event);

    cSucursal m_sucursal;
    std::unique_ptr<AddressBlock> m_address;
    std::map<std::string, wxTextCtrl *> m_texts;
    wxOwnerDrawnComboBox *m_region = nullptr;
    wxCheckBox *m_estatus = nullptr;
    wxCheckBox *m_centralizado = nullptr;
    wxNotebook *m_tabs = nullptr;
};
