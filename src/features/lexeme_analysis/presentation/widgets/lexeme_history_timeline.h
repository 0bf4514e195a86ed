#pragma once

// A word's history as a vertical timeline: one node per era with its rail
// dot, its title (and the "BEYOND THE CORPUS" badge), its text and, once the
// reading is complete, its verse chips; then the summary.

#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/lexeme_analysis/application/lexeme_insight.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace lectorio {

class LexemeInsightHeader;
class VerseChip;

// "Classical Greek" (or "Ancient background" for a Hebrew word), "Septuagint", "New Testament", "Reception".
[[nodiscard]] QString lexemeEraName(const QString &era, bool hebrew);

// The verse chips of one era: the first verse each reference names; nothing
// when none names one.
class LexemeEraRefs final : public QWidget {
    Q_OBJECT
public:
    LexemeEraRefs(const QStringList &refs, VerseActionsServices actions, QWidget *parent = nullptr);
    [[nodiscard]] const QList<DetectedVerse> &verses() const { return _verses; }
    [[nodiscard]] QList<VerseChip *> chips() const;

private:
    QList<DetectedVerse> _verses;
};

class LexemeHistoryEraNode final : public QWidget {
    Q_OBJECT
public:
    LexemeHistoryEraNode(const LexemeHistoryEra &era, bool hebrew, bool showRefs, VerseActionsServices actions,
                         QWidget *parent = nullptr);
    [[nodiscard]] const LexemeHistoryEra &era() const { return _era; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool showsBadge() const { return _era.beyondCorpus; }
    [[nodiscard]] QColor dotColor() const;
    // None while references are hidden or none names a verse.
    [[nodiscard]] LexemeEraRefs *refs() const { return _refs; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LexemeHistoryEra _era;
    bool _hebrew;
    LexemeEraRefs *_refs = nullptr;
};

class LexemeHistoryTimeline final : public QWidget {
    Q_OBJECT
public:
    LexemeHistoryTimeline(const LexemeHistoryInsight &insight, bool hebrew, bool showRefs, VerseActionsServices actions,
                          QWidget *parent = nullptr);
    [[nodiscard]] const QList<LexemeHistoryEraNode *> &nodes() const { return _nodes; }

private:
    QList<LexemeHistoryEraNode *> _nodes;
};

// "WORD HISTORY" with its spinner while streaming, then the timeline.
class LexemeHistoryResultView final : public QWidget {
    Q_OBJECT
public:
    LexemeHistoryResultView(const LexemeHistoryInsight &insight, bool hebrew, bool streaming, VerseActionsServices actions,
                            QWidget *parent = nullptr);
    [[nodiscard]] LexemeInsightHeader *header() const { return _header; }
    [[nodiscard]] LexemeHistoryTimeline *timeline() const { return _timeline; }

private:
    LexemeInsightHeader *_header;
    LexemeHistoryTimeline *_timeline;
};

} // namespace lectorio
