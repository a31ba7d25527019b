// What the filter tests share: golden files compared byte for byte, byte
// streams held in memory (with short reads and failures on demand), and
// job code whose blocks are short markers, so that a golden file shows
// exactly where each block went.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../common/same-bytes.h"
#include "document-pass.h"

namespace filter_test {

using lumora_test::Lines;
using lumora_test::SameBytes;
using lumora_test::Visible;

inline std::string DataPath(const std::string& name)
{
    return std::string(LUMORA_TEST_DATA_DIR) + "/filter/" + name;
}

// The bytes of a file of tests/data/filter; empty when it is missing.
inline std::string ReadData(const std::string& name)
{
    return lumora_test::ReadBytes(DataPath(name));
}

inline ::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& actual)
{
    const std::string expected = ReadData(name);
    if (expected.empty())
        return ::testing::AssertionFailure() << "golden file " << name << " missing or empty";
    return SameBytes(expected, actual);
}

// Replaces every placeholder by its text.
inline std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values)
{
    for (const auto& value : values)
        for (size_t at = text.find(value.first); at != std::string::npos;
             at = text.find(value.first, at + value.second.size()))
            text.replace(at, value.first.size(), value.second);
    return text;
}

// Input held in memory, handed out in reads of at most chunk bytes (0: as
// much as asked for); with failAfter set, the read after that many bytes
// fails.
class StringSource : public ByteSource {
public:
    explicit StringSource(std::string bytes, size_t chunk = 0) : m_bytes(std::move(bytes)), m_chunk(chunk) {}
    void FailAfter(size_t bytes) { m_failAfter = bytes; }
    size_t Delivered() const { return m_at; }

    long Read(char* buffer, size_t size) override
    {
        if (m_at >= m_failAfter)
            return -1;
        size_t n = std::min(size, m_bytes.size() - m_at);
        if (m_chunk > 0)
            n = std::min(n, m_chunk);
        n = std::min(n, m_failAfter - m_at);
        std::memcpy(buffer, m_bytes.data() + m_at, n);
        m_at += n;
        return static_cast<long>(n);
    }

private:
    std::string m_bytes;
    size_t m_chunk;
    size_t m_at = 0;
    size_t m_failAfter = static_cast<size_t>(-1);
};

// Output gathered in memory; with a limit set, a write that would pass it
// fails (and writes nothing).
class StringSink : public ByteSink {
public:
    void Limit(size_t bytes) { m_limit = bytes; }
    const std::string& Bytes() const { return m_bytes; }

    bool Write(const char* bytes, size_t length) override
    {
        if (m_bytes.size() + length > m_limit)
            return false;
        m_bytes.append(bytes, length);
        return true;
    }

private:
    std::string m_bytes;
    size_t m_limit = static_cast<size_t>(-1);
};

// Job code of short markers. The PJL text can be set (empty: no PJL).
class MarkerCode : public DocumentCode {
public:
    std::string pjl = "@PJL SET MARKER=1\r\n";

    std::string PJLText() override { return pjl; }
    std::string CommentsCode() override { return "[comments]"; }
    std::string BeginSetupCode() override { return "[setup]"; }
    std::string FeatureCode() override { return "[features]"; }
    std::string EndSetupCode() override { return "[end-setup]"; }
    std::string PageSetupCode(unsigned long index) override
    {
        return "[page-setup " + std::to_string(index) + "]";
    }
    std::string PageTrailerCode(unsigned long page) override
    {
        return "[page-trailer " + std::to_string(page) + "]";
    }
    std::string TrailerCode(unsigned long pages) override { return "[trailer " + std::to_string(pages) + "]"; }
};

// The PJL frame of MarkerCode around text.
inline std::string InMarkerPJL(const std::string& text)
{
    return "\x1B%-12345X@PJL\n@PJL SET MARKER=1\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\n" + text + "\n\x1B%-12345X";
}

// The pass over input with the marker code, in blocks of blockSize bytes
// and reads of at most chunk bytes.
inline std::string PassWithMarkers(const std::string& input, size_t blockSize = kDocumentPassBlockSize,
                                   size_t chunk = 0, const std::string* pjl = nullptr)
{
    StringSource source(input, chunk);
    StringSink sink;
    MarkerCode code;
    if (pjl != nullptr)
        code.pjl = *pjl;
    EXPECT_EQ(RunDocumentPass(source, sink, code, blockSize), DocumentPassResult::Written);
    return sink.Bytes();
}

}  // namespace filter_test
