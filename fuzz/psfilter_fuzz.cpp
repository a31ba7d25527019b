// The filter over arbitrary job options and job bytes. The input is the
// options argument up to the first NUL byte and the job after it; the byte
// before the options picks the size of the reads.
//
// Besides memory safety it checks what the printing system relies on: the
// job comes out whole and in order whatever the read and block sizes (two
// passes with different sizes give the same bytes), the job stream is at
// least as long as the job, the PJL end closes it, and a job without any
// "%" passes byte for byte between the PJL header and the PJL end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "document-pass.h"
#include "job-options.h"
#include "ppd-feature-code.h"
#include "fuzz-check.h"

namespace {

class MemorySource : public ByteSource {
public:
    MemorySource(const std::string& bytes, size_t chunk) : m_bytes(bytes), m_chunk(chunk) {}
    long Read(char* buffer, size_t size) override
    {
        size_t n = std::min(size, m_bytes.size() - m_at);
        if (m_chunk > 0)
            n = std::min(n, m_chunk);
        std::memcpy(buffer, m_bytes.data() + m_at, n);
        m_at += n;
        return static_cast<long>(n);
    }

private:
    const std::string& m_bytes;
    size_t m_chunk;
    size_t m_at = 0;
};

class MemorySink : public ByteSink {
public:
    bool Write(const char* bytes, size_t length) override
    {
        m_bytes.append(bytes, length);
        return true;
    }
    std::string m_bytes;
};

std::string Pass(const std::string& job, FilterJob& prepared, size_t chunk, size_t blockSize)
{
    MemorySource source(job, chunk);
    MemorySink sink;
    const PPDFile noPPD(nullptr);
    RecordDocumentCode code(prepared.record, prepared.jobName, prepared.owner, prepared.changed, noPPD);
    FUZZ_CHECK(RunDocumentPass(source, sink, code, blockSize) == DocumentPassResult::Written);
    return sink.m_bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t chunk = data[0] % 32;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    const char* nul = static_cast<const char*>(std::memchr(text, '\0', length));
    const std::string options(text, nul != nullptr ? static_cast<size_t>(nul - text) : length);
    const std::string job = nul != nullptr ? std::string(nul + 1, text + length) : std::string();

    JobOptionList parsed;
    if (!ParseJobOptions(options.c_str(), parsed))
        return 0;
    auto prepared = std::make_unique<FilterJob>();
    PrepareJob(parsed, "fuzz", *prepared);

    const std::string out = Pass(job, *prepared, chunk, kDocumentPassBlockSize);
    FUZZ_CHECK(Pass(job, *prepared, chunk == 0 ? 1 : 0, kDocumentPassMinimumBlockSize) == out);
    FUZZ_CHECK(out.size() >= job.size());

    const std::string start = "\x1B%-12345X@PJL\n";
    const std::string enter = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
    const std::string end = "\n\x1B%-12345X";
    FUZZ_CHECK(out.compare(0, start.size(), start) == 0);
    FUZZ_CHECK(out.size() >= end.size() && out.compare(out.size() - end.size(), end.size(), end) == 0);
    if (job.find('%') == std::string::npos) {
        const size_t body = out.find(enter) + enter.size();
        FUZZ_CHECK(out.compare(body, std::string::npos, job + end) == 0);
    }
    return 0;
}
