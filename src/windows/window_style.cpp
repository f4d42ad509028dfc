#include "windows/window_style.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include <string_view>

namespace {

constexpr int WindowFontPixels = 11;
constexpr char16_t CzechLetters[] = u"ÁáČčĎďÉéĚěÍíŇňÓóŘřŠšŤťÚúŮůÝýŽž";

// The family the desktop means by its sans-serif: the application's own font (the desktop
// theme's), then what fontconfig makes of "sans-serif".
QStringList desktopSansSerif()
{
    QFont generic(QStringLiteral("sans-serif"));
    generic.setStyleHint(QFont::SansSerif);
    return {QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family(),
            QFontInfo(generic).family()};
}

} // namespace

QString FirstUsableFamily(const QStringList &candidates,
                          const std::function<bool(const QString &)> &usable)
{
    for (const QString &family : candidates) {
        if (usable(family))
            return family;
    }
    return candidates.isEmpty() ? QString() : candidates.back();
}

bool HasCzechLetters(const QString &family)
{
    if (!QFontDatabase::hasFamily(family))
        return false;
    QFont font(family);
    font.setPixelSize(WindowFontPixels);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Latin);
    if (!raw.isValid())
        return false;
    for (const char16_t letter : std::u16string_view(CzechLetters)) {
        if (!raw.supportsCharacter(QChar(letter)))
            return false;
    }
    return true;
}

QFont WindowFont()
{
    // Chosen once: the installed fonts do not change while the program runs.
    static const QString family =
        FirstUsableFamily(QStringList{QStringLiteral("Tahoma")} + desktopSansSerif() +
                              QStringList{QStringLiteral("DejaVu Sans")},
                          HasCzechLetters);
    QFont font(family);
    font.setPixelSize(WindowFontPixels);
    return font;
}
