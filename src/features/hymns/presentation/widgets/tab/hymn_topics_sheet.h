#pragma once

// The hymns tab's "Topics" sheet: every built-in topic the hymns carry with
// its number of hymns, most first, narrowed by a name filter; a pick closes
// the sheet and filters the tab by the topic.

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace lectorio {

class HymnTopicsSheet final : public QWidget {
    Q_OBJECT
public:
    using Select = std::function<void(const QString &topicId)>;
    HymnTopicsSheet(QHash<QString, QStringList> topicsByHymn, Select select, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *searchField() const { return _search; }
    // The topic ids of the cards shown, in order.
    [[nodiscard]] QStringList shownTopicIds() const { return _shown; }
    [[nodiscard]] QString emptyText() const { return _empty; }
    // The count pill of a shown topic ("12 hymns").
    [[nodiscard]] QString countTextOf(const QString &topicId) const;
    void choose(const QString &topicId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The cards built again, shown at once, the keys on the card at the same place.
    void rebuild();
    void fillCards();

    QHash<QString, QStringList> _topicsByHymn;
    Select _select;
    QString _query;
    QLineEdit *_search;
    QWidget *_cards = nullptr;
    QStringList _shown;
    QString _empty;
    int _columns = 0;
};

// Shows the sheet from the top, barrier "Topics".
HymnTopicsSheet *showHymnTopicsSheet(QWidget *context, QHash<QString, QStringList> topicsByHymn,
                                     HymnTopicsSheet::Select select);

} // namespace lectorio
