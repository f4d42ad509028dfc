/*
 * Gives a test its own folder on disk and moves bytes in and out of it. Paths are made by
 * appending a relative name to the folder's path, so nothing here depends on the working
 * directory. A folder, write or copy that fails is recorded as a non-fatal test failure, and the
 * test runs on.
 */
#include "support/temp_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "cannot create a temporary folder";
}

std::string TempFolder::path() const
{
    return m_dir.path().toStdString() + "/";
}

void NextFileSystemTick()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void TempFolder::write(std::string_view relative, std::string_view bytes) const
{
    const QString name = QString::fromStdString(file(relative));
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << name.toStdString();
        return;
    }
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TempFolder::mkdir(std::string_view relative) const
{
    QDir().mkpath(QString::fromStdString(file(relative)));
}

void TempFolder::copyIn(const QString &from, std::string_view relative) const
{
    if (!QFileInfo(from).isDir()) {
        ADD_FAILURE() << "no folder to copy: " << from.toStdString();
        return;
    }
    const QString root = QDir(from).absolutePath(); // the prefix the iterator's paths carry
    const QString to = QString::fromStdString(file(relative));
    QDir().mkpath(to);
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The rest of the path keeps its leading slash: with root "/a" and source "/a/b/c.txt",
        // "/b/c.txt" is added to the target folder.
        const QString target = to + source.mid(root.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (!QFile::copy(source, target))
            ADD_FAILURE() << "cannot copy " << source.toStdString();
    }
}

std::string TempFolder::read(std::string_view relative) const
{
    QFile f(QString::fromStdString(file(relative)));
    // A file that cannot be opened reads as empty, just like an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
