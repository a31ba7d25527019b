// Helpers of the constraint engine tests: fields by name on a neutral record,
// setters by name, changed-fields lists as names, and the runner of the
// rule tables (a rule applies; its guard does not match; its target is the
// initiator).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "constraint-checks.h"
#include "constraint-engine.h"
#include "record-defaults.h"

namespace constraint_test {

// A field name and a value: a choice index or a number in host order.
struct FieldValue {
    const char* field;
    long long value;
};
typedef std::vector<FieldValue> FieldValues;

inline const PDFieldInfo* FindField(const char* name)
{
    for (const PDFieldInfo& field : kPDFields) {
        if (std::strcmp(field.name, name) == 0)
            return &field;
    }
    return nullptr;
}

inline const PDFieldInfo& Field(const char* name)
{
    const PDFieldInfo* field = FindField(name);
    if (field == nullptr) {
        ADD_FAILURE() << "no field " << name;
        return kPDFields[0];
    }
    return *field;
}

// The value of a choice or number field (numbers are big-endian; I32 is
// signed).
inline long long Get(const PDCoreData& record, const char* name)
{
    const PDFieldInfo& field = Field(name);
    const unsigned char* bytes = PDBytes(record) + field.offset;
    if (field.kind == PDFieldKind::Text || field.kind == PDFieldKind::List) {
        ADD_FAILURE() << name << " is no number";
        return 0;
    }
    unsigned long long value = 0;
    for (size_t i = 0; i < field.width; ++i)
        value = (value << 8) | bytes[i];
    if (field.kind == PDFieldKind::I32)
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    return static_cast<long long>(value);
}

// Writes a choice or number straight into the record, without a setter.
inline void Put(PDCoreData& record, const char* name, long long value)
{
    const PDFieldInfo& field = Field(name);
    unsigned char* bytes = PDBytes(record) + field.offset;
    unsigned long long v = static_cast<unsigned long long>(value);
    for (size_t i = field.width; i-- > 0;) {
        bytes[i] = static_cast<unsigned char>(v & 0xFF);
        v >>= 8;
    }
}

inline void PutText(PDCoreData& record, const char* name, const char* text)
{
    const PDFieldInfo& field = Field(name);
    char* bytes = reinterpret_cast<char*>(PDBytes(record) + field.offset);
    std::memset(bytes, 0, field.width);
    std::strncpy(bytes, text, field.width - 1);
}

inline std::string GetText(const PDCoreData& record, const char* name)
{
    const PDFieldInfo& field = Field(name);
    const char* bytes = reinterpret_cast<const char*>(PDBytes(record) + field.offset);
    return std::string(bytes, strnlen(bytes, field.width));
}

inline void Apply(PDCoreData& record, const FieldValues& values)
{
    for (const FieldValue& v : values)
        Put(record, v.field, v.value);
}

// The identity of a named field of the record.
inline const CDTrait& Id(const PDCoreData& record, const char* name)
{
    return *reinterpret_cast<const CDTrait*>(PDBytes(record) + Field(name).offset);
}

// The default record with A4 pages: no finishing, Auto tray, no media set,
// portrait, left binding. Every list allows its final sheet.
inline std::unique_ptr<PDCoreData> NeutralRecord()
{
    std::unique_ptr<PDCoreData> record(new PDCoreData);
    PDGetCoreDefaults(*record);
    Put(*record, "PageSize", ePDLPageSize_A4);
    return record;
}

inline std::unique_ptr<PDCoreData> Copy(const PDCoreData& record)
{
    return std::unique_ptr<PDCoreData>(new PDCoreData(record));
}

// The names of the listed fields, in order; "?" for an address outside the
// record.
inline std::vector<std::string> Names(const ConstrainedDataList& list, const PDCoreData& record)
{
    std::vector<std::string> names;
    for (const ConstrainedData& entry : list) {
        const int index = PDFieldIndex(record, entry.field);
        names.push_back(index < 0 ? "?" : kPDFields[index].name);
    }
    return names;
}

// The initiator of a test run: "" the setter's own field (the ConstrainedSet
// form), "-" EmptyCDTrait, otherwise the named field of the record.
inline const CDTrait& Initiator(const PDCoreData& record, const char* setter, const char* initiator)
{
    if (initiator == nullptr || *initiator == '\0')
        return Id(record, setter);
    if (std::strcmp(initiator, "-") == 0)
        return EmptyCDTrait;
    return Id(record, initiator);
}

// Runs the named engine setter with a number (choices, counts, lengths).
inline void RunSetter(PDCoreData& record, const char* setter, long long value, const char* initiator = "",
                ConstrainedDataList* changed = nullptr, const PDInstallableOptions* options = nullptr)
{
    const PDEngineSetter* s = PDFindEngineSetter(setter);
    if (s == nullptr) {
        ADD_FAILURE() << "no setter " << setter;
        return;
    }
    s->setEx(record, value, nullptr, Initiator(record, setter, initiator), changed, options);
}

// Runs the named engine setter with a text or list.
inline void RunText(PDCoreData& record, const char* setter, const void* text, const char* initiator = "",
                    ConstrainedDataList* changed = nullptr, const PDInstallableOptions* options = nullptr)
{
    const PDEngineSetter* s = PDFindEngineSetter(setter);
    if (s == nullptr) {
        ADD_FAILURE() << "no setter " << setter;
        return;
    }
    s->setEx(record, 0, text, Initiator(record, setter, initiator), changed, options);
}

inline PDInstallableOptions Options(unsigned char largeCapacityTray)
{
    PDInstallableOptions options;
    std::memset(&options, 0, sizeof options);
    options.valid = 1;
    options.largeCapacityTray = largeCapacityTray;
    return options;
}

// ---------------------------------------------------------------- rule cases

// One rule of a setter's table: on the neutral record with the given
// preconditions, the setter with value sets target to expected. The guard
// case changes one precondition (or, for the name "value", the value the
// setter is called with) so that the rule does not match; then target keeps
// its value. In the third case the target is the initiator and keeps its
// value too.
struct RuleCase {
    const char* name;
    FieldValues given;
    const char* setter;
    long long value;
    const char* target;
    long long expected;
    FieldValue guardOff;
    // More fields the applied rule leaves behind (its cascade), checked in
    // the first case only.
    FieldValues alsoExpected;
};

inline std::ostream& operator<<(std::ostream& out, const RuleCase& c) { return out << c.name; }

inline std::string CaseName(const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; }

inline void CheckRuleCase(const RuleCase& c)
{
    {
        SCOPED_TRACE("the rule applies");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        RunSetter(*record, c.setter, c.value);
        EXPECT_EQ(Get(*record, c.target), c.expected) << c.target;
        for (const FieldValue& also : c.alsoExpected)
            EXPECT_EQ(Get(*record, also.field), also.value) << also.field;
    }
    {
        SCOPED_TRACE("the guard does not match");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        long long value = c.value;
        if (std::strcmp(c.guardOff.field, "value") == 0)
            value = c.guardOff.value;
        else
            Put(*record, c.guardOff.field, c.guardOff.value);
        const long long before = Get(*record, c.target);
        RunSetter(*record, c.setter, value);
        EXPECT_EQ(Get(*record, c.target), before) << c.target;
    }
    {
        SCOPED_TRACE("the target is the initiator");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        const long long before = Get(*record, c.target);
        RunSetter(*record, c.setter, c.value, c.target);
        EXPECT_EQ(Get(*record, c.target), before) << c.target;
    }
}

}  // namespace constraint_test
