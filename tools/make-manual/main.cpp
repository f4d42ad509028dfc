// orvik-make-manual [--css STYLE.css] SOURCE.html OUTPUT.pdf
// Turns the HTML source of a user manual into the PDF that the viewer's Help menu opens.

#include "manual_pdf.h"
#include "pdf_date.h"

#include <QFile>
#include <QGuiApplication>
#include <QHashSeed>
#include <QStringList>
#include <QTextStream>

namespace {

bool readUtf8(const QString &path, QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

int usage()
{
    QTextStream(stderr) << "usage: orvik-make-manual [--css STYLE.css] SOURCE.html OUTPUT.pdf\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // The PDF engine keeps its fonts in a hash; with a seed of its own in each run it would write
    // them in another order each time.
    QHashSeed::setDeterministicGlobalSeed();
    // The engine writes its date in local time, then "Z" or an offset such as "+01'00'". In UTC it
    // is always "Z", so the fixed date put in its place has the same length on every machine.
    qputenv("TZ", "UTC");
    // Taken before the application object exists, which would swallow options of its own.
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    // Fonts and the PDF engine need a GUI application, though no window is ever shown.
    QGuiApplication app(argc, argv);

    QString stylePath;
    if (args.size() >= 2 && args.first() == QLatin1String("--css")) {
        stylePath = args.at(1);
        args = args.mid(2);
    }
    if (args.size() != 2) {
        return usage();
    }

    ManualSource source;
    QTextStream err(stderr);
    if (!readUtf8(args.at(0), source.html)) {
        err << "orvik-make-manual: cannot read " << args.at(0) << "\n";
        return 1;
    }
    if (!stylePath.isEmpty() && !readUtf8(stylePath, source.styleSheet)) {
        err << "orvik-make-manual: cannot read " << stylePath << "\n";
        return 1;
    }
    QString error = writeManualPdf(source, args.at(1));
    if (error.isEmpty()) {
        error = setPdfCreationDate(args.at(1), manualCreationDate());
    }
    if (!error.isEmpty()) {
        err << "orvik-make-manual: " << error << "\n";
        return 1;
    }
    return 0;
}
