// ConstrainedSet of every setter of the engine's registry with every valid
// value on the default record, one benchmark per setter, so that the cost of
// each feature's rules shows. Each value is set on a fresh copy of the
// default record; BM_CopyRecord is the share of the copies.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "constraint-checks.h"
#include "constraint-engine.h"
#include "record-defaults.h"

namespace {

struct Value {
    long long number;
    std::string text;
    bool pointer;
};

const PDFieldInfo* FieldOf(const char* name)
{
    for (const PDFieldInfo& field : kPDFields) {
        if (std::strcmp(field.name, name) == 0)
            return &field;
    }
    return nullptr;
}

// Every choice (with the custom sizes), or the bounds and default of a
// number, or a few texts.
std::vector<Value> ValuesOf(const PDEngineSetter& setter)
{
    const PDFieldInfo& field = *FieldOf(setter.name);
    std::vector<Value> values;
    switch (field.descriptorKind) {
    case PDFieldInfo::Feature: {
        const auto& feature = *static_cast<const PDLFeature*>(field.descriptor);
        if (field.kind == PDFieldKind::Choice) {
            for (unsigned v = 0; v < feature.count; ++v)
                values.push_back({v, "", false});
            if (std::string(setter.name) == "PageSize" || std::string(setter.name) == "TargetPaperSize")
                values.push_back({feature.count, "", false});
        } else {
            values.push_back({0xFFFFFFFFll, "", false});
            values.push_back({7, "", false});
        }
        break;
    }
    case PDFieldInfo::RangeUnsigned: {
        const auto& range = *static_cast<const PDLRange<unsigned long>*>(field.descriptor);
        for (unsigned long v : {range.minimum, range.maximum, range.defaultValue})
            values.push_back({static_cast<long long>(v), "", false});
        break;
    }
    case PDFieldInfo::RangeSigned: {
        const auto& range = *static_cast<const PDLRange<long>*>(field.descriptor);
        for (long v : {range.minimum, range.maximum, range.defaultValue})
            values.push_back({v, "", false});
        break;
    }
    case PDFieldInfo::String:
        if (field.kind == PDFieldKind::Text) {
            values.push_back({0, "", true});
            values.push_back({0, "ArialMT", true});
            values.push_back({0, std::string(field.width + 5, 'x'), true});
        } else {
            values.push_back({0, std::string(field.width, '\0'), true});
        }
        break;
    }
    return values;
}

const PDCoreData& DefaultRecord()
{
    static std::unique_ptr<PDCoreData> record = [] {
        std::unique_ptr<PDCoreData> r(new PDCoreData);
        PDGetCoreDefaults(*r);
        return r;
    }();
    return *record;
}

void BM_ConstrainedSet(benchmark::State& state, const PDEngineSetter* setter)
{
    const std::vector<Value> values = ValuesOf(*setter);
    std::unique_ptr<PDCoreData> record(new PDCoreData);
    ConstrainedDataList changed;
    size_t entries = 0;
    for (auto _ : state) {
        for (const Value& value : values) {
            *record = DefaultRecord();
            changed.clear();
            setter->set(*record, value.number, value.pointer ? value.text.c_str() : nullptr, &changed, nullptr, 1);
            entries += changed.size();
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
    state.counters["values"] = static_cast<double>(values.size());
    state.counters["entries/value"] =
        benchmark::Counter(static_cast<double>(entries) / static_cast<double>(values.size()),
                           benchmark::Counter::kAvgIterations);
}

void BM_CopyRecord(benchmark::State& state)
{
    std::unique_ptr<PDCoreData> record(new PDCoreData);
    for (auto _ : state) {
        *record = DefaultRecord();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CopyRecord);

// A trial of the other binding side and the wide search of the print
// position, the two most expensive steps the checks take.
void BM_IsBindingAllowed(benchmark::State& state)
{
    std::unique_ptr<PDCoreData> record(new PDCoreData(DefaultRecord()));
    record->PageSize.value = ePDLPageSize_A3;
    record->Staple.value = ePDLStaple_2Staple;
    for (auto _ : state)
        benchmark::DoNotOptimize(IsBindingAllowed(ePDLBinding_Top, *record, ePaperSizeConstraintList_TwoStaples));
}
BENCHMARK(BM_IsBindingAllowed);

void BM_GetBestMatchingWideTarget(benchmark::State& state)
{
    std::unique_ptr<PDCoreData> record(new PDCoreData(DefaultRecord()));
    record->PageSize.value = ePDLPageSize_A6;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetBestMatchingTargetPaperSize(*record, eBestSizeFlags_Wide,
                                                                ePaperSizeConstraintList_ZFold, EmptyCDTrait));
}
BENCHMARK(BM_GetBestMatchingWideTarget);

// One benchmark per setter of the registry.
[[maybe_unused]] const bool kRegistered = [] {
    for (unsigned i = 0; i < kPDEngineSetterCount; ++i) {
        const PDEngineSetter* setter = &kPDEngineSetters[i];
        benchmark::RegisterBenchmark((std::string("BM_ConstrainedSet/") + setter->name).c_str(), BM_ConstrainedSet,
                                     setter);
    }
    return true;
}();

}  // namespace
