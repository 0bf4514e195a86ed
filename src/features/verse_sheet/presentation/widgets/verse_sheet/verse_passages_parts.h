#pragma once

// The pieces of the Passages tab: the card of one linked passage with its
// selection box and type badge, and the empty state with its animated word.

#include "features/analysis/application/reference_weight_request.h"
#include "services/bible/reader/reference_selection.h"
#include "models/study/bible_passage.h"
#include "models/study/reference_link.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class MrSelectCheckbox;

class ReferenceMatchCard final : public QWidget {
    Q_OBJECT
public:
    ReferenceMatchCard(ReferenceLink link, BiblePassage passage, bool selected, std::function<void()> onToggle,
                       QWidget *parent = nullptr);
    [[nodiscard]] const ReferenceLink &link() const { return _link; }
    [[nodiscard]] MrSelectCheckbox *checkbox() const { return _checkbox; }
    [[nodiscard]] QWidget *card() const { return _card; }

private:
    ReferenceLink _link;
    MrSelectCheckbox *_checkbox;
    QWidget *_card;
};

// The message with the last occurrence of the word in animated rainbow
// colours; plain when the word is not in it.
class ReferencesEmptyState final : public QWidget {
    Q_OBJECT
public:
    ReferencesEmptyState(const QString &message, const QString &highlighted, QWidget *parent = nullptr);
    [[nodiscard]] bool highlights() const { return _highlights; }

private:
    bool _highlights = false;
};

// The verse or range a reference-weight analysis starts from; no last verse for one verse.
struct ReferenceWeightSource {
    QString bookId;
    int chapter = 0;
    QString label;
    int firstVerse = 0;
    int lastVerse = 0;
    QString translationId;
};

[[nodiscard]] ReferenceWeightRequest referenceWeightRequestOf(const ReferenceWeightTarget &target,
                                                              const ReferenceWeightSource &source);

// The colour of a reference type's badge: the labels' colour, else the secondary text colour.
[[nodiscard]] QColor refTypeColorOf(ReferenceType type);

} // namespace lectorio
