#include "windows/spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

TSpinEdit::TSpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    setValue(0);
}

void TSpinEdit::setRange(int minValue, int maxValue)
{
    m_min = minValue;
    m_max = std::max(minValue, maxValue);
}

int TSpinEdit::value() const
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = lineEdit()->text();
    bool ok = false;
    const int number = decimal.match(text).hasMatch() ? text.toInt(&ok, 10) : 0;
    return ok ? number : m_min;
}

void TSpinEdit::setValue(int value)
{
    lineEdit()->setText(QString::number(bounded(value)));
}

void TSpinEdit::setText(const QString &text)
{
    lineEdit()->setText(text);
}

void TSpinEdit::stepBy(int steps)
{
    setValue(bounded(qint64(value()) + qint64(steps) * m_increment));
    selectAll();
}

bool TSpinEdit::isTypable(QChar c)
{
    if (c.unicode() < 32)
        return c != QLatin1Char('\r');
    return c == QLatin1Char('+') || c == QLatin1Char('-') ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           QLocale().decimalPoint() == QString(c);
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    // The buttons always step; the value stops at the bounds.
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString &, int &) const
{
    // Any text may stand: the keys are filtered as they are typed, and a pasted text that is no
    // integer simply counts as the minimum.
    return QValidator::Acceptable;
}

void TSpinEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
        // The field keeps these keys and does nothing with them; the window does not see them.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
        event->accept();
        return;
    default:
        break;
    }
    // Shortcuts (copy, paste, select all) are control keys and go through; so do keys that type
    // nothing, such as the cursor keys and Delete.
    const bool typesText =
        !event->text().isEmpty() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typesText) {
        const QString text = event->text();
        const bool deleteKey = text.size() == 1 && text.front().unicode() == 0x7f;
        if (!deleteKey && !std::all_of(text.begin(), text.end(), &TSpinEdit::isTypable)) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    // A context menu takes the focus only for a moment; the field has not been left.
    if (event->reason() != Qt::PopupFocusReason) {
        const int current = value();
        if (bounded(current) != current)
            setValue(current);
    }
    QAbstractSpinBox::focusOutEvent(event);
}

void TSpinEdit::wheelEvent(QWheelEvent *event)
{
    // Only the buttons and the arrow keys step the value.
    event->ignore();
}

int TSpinEdit::bounded(qint64 value) const
{
    return static_cast<int>(std::clamp<qint64>(value, m_min, m_max));
}
