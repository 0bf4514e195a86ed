#pragma once

// "Word vs. Definition Across History": why a topic's idea is looked for
// apart from its word, the animated history strip and the lanes' legend.

#include <QWidget>

namespace lectorio {

class TopicHistoryScan;

class TopicsHistorySection final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Word vs. Definition Across History");
    static inline const QString kText = QStringLiteral(
        "A doctrine’s idea is often taught long before a single word names it. The Trinity was defined in the earliest "
        "letters and Scripture — yet the term “Trinity” wasn’t coined until the 2nd century, and was creedally fixed at "
        "Nicaea (325). Topics scans church history for both.");

    explicit TopicsHistorySection(QWidget *parent = nullptr);

    [[nodiscard]] TopicHistoryScan *scan() const { return _scan; }

private:
    TopicHistoryScan *_scan;
};

} // namespace lectorio
