// Files that programs of the user change at the same time (the custom
// papers list, the dialog's configuration file): an exclusive lock held by
// whoever changes one, from its read to its write.
#pragma once

#include <string>

// Creates the folders of path (all but the last component) that are
// missing, readable by the user only. False when one cannot be made, errno
// telling why.
bool PDCreateParentFolders(const std::string& path);

// An exclusive advisory lock on the file at path, held from construction to
// destruction. Whoever changes the file holds one from the read to the
// write, so that programs changing it at the same time lose none of each
// other's changes; reading alone needs none (a write replaces the file
// whole). The lock is taken on a file of its own beside it ("<path>.lock",
// readable by the user only; its folder is created when missing), since
// the file itself is replaced on every write. Waits at most kPDFileLockWait
// milliseconds for another holder.
constexpr unsigned kPDFileLockWait = 10000;
class PDFileLock {
public:
    explicit PDFileLock(const std::string& path);
    ~PDFileLock();
    PDFileLock(const PDFileLock&) = delete;
    PDFileLock& operator=(const PDFileLock&) = delete;

    // False when the lock could not be taken: the caller must not write.
    bool IsHeld() const { return m_fd >= 0; }

    // Why the lock is not held, 0 while it is: EWOULDBLOCK when another
    // holder kept it past the wait (a later try may have it); otherwise the
    // lock cannot be had at all, and this is the error of the step that
    // failed (a folder, the lock file's open, the lock itself), EINVAL for
    // an empty path.
    int Error() const { return m_error; }

private:
    int m_fd = -1;
    int m_error = 0;
};
