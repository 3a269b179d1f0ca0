/*
 * Records chosen widgets with their starting point size and rescales them all together. apply
 * takes a factor, typically one from factorFor, which compares the window's current size with its
 * natural size.
 */
#include "ui/ScaledFonts.h"

#include <algorithm>
#include <cmath>

namespace vork {

void ScaledFonts::add(QWidget* widget, const QString& widthSample, bool capWidth)
{
    // The font at this moment is taken as the size at factor 1.
    m_entries.append({widget, widget->font().pointSizeF(), widthSample, capWidth});
}

void ScaledFonts::apply(double factor)
{
    // Small steps only redo the layout for nothing.
    if (std::abs(factor - m_factor) < 0.02)
        return;
    m_factor = factor;
    for (const Entry& e : std::as_const(m_entries)) {
        // Widgets destroyed since add are skipped through the QPointer. Fonts set in pixels are
        // skipped too, since their pointSizeF is -1.
        if (!e.widget || e.pointSize <= 0)
            continue;
        QFont font = e.widget->font();
        // Whole half points: sizes in between render no better and move text about.
        font.setPointSizeF(std::round(e.pointSize * factor * 2) / 2);
        e.widget->setFont(font);
        if (e.sample.isEmpty())
            continue;
        // Adds 16 pixels of room beyond the sample text; a capped widget may grow 8 more.
        const int width = e.widget->fontMetrics().horizontalAdvance(e.sample) + 16;
        if (e.capWidth)
            e.widget->setMaximumWidth(width + 8);
        e.widget->setMinimumWidth(width);
    }
}

double ScaledFonts::factorFor(QSize now, QSize natural, double most)
{
    if (natural.width() <= 0 || natural.height() <= 0)
        return 1.0;
    const double ratio =
        std::min(double(now.width()) / natural.width(), double(now.height()) / natural.height());
    // For example, 1600x900 against a natural 800x600 gives min(2, 1.5) = 1.5; a smaller window
    // stays at 1.
    return std::clamp(ratio, 1.0, most);
}

} // namespace vork
