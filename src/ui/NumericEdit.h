#pragma once

#include <QLineEdit>

namespace vork {

// A numeric box that filters keystrokes: digits only, one decimal point for
// money, one leading minus where negatives are allowed. Empty reads as 0.
class NumericEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum class Kind
    {
        Whole,
        SignedWhole,
        Money,
        SignedDecimal
    };

    explicit NumericEdit(Kind kind, int maxDigits = 0, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    // Signed boxes where "-" starts the value afresh (typed anywhere, it
    // empties the box and becomes its first character).
    void setMinusStartsOver(bool on) { m_minusStartsOver = on; }

    double value() const;
    void setValue(double value);
    // True when the text is something the kind accepts (an empty box is 0).
    static bool accepts(Kind kind, const QString& text, int maxDigits = 0);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Kind m_kind;
    bool m_minusStartsOver = false;
};

} // namespace vork
