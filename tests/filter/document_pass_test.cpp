// The document pass: where every block goes, byte for byte, whatever the
// line ends, block sizes and read sizes; sections whose lines pass
// untouched; binary data; lines of any length in bounded memory; failed
// reads and writes.
#include "document-pass.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "filter-test-support.h"
#include "ppd-feature-code.h"

namespace {

using namespace filter_test;

// ---------------------------------------------------------------- golden jobs

struct GoldenCase {
    const char* name;  // tests/data/filter/pass/<name>.ps and .out
    bool pjl;          // with a PJL text (the frame around the expected bytes) or an empty one
};

std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& info)
{
    std::string name = std::string(info.param.name) + (info.param.pjl ? "_pjl" : "_no_pjl");
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

class DocumentPassGolden : public ::testing::TestWithParam<GoldenCase> {
protected:
    std::string Input() const { return ReadData(std::string("pass/") + GetParam().name + ".ps"); }
    std::string Expected() const
    {
        const std::string body = ReadData(std::string("pass/") + GetParam().name + ".out");
        return GetParam().pjl ? InMarkerPJL(body) : body;
    }
    std::string Run(size_t blockSize, size_t chunk) const
    {
        const std::string noPJL;
        return PassWithMarkers(Input(), blockSize, chunk, GetParam().pjl ? nullptr : &noPJL);
    }
};

TEST_P(DocumentPassGolden, InsertsEveryBlockAtItsPlace)
{
    ASSERT_FALSE(Input().empty());
    EXPECT_TRUE(SameBytes(Expected(), Run(kDocumentPassBlockSize, 0)));
}

// Lines split across blocks and reads of a few bytes give the same bytes:
// block sizes around the length of the longest keyword and odd read sizes
// put every line head and line end on a boundary somewhere.
TEST_P(DocumentPassGolden, OutputDoesNotDependOnBlockOrReadSizes)
{
    const std::string expected = Expected();
    for (size_t block : {size_t(0), size_t(64), size_t(65), size_t(67), size_t(100), size_t(4096)}) {
        for (size_t chunk : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(7), size_t(19), size_t(20)}) {
            SCOPED_TRACE("block " + std::to_string(block) + ", reads of " + std::to_string(chunk));
            EXPECT_TRUE(SameBytes(expected, Run(block, chunk)));
        }
    }
}

// percent-lines: "%" inside lines and as their last byte, a line of only
// "%", keywords that do not begin their line, a line longer than the small
// blocks above, CR, LF and CR LF before a page comment, and a last line
// without a line end: the pass looks for "%" and then at the line start.
INSTANTIATE_TEST_SUITE_P(Jobs, DocumentPassGolden,
                         ::testing::Values(GoldenCase{"three-pages", true}, GoldenCase{"three-pages", false},
                                           GoldenCase{"lone-cr", true}, GoldenCase{"crlf", true},
                                           GoldenCase{"page-trailers", true}, GoldenCase{"embedded", true},
                                           GoldenCase{"repeated", true}, GoldenCase{"no-line-end", true},
                                           GoldenCase{"no-line-end", false}, GoldenCase{"no-dsc", true},
                                           GoldenCase{"percent-lines", true}),
                         CaseName);

// ---------------------------------------------------------------- small jobs

struct SmallCase {
    const char* name;
    std::string input;
    std::string expected;  // inside the PJL frame
};

class DocumentPassSmall : public ::testing::TestWithParam<SmallCase> {};

TEST_P(DocumentPassSmall, CopiesAndInserts)
{
    EXPECT_TRUE(SameBytes(InMarkerPJL(GetParam().expected), PassWithMarkers(GetParam().input)));
    EXPECT_TRUE(SameBytes(InMarkerPJL(GetParam().expected), PassWithMarkers(GetParam().input, 64, 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DocumentPassSmall,
    ::testing::Values(
        SmallCase{"EmptyJob", "", ""},
        SmallCase{"OnlyALineEnd", "\n", "\n"},
        SmallCase{"LoneCRAndLFLines", "\r\r\n\n", "\r\r\n\n"},
        // The comments code of the job is empty: one LF more in front.
        SmallCase{"EndCommentsGetsItsLineEnd", "%%EndComments\n", "[comments]\n%%EndComments\n"},
        SmallCase{"KeywordIsAPrefixTest", "%%BeginSetupAndMore\n", "%%BeginSetupAndMore\n[setup]\n"},
        SmallCase{"ShortLinesAreNoKeywords", "%%Page\n%%\n%\n%%Trailer", "%%Page\n%%\n%\n%%Trailer[trailer 0]\n"},
        SmallCase{"KeywordMustStartTheLine", " %%Page: 1 1\nx%%Trailer\n", " %%Page: 1 1\nx%%Trailer\n"},
        SmallCase{"KeywordAfterALoneCR", "x\r%%Page: 1 1\r", "x\r%%Page: 1 1\r[page-setup 0]\n"},
        SmallCase{"KeywordAfterNUL", std::string("\0%%Page: 1 1\n", 13), std::string("\0%%Page: 1 1\n", 13)},
        SmallCase{"EndKeywordOutsideSectionIsCopied", "%%EndDocument\n%%EndData\n%%Page: 1\n",
                  "%%EndDocument\n%%EndData\n%%Page: 1\n[page-setup 0]\n"},
        SmallCase{"SectionWithoutEndRunsToTheEnd", "%%BeginData: 1\n%%Page: 1\n%%Trailer\n",
                  "%%BeginData: 1\n%%Page: 1\n%%Trailer\n"},
        SmallCase{"SectionKeywordsNeedTheirColon", "%%BeginDocument\n%%Page: 1\n",
                  "%%BeginDocument\n%%Page: 1\n[page-setup 0]\n"},
        SmallCase{"OtherSectionKindInsideIsCopied", "%%BeginFont: a\n%%BeginData: 1\n%%EndFont\n%%Page: 1\n",
                  "%%BeginFont: a\n%%BeginData: 1\n%%EndFont\n%%Page: 1\n[page-setup 0]\n"}),
    [](const ::testing::TestParamInfo<SmallCase>& info) { return std::string(info.param.name); });

TEST(DocumentPass, BinaryBytesPassUnchanged)
{
    // NUL, lone CR, bytes above 127 and "%%" that is not at a line start, in
    // an ordinary line and inside a binary block that holds DSC keywords.
    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary += static_cast<char>(i);
    const std::string job = "%!PS\n" + binary + "\n%%BeginBinary: 300\n" + binary + "\n%%Page: 1 1\r" + binary +
                            "\r%%Trailer\r\n%%EndBinary\n" + binary;
    EXPECT_TRUE(SameBytes(InMarkerPJL(job), PassWithMarkers(job)));
    EXPECT_TRUE(SameBytes(InMarkerPJL(job), PassWithMarkers(job, 64, 5)));
}

// Page setup code that is short for the first pages and long after them.
class GrowingPageCode : public MarkerCode {
public:
    std::string PageSetupCode(unsigned long index) override
    {
        return MarkerCode::PageSetupCode(index) + std::string(index < 200 ? 0 : 300, '.');
    }
};

TEST(DocumentPass, ManyInsertionsInOneBlock)
{
    // Far more insertions than one vectored write takes, and code that fills
    // the code block several times over: short blocks of code first, then
    // long ones. Starting with code puts code last in every full write, so
    // code written after one write would overrun code that waits for the
    // next one if the queue were not emptied first.
    std::string job = "%%EndComments\n";
    std::string expected = "[comments]\n%%EndComments\n";
    GrowingPageCode code;
    for (unsigned page = 1; page <= 2000; ++page) {
        const std::string line = "%%Page: " + std::to_string(page) + "\n";
        if (page > 1)
            expected += "(%%[Page " + std::to_string(page - 1) + "]%%) = \n%%PageTrailer\n[page-trailer " +
                        std::to_string(page - 1) + "]\n";
        job += line + "x\n";
        expected += line + code.PageSetupCode(page - 1) + "\nx\n";
    }
    StringSource source(job);
    StringSink sink;
    EXPECT_EQ(RunDocumentPass(source, sink, code), DocumentPassResult::Written);
    EXPECT_TRUE(SameBytes(InMarkerPJL(expected), sink.Bytes()));
}

TEST(DocumentPass, EmptyPJLTextMeansNoHeaderAndNoEnd)
{
    const std::string noPJL;
    EXPECT_EQ(PassWithMarkers("%%Page: 1\nx", kDocumentPassBlockSize, 0, &noPJL), "%%Page: 1\n[page-setup 0]\nx");
    EXPECT_EQ(PassWithMarkers("", kDocumentPassBlockSize, 0, &noPJL), "");
}

TEST(DocumentPass, SectionTracker)
{
    DSCSection sections[kDSCSectionCount];
    InitDSCSections(sections);
    DSCSection& document = sections[0];
    EXPECT_STREQ(document.begin, "%%BeginDocument:");
    EXPECT_STREQ(sections[8].end, "%%EndObject");
    const std::string begin = "%%BeginDocument: a.eps\n";
    const std::string end = "%%EndDocument\r";
    const std::string other = "%%BeginResource: x\n";
    EXPECT_EQ(document.Track(begin.data(), begin.size()), 1);
    EXPECT_EQ(document.Track(begin.data(), begin.size()), 1);
    EXPECT_EQ(document.Track(other.data(), other.size()), 0);
    EXPECT_EQ(document.depth, 2);
    EXPECT_EQ(document.Track(end.data(), end.size()), 2);
    EXPECT_EQ(document.Track(end.data(), end.size()), 2);
    EXPECT_EQ(document.depth, 0);
    // Shorter than the keyword: no match.
    EXPECT_EQ(document.Track(begin.data(), 15), 0);
    EXPECT_EQ(kDSCKeywordMaxLength, std::string("%%BeginCustomColor:").size());
}

// ---------------------------------------------------------------- long lines

// A job that is generated while it is read: head, then count bytes of fill,
// then tail. Nothing is held but the three parts.
class GeneratedSource : public ByteSource {
public:
    GeneratedSource(std::string head, char fill, size_t count, std::string tail)
        : m_head(std::move(head)), m_fill(fill), m_count(count), m_tail(std::move(tail))
    {
    }
    long Read(char* buffer, size_t size) override
    {
        size_t n = 0;
        while (n < size && m_at < m_head.size() + m_count + m_tail.size()) {
            if (m_at < m_head.size()) {
                buffer[n++] = m_head[m_at++];
            } else if (m_at < m_head.size() + m_count) {
                const size_t run = std::min(size - n, m_head.size() + m_count - m_at);
                std::memset(buffer + n, m_fill, run);
                n += run;
                m_at += run;
            } else {
                buffer[n++] = m_tail[m_at - m_head.size() - m_count];
                ++m_at;
            }
        }
        return static_cast<long>(n);
    }

private:
    std::string m_head;
    char m_fill;
    size_t m_count;
    std::string m_tail;
    size_t m_at = 0;
};

// Keeps the first and last bytes written and counts the rest.
class SummarySink : public ByteSink {
public:
    bool Write(const char* bytes, size_t length) override
    {
        m_total += length;
        m_writes += 1;
        const size_t headRoom = kKeep > m_head.size() ? kKeep - m_head.size() : 0;
        m_head.append(bytes, std::min(headRoom, length));
        m_tail.append(bytes, length);
        if (m_tail.size() > kKeep)
            m_tail.erase(0, m_tail.size() - kKeep);
        m_largestWrite = std::max(m_largestWrite, length);
        return true;
    }
    static constexpr size_t kKeep = 256;
    std::string m_head;
    std::string m_tail;
    size_t m_total = 0;
    size_t m_writes = 0;
    size_t m_largestWrite = 0;
};

struct LongLineCase {
    const char* name;
    char fill;                   // the byte of the long run
    std::string head;            // the start of the job, up to the long run
    std::string expectedHead;    // what the output starts with (inside the PJL frame)
    std::string tail;            // after the run
    std::string expectedTail;    // what the output ends with (inside the PJL frame)
};

class DocumentPassLongLine : public ::testing::TestWithParam<LongLineCase> {};

// 100 MB without a line end pass through blocks of fixed size: the output is
// complete and the code that waits for the end of the line comes after it.
TEST_P(DocumentPassLongLine, StreamsALineOfAnyLength)
{
    constexpr size_t kRun = 100u * 1024 * 1024;
    const LongLineCase& c = GetParam();
    GeneratedSource source(c.head, c.fill, kRun, c.tail);
    SummarySink sink;
    MarkerCode code;
    ASSERT_EQ(RunDocumentPass(source, sink, code), DocumentPassResult::Written);

    const std::string frameStart = InMarkerPJL("");
    const std::string start = frameStart.substr(0, frameStart.size() - 10) + c.expectedHead;
    const std::string end = c.expectedTail + "\n\x1B%-12345X";
    EXPECT_EQ(sink.m_total, start.size() + kRun + end.size());
    EXPECT_EQ(sink.m_head.substr(0, start.size()), start);
    EXPECT_EQ(sink.m_tail.substr(sink.m_tail.size() - end.size()), end);
    // Written in large blocks, never in pieces of a line.
    EXPECT_LT(sink.m_writes, kRun / (16 * 1024));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DocumentPassLongLine,
    ::testing::Values(LongLineCase{"PlainLineWithoutEnd", 'x', "%!PS\n", "%!PS\n", "", ""},
                      LongLineCase{"PageLineWithoutEnd", 'x', "%%Page: 1 1 ", "%%Page: 1 1 ", "", "[page-setup 0]\n"},
                      LongLineCase{"SetupLineThenEnd", 'x', "%%BeginSetup ", "%%BeginSetup ", "\r\n%%Trailer\n",
                                   "\r[setup]\n\n%%Trailer\n[trailer 0]\n"},
                      LongLineCase{"PercentSignsOnly", '%', "%%EndComments ", "[comments]\n%%EndComments ",
                                   "\n%%Trailer", "\n%%Trailer[trailer 0]\n"}),
    [](const ::testing::TestParamInfo<LongLineCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- failures

TEST(DocumentPass, FailedWriteStopsThePass)
{
    std::string job = "%!PS\n%%Page: 1 1\n";
    job += std::string(1 << 20, 'y');
    job += "\n%%Trailer\n";
    for (size_t limit : {size_t(0), size_t(10), size_t(100000)}) {
        SCOPED_TRACE("output fails after " + std::to_string(limit) + " bytes");
        StringSource source(job, 4096);
        StringSink sink;
        sink.Limit(limit);
        MarkerCode code;
        EXPECT_EQ(RunDocumentPass(source, sink, code, 4096), DocumentPassResult::WriteFailed);
        // It stopped soon after the failure instead of reading the whole job.
        EXPECT_LT(source.Delivered(), job.size());
    }
}

TEST(DocumentPass, FailedReadEndsTheJobAndIsReported)
{
    const std::string job = "%!PS\n%%Page: 1 1\nshowpage\n%%Trailer\n";
    StringSource source(job);
    source.FailAfter(20);  // within "showpage"
    StringSink sink;
    MarkerCode code;
    EXPECT_EQ(RunDocumentPass(source, sink, code), DocumentPassResult::ReadFailed);
    // What was read is written as the last line, and the PJL job is ended.
    EXPECT_TRUE(SameBytes(InMarkerPJL("%!PS\n%%Page: 1 1\n[page-setup 0]\nsho"), sink.Bytes()));
}

// Job code that cannot be made for want of memory.
class NoMemoryCode : public MarkerCode {
public:
    std::string PageSetupCode(unsigned long) override { throw std::bad_alloc(); }
};

TEST(DocumentPass, MemoryRunningOutIsReported)
{
    StringSource source("%!PS\n%%Page: 1 1\nshowpage\n");
    StringSink sink;
    NoMemoryCode code;
    EXPECT_EQ(RunDocumentPass(source, sink, code), DocumentPassResult::AllocationFailed);
}

TEST(DocumentPass, ProcessDocumentReportsFailuresAsStatus2)
{
    PDCoreData record;
    ConstrainedDataList changed;
    const PPDFile noPPD(nullptr);
    {
        StringSource source("%!PS\n");
        StringSink sink;
        sink.Limit(5);
        EXPECT_EQ(ProcessDocument(source, sink, record, "job", "owner", changed, noPPD), 2);
    }
    {
        StringSource source("%!PS\n");
        source.FailAfter(2);
        StringSink sink;
        EXPECT_EQ(ProcessDocument(source, sink, record, "job", "owner", changed, noPPD), 2);
    }
}

}  // namespace
