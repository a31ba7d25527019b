// More helpers of the rule-table tests, beside constraint-test-support.h:
// changed-fields lists as names, rows that read the installed options or
// make no initiator test, password rows, and a site settings file of the
// test's own.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "../common/environment-helpers.h"
#include "constraint-test-support.h"

namespace engine_test {

using namespace constraint_test;

inline std::vector<std::string> List(std::initializer_list<const char*> names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

// The changed-fields list of one ConstrainedSet call (the setter's own field
// as the initiator) on record.
inline std::vector<std::string> ChangedBy(PDCoreData& record, const char* setter, long long value,
                                          const PDInstallableOptions* options = nullptr)
{
    ConstrainedDataList changed;
    RunSetter(record, setter, value, "", &changed, options);
    return Names(changed, record);
}

// A rule that RuleCase cannot state: one that reads the installed options
// (largeCapacityTray -1 for no options, else the byte of the large capacity
// tray) or one that makes no initiator test (then the target changes also
// when it is the initiator). A guardOff on the name "value" changes the
// value, on "options" the large capacity tray byte (-1 for no options).
struct RowCase {
    const char* name;
    FieldValues given;
    const char* setter;
    long long value;
    const char* target;
    long long expected;
    FieldValue guardOff;
    int largeCapacityTray;
    bool initiatorTest;
};

inline std::ostream& operator<<(std::ostream& out, const RowCase& c) { return out << c.name; }

inline std::string RowCaseName(const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; }

inline void CheckRowCase(const RowCase& c)
{
    PDInstallableOptions installed = Options(0);
    auto optionsWith = [&installed](long long byte) -> const PDInstallableOptions* {
        if (byte < 0)
            return nullptr;
        installed = Options(static_cast<unsigned char>(byte));
        return &installed;
    };
    const std::string guard = c.guardOff.field;
    {
        SCOPED_TRACE("the rule applies");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        RunSetter(*record, c.setter, c.value, "", nullptr, optionsWith(c.largeCapacityTray));
        EXPECT_EQ(Get(*record, c.target), c.expected) << c.target;
    }
    {
        SCOPED_TRACE("the guard does not match");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        if (guard != "value" && guard != "options")
            Put(*record, c.guardOff.field, c.guardOff.value);
        const long long before = Get(*record, c.target);
        RunSetter(*record, c.setter, guard == "value" ? c.guardOff.value : c.value, "", nullptr,
                  optionsWith(guard == "options" ? c.guardOff.value : c.largeCapacityTray));
        EXPECT_EQ(Get(*record, c.target), before) << c.target;
    }
    {
        SCOPED_TRACE(c.initiatorTest ? "the target is the initiator" : "the target is the initiator (no test)");
        auto record = NeutralRecord();
        Apply(*record, c.given);
        const long long before = Get(*record, c.target);
        RunSetter(*record, c.setter, c.value, c.target, nullptr, optionsWith(c.largeCapacityTray));
        EXPECT_EQ(Get(*record, c.target), c.initiatorTest ? before : c.expected) << c.target;
    }
}

using lumora_test::ScopedSiteSettings;

}  // namespace engine_test
