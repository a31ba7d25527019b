/*
 * Runs a control's change handlers in the order they were connected, instead of the toolkit's
 * newest-first order. ConnectOrdered keeps each handler, with the data it owns, in a list per
 * event type. It connects the toolkit only once per type, to the Relay, whose OnEvent calls
 * Deliver. Deliver walks that list and lends each handler its data through the event's user data,
 * where GetControlChangeData finds it. Bind adds a field listener with a clone of the data and
 * connects the control handler with the data itself.
 */
#include "bindable.h"

#include <wx/window.h>

namespace {

// Carries a connection's data to its handler as the event's user data.
class DataHolder : public wxObject {
public:
    explicit DataHolder(ControlChangeBase* data) : data(data) {}
    ControlChangeBase* data;
};

}  // namespace

ControlChangeBase* GetControlChangeData(const wxEvent& event)
{
    // Deliver sets the user data to a DataHolder; any other user data, or none, fails the cast and
    // yields null.
    auto* holder = dynamic_cast<DataHolder*>(event.GetEventUserData());
    return holder != nullptr ? holder->data : nullptr;
}

// The one toolkit connection per event type: hands the event to the ordered
// handlers of the bindable part.
class PDVBindableBase::Relay : public wxEvtHandler {
public:
    Relay(PDVBindableBase* owner, wxEvtHandler* control) : owner_(owner), control_(control) {}
    void OnEvent(wxEvent& event) { owner_->Deliver(control_, event); }
    wxEvtHandler* Control() const { return control_; }

private:
    PDVBindableBase* owner_;
    wxEvtHandler* control_;
};

PDVBindableBase::PDVBindableBase() = default;
PDVBindableBase::~PDVBindableBase() = default;

void PDVBindableBase::ConnectOrdered(wxEvtHandler* control, wxEventType eventType, ControlHandler handler,
                                     ControlChangeBase* data, wxEvtHandler* sink)
{
    // The relay is made on the first connection of any type and keeps the control given then.
    if (!relay_)
        relay_.reset(new Relay(this, control));
    std::vector<Connection>& list = connections_[eventType];
    // Later handlers of this type only join the list, so their order stays the connection order.
    if (list.empty())
        control->Connect(wxID_ANY, eventType, wxEventHandler(Relay::OnEvent), nullptr, relay_.get());
    list.push_back(Connection{handler, std::unique_ptr<ControlChangeBase>(data), sink});
}

void PDVBindableBase::Deliver(wxEvtHandler* control, wxEvent& event)
{
    auto it = connections_.find(event.GetEventType());
    if (it == connections_.end()) {
        event.Skip();
        return;
    }
    // Restored after every handler, so the event leaves with the user data it arrived with.
    wxObject* const previous = event.m_callbackUserData;
    // A handler may connect further handlers: walk by index.
    for (size_t i = 0; i < it->second.size(); ++i) {
        Connection& connection = it->second[i];
        DataHolder holder(connection.data.get());
        event.m_callbackUserData = &holder;
        // For handlers A then B: if A does not call Skip, B never runs and the event stops here.
        event.Skip(false);
        wxEvtHandler* target = connection.sink != nullptr ? connection.sink : control;
        (target->*connection.handler)(event);
        event.m_callbackUserData = previous;
        if (!event.GetSkipped())
            return;
    }
    // Every handler skipped, so the toolkit passes the event on.
    event.Skip();
}

size_t PDVBindableBase::CountConnections(wxEventType eventType) const
{
    auto it = connections_.find(eventType);
    return it == connections_.end() ? 0 : it->second.size();
}

void PDVBindableBase::Bind(PrinterDriverApp* app, const CDTrait* field, wxWindow* sink,
                           FeatureMemberFunction featureHandler, ControlHandler controlHandler,
                           ControlChangeBase* data)
{
    // Held here so the data is deleted when no control handler takes it.
    std::unique_ptr<ControlChangeBase> owned(data);
    if (app != nullptr && featureHandler != nullptr) {
        // The registry keeps a clone of this clone.
        const FeatureCallback callback(sink, nullptr, featureHandler, owned ? owned->Clone() : nullptr);
        app->AddFieldListener(field, callback);
    }
    if (controlHandler != nullptr)
        ConnectControlHandler(controlHandler, owned.release(), nullptr);
}

void ConnectEventsInOrder(PDVBindableBase& control, const std::vector<wxEventType>& types, ControlHandler handler,
                          ControlChangeBase* data, wxEvtHandler* sink)
{
    if (handler == nullptr || types.empty()) {
        delete data;
        return;
    }
    // Each type but the last gets a clone; the last takes the original, so data has exactly one
    // owner.
    for (size_t i = 0; i + 1 < types.size(); ++i)
        control.ConnectEvent(types[i], handler, data != nullptr ? data->Clone() : nullptr, sink);
    control.ConnectEvent(types.back(), handler, data, sink);
}
