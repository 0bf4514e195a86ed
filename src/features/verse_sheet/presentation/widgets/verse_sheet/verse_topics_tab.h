#pragma once

// The verse sheet's topics tab: the user's topics of the verse grouped under
// each study passage holding it, the topics the confessions cite for it, AI
// suggestions and the picker to attach more, and a selection of topics sent
// to the topic-verse weight analysis. Also the sheet's topic strip, which
// keeps no height: the verse's topics are reached through this tab.

#include "features/verse_sheet/presentation/widgets/verse_sheet/topic_ai_suggestions.h"
#include "shared/widgets/cards/verse_orbit_card_view.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace lectorio {

class BibleStudyStore;
class VerseSheetBody;

// What the tab keeps across its rebuilds, for one verse of one sheet.
class VerseTopicsTabState final : public QObject {
    Q_OBJECT
public:
    // The sheet's state, emptied and loaded anew when the sheet shows another verse.
    [[nodiscard]] static VerseTopicsTabState &of(VerseSheetBody &body);

    // The topic ids sources cite for the verse.
    [[nodiscard]] const QSet<QString> &backboneIds() const { return _backboneIds; }
    // In the order chosen.
    [[nodiscard]] const QStringList &selectedIds() const { return _selectedIds; }
    [[nodiscard]] TopicAiSuggestionsState &suggestions() const { return *_suggestions; }

    // True when the id was added.
    bool toggle(const QString &topicId);
    void clearSelection();

    // The verse's orbit card, kept across the tab's rebuilds (and made anew
    // once the tab it was shown in has gone).
    [[nodiscard]] VerseOrbitCardView *orbitCard() const { return _orbitCard; }
    void keepOrbitCard(VerseOrbitCardView *card) { _orbitCard = card; }

Q_SIGNALS:
    void changed();

private:
    friend QCoro::Task<> loadVerseTopicsBackbone(QPointer<VerseTopicsTabState> state, quint64 generation);

    explicit VerseTopicsTabState(VerseSheetBody &body);
    void resetFor(VerseSheetBody &body);

    QString _bookId;
    int _chapter = 0;
    int _verse = 0;
    quint64 _generation = 0;
    QSet<QString> _backboneIds;
    QStringList _selectedIds;
    TopicAiSuggestionsState *_suggestions = nullptr;
    QPointer<VerseOrbitCardView> _orbitCard;
};

// Above the sheet's tabs: one tap area per topic of the verse under fading
// edges, in a box of no height.
class VerseTopicStrip final : public QWidget {
    Q_OBJECT
public:
    VerseTopicStrip(BibleStudyStore *store, QString bookId, int chapter, int verse, std::function<void()> onOpen,
                    QWidget *parent = nullptr);

    [[nodiscard]] bool fadesStart() const { return _fadeStart; }
    [[nodiscard]] bool fadesEnd() const { return _fadeEnd; }
    [[nodiscard]] int entryCount() const;
    [[nodiscard]] QSize sizeHint() const override { return {0, 0}; }

private:
    void rebuild();
    void updateFades();

    QPointer<BibleStudyStore> _store;
    QString _bookId;
    int _chapter;
    int _verse;
    std::function<void()> _onOpen;
    QScrollArea *_scroll;
    bool _fadeStart = false;
    bool _fadeEnd = false;
};

} // namespace lectorio
