#include "search/cache_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool foreign(const struct stat &info)
{
    return !S_ISREG(info.st_mode) || info.st_nlink > 1;
}

} // namespace

QString CacheFilePath(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? path : folder + QLatin1Char('/') + file.fileName();
}

void ReplaceForeignCacheFiles(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal", ".lock"}) {
        const QByteArray name = QFile::encodeName(path + QLatin1String(suffix));
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0 || !foreign(info))
            continue;
        // A folder goes only when empty; what stays makes the open fail, and the index is then
        // kept in memory.
        if (S_ISDIR(info.st_mode))
            ::rmdir(name.constData());
        else
            ::unlink(name.constData());
    }
}

int OpenCacheLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path + QStringLiteral(".lock"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) == 0 && !foreign(info))
            return fd;
        if (fd >= 0)
            ::close(fd);
        // A link put there since: taken away, and the lock made afresh once.
        ReplaceForeignCacheFiles(path);
    }
    return -1;
}
