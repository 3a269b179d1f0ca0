/*
 * Edits one position's scoring system row at a time. A ScoringSystemEditor holds the values and
 * knows whether they changed. The widgets are built from a ScoringScreenLayout, and each
 * NumericEdit is kept in m_fields under its column. A user edit goes from the field's textEdited
 * signal to fieldEdited, which hands the text to the editor and lets Save follow the editor's
 * changed state. showPosition reloads every field from the editor with m_loading raised. Saving,
 * moving to another position, applying to all positions and exiting each check the editor first
 * and run database work through runCommand. Calculator buttons open a GraduatedTableDialog, and an
 * accepted result is written to both the fields and the editor.
 */
#include "scoring/ScoringSystemScreen.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/Positions.h"
#include "scoring/GraduatedTable.h"
#include "scoring/GraduatedTableDialog.h"
#include "ui/BusyCursor.h"
#include "ui/NumericEdit.h"
#include "ui/WindowRoutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vork {

namespace {
// The C locale always uses a dot and no group separators, whatever the user's locale. The 'g'
// format with 12 gives at most twelve significant digits, so 1.0 / 3 becomes "0.333333333333".
QString number(double value)
{
    return QLocale::c().toString(value, 'g', 12);
}

// Six characters is a limit for typing: a longer value the program puts in
// (a stored constant, a calculator's result) is shown whole, and the box
// takes no more keys until the user has shortened it to six.
constexpr int kTypedLength = 6;

// Raises the limit before setText because QLineEdit cuts text to its maximum length. "-1561.0844"
// (10 characters) sets the limit to 10, while "2" leaves it at 6.
void putText(QLineEdit* edit, const QString& text)
{
    edit->setMaxLength(std::max<int>(kTypedLength, static_cast<int>(text.size())));
    edit->setText(text);
}

// Which fields a calculator fills and the category word it is opened with.
struct CalculatorTarget
{
    // Matched against a layout row's calculator code, which also picks the GraduatedTable.
    // category is the word the dialog is opened with and may be empty.
    const char* code;
    const char* category;
    const char* pointsColumn; // set to 1 for the yardage codes
    const char* column;       // gets R (or 1 ÷ R for the per-action codes)
    bool perAction;
};

// Thirteen codes of three kinds. The yardage codes fill a points column and a per-yard column. The
// attempt and completion codes fill one column through perActionConstant. The touchdown codes fill
// one column with the result unchanged.
constexpr CalculatorTarget kTargets[] = {
    {"PY", "Passing", "Passing points", "Passing per yard", false},
    {"SY", "Rushing", "Rushing points", "Rushing per yard", false},
    {"RY", "Receiving", "Receiving points", "Receiving per yard", false},
    {"C1", "Pass + Rush + Rec", "c1 points", "c1 per yard", false},
    {"C2", "Rush + Rec", "c2 points", "c2 per yard", false},
    {"C3", "Pass + Rush", "c3 points", "c3 per yard", false},
    {"PA", "", nullptr, "Passing Attempts", true},
    {"PC", "", nullptr, "Passing Completions", true},
    {"SA", "", nullptr, "Rushing Attempts", true},
    {"RC", "", nullptr, "Receiving Completions", true},
    {"PT", "Passing", nullptr, "Passing TD", false},
    {"ST", "Rushing", nullptr, "Rushing TD", false},
    {"RT", "Receiving", nullptr, "Receiving TD", false},
};

// A linear search that returns nullptr for any code not in kTargets, which makes both calculator
// methods do nothing.
const CalculatorTarget* targetOf(const QString& code)
{
    for (const CalculatorTarget& t : kTargets) {
        if (code == QLatin1String(t.code))
            return &t;
    }
    return nullptr;
}

const QString kTitle = QStringLiteral("Fantasy Scoring System");
} // namespace

// The editor is made before build, and build runs before showPosition, because showPosition reads
// the editor's text into the fields and uses m_save and m_position, which build creates.
// layout.players picks the editor's player rows or team rows.
ScoringSystemScreen::ScoringSystemScreen(const ScoringScreenLayout& layout, League& league,
                                         Prompter& prompter, Hooks hooks)
    : m_layout(layout), m_league(league), m_prompter(prompter), m_hooks(std::move(hooks))
{
    setObjectName(layout.formName);
    setWindowTitle(layout.caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setProperty("helpPage", QStringLiteral("scoring.html#exact"));
    disableCloseCommand();
    m_editor = std::make_unique<ScoringSystemEditor>(league.database(),
                                                     layout.players ? ScoringSystemEditor::Rows::Players
                                                                    : ScoringSystemEditor::Rows::Teams,
                                                     layout.columns());
    build();
    showPosition();
}

ScoringSystemScreen::~ScoringSystemScreen() = default;

QWidget* ScoringSystemScreen::makeField(const ScoringField& field)
{
    // Unsigned fields take the Money kind; every other key mode takes signed decimals.
    const NumericEdit::Kind kind = field.keys == ScoringField::Keys::Unsigned
                                       ? NumericEdit::Kind::Money
                                       : NumericEdit::Kind::SignedDecimal;
    auto* edit = new NumericEdit(kind, 0, this);
    edit->setObjectName(field.control);
    // Six is the typing limit; putText and the edit handler raise it when the text is longer.
    edit->setMaxLength(kTypedLength);
    // Room for a stored constant shown whole, such as "-1561.0844".
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-0000.0000")) + 16);
    edit->setMinusStartsOver(field.keys == ScoringField::Keys::MinusStartsOver);
    if (field.deduction) {
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Text, Qt::red);
        edit->setPalette(colours);
    }
    const QString column = field.column;
    // textEdited fires only for user edits, not for setText, so loads never reach the editor. The
    // limit follows the text down: after one character is deleted from a 10-character constant the
    // limit is 9, so no key can be added until the text is back to six.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, column](const QString& text) {
        edit->setMaxLength(std::max<int>(kTypedLength, static_cast<int>(text.size())));
        fieldEdited(column, text);
    });
    // Keyed by column. QMap::insert replaces an earlier field with the same column, so only the
    // last such widget is loaded and looked up.
    m_fields.insert(field.column, edit);
    return edit;
}

// Lays out, top to bottom: the position name beside the baseline field, the groups, the position
// buttons, Save and Exit (plus Apply to All Positions for players), the help row and the status
// line.
void ScoringSystemScreen::build()
{
    auto* layout = new QVBoxLayout(this);

    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("pos"));
    QFont big = m_position->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_position->setFont(big);
    auto* header = new QHBoxLayout;
    header->addWidget(m_position, 1);
    header->addWidget(new QLabel(QStringLiteral("Fantasy Point Baseline"), this));
    header->addWidget(makeField(m_layout.baseline));
    layout->addLayout(header);

    // Adds one grid row per layout row. Column 0 holds a caption, or a calculator button when the
    // row names a calculator, and column 1 holds the first field. Columns 2 to 4 hold the middle
    // caption, second field and last caption, but only when the row has a second control.
    const auto fillGroup = [this](const ScoringGroup& group, QWidget* holder) {
        auto* grid = new QGridLayout(holder);
        int r = 0;
        for (const ScoringRow& row : group.rows) {
            if (row.calculator.isEmpty()) {
                grid->addWidget(new QLabel(row.caption, holder), r, 0);
            } else {
                auto* button = new QPushButton(row.caption, holder);
                button->setObjectName(QStringLiteral("cmd") + row.calculator);
                const QString code = row.calculator;
                connect(button, &QPushButton::clicked, this, [this, code] { openCalculator(code); });
                grid->addWidget(button, r, 0);
            }
            grid->addWidget(makeField(row.first), r, 1);
            if (!row.second.control.isEmpty()) {
                grid->addWidget(new QLabel(row.middle, holder), r, 2);
                grid->addWidget(makeField(row.second), r, 3);
                grid->addWidget(new QLabel(row.last, holder), r, 4);
            }
            ++r;
        }
        if (!group.note.isEmpty()) {
            auto* note = new QLabel(group.note, holder);
            note->setWordWrap(true);
            // The note spans all five used columns below the last row.
            grid->addWidget(note, r, 0, 1, 5);
        }
        // The empty sixth column takes the spare width, so the fields stay packed to the left.
        grid->setColumnStretch(5, 1);
    };

    // Players get one tab per group; teams get group boxes, two to a row, followed by the layout's
    // note.
    if (m_layout.players) {
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("SSIndexTab1"));
        for (const ScoringGroup& group : m_layout.groups) {
            auto* page = new QWidget(tabs);
            fillGroup(group, page);
            tabs->addTab(page, group.title);
        }
        layout->addWidget(tabs);
    } else {
        auto* frames = new QGridLayout;
        int i = 0;
        for (const ScoringGroup& group : m_layout.groups) {
            auto* frame = new QGroupBox(group.title, this);
            fillGroup(group, frame);
            // Two frames per grid row: group 0 goes at (0,0), group 1 at (0,1) and group 2 at
            // (1,0).
            frames->addWidget(frame, i / 2, i % 2);
            ++i;
        }
        layout->addLayout(frames);
        auto* note = new QLabel(m_layout.note, this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    layout->addWidget(
        new QLabel(QStringLiteral("Click on the button of the position you wish to change"), this));
    auto* positions = new QHBoxLayout;
    for (const auto& [name, code] : m_layout.positionButtons) {
        auto* button = new QPushButton(code, this);
        button->setObjectName(name);
        const QString target = code;
        // Each button captures its own code; the TE button is disabled when m_league.dontUseTE is
        // set.
        connect(button, &QPushButton::clicked, this, [this, target] { selectPosition(target); });
        if (code == u"TE" && m_league.dontUseTE)
            button->setEnabled(false);
        positions->addWidget(button);
    }
    positions->addStretch();
    layout->addLayout(positions);

    auto* buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setObjectName(QStringLiteral("Command3D1"));
    setStatusHint(m_save, QStringLiteral("Press this button to save the record"));
    auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("Command3D2"));
    setStatusHint(exit, QStringLiteral("Press this button to exit this screen"));
    buttons->addWidget(m_save);
    buttons->addWidget(exit);
    if (m_layout.players) {
        auto* apply = new QPushButton(QStringLiteral("&Apply to All Positions"), this);
        apply->setObjectName(QStringLiteral("Command3D3"));
        connect(apply, &QPushButton::clicked, this, &ScoringSystemScreen::applyToAll);
        buttons->addWidget(apply);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    // The clicked connection drops the bool that saveShown returns.
    connect(m_save, &QPushButton::clicked, this, &ScoringSystemScreen::saveShown);
    connect(exit, &QPushButton::clicked, this, &ScoringSystemScreen::exitScreen);

    auto* helpRow = new QHBoxLayout;
    helpRow->addWidget(new QLabel(
        QStringLiteral("Can't EXACTLY enter your leagues scoring system?  Click HERE   for the reasons why."),
        this));
    auto* here = new QPushButton(QStringLiteral("Here"), this);
    here->setObjectName(QStringLiteral("Command1"));
    connect(here, &QPushButton::clicked, this, [this] {
        if (m_hooks.help)
            m_hooks.help(QStringLiteral("scoring.html#exact"));
    });
    helpRow->addWidget(here);
    helpRow->addStretch();
    layout->addLayout(helpRow);

    m_status = makeStatusLine(this);
    m_status->setObjectName(QStringLiteral("StatusBox"));
    layout->addWidget(m_status);

    selectAllOnEntry(this);
    showStatusHints(this, m_status);
    mapEnterEscape(this, nullptr, exit);
}

NumericEdit* ScoringSystemScreen::fieldFor(const QString& column) const
{
    return m_fields.value(column);
}

// Fills every field from the editor's current position, then rewrites the status hints, putting
// the position name into any hint that holds %1. m_loading makes fieldEdited ignore edit signals
// during the reload, and Save ends disabled because the fields now show the editor's values.
void ScoringSystemScreen::showPosition()
{
    m_loading = true;
    const QString name = positionName(m_editor->current());
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        putText(it.value(), m_editor->text(it.key()));
    const auto hint = [&name](const ScoringField& f) {
        // Only hints containing %1 go through arg; QString::arg on text without a placeholder
        // warns and leaves the text as it is.
        return f.status.contains(QLatin1String("%1")) ? f.status.arg(name) : f.status;
    };
    for (const ScoringGroup& group : m_layout.groups) {
        for (const ScoringRow& row : group.rows) {
            setStatusHint(fieldFor(row.first.column), hint(row.first));
            if (!row.second.control.isEmpty())
                setStatusHint(fieldFor(row.second.column), hint(row.second));
        }
    }
    setStatusHint(fieldFor(m_layout.baseline.column), hint(m_layout.baseline));
    m_position->setText(name);
    m_save->setEnabled(false);
    m_loading = false;
}

void ScoringSystemScreen::fieldEdited(const QString& column, const QString& text)
{
    if (m_loading)
        return;
    // The editor, not the widget, decides whether anything differs, so Save follows changed()
    // after every keystroke.
    m_editor->setText(column, text);
    m_save->setEnabled(m_editor->changed());
}

// Returns false without saving when the editor's check refuses. The message is shown, and when a
// field exists for the refused column, that field gets focus with its text selected. A successful
// save reloads the position, which disables Save again. The result tells selectPosition and
// exitScreen whether to go on.
bool ScoringSystemScreen::saveShown()
{
    if (const auto refusal = m_editor->check()) {
        m_prompter.show({refusal->message, QStringLiteral("Error"), Icon::Warning});
        if (NumericEdit* field = fieldFor(refusal->column)) {
            field->setFocus();
            field->selectAll();
        }
        return false;
    }
    BusyCursor busy;
    const bool saved = runCommand(m_prompter, m_league, [this] { m_editor->save(); });
    if (saved)
        showPosition();
    return saved;
}

void ScoringSystemScreen::selectPosition(const QString& code)
{
    // Unsaved changes are saved first; a refused or failed save keeps the user on the current
    // position.
    if (m_editor->changed() && !saveShown())
        return;
    runCommand(m_prompter, m_league, [this, &code] { m_editor->moveTo(code); });
    showPosition();
}

bool ScoringSystemScreen::exitScreen()
{
    // Only a changed editor prompts. Cancel keeps the screen open. Yes saves, and the screen stays
    // open if the save is refused or fails. No discards the edits before closing.
    if (m_editor->changed()) {
        const Answer answer = m_prompter.ask(
            QStringLiteral(
                "The fantasy scoring system data has changed.\n\nDo you want to save the changes?"),
            kTitle, Buttons::YesNoCancel, Answer::Yes);
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes && !saveShown())
            return false;
        if (answer == Answer::No)
            m_editor->discard();
    }
    // hooks.closed runs after the window is closed, and only when it is set.
    closeByProgram();
    if (m_hooks.closed)
        m_hooks.closed();
    return true;
}

void ScoringSystemScreen::openCalculator(const QString& code)
{
    // Needs both a kTargets entry and a GraduatedTable for the code; an unknown code does nothing.
    // The dialog runs modally for the editor's current position, and its result is applied only
    // when the dialog is accepted.
    const CalculatorTarget* target = targetOf(code);
    const auto table = GraduatedTable::byCode(code);
    if (!target || !table)
        return;
    GraduatedTableDialog calculator(m_league, m_prompter, m_editor->current(), *table,
                                    QString::fromLatin1(target->category), this);
    if (calculator.exec() == QDialog::Accepted)
        applyCalculatorResult(code, calculator.result());
}

// For a yardage code such as PY, the points column becomes "1" and the per-yard column gets the
// result through number(), so 0.05 gives "0.05". A per-action code puts perActionConstant(result)
// with two decimals. A touchdown code puts the result alone.
void ScoringSystemScreen::applyCalculatorResult(const QString& code, double result)
{
    const CalculatorTarget* target = targetOf(code);
    if (!target)
        return;
    // Writes both the widget and the editor, since putText's setText raises no textEdited and
    // fieldEdited would not run.
    const auto put = [this](const QString& column, const QString& text) {
        putText(fieldFor(column), text);
        m_editor->setText(column, text);
    };
    if (target->pointsColumn)
        put(QString::fromLatin1(target->pointsColumn), QStringLiteral("1"));
    put(QString::fromLatin1(target->column),
        target->perAction ? QString::number(GraduatedTable::perActionConstant(result), 'f', 2)
                          : number(result));
    // Save is enabled without asking the editor's changed().
    m_save->setEnabled(true);
}

void ScoringSystemScreen::applyToAll()
{
    // Refuses the whole operation when the shown values fail the editor's check. Otherwise the
    // editor copies them to every position and the screen reloads; the confirmation appears only
    // when runCommand succeeds.
    if (const auto refusal = m_editor->check()) {
        m_prompter.show({refusal->message, QStringLiteral("Error"), Icon::Warning});
        fieldFor(refusal->column)->setFocus();
        return;
    }
    BusyCursor busy;
    if (runCommand(m_prompter, m_league, [this] { m_editor->applyToAllPositions(); })) {
        showPosition();
        m_prompter.show({QStringLiteral("All Positions Updated"), QStringLiteral("Apply to All Positions"),
                         Icon::Information});
    }
}

} // namespace vork
