#pragma once
// The look the windows share: the font they are laid out for and their colours, in one place.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

// Tahoma at 11 pixels (8 point at 96 dots per inch). Where Tahoma is missing, the desktop's
// sans-serif family at the same size, provided it has every Czech letter; DejaVu Sans otherwise.
QFont WindowFont();

// The navy of emphasised texts, contact names, search results' captions and the pictures'
// outlines.
inline QColor NavyColour()
{
    return QColor(0, 0, 128);
}

// The black of texts that are not emphasised, where a colour is set at all.
inline QColor BlackColour()
{
    return QColor(Qt::black);
}

// The light blue of the hints' background and of the pictures' faces.
inline QColor HintBlue()
{
    return QColor(187, 221, 255);
}

// The first of candidates that is usable, else the last one.
QString FirstUsableFamily(const QStringList &candidates,
                          const std::function<bool(const QString &)> &usable);
// The family is installed (not merely a name fontconfig substitutes) and draws every letter of
// the Czech alphabet itself.
bool HasCzechLetters(const QString &family);
