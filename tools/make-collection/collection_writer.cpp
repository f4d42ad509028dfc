#include "make-collection/collection_writer.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// splitmix64: tiny, and the same numbers on every platform (std distributions are not).
class Random {
  public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t below(std::uint32_t bound)
    {
        m_state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) % bound);
    }

  private:
    std::uint64_t m_state;
};

// Caption words: Czech in Windows-1250, with the English beside them.
struct Word {
    std::string_view czech;
    std::string_view english;
};
constexpr Word Adjectives[] = {
    {"Horn\xED", "Upper"},
    {"Doln\xED", "Lower"},
    {"Mal\xFD", "Small"},
    {"Velk\xFD", "Great"},
    {"Zelen\xFD", "Green"},
    {"\xC8"
     "ern\xFD",
     "Black"},
    {"B\xEDl\xFD", "White"},
    {"St\xF8\xED"
     "brn\xFD",
     "Silver"},
    {"\x8Elu\x9Dou\xE8k\xFD", "Yellow"},
    {"\xCF\xE1"
     "belsk\xFD",
     "Devilish"},
};
constexpr Word Nouns[] = {
    {"louka", "meadow"},
    {"hora", "mountain"},
    {"\xF8"
     "eka",
     "river"},
    {"les", "forest"},
    {"\xFA"
     "dol\xED",
     "valley"},
    {"jezero", "lake"},
    {"potok", "brook"},
    {"sk\xE1la", "rock"},
    {"k\xF9\xF2", "horse"},
    {"\x9Eleb", "gully"},
};
constexpr std::string_view Section = "Odd\xEDl";
constexpr std::string_view Dash = " \x96 ";
constexpr std::string_view NumberCZ = " \xE8. ";

// Level of every topic, so that the file's order is the tree's: a line goes at most one level
// deeper than the one before it, and back up to any level. The chances give a few percent of
// roots, most topics on levels 4 and 5 and parents with one to a few dozen children.
std::vector<int> topicLevels(int topics, Random &random)
{
    constexpr int deeper[6] = {0, 1000, 600, 450, 350, 0}; // per mille, by current level
    constexpr int higher[6] = {0, 0, 20, 80, 120, 300};
    std::vector<int> levels(static_cast<std::size_t>(topics));
    int level = 1;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) {
            const int roll = static_cast<int>(random.below(1000));
            if (roll < deeper[level])
                ++level;
            else if (roll < deeper[level] + higher[level])
                level =
                    random.below(10) < 6
                        ? level - 1
                        : 1 + static_cast<int>(random.below(static_cast<std::uint32_t>(level - 1)));
        }
        levels[i] = level;
    }
    return levels;
}

[[noreturn]] void fail(const std::string &what, const std::string &path)
{
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

class Folder {
  public:
    explicit Folder(const std::string &path) : m_path(path)
    {
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
            fail("cannot make folder", path);
        m_fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
        if (m_fd < 0)
            fail("cannot open folder", path);
        requireEmpty();
    }
    ~Folder() { ::close(m_fd); }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // Relative to the folder's descriptor: no path lookup from the root for each of the many files.
    void write(const std::string &name, std::string_view bytes)
    {
        const int fd = ::openat(m_fd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            fail("cannot write", m_path + "/" + name);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                ::close(fd);
                fail("cannot write", m_path + "/" + name);
            }
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }

    void link(const std::string &existing, const std::string &name)
    {
        if (::linkat(m_fd, existing.c_str(), m_fd, name.c_str(), 0) != 0)
            fail("cannot write", m_path + "/" + name);
    }

    void remove(const std::string &name)
    {
        if (::unlinkat(m_fd, name.c_str(), 0) != 0)
            fail("cannot remove", m_path + "/" + name);
    }

  private:
    void requireEmpty()
    {
        DIR *dir = ::fdopendir(::dup(m_fd));
        if (!dir)
            fail("cannot read folder", m_path);
        bool empty = true;
        while (const dirent *entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                empty = false;
        ::closedir(dir);
        if (!empty) {
            errno = ENOTEMPTY;
            fail("refusing to write into", m_path);
        }
    }

    std::string m_path;
    int m_fd = -1;
};

std::string page(std::string_view title, std::string_view body)
{
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
    html += title;
    html += "</title></head>\n<body>";
    html += body;
    html += "</body></html>\n";
    return html;
}

// Page text: words made of syllables, Czech ones with their diacritics (UTF-8, as the pages
// declare), drawn with a few common words and many rare ones, as in real text. Search needs text
// to index; a handful of real words makes queries find something.
constexpr std::string_view SyllablesCZ[] = {"ba", "ce", "ču", "dě", "fo", "ha", "chy", "ji",
                                            "ko", "lá", "mě", "no", "pí", "ro", "ři",  "sa",
                                            "še", "tu", "ťa", "vo", "za", "ží", "ny",  "ků"};
constexpr std::string_view SyllablesEN[] = {"ba",  "ker", "lo", "min", "ta", "ven", "sor", "pel",
                                            "dra", "gon", "ri", "tus", "al", "mer", "on",  "ith"};
constexpr std::string_view RealCZ[] = {"oblaka", "oblaků", "déšť", "sníh", "vítr",  "bouřka",
                                       "mlha",   "údolí",  "řeka", "hora", "louka", "les"};
constexpr std::string_view RealEN[] = {"clouds", "cloud",  "rain",  "snow",     "wind",   "storm",
                                       "fog",    "valley", "river", "mountain", "meadow", "forest"};

template <std::size_t N>
std::vector<std::string> vocabulary(const std::string_view (&syllables)[N], Random &random)
{
    std::vector<std::string> words(4000);
    for (std::string &word : words) {
        const int count = 2 + static_cast<int>(random.below(3));
        for (int i = 0; i < count; ++i)
            word += syllables[random.below(N)];
    }
    return words;
}

template <std::size_t N>
std::string pageText(const std::vector<std::string> &words, const std::string_view (&real)[N],
                     Random &random)
{
    std::string text;
    const int paragraphs = 2 + static_cast<int>(random.below(4));
    for (int p = 0; p < paragraphs; ++p) {
        text += "<p>";
        const int length = 30 + static_cast<int>(random.below(60));
        for (int w = 0; w < length; ++w) {
            if (w > 0)
                text += random.below(12) == 0 ? ", " : " ";
            // Cubed, the draw favours the first words of the list: a few common, many rare.
            const double u = random.below(1u << 20) / double(1u << 20);
            text += random.below(25) == 0 ? std::string(real[random.below(N)])
                                          : words[std::size_t(u * u * u * double(words.size()))];
        }
        text += ".</p>\n";
    }
    return text;
}

// Documents are hard links to one file of each kind: a link costs a single system call, where a
// file of its own costs three, and this is what makes a large collection quick to write. A file
// takes only so many links, so a fresh one is started now and then; it goes once linked.
class DocumentLinks {
  public:
    DocumentLinks(Folder &folder, std::string kind, std::string bytes)
        : m_folder(folder), m_kind(std::move(kind)), m_bytes(std::move(bytes))
    {
    }
    // finish() runs on the normal path; here it only tidies up after a failure, which has thrown
    // already and must not be followed by a second exception.
    ~DocumentLinks()
    {
        try {
            finish();
        } catch (...) {
        }
    }
    DocumentLinks(const DocumentLinks &) = delete;
    DocumentLinks &operator=(const DocumentLinks &) = delete;

    void add(const std::string &name)
    {
        if (m_links == 0 || m_links == MaxLinks) {
            finish();
            m_template = ".template-" + m_kind + "-" + std::to_string(m_templates++);
            m_folder.write(m_template, m_bytes);
            m_links = 0;
        }
        m_folder.link(m_template, name);
        ++m_links;
    }

    // Removes the last template; the documents keep its bytes.
    void finish()
    {
        if (!m_template.empty()) {
            m_folder.remove(m_template);
            m_template.clear();
        }
    }

  private:
    static constexpr int MaxLinks = 60000; // below ext4's limit of links to one file

    Folder &m_folder;
    std::string m_kind;
    std::string m_bytes;
    std::string m_template;
    int m_templates = 0;
    int m_links = 0;
};

} // namespace

CollectionSummary WriteCollection(const std::string &folder, int topics, std::uint64_t seed)
{
    Folder out(folder);
    Random random(seed);
    const std::vector<int> levels = topicLevels(topics, random);

    // A few hundred different pages of each kind, shared out over the documents: real text for
    // search to index, while most documents stay links. A generator of its own keeps the table of
    // contents what it was.
    constexpr int Variants = 211;
    Random words(seed ^ 0x5EA4C4ull);
    const std::vector<std::string> czechWords = vocabulary(SyllablesCZ, words);
    const std::vector<std::string> englishWords = vocabulary(SyllablesEN, words);
    std::vector<std::unique_ptr<DocumentLinks>> pools[3]; // Czech, English, image pages
    for (int v = 0; v < Variants; ++v) {
        const std::string n = std::to_string(v);
        pools[0].push_back(std::make_unique<DocumentLinks>(
            out, "cz" + n, page("Popis " + n, pageText(czechWords, RealCZ, words))));
        pools[1].push_back(std::make_unique<DocumentLinks>(
            out, "en" + n, page("Description " + n, pageText(englishWords, RealEN, words))));
        pools[2].push_back(std::make_unique<DocumentLinks>(
            out, "img" + n,
            page("Obrázek " + n,
                 "<img src=\"picture.png\" alt=\"\">" + pageText(czechWords, RealCZ, words))));
    }
    const auto pool = [&](int kind) -> DocumentLinks & {
        return *pools[kind][words.below(Variants)];
    };
    DocumentLinks clips(out, "video", {}); // only a video's existence is looked at
    CollectionSummary summary;
    summary.topics = topics;
    std::string toc = "% synthetic collection of " + std::to_string(topics) +
                      " topics, made by orvik-make-collection\r\n"
                      "% level code\tindex name\tCzech caption\tEnglish caption\r\n";
    for (int i = 0; i < topics; ++i) {
        const int level = levels[static_cast<std::size_t>(i)];
        ++summary.perLevel[static_cast<std::size_t>(level)];
        const bool hasChildren = i + 1 < topics && levels[static_cast<std::size_t>(i) + 1] > level;
        const std::string number = std::to_string(i + 1);
        const Word &adjective = Adjectives[random.below(std::size(Adjectives))];
        const Word &noun = Nouns[random.below(std::size(Nouns))];
        // Level codes use the units digit too, which carries nothing.
        toc += std::to_string(level * 10 + static_cast<int>(random.below(10)));
        toc += '\t';
        if (hasChildren && random.below(3) == 0) {
            // A heading without documents.
            ++summary.noneTopics;
            toc += "none\t";
            toc.append(Section).append(" ").append(number).append(Dash).append(noun.czech);
            toc.append("\tSection ").append(number).append(" - ").append(noun.english);
            toc += "\r\n";
            continue;
        }
        const std::string index = "topic" + number;
        toc.append(index).append("\t");
        toc.append(adjective.czech).append(" ").append(noun.czech).append(NumberCZ).append(number);
        toc.append("\t").append(adjective.english).append(" ").append(noun.english);
        toc.append(" no. ").append(number).append("\r\n");

        // A few documents of each kind; a series may be empty, except the descriptions: a topic
        // without one in a language shows a missing page there.
        const std::uint32_t roll = random.below(1u << 12);
        const int czech = 1 + static_cast<int>(roll & 1u);
        const int english = 1; // a topic without one shows a missing page in English
        const int images = static_cast<int>((roll >> 3) % 3u);
        const int videos = ((roll >> 5) & 7u) < 6 ? 0 : 1 + static_cast<int>((roll >> 8) & 1u);
        // No series holds more than two documents, so every rank is a digit.
        const auto series = [&](DocumentLinks &links, const char *kind, int count,
                                const char *extension, int first) {
            for (int rank = first; rank < first + count; ++rank) {
                links.add(index + kind + static_cast<char>('0' + rank) + extension);
                ++summary.files;
            }
        };
        for (int rank = 0; rank < czech; ++rank)
            series(pool(0), "CZ", 1, ".html", rank);
        for (int rank = 0; rank < english; ++rank)
            series(pool(1), "EN", 1, ".html", rank);
        for (int rank = 0; rank < images; ++rank)
            series(pool(2), "I", 1, ".html", rank);
        series(clips, "V", videos, ".avi", 0);
    }
    for (auto &kind : pools)
        for (auto &links : kind)
            links->finish();
    clips.finish();
    out.write("title.html",
              page("orvik", "<h1>Synthetic collection</h1><p>" + std::to_string(topics) +
                                " topics on five levels.</p>"));
    ++summary.files;
    // The picture every image page shows (a PNG of one pixel), so that no page of the collection
    // has a broken picture.
    static constexpr unsigned char Picture[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0xF8, 0x0F, 0x00, 0x00, 0x01, 0x01, 0x00, 0x05, 0x18, 0xD8, 0x4E, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    out.write("picture.png",
              std::string_view(reinterpret_cast<const char *>(Picture), sizeof Picture));
    ++summary.files;
    // The two manuals Help opens: one blank page each (offsets of the cross-reference table
    // counted by hand).
    static constexpr std::string_view Manual =
        "%PDF-1.4\n"
        "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
        "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
        "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
        "xref\n0 4\n0000000000 65535 f \n0000000009 00000 n \n0000000052 00000 n \n"
        "0000000101 00000 n \ntrailer<</Size 4/Root 1 0 R>>\nstartxref\n164\n%%EOF\n";
    out.write("orvik_cz.pdf", Manual);
    out.write("orvik_en.pdf", Manual);
    summary.files += 2;
    out.write("toc.txt", toc);
    return summary;
}
