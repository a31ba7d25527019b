// The end of the setup section: the page-trailer marker for the printer, the
// N-up procedure and the tab-paper procedure set.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "coding.h"
#include "paper.h"
#include "per-page-lists.h"
#include "ps-setup.h"
#include "tab-fonts.h"
#include "value.h"

namespace {

// The page-trailer marker as a PostScript hexadecimal string, so that the
// printer can look for the marker line without the setup code holding it.
const std::string& HexMarker()
{
    static const std::string marker =
        "<" +
        PDHexEncode(reinterpret_cast<const unsigned char*>(kPDPSPageTrailerMarker),
                    std::strlen(kPDPSPageTrailerMarker)) +
        ">";
    return marker;
}

// ---------------------------------------------------------------- tab papers

// A length in micrometres in whole points, halves up.
std::string Points(uint32_t micrometres)
{
    return PDtoString(static_cast<unsigned long>((72ull * micrometres + 12700) / 25400));
}

std::string Decimal(double value) { return PDtoString(value, 4); }

unsigned long Divisor(uint32_t denominator) { return denominator == 0 ? 1 : denominator; }

// A tab length (1/2540 mm) in points.
std::string TabLength(const PDNumberField<uint32_t>& field, const PDLRange<unsigned long>& descriptor)
{
    const unsigned long micrometres =
        PDConvertFactor(static_cast<unsigned long>(field.Get()), Divisor(descriptor.denominator), 1000);
    return Decimal(static_cast<double>(micrometres) / 25400 * 72);
}

// The font a tab paper's text is printed in: the face of the chosen font
// when the font has it, otherwise the regular face with the printer asked
// to embolden or slant it.
struct TabFont {
    std::string name;
    bool bold;
    bool italic;
    const PDLTabFontEntry* row;
};

bool HasFace(const char* name) { return name != nullptr && *name != '\0'; }

TabFont ChooseTabFont(const char* fontName, bool bold, bool italic)
{
    TabFont font{std::string(), bold, italic, GetTabSettingsFont(fontName)};
    const PDLTabFontEntry* row = font.row;
    if (row == nullptr)
        return font;
    const char* face = nullptr;
    if (bold && italic)
        face = row->boldItalic;
    else if (bold)
        face = row->bold;
    else if (italic)
        face = row->italic;
    if (HasFace(face)) {
        font.name = face;
        font.bold = false;
        font.italic = false;
    } else {
        font.name = row->regular != nullptr ? row->regular : "";
    }
    return font;
}

// Everything the procedure set says about one tab paper; Tab1 and Tab2 have
// fields of the same names.
struct TabPaper {
    std::string pagex, pagey, width, tabs, topspace, bottomspace, height, orient, direct, pos,
        textpos, fontsize, fontbold, fontitalic, fontname, linespace;
    TabFont font;
};

template <typename PageSize, typename NumOfTabs, typename SpaceAbove, typename Height, typename SpaceBelow,
          typename FontName, typename FontBold, typename FontItalic, typename FontSize,
          typename LineSpacing, typename Orient, typename Position, typename TextPosition>
TabPaper DescribeTabPaper(const PageSize& pageSize, const NumOfTabs& numOfTabs, const SpaceAbove& spaceAbove,
                          const Height& height, const SpaceBelow& spaceBelow, const FontName& fontName,
                          const FontBold& fontBold, const FontItalic& fontItalic, const FontSize& fontSize,
                          const LineSpacing& lineSpacing, const Orient& orientation,
                          const Position& position, const TextPosition& textPosition)
{
    TabPaper paper;
    const ePDLPageSize tabSize =
        PDTabPageSizeToPageSize(static_cast<typename PageSize::tConstParameter>(pageSize.value));
    const ePDLPageSize baseSize = PDWidePageSizeToPageSize(tabSize);
    unsigned int tabW = 0, tabH = 0, baseW = 0, baseH = 0;
    PDGetPaperSizeExtensions(tabSize, tabW, tabH, 1000);
    PDGetPaperSizeExtensions(baseSize, baseW, baseH, 1000);

    paper.pagex = Points(tabW);
    paper.pagey = Points(tabH);
    // The width of the tabs beyond the base paper.
    paper.width = Decimal(static_cast<double>(static_cast<uint32_t>(tabW - baseW)) * 72 / 25400);
    paper.tabs = PDtoString(static_cast<unsigned long>(numOfTabs.Get()));
    paper.topspace = TabLength(spaceAbove, SpaceAbove::Descriptor());
    paper.bottomspace = TabLength(spaceBelow, SpaceBelow::Descriptor());
    paper.height = TabLength(height, Height::Descriptor());

    // Tab2's orientation and position have the choices of Tab1's.
    switch (orientation.value) {
    case ePDLTab1Orientation_Flipped:
        paper.orient = "90";
        break;
    case ePDLTab1Orientation_Horizontal:
        paper.orient = "-90";
        break;
    default:
        paper.orient = "0";
        break;
    }
    paper.direct = orientation.value == ePDLTab1Orientation_Vertical ? "(TB)" : "(LR)";
    switch (position.value) {
    case ePDLTab1Position_Top:
        paper.pos = "(Top)";
        break;
    case ePDLTab1Position_Bottom:
        paper.pos = "(Bottom)";
        break;
    default:
        paper.pos = "(Center)";
        break;
    }

    const long textMicrometres = PDConvertFactor(static_cast<long>(textPosition.Get()),
                                                 Divisor(TextPosition::Descriptor().denominator), 1000);
    paper.textpos = Decimal(static_cast<double>(textMicrometres) / 25400 * 72);

    const unsigned long sizeDivisor = Divisor(FontSize::Descriptor().denominator);
    const unsigned long size = static_cast<unsigned long>(fontSize.Get());
    paper.fontsize = Decimal(static_cast<double>(PDConvertFactor(size, sizeDivisor, 100)) / 100);
    // The font size in points times the spacing factor.
    const double points = static_cast<double>(PDConvertFactor(size, sizeDivisor, 10)) / 10;
    const unsigned long spacing = PDConvertFactor(static_cast<unsigned long>(lineSpacing.Get()),
                                                  Divisor(LineSpacing::Descriptor().denominator), 10);
    paper.linespace = Decimal(points * static_cast<double>(spacing) / 10);

    // The font name is read within its field, whether or not it is ended.
    const std::string name = PDtoString(fontName.text(), FontName::kSize);
    paper.font = ChooseTabFont(name.c_str(), fontBold.value != 0, fontItalic.value != 0);
    paper.fontbold = paper.font.bold ? "true" : "false";
    paper.fontitalic = paper.font.italic ? "true" : "false";
    paper.fontname = "/" + paper.font.name;
    return paper;
}

#define PD_TAB_PAPER(n)                                                                          \
    DescribeTabPaper(record.Tab##n##PageSize, record.Tab##n##NumOfTabs, record.Tab##n##SpaceAbove, \
                     record.Tab##n##Height, record.Tab##n##SpaceBelow, record.Tab##n##FontName,    \
                     record.Tab##n##FontBold, record.Tab##n##FontItalic, record.Tab##n##FontSize,  \
                     record.Tab##n##LineSpacing, record.Tab##n##Orientation, record.Tab##n##Position, \
                     record.Tab##n##TextPosition)

// ---------------------------------------------------------------- tab entries

// The text lines of a tab as an array of hexadecimal strings, so that no
// character of the text can end a PostScript string: "[<41> <42>]".
std::string TabTextArray(std::string text, bool latin1)
{
    if (latin1) {
        const std::string converted = PDUTF8ToIsoLatin1(text);
        if (!converted.empty())
            text = converted;
    }
    PDStringReplaceAll(text, "\r\n", "\n");
    PDStringReplaceAll(text, "\n\r", "\n");
    PDStringReplaceAll(text, "\r", "\n");
    std::string array = "[";
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (start != 0)
            array += " ";
        array += "<" + PDHexEncode(reinterpret_cast<const unsigned char*>(line.data()), line.size()) + ">";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return array + "]";
}

// Whether a tab paper's font takes its text in Latin-1 rather than UTF-8.
bool WantsLatin1(const TabPaper& paper) { return paper.font.row != nullptr && paper.font.row->notUTF8 == 1; }

void Join(std::string& list, const std::string& item)
{
    if (!list.empty())
        list += " ";
    list += item;
}

}  // namespace

std::string PDGetEndSetupCode(const PDCoreData& record)
{
    bool created = false;
    std::string code = PDPSUserdictPut(created, "Tarvo_V11", HexMarker());
    code += PDPSUserdictCall(created, "Tarvo_NupP0");
    code += PDGetTabProcSetCode(record);
    return code;
}

std::string PDGetTabProcSetCode(const PDCoreData& record)
{
    if (record.TabImageShift.value == ePDLTabImageShift_True)
        return std::string();

    PDTrayList list;
    PDDecodeToCorrectedList(record, list, ePPSCorrectionDocumentPages);
    std::vector<const PDRangeOf<PDTrayData>*> tabs;
    bool anyTab = false;
    for (const PDRangeOf<PDTrayData>& entry : list) {
        if (entry.value.printType != ePDLPPSPrintType_Tab)
            continue;
        anyTab = true;
        // A tab needs a page to go to; without one it is left out of every
        // per-tab line.
        if (!entry.pages.empty())
            tabs.push_back(&entry);
    }
    if (!anyTab)
        return std::string();

    const TabPaper one = PD_TAB_PAPER(1);
    const TabPaper two = PD_TAB_PAPER(2);

    std::string code =
        "\r\nuserdict /TarvoTABdict known not { userdict /TarvoTABdict 100 dict put } if TarvoTABdict begin\r\n";
    code += PDPSArrayLine("TABsets_pagex", one.pagex, two.pagex);
    code += PDPSArrayLine("TABsets_pagey", one.pagey, two.pagey);
    code += PDPSArrayLine("TABsets_width", one.width, two.width);
    code += PDPSArrayLine("TABsets_tabs", one.tabs, two.tabs);
    code += PDPSArrayLine("TABsets_topspace", one.topspace, two.topspace);
    code += PDPSArrayLine("TABsets_bottomspace", one.bottomspace, two.bottomspace);
    code += PDPSArrayLine("TABsets_height", one.height, two.height);
    code += PDPSArrayLine("TABsets_orient", one.orient, two.orient);
    code += PDPSArrayLine("TABsets_direct", one.direct, two.direct);
    code += PDPSArrayLine("TABsets_pos", one.pos, two.pos);
    code += PDPSArrayLine("TABsets_textpos", one.textpos, two.textpos);
    code += PDPSArrayLine("TABsets_fontsize", one.fontsize, two.fontsize);
    code += PDPSArrayLine("TABsets_fontbold", one.fontbold, two.fontbold);
    code += PDPSArrayLine("TABsets_fontitalic", one.fontitalic, two.fontitalic);
    code += PDPSArrayLine("TABsets_fontname", one.fontname, two.fontname);
    code += PDPSArrayLine("TABsets_linespace", one.linespace, two.linespace);

    std::string pages, inserts, positions, papers, texts;
    for (const PDRangeOf<PDTrayData>* entry : tabs) {
        const PDTabSubData& tab = entry->value.tab;
        Join(pages, PDtoString(static_cast<unsigned long>(entry->pages.front().from)));
        Join(inserts, tab.insert != ePDLTPPSInsert_Off ? "1" : "0");
        // Counted from 0; a tab not yet numbered gives 255.
        Join(positions, PDtoString(static_cast<unsigned long>(static_cast<unsigned char>(tab.tabPosition - 1))));
        Join(papers, tab.tabType == ePDLTPPSTabType_Tab2 ? "1" : "0");
        const bool latin1 = (tab.tabType == ePDLTPPSTabType_Tab1 && WantsLatin1(one)) ||
                            (tab.tabType == ePDLTPPSTabType_Tab2 && WantsLatin1(two));
        Join(texts, TabTextArray(tab.textString(), latin1));
    }
    code += PDPSArrayLine("TABpagenumbers", pages, "");
    code += PDPSArrayLine("TABinsertflags", inserts, "");
    code += PDPSArrayLine("TABposnumbers", positions, "");
    code += PDPSArrayLine("TABsets", papers, "");
    code += PDPSArrayLine("TABtexts", texts, "");
    code += "end\r\n";
    return code;
}
