/*
 * Keeps a line edit's text in a numeric form. The validator installed at construction runs the
 * static accepts check on every change, so an edit that would leave rejected text is refused.
 * value and setValue convert through the C locale, so the decimal point is always a full stop
 * whatever the user's locale.
 */
#include "ui/NumericEdit.h"

#include <QKeyEvent>
#include <QLocale>
#include <QValidator>

namespace vork {

namespace {
class NumericValidator : public QValidator
{
public:
    NumericValidator(NumericEdit::Kind kind, int maxDigits, QObject* parent)
        : QValidator(parent), m_kind(kind), m_maxDigits(maxDigits)
    {}
    // Only Acceptable or Invalid is returned, never Intermediate, so part-typed text such as "-"
    // or "." stays in the box whenever accepts passes it.
    State validate(QString& input, int&) const override
    {
        return NumericEdit::accepts(m_kind, input, m_maxDigits) ? Acceptable : Invalid;
    }

private:
    NumericEdit::Kind m_kind;
    int m_maxDigits;
};
} // namespace

bool NumericEdit::accepts(Kind kind, const QString& text, int maxDigits)
{
    const bool signedKind = kind == Kind::SignedWhole || kind == Kind::SignedDecimal;
    const bool decimal = kind == Kind::Money || kind == Kind::SignedDecimal;
    int digits = 0;
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only ASCII digits count; isDigit on its own would also pass the digits of other scripts.
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
        } else if (c == QLatin1Char('-') && signedKind && i == 0) {
            continue;
        } else if (c == QLatin1Char('.') && decimal && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Empty text passes. A maxDigits of 0 or less means no limit. For example, Money with 4
    // accepts "12.34" (four digits) but not "123.45"; the point and the minus are not counted.
    return maxDigits <= 0 || digits <= maxDigits;
}

NumericEdit::NumericEdit(Kind kind, int maxDigits, QWidget* parent) : QLineEdit(parent), m_kind(kind)
{
    setValidator(new NumericValidator(kind, maxDigits, this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void NumericEdit::keyPressEvent(QKeyEvent* event)
{
    // The box becomes a single minus. textEdited is emitted here because setText does not emit it.
    if (m_minusStartsOver && event->text() == QLatin1String("-")) {
        setText(QStringLiteral("-"));
        emit textEdited(text());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

double NumericEdit::value() const
{
    return QLocale::c().toDouble(text());
}

void NumericEdit::setValue(double value)
{
    const bool decimal = m_kind == Kind::Money || m_kind == Kind::SignedDecimal;
    // Money gets two decimals, so 3.5 becomes "3.50". SignedDecimal uses precision -1, the
    // shortest form. Whole kinds truncate toward zero, so -2.7 becomes "-2".
    setText(decimal ? QLocale::c().toString(value, 'f', m_kind == Kind::Money ? 2 : -1)
                    : QString::number(static_cast<long long>(value)));
}

} // namespace vork
