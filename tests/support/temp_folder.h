#pragma once
// A fresh folder per test, removed afterwards, with helpers to put files in it.

#include <QString>
#include <QTemporaryDir>
#include <string>
#include <string_view>

// Waits past a tick of the file system's clock: a change within the same tick would leave a
// folder's or file's times as they were.
void NextFileSystemTick();

class TempFolder {
public:
    TempFolder();

    // Path of the folder, ending in '/'.
    std::string path() const;
    std::string file(std::string_view relative) const { return path() + std::string(relative); }

    // Writes bytes exactly as given, creating folders on the way.
    void write(std::string_view relative, std::string_view bytes) const;
    void mkdir(std::string_view relative) const;
    // Copies the folder tree from, empty folders included, to relative (made if need be).
    void copyIn(const QString &from, std::string_view relative) const;
    std::string read(std::string_view relative) const;

private:
    QTemporaryDir m_dir;
};
