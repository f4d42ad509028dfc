// orvik-toc: the table of contents between the Windows-1250 the viewer reads and UTF-8.

#include "platform/regular_file.h"
#include "toc_transcode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns 2, so a wrong command line can be told from a failed run, which exits with 1. The --help
// branch drops this value and exits with 0.
int usage(std::ostream &out)
{
    out << "usage: orvik-toc encode UTF8-FILE TOC-FILE\n"
           "       orvik-toc decode TOC-FILE UTF8-FILE\n"
           "  encode  UTF-8 (with or without a byte-order mark) into Windows-1250 with CR LF,\n"
           "          the form the viewer reads; every character Windows-1250 cannot hold is\n"
           "          named by line and column, and then nothing is written\n"
           "  decode  Windows-1250 into UTF-8 with LF, for editing\n"
           "  \"-\" reads standard input or writes standard output.\n";
    return 2;
}

bool readAll(const std::string &path, std::string &bytes)
{
    if (path == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        bytes = all.str();
        // Empty input counts as success: only a real read error sets bad(), while end of file does
        // not.
        return !std::cin.bad();
    }
    // Only a regular file: a folder fails to read, and a pipe or device could keep us waiting.
    return ReadRegularFile(path, MaxTocFileBytes, bytes);
}

// Through a new file renamed over the old one, so that a failure leaves the old file whole.
bool writeAll(const std::string &path, const std::string &bytes, std::string &error)
{
    if (path == "-") {
        std::cout << bytes << std::flush;
        return static_cast<bool>(std::cout);
    }
    // The temporary file sits beside the target, because rename cannot move a file across file
    // systems. mkstemp replaces the six X characters in place, hence the writable data().
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // write may take fewer bytes than asked, so the loop goes on from done. A call interrupted by
    // a signal is simply repeated.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The message is taken before close and unlink, which may overwrite errno.
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The new file takes the usual permissions rather than mkstemp's owner-only ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    // close can still report a failed write, so it is checked before the rename; if it fails, the
    // rename is skipped and the old file stays.
    if (::close(fd) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

// Reads the whole input, converts it in memory and only then opens the output, so input and output
// may name the same file.
int main(int argc, char **argv)
{
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))
        return usage(std::cout), 0;
    if (argc != 4)
        return usage(std::cerr);
    const std::string mode = argv[1], input = argv[2], output = argv[3];
    if (mode != "encode" && mode != "decode")
        return usage(std::cerr);

    std::string bytes;
    if (!readAll(input, bytes)) {
        std::cerr << "orvik-toc: cannot read " << input << ": "
                  << (errno == EINVAL ? "not a regular file" : std::strerror(errno)) << "\n";
        return 1;
    }
    const bool encode = mode == "encode";
    // These three bytes are also valid Windows-1250 letters, so decoding would raise no problem
    // and would encode text that is already UTF-8 a second time.
    if (!encode && bytes.starts_with("\xEF\xBB\xBF")) {
        std::cerr << input
                  << ":1:1: error: begins with a UTF-8 byte-order mark: it is UTF-8 "
                     "already, not the Windows-1250 the viewer reads\n";
        return 1;
    }
    const Transcoded result = encode ? EncodeToc(bytes) : DecodeToc(bytes);
    const std::string name = input == "-" ? std::string("<stdin>") : input;
    // Problems are printed as name:line:column, errors for encode and warnings for decode.
    for (const TranscodeProblem &problem : result.problems)
        std::cerr << name << ":" << problem.line << ":" << problem.column << ": "
                  << (encode ? "error" : "warning") << ": " << problem.message << "\n";
    // Must come before writeAll: EncodeToc empties its bytes when it finds a problem, so going on
    // would replace the output with an empty file. Decode goes on in spite of its warnings.
    if (encode && !result.problems.empty()) {
        std::cerr << "orvik-toc: " << result.problems.size()
                  << (result.problems.size() == 1 ? " character" : " characters")
                  << " cannot be written; nothing written to " << output << "\n";
        return 1;
    }
    std::string error;
    if (!writeAll(output, result.bytes, error)) {
        std::cerr << "orvik-toc: cannot write " << output << ": " << error << "\n";
        return 1;
    }
    return 0;
}
