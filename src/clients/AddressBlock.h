// AddressBlock: the linked address lists of a record: Estado and Municipio and, where the record has them,
// Colonia (with its C.P.) and Localidad. The user picks; the block writes the catalogue ids into the record.
//
// The Estado and Municipio lists hold their maps in key order and are read by position; they never sort.
// The Colonia and Localidad lists keep their names in ascending text order (a shared name in id order), each
// item holding its entry's id, and are read by that id: two colonias of one name are two choices.
// The municipio, colonia and localidad maps are process-wide and hold the children of one parent at a time.
//
// The window that holds the block binds each list's selection event to a handler of its own that passes the
// chosen position on (OnEstado, ...), and calls ShowRecord (or its four steps) to open a stored record.
#pragma once
#include <cstdint>
#include <wx/defs.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

// The record fields the block writes: pointers into the edited record, which outlives the block; nullptr for
// a field the record lacks (a place of birth has an estado and a municipio only).
struct AddressFields
{
    int32_t* estadoId = nullptr;
    int32_t* municipioId = nullptr;
    int32_t* coloniaId = nullptr;
    int32_t* localidadId = nullptr;
    int32_t* codigoPostal = nullptr;
    unsigned char* modified = nullptr;
};

// The fields of a record that has an estado, a municipio, a colonia, a C.P. and a modified byte.
template <class Record> AddressFields AddressFieldsOf(Record& record)
{
    AddressFields fields;
    fields.estadoId = &record.EstadoID;
    fields.municipioId = &record.MunicipioID;
    fields.coloniaId = &record.ColoniaID;
    fields.codigoPostal = &record.CodigoPostal;
    fields.modified = &record.Modified;
    return fields;
}

// The control ids of the lists; wxID_NONE for a list the block has not.
struct AddressListIds
{
    int estado = wxID_NONE;
    int municipio = wxID_NONE;
    int colonia = wxID_NONE;
    int localidad = wxID_NONE;
};

class AddressBlock
{
public:
    // How a choice finds its catalogue entry.
    enum class Resolve
    {
        // Reloads the map it resolves against for the parent the record holds first: other windows, and the
        // other block of the same window, reload the same maps (the client files).
        Reloading,
        // Resolves against the maps as the lists were last filled (the beneficiary and the company editor).
        LastFilled,
    };
    // What a choice does to the ids below it.
    enum class LowerIds
    {
        Cleared, // an estado choice sets the municipio, colonia and localidad ids to 0; a municipio choice the
                 // colonia and localidad ids
        Kept,    // they keep their values until chosen again (the guarantor editor)
        // As Cleared, and the C.P. goes with the colonia (the record's and the "C.P.:" field's), so a save
        // asks for the colonia again instead of keeping another place's postal code (the branch editor).
        ClearedWithPostalCode,
    };

    // Creates the lists over parent, in this order: Colonia (400 pixels), Localidad (300), Municipio (400),
    // Estado (300), all yellow. The Estado list holds every estado of CatalogoEstados; the others are empty.
    AddressBlock(wxWindow* parent, const AddressListIds& ids, const AddressFields& fields,
                 Resolve resolve = Resolve::Reloading, LowerIds lower = LowerIds::Cleared);
    AddressBlock(const AddressBlock&) = delete;
    AddressBlock& operator=(const AddressBlock&) = delete;

    // The "C.P.:" field, made by the window (its look and whether the user types into it differ): a colonia
    // choice and ShowColonia write the C.P. into it as "%li".
    void SetCodigoPostalField(wxTextCtrl* field) { m_codigoPostal = field; }

    // The choices, given the position the selection event carries. Each echoes the position first; a position
    // past the end of its map or list, or an id the map no longer has, ends it without any change. A choice
    // that resolves sets the modified byte even when the id stays the same.
    void OnEstado(int position);
    void OnMunicipio(int position);
    void OnColonia(int position);
    void OnLocalidad(int position);
    // Binds the selections of the lists the block has, on window, to the choices above (for a window whose
    // event table does not name them).
    void BindChoices(wxWindow* window);

    // Positions the lists on the record's ids, running the loaders and no handler. An id its map lacks leaves
    // that list's text empty, and the lists below are still filled from the record's own ids. Afterwards the
    // municipio, colonia and localidad maps hold the children of the record's estado and municipio.
    void ShowRecord();
    // Its steps, for windows that echo between them: the Estado text; the Municipio list refilled in key
    // order with its text; the Colonia list refilled from CatalogoColonias with the record's entry selected
    // and the C.P.; the Localidad list likewise.
    void ShowEstado();
    void ShowMunicipio();
    void ShowColonia();
    void ShowLocalidad();

    wxOwnerDrawnComboBox* Estado() const { return m_estado; }
    wxOwnerDrawnComboBox* Municipio() const { return m_municipio; }
    wxOwnerDrawnComboBox* Colonia() const { return m_colonia; }
    wxOwnerDrawnComboBox* Localidad() const { return m_localidad; }
    wxTextCtrl* CodigoPostal() const { return m_codigoPostal; }

private:
    void FillMunicipios();
    void ClearList(wxOwnerDrawnComboBox* list, int32_t* id);
    void Store(int32_t* field, int32_t value);
    void MarkModified();

    AddressFields m_fields;
    Resolve m_resolve;
    LowerIds m_lower;
    wxOwnerDrawnComboBox* m_colonia = nullptr;
    wxOwnerDrawnComboBox* m_localidad = nullptr;
    wxOwnerDrawnComboBox* m_municipio = nullptr;
    wxOwnerDrawnComboBox* m_estado = nullptr;
    wxTextCtrl* m_codigoPostal = nullptr;
};
