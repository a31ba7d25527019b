// The setters of the input slot and of the Auto and bypass trays' media. Only
// the input slot's rows read the installed options (the large capacity tray
// byte); every setter hands them on.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-input-slot.def"

// The input-slot setters running on this thread, innermost first.
struct InputSlotCall {
    const PDCoreData* record;
    unsigned char value;
    const InputSlotCall* outer;
};
thread_local const InputSlotCall* t_inputSlotCalls = nullptr;

// Whether an input-slot setter for the same record and the same value is
// still running further out.
bool RepeatsARunningCall(const PDCoreData& record, unsigned char value)
{
    for (const InputSlotCall* call = t_inputSlotCalls; call != nullptr; call = call->outer) {
        if (call->record == &record && call->value == value)
            return true;
    }
    return false;
}

// Keeps one call on the list for the length of its life.
class InputSlotCallScope {
public:
    InputSlotCallScope(const PDCoreData& record, unsigned char value) : m_call{&record, value, t_inputSlotCalls}
    {
        t_inputSlotCalls = &m_call;
    }
    ~InputSlotCallScope() { t_inputSlotCalls = m_call.outer; }
    InputSlotCallScope(const InputSlotCallScope&) = delete;
    InputSlotCallScope& operator=(const InputSlotCallScope&) = delete;

private:
    InputSlotCall m_call;
};

}  // namespace

// The page-size check moves a custom sheet from Auto to Tray1, the media
// check moves paper that a finishing refuses from Tray1 back to Auto, and
// both run again inside the tray's setter: when no target size lets the
// sheet pass, the two would hand the tray back and forth without end. A
// setter that finds the same tray being set further out on the same record
// therefore only stores and records it; the outer call runs the rules.
template <>
void ConstrainedSetEx<tCDInputSlot>(PDCoreData& record, tCDInputSlot::tConstParameter value,
                                    const CDTrait& initiator, ConstrainedDataList* changed,
                                    const PDInstallableOptions* options)
{
    if (RepeatsARunningCall(record, static_cast<unsigned char>(value))) {
        PDConstrainedSetDepthScope depth;
        PDConstrainedStore<tCDInputSlot>(record, value, changed);
        return;
    }
    InputSlotCallScope call(record, static_cast<unsigned char>(value));
    PDRunSetter<tCDInputSlot>(record, value, initiator, changed, options, kRules_InputSlot);
}

PD_DEFINE_SETTER(MediaTypeAuto)
PD_DEFINE_SETTER(MediaWeightAuto)
PD_DEFINE_SETTER(MediaTypeMBT)
PD_DEFINE_SETTER(MediaWeightMBT)
