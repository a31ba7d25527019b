// The psfilter program as the printing system runs it: arguments and exit
// status, the job from standard input or a file, the PPD named in the
// environment, a whole job byte for byte, failed output, and the memory a
// line of any length takes. Also the sample-options tool.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <csignal>
#include <pthread.h>
#include <algorithm>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../common/environment-helpers.h"
#include "../common/record-piece-layouts.h"
#include "coding.h"
#include "document-pass.h"
#include "filter-test-support.h"
#include "job-options.h"
#include "ppd-feature-code.h"
#include "ps-setup.h"
#include "pjl-header.h"
#include "psfilter.h"
#include "record-defaults.h"
#include "sample-record.h"

namespace {

using namespace filter_test;
using lumora_test::TemporaryFolder;

struct ProgramRun {
    int status = -1;         // exit status; -1 when the program did not exit normally
    std::string output;      // standard output, unless a consumer took it
    std::string errors;      // standard error
    long maxResidentKB = 0;  // peak resident memory
};

// Writes the job to a file descriptor; returns when all is written or the
// reader has gone.
using InputWriter = std::function<void(int fd)>;
// Takes the standard output piece by piece.
using OutputConsumer = std::function<void(const char* bytes, size_t length)>;

bool WriteAll(int fd, const char* bytes, size_t length)
{
    while (length > 0) {
        const ssize_t put = ::write(fd, bytes, length);
        if (put <= 0)
            return false;
        bytes += put;
        length -= static_cast<size_t>(put);
    }
    return true;
}

InputWriter Bytes(const std::string& bytes)
{
    return [bytes](int fd) { WriteAll(fd, bytes.data(), bytes.size()); };
}

// Runs program with args (argv[0] included), writing its standard input
// with input, PPD set to ppd when not null. Standard output goes to
// outputPath when given, else to consume or (without one) into the result.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const InputWriter& input,
                      const char* ppd, const char* outputPath = nullptr, const OutputConsumer& consume = nullptr)
{
    ProgramRun run;
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0)
        return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in[0], 0);
        if (outputPath != nullptr) {
            const int fd = ::open(outputPath, O_WRONLY);
            ::dup2(fd, 1);
        } else {
            ::dup2(out[1], 1);
        }
        ::dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            ::close(fd);
        if (ppd != nullptr)
            ::setenv("PPD", ppd, 1);
        else
            ::unsetenv("PPD");
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    std::thread feeder([&] {
        // A program that ends before reading all of its input makes the next
        // write fail with EPIPE; the signal that comes with it stays blocked
        // in this thread and ends with it, instead of ending the test.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        input(in[1]);
        ::close(in[1]);
    });
    std::thread errorReader([&] {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(err[0], buffer, sizeof buffer)) > 0)
            run.errors.append(buffer, static_cast<size_t>(got));
    });
    std::vector<char> buffer(65536);
    ssize_t got;
    while ((got = ::read(out[0], buffer.data(), buffer.size())) > 0) {
        if (consume)
            consume(buffer.data(), static_cast<size_t>(got));
        else
            run.output.append(buffer.data(), static_cast<size_t>(got));
    }
    feeder.join();
    errorReader.join();
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.maxResidentKB = usage.ru_maxrss;
    return run;
}

ProgramRun RunFilter(const std::vector<std::string>& args, const InputWriter& input, const char* ppd = nullptr,
                     const char* outputPath = nullptr, const OutputConsumer& consume = nullptr)
{
    std::vector<std::string> argv = {"psfilter"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(PSFILTER_PATH, argv, input, ppd, outputPath, consume);
}

const std::string kSmallJob = "%!PS-Adobe-3.0\n%%EndComments\n%%Page: 1 1\nshowpage\n%%Trailer\n%%EOF\n";
const std::string kPJLStart = "\x1B%-12345X@PJL\n";

// ---------------------------------------------------------------- arguments

struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;  // after the program name
    int status;
    const char* output;  // null: a job stream that starts with the PJL header
};

class PSFilterArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(PSFilterArguments, ExitStatusAndOutput)
{
    const ArgumentCase& c = GetParam();
    const ProgramRun run = RunFilter(c.args, Bytes(kSmallJob));
    EXPECT_EQ(run.status, c.status);
    if (c.output != nullptr)
        EXPECT_EQ(run.output, c.output);
    else
        EXPECT_EQ(run.output.compare(0, kPJLStart.size(), kPJLStart), 0) << Visible(run.output.substr(0, 40));
    EXPECT_EQ(run.errors, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, PSFilterArguments,
    ::testing::Values(
        ArgumentCase{"ProgramNameOnly", {}, 2, "R2.0.254\n"},
        ArgumentCase{"OneArgument", {"1"}, 2, ""},
        ArgumentCase{"FourArguments", {"1", "user", "title", "1"}, 2, ""},
        ArgumentCase{"EightArguments", {"1", "user", "title", "1", "copies=1", "/dev/null", "x"}, 2, ""},
        ArgumentCase{"EmptyOptions", {"1", "user", "title", "1", ""}, 2, ""},
        ArgumentCase{"BlankOptions", {"1", "user", "title", "1", "   "}, 2, ""},
        ArgumentCase{"EmptyOptionsWithFile", {"1", "user", "title", "1", "", "/dev/null"}, 2, ""},
        ArgumentCase{"UnreadableFile", {"1", "user", "title", "1", "copies=1", "/nonexistent/job.ps"}, 2, ""},
        ArgumentCase{"FolderAsFile", {"1", "user", "title", "1", "copies=1", "/"}, 2, ""},
        ArgumentCase{"JobFromStandardInput", {"1", "user", "title", "1", "copies=1"}, 0, nullptr},
        ArgumentCase{"JobFromFile", {"1", "user", "title", "1", "copies=1", "/dev/null"}, 0, nullptr}),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

TEST(PSFilterProgram, VersionConstant) { EXPECT_STREQ(kPSFilterVersion, "R2.0.254"); }

TEST(PSFilterProgram, StandardInputAndFileGiveTheSameStream)
{
    TemporaryFolder folder;
    const std::string job = folder.Path() + "/job.ps";
    ASSERT_TRUE(lumora_test::WriteFile(job, kSmallJob));
    const ProgramRun fromInput = RunFilter({"7", "ann", "t", "1", "media=A3"}, Bytes(kSmallJob));
    const ProgramRun fromFile = RunFilter({"7", "ann", "t", "1", "media=A3", job}, Bytes("ignored"));
    EXPECT_EQ(fromInput.status, 0);
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_TRUE(SameBytes(fromInput.output, fromFile.output));
}

TEST(PSFilterProgram, FailedOutputIsNoPrintedJob)
{
    const ProgramRun run = RunFilter({"1", "user", "title", "1", "copies=1"}, Bytes(kSmallJob), nullptr, "/dev/full");
    EXPECT_EQ(run.status, 2);
}

// ---------------------------------------------------------------- a whole job

// The options of the print dialog: the record's pieces, the page format's
// orientation and job name, and the job's media.
JobOptionList DialogOptions()
{
    auto record = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*record);
    record->PageSize.value = ePDLPageSize_A4;
    record->InputSlot.value = ePDLInputSlot_Tray2;
    std::strcpy(record->UserAuthentificationUserName.text(), "alice");
    JobOptionList options = RecordJobOptions(*record);
    options.push_back(JobOption{"com.apple.print.PageFormat.PMOrientation", "2"});
    options.push_back(JobOption{"com.apple.print.JobInfo.PMJobName", "Quarterly report"});
    options.push_back(JobOption{"media", "Letter,A3"});
    return options;
}

TEST(PSFilterProgram, WholeJobByteForByte)
{
    const std::string ppd = DataPath("test-printer.ppd");
    const JobOptionList options = DialogOptions();
    const ProgramRun run =
        RunFilter({"42", "lp-user", "report.ps", "1", FormatJobOptions(options)},
                                   Bytes(ReadData("pass/three-pages.ps")), ppd.c_str());
    ASSERT_EQ(run.status, 0);

    // The expected blocks: the core's code for the record the options
    // make, and the PPD code of the fields the merge changed.
    auto job = std::make_unique<FilterJob>();
    PrepareJob(options, "lp-user", *job);
    ASSERT_EQ(job->record.PageSize.value, ePDLPageSize_Letter);
    ASSERT_EQ(job->record.Orientation.value, ePDLOrientation_Land);
    ASSERT_EQ(job->owner, "lp-user");
    const PDCoreData& r = job->record;
    const PPDFile file(ppd.c_str());
    const std::string expected =
        Fill(ReadData("job-three-pages.out"),
             {{"@PJL@", PDGetPJLCode(r, "Quarterly report", "lp-user", ePDLTypePostScript)},
              {"@COMMENTS@", PDGetCommentsCode(r)},
              {"@SETUP@", PDGetBeginSetupCode(r)},
              {"@FEATURES@", PPDFeatureCode(r, job->changed, file.Get())},
              {"@ENDSETUP@", PDGetEndSetupCode(r)},
              {"@PAGESETUP0@", PDGetBeginPageSetupCode(r, 0)},
              {"@PAGESETUP1@", PDGetBeginPageSetupCode(r, 1)},
              {"@PAGESETUP2@", PDGetBeginPageSetupCode(r, 2)},
              {"@PAGETRAILER1@", PDGetPageTrailerCode(r, 1)},
              {"@PAGETRAILER2@", PDGetPageTrailerCode(r, 2)},
              {"@PAGETRAILER3@", PDGetPageTrailerCode(r, 3)},
              {"@TRAILER@", PDGetTrailerCode(r, 3)}});
    EXPECT_TRUE(SameBytes(expected, run.output));

    // Without the PPD the same job has no feature code.
    const ProgramRun noPPD = RunFilter({"42", "lp-user", "report.ps", "1", FormatJobOptions(options)},
                                       Bytes(ReadData("pass/three-pages.ps")), "/nonexistent.ppd");
    const std::string withoutFeatures = Fill(
        ReadData("job-three-pages.out"),
        {{"@FEATURES@", ""}, {"@PJL@", PDGetPJLCode(r, "Quarterly report", "lp-user", ePDLTypePostScript)},
         {"@COMMENTS@", ""}, {"@SETUP@", PDGetBeginSetupCode(r)}, {"@ENDSETUP@", PDGetEndSetupCode(r)},
         {"@PAGESETUP0@", PDGetBeginPageSetupCode(r, 0)}, {"@PAGESETUP1@", PDGetBeginPageSetupCode(r, 1)},
         {"@PAGESETUP2@", PDGetBeginPageSetupCode(r, 2)}, {"@PAGETRAILER1@", PDGetPageTrailerCode(r, 1)},
         {"@PAGETRAILER2@", PDGetPageTrailerCode(r, 2)}, {"@PAGETRAILER3@", PDGetPageTrailerCode(r, 3)},
         {"@TRAILER@", PDGetTrailerCode(r, 3)}});
    EXPECT_EQ(noPPD.status, 0);
    EXPECT_TRUE(SameBytes(withoutFeatures, noPPD.output));
}

// The record of a job whose options hold pieces an older writer left
// behind or stray piece numbers: the one the pieces from "S_PCD0001" on
// carry, as the print dialog's panel shows it. Layouts whose options exceed
// what the system passes in one argument (128 KiB) cannot reach a filter and
// are read by the option tests instead.
TEST(PSFilterProgram, PrintsTheRecordThePanelReads)
{
    auto record = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*record);
    // Both show in the PJL header of the small job.
    record->Orientation.value = ePDLOrientation_Land;
    record->UserAuthentification.value = ePDLUserAuthentification_True;
    std::strcpy(record->UserAuthentificationUserName.text(), "alice");
    const std::string text = PDBase64Encode(PDBytes(*record), kPDCoreDataSize);
    auto run = [](JobOptionList pieces) {
        pieces.insert(pieces.begin(), JobOption{"TARVO_PRIVATECOREDATA_VERSION", "254"});
        return RunFilter({"42", "ann", "t", "1", FormatJobOptions(pieces)}, Bytes(kSmallJob));
    };
    const ProgramRun written = run(lumora_test::CutRecordText(text, kRecordPieceLength));
    const ProgramRun defaults = run({});
    ASSERT_EQ(written.status, 0);
    ASSERT_EQ(defaults.status, 0);
    ASSERT_NE(written.output, defaults.output);
    int ran = 0;
    for (const lumora_test::RecordPieceLayout& layout : lumora_test::RecordPieceLayouts()) {
        const JobOptionList pieces = layout.pieces(text);
        if (FormatJobOptions(pieces).size() >= 128 * 1024)
            continue;
        ++ran;
        const ProgramRun job = run(pieces);
        EXPECT_EQ(job.status, 0) << layout.name;
        EXPECT_TRUE(SameBytes(layout.takesRecord ? written.output : defaults.output, job.output)) << layout.name;
    }
    EXPECT_GE(ran, 9);
}

// ---------------------------------------------------------------- memory

TEST(PSFilterProgram, LineWithoutEndInBoundedMemory)
{
    // The peak memory of a 100 MB line without a line end is that of a small
    // job (within a few megabytes), and every byte comes out. The line is
    // made while it is written and the output checked while it is read, so
    // that this process stays small as well (the child starts as a copy).
    constexpr size_t kLength = 100u * 1024 * 1024;
    const std::string head = "%%Page: 1 1 ";
    const ProgramRun small = RunFilter({"1", "u", "t", "1", "copies=1"}, Bytes(kSmallJob));
    const InputWriter longLine = [&](int fd) {
        if (!WriteAll(fd, head.data(), head.size()))
            return;
        const std::string block(1 << 16, 'x');
        for (size_t done = 0; done < kLength; done += block.size())
            if (!WriteAll(fd, block.data(), block.size()))
                return;
    };
    std::string start;
    size_t total = 0;
    size_t xs = 0;
    std::string last;
    const OutputConsumer check = [&](const char* bytes, size_t length) {
        if (start.size() < 4096)
            start.append(bytes, std::min(length, 4096 - start.size()));
        total += length;
        xs += static_cast<size_t>(std::count(bytes, bytes + length, 'x'));
        last.append(bytes, length);
        if (last.size() > 4096)
            last.erase(0, last.size() - 4096);
    };
    const ProgramRun large = RunFilter({"1", "u", "t", "1", "copies=1"}, longLine, nullptr, nullptr, check);
    ASSERT_EQ(small.status, 0);
    ASSERT_EQ(large.status, 0);
    EXPECT_LT(large.maxResidentKB - small.maxResidentKB, 16 * 1024)
        << "small job " << small.maxResidentKB << " KB, long line " << large.maxResidentKB << " KB";
    EXPECT_NE(start.find(head + "xxxx"), std::string::npos);
    EXPECT_GE(xs, kLength);
    EXPECT_GT(total, kLength + head.size());
    // The page setup code follows the line, then the PJL end.
    const std::string end = "%%TARVOPAGETRAILER%%";
    EXPECT_EQ(last.find(end), std::string::npos);
    EXPECT_NE(last.find("xxxx\r\n"), std::string::npos);
    EXPECT_EQ(last.substr(last.size() - 10), "\n\x1B%-12345X");
}

// ---------------------------------------------------------------- sample options

TEST(SampleOptions, ToolPrintsTheOptionsOfTheSampleRecord)
{
    const ProgramRun run = RunProgram(PSFILTER_SAMPLE_OPTIONS_PATH, {"psfilter-sample-options"}, Bytes(""), nullptr);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.back(), '\n');
    JobOptionList options;
    ASSERT_TRUE(ParseJobOptions(run.output.c_str(), options));
    auto rebuilt = std::make_unique<PDCoreData>();
    ASSERT_TRUE(RebuildRecord(ScanJobOptions(options), *rebuilt));

    auto expected = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*expected);
    for (const std::string& setting : kSampleJobSettings) {
        std::string error;
        ASSERT_TRUE(ApplySampleSetting(*expected, setting, nullptr, error)) << error;
    }
    EXPECT_EQ(std::memcmp(PDBytes(*rebuilt), PDBytes(*expected), kPDCoreDataSize), 0);
}

TEST(SampleOptions, ToolTakesSettingsAndPPDPairs)
{
    const ProgramRun run = RunProgram(PSFILTER_SAMPLE_OPTIONS_PATH,
                               {"psfilter-sample-options", "--ppd-pairs", "InputSlot=MBT"}, Bytes(""), nullptr);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("InputSlot=MBT "), std::string::npos);
    EXPECT_NE(run.output.find(" TARVO_PRIVATECOREDATA_VERSION=254 S_PCD0001="), std::string::npos);

    const ProgramRun bad = RunProgram(PSFILTER_SAMPLE_OPTIONS_PATH, {"psfilter-sample-options", "InputSlot=Tray9"},
                                       Bytes(""), nullptr);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.output, "");
    EXPECT_NE(bad.errors.find("Tray9"), std::string::npos);
}

TEST(SampleOptions, SettingsByName)
{
    struct Case {
        const char* assignment;
        bool applies;
    } cases[] = {
        {"InputSlot=Tray2", true},   {"Orientation=Land", true}, {"PageSizeName=My paper", true},
        {"Gutter=2540", true},       {"InputSlot=tray2", false}, {"InputSlot", false},
        {"=Tray2", false},           {"NoSuchFeature=1", false}, {"Gutter=many", false},
        {"Gutter=99999999999", false}, {"ImposDir=Reverse", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        auto record = std::make_unique<PDCoreData>();
        PDGetCoreDefaults(*record);
        auto before = std::make_unique<PDCoreData>(*record);
        ConstrainedDataList changed;
        std::string error;
        EXPECT_EQ(ApplySampleSetting(*record, c.assignment, &changed, error), c.applies);
        EXPECT_EQ(error.empty(), c.applies);
        if (!c.applies) {
            EXPECT_EQ(std::memcmp(PDBytes(*record), PDBytes(*before), kPDCoreDataSize), 0);
            EXPECT_TRUE(changed.empty());
        } else {
            EXPECT_FALSE(changed.empty());
        }
    }
    auto record = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*record);
    std::string error;
    ASSERT_TRUE(ApplySampleSetting(*record, "PageSizeName=My paper", nullptr, error));
    EXPECT_STREQ(record->PageSizeName.text(), "My paper");
    ASSERT_TRUE(ApplySampleSetting(*record, "InputSlot=LCT", nullptr, error));
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_LCT);
}

}  // namespace
