#pragma once
// What lies at a path inside the collection as the viewer opens it (beneath the folder, links
// followed only while they stay inside), asked once per path: pages of a collection refer to the
// same stylesheet and pictures again and again. One probe a thread; nothing is shared.

#include "platform/collection_folder.h"

#include <string>
#include <unordered_map>

class FileProbe {
  public:
    enum class Kind {
        Missing,
        File, // what the viewer shows or opens: a regular file
        Folder,
        LeadsOut,   // a symbolic link to a place outside the collection, which the viewer refuses
        NotRegular, // a pipe, a device or a socket, which the viewer does not read
        TooLarge,   // a page or picture beyond MaxPageFileBytes, which the viewer does not show
        NoUtf8Name, // a name that is no UTF-8, which the viewer refuses whatever it names
    };

    // root: the collection's folder, ending in '/'.
    explicit FileProbe(std::string root);

    Kind kind(const std::string &path);
    // The collection as the viewer opens it, for reading its files.
    const CollectionFolder &collection() const { return m_collection; }

  private:
    CollectionFolder m_collection;
    std::unordered_map<std::string, Kind> m_kinds;
};
