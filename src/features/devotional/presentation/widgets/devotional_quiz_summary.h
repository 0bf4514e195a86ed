#pragma once

// The closing panel of a devotional quiz once every card is answered: the
// score and an invitation to press the session's "Continue".

#include <QString>
#include <QWidget>

namespace lectorio {

class DevotionalQuizSummary final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kMissed = QStringLiteral("The ones you missed come back in Review.");
    static inline const QString kContinue = QStringLiteral(" Continue when ready.");

    DevotionalQuizSummary(int right, int total, const QString &praise, QWidget *parent = nullptr);

    // "<right> of <total> right".
    [[nodiscard]] static QString scoreLine(int right, int total);
    // The praise when every card was right (none counts as all), else the missed line.
    [[nodiscard]] static QString messageLine(int right, int total, const QString &praise);
};

} // namespace lectorio
