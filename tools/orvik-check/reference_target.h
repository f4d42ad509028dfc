#pragma once
// Where an address written in a page leads, resolved the way the viewer's browser resolves it
// against the page's own address inside the collection (orvik://data/...), without a browser.

#include <string>
#include <string_view>

struct ReferenceTarget {
    enum class Kind {
        None,    // nothing to follow: empty, a fragment of the page itself, a data: URL
        Inside,  // path: a file of the collection
        FileUrl, // a file: URL, or a Windows drive path ("C:\...")
        Web,     // http:, https: or ftp: (or "//host"), a place on the web
        Mail,    // mailto:
        Other,   // any other scheme: the viewer refuses it
    };
    Kind kind = Kind::None;
    std::string path;         // relative to the collection's folder, bytes, '/' between folders
    bool fromRoot = false;    // written from the root ("/pictures/a.png")
    bool climbsOut = false;   // more ".." than folders above the page: the address stays at the
                              // collection's root, as in every URL, and path is taken from there
    bool networkPath = false; // "//host/...": no scheme of its own
    std::string scheme;       // lower case, for Other
};

// url as written in a page (entities decoded) whose path inside the collection is pagePath.
// Backslashes count as '/', as browsers count them in an address with a host; percent escapes are
// decoded into bytes; a query and a fragment are dropped.
ReferenceTarget ResolveReference(std::string_view url, std::string_view pagePath);

// The path from the folder of pagePath to path, both inside the collection: "pictures/a.png" from
// "sub/page.html" is "../pictures/a.png".
std::string RelativeTo(std::string_view path, std::string_view pagePath);
