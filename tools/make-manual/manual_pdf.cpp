#include "manual_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>

namespace {

constexpr int kResolution = 300; // device pixels per inch of the layout
constexpr double kFooterMm = 11.0;
// Kept free at the top and bottom of every page, so that accents reaching above the first line
// of a page are not drawn at the foot of the page before.
constexpr double kPageGapMm = 2.0;

double mmToPixels(double mm)
{
    return mm * kResolution / 25.4;
}

// The footer repeats the title on the left and the page number on the right, under a hairline.
void drawFooter(QPainter &painter, const QRectF &area, const QString &title, int page, int pages)
{
    painter.save();
    painter.setPen(QPen(QColor(0x9a, 0xa8, 0xb5), mmToPixels(0.2)));
    painter.drawLine(area.topLeft(), area.topRight());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(7.5);
    painter.setFont(font);
    painter.setPen(QColor(0x5b, 0x67, 0x73));
    const QRectF text = area.adjusted(0, mmToPixels(2.0), 0, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, title);
    painter.drawText(text, Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("%1 / %2").arg(page).arg(pages));
    painter.restore();
}

} // namespace

QString writeManualPdf(const ManualSource &source, const QString &pdfPath)
{
    QPdfWriter writer(pdfPath);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(22, 18, 22, 14), QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("orvik-make-manual"));

    QTextDocument doc;
    // Point sizes are measured against the PDF device, not the (absent) screen.
    doc.documentLayout()->setPaintDevice(&writer);
    QFont base(QStringLiteral("DejaVu Serif"));
    base.setPointSizeF(10);
    doc.setDefaultFont(base);
    doc.setDefaultStyleSheet(source.styleSheet);
    doc.setHtml(source.html);
    QTextFrameFormat rootFormat = doc.rootFrame()->frameFormat();
    rootFormat.setMargin(0);
    rootFormat.setTopMargin(mmToPixels(kPageGapMm));
    rootFormat.setBottomMargin(mmToPixels(kPageGapMm));
    doc.rootFrame()->setFrameFormat(rootFormat);

    const QString title = doc.metaInformation(QTextDocument::DocumentTitle);
    writer.setTitle(title);

    const QSizeF paintArea = writer.pageLayout().paintRectPixels(kResolution).size();
    const QSizeF bodySize(paintArea.width(), paintArea.height() - mmToPixels(kFooterMm));
    doc.setPageSize(bodySize);
    const int pages = doc.pageCount();

    QPainter painter;
    if (!painter.begin(&writer)) {
        return QStringLiteral("cannot write %1").arg(pdfPath);
    }
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        const QRectF view(0, page * bodySize.height(), bodySize.width(), bodySize.height());
        painter.save();
        painter.setClipRect(QRectF(QPointF(0, 0), bodySize));
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, QColor(0x25, 0x30, 0x3a));
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        drawFooter(painter,
                   QRectF(0, paintArea.height() - mmToPixels(kFooterMm - 3.0), paintArea.width(),
                          mmToPixels(kFooterMm - 3.0)),
                   title, page + 1, pages);
    }
    if (!painter.end()) {
        return QStringLiteral("cannot finish %1").arg(pdfPath);
    }
    return {};
}
