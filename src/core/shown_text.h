#pragma once
// Texts from the table of contents reach the controls unchecked, and a line may be of any length.
// Laying out megabytes of text costs the toolkit seconds on every paint, while no screen shows more
// than a few hundred characters of a line, so the controls get at most ShownTextLimit of them.

#include <QString>

constexpr qsizetype ShownTextLimit = 1000;

// text as it stands, or its first ShownTextLimit characters followed by an ellipsis; a surrogate
// pair is never split.
inline QString ShownText(const QString &text)
{
    if (text.size() <= ShownTextLimit)
        return text;
    qsizetype cut = ShownTextLimit;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}
