#pragma once

// The "Connections" tab of a topic's page: the topic's orbit with hint,
// legend, map, trail and the selected node's card. Built from what the page
// already loaded, and built again only when a counted part of it changes.

#include "features/topic_orbit/domain/orbit_graph.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/study/topic.h"
#include "models/topics/topic_scripture.h"
#include "models/topics/topic_summaries.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class OrbitMapPanel;
class Router;

struct TopicOrbitSectionData {
    Topic topic;
    TopicScriptureSources scripture; // merged with the user's scan
    QList<TopicLetterSummary> letters;
    QList<TopicHymnSummary> hymns;
    QList<LetterScriptureRef> letterRefs;
};

class TopicOrbitSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMapHeight = 400;
    static inline const QString kEmpty = QStringLiteral("Nothing is connected to this topic yet.");
    static inline const QString kHint = QStringLiteral(
        "Passages, church letters, hymns and related topics. Tap anything to go to it; drag to turn the map.");

    TopicOrbitSection(TopicOrbitSectionData data, Router &router, BibleStudyStore &study, QWidget *parent = nullptr);

    [[nodiscard]] const OrbitGraphPtr &graph() const { return _graph; }
    // Null while the topic has nothing connected.
    [[nodiscard]] OrbitMapPanel *mapPanel() const { return _panel; }
    [[nodiscard]] QWidget *emptyNote() const { return _emptyNote; }

    // The ten counts that decide whether the graph is built again.
    [[nodiscard]] QString cacheKey() const;

private:
    void rebuild();

    TopicOrbitSectionData _data;
    QPointer<Router> _router;
    QPointer<BibleStudyStore> _study;
    QVBoxLayout *_column;
    OrbitGraphPtr _graph;
    QString _key;
    QWidget *_shown = nullptr;
    OrbitMapPanel *_panel = nullptr;
    QWidget *_emptyNote = nullptr;
};

} // namespace lectorio
