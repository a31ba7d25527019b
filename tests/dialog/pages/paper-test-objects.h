// What the Paper page's tests share: the stand-in printer's tray, catalog and
// registered-paper objects, the user's custom paper list, and paper names
// made of invisible characters alone.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "paper-lists.h"
#include "stand-in-printer.h"

namespace paper_test {

inline std::string Tray(int column, int row)
{
    return stand_in::Mib("5.6.2.1." + std::to_string(column) + "." + std::to_string(row));
}

inline std::string Catalog(int column, int row)
{
    return stand_in::Mib("1.6.7.2.1." + std::to_string(column) + ".1." + std::to_string(row));
}

inline std::string EnginePaper(int column, int row)
{
    return stand_in::Mib("1.6.7.3.1." + std::to_string(column) + ".1." + std::to_string(row));
}

inline std::string CustomPaperFile()
{
    return std::string(std::getenv("HOME")) + "/Library/Preferences/com.apple.print.custompapers.plist";
}

// The names in the user's custom paper list, sorted.
inline std::vector<std::string> StoredPaperNames()
{
    std::list<PDPageSizeData> stored;
    ReadCustomPaperSizes(stored);
    std::vector<std::string> names;
    for (const PDPageSizeData& paper : stored)
        names.push_back(paper.name);
    std::sort(names.begin(), names.end());
    return names;
}

// Names of nothing but White_Space and Default_Ignorable_Code_Point
// characters: no name, however many bytes they have.
inline const char* const kInvisibleNames[] = {
    "\xE2\x80\x8B",                                   // U+200B zero width space
    "\xE2\x81\xA0",                                   // U+2060 word joiner
    "\xEF\xBB\xBF",                                   // U+FEFF zero width no-break space
    "\xE3\x85\xA4",                                   // U+3164 Hangul filler
    "\xEF\xBE\xA0",                                   // U+FFA0 halfwidth Hangul filler
    "\xE1\x85\x9F",                                   // U+115F Hangul choseong filler
    "\xE1\xA0\x8E",                                   // U+180E Mongolian vowel separator
    "\xCD\x8F",                                       // U+034F combining grapheme joiner
    "\xE2\x80\x8E\xE2\x80\x8F",                       // U+200E U+200F direction marks
    "\xC2\xAD\xE2\x80\x8D",                           // U+00AD soft hyphen, U+200D zero width joiner
    " \xE2\x80\x8B\xE3\x80\x80\xEF\xBB\xBF ",         // spaces among them
    " \xE2\x80\x8B\xE3\x80\x80\xEF\xBB\xBF\xC2\xA0",  // a no-break space among them
};

}  // namespace paper_test
