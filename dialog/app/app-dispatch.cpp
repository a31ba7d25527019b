// The feature-change dispatch and the listener registries of the application.
#include <wx/window.h>

#include <algorithm>
#include <functional>
#include <map>

#include "printer-driver-app.h"

namespace {

// Counts a running dispatch for the length of its life, also when a callback
// throws.
class DepthScope {
public:
    // Raises the count on entry; the destructor lowers it and runs the end action only when it
    // drops to 0, so nested dispatches run it once, at the outermost end.
    DepthScope(unsigned& depth, std::function<void()> atOutermostEnd) : depth_(depth), end_(std::move(atOutermostEnd))
    {
        ++depth_;
    }
    ~DepthScope()
    {
        if (--depth_ == 0)
            end_();
    }
    // A copy would lower the shared count a second time.
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    unsigned& depth_;
    std::function<void()> end_;
};

}  // namespace

// Calls, in registration order, each field listener registered for this exact field pointer.
void PrinterDriverApp::NotifyFieldListeners(const CDTrait* field, unsigned code, unsigned argument)
{
    for (const FeatureListener& listener : fieldListeners_)
        if (listener.field == field)
            listener.callback.Invoke(code, argument);
}

void PrinterDriverApp::NotifyAvailability(const AvailabilityList& list, unsigned wholeCode, unsigned choiceCode,
                                          std::vector<std::pair<const CDTrait*, unsigned>>& codes)
{
    const AvailabilityList copy = list;
    for (const AvailabilityEntry& entry : copy) {
        if (entry.field == &EmptyCDTrait)
            continue;
        // A field without choices gets the whole-field code: a shown one gives FN_SHOW with
        // argument 0, while with choices {2, 5} each of its listeners gets FN_CHOICE_SHOW with 2,
        // then with 5.
        codes.emplace_back(entry.field, entry.choices.empty() ? wholeCode : choiceCode);
        if (entry.choices.empty()) {
            NotifyFieldListeners(entry.field, wholeCode, 0);
            continue;
        }
        for (const FeatureListener& listener : fieldListeners_)
            if (listener.field == entry.field)
                for (uint32_t choice : entry.choices)
                    listener.callback.Invoke(choiceCode, choice);
    }
}

void PrinterDriverApp::DispatchFeatureChanges(const ConstrainedDataList& changed)
{
    // Forgotten listeners are purged when the outermost dispatch ends, also by an exception, so no
    // loop below walks a registry that is being shortened.
    DepthScope depth(dispatchDepth_, [this] { PurgeForgottenListeners(); });

    AvailabilityList enabled, disabled, shown, hidden;
    // Codes per field, ORed below; kept as pairs so that the order of
    // notification never depends on addresses.
    std::vector<std::pair<const CDTrait*, unsigned>> codes;

    // Seeding comes first, so the rule evaluation starts with disabled already holding those
    // fields.
    SeedAlwaysDisabledFields(coreData_, disabled);
    EvaluateAvailabilityRules(coreData_, options_, enabled, disabled, shown, hidden);

    // Listeners hear of shown fields, then enabled ones, then value changes, then disabled and
    // hidden ones; codes keeps that same order.
    NotifyAvailability(shown, FN_SHOW, FN_CHOICE_SHOW, codes);
    NotifyAvailability(enabled, FN_ENABLE, FN_CHOICE_ENABLE, codes);
    for (const ConstrainedData& entry : changed) {
        if (entry.field == &EmptyCDTrait || entry.field == nullptr)
            continue;
        codes.emplace_back(entry.field, FN_VALUE_CHANGED);
        NotifyFieldListeners(entry.field, FN_VALUE_CHANGED, 0);
    }
    NotifyAvailability(disabled, FN_DISABLE, FN_CHOICE_DISABLE, codes);
    NotifyAvailability(hidden, FN_HIDE, FN_CHOICE_HIDE, codes);

    // A field can appear several times, so its codes are ORed: enabled and changed give FN_ENABLE
    // | FN_VALUE_CHANGED.
    std::map<const CDTrait*, unsigned> codeOf;
    for (const auto& [field, code] : codes)
        codeOf[field] |= code;
    // Each group listener is called once, after all field listeners, with the OR over its fields;
    // a field without code adds kFeatureUntouchedCode, so for {A, B} with only A enabled it gets
    // FN_ENABLE | kFeatureUntouchedCode.
    for (const FeatureListener& listener : groupListeners_) {
        if (listener.fields.empty() || !listener.callback.IsUsable())
            continue;
        unsigned code = 0;
        for (const CDTrait* field : listener.fields) {
            const auto it = codeOf.find(field);
            code |= (it == codeOf.end() || it->second == 0) ? kFeatureUntouchedCode : it->second;
        }
        listener.callback.Invoke(code, 0);
    }
}

void PrinterDriverApp::AddFieldListener(const CDTrait* field, const FeatureCallback& callback)
{
    // An unusable callback is dropped; watching its sink makes the sink's destruction end the
    // registration.
    if (!callback.IsUsable())
        return;
    FeatureListener listener;
    listener.field = field;
    listener.group = 0;
    listener.callback = callback;
    fieldListeners_.push_back(std::move(listener));
    WatchWindow(callback.GetSink());
}

void PrinterDriverApp::AddGroupListener(const FeatureFieldList& fields, const FeatureCallback& callback)
{
    if (!callback.IsUsable())
        return;
    FeatureListener listener;
    // Group listeners carry EmptyCDTrait and group 1; dispatch reads only their fields list.
    listener.field = &EmptyCDTrait;
    listener.group = 1;
    listener.fields = fields;
    listener.callback = callback;
    groupListeners_.push_back(std::move(listener));
    WatchWindow(callback.GetSink());
}

void PrinterDriverApp::AddGroupListener(const CDTrait* field, const FeatureCallback& callback)
{
    AddGroupListener(FeatureFieldList{field}, callback);
}

// ------------------------------------------------------------------ windows

// A registration ends with its window: each window that holds one is watched
// once, by one handler, whatever registries name it.
void PrinterDriverApp::WatchWindow(wxWindow* window)
{
    // Null windows are not watched, and the insert fails for a window already watched, so Bind
    // runs once per window.
    if (window == nullptr || !watchedWindows_.insert(window).second)
        return;
    window->Bind(wxEVT_DESTROY, &PrinterDriverApp::OnWatchedWindowDestroyed, this);
}

void PrinterDriverApp::OnWatchedWindowDestroyed(wxWindowDestroyEvent& event)
{
    // Skip lets the window's other destroy handlers run too.
    event.Skip();
    if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
        ForgetWindow(window);
}

void PrinterDriverApp::ForgetWindow(wxWindow* window)
{
    if (watchedWindows_.erase(window) == 0)
        return;
    // Listeners are only marked here; they leave the registries now when no dispatch runs,
    // otherwise when the outermost dispatch ends.
    for (auto* registry : {&fieldListeners_, &groupListeners_})
        for (FeatureListener& listener : *registry)
            if (listener.callback.GetSink() == window)
                listener.callback.ForgetSink();
    if (dispatchDepth_ == 0)
        PurgeForgottenListeners();
    // Localized items and length controls go at once, whether the window is their own or their
    // callback's sink.
    localizedItems_.remove_if([window](const LocalizedItem& item) {
        return item.window == window || (item.callback.IsUsable() && item.callback.sink == window) ||
               item.callback.sink == window;
    });
    unitControls_.remove_if([window](const UnitControlEntry& entry) { return entry.window == window; });
}

void PrinterDriverApp::PurgeForgottenListeners()
{
    // A listener whose callback has no sink is removed, whether ForgetSink cleared it or it never
    // had one.
    const auto forgotten = [](const FeatureListener& listener) { return listener.callback.GetSink() == nullptr; };
    fieldListeners_.remove_if(forgotten);
    groupListeners_.remove_if(forgotten);
}
