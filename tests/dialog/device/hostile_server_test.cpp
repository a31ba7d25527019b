// Web servers that close in the middle of a reply, trickle, send a header
// that never ends or answer with something else than success: every
// request ends by its deadline with a failure and keeps nothing.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <chrono>

#include "child-run.h"
#include "host-http-private.h"
#include "stand-in-printer.h"

using namespace stand_in;

namespace {

using Hostile = Printer;

// The request runs well within this; a hung one is stopped here.
constexpr std::chrono::seconds kBound{15};

// Each request starts with the host not known as failed: a failure found
// by a request must not come from the one before.
bool ListFailsKeepingTheList(const wxString& host)
{
    // Clearing what the host cache holds means a failure seen here comes from this reply, not from
    // an earlier request that marked the host.
    HostManager::ResetHostCacheForTesting();
    // The list starts with one entry of Id 99. The check passes only when the call returns false
    // and that entry survives. A reply parsed halfway into the list fails it, and so does a list
    // cleared on failure.
    std::list<ArchiveJob> jobs(1);
    jobs.front().Id = 99;
    return !HostManager::GetArchiveJobs(host, &jobs) && jobs.size() == 1 && jobs.front().Id == 99;
}

bool TextFailsKeepingTheText(const wxString& host)
{
    // The check passes only when the failed call leaves this text exactly as it was.
    wxString text = "unchanged";
    return !HostManager::HttpGetText(text, host, "cgi-bin/get_archive_jobs.cgi") && text == "unchanged";
}

bool PictureFails(const wxString& host)
{
    wxImage image;
    // Besides the false return, the image must stay unloaded, so no partly read picture is handed
    // back.
    return !HostManager::GetFormPreview(host, 1, 1, false, &image) && !image.IsOk();
}

bool DeleteFails(const wxString& host)
{
    // Delete has no output to keep, so only its result is checked.
    return !HostManager::DeleteArchiveJob(host, 1, "secret");
}

TEST_F(Hostile, AConnectionClosedAnywhereInTheReplyFailsEveryRequestPromptly)
{
    struct Case {
        const char* name;
        const char* reply;
        bool headComplete;  // the delete request only reads the head
    } cases[] = {
        {"nothing", "", false},
        {"partial status line", "HTTP/1.0 20", false},
        {"partial header", "HTTP/1.0 200 OK\r\nX-A: partial", false},
        {"header without the blank line", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n", false},
        {"after the blank line", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n", true},
        {"part of the body", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n1\tA\t1", true},
    };
    // Each case's reply bytes are written before its requests run, so every request in the case
    // meets the same cut reply.
    for (const Case& c : cases) {
        WriteFile("mode", "raw");
        WriteFile("raw.reply", c.reply);
        std::vector<std::pair<const char*, std::function<bool()>>> requests = {
            {"list", [&] { return ListFailsKeepingTheList(host_); }},
            {"picture", [&] { return PictureFails(host_); }},
        };
        // Delete is asked only of replies whose head is cut. In the last two cases the head is
        // whole with status 200, and delete reads only the head, so it could rightly succeed
        // there.
        if (!c.headComplete)
            requests.emplace_back("delete", [&] { return DeleteFails(host_); });
        for (const auto& request : requests) {
            // Each request runs in a child. If it is still running at kBound it is killed and
            // ended is false. Passing also needs it to finish within 5 s.
            const ChildOutcome outcome = RunInChild(request.second, kBound);
            EXPECT_TRUE(outcome.ended) << c.name << ", " << request.first << ": still running";
            EXPECT_TRUE(outcome.passed) << c.name << ", " << request.first;
            EXPECT_LT(outcome.seconds, 5.0) << c.name << ", " << request.first;
        }
    }
}

TEST_F(Hostile, ATricklingServerIsLeftAtTheDeadline)
{
    WriteFile("list.txt", "1\tForm\t1\n");
    WriteFile("bitmap", "\x89PNG\r\n\x1a\n....");
    WriteFile("mode", "trickle");
    // The list here uses the plain text call, so the fetch itself must fail by the deadline
    // whatever the parsing would do.
    const std::pair<const char*, std::function<bool()>> requests[] = {
        {"list", [&] { return TextFailsKeepingTheText(host_); }},
        {"picture", [&] { return PictureFails(host_); }},
        {"delete", [&] { return DeleteFails(host_); }},
    };
    for (const auto& request : requests) {
        const ChildOutcome outcome = RunInChild(request.second, kBound);
        EXPECT_TRUE(outcome.ended) << request.first << ": still running";
        EXPECT_TRUE(outcome.passed) << request.first;
        // The deadline is 2 s after connecting; a byte may be on its way.
        EXPECT_LT(outcome.seconds, 5.0) << request.first;
    }
}

TEST_F(Hostile, AHeaderLineOfAGigabyteKeepsMemoryBounded)
{
    WriteFile("mode", "endless");
    // The growth limit is 300 * 1024 KiB, 300 MiB. A reader that buffers the endless line is
    // killed there and reported as grew, long before a gigabyte arrives.
    const ChildOutcome outcome = RunInChild([&] { return TextFailsKeepingTheText(host_); }, kBound, 300 * 1024);
    EXPECT_FALSE(outcome.grew);
    ASSERT_TRUE(outcome.ended);
    EXPECT_TRUE(outcome.passed);
    // Below the kill limit, the peak measured inside the child must also stay under 100 MiB.
    EXPECT_LT(outcome.growthKiB, 100 * 1024);
    RecordProperty("peak_growth_kib", static_cast<int>(outcome.growthKiB));
    std::printf("1 GiB header line: peak resident growth %ld KiB, %.2f s\n", outcome.growthKiB, outcome.seconds);
}

// Builds a reply whose head, from the status line through the blank line, is exactly headLength
// bytes. For 100: start is 43 bytes and end is 4, so there are 53 pad bytes. headLength below 47
// would wrap the size_t subtraction.
std::string ReplyWithHeadOf(size_t headLength)
{
    const std::string start = "HTTP/1.0 200 OK\r\nContent-Length: 6\r\nX-Pad: ";
    const std::string end = "\r\n\r\n";
    return start + std::string(headLength - start.size() - end.size(), 'p') + end + "1\tA\t1\n";
}

TEST_F(Hostile, TheReplyHeadIsTakenUpTo64KiB)
{
    WriteFile("mode", "raw");
    // Heads up to and including kMaxReplyHead bytes must be read. The reset keeps one length's
    // failure from marking the host for the next.
    for (size_t length : {size_t{100}, kMaxReplyHead - 1, kMaxReplyHead}) {
        WriteFile("raw.reply", ReplyWithHeadOf(length));
        HostManager::ResetHostCacheForTesting();
        std::list<ArchiveJob> jobs;
        EXPECT_TRUE(HostManager::GetArchiveJobs(host_, &jobs)) << length;
        EXPECT_EQ(jobs.size(), 1u) << length;
    }
    // One byte over the bound, and four times over, the request must fail and leave the list
    // untouched.
    for (size_t length : {kMaxReplyHead + 1, 4 * kMaxReplyHead}) {
        WriteFile("raw.reply", ReplyWithHeadOf(length));
        EXPECT_TRUE(ListFailsKeepingTheList(host_)) << length;
    }
    // A status line alone beyond the bound.
    WriteFile("raw.reply", "HTTP/1.0 200 " + std::string(kMaxReplyHead, 'K') + "\r\n\r\n");
    EXPECT_TRUE(ListFailsKeepingTheList(host_));
}

TEST_F(Hostile, OnlyASuccessStatusIsAReply)
{
    const std::string body = "Content-Length: 6\r\n\r\n1\tA\t1\n";
    struct Case {
        const char* status;
        bool reply;
    } cases[] = {
        {"HTTP/1.0 200 OK", true},
        {"HTTP/1.1 203 Non-Authoritative Information", true},
        {"HTTP/1.0 299 Whatever", true},
        {"HTTP/1.0 200", true},
        {"HTTP/1.0   200 OK", true},
        {"HTTP/1.0 302 Found", false},
        {"HTTP/1.0 304 Not Modified", false},
        {"HTTP/1.0 100 Continue", false},
        {"HTTP/1.0 404 Not Found", false},
        {"HTTP/1.0 500 Internal Server Error", false},
        {"HTTP/1.0 299999999999999999999 OK", false},
        {"HTTP/1.0 2000 OK", false},
        {"HTTP/1.0 20 OK", false},
        {"HTTP/1.0 +200 OK", false},
        {"HTTP/1.0 200OK", false},
        {"HTTP/1.0 -200 OK", false},
        {"HTTP/1.0 2OO OK", false},
        {"HTTP/ 200 OK", false},
        {"HTTP/1.0", false},
        {"ICY 200 OK", false},
        {"200 OK", false},
    };
    // Per the table, a three-digit 2xx code after one or more spaces counts. Signs, extra or
    // missing digits, a value too large, letters for digits, a missing version or another protocol
    // name are refused.
    WriteFile("mode", "raw");
    for (const Case& c : cases) {
        WriteFile("raw.reply", std::string(c.status) + "\r\n" + body);
        HostManager::ResetHostCacheForTesting();
        // The list starts with one entry and must end with one either way. A success replaces it
        // with the body's single row, and a refused status leaves it.
        std::list<ArchiveJob> jobs(1);
        EXPECT_EQ(HostManager::GetArchiveJobs(host_, &jobs), c.reply) << c.status;
        EXPECT_EQ(jobs.size(), 1u) << c.status;
        // Delete must give the same verdict as the list for every status.
        EXPECT_EQ(HostManager::DeleteArchiveJob(host_, 1, "x"), c.reply) << c.status;
    }
    // Line ends of LF alone are read as well.
    WriteFile("raw.reply", "HTTP/1.0 200 OK\nContent-Length: 6\n\n1\tA\t1\n");
    HostManager::ResetHostCacheForTesting();
    std::list<ArchiveJob> jobs;
    EXPECT_TRUE(HostManager::GetArchiveJobs(host_, &jobs));
    EXPECT_EQ(jobs.size(), 1u);
}

TEST_F(Hostile, TwoDifferentLengthsAreNoReply)
{
    WriteFile("mode", "raw");
    // The two lengths differ, 6 and 60, and the header names differ only in case, so the reply is
    // refused.
    WriteFile("raw.reply", "HTTP/1.0 200 OK\r\nContent-Length: 6\r\ncontent-length: 60\r\n\r\n1\tA\t1\n");
    EXPECT_TRUE(ListFailsKeepingTheList(host_));
    WriteFile("raw.reply", "HTTP/1.0 200 OK\r\nContent-Length: 6\r\ncontent-length: 6\r\n\r\n1\tA\t1\n");
    // The first request failed and may have marked the host, so the cache is cleared before equal
    // lengths are shown to be accepted.
    HostManager::ResetHostCacheForTesting();
    std::list<ArchiveJob> jobs;
    EXPECT_TRUE(HostManager::GetArchiveJobs(host_, &jobs));
}

}  // namespace
