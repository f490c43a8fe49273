// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeSave.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace virelda {

namespace {

SaveResult failure(int error)
{
    SaveResult r;
    r.error = error;
    r.reason = saveErrorReason(error);
    return r;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link is saved through: the file it points at gets the new content, the link stays.
std::string resolvedTarget(const std::string& path)
{
    struct stat st { };
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char target[PATH_MAX];
    if (::realpath(path.c_str(), target) == nullptr)
        return path; // a dangling link: the rename below replaces it with the file
    return target;
}

// A temporary file beside the target, created with the usual permissions (0666 less the umask),
// or with the target's own mode when it exists.
int createTemporary(const std::string& target, std::string& tmpPath)
{
    static std::atomic<unsigned> counter{0};
    const std::string stem = folderOf(target) + "/." + nameOf(target) + ".tmp-" + std::to_string(::getpid()) + "-";
    struct stat old { };
    const bool exists = ::stat(target.c_str(), &old) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = stem + std::to_string(counter++);
        const int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (exists)
                (void)::fchmod(fd, old.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

int writeAll(int fd, std::string_view bytes, const SaveOptions& options)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t piece = std::min<std::size_t>(bytes.size() - written, 1 << 16);
        if (options.failWrite)
            if (const int e = options.failWrite(written, piece))
                return e;
        const ssize_t n = ::write(fd, bytes.data() + written, piece);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        written += std::size_t(n);
    }
    return 0;
}

bool readWhole(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        bytes.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return ok;
}

// The old content stays as "<target>~". A second name for the old file costs no space, which
// matters on the full disk this is for; where links are not allowed, it is copied.
int keepBackup(const std::string& target)
{
    const std::string backup = target + "~";
    if (::access(target.c_str(), F_OK) != 0)
        return 0; // nothing saved before
    const std::string staged = backup + ".tmp-" + std::to_string(::getpid());
    ::unlink(staged.c_str());
    if (::link(target.c_str(), staged.c_str()) == 0) {
        if (::rename(staged.c_str(), backup.c_str()) == 0)
            return 0;
        const int e = errno;
        ::unlink(staged.c_str());
        return e;
    }
    std::string old;
    if (!readWhole(target, old))
        return errno ? errno : EIO;
    const SaveResult copied = safeSave(backup, old);
    return copied.ok ? 0 : copied.error;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd); // some file systems refuse to sync a folder; the rename is done anyway
    ::close(fd);
}

} // namespace

SaveResult safeSave(const std::string& path, std::string_view bytes, const SaveOptions& options)
{
    if (path.empty())
        return failure(ENOENT);
    const std::string target = resolvedTarget(path);
    std::string tmpPath;
    const int fd = createTemporary(target, tmpPath);
    if (fd < 0)
        return failure(errno);

    int error = writeAll(fd, bytes, options);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && options.keepBackup)
        error = keepBackup(target);
    if (error == 0 && ::rename(tmpPath.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(tmpPath.c_str());
        return failure(error);
    }
    syncFolder(folderOf(target));
    SaveResult ok;
    ok.ok = true;
    return ok;
}

std::string saveErrorReason(int error)
{
    const char* german = nullptr;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        german = "Der Datenträger ist voll";
        break;
    case EACCES:
    case EPERM:
        german = "Keine Berechtigung zum Schreiben";
        break;
    case EROFS:
        german = "Der Datenträger ist schreibgeschützt";
        break;
    case ENOENT:
    case ENOTDIR:
        german = "Der Ordner existiert nicht (mehr)";
        break;
    case EISDIR:
        german = "Unter diesem Namen gibt es schon einen Ordner";
        break;
    case ENAMETOOLONG:
        german = "Der Dateiname ist zu lang";
        break;
    case EIO:
        german = "Der Datenträger meldet einen Lese- oder Schreibfehler";
        break;
    case EMFILE:
    case ENFILE:
        german = "Zu viele offene Dateien";
        break;
    case EFBIG:
        german = "Die Datei ist zu groß für den Datenträger";
        break;
    default:
        break;
    }
    // The common causes are told in German alone; only a rare one keeps the system's text.
    if (german)
        return german;
    return std::string("Unbekannter Fehler (") + std::strerror(error) + ")";
}

} // namespace virelda
