/*
 * Opens the PPD file that a printer info ticket names, using the CUPS PPD interface, and answers
 * lookups on it by main keyword index. ppdOpenCompiledPPDFromTicket builds the context once: it
 * marks the file's defaults and indexes its keywords. setInstallableOptions may then mark the
 * ticket's own choices. ppdGetMainIndex turns a counted keyword into the index that
 * ppdGetInvocationString takes. Every lookup reads the open ppd_file_t, so the context must stay
 * open until ppdCloseCompiledPPDFromTicket frees the file and the context together.
 */
#include "PPDCompiled.h"

#include <cstring>
#include <string>
#include <vector>

// The PPD interface of libcups is deprecated but is the one that reads a
// printer's PPD file.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include "CFString.h"
#include "cf-object-private.h"

// Owns ppd until ppdCloseCompiledPPDFromTicket closes it. The keywords list is filled once at
// open, so an index taken from it stays valid for the whole life of the context.
struct PPDContextObject {
    ppd_file_t* ppd = nullptr;
    // Main keywords by index: the distinct attribute names, then the
    // options that have no attribute of their name, in file order.
    std::vector<std::string> keywords;
};

namespace {

// Reads a counted string: the first byte is the length and the characters follow, so
// {3,'A','B','C'} gives "ABC". Null gives the empty string, which later steps read as "no choice
// named".
std::string Counted(const unsigned char* text) {
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Attribute names are added first, then option keywords, and each is skipped when already present.
// A keyword that is both an attribute and an option therefore gets one index. The presence check
// is linear, so building the index is quadratic in the number of keywords.
void IndexKeywords(PPDContextObject& context) {
    auto add = [&](const char* name) {
        for (const std::string& known : context.keywords)
            if (known == name)
                return;
        context.keywords.push_back(name);
    };
    for (int i = 0; i < context.ppd->num_attrs; ++i)
        add(context.ppd->attrs[i]->name);
    for (ppd_option_t* option = ppdFirstOption(context.ppd); option != nullptr; option = ppdNextOption(context.ppd))
        add(option->keyword);
}

}  // namespace

OSStatus ppdOpenCompiledPPDFromTicket(PMTicketRef printerInfo, PPDContext* context) {
    if (context == nullptr)
        return kPMInvalidParameter;
    *context = nullptr;
    CFStringRef path = nullptr;
    const OSStatus status = PMTicketGetCFString(printerInfo, kPMPrinterPPDPathKey, &path);
    if (status != kPMNoError)
        return status;
    ppd_file_t* ppd = ppdOpenFile(CFStringToUTF8(path).c_str());
    if (ppd == nullptr)
        return kPPDFileNotOpened;
    // Marking the defaults gives every option a marked choice, so ppdGetInvocationString can
    // answer for an option even when the ticket marked nothing.
    ppdMarkDefaults(ppd);
    PPDContextObject* opened = new PPDContextObject;
    opened->ppd = ppd;
    IndexKeywords(*opened);
    *context = opened;
    return kPPDNoError;
}

OSStatus setInstallableOptions(PPDContext context, PMTicketRef printerInfo) {
    if (context == nullptr)
        return kPMInvalidParameter;
    CFMutableDictionaryRef pairs = nullptr;
    // A ticket without a PPD dictionary leaves only the defaults marked and is not treated as an
    // error.
    if (PMTicketGetPPDDict(printerInfo, &pairs) != kPMNoError)
        return kPPDNoError;
    const CFIndex count = CFDictionaryGetCount(pairs);
    std::vector<const void*> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
    CFDictionaryGetKeysAndValues(pairs, keys.data(), values.data());
    for (CFIndex i = 0; i < count; ++i) {
        const std::string keyword = CFStringToUTF8(keys[static_cast<size_t>(i)]);
        const std::string choice = CFStringToUTF8(values[static_cast<size_t>(i)]);
        // Keys or values that are not strings convert to empty text and are skipped rather than
        // marked.
        if (!keyword.empty() && !choice.empty())
            ppdMarkOption(context->ppd, keyword.c_str(), choice.c_str());
    }
    return kPPDNoError;
}

OSStatus ppdGetMainIndex(PPDContext context, const unsigned char* keyword, SInt32* mainIndex) {
    if (context == nullptr || keyword == nullptr || mainIndex == nullptr)
        return kPMInvalidParameter;
    const std::string name = Counted(keyword);
    *mainIndex = -1;
    // Keywords are distinct, so at most one index can match; when none does, *mainIndex stays -1.
    for (size_t i = 0; i < context->keywords.size(); ++i)
        if (context->keywords[i] == name)
            *mainIndex = static_cast<SInt32>(i);
    return kPPDNoError;
}

OSStatus ppdGetInvocationString(PPDContext context, SInt32 mainIndex, const unsigned char* option,
                                unsigned char* value, SInt32 size) {
    if (context == nullptr || value == nullptr || size < 1)
        return kPMInvalidParameter;
    if (mainIndex < 0 || static_cast<size_t>(mainIndex) >= context->keywords.size())
        return kPPDKeywordNotFound;
    const std::string& keyword = context->keywords[static_cast<size_t>(mainIndex)];
    const std::string choiceName = Counted(option);
    std::string text;
    // An attribute is tried first, with the choice name as its spec, or any spec when no name is
    // given. Only when no attribute value is found is the keyword read as an option.
    ppd_attr_t* attribute = ppdFindAttr(context->ppd, keyword.c_str(), choiceName.empty() ? nullptr : choiceName.c_str());
    if (attribute != nullptr && attribute->value != nullptr) {
        text = attribute->value;
    } else {
        ppd_option_t* found = ppdFindOption(context->ppd, keyword.c_str());
        ppd_choice_t* choice = nullptr;
        if (found != nullptr)
            choice = choiceName.empty() ? ppdFindMarkedChoice(context->ppd, keyword.c_str())
                                        : ppdFindChoice(found, choiceName.c_str());
        if (choice == nullptr)
            return kPPDKeywordNotFound;
        text = choice->code != nullptr ? choice->code : "";
    }
    // The text must fit in the single length byte and, together with that byte, in the caller's
    // size. For example, a 10-character code needs size 11 or more.
    if (text.size() > 255 || static_cast<SInt32>(text.size()) + 1 > size)
        return kPPDBufferTooSmall;
    value[0] = static_cast<unsigned char>(text.size());
    std::memcpy(value + 1, text.data(), text.size());
    return kPPDNoError;
}

OSStatus ppdCloseCompiledPPDFromTicket(PPDContext context) {
    if (context == nullptr)
        return kPMInvalidParameter;
    // The context itself is deleted here, so the caller must not use the pointer afterwards.
    ppdClose(context->ppd);
    delete context;
    return kPPDNoError;
}
