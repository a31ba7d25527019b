// The per-page list decoders on arbitrary bytes: as a bare form list and
// tray list of exactly the input's size, and as the record's
// PageSpecificForms and PageSpecificTrays fields with the corrections the job
// code runs. The first byte steers the record settings that the corrections
// read (tab image shift, collate, fold, tab counts).
//
// Besides memory safety it checks that a decoded list encodes into bytes that
// decode to the same list, and the promises of the corrected lists.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "per-page-lists.h"
#include "fuzz-check.h"

namespace {

// Encodes a decoded list; when it fits, decoding it again and encoding once
// more gives the same bytes.
template <typename List, typename Decode>
void CheckRoundTrip(const List& list, unsigned long room, Decode decode) {
    std::vector<unsigned char> first(room);
    typename List::const_iterator end;
    if (!PDEncodeFromList(list, first.data(), first.size(), &end)) {
        return;
    }
    FUZZ_CHECK(end == list.end());
    FUZZ_CHECK(PDEncodeFromList(list, nullptr, first.size(), nullptr));
    List again;
    FUZZ_CHECK(decode(first, again));
    FUZZ_CHECK(again.size() == list.size());
    std::vector<unsigned char> second(room);
    FUZZ_CHECK(PDEncodeFromList(again, second.data(), second.size(), nullptr));
    FUZZ_CHECK(first == second);
}

void CheckBareLists(const std::vector<unsigned char>& bytes, bool tabImageShift) {
    // A decoded list takes at most a few bytes more than it was read from
    // (the bytes of a cut entry that read as 0).
    const unsigned long room = std::min<unsigned long>(bytes.size() + 64, kPDMaxEncodedListSize);
    PDFormList forms;
    PDDecodeToList(bytes.data(), bytes.size(), forms);
    CheckRoundTrip(forms, room, [](const std::vector<unsigned char>& b, PDFormList& l) {
        return PDDecodeToList(b.data(), b.size(), l);
    });

    PDTrayList trays;
    PDDecodeToList(bytes.data(), bytes.size(), trays, tabImageShift);
    for (const auto& entry : trays) {
        for (const PDPageRange& r : entry.pages) {
            FUZZ_CHECK(r.IsValid() && r.from <= r.to);
        }
        FUZZ_CHECK(entry.value.insertions.size() <= 255);
        if (tabImageShift && entry.value.printType == ePDLPPSPrintType_Tab) {
            FUZZ_CHECK(entry.value.tab.pageMode == ePDLTPPSPageMode_Tab);
            FUZZ_CHECK(entry.value.insertions.empty());
        }
    }
    CheckRoundTrip(trays, room, [](const std::vector<unsigned char>& b, PDTrayList& l) {
        return PDDecodeToList(b.data(), b.size(), l, false);
    });
}

void CheckRecordLists(const std::vector<unsigned char>& bytes, uint8_t steer) {
    PDCoreData core;
    if (!bytes.empty()) {
        std::memcpy(core.PageSpecificTrays.bytes(), bytes.data(),
                    std::min<size_t>(bytes.size(), tCDPageSpecificTrays::kSize));
        std::memcpy(core.PageSpecificForms.bytes(), bytes.data(),
                    std::min<size_t>(bytes.size(), tCDPageSpecificForms::kSize));
    }
    core.TabImageShift.value = steer & 1;
    core.Collate.value = (steer & 0x06) == 0x06 ? 1 : 0;
    core.Fold.value = (steer >> 3) & 0x07;
    core.Tab1NumOfTabs.Set(static_cast<uint16_t>((steer >> 4) & 0x0F));
    core.Tab2NumOfTabs.Set(static_cast<uint16_t>(15 - ((steer >> 4) & 0x0F)));
    core.Tab1Tray.value = steer % 7;
    core.Tab2Tray.value = (steer >> 2) % 7;

    for (ePPSCorrectionType type :
         {ePPSCorrectionSheets, ePPSCorrectionSheetsMerged, ePPSCorrectionDocumentPages}) {
        PDTrayList list;
        PDDecodeToCorrectedList(core, list, type);
        for (const auto& entry : list) {
            FUZZ_CHECK(!entry.pages.empty() ||
                       entry.value.printType == ePDLPPSPrintType_InsertBlankBeforeFstPage);
            // Every tab sheet is spelled out: what is left to insert is only
            // what an entry with an unknown insert value keeps.
            const PDTabSubData& tab = entry.value.tab;
            if (entry.value.printType == ePDLPPSPrintType_Tab && tab.insert <= 2) {
                FUZZ_CHECK(tab.insert == ePDLTPPSInsert_Off || entry.value.insertions.empty());
                FUZZ_CHECK(entry.value.source >= 1 && entry.value.source <= 5);
            }
        }
    }

    PDFormList forms;
    std::list<std::string> texts;
    const bool few = PDDecodeToCorrectedList(core, forms, texts);
    FUZZ_CHECK(few == (texts.size() < 4));
    for (const std::string& text : texts) {
        FUZZ_CHECK(!text.empty() && text.size() <= 256);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 0x10000) {
        return 0;
    }
    const uint8_t steer = data[0];
    // An exact-size copy, so that a read past the end is caught.
    const std::vector<unsigned char> bytes(data + 1, data + size);
    CheckBareLists(bytes, (steer & 1) != 0);
    CheckRecordLists(bytes, steer);
    return 0;
}
