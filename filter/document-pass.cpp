#include "document-pass.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

#include "pjl-header.h"
#include "ppd-feature-code.h"
#include "ps-setup.h"

// ---------------------------------------------------------------- byte streams

long FileDescriptorSource::Read(char* buffer, size_t size)
{
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, size);
        if (got >= 0)
            return static_cast<long>(got);
        if (errno != EINTR)
            return -1;
    }
}

bool FileDescriptorSink::Write(const char* bytes, size_t length)
{
    while (length > 0) {
        const ssize_t put = ::write(m_fd, bytes, length);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes += put;
        length -= static_cast<size_t>(put);
    }
    return true;
}

bool ByteSink::WriteVector(const iovec* parts, int count)
{
    for (int i = 0; i < count; ++i)
        if (!Write(static_cast<const char*>(parts[i].iov_base), parts[i].iov_len))
            return false;
    return true;
}

bool FileDescriptorSink::WriteVector(const iovec* parts, int count)
{
    std::vector<iovec> rest(parts, parts + count);
    size_t first = 0;
    while (first < rest.size()) {
        const int n = static_cast<int>(std::min(rest.size() - first, static_cast<size_t>(IOV_MAX)));
        ssize_t put = ::writev(m_fd, rest.data() + first, n);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        // Skip what went out; a part written in half is shortened.
        while (first < rest.size() && static_cast<size_t>(put) >= rest[first].iov_len) {
            put -= static_cast<ssize_t>(rest[first].iov_len);
            ++first;
        }
        if (put > 0) {
            rest[first].iov_base = static_cast<char*>(rest[first].iov_base) + put;
            rest[first].iov_len -= static_cast<size_t>(put);
        }
    }
    return true;
}

// ---------------------------------------------------------------- keywords

namespace {

constexpr size_t Length(const char* text) { return std::char_traits<char>::length(text); }

struct SectionKeywords {
    const char* begin;
    const char* end;
};

// The sections whose lines pass untouched, in the order they are tried.
constexpr SectionKeywords kSectionKeywords[kDSCSectionCount] = {
    {"%%BeginDocument:", "%%EndDocument"},
    {"%%BeginResource:", "%%EndResource"},
    {"%%BeginProcSet:", "%%EndProcSet"},
    {"%%BeginFile:", "%%EndFile"},
    {"%%BeginFont:", "%%EndFont"},
    {"%%BeginBinary:", "%%EndBinary"},
    {"%%BeginData:", "%%EndData"},
    {"%%BeginCustomColor:", "%%EndCustomColor"},
    {"%%BeginObject:", "%%EndObject"},
};

// The places of the insertions.
constexpr char kEndComment[] = "%%EndComment";
constexpr char kBeginSetup[] = "%%BeginSetup";
constexpr char kEndSetup[] = "%%EndSetup";
constexpr char kPageTrailer[] = "%%PageTrailer";
constexpr char kPage[] = "%%Page:";
constexpr char kTrailer[] = "%%Trailer";

constexpr size_t LongestKeyword()
{
    size_t longest = std::max({Length(kEndComment), Length(kBeginSetup), Length(kEndSetup),
                               Length(kPageTrailer), Length(kPage), Length(kTrailer)});
    for (const SectionKeywords& section : kSectionKeywords)
        longest = std::max({longest, Length(section.begin), Length(section.end)});
    return longest;
}

constexpr char kPJLStart[] = "\x1B%-12345X@PJL\n";
constexpr char kPJLEnterPostScript[] = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
constexpr char kPJLEnd[] = "\n\x1B%-12345X";

inline bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

const size_t kDSCKeywordMaxLength = LongestKeyword();
static_assert(LongestKeyword() < kDocumentPassMinimumBlockSize, "a line head fits any input block");

bool LineStartsWith(const char* line, size_t lineLength, const char* keyword, size_t length)
{
    return lineLength >= length && std::memcmp(line, keyword, length) == 0;
}

int DSCSection::Track(const char* line, size_t length)
{
    if (LineStartsWith(line, length, begin, beginLength)) {
        ++depth;
        return 1;
    }
    if (LineStartsWith(line, length, end, endLength)) {
        --depth;
        return 2;
    }
    return 0;
}

void InitDSCSections(DSCSection (&sections)[kDSCSectionCount])
{
    for (unsigned i = 0; i < kDSCSectionCount; ++i) {
        const SectionKeywords& keywords = kSectionKeywords[i];
        sections[i] = DSCSection{keywords.begin, keywords.end, Length(keywords.begin), Length(keywords.end), 0};
    }
}

// ---------------------------------------------------------------- record code

RecordDocumentCode::RecordDocumentCode(const PDCoreData& record, const std::string& jobName,
                                       const std::string& owner, const ConstrainedDataList& changed,
                                       const PPDFile& ppd)
    : m_record(record), m_jobName(jobName), m_owner(owner), m_changed(changed), m_ppd(ppd)
{
}

std::string RecordDocumentCode::PJLText()
{
    return PDGetPJLCode(m_record, m_jobName.c_str(), m_owner.c_str(), ePDLTypePostScript);
}

std::string RecordDocumentCode::CommentsCode() { return PDGetCommentsCode(m_record); }
std::string RecordDocumentCode::BeginSetupCode() { return PDGetBeginSetupCode(m_record); }
std::string RecordDocumentCode::FeatureCode() { return PPDFeatureCode(m_record, m_changed, m_ppd); }
std::string RecordDocumentCode::EndSetupCode() { return PDGetEndSetupCode(m_record); }

std::string RecordDocumentCode::PageSetupCode(unsigned long index)
{
    if (!m_havePageSetup) {
        m_pageSetup = PDGetBeginPageSetupCode(m_record, index);
        m_havePageSetup = true;
    }
    return m_pageSetup;
}

std::string RecordDocumentCode::PageTrailerCode(unsigned long page)
{
    if (!m_havePageTrailer) {
        m_pageTrailer = PDGetPageTrailerCode(m_record, page);
        m_havePageTrailer = true;
    }
    return m_pageTrailer;
}

std::string RecordDocumentCode::TrailerCode(unsigned long pages) { return PDGetTrailerCode(m_record, pages); }

// ---------------------------------------------------------------- the pass

namespace {

// The output side. Runs of the job are queued as they lie in the input
// block, code is copied into a block of its own, and the queue goes out in
// one vectored write before the input block is reused (or when the queue or
// the code block is full). After the first failed write nothing more is
// written.
class OutputQueue {
public:
    OutputQueue(ByteSink& sink, char* codeBlock, size_t codeSize)
        : m_sink(sink), m_code(codeBlock), m_codeSize(codeSize)
    {
        m_parts.reserve(kMaxParts);
    }

    // Bytes that stay where they are until the next Flush.
    void Queue(const char* bytes, size_t length)
    {
        if (m_failed || length == 0)
            return;
        if (!m_parts.empty()) {
            iovec& last = m_parts.back();
            if (static_cast<const char*>(last.iov_base) + last.iov_len == bytes) {
                last.iov_len += length;
                return;
            }
        }
        if (m_parts.size() == kMaxParts)
            Flush();
        m_parts.push_back(iovec{const_cast<char*>(bytes), length});
    }

    // Bytes copied now: code made by the generators, text of our own.
    void Copy(const char* bytes, size_t length)
    {
        if (m_failed || length == 0)
            return;
        // Room for the bytes and their part first: a flush empties the
        // code block, so none may happen between the copy and its part.
        if (length > m_codeSize - m_codeUsed || m_parts.size() == kMaxParts) {
            Flush();
            if (length > m_codeSize) {
                m_failed = !m_sink.Write(bytes, length);
                return;
            }
        }
        char* at = m_code + m_codeUsed;
        std::memcpy(at, bytes, length);
        m_codeUsed += length;
        Queue(at, length);
    }
    void Copy(const std::string& text) { Copy(text.data(), text.size()); }

    void Flush()
    {
        if (!m_failed && !m_parts.empty())
            m_failed = !m_sink.WriteVector(m_parts.data(), static_cast<int>(m_parts.size()));
        m_parts.clear();
        m_codeUsed = 0;
    }

    bool Failed() const { return m_failed; }

private:
    static constexpr size_t kMaxParts = 256;

    ByteSink& m_sink;
    char* m_code;
    size_t m_codeSize;
    size_t m_codeUsed = 0;
    std::vector<iovec> m_parts;
    bool m_failed = false;
};

// One run over the input. The input block holds m_held bytes; those before
// m_written are already out; m_scan is where the search for the next line
// that begins with "%" goes on. Bytes pass through untouched until a DSC
// line asks for an insertion: code that goes in front of a line is written
// when the line is found, code that follows a line waits until its line end
// (which may lie many blocks later) has been written.
class DocumentPass {
public:
    DocumentPass(ByteSource& input, OutputQueue& output, DocumentCode& code, char* block, size_t size)
        : m_input(input), m_output(output), m_code(code), m_block(block), m_size(size)
    {
        InitDSCSections(m_sections);
    }

    DocumentPassResult Run()
    {
        const bool pjl = WritePJLHeader();
        while (!m_output.Failed()) {
            if (m_codeAfterLine) {
                if (!FinishLine())
                    break;
                continue;
            }
            if (m_scan == m_held) {
                if (m_atEnd)
                    break;
                NextBlock();
                continue;
            }
            const void* percent = std::memchr(m_block + m_scan, '%', m_held - m_scan);
            if (percent == nullptr) {
                m_scan = m_held;
                continue;
            }
            const size_t at = static_cast<size_t>(static_cast<const char*>(percent) - m_block);
            if (!IsLineStart(at) || (at + 1 < m_held && m_block[at + 1] != '%')) {
                SkipLine(at);
                continue;
            }
            if (m_held - at < kDSCKeywordMaxLength && !m_atEnd) {
                KeepFrom(at);
                Fill();
                continue;
            }
            HandleLine(at);
        }
        WriteInputTo(m_held);
        if (pjl)
            m_output.Copy(kPJLEnd, Length(kPJLEnd));
        m_output.Flush();
        if (m_output.Failed())
            return DocumentPassResult::WriteFailed;
        return m_readFailed ? DocumentPassResult::ReadFailed : DocumentPassResult::Written;
    }

private:
    // ------------------------------------------------------------ input

    // One read behind the bytes held; the block is never full here.
    void Fill()
    {
        if (m_atEnd)
            return;
        ForgetLineEnds();
        const long got = m_input.Read(m_block + m_held, m_size - m_held);
        if (got < 0) {
            m_readFailed = true;
            m_atEnd = true;
        } else if (got == 0) {
            m_atEnd = true;
        } else {
            m_held += std::min(static_cast<size_t>(got), m_size - m_held);
        }
    }

    // Writes everything held and reads the next block.
    void NextBlock()
    {
        WriteInputTo(m_held);
        m_output.Flush();
        if (m_held > 0)
            m_lineStartsBlock = IsLineEnd(m_block[m_held - 1]);
        m_held = m_written = m_scan = 0;
        ForgetLineEnds();
        Fill();
    }

    // Writes the bytes before the line at at and moves the line's bytes to
    // the front of the block, so that more of it can be read.
    void KeepFrom(size_t at)
    {
        WriteInputTo(at);
        if (at > 0) {
            m_output.Flush();
            ForgetLineEnds();
            std::memmove(m_block, m_block + at, m_held - at);
            m_held -= at;
            m_written = 0;
            m_lineStartsBlock = true;
        }
        m_scan = 0;
    }

    bool IsLineStart(size_t at) const { return at == 0 ? m_lineStartsBlock : IsLineEnd(m_block[at - 1]); }

    // The first CR or LF at or after from among the bytes held, or npos.
    // The next LF is kept until the bytes held change, and a CR is looked
    // for only before it: each search reads about the bytes of its own line,
    // whatever the lines end with, rather than the rest of the block.
    size_t FindLineEnd(size_t from)
    {
        if (m_nextLF == kUnknown || m_nextLF < from) {
            const void* lf = std::memchr(m_block + from, '\n', m_held - from);
            m_nextLF = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - m_block) : m_held;
        }
        const void* cr = std::memchr(m_block + from, '\r', m_nextLF - from);
        const size_t first = cr != nullptr ? static_cast<size_t>(static_cast<const char*>(cr) - m_block) : m_nextLF;
        return first < m_held ? first : std::string::npos;
    }

    void ForgetLineEnds() { m_nextLF = kUnknown; }

    // Goes on after the line end that follows at: no line can begin before.
    void SkipLine(size_t at)
    {
        const size_t lineEnd = FindLineEnd(at);
        m_scan = lineEnd == std::string::npos ? m_held : lineEnd + 1;
    }

    // ------------------------------------------------------------ output

    void WriteInputTo(size_t at)
    {
        if (at > m_written) {
            m_output.Queue(m_block + m_written, at - m_written);
            m_written = at;
        }
    }

    // Code in front of the line at at.
    void InsertBefore(size_t at, const std::string& text)
    {
        WriteInputTo(at);
        m_output.Copy(text);
    }

    // Code after the line at at, written once its line end is out.
    void InsertAfterLine(size_t at, std::string text)
    {
        m_afterLine = std::move(text);
        m_codeAfterLine = true;
        m_scan = at;
    }

    // Writes the line that waits for code up to its line end, then the
    // code. False when the input has ended: the line was the last one and
    // had no line end.
    bool FinishLine()
    {
        const size_t lineEnd = FindLineEnd(m_scan);
        if (lineEnd == std::string::npos) {
            if (m_atEnd) {
                WriteInputTo(m_held);
                m_output.Copy(m_afterLine);
                m_codeAfterLine = false;
                m_scan = m_held;
                return false;
            }
            NextBlock();
            return true;
        }
        WriteInputTo(lineEnd + 1);
        m_output.Copy(m_afterLine);
        m_afterLine.clear();
        m_codeAfterLine = false;
        m_scan = lineEnd + 1;
        return true;
    }

    bool WritePJLHeader()
    {
        const std::string pjl = m_code.PJLText();
        if (pjl.empty())
            return false;
        m_output.Copy(kPJLStart, Length(kPJLStart));
        m_output.Copy(pjl);
        m_output.Copy(kPJLEnterPostScript, Length(kPJLEnterPostScript));
        return true;
    }

    // Closes page m_pages in front of the line at at: the page comment and
    // a page trailer line of our own while the job has shown none, then the
    // page trailer code.
    void ClosePage(size_t at)
    {
        m_closedPage = m_pages;
        std::string text;
        if (!m_pageTrailerSeen)
            text = "(%%[Page " + std::to_string(m_pages) + "]%%) = \n%%PageTrailer\n";
        text += m_code.PageTrailerCode(m_pages);
        text += '\n';
        InsertBefore(at, text);
    }

    bool PageOpen() const { return m_pages > 0 && m_closedPage != m_pages; }

    // ------------------------------------------------------------ DSC lines

    // A line that begins with "%" at at; at least its first
    // kDSCKeywordMaxLength bytes are held, or all that the input has left.
    void HandleLine(size_t at)
    {
        const char* line = m_block + at;
        const size_t length = std::min(m_held - at, kDSCKeywordMaxLength);
        auto starts = [&](const char* keyword, size_t keywordLength) {
            return LineStartsWith(line, length, keyword, keywordLength);
        };
        SkipLine(at);

        if (m_section != nullptr) {
            m_section->Track(line, length);
            if (m_section->depth <= 0)
                m_section = nullptr;
            return;
        }
        for (DSCSection& section : m_sections) {
            if (starts(section.begin, section.beginLength)) {
                section.depth = 1;
                m_section = &section;
                return;
            }
        }

        if (!m_commentsEndSeen && starts(kEndComment, Length(kEndComment))) {
            m_commentsEndSeen = true;
            InsertBefore(at, m_code.CommentsCode() + '\n');
        } else if (!m_setupBeginSeen && starts(kBeginSetup, Length(kBeginSetup))) {
            m_setupBeginSeen = true;
            InsertAfterLine(at, m_code.BeginSetupCode() + '\n');
        } else if (!m_setupEndSeen && starts(kEndSetup, Length(kEndSetup))) {
            m_setupEndSeen = true;
            InsertBefore(at, m_code.FeatureCode() + m_code.EndSetupCode() + '\n');
        } else if (!m_pageTrailerSeen && starts(kPageTrailer, Length(kPageTrailer))) {
            m_pageTrailerSeen = true;
        } else if (starts(kPage, Length(kPage))) {
            if (PageOpen())
                ClosePage(at);
            InsertAfterLine(at, m_code.PageSetupCode(m_pages) + '\n');
            ++m_pages;
        } else if (starts(kTrailer, Length(kTrailer))) {
            if (PageOpen())
                ClosePage(at);
            InsertAfterLine(at, m_code.TrailerCode(m_pages) + '\n');
        }
    }

    ByteSource& m_input;
    OutputQueue& m_output;
    DocumentCode& m_code;

    char* m_block;
    size_t m_size;
    size_t m_held = 0;
    size_t m_written = 0;
    size_t m_scan = 0;
    bool m_lineStartsBlock = true;  // the first byte of the block begins a line
    static constexpr size_t kUnknown = static_cast<size_t>(-1);
    size_t m_nextLF = kUnknown;     // see FindLineEnd
    bool m_atEnd = false;
    bool m_readFailed = false;

    DSCSection m_sections[kDSCSectionCount];
    DSCSection* m_section = nullptr;  // the section the current lines belong to
    unsigned long m_pages = 0;        // pages begun
    unsigned long m_closedPage = 0;   // the last page closed
    bool m_commentsEndSeen = false;
    bool m_setupBeginSeen = false;
    bool m_setupEndSeen = false;
    bool m_pageTrailerSeen = false;
    bool m_codeAfterLine = false;
    std::string m_afterLine;
};

}  // namespace

DocumentPassResult RunDocumentPass(ByteSource& input, ByteSink& output, DocumentCode& code, size_t blockSize)
{
    const size_t inputSize = std::max(blockSize, kDocumentPassMinimumBlockSize);
    const size_t outputSize = inputSize / 4;
    std::unique_ptr<char[]> blocks(new (std::nothrow) char[inputSize + outputSize]);
    if (!blocks)
        return DocumentPassResult::AllocationFailed;
    try {
        OutputQueue out(output, blocks.get() + inputSize, outputSize);
        return DocumentPass(input, out, code, blocks.get(), inputSize).Run();
    } catch (const std::bad_alloc&) {
        return DocumentPassResult::AllocationFailed;
    }
}

int ProcessDocument(ByteSource& input, ByteSink& output, const PDCoreData& record, const std::string& jobName,
                    const std::string& owner, const ConstrainedDataList& changed, const PPDFile& ppd)
{
    RecordDocumentCode code(record, jobName, owner, changed, ppd);
    return RunDocumentPass(input, output, code) == DocumentPassResult::Written ? 0 : 2;
}
