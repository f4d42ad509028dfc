/*
 * Runs scripts in a web page and waits for their results while events keep being processed.
 * Reading the text and finding an element to click both go through Evaluate, so each waits at most
 * EngineTimeout for its script.
 */
#include "support/page_script.h"

#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>
#include <optional>

QVariant Evaluate(QWebEngineView *view, const QString &script)
{
    // Shared with the callback, which may still run after a timeout has ended this function. The
    // optional tells a script that returned nothing from one that has not answered yet.
    auto result = std::make_shared<std::optional<QVariant>>();
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                [result](const QVariant &value) { *result = value; });
    if (!QTest::qWaitFor([&] { return result->has_value(); }, EngineTimeout))
        return {};
    return **result;
}

QString ShownText(QWebEngineView *view)
{
    return Evaluate(view, QStringLiteral("document.body ? document.body.innerText : ''"))
        .toString();
}

bool ClickElement(QWebEngineView *view, const QString &id, const std::function<bool()> &done)
{
    // Gives the middle in page coordinates: x 10 and width 40 yield 30. An unknown id yields an
    // empty list, caught by the size check below.
    const QVariantList box =
        Evaluate(view,
                 QStringLiteral("(e => e ? (r => [r.x + r.width / 2, r.y + r.height / 2])("
                                "e.getBoundingClientRect()) : [])(document.getElementById('%1'))")
                     .arg(id))
            .toList();
    // The view's focus proxy is the widget that takes the input, so the click is sent there.
    QWidget *target = view->focusProxy();
    if (box.size() != 2 || !target)
        return false;
    const QPoint point(box[0].toInt(), box[1].toInt());
    // Each round clicks once and gives done() 500 ms, so the element may be clicked more than
    // once.
    return QTest::qWaitFor(
        [&] {
            QTest::mouseClick(target, Qt::LeftButton, {}, point);
            return QTest::qWaitFor(done, 500);
        },
        EngineTimeout);
}
