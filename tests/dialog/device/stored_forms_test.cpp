// The printer's stored forms over HTTP against a real web server on
// loopback: the list, page pictures, deletion, and replies that are cut
// short, slow, untyped or too long.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/mstream.h>

#include <chrono>
#include <clocale>
#include <list>
#include <utility>
#include <vector>

#include "host-http-private.h"
#include "stand-in-printer.h"

using namespace stand_in;

namespace {

using Forms = Printer;

// Encodes a one-colour image of the given size into the given format, all in memory, and returns
// the bytes; the EXPECT on SaveFile makes a format that cannot be written fail the calling test.
std::string Picture(wxBitmapType type, int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 10, 120, 200);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Splits on '\n' only and drops whatever follows the last newline, so "a\nb" gives {"a"} and empty
// text gives no lines; a '\r' before a newline stays on its line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST_F(Forms, ListIsReadLineByLineAndSortedById)
{
    // Nine rows are offered and four survive. The doubled tab in row 7 still gives the name
    // Letterhead, and its sixth field is dropped. Row 5 (no count), x12 (a letter in the id), 3
    // pages and 4294967296 (one past the 32-bit range) are refused, while a count with a leading
    // space and a count of -0 are accepted.
    WriteFile("list.txt",
              "12\tInvoice\t3\tA4\r\n"
              "7\t\tLetterhead\t1\tLetter\tkept\textra\n\n"
              "5\tShort\r"
              "x12\tBad id\t3\n"
              "3\tBad count\t3 pages\n"
              "3\tCover\t 2\n"
              "4294967296\tToo big\t1\n"
              "0\tFirst\t-0\n");
    // Starts with one default entry; the expected size of four shows the call replaces the list
    // rather than appending to it.
    std::list<ArchiveJob> jobs(1);
    ASSERT_TRUE(HostManager::GetArchiveJobs(host_, &jobs));
    ASSERT_EQ(jobs.size(), 4u);
    auto it = jobs.begin();
    // Entries come back in ascending id order (0, 3, 7, 12), not in file order.
    EXPECT_EQ(it->Id, 0u);
    EXPECT_EQ(it->Name, "First");
    ++it;
    EXPECT_EQ(it->Id, 3u);
    EXPECT_EQ(it->PageCount, 2u);
    EXPECT_TRUE(it->PageSizeText.empty());
    ++it;
    EXPECT_EQ(it->Id, 7u);
    EXPECT_EQ(it->Name, "Letterhead");
    EXPECT_EQ(it->PageSizeText, "Letter");
    EXPECT_EQ(it->Extra, "kept");
    ++it;
    EXPECT_EQ(it->Id, 12u);
    EXPECT_EQ(it->Name, "Invoice");
    EXPECT_EQ(it->PageCount, 3u);
    EXPECT_EQ(it->PageSizeText, "A4");
    EXPECT_TRUE(it->Extra.empty());
    // A null output list is refused.
    EXPECT_FALSE(HostManager::GetArchiveJobs(host_, nullptr));
}

TEST_F(Forms, ListTextFollowsItsDeclaredCharacterSet)
{
    // The first line is valid UTF-8; the second holds a lone \xE9 byte followed by a space, which
    // is not.
    const std::string body = "1\tCaf\xC3\xA9\t1\n2\tBad \xE9 byte\t1\n";
    WriteFile("list.txt", body);
    WriteFile("list.headers", "charset: utf-8\n");
    wxString text;
    ASSERT_TRUE(HostManager::HttpGetText(text, host_, "cgi-bin/get_archive_jobs.cgi"));
    EXPECT_EQ(text, wxString::FromUTF8("1\tCaf\xC3\xA9\t1\n")) << "declared UTF-8: the bad line alone is left out";
    // Encoded surrogate halves are no UTF-8 either; line ends of every kind.
    WriteFile("list.txt", "3\tThird\t1\r\n1\tHalf \xED\xA0\xBD\xED\xB8\x80\t2\r2\tCaf\xC3\xA9\t1\r\n");
    std::list<ArchiveJob> jobs;
    ASSERT_TRUE(HostManager::GetArchiveJobs(host_, &jobs));
    // Only ids 3 and 2 survive: the lone CR still ends the dropped line, so the line after it is
    // kept, and sorting puts id 2 first.
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs.front().Id, 2u);
    EXPECT_EQ(jobs.front().Name, wxString::FromUTF8("Caf\xC3\xA9"));
    EXPECT_EQ(jobs.back().Name, "Third");
    // Restores the first body, bad byte included, for the upper-case charset check below.
    WriteFile("list.txt", body);

    WriteFile("list.headers", "charset: UTF-8\n");  // upper case: line by line
    // setlocale changes process-wide state and the string it returns may be overwritten by the
    // next call, so the name is copied before switching and restored right after the request.
    const char* saved = std::setlocale(LC_CTYPE, nullptr);
    const std::string locale = saved != nullptr ? saved : "C";
    std::setlocale(LC_CTYPE, "C.UTF-8");
    ASSERT_TRUE(HostManager::HttpGetText(text, host_, "cgi-bin/get_archive_jobs.cgi"));
    std::setlocale(LC_CTYPE, locale.c_str());
    // Under the upper-case charset the bad line is kept with only its invalid byte removed, which
    // leaves two spaces between Bad and byte.
    EXPECT_EQ(text, wxString::FromUTF8("1\tCaf\xC3\xA9\t1\n2\tBad  byte\t1\n"));
}

// A form is chosen, previewed and deleted by its id, and the record takes
// 4294967295 for "no form": forms that cannot be told apart or chosen are
// not offered.
TEST_F(Forms, TheNoFormIdAndIdsOfMoreThanOneFormAreLeftOut)
{
    // Id 4294967295 and every row of the repeated ids 8 (three rows) and 2 (two rows) are dropped;
    // 5 and 4294967294 remain, in id order.
    WriteFile("list.txt",
              "4294967295\tNo form\t3\n"
              "8\tTwin A\t1\n"
              "5\tSingle\t2\n"
              "8\tTwin B\t4\n"
              "4294967294\tLast\t1\n"
              "8\tTwin C\t9\n"
              "2\tPair A\t1\n"
              "2\tPair B\t1\n");
    std::list<ArchiveJob> jobs;
    ASSERT_TRUE(HostManager::GetArchiveJobs(host_, &jobs));
    std::vector<std::pair<uint32_t, wxString>> listed;
    for (const ArchiveJob& job : jobs)
        listed.emplace_back(job.Id, job.Name);
    EXPECT_EQ(listed, (std::vector<std::pair<uint32_t, wxString>>{{5, "Single"}, {4294967294u, "Last"}}));
}

TEST_F(Forms, PicturesOfEveryTypeAndSize)
{
    struct Case {
        const char* name;
        wxBitmapType type;
        const char* contentType;
        int width, height;
        bool small;
    } cases[] = {
        {"small PNG", wxBITMAP_TYPE_PNG, "image/png", 60, 85, true},
        {"normal JPEG", wxBITMAP_TYPE_JPEG, "image/jpeg", 595, 842, false},
        {"normal TIFF", wxBITMAP_TYPE_TIFF, "image/tiff", 300, 420, false},
    };
    for (const Case& c : cases) {
        WriteFile("bitmap", Picture(c.type, c.width, c.height));
        WriteFile("bitmap.type", c.contentType);
        wxImage image;
        // A small picture is requested with type=S and a normal one with type=M, as the log below
        // shows; each format must decode to the size it was encoded with.
        ASSERT_TRUE(HostManager::GetFormPreview(host_, 12, 2, c.small, &image)) << c.name;
        EXPECT_EQ(image.GetSize(), wxSize(c.width, c.height)) << c.name;
    }
    const std::vector<std::string> requests = Lines(ReadFile(Dir() + "/web/requests.log"));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], "/cgi-bin/get_bitmap.cgi?job=12&page=2&type=S");
    EXPECT_EQ(requests[1], "/cgi-bin/get_bitmap.cgi?job=12&page=2&type=M");

    wxImage image;
    // Page 0 and a null output image are refused before any request: the log still holds three
    // lines afterwards.
    EXPECT_FALSE(HostManager::GetFormPreview(host_, 12, 0, true, &image));
    EXPECT_FALSE(HostManager::GetFormPreview(host_, 12, 1, true, nullptr));
    EXPECT_EQ(Lines(ReadFile(Dir() + "/web/requests.log")).size(), 3u);
}

TEST_F(Forms, PictureRepliesCutShortUntypedOrUndecodableAreRefused)
{
    WriteFile("bitmap", Picture(wxBITMAP_TYPE_PNG, 200, 200));
    // The reply is refused in both modes, yet the host stays available, so a broken reply does not
    // count against the host.
    for (const char* mode : {"truncated", "nolength"}) {
        WriteFile("mode", mode);
        wxImage image;
        EXPECT_FALSE(HostManager::GetFormPreview(host_, 1, 1, false, &image)) << mode;
        EXPECT_TRUE(HostManager::IsHostAvailable(host_)) << mode;
    }
    WriteFile("mode", "normal");
    WriteFile("bitmap", "not a picture at all");
    wxImage image;
    EXPECT_FALSE(HostManager::GetFormPreview(host_, 1, 1, false, &image));
    EXPECT_TRUE(HostManager::IsHostAvailable(host_));
}

TEST_F(Forms, SlowServerIsLeftWithinTheTimeOut)
{
    WriteFile("list.txt", std::string(20000, 'x'));
    // Stalled in the body, and before the reply.
    for (const char* mode : {"slow", "stall"}) {
        // Cleared before each mode so a failure in the first one, which may mark the host
        // unavailable as the closed-port test shows for the list, does not decide the second.
        HostManager::ResetHostCacheForTesting();
        WriteFile("mode", mode);
        wxString text = "unchanged";
        const auto start = std::chrono::steady_clock::now();
        // Each request must fail within 4000 ms and leave the caller's text as it was.
        EXPECT_FALSE(HostManager::HttpGetText(text, host_, "cgi-bin/get_archive_jobs.cgi")) << mode;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4000)) << mode;
        EXPECT_EQ(text, "unchanged") << mode;
    }
}

TEST_F(Forms, DeleteSendsAHostilePasswordAsTyped)
{
    // The password holds characters that have a meaning in a query string (& space # % = ? +) plus
    // a two-byte UTF-8 sequence.
    const wxString password = wxString::FromUTF8("p&w d#1%2F=x?\xC3\xA9+");
    EXPECT_TRUE(HostManager::DeleteArchiveJob(host_, 42, password));
    EXPECT_TRUE(HostManager::DeleteArchiveJob(host_, 43, ""));
    const std::vector<std::string> seen = Lines(ReadFile(Dir() + "/web/delete.log"));
    // The server's delete log holds the decoded id and pwd of each request, so both passwords
    // arrive as typed, the empty one as an empty pwd.
    const std::vector<std::string> expected = {"id=42", "pwd=p&w d#1%2F=x?\xC3\xA9+", "id=43", "pwd="};
    EXPECT_EQ(seen, expected);
    const std::vector<std::string> requests = Lines(ReadFile(Dir() + "/web/requests.log"));
    ASSERT_EQ(requests.size(), 2u);
    // Each reserved character is percent-encoded byte by byte, for example & as %26, % as %25 and
    // + as %2B, and the UTF-8 bytes as %C3%A9; letters and digits pass unchanged.
    EXPECT_EQ(requests[0], "/cgi-bin/delete_archive_job.cgi?id=42&pwd=p%26w%20d%231%252F%3Dx%3F%C3%A9%2B");
    EXPECT_FALSE(HostManager::DeleteArchiveJob("", 42, "x"));
}

TEST_F(Forms, AnAddressWithThePrintPortReachesTheWebServerOnItsOwnPort)
{
    WriteFile("list.txt", "4\tForm\t2\n");
    std::list<ArchiveJob> jobs;
    // The port in the address is not used for HTTP: both the list and the delete still reach the
    // fixture's web server.
    ASSERT_TRUE(HostManager::GetArchiveJobs("127.0.0.1:9100", &jobs));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs.front().Id, 4u);
    EXPECT_TRUE(HostManager::DeleteArchiveJob("127.0.0.1:9100", 4, ""));
}

TEST_F(Forms, ClosedPortFailsTheRequestButNotTheHost)
{
    HostManager::SetPortsForTesting(0, Port("LUMORA_TEST_DEAD_PORT"));
    // A failed plain HttpGet leaves the host marked available.
    EXPECT_FALSE(HostManager::HttpGet(host_, "cgi-bin/delete_archive_job.cgi?id=1&pwd="));
    EXPECT_TRUE(HostManager::IsHostAvailable(host_));
    std::list<ArchiveJob> jobs;
    // A failed list request, unlike the plain GET above, marks the host unavailable.
    EXPECT_FALSE(HostManager::GetArchiveJobs(host_, &jobs));
    EXPECT_FALSE(HostManager::IsHostAvailable(host_));
    // A .invalid name cannot resolve, so its list fails and it is reported unavailable as well.
    EXPECT_FALSE(HostManager::GetArchiveJobs("no-such-host.invalid", &jobs));
    EXPECT_FALSE(HostManager::IsHostAvailable("no-such-host.invalid"));
}

TEST(TextBody, ParsingHelpers)
{
    uint32_t value = 0;
    // Leading spaces and a plus sign are accepted; empty text, a leading letter, a trailing space
    // or word, 2^32 and a minus sign are refused.
    EXPECT_TRUE(ParseWholeUnsigned(" +12", &value));
    EXPECT_EQ(value, 12u);
    for (const char* bad : {"", "x12", "12 ", "3 pages", "4294967296", "-1"})
        EXPECT_FALSE(ParseWholeUnsigned(bad, &value)) << bad;
    long long length = 0;
    EXPECT_TRUE(ParseWholeSigned("134217729", &length));
    EXPECT_FALSE(ParseWholeSigned("12abc", &length));
    // Letters, digits and - . _ ~ pass through; space becomes %20 and the slash %2F as well.
    EXPECT_EQ(PercentEncode("aZ09-._~ /"), "aZ09-._~%20%2F");
}

TEST(TextBody, OversizedTextIsRefused)
{
    // One byte over 4 MiB with no declared length is refused.
    const std::string big(4u * 1024u * 1024u + 1, 'a');
    wxMemoryInputStream in(big.data(), big.size());
    std::string body;
    EXPECT_FALSE(ReadTextBody(StreamBodyReader(in), "", body));
    wxMemoryInputStream exact(big.data(), 100);
    body.clear();
    // A declared length that matches the bytes available is accepted, and the body holds exactly
    // those bytes.
    EXPECT_TRUE(ReadTextBody(StreamBodyReader(exact), "100", body));
    EXPECT_EQ(body.size(), 100u);
    wxMemoryInputStream shorter(big.data(), 100);
    // A declared length of 101 against 100 available bytes is refused, so a reply cut short is
    // caught.
    EXPECT_FALSE(ReadTextBody(StreamBodyReader(shorter), "101", body));
}

}  // namespace
