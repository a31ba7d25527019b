// The binding of a control to one field of the application's settings
// record, in both directions:
//   control to record  the control's change handler turns the new state into
//                      a value and hands it to SetFeatureValue<T>;
//   record to control  the control is a listener of the field with the
//                      application's dispatch and follows what it is told.
//
// Every bindable control derives first from its toolkit control and second
// from PDVBindable<itself>. The toolkit calls the dynamic handlers of a
// window newest first; a control's own change handlers must run in the order
// they were connected (an earlier one that does not skip hides the later
// ones), so the bindable part keeps them in an ordered list of its own and
// connects one relay per event type with the toolkit.
#pragma once

#include <wx/event.h>

#include <map>
#include <memory>
#include <vector>

#include "feature-dispatch.h"
#include "printer-driver-app.h"

class PDVBindableBase;

// The binding data of a feature type: the bound field of the application's
// record and the application.
template <typename T>
class Data4OnFeatureChange : public ControlChangeBase {
public:
    Data4OnFeatureChange(T* field, PrinterDriverApp* app) : field(field), app(app) {}
    ControlChangeBase* Clone() const override { return new Data4OnFeatureChange<T>(field, app); }

    T* field;
    PrinterDriverApp* app;
};

// The binding data that a change handler finds in its event: the data that
// was connected with the handler, or null.
ControlChangeBase* GetControlChangeData(const wxEvent& event);

template <typename D>
D* GetControlChangeDataAs(const wxEvent& event)
{
    return dynamic_cast<D*>(GetControlChangeData(event));
}

// A member function of a control that takes the toolkit event (of the
// event's own class).
typedef void (wxEvtHandler::*ControlHandler)(wxEvent&);

template <typename Class>
ControlHandler AsControlHandler(void (Class::*handler)(wxEvent&))
{
    return static_cast<ControlHandler>(handler);
}

class PDVBindableBase {
public:
    PDVBindableBase();
    virtual ~PDVBindableBase();
    PDVBindableBase(const PDVBindableBase&) = delete;
    PDVBindableBase& operator=(const PDVBindableBase&) = delete;

    // One connection of eventType to handler (run on sink, or on the control
    // when sink is null) with data as its user data; runs after the handlers
    // connected before it. Takes ownership of data.
    virtual void ConnectEvent(wxEventType eventType, ControlHandler handler, ControlChangeBase* data,
                              wxEvtHandler* sink) = 0;
    // Connects the control's own change event(s) to handler; with a null
    // handler the data is deleted. Takes ownership of data.
    virtual void ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink) = 0;
    // Registers sink's featureHandler as a listener of field (when app and
    // the handler are given; the registry keeps a clone of data) and
    // connects controlHandler (when given) with data itself. Takes ownership
    // of data.
    virtual void Bind(PrinterDriverApp* app, const CDTrait* field, wxWindow* sink,
                      FeatureMemberFunction featureHandler, ControlHandler controlHandler,
                      ControlChangeBase* data);

    // How many handlers are connected for eventType (for the tests).
    size_t CountConnections(wxEventType eventType) const;

protected:
    // The common body of ConnectEvent on the control window.
    void ConnectOrdered(wxEvtHandler* control, wxEventType eventType, ControlHandler handler,
                        ControlChangeBase* data, wxEvtHandler* sink);

private:
    class Relay;
    struct Connection {
        ControlHandler handler;
        std::unique_ptr<ControlChangeBase> data;
        wxEvtHandler* sink;
    };
    void Deliver(wxEvtHandler* control, wxEvent& event);

    std::unique_ptr<Relay> relay_;
    std::map<wxEventType, std::vector<Connection>> connections_;
};

template <typename T>
class PDVBindable : public PDVBindableBase {
public:
    void ConnectEvent(wxEventType eventType, ControlHandler handler, ControlChangeBase* data,
                      wxEvtHandler* sink) override
    {
        T* control = dynamic_cast<T*>(this);
        if (control == nullptr || handler == nullptr) {
            delete data;
            return;
        }
        ConnectOrdered(control, eventType, handler, data, sink);
    }
};

// Connects the same handler to several events: every one but the last gets
// a clone of data, the last the data itself. Deletes data for a null handler.
void ConnectEventsInOrder(PDVBindableBase& control, const std::vector<wxEventType>& types, ControlHandler handler,
                          ControlChangeBase* data, wxEvtHandler* sink);

// Reads a field as a plain number (choice index or the big-endian number).
template <typename T>
unsigned long FieldNumber(const T& field)
{
    if constexpr (T::kKind == PDFieldKind::Choice)
        return field.value;
    else
        return static_cast<unsigned long>(field.Get());
}
