// orvik-toc: the table of contents between the Windows-1250 the viewer reads and UTF-8.

#include "platform/regular_file.h"
#include "toc_transcode.h"
#include "tool-output/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// Returns the exit status for a wrong call, so that main can return it directly; the help option
// discards it for 0.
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
        // Empty input makes this insertion set the fail bit of all, not of std::cin, so it still
        // counts as read and gives empty bytes.
        all << std::cin.rdbuf();
        bytes = all.str();
        return !std::cin.bad();
    }
    // Only a regular file: a folder fails to read, and a pipe or device could keep us waiting.
    return ReadRegularFile(path, MaxTocFileBytes, bytes);
}

bool writeAll(const std::string &path, const std::string &bytes, std::string &error)
{
    if (path == "-") {
        // The flush comes before the test of the stream, so that a failed write of buffered bytes
        // shows in the result.
        std::cout << bytes << std::flush;
        return static_cast<bool>(std::cout);
    }
    return ReplaceFile(path, bytes, error);
}

} // namespace

// Exits with 0 after success or help, 1 when reading, converting or writing fails, and 2 for a
// wrong call or when input and output are one file.
int main(int argc, char **argv)
{
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))
        return usage(std::cout), 0;
    if (argc != 4)
        return usage(std::cerr);
    const std::string mode = argv[1], input = argv[2], output = argv[3];
    if (mode != "encode" && mode != "decode")
        return usage(std::cerr);

    // The output replaces its file only after the input is read whole: were they one file, the
    // input would be gone.
    const auto in = input == "-" ? IdentityOfHandle(0) : IdentityOf(input);
    // Standard input is compared by its handle, so a file redirected into "-" is recognised as the
    // output too. An input without an identity skips the comparison and goes on to the read.
    if (in && output != "-" && in == IdentityOf(output)) {
        std::cerr << "orvik-toc: " << (input == "-" ? "standard input" : input) << " and " << output
                  << " are the same file; nothing written\n";
        return 2;
    }
    std::string bytes;
    // The message is taken from errno, so nothing that may change errno belongs between the failed
    // read and its use.
    if (!readAll(input, bytes)) {
        std::cerr << "orvik-toc: cannot read " << input << ": "
                  << (errno == EINVAL ? "not a regular file" : std::strerror(errno)) << "\n";
        return 1;
    }
    const bool encode = mode == "encode";
    // Decoded as Windows-1250, the three bytes of the mark would become the letters "ď»ż" at the
    // start of the text. Encoding accepts the mark, so only decoding refuses it.
    if (!encode && bytes.starts_with("\xEF\xBB\xBF")) {
        std::cerr << input
                  << ":1:1: error: begins with a UTF-8 byte-order mark: it is UTF-8 "
                     "already, not the Windows-1250 the viewer reads\n";
        return 1;
    }
    const Transcoded result = encode ? EncodeToc(bytes) : DecodeToc(bytes);
    const std::string name = input == "-" ? std::string("<stdin>") : input;
    for (const TranscodeProblem &problem : result.problems)
        std::cerr << name << ":" << problem.line << ":" << problem.column << ": "
                  << (encode ? "error" : "warning") << ": " << problem.message << "\n";
    // Checked after the loop, so that every problem is listed before the refusal. When decoding,
    // problems are only warnings and the output is still written.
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
