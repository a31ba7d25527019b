// The fonts of the texts printed on tab sheets: their PostScript names per
// face, the default font per language, and which fonts can print vertical
// text or take UTF-8 text (only the two Japanese fonts can).
#pragma once

#include <cstdint>
#include <string>

#include "descriptors.h"

// One font of the tab-font list.
struct PDLTabFontEntry {
    uint32_t verticalKind;    // 1 or 2: can print vertical text; 0: cannot
    uint32_t notUTF8;         // 0: the text is passed as UTF-8; 1: it is not
    const wchar_t* displayName;
    const char* regular;      // PostScript names; "" where the font lacks the face
    const char* bold;
    const char* italic;
    const char* boldItalic;
};

constexpr unsigned long kPDLTabFontCount = 62;
// The list in the dialog's order (tab-fonts.def).
extern const PDLTabFontEntry PDLTabFontTable[kPDLTabFontCount];

// The first font of the list; count is set to the number of fonts.
const PDLTabFontEntry* GetTabSettingsFontList(unsigned long& count);

// The font whose regular PostScript name is name (exact byte comparison);
// null for a null or unknown name.
const PDLTabFontEntry* GetTabSettingsFont(const char* name);

// Whether the font of that regular name can print vertical text / takes its
// text as UTF-8; false for a null or unknown name.
bool CanHandleVerticalOrientation(const char* name);
bool CanHandleUTF8(const char* name);

// The regular name of the default tab font of a language: "Ryumin-Light"
// for Japanese, "ArialMT" for every other. ePDLLanguage_Count (9) stands for
// the language detected for the user.
std::string PDGetDefaultTabFont(ePDLLanguage language);

// A font that can print vertical text: the default font of the detected
// language when it can, else the first font of the list that can.
std::string GetValidVerticalFont();
