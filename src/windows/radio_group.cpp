/*
 * Keeps one number, the selected index, in step with a set of exclusive radio buttons. User clicks
 * arrive through idClicked and program calls come directly, but both go through setItemIndex,
 * which limits the index and signals only a real change. This relies on each button's id being its
 * position in the list.
 */
#include "windows/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent), m_buttons(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    connect(m_buttons, &QButtonGroup::idClicked, this, &TRadioGroup::setItemIndex);
}

void TRadioGroup::setItems(const QStringList &items)
{
    for (QAbstractButton *button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("%1_Item%2").arg(objectName()).arg(i));
        m_buttons->addButton(button, i);
        layout()->addWidget(button);
    }
    // The new buttons start unchecked, so the index starts at none; clicked() is not raised for
    // this.
    m_itemIndex = -1;
}

int TRadioGroup::count() const
{
    return static_cast<int>(m_buttons->buttons().size());
}

QRadioButton *TRadioGroup::itemButton(int index) const
{
    return qobject_cast<QRadioButton *>(m_buttons->button(index));
}

void TRadioGroup::setItemText(int index, const QString &text)
{
    if (QRadioButton *button = itemButton(index))
        button->setText(text);
}

QString TRadioGroup::itemText(int index) const
{
    const QRadioButton *button = itemButton(index);
    return button ? button->text() : QString();
}

void TRadioGroup::setItemIndex(int index)
{
    // With three items, 7 becomes 2; with no items the result is -1, none selected.
    if (index >= count())
        index = count() - 1;
    if (index < -1)
        index = -1;
    // setChecked() does not raise idClicked, so this call does not lead back here.
    if (index >= 0)
        itemButton(index)->setChecked(true);
    if (index == m_itemIndex)
        return;
    if (index < 0 && m_buttons->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so the rule is lifted for a
        // moment.
        m_buttons->setExclusive(false);
        m_buttons->checkedButton()->setChecked(false);
        m_buttons->setExclusive(true);
    }
    m_itemIndex = index;
    emit clicked();
}
