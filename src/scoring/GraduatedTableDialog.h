#pragma once

#include "scoring/GraduatedTable.h"

#include <QDialog>

class QTableWidget;

namespace vork {

class Prompter;
struct League;

// "Yardage Calculation" (YardCalc) and "Scoring Calculation" (ScoreCalc): a
// graduated table of one position and statistic, and the constant it gives.
class GraduatedTableDialog : public QDialog
{
    Q_OBJECT

public:
    GraduatedTableDialog(League& league, Prompter& prompter, QString position, GraduatedTable::Code code,
                         QString category, QWidget* parent = nullptr);

    // R, valid after OK.
    double result() const { return m_result; }
    bool cancelled() const { return m_cancelled; }

    // The grid's rows as they stand (the empty row for new entries left out).
    QList<GraduatedTable::Row> rows() const;
    void onOk();
    void onAutoPopulate();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void load();
    void appendRow(const GraduatedTable::Row& row);
    void writeRow(int row);
    void refreshAverages(int row);
    bool isBlank(int row) const;

    League& m_league;
    Prompter& m_prompter;
    QString m_position;
    GraduatedTable::Code m_code;
    QString m_category;
    QTableWidget* m_grid;
    QList<qint64> m_ids; // per grid row; 0 for rows not yet written
    QList<bool> m_dirty;
    bool m_loading = false;
    double m_result = 0;
    bool m_cancelled = true;
};

// "Auto-Populate Grid" (AutoEnter): fills a table from a start and a step.
class AutoEnterDialog : public QDialog
{
    Q_OBJECT

public:
    AutoEnterDialog(League& league, Prompter& prompter, QString position, GraduatedTable::Code code,
                    QWidget* parent = nullptr);
    void onOk();

private:
    League& m_league;
    Prompter& m_prompter;
    QString m_position;
    GraduatedTable::Code m_code;
};

} // namespace vork
