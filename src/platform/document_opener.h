#pragma once
// Opening a document or a link with the desktop's application for it: our counterpart of asking
// the shell to open a file. The outcomes are the ones callers tell apart.

#include <string>

enum class OpenResult {
    Ok,            // an application was started; nobody waits for it
    FileNotFound,  // the file to open does not exist (or is a folder)
    NoApplication, // no application is associated with the file's type or the link's scheme
    OtherFailure,  // anything else; callers pass it over
};

class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    // path: a file name in the file system's own bytes, absolute or relative to the working folder.
    virtual OpenResult openFile(const std::string &path) = 0;
    // uri: an already encoded URI such as "mailto:someone@example.org".
    virtual OpenResult openUri(const std::string &uri) = 0;
};
