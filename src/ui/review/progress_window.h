#pragma once

#include "rules/progress.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;

namespace ixo {

class ProgressChart;

// Progress: one measure of the kept tests drawn over their dates, for one section kind and one format or all,
// over the last 30 or 90 days, every date, or the dates chosen. A view of the samples it is given; the series
// comes from the rules (SeriesOf). Its texts follow the language of the program.
class ProgressWindow final : public QWidget
{
    Q_OBJECT

public:
    // The choices of the dates, in the order of the list.
    enum Dates { Last30Days, Last90Days, AllDates, DatesChosen };

    ProgressWindow(const QList<ProgressSample> &samples, int languageOffset, QWidget *parent = nullptr);

    // The samples drawn from, as the history has them now; the choices stay.
    void setSamples(const QList<ProgressSample> &samples);
    // Captions in the language given, the choices kept.
    void setLanguage(int languageOffset);

    // What is chosen now, as the rules take it.
    ProgressChoice choice() const;
    ProgressChart *chart() const { return m_chart; }

private:
    void redraw();

    QList<ProgressSample> m_samples;
    int m_language;
    QComboBox *m_measure = nullptr;
    QComboBox *m_section = nullptr;
    QComboBox *m_format = nullptr;
    QComboBox *m_dates = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    ProgressChart *m_chart = nullptr;
    QList<QLabel *> m_labels; // the captions of the choices, in the order of their texts
};

} // namespace ixo
