#pragma once

#include "draftroom/DraftBoardModel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QStaticText>
#include <QStringList>

class QPainter;

namespace vork {

// Paints the draft board for a screen across a room: a band announcing the
// last pick and the team on the clock, the teams' names, and one card per
// slot coloured by position. Everything is sized from the space each card
// gets; below a readable size the board says so instead of shrinking further.
//
// A painter object keeps the cards' text laid out from one paint to the
// next: a redraw after a pick lays out only the cards that changed.
class DraftBoardPainter
{
public:
    // The smallest card that still reads.
    static constexpr int kMinCardWidth = 48;
    static constexpr int kMinCardHeight = 30;
    static constexpr int kMinNamePx = 11;
    static constexpr int kMinDetailPx = 8;
    // Type a room reads from its far side: a full-HD board of up to 14
    // teams and 16 rounds gets it for team names, last names and positions.
    static constexpr int kRoomPx = 20;
    // A long name is set narrower, down to this share of its width, before
    // it is cut.
    static constexpr int kNarrowestStretch = 60;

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
        int labelFontPx = 0;  // the rounds down the left
        int nameFontPx = 0;   // the player's last name
        int detailFontPx = 0; // pick, position and NFL team, first name
        bool firstNameLine = false;
        bool tooSmall = false;
        QSize needed; // the smallest size the board reads at
        // Each column's name as its header shows it: one or two lines, or
        // the team's initials; then, in an auction, the money it has left.
        QList<QStringList> headers;
        int headerLineCount = 0; // the most lines a header has

        QRectF cardRect(int row, int column) const;
        // Inside a card, where its text goes.
        double cardTextWidth() const;
    };

    static Layout layout(const DraftBoardModel& board, QSize size);

    DraftBoardPainter();
    ~DraftBoardPainter();
    DraftBoardPainter(const DraftBoardPainter&) = delete;
    DraftBoardPainter& operator=(const DraftBoardPainter&) = delete;

    void paint(QPainter& painter, QSize size, const DraftBoardModel& board, const BoardClock& clock,
               const QString& title);
    // One picture of the board; `secondsLeft` is the pick clock of the slot
    // due (negative: not shown).
    static QImage render(const DraftBoardModel& board, QSize size, int secondsLeft, const QString& title);

    // The text lines of a card, each already fitted to the card's width:
    // the pick (the price in an auction), the position and NFL team, the
    // last name, the first name (empty when the card has no line for it).
    static QStringList cardLines(const BoardCard& card, const Layout& layout, const BoardClock& clock);
    // The type of a card's main line: the layout's name type, set narrower
    // for a long name.
    static QFont nameFont(const QString& text, const Layout& layout);
    // A team's name in at most two lines of the header type, or its initials.
    static QStringList teamNameLines(const QString& team, int fontPx, double width);
    // The band's announcement of the last pick, and of the team on the clock.
    static QString lastPickText(const DraftBoardModel& board);
    static QString onClockText(const DraftBoardModel& board, const BoardClock& clock);
    // What the board shows in place of cards too small to read.
    static QString tooSmallText(const Layout& layout);

    // A colour-blind-safe colour for each position, and the text that reads on it.
    static QColor positionColour(const QString& code);
    static QColor textOn(const QColor& background);
    static const QString kTooSmall;
    static const QString kFullScreenHint;
    static const QString kPaused;
    static const QString kOnTheClock;

private:
    // A card as last painted: what it showed, and its text laid out.
    struct CachedCard
    {
        BoardCard card;
        QString clock; // the clock's text on the card due
        QStaticText corner;
        QStaticText tag;
        QStaticText name;
        QStaticText sub;
        QFont nameFont;
        QColor fill;
        QColor ink;
    };
    const CachedCard& cachedCard(int cell, const BoardCard& card, const Layout& layout,
                                 const BoardClock& clock);
    void paintHeaders(QPainter& painter, const DraftBoardModel& board, const Layout& layout);
    void paintCards(QPainter& painter, const DraftBoardModel& board, const Layout& layout,
                    const BoardClock& clock);

    // What the cached text was laid out for; another size, type or board
    // shape starts afresh.
    QString m_layoutKey;
    QList<std::optional<CachedCard>> m_cards; // by cell, row by row
    QList<QList<QStaticText>> m_headers;      // by column
    QList<QStaticText> m_rowLabels;
    QList<QStringList> m_headerTexts; // what m_headers says
    QStringList m_rowLabelTexts;      // what m_rowLabels says
};

} // namespace vork
