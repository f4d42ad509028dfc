#pragma once
// A document opener that hands nothing to the desktop: it records what it was asked to open and
// gives the answer the test set.

#include "platform/document_opener.h"

#include <string>
#include <vector>

class RecordingOpener final : public DocumentOpener {
  public:
    explicit RecordingOpener(OpenResult answer = OpenResult::Ok) : answer(answer) {}

    OpenResult openFile(const std::string &path) override
    {
        files.push_back(path);
        return answer;
    }
    OpenResult openUri(const std::string &uri) override
    {
        uris.push_back(uri);
        return answer;
    }

    OpenResult answer;
    std::vector<std::string> files;
    std::vector<std::string> uris;
};
