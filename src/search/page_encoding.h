#pragma once
// The encoding of a page, decided as a browser decides it: a byte-order mark, else a charset
// declared in the first 1024 bytes (<meta charset> or http-equiv Content-Type), else
// Windows-1250, the code page of these collections' older pages. The document pane is set to the
// same default, so the index reads every page as the reader sees it.

#include <QByteArrayView>
#include <QString>

struct DecodedPage {
    QString text;
    QString encoding;          // the encoding used, by its usual name ("UTF-8", "windows-1250")
    QString unknownCharset;    // a declared charset nobody knows; the page was read by default
    bool fromDeclared = false; // the encoding comes from a byte-order mark or a declaration
};

// The charset a page declares in its first 1024 bytes, as written; empty when it declares none.
QByteArray DeclaredCharset(QByteArrayView bytes);

DecodedPage DecodePage(QByteArrayView bytes);
