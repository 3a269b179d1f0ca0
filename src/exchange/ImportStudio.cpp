/*
 * A two-page modal wizard over a ProjectionImport it owns. The mapping page lists each column of
 * the loaded table with sample values and a combo box of targets, writing every change straight
 * into the import's mapping, plus a season choice. Next refuses an incomplete mapping, builds the
 * preview and fills five tabs of rows by kind, where ambiguous rows get a pick box feeding
 * ProjectionImport::choose. Import applies the rows under a status window and disk error handling,
 * then remembers the mapping. openImportStudio loads the file first and opens the wizard only when
 * that succeeded.
 */
#include "exchange/ImportStudio.h"

#include "base/CommonErrorHandler.h"
#include "base/DiskErrors.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/DbError.h"
#include "exchange/ColumnMapping.h"
#include "exchange/ProjectionImport.h"
#include "exchange/TableFile.h"
#include "ui/BusyCursor.h"
#include "ui/StatusWindow.h"
#include "ui/WindowRoutines.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vork {

namespace {

const QString kTitle = QStringLiteral("Import Projections");
const QString kIgnore = QStringLiteral("Ignore");
const QString kSkip = QStringLiteral("(skip this row)");

// Cells are read-only; the studio takes edits only through its combo boxes.
QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The first few values of a column, to tell what it holds.
QString samples(const TableFile& table, qsizetype column)
{
    // Blank cells are passed over and the scan stops at three values; cells "", " 12 ", "8", "5"
    // give "12, 8", then "5" makes "12, 8, 5". A column with fewer non-blank cells shows fewer.
    QStringList values;
    for (const TableRow& row : table.rows()) {
        const QString value = row.cells.value(column).simplified();
        if (!value.isEmpty())
            values << value;
        if (values.size() == 3)
            break;
    }
    return values.join(QStringLiteral(", "));
}

QString candidateText(const PlayerMatcher::Candidate& c)
{
    // The season goes through its own arg because it is an int; the three strings fill %1 to %3 in
    // one call.
    return QStringLiteral("%1 (%2, %3, %4)").arg(c.key.display(), c.position, c.team).arg(c.season);
}

} // namespace

ImportStudio::ImportStudio(League& league, Prompter& prompter, std::unique_ptr<ProjectionImport> import,
                           QWidget* parent)
    : QDialog(parent), m_league(league), m_prompter(prompter), m_import(std::move(import))
{
    setObjectName(QStringLiteral("ImportStudio"));
    setWindowTitle(kTitle);
    setModal(true);
    m_pages = new QStackedWidget(this);
    // Page 0 is the mapping page and page 1 the preview; showMapping and showPreview switch by
    // these indexes.
    m_pages->addWidget(buildMappingPage());
    m_pages->addWidget(buildPreviewPage());

    m_back = makeButton(QStringLiteral("back"), QStringLiteral("< &Back"), this);
    m_next = makeButton(QStringLiteral("next"), QStringLiteral("&Next >"), this);
    m_importButton = makeButton(QStringLiteral("import"), QStringLiteral("&Import"), this);
    m_cancel = makeButton(QStringLiteral("cancel"), QStringLiteral("&Cancel"), this);
    connect(m_back, &QPushButton::clicked, this, &ImportStudio::showMapping);
    connect(m_next, &QPushButton::clicked, this, &ImportStudio::showPreview);
    connect(m_importButton, &QPushButton::clicked, this, &ImportStudio::importRows);
    // Cancel does nothing while an import runs, so the dialog cannot be rejected in the middle of
    // apply.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            reject();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttonRow({m_back, m_next, m_importButton, m_cancel}));
    // The wizard starts on the mapping page, which also hides Back and Import.
    showMapping();
    resize(960, 620);
    centreOnScreen(this, WindowSize::Keep);
}

ImportStudio::~ImportStudio() = default;

QWidget* ImportStudio::buildMappingPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("mappingPage"));
    const TableFile& table = m_import->table();
    auto* file = new QLabel(QStringLiteral("File: %1   (%2 rows)")
                                .arg(QDir::toNativeSeparators(m_import->path()))
                                .arg(table.rows().size()),
                            page);
    file->setObjectName(QStringLiteral("fileName"));
    file->setTextFormat(Qt::PlainText);
    file->setWordWrap(true);

    m_season = new QComboBox(page);
    m_season->setObjectName(QStringLiteral("season"));
    // The first season of the list is labelled as the league's projections, the others as past
    // statistics; each item keeps its season as data for showPreview.
    const QList<int> seasons = m_league.seasonAndHistory();
    for (const int season : seasons)
        m_season->addItem(season == seasons.first()
                              ? QStringLiteral("%1 - projections for the league's season").arg(season)
                              : QStringLiteral("%1 - statistics of a past season").arg(season),
                          season);
    // The import's season selects its item; a season not in the list makes indexOf give -1, and
    // max turns that into the first item.
    m_season->setCurrentIndex(std::max(0, static_cast<int>(seasons.indexOf(m_import->season()))));
    auto* seasonLabel = new QLabel(QStringLiteral("&Season:"), page);
    seasonLabel->setBuddy(m_season);

    auto* help =
        new QLabel(m_import->mappingRemembered()
                       ? QStringLiteral("The columns are mapped as you mapped this header last time. "
                                        "Change any column's target, or ignore it.")
                       : QStringLiteral("Choose what each column of the file holds, or ignore it. "
                                        "Nothing is written before you press Import."),
                   page);
    help->setObjectName(QStringLiteral("mappingHelp"));
    help->setWordWrap(true);

    m_columns = new QTableWidget(static_cast<int>(table.captions().size()), 3, page);
    m_columns->setObjectName(QStringLiteral("columns"));
    m_columns->setHorizontalHeaderLabels(
        {QStringLiteral("File column"), QStringLiteral("Sample values"), QStringLiteral("Import as")});
    m_columns->verticalHeader()->hide();
    m_columns->setSelectionMode(QAbstractItemView::NoSelection);
    // Ignore sits at index 0, so every target's index in the box is one more than its place in
    // ImportTarget::all().
    QStringList choices{kIgnore};
    choices << ImportTarget::all();
    for (qsizetype i = 0; i < table.captions().size(); ++i) {
        const int row = static_cast<int>(i);
        const QString group = table.groups().value(i);
        m_columns->setItem(row, 0,
                           cell(group.isEmpty() ? table.captions().at(i)
                                                : group + QStringLiteral(" / ") + table.captions().at(i)));
        m_columns->setItem(row, 1, cell(samples(table, i)));
        auto* combo = new QComboBox(m_columns);
        combo->setObjectName(QStringLiteral("target%1").arg(i));
        combo->addItems(choices);
        const QString target = m_import->mapping().target(i);
        // An empty target selects Ignore; a target not among the choices gives -1 and leaves the
        // box with no current item.
        combo->setCurrentIndex(target.isEmpty() ? 0 : static_cast<int>(choices.indexOf(target)));
        // Index 0 (Ignore), or -1 when the box is cleared, stores an empty target; any other index
        // stores the shown text, which is the target's name itself.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i, combo](int index) {
            m_import->mapping().setTarget(i, index <= 0 ? QString() : combo->currentText());
        });
        m_columns->setCellWidget(row, 2, combo);
        m_targets << combo;
    }
    m_columns->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_columns->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_columns->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // One height for every row: a combo box fits each.
    if (!m_targets.isEmpty())
        m_columns->verticalHeader()->setDefaultSectionSize(m_targets.first()->sizeHint().height() + 2);
    m_columns->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    auto* seasonRow = new QHBoxLayout;
    seasonRow->addWidget(seasonLabel);
    seasonRow->addWidget(m_season);
    seasonRow->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(file);
    layout->addLayout(seasonRow);
    layout->addWidget(help);
    layout->addWidget(m_columns, 1);
    return page;
}

QTableWidget* ImportStudio::addPreviewTab(const QString& objectName)
{
    // Six columns: line, name in the file, position, team, player (or the pick box) and note.
    auto* list = new QTableWidget(0, 6, m_tabs);
    list->setObjectName(objectName);
    list->setHorizontalHeaderLabels({QStringLiteral("Line"), QStringLiteral("Name in the file"),
                                     QStringLiteral("Pos"), QStringLiteral("Team"), QStringLiteral("Player"),
                                     QStringLiteral("Note")});
    list->verticalHeader()->hide();
    // Rows as high as the pick boxes of the ambiguous ones, no higher.
    list->verticalHeader()->setDefaultSectionSize(QComboBox().sizeHint().height() + 2);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->horizontalHeader()->setStretchLastSection(true);
    // Tabs start without text; fillPreview sets each caption with its count.
    m_tabs->addTab(list, QString());
    m_lists << list;
    return list;
}

QWidget* ImportStudio::buildPreviewPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("previewPage"));
    m_counts = new QLabel(page);
    m_counts->setObjectName(QStringLiteral("counts"));
    m_counts->setWordWrap(true);
    m_tabs = new QTabWidget(page);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    // This order must match the kinds order in fillPreview, since m_lists and the tabs are looked
    // up by the same index.
    for (const char* name : {"matched", "new", "ambiguous", "unmatched", "bad"})
        addPreviewTab(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_counts);
    layout->addWidget(m_tabs, 1);
    return page;
}

void ImportStudio::showMapping()
{
    m_pages->setCurrentIndex(0);
    m_back->setVisible(false);
    m_importButton->setVisible(false);
    m_next->setVisible(true);
    mapEnterEscape(this, m_next, m_cancel);
    if (!m_targets.isEmpty())
        m_targets.first()->setFocus();
}

void ImportStudio::showPreview()
{
    // An incomplete mapping is reported and the mapping page stays; nothing is read from the
    // database.
    const QString missing = m_import->mapping().missing();
    if (!missing.isEmpty()) {
        m_prompter.inform(missing, kTitle, Icon::Information);
        return;
    }
    bool matched = false;
    // matched becomes true only when the lambda runs to its end, so a failure inside runCommand
    // keeps the mapping page on screen.
    runCommand(m_prompter, m_league, [this, &matched] {
        BusyCursor busy;
        // The season chosen on the page is handed to the import before the preview is built.
        m_import->setSeason(m_season->currentData().toInt());
        m_import->buildPreview();
        matched = true;
    });
    if (!matched)
        return;
    fillPreview();
    m_pages->setCurrentIndex(1);
    m_next->setVisible(false);
    m_back->setVisible(true);
    m_importButton->setVisible(true);
    mapEnterEscape(this, m_importButton, m_cancel);
    m_tabs->setFocus();
}

void ImportStudio::fillPreview()
{
    const ImportCounts c = m_import->counts();
    const int season = m_import->season();
    // The line says projections when the season is the league's own and statistics otherwise; with
    // 40 matched, 2 new and 1 ambiguous it reads "Season N (projections): 40 matched, 2 new, 1
    // ambiguous, ...".
    QString text =
        QStringLiteral("Season %1 (%2): %3 matched, %4 new, %5 ambiguous, %6 unmatched, %7 bad rows.")
            .arg(season)
            .arg(season == m_league.season() ? QStringLiteral("projections") : QStringLiteral("statistics"))
            .arg(c.matched)
            .arg(c.added)
            .arg(c.ambiguous)
            .arg(c.unmatched)
            .arg(c.bad);
    if (c.otherSeasons > 0)
        text += QStringLiteral(" %1 rows of other seasons are left out.").arg(c.otherSeasons);
    text += QStringLiteral(" Matched and new rows are written; pick the player of an ambiguous row or it is "
                           "skipped.");
    m_counts->setText(text);

    // kinds, captions, counts and m_lists share index k, one entry per tab.
    const ImportRowKind kinds[] = {ImportRowKind::Matched, ImportRowKind::New, ImportRowKind::Ambiguous,
                                   ImportRowKind::Unmatched, ImportRowKind::Bad};
    const QString captions[] = {QStringLiteral("&Matched (%1)"), QStringLiteral("Ne&w (%1)"),
                                QStringLiteral("&Ambiguous (%1)"), QStringLiteral("&Unmatched (%1)"),
                                QStringLiteral("Bad &rows (%1)")};
    const int counts[] = {c.matched, c.added, c.ambiguous, c.unmatched, c.bad};
    const QList<ImportRow>& rows = m_import->rows();
    for (int k = 0; k < 5; ++k) {
        QTableWidget* list = m_lists.at(k);
        // Going to zero first drops the items and pick boxes of an earlier preview before the new
        // size is set.
        list->setRowCount(0);
        list->setRowCount(counts[k]);
        m_tabs->setTabText(k, captions[k].arg(counts[k]));
        int at = 0;
        // i is the row's index among all the import's rows, kept for choose; at is its place
        // within this tab.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const ImportRow& row = rows.at(i);
            if (row.kind != kinds[k])
                continue;
            list->setItem(at, 0, cell(QString::number(row.line)));
            list->setItem(at, 1, cell(row.name));
            list->setItem(at, 2, cell(row.position));
            list->setItem(at, 3, cell(row.teams.join(QLatin1Char('/'))));
            list->setItem(at, 5, cell(row.note));
            if (row.kind == ImportRowKind::Ambiguous) {
                auto* combo = new QComboBox(list);
                combo->setObjectName(QStringLiteral("pick%1").arg(at));
                // Item 0 skips the row, items 1 to n are the candidates in order, and a last item,
                // only when the row has a player key, adds it as new; the current item follows
                // row.chosen.
                combo->addItem(kSkip);
                int current = 0;
                for (const PlayerMatcher::Candidate& candidate : row.candidates) {
                    combo->addItem(candidateText(candidate));
                    if (row.chosen && *row.chosen == candidate.key)
                        current = combo->count() - 1;
                }
                // A name no player has may still be a new player's.
                if (!row.player.isEmpty()) {
                    combo->addItem(QStringLiteral("(add as a new player: %1)").arg(row.player.display()));
                    if (row.chosen && *row.chosen == row.player)
                        current = combo->count() - 1;
                }
                combo->setCurrentIndex(current);
                // The handler reads the row anew by i and maps the index back: with 2 candidates,
                // index 1 or 2 chooses that candidate, index 3 the row's own player, and 0 or -1
                // no one.
                connect(combo, &QComboBox::currentIndexChanged, this, [this, i](int index) {
                    const ImportRow& r = m_import->rows().at(i);
                    std::optional<PlayerKey> chosen;
                    if (index > 0 && index <= r.candidates.size())
                        chosen = r.candidates.at(index - 1).key;
                    else if (index > r.candidates.size())
                        chosen = r.player;
                    m_import->choose(i, chosen);
                });
                list->setCellWidget(at, 4, combo);
            } else {
                list->setItem(at, 4, cell(row.player.display()));
            }
            ++at;
        }
        list->resizeColumnsToContents();
        // Resizing to contents drops the stretch of the last column, so it is set again.
        list->horizontalHeader()->setStretchLastSection(true);
    }
    // The first tab that needs a look.
    for (int k : {2, 4, 3, 1, 0})
        if (counts[k] > 0) {
            // Checked in the order ambiguous, bad, unmatched, new, matched; when every count is
            // zero the current tab stays as it was.
            m_tabs->setCurrentIndex(k);
            break;
        }
}

void ImportStudio::importRows()
{
    // m_busy and the disabled Import and Back keep a second apply or a page change out while one
    // runs.
    if (m_busy)
        return;
    m_busy = true;
    m_importButton->setEnabled(false);
    m_back->setEnabled(false);
    StatusWindow status(this);
    ProjectionImport::Outcome outcome = ProjectionImport::Outcome::Cancelled;
    // outcome stays Cancelled unless apply returns, and it is read only when runStep reports Done.
    const auto step = [&] {
        outcome = m_import->apply(status, m_prompter, FantasyPointUpdate::optionsOf(m_league));
    };
    // runStep runs apply with disk error handling on the league folder's drive; the last lambda
    // lets it close the status window when it needs to.
    const DiskErrors::Outcome done = DiskErrors::runStep(
        m_prompter, m_league, DiskErrors::driveOf(m_league.leaguePath), step, [&status] { status.finish(); });
    // The status window is finished again here, and the controls re-enabled, before any message is
    // shown.
    status.finish();
    m_busy = false;
    m_importButton->setEnabled(true);
    m_back->setEnabled(true);
    // Any runStep outcome other than Done ends here with the dialog still open.
    if (done != DiskErrors::Outcome::Done)
        return;
    if (outcome == ProjectionImport::Outcome::Cancelled) {
        m_prompter.inform(QStringLiteral("Cancel Pressed - Aborted"));
        return;
    }
    // The rows are in; only the choices for next time can still fail.
    try {
        // A DbError from remember only warns: the rows are already written, and the dialog still
        // reports success and closes.
        m_import->remember();
    } catch (const DbError& error) {
        m_prompter.inform(QStringLiteral("The projections were imported, but the column mapping could not be "
                                         "remembered for the next file:\n%1")
                              .arg(error.description()),
                          kTitle, Icon::Warning);
    }
    // Projections when the import's season is the league's season, statistics otherwise.
    m_prompter.inform(m_import->season() == m_league.season() ? QStringLiteral("Projections Updated.")
                                                              : QStringLiteral("Statistics Updated."),
                      QStringLiteral("Update Player Projections"), Icon::Information);
    accept();
}

void openImportStudio(League& league, Prompter& prompter, QWidget* parent, const QString& path)
{
    // The import starts with the league's season; the studio's season box can change it before the
    // preview.
    auto import = std::make_unique<ProjectionImport>(league.database(), league.installPath, league.season());
    bool loaded = false;
    try {
        const DiskErrors::Outcome read =
            DiskErrors::runStep(prompter, league, DiskErrors::driveOf(path), [&] {
                BusyCursor busy;
                import->load(path);
                loaded = true;
            });
        // The studio opens only when runStep finished and the load itself got through.
        if (read != DiskErrors::Outcome::Done || !loaded)
            return;
    } catch (const NotATable& error) {
        // A NotATable that escapes the step is shown as a warning and nothing opens.
        prompter.inform(error.message(), kTitle, Icon::Warning);
        return;
    }
    // The studio takes over the import; exec blocks until the dialog is accepted or rejected.
    ImportStudio studio(league, prompter, std::move(import), parent);
    studio.exec();
}

} // namespace vork
