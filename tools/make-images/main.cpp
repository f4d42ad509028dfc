// orvik-make-images: writes a collection's image pages from a list of pictures and captions.

#include "image_pages.h"
#include "platform/regular_file.h"
#include "tool-output/output_file.h"

#include <QFile>
#include <QString>

#include <iostream>
#include <optional>
#include <string>

namespace {

// Returns the exit status for a wrong command line, so that callers can return the call itself;
// --help discards it and exits with 0.
int usage(std::ostream &out)
{
    out << "usage: orvik-make-images [--template PAGE.html] [--stylesheet NAME] LIST.tsv FOLDER\n"
           "  writes FOLDER/NAMEI0.html ... from LIST.tsv, one line per picture:\n"
           "    page<TAB>picture<TAB>Czech caption<TAB>English caption[<TAB>title]\n"
           "  page is an image page (cumulusI0) or an index name (cumulus), numbered in order;\n"
           "  pictures lie in FOLDER/pictures/; the title is the picture's SVG <title> when not\n"
           "  given, else the Czech caption; '#' begins a comment line.\n"
           "  --template F    the page made for each line, with @TITLE@, @PICTURE@, @CZ@, @EN@\n"
           "                  and @STYLESHEET@ in it (default: a page around the picture)\n"
           "  --stylesheet N  the stylesheet the pages link (default style.css); when FOLDER has\n"
           "                  none of that name, a plain one is written there to start from\n";
    return 2;
}

// Only a regular file: a folder fails to read, and a pipe or device could keep us waiting.
bool readFile(const std::string &path, std::string &bytes)
{
    return ReadRegularFile(path, MaxTocFileBytes, bytes);
}

// Reports its own failure, so callers only have to stop.
bool writeFile(const std::string &path, const QString &text)
{
    std::string error;
    if (ReplaceFile(path, text.toUtf8().toStdString(), error))
        return true;
    std::cerr << "orvik-make-images: cannot write " << path << ": " << error << "\n";
    return false;
}

// The path is for the message, the identity for the comparison.
struct Input {
    std::string path;
    std::optional<FileIdentity> identity;
};

// The first page that would overwrite one of the inputs (the list, the template, a picture),
// told by device and inode, so that another name or a hard link does not hide it.
bool overwritesAnInput(const std::vector<Input> &inputs, const std::vector<ImagePage> &pages,
                       const std::string &folder)
{
    for (const ImagePage &page : pages) {
        const std::string path = folder + page.name + ".html";
        // Without an identity for the page's path there is nothing to compare, and the page is
        // passed over.
        const std::optional<FileIdentity> output = IdentityOf(path);
        if (!output)
            continue;
        for (const Input &input : inputs) {
            // The output has a value here, so an input whose identity is empty never matches.
            if (input.identity == output) {
                std::cerr << "orvik-make-images: " << input.path << " is also the page " << path
                          << " that line " << page.line << " makes; nothing written\n";
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Reads and checks everything before the first write, so a bad list or a clash with an input
// leaves the folder as it was. Exit status: 0 when done or for --help, 1 when reading, the list or
// writing fails, 2 for a wrong command line or a page that would overwrite an input.
int main(int argc, char **argv)
{
    std::string templatePath, stylesheet = "style.css", listPath, folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return usage(std::cout), 0;
        // An option that comes last has no value, fails this test and falls through to the '-'
        // case, which prints the usage. The value itself is not looked at and may begin with '-'.
        if (arg == "--template" && i + 1 < argc)
            templatePath = argv[++i];
        else if (arg == "--stylesheet" && i + 1 < argc)
            stylesheet = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return usage(std::cerr);
        else if (listPath.empty())
            listPath = arg;
        else if (folder.empty())
            folder = arg;
        else
            return usage(std::cerr);
    }
    // An empty argument counts as one not given. An empty stylesheet name would make the path
    // tested and written below the folder itself.
    if (listPath.empty() || folder.empty() || stylesheet.empty())
        return usage(std::cerr);
    // Paths are built from here on by plain joining, in ReadImageList too, which expects the
    // slash: "clouds" becomes "clouds/".
    if (folder.back() != '/')
        folder += '/';

    std::string list, pageTemplate;
    if (!readFile(listPath, list)) {
        std::cerr << "orvik-make-images: cannot read " << listPath << "\n";
        return 1;
    }
    if (!templatePath.empty() && !readFile(templatePath, pageTemplate)) {
        std::cerr << "orvik-make-images: cannot read " << templatePath << "\n";
        return 1;
    }
    std::vector<ImagePageError> errors;
    const std::vector<ImagePage> pages = ReadImageList(list, folder, errors);
    // Every error is printed before giving up, so the whole list can be corrected in one go.
    for (const ImagePageError &error : errors)
        std::cerr << listPath << ":" << error.line << ": error: " << error.message << "\n";
    if (!errors.empty()) {
        std::cerr << "orvik-make-images: nothing written\n";
        return 1;
    }
    // Has to be complete before the first page is written. The stylesheet needs no entry, as it is
    // written only where none exists.
    std::vector<Input> inputs = {{listPath, IdentityOf(listPath)}};
    if (!templatePath.empty())
        inputs.push_back({templatePath, IdentityOf(templatePath)});
    for (const ImagePage &image : pages) {
        const std::string picture = folder + "pictures/" + image.picture;
        inputs.push_back({picture, IdentityOf(picture)});
    }
    if (overwritesAnInput(inputs, pages, folder))
        return 2;
    // Chosen by whether a template was named, not by its content: an empty template file gives
    // empty pages, not the built-in one.
    const QString page =
        templatePath.empty() ? DefaultImageTemplate() : QString::fromUtf8(pageTemplate);
    const QString sheet = QString::fromStdString(stylesheet);
    // Stops at the first page that cannot be written; the pages before it stay in the folder.
    for (const ImagePage &image : pages) {
        if (!writeFile(folder + image.name + ".html", ImagePageHtml(page, image, sheet)))
            return 1;
    }
    // An existing stylesheet is left alone, so running the tool again keeps the author's changes
    // to it. The pages are replaced each time.
    if (!QFile::exists(QString::fromStdString(folder + stylesheet))) {
        if (!writeFile(folder + stylesheet, DefaultImageStylesheet()))
            return 1;
        std::cout << "orvik-make-images: wrote " << folder << stylesheet << "\n";
    }
    // A list of nothing but comments is no error: it reports 0 image pages and exits with 0.
    std::cout << "orvik-make-images: " << pages.size()
              << (pages.size() == 1 ? " image page" : " image pages") << " in " << folder << "\n";
    return 0;
}
