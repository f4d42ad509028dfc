#pragma once
// The file a print writes into. A print that fails (a full disk) must leave nothing half-made
// behind, yet never take away a file it did not touch (a folder it could not write into).

#include <QString>
#include <sys/stat.h>

class PrintFile {
  public:
    PrintFile() = default;
    // Notes what is at name now; an empty name is no file (a printer).
    explicit PrintFile(const QString &name);

    const QString &name() const { return m_name; }
    // After a failed print: removes the file when the print made it or changed it.
    void discardPartial() const;

  private:
    QString m_name;
    bool m_existed = false;
    struct stat m_before {};
};
