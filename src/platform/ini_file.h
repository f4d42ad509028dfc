#pragma once
// Settings file in the Windows initialisation-file form. Reading is forgiving; writing changes only
// the value of the key it writes and keeps every other line of the file byte for byte.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when the file cannot be written; what() is "Unable to write to <path>".
class EIniFileException : public std::runtime_error {
  public:
    explicit EIniFileException(const std::string &path);
};

class TIniFile {
  public:
    explicit TIniFile(std::string fileName);

    // The key's value as a whole number, or defaultValue when the file, section or key is missing
    // or the value is no whole number. Section and key names are matched without regard to case.
    std::int32_t ReadInteger(const std::string &section, const std::string &key,
                             std::int32_t defaultValue) const;

    // Writes value in decimal: replaces the key's value in place, or adds the key at the end of
    // its section (the section at the end of the file). A file that already holds exactly that is
    // not touched. Throws EIniFileException on failure.
    void WriteInteger(const std::string &section, const std::string &key, std::int32_t value);

  private:
    std::string m_fileName;
};

// Writes bytes as the whole of the file at path (another file of ours, the bookmarks) with the
// same checked steps as the settings: a new file renamed over the old one once it is all on the
// disk, or in place where the folder takes no new file. Throws EIniFileException as WriteInteger.
void WriteWholeFile(const std::string &path, std::string_view bytes);

// Test seam, never set by the program: hook is called at each step of a write, so that a test can
// end the process at any of them. A write that replaces the file: before the new file is made,
// once it is open, after each block written to it, once it has replaced the old one. A write in
// place: once the file is open, once the growth is reserved, after each block written. Null: none.
void SetIniWriteStepHook(void (*hook)());

// The same rules on the file's bytes, without touching the disk.
//
// Lines end at LF; a CR right before the LF belongs to the line end. A UTF-8 byte-order mark at the
// start is no part of the first line. A section header is a line
// whose first non-blank character is '[' and that holds a ']'; its name is what lies between them,
// trimmed. A key line holds '='; its name is the trimmed text before the first '=', its value the
// trimmed text after it, with one pair of enclosing quotes (' or ") removed. Blanks are spaces and
// tabs. Only the first section of a name counts, and in it the first key of a name; lines before
// the first section belong to none.

// The value of key in section, or nothing when the section or key is missing.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// text with key in section set to value. An existing key keeps its line, with only the value
// replaced; a missing key gets a new line right after the last non-blank line of its section; a
// missing section is appended at the end, its header followed by the key. New lines end with CR LF
// when the file's first line end is CR LF, otherwise with LF.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);
