/*
 * Builds the tab-font table from tab-fonts.def and answers lookups on it by regular PostScript
 * name. The vertical-text and UTF-8 checks go through FindListedFont, which accepts only entries
 * with both a display name and a regular name. GetTabSettingsFont matches any entry whose regular
 * name is non-null. GetValidVerticalFont starts from the language default and falls back to the
 * first listed font that prints vertically.
 */
#include "tab-fonts.h"

#include <cstring>

#include "localization.h"

// Each PD_TAB_FONT line of the .def file expands to one brace initializer in field order; entries
// short of kPDLTabFontCount are zero-filled.
const PDLTabFontEntry PDLTabFontTable[kPDLTabFontCount] = {
#define PD_TAB_FONT(vertical, notUTF8, display, regular, bold, italic, boldItalic) \
    {vertical, notUTF8, display, regular, bold, italic, boldItalic},
#include "tab-fonts.def"
#undef PD_TAB_FONT
};

namespace {

bool IsEmpty(const char* text)
{
    return !text || !*text;
}

bool IsEmpty(const wchar_t* text)
{
    return !text || !*text;
}

bool CanPrintVertically(const PDLTabFontEntry& font)
{
    return font.verticalKind == 1 || font.verticalKind == 2;
}

// The font of that regular name among the fonts that have a display name
// and a regular name.
const PDLTabFontEntry* FindListedFont(const char* name)
{
    if (!name)
        return nullptr;
    for (const PDLTabFontEntry& font : PDLTabFontTable) {
        if (!IsEmpty(font.displayName) && !IsEmpty(font.regular) && std::strcmp(font.regular, name) == 0)
            return &font;
    }
    return nullptr;
}

}  // namespace

const PDLTabFontEntry* GetTabSettingsFontList(unsigned long& count)
{
    count = kPDLTabFontCount;
    return PDLTabFontTable;
}

const PDLTabFontEntry* GetTabSettingsFont(const char* name)
{
    if (!name)
        return nullptr;
    for (const PDLTabFontEntry& font : PDLTabFontTable) {
        // Unlike FindListedFont, an entry without a display name still matches here, and an empty
        // regular name matches an empty name.
        if (font.regular && std::strcmp(font.regular, name) == 0)
            return &font;
    }
    return nullptr;
}

bool CanHandleVerticalOrientation(const char* name)
{
    const PDLTabFontEntry* font = FindListedFont(name);
    return font && CanPrintVertically(*font);
}

bool CanHandleUTF8(const char* name)
{
    const PDLTabFontEntry* font = FindListedFont(name);
    return font && font->notUTF8 == 0;
}

std::string PDGetDefaultTabFont(ePDLLanguage language)
{
    if (language == ePDLLanguage_Count)
        language = PDGetAutoDetectedLanguage();
    return language == ePDLLanguage_Japanese ? "Ryumin-Light" : "ArialMT";
}

std::string GetValidVerticalFont()
{
    const std::string preferred = PDGetDefaultTabFont(ePDLLanguage_Count);
    if (CanHandleVerticalOrientation(preferred.c_str()))
        return preferred;
    for (const PDLTabFontEntry& font : PDLTabFontTable) {
        if (!IsEmpty(font.displayName) && !IsEmpty(font.regular) && CanPrintVertically(font))
            return font.regular;
    }
    // When no listed font prints vertically, the default is returned even though
    // CanHandleVerticalOrientation rejects it.
    return preferred;
}
