/*
 * Turns the raw arguments into a StartOptions: the access code and the engine's flags are left
 * out, Qt's parser reads the rest, and then a parse error, help, version, the folder and the place
 * are looked at in that order. Values pass through the parser as Latin-1 and go back through
 * bytesOf before the file system or ParsePlace sees them, while shown serves messages alone. Bad
 * input ends in failed.
 */
#include "app/start_options.h"

#include "core/command_line.h"
#include "language/added_texts.h"

#include <QCommandLineParser>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each byte one character, so that a folder or a place comes back in exactly its bytes whatever
// the locale; option names are ASCII either way.
QString asGiven(const std::string &bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Undoes asGiven, and is exact only for text that came from it: a character above U+00FF has no
// Latin-1 byte.
std::string bytesOf(const QString &given)
{
    return given.toLatin1().toStdString();
}

// For showing: the bytes as UTF-8, which is what the terminal most likely gave.
QString shown(const QString &given)
{
    return QString::fromUtf8(given.toLatin1());
}

// stat follows links, so a link to a folder counts as one; a path that cannot be examined counts
// as none.
bool isFolder(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isEntry(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// DIR itself, or DIR/data when DIR is a program's folder with its collection beside it.
std::string contentFolderOf(std::string folder)
{
    // Made absolute so that a later change of working directory cannot redirect it; if getcwd
    // fails, the path stays relative.
    if (!folder.starts_with('/')) {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd))
            folder = std::string(cwd) + "/" + folder;
    }
    if (!folder.ends_with('/'))
        folder += '/';
    // A toc.txt directly in the folder wins. With only /x/data/toc.txt present, "/x/" becomes
    // "/x/data/"; with neither, the folder is returned unchanged and no error is raised here.
    if (!isEntry(folder + "toc.txt") && isEntry(folder + "data/toc.txt"))
        folder += "data/";
    return folder;
}

// The platform's own options (-platform, -style, ...), which the application object takes out
// later: let through, never listed.
void addPlatformOptions(QCommandLineParser &parser)
{
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display",
                             "name", "geometry", "style", "stylesheet", "qmljsdebugger"}) {
        // The value name makes the parser take the next argument along, so in "-platform
        // offscreen" the second word is not left over as a positional argument.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

StartOptions failed(std::uint8_t language, const QString &message)
{
    StartOptions options;
    options.run = false;
    options.exitCode = 2;
    options.output = QStringLiteral("orvik: ") + message + QLatin1Char('\n') +
                     AddedTextIn(AddedText::CommandLineSeeHelp, language) + QLatin1Char('\n');
    return options;
}

// The argument as the reader wrote it, for a message about the option name.
QString writtenAs(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments) {
        // The parser reports names without dashes, so dashes and any "=value" are cut before
        // comparing: for the name "colour", the argument "--colour=red" matches and "--colour" is
        // returned.
        const QString bare = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (argument.startsWith(QLatin1Char('-')) && bare.section(QLatin1Char('='), 0, 0) == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return QStringLiteral("--") + name;
}

} // namespace

StartOptions ReadStartOptions(const std::vector<std::string> &arguments, std::uint8_t language,
                              const QString &version)
{
    // The program's name has to stay in front, because parse() skips the first entry.
    QStringList given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The access code is the first argument's business alone; the engine's own flags follow
        // --webEngineArgs and are its business.
        if (i == 1 && IsMasterAccess(arguments))
            continue;
        if (arguments[i] == "--webEngineArgs")
            break;
        given << asGiven(arguments[i]);
    }

    QCommandLineParser parser;
    // Without this mode "-open" would be read as the bundled short options o, p, e and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption collection(QStringLiteral("collection"), QString(),
                                        QStringLiteral("folder"));
    const QCommandLineOption open(QStringLiteral("open"), QString(), QStringLiteral("place"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({collection, open, help, versionOption});
    addPlatformOptions(parser);

    // parse() only records what it finds, whereas process() would print its own message and end
    // the program.
    if (!parser.parse(given)) {
        if (!parser.unknownOptionNames().isEmpty())
            return failed(
                language,
                AddedTextIn(AddedText::CommandLineUnknownOption, language)
                    .arg(shown(writtenAs(given, parser.unknownOptionNames().constFirst()))));
        return failed(
            language,
            AddedTextIn(AddedText::CommandLineNeedsValue, language).arg(shown(given.constLast())));
    }

    StartOptions options;
    // Help comes before version, and both before the folder and place checks, so "--help
    // --collection missing" still prints the usage with exit code 0.
    if (parser.isSet(help)) {
        options.run = false;
        options.output = AddedTextIn(AddedText::CommandLineUsage, language);
        return options;
    }
    if (parser.isSet(versionOption)) {
        options.run = false;
        options.output = QStringLiteral("orvik ") + version + QLatin1Char('\n');
        return options;
    }
    // If the option is repeated, value() gives the last one.
    if (parser.isSet(collection)) {
        const std::string folder = bytesOf(parser.value(collection));
        if (folder.empty() || !isFolder(folder))
            return failed(language, AddedTextIn(AddedText::CommandLineNoFolder, language)
                                        .arg(shown(parser.value(collection))));
        options.collection = contentFolderOf(folder);
    }
    if (parser.isSet(open)) {
        PlaceProblem problem = PlaceProblem::None;
        options.open = ParsePlace(bytesOf(parser.value(open)), &problem);
        if (!options.open) {
            // The distance from PlaceProblem::Empty is added to AddedText::PlaceEmpty, so Empty
            // maps to PlaceEmpty and the problem after it to the text after that. Both
            // enumerations must therefore keep the same order.
            const auto why = static_cast<AddedText>(static_cast<int>(AddedText::PlaceEmpty) +
                                                    static_cast<int>(problem) -
                                                    static_cast<int>(PlaceProblem::Empty));
            // Both texts go into one arg() call, so a "%2" typed inside the place is not taken for
            // a marker.
            return failed(language,
                          AddedTextIn(AddedText::CommandLineBadPlace, language)
                              .arg(shown(parser.value(open)), AddedTextIn(why, language)));
        }
    }
    return options;
}
