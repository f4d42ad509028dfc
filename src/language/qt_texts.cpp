/*
 * Supplies Czech wording for Qt's own texts that its Czech catalogue lacks, mostly in the print
 * dialogs. Once installed, the translator is asked by Qt for each text. It searches a small table
 * by source text and context, and answers with an empty QString when it has nothing, which lets Qt
 * go on to the next translator. Language is read at each request, so a switch of language needs no
 * new installation.
 */
#include "language/qt_texts.h"

#include "core/support_unit.h"

#include <QCoreApplication>
#include <cstring>

namespace {

struct QtText {
    // With nullptr a row serves several dialog classes that ask for the same sentence. Otherwise
    // the class name must match exactly.
    const char *context; // nullptr: any context of the print dialogs
    const char *source;
    const char *czech; // UTF-8
};

// Qt 6.4's Czech catalogue has no entry for these (a logging translator lists what the print
// dialog asks for and does not get); its words are kept ("strana", not "stránka"). The arrow
// keys it names "Vlevo", "Vpravo".
constexpr QtText Texts[] = {
    {"QPrintSettingsOutput", "Pages", "Strany"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
     "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Zadejte strany nebo rozsahy oddělené čárkami. Rozsah tvoří dvě čísla spojená pomlčkou. "
     "Např. 3,5-7,9 vytiskne strany 3, 5, 6, 7 a 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Oboustranný tisk"},
    {"QPrintSettingsOutput", "Off", "Vypnuto"},
    {"QPrintSettingsOutput", "Long side binding", "Vazba na delší straně"},
    {"QPrintSettingsOutput", "Short side binding", "Vazba na kratší straně"},
    {"QPrintPropertiesWidget", "Advanced", "Pokročilé"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Některé volby si odporují. Opravte je, prosím."},
    {nullptr, "Invalid Pages Definition", "Neplatné zadání stran"},
    {nullptr,
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to "
     "define ranges and make sure ranges do not intersect with each other.",
     "%1 nemá správný tvar. Strany a rozsahy oddělujte čárkou („,“), rozsah zadejte pomlčkou "
     "(„-“) a dbejte, aby se rozsahy nepřekrývaly."},
    {nullptr, "Page Setup Conflicts", "Rozpory v nastavení stránky"},
    {nullptr, "There are conflicts in page setup options. Do you want to fix them?",
     "Nastavení stránky si odporuje. Chcete je opravit?"},
    {nullptr, "Advanced Option Conflicts", "Rozpory v pokročilých volbách"},
    {nullptr, "There are conflicts in some advanced options. Do you want to fix them?",
     "Některé pokročilé volby si odporují. Chcete je opravit?"},
    {nullptr, "Duplex Settings Conflicts", "Rozpory v nastavení oboustranného tisku"},
    {nullptr, "There are conflicts in duplex settings. Do you want to fix them?",
     "Nastavení oboustranného tisku si odporuje. Chcete je opravit?"},
    // The output file's completer.
    {"QAbstractFileIconProvider", "Drive", "Jednotka"},
    {"QAbstractFileIconProvider", "Folder", "Složka"},
    // Key names, as menus show shortcuts.
    {"QShortcut", "Left", "šipka vlevo"},
    {"QShortcut", "Right", "šipka vpravo"},
    {"QShortcut", "Up", "šipka nahoru"},
    {"QShortcut", "Down", "šipka dolů"},
};

bool printDialogContext(const char *context)
{
    // Prefixes, not whole names: "QPrintDialog" and "QPrintPropertiesWidget" both pass through
    // "QPrint", while "QShortcut" passes none.
    for (const char *prefix : {"QPrint", "QUnixPrint", "QPageSetup", "QCups", "QPPD"})
        if (std::strncmp(context, prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

} // namespace

QString CzechQtTexts::translate(const char *context, const char *sourceText, const char *,
                                int) const
{
    // English is the source text itself, so nothing is looked up for it. The null checks must come
    // first, because strcmp and strncmp below need real strings.
    if (Language != lang_CZ || !context || !sourceText)
        return {};
    for (const QtText &text : Texts) {
        // The source is compared byte for byte; a sentence that Qt words differently is simply not
        // found.
        if (std::strcmp(text.source, sourceText) != 0)
            continue;
        // A wrong context does not end the search. "Left" is translated for "QShortcut" only, so
        // the same word from another class stays with the other translators.
        if (text.context ? std::strcmp(text.context, context) == 0 : printDialogContext(context))
            return QString::fromUtf8(text.czech);
    }
    return {};
}

void InstallCzechQtTexts()
{
    // Created on the first call and kept for later ones, so repeated calls move one translator to
    // the front and do not pile up copies. The application object must exist by then.
    static CzechQtTexts *texts = new CzechQtTexts(QCoreApplication::instance());
    // The translator installed last is asked first.
    QCoreApplication::removeTranslator(texts);
    QCoreApplication::installTranslator(texts);
}
