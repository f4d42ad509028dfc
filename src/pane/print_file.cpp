/*
 * Keeps what stat told of a file before a print, and after a failed one unlinks the file if it is
 * new or no longer matches.
 */
#include "pane/print_file.h"

#include <QFile>
#include <unistd.h>

PrintFile::PrintFile(const QString &name) : m_name(name)
{
    if (!m_name.isEmpty())
        m_existed = ::stat(QFile::encodeName(m_name).constData(), &m_before) == 0;
}

void PrintFile::discardPartial() const
{
    if (m_name.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(m_name);
    struct stat now {};
    // Only a regular file is removed; a device or folder at that name stays.
    if (::stat(path.constData(), &now) != 0 || !S_ISREG(now.st_mode))
        return;
    const bool untouched = m_existed && now.st_dev == m_before.st_dev &&
                           now.st_ino == m_before.st_ino && now.st_size == m_before.st_size &&
                           now.st_mtim.tv_sec == m_before.st_mtim.tv_sec &&
                           now.st_mtim.tv_nsec == m_before.st_mtim.tv_nsec;
    if (!untouched)
        ::unlink(path.constData());
}
