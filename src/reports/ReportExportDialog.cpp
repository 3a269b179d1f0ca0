/*
 * Asks for an export format and a file name, resolves the name against a starting folder, and
 * writes report content in the chosen format. The format list and the name field stay in step:
 * changing format swaps a known suffix on the name, and path() adds the format's suffix to a name
 * that has none. OK stays disabled while the name is blank. accept asks before replacing an
 * existing file unless that path was the last one chosen through Browse. The static write maps
 * each format to a ReportOutput writer.
 */
#include "reports/ReportExportDialog.h"

#include "base/Prompter.h"
#include "reports/ReportOutput.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vork {

namespace {

// One row per format: the text shown in the list, the default suffix, and the filter for the save
// dialog.
struct FormatInfo
{
    ReportExportDialog::Format format;
    const char* name;
    const char* suffix;
    const char* filter;
};

const FormatInfo kFormats[] = {
    {ReportExportDialog::Format::Pdf, "PDF", "pdf", "PDF documents (*.pdf)"},
    {ReportExportDialog::Format::Html, "HTML", "html", "Web pages (*.html *.htm)"},
    {ReportExportDialog::Format::Csv, "CSV", "csv", "Comma-separated values (*.csv)"},
    {ReportExportDialog::Format::Text, "Plain text", "txt", "Text files (*.txt)"},
};

// A format with no row falls back to the first row, PDF.
const FormatInfo& infoOf(ReportExportDialog::Format format)
{
    for (const FormatInfo& info : kFormats) {
        if (info.format == format)
            return info;
    }
    return kFormats[0];
}

// The title as a file name: characters no file system takes left out.
QString fileNameOf(const QString& title)
{
    QString name = title;
    name.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
    name = name.simplified();
    return name.isEmpty() ? QStringLiteral("report") : name;
}

} // namespace

ReportExportDialog::ReportExportDialog(Prompter& prompter, const QString& folder, const QString& title,
                                       QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_folder(folder)
{
    setObjectName(QStringLiteral("ReportExportDialog"));
    setWindowTitle(QStringLiteral("Export"));
    setModal(true);

    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("format"));
    for (const FormatInfo& info : kFormats)
        m_format->addItem(QString::fromLatin1(info.name), int(info.format));
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("fileName"));
    // The starting name is a full path in folder ending in .pdf, matching PDF, the first item in
    // the list.
    m_fileName->setText(QDir(folder).filePath(fileNameOf(title) + QStringLiteral(".pdf")));
    m_fileName->setMinimumWidth(m_fileName->fontMetrics().averageCharWidth() * 64);
    m_browse = new QPushButton(QStringLiteral("&Browse..."), this);
    m_browse->setObjectName(QStringLiteral("browse"));
    // Not auto-default, so Enter in the name field presses OK rather than Browse.
    m_browse->setAutoDefault(false);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(m_browse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Format:"), m_format);
    auto* fileLabel = new QLabel(QStringLiteral("File &name:"), this);
    fileLabel->setBuddy(m_fileName);
    form->addRow(fileLabel, fileRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(buttons);

    connect(m_format, &QComboBox::currentIndexChanged, this, &ReportExportDialog::formatChanged);
    connect(m_fileName, &QLineEdit::textChanged, this, &ReportExportDialog::updateOk);
    connect(m_browse, &QPushButton::clicked, this, &ReportExportDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReportExportDialog::reject);
    m_format->setFocus();
    // Sets OK's state for the starting text, which was set before textChanged was connected.
    updateOk();
}

ReportExportDialog::Format ReportExportDialog::format() const
{
    return Format(m_format->currentData().toInt());
}

void ReportExportDialog::setFormat(Format format)
{
    m_format->setCurrentIndex(m_format->findData(int(format)));
}

// Example: folder /league with the name out/list and CSV chosen gives /league/out/list.csv. An
// absolute name ignores the folder, and a blank name gives an empty string.
QString ReportExportDialog::path() const
{
    const QString name = m_fileName->text().trimmed();
    if (name.isEmpty())
        return {};
    QString path = QDir(m_folder).absoluteFilePath(QDir::fromNativeSeparators(name));
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffixOf(format());
    return QDir::cleanPath(path);
}

QString ReportExportDialog::suffixOf(Format format)
{
    return QString::fromLatin1(infoOf(format).suffix);
}

void ReportExportDialog::write(Format format, const ReportContent& content, const QString& path)
{
    switch (format) {
    case Format::Pdf:
        ReportOutput::writePdf(content, path);
        return;
    case Format::Html:
        ReportOutput::writeHtml(content, path);
        return;
    case Format::Csv:
        ReportOutput::writeCsv(content, path);
        return;
    case Format::Text:
        ReportOutput::writeText(content, path);
        return;
    }
}

// Example: "report.htm" becomes "report.csv" when CSV is chosen, and "REPORT.PDF" becomes
// "REPORT.csv". A name such as "notes.doc" is left alone, and path() adds no suffix to it because
// it already has one.
void ReportExportDialog::formatChanged()
{
    // A name ending in one of the formats' suffixes takes the new one.
    const QString name = m_fileName->text();
    const QString suffix = QFileInfo(name).suffix().toLower();
    for (const FormatInfo& info : kFormats) {
        if (suffix == QLatin1String(info.suffix) ||
            (suffix == QLatin1String("htm") && info.format == Format::Html)) {
            m_fileName->setText(name.left(name.size() - suffix.size()) + suffixOf(format()));
            break;
        }
    }
}

void ReportExportDialog::browse()
{
    const FormatInfo& info = infoOf(format());
    // Starts at the resolved path, or at the folder when the name is blank.
    const QString start = path().isEmpty() ? m_folder : path();
    const auto chosen = m_prompter.saveFileName(
        QStringLiteral("Export"), start, QString::fromLatin1(info.filter), QString::fromLatin1(info.suffix));
    if (!chosen)
        return;
    m_fileName->setText(QDir::toNativeSeparators(*chosen));
    // Remembered so that accept does not ask again about replacing this same file.
    m_confirmed = path();
}

void ReportExportDialog::updateOk()
{
    m_ok->setEnabled(!m_fileName->text().trimmed().isEmpty());
}

// A blank name returns without closing. Any answer other than Yes to the replace question also
// keeps the dialog open, so the name can be changed.
void ReportExportDialog::accept()
{
    const QString target = path();
    if (target.isEmpty())
        return;
    if (target != m_confirmed && QFileInfo::exists(target) &&
        m_prompter.ask(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                           .arg(QDir::toNativeSeparators(target)),
                       QStringLiteral("Export")) != Answer::Yes)
        return;
    QDialog::accept();
}

} // namespace vork
