/*
 * Each call looks for a substitute first, so the GIO opener is built only when one finds none.
 */
#include "platform/desktop_opener.h"

#include "platform/gio_document_opener.h"

namespace {

DocumentOpener *g_substitute = nullptr;

} // namespace

DocumentOpener &CurrentDocumentOpener()
{
    if (g_substitute)
        return *g_substitute;
    static GioDocumentOpener desktop;
    return desktop;
}

void SetDocumentOpener(DocumentOpener *opener)
{
    g_substitute = opener;
}
