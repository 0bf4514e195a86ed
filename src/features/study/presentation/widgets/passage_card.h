#pragma once

// The list entry of one saved study: its reference, an excerpt and a digest
// of the study built on it. A tap opens the study's detail screen.

#include "services/study/passage_study_source.h"
#include "models/analysis/topic_verse_weight.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class InteractiveCard;
class Router;

// Draws the card from values alone.
class PassageCardView final : public QWidget {
    Q_OBJECT
public:
    PassageCardView(BiblePassage passage, QList<Topic> topics, QList<ReferenceLink> references, int noteCount,
                    qint64 lastActivity, std::optional<TopicVerseWeight> topicWeight, std::function<void()> onTap,
                    std::function<void()> onDelete = {}, QWidget *parent = nullptr);

    [[nodiscard]] InteractiveCard *card() const { return _card; }
    [[nodiscard]] QWidget *deleteButton() const { return _delete; }

private:
    InteractiveCard *_card = nullptr;
    QWidget *_delete = nullptr;
};

// The connected card: gathers what it shows for the passage from the study
// data and draws it again whenever that changes.
class PassageCard final : public QWidget {
    Q_OBJECT
public:
    struct Digest {
        QList<Topic> topics;
        QList<ReferenceLink> references; // only links whose other passage still exists
        int noteCount = 0;
        qint64 lastActivity = 0;
        std::optional<TopicVerseWeight> topicWeight;
    };

    PassageCard(BiblePassage passage, PassageStudySource &study, Router &router, std::optional<QString> mode = {},
                std::function<void()> onDelete = {}, QWidget *parent = nullptr);

    [[nodiscard]] static Digest digestFor(const BiblePassage &passage, const PassageStudySource &study);
    // "/diagram/<id>", with "?mode=…" when a mode is given; none without that route.
    [[nodiscard]] std::optional<QString> tapLocation() const;
    [[nodiscard]] PassageCardView *view() const { return _view; }

private:
    void rebuild();
    void openStudy();

    BiblePassage _passage;
    PassageStudySource &_study;
    Router &_router;
    std::optional<QString> _mode;
    std::function<void()> _onDelete;
    PassageCardView *_view = nullptr;
};

} // namespace lectorio
