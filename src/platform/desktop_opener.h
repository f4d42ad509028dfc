#pragma once
// The one opener the viewer's commands use. It is the desktop's (GIO) unless a test put its own
// stand-in in place.

#include "platform/document_opener.h"

DocumentOpener &CurrentDocumentOpener();

// opener is not owned and must outlive its use; nullptr puts the desktop's opener back.
void SetDocumentOpener(DocumentOpener *opener);
