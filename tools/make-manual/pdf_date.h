#pragma once
// The creation date that QPdfWriter stamps with the current time, replaced by a given one, so that
// the same sources always give the same PDF bytes.

#include <QDateTime>
#include <QString>

// SOURCE_DATE_EPOCH (seconds since 1970, UTC) when it is set, else a fixed date.
QDateTime manualCreationDate();

// Rewrites the /CreationDate of the PDF at pdfPath in place, in UTC. Returns an empty string on
// success, otherwise a message saying what went wrong.
QString setPdfCreationDate(const QString &pdfPath, const QDateTime &created);
