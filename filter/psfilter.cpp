#include "psfilter.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "document-pass.h"
#include "job-options.h"
#include "ppd-feature-code.h"

const char kPSFilterVersion[] = "R2.0.254";

namespace {

constexpr int kFailed = 2;

// The job file of the seventh argument, closed with the object.
class InputFile {
public:
    explicit InputFile(const char* path) : m_fd(::open(path, O_RDONLY | O_CLOEXEC))
    {
        // A folder opens but cannot be read as a job.
        struct stat status;
        if (m_fd >= 0 && (::fstat(m_fd, &status) != 0 || S_ISDIR(status.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~InputFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// A pipe holds 64 KB unless asked for more: the pass's blocks would then go
// out in many small steps, each waking the reader. A pipe of the pass's
// input block size lets one block go out at once; where the system refuses,
// the pipe stays as it is.
void WidenPipe(int fd)
{
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode) &&
        ::fcntl(fd, F_GETPIPE_SZ) < static_cast<int>(kDocumentPassBlockSize))
        ::fcntl(fd, F_SETPIPE_SZ, static_cast<int>(kDocumentPassBlockSize));
}

int RunJob(int argc, const char* const* argv, int inputFd, int outputFd)
{
    JobOptionList options;
    if (!ParseJobOptions(argv[5], options))
        return kFailed;

    std::unique_ptr<InputFile> file;
    if (argc == 7) {
        file = std::make_unique<InputFile>(argv[6]);
        if (file->Fd() < 0)
            return kFailed;
        inputFd = file->Fd();
    }

    auto job = std::make_unique<FilterJob>();
    PrepareJob(options, argv[2], *job);
    const PPDFile ppd(std::getenv("PPD"));
    WidenPipe(inputFd);
    WidenPipe(outputFd);
    FileDescriptorSource input(inputFd);
    FileDescriptorSink output(outputFd);
    return ProcessDocument(input, output, job->record, job->jobName, job->owner, job->changed, ppd);
}

}  // namespace

int RunPSFilter(int argc, const char* const* argv, int inputFd, int outputFd)
{
    if (argc == 1) {
        const std::string line = std::string(kPSFilterVersion) + "\n";
        FileDescriptorSink(outputFd).Write(line.data(), line.size());
        return kFailed;
    }
    if (argc != 6 && argc != 7)
        return kFailed;
    try {
        return RunJob(argc, argv, inputFd, outputFd);
    } catch (const std::exception&) {
        // Memory ran out while the job was prepared or its code was made.
        return kFailed;
    }
}
