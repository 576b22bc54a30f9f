// Header cell events of wxAdvTable and the event-table macros for them.
#pragma once
#include <wx/event.h>

// Declares the event that header cells of the table send, its six event types and the macros that
// bind handlers to them in a static event table. The sender fills the public fields after
// construction, and a handler reads them from the event it receives by reference. The event types
// are defined in wxAdvTableInput.cpp.
class wxAdvHdrCell;

// A notify event: travels to the parent window and can be vetoed (no sender acts on the veto).
class wxAdvHdrCellEvent : public wxNotifyEvent
{
public:
    wxAdvHdrCellEvent(wxEventType type = wxEVT_NULL, int id = 0)
        : wxNotifyEvent(type, id), m_cell(nullptr), m_x(-1), m_y(-1), m_control(false), m_shift(false),
          m_alt(false), m_meta(false)
    {
    }
    // Queued events are cloned by wxWidgets; the copy points to the same header cell, so that cell
    // must still exist when a queued copy is handled.
    wxEvent* Clone() const override { return new wxAdvHdrCellEvent(*this); }

    wxAdvHdrCell* GetCell() const { return m_cell; }

    wxAdvHdrCell* m_cell;
    // Mouse position in window coordinates, without the scroll offset; -1 until the sender sets
    // it.
    int m_x;
    int m_y;
    bool m_control;
    bool m_shift;
    bool m_alt;
    bool m_meta;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxAdvHdrCellEvent);
};

wxDECLARE_EVENT(wxEVT_ADVTABLE_HDR_LEFT_CLICK, wxAdvHdrCellEvent);
wxDECLARE_EVENT(wxEVT_ADVTABLE_HDR_RIGHT_CLICK, wxAdvHdrCellEvent);
wxDECLARE_EVENT(wxEVT_ADVTABLE_HDR_LEFT_DCLICK, wxAdvHdrCellEvent);
wxDECLARE_EVENT(wxEVT_ADVTABLE_HDR_RIGHT_DCLICK, wxAdvHdrCellEvent);
wxDECLARE_EVENT(wxEVT_ADVTABLE_HDR_RESIZED, wxAdvHdrCellEvent);
wxDECLARE_EVENT(wxEVT_ADVTABLE_HDR_SORT, wxAdvHdrCellEvent);

typedef void (wxEvtHandler::*wxAdvHdrCellEventFunction)(wxAdvHdrCellEvent&);
// The cast makes the compiler reject a handler whose signature does not take a wxAdvHdrCellEvent
// reference.
#define wxAdvHdrCellEventHandler(func) wxEVENT_HANDLER_CAST(wxAdvHdrCellEventFunction, func)

#define EVT_ADVTABLE_HDR_LEFT_CLICK(id, fn) wx__DECLARE_EVT1(wxEVT_ADVTABLE_HDR_LEFT_CLICK, id, wxAdvHdrCellEventHandler(fn))
#define EVT_ADVTABLE_HDR_RIGHT_CLICK(id, fn) wx__DECLARE_EVT1(wxEVT_ADVTABLE_HDR_RIGHT_CLICK, id, wxAdvHdrCellEventHandler(fn))
#define EVT_ADVTABLE_HDR_LEFT_DCLICK(id, fn) wx__DECLARE_EVT1(wxEVT_ADVTABLE_HDR_LEFT_DCLICK, id, wxAdvHdrCellEventHandler(fn))
#define EVT_ADVTABLE_HDR_RIGHT_DCLICK(id, fn) wx__DECLARE_EVT1(wxEVT_ADVTABLE_HDR_RIGHT_DCLICK, id, wxAdvHdrCellEventHandler(fn))
#define EVT_ADVTABLE_HDR_RESIZED(id, fn) wx__DECLARE_EVT1(wxEVT_ADVTABLE_HDR_RESIZED, id, wxAdvHdrCellEventHandler(fn))
#define EVT_ADVTABLE_HDR_SORT(id, fn) wx__DECLARE_EVT1(wxEVT_ADVTABLE_HDR_SORT, id, wxAdvHdrCellEventHandler(fn))
