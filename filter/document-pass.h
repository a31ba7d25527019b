// The document pass of psfilter: copies a PostScript job byte for byte and
// inserts the printer's job code where the job's DSC comments mark the
// places: the PJL header before the job and the PJL end after it, code at
// the end of the header comments, in the setup section, around every page
// and at the trailer.
//
// A line ends after its first CR or LF, so a CR LF pair is a line ending in
// CR followed by a line holding only the LF; the last line may have no line
// end; lines may hold any byte, NUL included. Only lines that begin with
// "%%" can mark a place. The pass streams: it holds one input block and one
// output block of fixed size whatever the length of the job or of its
// lines, reads and writes in large blocks, and writes the bytes between two
// insertions straight from the input block.
#pragma once

#include <cstddef>
#include <string>

#include "constraint-engine.h"
#include "record.h"

struct iovec;
class PPDFile;

// ---------------------------------------------------------------- byte streams

// Where the pass reads the job from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes (size > 0) into buffer: the count read, 0 at
    // the end of the input, -1 when the input failed.
    virtual long Read(char* buffer, size_t size) = 0;
};

// Where the pass writes the job stream.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes every byte; false when they could not all be written.
    virtual bool Write(const char* bytes, size_t length) = 0;
    // Writes the parts in order, each whole; the same as one Write per part
    // unless a sink can do better.
    virtual bool WriteVector(const iovec* parts, int count);
};

// A file descriptor the caller owns. Interrupted calls are repeated.
class FileDescriptorSource : public ByteSource {
public:
    explicit FileDescriptorSource(int fd) : m_fd(fd) {}
    long Read(char* buffer, size_t size) override;

private:
    int m_fd;
};

class FileDescriptorSink : public ByteSink {
public:
    explicit FileDescriptorSink(int fd) : m_fd(fd) {}
    bool Write(const char* bytes, size_t length) override;
    bool WriteVector(const iovec* parts, int count) override;

private:
    int m_fd;
};

// ---------------------------------------------------------------- DSC sections

// Lines that begin with "%%" and the keyword test every DSC rule uses: the
// line holds at least length bytes and they are the keyword's. What follows
// the keyword does not matter ("%%EndComment" also finds "%%EndComments").
bool LineStartsWith(const char* line, size_t lineLength, const char* keyword, size_t length);

// A kind of embedded section whose lines pass untouched: an embedded
// document, resource, procedure set, file, font, binary or data block,
// custom colour or object. Nested sections of the same kind deepen it.
struct DSCSection {
    const char* begin;  // "%%BeginDocument:"
    const char* end;    // "%%EndDocument"
    size_t beginLength;
    size_t endLength;
    int depth;

    // 1 for a line beginning with the begin keyword (depth + 1), else 2 for
    // one beginning with the end keyword (depth - 1), else 0.
    int Track(const char* line, size_t length);
};

// The nine kinds, in the order they are tried, each at depth 0.
constexpr unsigned kDSCSectionCount = 9;
void InitDSCSections(DSCSection (&sections)[kDSCSectionCount]);

// The longest keyword the pass tests for: a line is classified from at most
// this many of its first bytes.
extern const size_t kDSCKeywordMaxLength;

// ---------------------------------------------------------------- the code inserted

// The blocks the pass inserts, asked for at the moment they are written.
class DocumentCode {
public:
    virtual ~DocumentCode() = default;
    // The "@PJL SET" lines; an empty text means no PJL header and no PJL end.
    virtual std::string PJLText() = 0;
    // Before the first "%%EndComment" line.
    virtual std::string CommentsCode() = 0;
    // After the first "%%BeginSetup" line.
    virtual std::string BeginSetupCode() = 0;
    // Before the first "%%EndSetup" line: the PPD feature code, then the
    // end-setup code.
    virtual std::string FeatureCode() = 0;
    virtual std::string EndSetupCode() = 0;
    // After every "%%Page:" line; index counts the pages from 0.
    virtual std::string PageSetupCode(unsigned long index) = 0;
    // When page number page (from 1) is closed.
    virtual std::string PageTrailerCode(unsigned long page) = 0;
    // After every "%%Trailer" line; pages is the number of pages begun.
    virtual std::string TrailerCode(unsigned long pages) = 0;
};

// The job code of a settings record (ps-setup.h, pjl-header.h) and the PPD
// feature code of the fields the job's options changed (ppd-feature-code.h).
// Keeps references: record, changed and ppd must outlive it, and changed
// must name fields of this very record. The PPD file is read only when a
// changed field has feature code to look up.
class RecordDocumentCode : public DocumentCode {
public:
    RecordDocumentCode(const PDCoreData& record, const std::string& jobName, const std::string& owner,
                       const ConstrainedDataList& changed, const PPDFile& ppd);
    std::string PJLText() override;
    std::string CommentsCode() override;
    std::string BeginSetupCode() override;
    std::string FeatureCode() override;
    std::string EndSetupCode() override;
    std::string PageSetupCode(unsigned long index) override;
    std::string PageTrailerCode(unsigned long page) override;
    std::string TrailerCode(unsigned long pages) override;

private:
    const PDCoreData& m_record;
    std::string m_jobName;
    std::string m_owner;
    const ConstrainedDataList& m_changed;
    const PPDFile& m_ppd;
    // The page code does not depend on the page: made once per job.
    std::string m_pageSetup;
    std::string m_pageTrailer;
    bool m_havePageSetup = false;
    bool m_havePageTrailer = false;
};

// ---------------------------------------------------------------- the pass

enum class DocumentPassResult {
    Written,            // the whole job was written
    ReadFailed,         // the input failed; what was read is written and the PJL end follows
    WriteFailed,        // a write failed; the pass stopped there
    AllocationFailed,   // memory ran out (for the blocks, or while code was made); the pass stopped there
};

// The size of the input block (bytes); the block that holds the code to
// write is a quarter of it.
constexpr size_t kDocumentPassBlockSize = 256 * 1024;
// The smallest input block the pass works with.
constexpr size_t kDocumentPassMinimumBlockSize = 64;

// Copies the job from input to output with code's insertions. blockSize
// below the minimum is taken as the minimum; the output does not depend on
// it.
DocumentPassResult RunDocumentPass(ByteSource& input, ByteSink& output, DocumentCode& code,
                                   size_t blockSize = kDocumentPassBlockSize);

// The filter's pass with the job code of record: 0 when the job was written
// whole, 2 when the input or output failed or memory ran out (the job must
// not be reported printed).
int ProcessDocument(ByteSource& input, ByteSink& output, const PDCoreData& record,
                    const std::string& jobName, const std::string& owner,
                    const ConstrainedDataList& changed, const PPDFile& ppd);
