/*
 * Turns the fields a job's options changed into PPD feature code. PPDFile opens the queue's PPD
 * file at most once, on the first Get, and closes it with the object. ChangedPairs maps the
 * changed fields, less the page size and custom lengths, to keyword and choice pairs.
 * FeatureBlocks then looks up each pair's invocation code and wraps what it finds with
 * PPDFeatureBlock.
 */
#include "ppd-feature-code.h"

#include "ppd-code.h"

// The PPD interface of libcups is deprecated but is the one that reads a
// queue's PPD file and its invocation code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

PPDFile::PPDFile(const char* path) : m_path(path != nullptr ? path : ""), m_havePath(path != nullptr) {}

ppd_file_t* PPDFile::Get() const
{
    // m_opened is set before the open, so a failed open is never retried and the null result is
    // returned on every later call.
    if (!m_opened) {
        m_opened = true;
        m_ppd = m_havePath ? ppdOpenFile(m_path.c_str()) : nullptr;
    }
    return m_ppd;
}

PPDFile::~PPDFile()
{
    // Only a PPD that opened is closed.
    if (m_ppd != nullptr)
        ppdClose(m_ppd);
}

namespace {

// The invocation code of keyword's choice in ppd; empty when either is
// missing.
std::string InvocationCode(ppd_file_t* ppd, const std::string& keyword, const std::string& choice)
{
    ppd_option_t* option = ppdFindOption(ppd, keyword.c_str());
    if (option == nullptr)
        return std::string();
    const ppd_choice_t* found = ppdFindChoice(option, choice.c_str());
    // A choice without code gives an empty text, so FeatureBlocks writes no block for it.
    if (found == nullptr || found->code == nullptr)
        return std::string();
    return found->code;
}

}  // namespace

#pragma GCC diagnostic pop

std::string PPDFeatureBlock(const std::string& keyword, const std::string& choice, const std::string& code)
{
    std::string block = "mark {\n%%BeginFeature: *" + keyword + " " + choice + "\n" + code;
    // Puts "%%EndFeature" on its own line: code "x" gives "x\n%%EndFeature", and empty code gives
    // a blank line.
    if (code.empty() || code.back() != '\n')
        block += '\n';
    block += "%%EndFeature\n} stopped cleartomark\n";
    return block;
}

namespace {

// The PPD pairs of the changed fields that the feature code covers.
PDPPDPairs ChangedPairs(const PDCoreData& record, const ConstrainedDataList& changed)
{
    PDFieldFilter filter = PDFieldFilterOf(changed);
    // The page size and the custom lengths are removed, so only the other changed fields become
    // pairs.
    filter.remove(PDFieldId(record.PageSize));
    filter.remove(PDFieldId(record.CustomPageSizeWidth));
    filter.remove(PDFieldId(record.CustomPageSizeHeight));
    PDPPDPairs pairs;
    PDConvertToPPDCode(record, pairs, &filter);
    return pairs;
}

std::string FeatureBlocks(const PDPPDPairs& pairs, ppd_file_s* ppd)
{
    std::string text;
    for (const auto& pair : pairs) {
        const std::string code = InvocationCode(ppd, pair.first, pair.second);
        if (!code.empty())
            text += PPDFeatureBlock(pair.first, pair.second, code);
    }
    return text;
}

}  // namespace

std::string PPDFeatureCode(const PDCoreData& record, const ConstrainedDataList& changed, ppd_file_s* ppd)
{
    if (ppd == nullptr)
        return std::string();
    return FeatureBlocks(ChangedPairs(record, changed), ppd);
}

std::string PPDFeatureCode(const PDCoreData& record, const ConstrainedDataList& changed, const PPDFile& ppd)
{
    // The pairs are made first, so the PPD file is opened only when some changed field yields a
    // pair.
    const PDPPDPairs pairs = ChangedPairs(record, changed);
    if (pairs.empty())
        return std::string();
    ppd_file_s* file = ppd.Get();
    return file == nullptr ? std::string() : FeatureBlocks(pairs, file);
}
