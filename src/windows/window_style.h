#pragma once
// The font the windows are laid out for.

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

// Tahoma at 11 pixels (8 point at 96 dots per inch). Where Tahoma is missing, the desktop's
// sans-serif family at the same size, provided it has every Czech letter; DejaVu Sans otherwise.
QFont WindowFont();

// The first of candidates that is usable, else the last one.
QString FirstUsableFamily(const QStringList &candidates,
                          const std::function<bool(const QString &)> &usable);
// The family is installed (not merely a name fontconfig substitutes) and draws every letter of
// the Czech alphabet itself.
bool HasCzechLetters(const QString &family);
