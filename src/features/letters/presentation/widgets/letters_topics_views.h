#pragma once

// The letters library's topic pieces: the landing's topics rail, the
// topics sheet its "See All" opens, and the focused topic's letter list.

#include "features/letters/application/letters_topics.h"
#include "features/letters/presentation/widgets/letter_list_paging.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace lectorio {

using FocusLetterTopic = std::function<void(const QString &topicId)>;

// The topic's colour, the palette's primary one when it has none.
[[nodiscard]] QColor letterTopicColor(const std::optional<Topic> &topic);

// "Topics", "See All" and a two-row marquee of the 14 most used topics;
// none when no letter carries a built-in topic.
[[nodiscard]] QWidget *lettersTopicsRail(const QHash<QString, QStringList> &topicsByLetter,
                                         const FocusLetterTopic &focus, const std::function<void()> &seeAll);

// "Topic: <name>" (back to the landing), the topic's header card, its
// first `visible` letters, placed by `rows`, and a loading tile while more remain.
[[nodiscard]] QWidget *focusedTopicLettersList(const QString &topicId, const QList<Letter> &letters, int visible,
                                               PagedRows &rows, const LetterLibrary &library, const OpenLetter &open, const std::function<void()> &clear);

class LettersTopicsSheet final : public QWidget {
    Q_OBJECT
public:
    LettersTopicsSheet(QHash<QString, QStringList> topicsByLetter, FocusLetterTopic choose, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *searchField() const { return _search; }
    [[nodiscard]] QString emptyText() const;

private:
    // The cards built again, shown at once, the keys on the card at the same place.
    void rebuild();
    void fillCards();

    QHash<QString, QStringList> _topicsByLetter;
    FocusLetterTopic _choose;
    QString _query;
    QLineEdit *_search;
    QWidget *_cards = nullptr;
};

// Shows the sheet from the top, barrier "Topics"; a choice closes it first.
LettersTopicsSheet *showLettersTopicsSheet(QWidget *context, QHash<QString, QStringList> topicsByLetter,
                                           FocusLetterTopic choose);

} // namespace lectorio
