#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vork {

class Prompter;
struct ReportContent;

// "Export": the format of a report's file and where it goes. A name typed
// without a folder goes into `folder`; the suffix follows the format.
class ReportExportDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Format
    {
        Pdf,
        Html,
        Csv,
        Text,
    };

    ReportExportDialog(Prompter& prompter, const QString& folder, const QString& title,
                       QWidget* parent = nullptr);

    Format format() const;
    void setFormat(Format format);
    // The file chosen, with its folder.
    QString path() const;

    static QString suffixOf(Format format);
    // ReportError 520 when the file cannot be written.
    static void write(Format format, const ReportContent& content, const QString& path);

    void accept() override;

private:
    void formatChanged();
    void browse();
    void updateOk();

    Prompter& m_prompter;
    QString m_folder;
    QComboBox* m_format;
    QLineEdit* m_fileName;
    QPushButton* m_browse;
    QPushButton* m_ok;
    QString m_confirmed; // a path whose replacing the save dialog already agreed to
};

} // namespace vork
