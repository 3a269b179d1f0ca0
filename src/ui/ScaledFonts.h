#pragma once

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

namespace vork {

// Fonts of chosen widgets grown with their window, so that key fields read
// from across a room once the window is maximised on a large screen. Each
// widget keeps its own proportions: its font at `add` is the font at factor 1.
class ScaledFonts
{
public:
    // `widthSample`, when given, sets the widget's minimum width to the
    // sample's width in the grown font; `capWidth` keeps the widget that wide.
    void add(QWidget* widget, const QString& widthSample = {}, bool capWidth = false);
    // Grows (or shrinks back) every font to `factor` times its first size.
    void apply(double factor);
    double factor() const { return m_factor; }

    // How much a window of `now` may grow its fonts over its natural size
    // `natural`: the smaller of the two ratios, from 1 (never smaller) to `most`.
    static double factorFor(QSize now, QSize natural, double most = 2.5);

private:
    struct Entry
    {
        QPointer<QWidget> widget;
        double pointSize = 0;
        QString sample;
        bool capWidth = false;
    };
    QList<Entry> m_entries;
    double m_factor = 1.0;
};

} // namespace vork
