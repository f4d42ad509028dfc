#pragma once
// A number field with up and down buttons that keeps whatever text is typed into it. Its value is
// the text read as a decimal integer, or the minimum when the text is no integer; a value outside
// the range is put back to the nearer bound only when the field loses the focus. Qt's QSpinBox
// instead refuses such text while it is typed and repairs it in its own way.

#include <QAbstractSpinBox>

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
  public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    void setRange(int minValue, int maxValue);
    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    void setIncrement(int increment) { m_increment = increment; }
    int increment() const { return m_increment; }

    // The text as a decimal integer ("+" or "-" allowed in front), not bounded by the range.
    int value() const;
    // Shows the value, put within the range first.
    void setValue(int value);
    // Shows the text as it stands, as typing or pasting would.
    void setText(const QString &text);

    // The buttons and the Up and Down keys: the value plus or minus steps times the increment.
    void stepBy(int steps) override;

    // True for the characters that may be typed: "+", "-", the digits, the decimal separator of
    // the locale, and control characters other than Enter.
    static bool isTypable(QChar c);

  protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

  private:
    int bounded(qint64 value) const;

    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
};
