#include "file-lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

bool PDCreateParentFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

PDFileLock::PDFileLock(const std::string& path) {
    if (path.empty()) {
        m_error = EINVAL;
        return;
    }
    if (!PDCreateParentFolders(path)) {
        m_error = errno;
        return;
    }
    const std::string lockPath = path + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        m_error = errno;
        return;
    }
    // The holder changes one small file: a holder that keeps the lock far
    // longer is stuck, and waiting for it would stall this program too.
    constexpr unsigned kPause = 10;
    m_error = EWOULDBLOCK;
    for (unsigned waited = 0; waited <= kPDFileLockWait; waited += kPause) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            m_error = 0;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_error = errno;
            break;
        }
        ::usleep(kPause * 1000);
    }
    ::close(fd);
}

PDFileLock::~PDFileLock() {
    if (m_fd >= 0) {
        ::close(m_fd);  // releases the lock
    }
}
