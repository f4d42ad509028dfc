#include "pdf_date.h"

#include <QFile>
#include <QTimeZone>

QDateTime manualCreationDate()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok) {
        return QDateTime::fromSecsSinceEpoch(epoch, QTimeZone::utc());
    }
    // The day the manuals were first made.
    return QDateTime(QDate(2026, 12, 20), QTime(23, 9, 11), QTimeZone::utc());
}

QString setPdfCreationDate(const QString &pdfPath, const QDateTime &created)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadWrite)) {
        return QStringLiteral("cannot open %1").arg(pdfPath);
    }
    QByteArray pdf = file.readAll();
    const QByteArray key = "/CreationDate (";
    const qsizetype start = pdf.indexOf(key);
    const qsizetype end = start < 0 ? -1 : pdf.indexOf(')', start);
    if (end < 0) {
        return QStringLiteral("no creation date in %1").arg(pdfPath);
    }
    const qsizetype from = start + key.size();
    // The cross-reference table holds byte offsets, so the date keeps its length: Qt writes the
    // local time with "Z" or with an offset such as "+01'00'", and both can say UTC.
    QByteArray date = "D:" + created.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const qsizetype length = end - from;
    if (length == date.size() + 1) {
        date += 'Z';
    } else if (length == date.size() + 7) {
        date += "+00'00'";
    } else {
        return QStringLiteral("unexpected creation date in %1").arg(pdfPath);
    }
    pdf.replace(from, length, date);
    if (!file.seek(0) || file.write(pdf) != pdf.size()) {
        return QStringLiteral("cannot write %1").arg(pdfPath);
    }
    return {};
}
