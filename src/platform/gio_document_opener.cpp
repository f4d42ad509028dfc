#include "platform/gio_document_opener.h"

#include "platform/file_exists.h"

// No Qt header here: Qt's "signals" keyword macro clashes with a member name in GIO's headers.
#include <gio/gio.h>

namespace {

OpenResult resultOf(const GError *error)
{
    if (error->domain != G_IO_ERROR)
        return OpenResult::OtherFailure;
    switch (error->code) {
    case G_IO_ERROR_NOT_SUPPORTED: // no application registered for the type or scheme
        return OpenResult::NoApplication;
    case G_IO_ERROR_NOT_FOUND:
        return OpenResult::FileNotFound;
    default:
        return OpenResult::OtherFailure;
    }
}

} // namespace

OpenResult GioDocumentOpener::openFile(const std::string &path)
{
    // GIO would look for a handler of a missing file's name first; the missing file comes first.
    if (!FileExists(path))
        return OpenResult::FileNotFound;
    GFile *file = g_file_new_for_path(path.c_str());
    char *uri = g_file_get_uri(file);
    g_object_unref(file);
    const OpenResult result = openUri(uri);
    g_free(uri);
    return result;
}

OpenResult GioDocumentOpener::openUri(const std::string &uri)
{
    GError *error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error))
        return OpenResult::Ok;
    const OpenResult result = error ? resultOf(error) : OpenResult::OtherFailure;
    g_clear_error(&error);
    return result;
}
