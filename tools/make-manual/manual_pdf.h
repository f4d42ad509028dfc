#pragma once
// Lays out an HTML manual on A4 pages and writes it as a PDF with a running footer.

#include <QString>

struct ManualSource {
    QString html;       // the manual, UTF-8 decoded
    QString styleSheet; // CSS applied to every element before the manual's own styles
};

// Returns an empty string on success, otherwise a message saying what went wrong.
QString writeManualPdf(const ManualSource &source, const QString &pdfPath);
