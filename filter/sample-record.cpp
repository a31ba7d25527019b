/*
 * Builds sample records from "Feature=Value" texts. ApplySampleSetting splits the text, finds the
 * field by name in kPDFields and then the engine setter for that field. It converts the value by
 * the field's kind: a choice name becomes its index, a decimal number is range-checked, and a text
 * is passed through as a pointer. The value then goes to the setter. MakeSampleRecord starts from
 * the defaults and applies each setting in order, stopping at the first one that fails.
 */
#include "sample-record.h"

#include <cstring>

#include "descriptors.h"
#include "record-defaults.h"
#include "value.h"

const std::vector<std::string> kSampleJobSettings = {
    "Layout=Booklet",
    "Fold=MultiCenterFold",
    "Stitch=True",
    "InputSlot=Tray2",
};

namespace {

const PDFieldInfo* FindField(const std::string& name)
{
    for (const PDFieldInfo& field : kPDFields)
        if (name == field.name)
            return &field;
    return nullptr;
}

// The choice index of an internal choice name; -1 when there is none.
int FindChoice(const PDLFeature& descriptor, const std::string& name)
{
    // The loop is bounded by both count and PDL_MAX_CHOICES, so a count larger than the array is
    // never followed; entries with a null name are skipped.
    for (unsigned i = 0; i < descriptor.count && i < PDL_MAX_CHOICES; ++i)
        if (descriptor.choices[i].name != nullptr && name == descriptor.choices[i].name)
            return static_cast<int>(i);
    return -1;
}

// Whether value fits a field of kind.
bool Fits(PDFieldKind kind, long long value)
{
    switch (kind) {
    case PDFieldKind::U8:
        return value >= 0 && value <= 0xFF;
    case PDFieldKind::U16:
        return value >= 0 && value <= 0xFFFF;
    case PDFieldKind::U32:
    case PDFieldKind::FormId:
        // FormId values are checked against the same unsigned 32-bit range as U32.
        return value >= 0 && value <= 0xFFFFFFFFll;
    case PDFieldKind::I32:
        // I32 accepts -2147483648 to 2147483647, so 3000000000 does not fit.
        return value >= -0x80000000ll && value <= 0x7FFFFFFFll;
    default:
        // Kinds with no numeric range here fail; choices, texts and lists are handled before Fits
        // is called.
        return false;
    }
}

}  // namespace

bool ApplySampleSetting(PDCoreData& record, const std::string& assignment, ConstrainedDataList* changed,
                        std::string& error)
{
    const size_t equals = assignment.find('=');
    // A leading '=' (empty name) is rejected, but "Layout=" passes with an empty value.
    if (equals == std::string::npos || equals == 0) {
        error = "not Feature=Value: " + assignment;
        return false;
    }
    const std::string name = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    const PDFieldInfo* field = FindField(name);
    if (field == nullptr) {
        error = "no such feature: " + name;
        return false;
    }
    const PDEngineSetter* setter = PDFindEngineSetter(field->name);
    if (setter == nullptr) {
        error = "the engine sets no " + name;
        return false;
    }

    long long number = 0;
    const void* pointer = nullptr;
    if (field->kind == PDFieldKind::Choice) {
        const int choice = FindChoice(*static_cast<const PDLFeature*>(field->descriptor), value);
        if (choice < 0) {
            error = "no choice " + value + " of " + name;
            return false;
        }
        number = choice;
    } else if (field->kind == PDFieldKind::Text) {
        // The pointer refers into value, which outlives the setter call below. number stays 0 for
        // a text.
        pointer = value.c_str();
    } else if (field->kind == PDFieldKind::List) {
        error = name + " is a list";
        return false;
    } else {
        const auto parsed = PDFromStringS(value);
        if (!parsed.second || !Fits(field->kind, parsed.first)) {
            error = "not a number for " + name + ": " + value;
            return false;
        }
        number = parsed.first;
    }
    // Every failure returns before this call, so a rejected assignment never reaches the record.
    setter->set(record, number, pointer, changed, nullptr, 1);
    return true;
}

bool MakeSampleRecord(const std::vector<std::string>& settings, PDCoreData& record, std::string& error)
{
    PDGetCoreDefaults(record);
    // On failure the settings already applied stay in record, and error holds the failing call's
    // reason.
    for (const std::string& setting : settings)
        if (!ApplySampleSetting(record, setting, nullptr, error))
            return false;
    return true;
}
