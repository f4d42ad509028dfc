#pragma once
// The start of a page's text as the index keeps it for snippets: UTF-8, deflated with a small
// window. A stream of a few kilobytes of state per thread is set up once and reset for each page
// (zlib's default of 256 KB, set up anew per call as qCompress does, cost more than the
// compression itself for a page of a few kilobytes).

#include <QByteArray>
#include <QString>
#include <QStringView>

QByteArray PackSnippetText(QStringView text);
// The text again; empty for bytes that are no packed text.
QString UnpackSnippetText(const QByteArray &packed);
