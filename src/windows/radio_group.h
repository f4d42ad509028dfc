#pragma once
// A captioned group of radio buttons with one selected item. It raises clicked() whenever the
// selected item changes, by the user or by the program, and never when the selected item is
// chosen again; Qt's buttons signal on every click and on every toggle of every button instead.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    void setItems(const QStringList &items);
    int count() const;
    // Replaces an item's text; keeps the selection and raises nothing.
    void setItemText(int index, const QString &text);
    QString itemText(int index) const;
    QRadioButton *itemButton(int index) const;

    int ItemIndex() const { return m_itemIndex; }
    // An index beyond the last item selects the last; below 0 selects none.
    void setItemIndex(int index);

signals:
    void clicked();

private:
    QButtonGroup *m_buttons;
    int m_itemIndex = -1;
};
