#pragma once
// What lies at a path inside the collection, asked once per path: pages of a collection refer to
// the same stylesheet and pictures again and again. One probe a thread; nothing is shared.

#include <string>
#include <unordered_map>

class FileProbe {
  public:
    enum class Kind {
        Missing,
        File, // what the viewer shows or opens: anything but a folder
        Folder,
        LeadsOut, // a symbolic link to a place outside the collection, which the viewer refuses
    };

    // root: the collection's folder, ending in '/'.
    explicit FileProbe(std::string root);

    Kind kind(const std::string &path);

  private:
    std::string m_root;
    std::string m_realRoot; // with symbolic links resolved, ending in '/'
    std::unordered_map<std::string, Kind> m_kinds;
};
