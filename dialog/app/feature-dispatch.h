// The feature-change dispatch of the settings dialog: the notification codes,
// the callbacks that controls, captions and previews register, and the
// registry entries of localized texts and length controls.
//
// Every change of a feature reaches the windows through
// PrinterDriverApp::DispatchFeatureChanges (printer-driver-app.h); no window
// writes another one.
#pragma once

#include <wx/string.h>

#include <list>
#include <memory>

#include "record.h"

class wxWindow;
class PrinterDriverApp;

// The code handed to a listener. The choice codes carry the choice value as
// argument, the others 0. A listener of several fields receives the OR of
// the codes of its fields.
enum eFeatureNotification : unsigned {
    FN_VALUE_CHANGED = 1,
    FN_CHOICE_DISABLE = 16,
    FN_DISABLE = 32,
    FN_CHOICE_ENABLE = 64,
    FN_ENABLE = 128,
    FN_CHOICE_SHOW = 256,
    FN_SHOW = 512,
    FN_CHOICE_HIDE = 1024,
    FN_HIDE = 2048,
};

// What a group listener receives for a field that no step of a dispatch
// named: shown and enabled.
constexpr unsigned kFeatureUntouchedCode = FN_SHOW | FN_ENABLE;

// The data a callback carries (typically the bound field and the
// application). A registry keeps its own copy, made with Clone.
class ControlChangeBase {
public:
    virtual ~ControlChangeBase() = default;
    virtual ControlChangeBase* Clone() const = 0;
    // Whether other carries the same data: a registration made again with
    // fresh but equal data then replaces the one before. Only the object
    // itself, unless a kind of data compares its contents.
    virtual bool SameAs(const ControlChangeBase& other) const { return this == &other; }
};

// Called as function(sink, data, code, argument).
typedef void (*FeatureFunction)(wxWindow* sink, ControlChangeBase* data, unsigned code, unsigned argument);
// Called on the sink as (data, code, argument); a member function of a class
// derived from wxWindow, converted with FeatureCallback::Member.
typedef void (wxWindow::*FeatureMemberFunction)(ControlChangeBase* data, unsigned code, unsigned argument);

// One registered reaction: the sink window it belongs to, a plain function
// and/or a member function of the sink, and the data it owns.
class FeatureCallback {
public:
    FeatureCallback() = default;
    // Takes ownership of data.
    FeatureCallback(wxWindow* sink, FeatureFunction function, FeatureMemberFunction member, ControlChangeBase* data)
        : sink_(sink), function_(function), member_(member), data_(data)
    {
    }
    // A callback on a member function of the sink's own class.
    template <typename Sink>
    static FeatureCallback Member(Sink* sink, void (Sink::*member)(ControlChangeBase*, unsigned, unsigned),
                                  ControlChangeBase* data)
    {
        return FeatureCallback(sink, nullptr, static_cast<FeatureMemberFunction>(member), data);
    }

    // Copies clone the data.
    FeatureCallback(const FeatureCallback& other);
    FeatureCallback& operator=(const FeatureCallback& other);
    FeatureCallback(FeatureCallback&&) = default;
    FeatureCallback& operator=(FeatureCallback&&) = default;

    wxWindow* GetSink() const { return sink_; }
    FeatureFunction GetFunction() const { return function_; }
    FeatureMemberFunction GetMember() const { return member_; }
    ControlChangeBase* GetData() const { return data_.get(); }

    // A sink, a function or member function, and a sink not being deleted.
    bool IsUsable() const;
    // Calls the function, then the member function; nothing unless usable.
    void Invoke(unsigned code, unsigned argument) const;

    // The registry's hold on a sink that was destroyed.
    void ForgetSink() { sink_ = nullptr; }

private:
    wxWindow* sink_ = nullptr;
    FeatureFunction function_ = nullptr;
    FeatureMemberFunction member_ = nullptr;
    std::unique_ptr<ControlChangeBase> data_;
};

// An entry of the field and group listener registries.
struct FeatureListener {
    const CDTrait* field = &EmptyCDTrait;   // EmptyCDTrait in a listener of several fields
    unsigned group = 0;                      // 1 for a listener of several fields
    std::list<const CDTrait*> fields;        // the watched fields of a group listener
    FeatureCallback callback;
};

// A list of field addresses.
typedef std::list<const CDTrait*> FeatureFieldList;

// The text callback of a localized item: function(text, data), or on the
// sink (text, data).
typedef void (*LocalizedTextFunction)(const wxString& text, ControlChangeBase* data);
typedef void (wxWindow::*LocalizedTextMember)(const wxString& text, ControlChangeBase* data);

struct LocalizedTextCallback {
    wxWindow* sink = nullptr;
    LocalizedTextFunction function = nullptr;
    LocalizedTextMember member = nullptr;
    std::shared_ptr<ControlChangeBase> data;

    bool IsUsable() const;
    void Invoke(const wxString& text) const;
};

// An entry of the localized-item registry: something whose text follows the
// dialog language.
struct LocalizedItem {
    enum Kind : int { WindowLabel = 0, TextCallback = 1, ListColumn = 2, ListNewRowText = 3 };
    int kind = WindowLabel;
    wxWindow* window = nullptr;   // kinds 0, 2, 3
    int index = -1;               // kind 2: the column
    LocalizedTextCallback callback;   // kind 1
    unsigned textId = 0;

    bool IsUsable() const;
};

// A length control that follows the measuring unit. The window implements
// UnitControl (unit-control.h).
struct UnitControlEntry {
    unsigned unitShown = 0;   // 0 centimetres, 1 inches
    unsigned scale = 1;
    unsigned metricCaptionId = 0;
    int metricMin = 0;
    int metricMax = 0;
    int metricStep = 0;
    unsigned inchCaptionId = 0;
    int inchMin = 0;
    int inchMax = 0;
    int inchStep = 0;
    wxWindow* window = nullptr;
};

// Appends the fields of record that change the page geometry of the
// previews, in a fixed order.
void GetPageGeometryFields(const PDCoreData& record, FeatureFieldList& fields);
