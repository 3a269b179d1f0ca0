#pragma once

#include "draftroom/DraftBoardModel.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QStringList>

class QPainter;

namespace vork {

// Paints the draft board for a screen across a room: a band announcing the
// last pick and the team on the clock, the teams' names, and one card per
// slot coloured by position. Everything is sized from the space each card
// gets; below a readable size the board says so instead of shrinking further.
class DraftBoardPainter
{
public:
    // The smallest card that still reads.
    static constexpr int kMinCardWidth = 48;
    static constexpr int kMinCardHeight = 30;
    static constexpr int kMinNamePx = 11;
    static constexpr int kMinDetailPx = 8;

    struct Layout
    {
        QRectF band;       // last pick and the team on the clock
        QRectF teamHeader; // the teams' names, over the columns
        QRectF grid;       // the cards (after the row labels)
        double labelWidth = 0;
        double cellWidth = 0;
        double cellHeight = 0;
        int bandFontPx = 0;
        int headerFontPx = 0;
        int nameFontPx = 0;   // the player's last name
        int detailFontPx = 0; // pick, position and NFL team, first name
        bool firstNameLine = false;
        bool tooSmall = false;
        QSize needed; // the smallest size the board reads at

        QRectF cardRect(int row, int column) const;
    };

    static Layout layout(const DraftBoardModel& board, QSize size);
    // `secondsLeft` is the pick clock of the slot due (negative: not shown).
    static void paint(QPainter& painter, QSize size, const DraftBoardModel& board, int secondsLeft,
                      const QString& title);
    static QImage render(const DraftBoardModel& board, QSize size, int secondsLeft, const QString& title);

    // The text lines of a card, each already elided to the card's width.
    static QStringList cardLines(const BoardCard& card, const Layout& layout, int secondsLeft);
    // The band's announcement of the last pick, and of the team on the clock.
    static QString lastPickText(const DraftBoardModel& board);
    static QString onClockText(const DraftBoardModel& board, int secondsLeft);

    // A colour-blind-safe colour for each position, and the text that reads on it.
    static QColor positionColour(const QString& code);
    static QColor textOn(const QColor& background);
    static const QString kTooSmall;
};

} // namespace vork
