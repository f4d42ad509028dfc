#pragma once
// The start of a page's text as the index keeps it for snippets: UTF-8 in a Zstandard frame
// (which records its length). A compression context per thread is set up once and used for every
// page.

#include <QByteArray>
#include <QString>
#include <QStringView>

QByteArray PackSnippetText(QStringView text);
// The text again; empty for bytes that are no packed text.
QString UnpackSnippetText(const QByteArray &packed);
