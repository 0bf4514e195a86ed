#pragma once

// Which screens people open and for how long, and how the three "Test your
// knowledge" quizzes are found, opened and played.

#include <QList>
#include <QString>
#include <QWidget>

namespace lectorio {

struct FeatureUsage;
struct QuizUsage;

// "3 opens · 2m": the opens, then the average time (seconds below 90, whole minutes from 90).
[[nodiscard]] QString adminFeatureDetail(qint64 opens, qint64 avgSeconds);
// "1 tap · 3 quiz opens · 0 rounds finished".
[[nodiscard]] QString adminQuizSummary(const QList<QuizUsage> &quizzes);

class AdminFeaturesCard final : public QWidget {
    Q_OBJECT
public:
    AdminFeaturesCard(const FeatureUsage &usage, const QString &windowLabel, QWidget *parent = nullptr);
};

class AdminQuizzesCard final : public QWidget {
    Q_OBJECT
public:
    AdminQuizzesCard(const FeatureUsage &usage, const QString &windowLabel, QWidget *parent = nullptr);
};

} // namespace lectorio
