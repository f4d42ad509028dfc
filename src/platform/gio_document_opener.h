#pragma once
// The desktop's opener through GIO: it picks the default application from the freedesktop
// MIME and application registries and starts it without waiting, and, unlike a bare xdg-open,
// tells a missing handler apart from other failures. The same call both decides and launches, so
// the decision cannot disagree with what is started.

#include "platform/document_opener.h"

class GioDocumentOpener final : public DocumentOpener {
  public:
    OpenResult openFile(const std::string &path) override;
    OpenResult openUri(const std::string &uri) override;
};
