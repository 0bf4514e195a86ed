#pragma once

// The scrolling list under the search field: the entries of the current
// state as lazily built rows, back at the top for every new search or
// filter, and the next page asked for near the end.

#include "features/bible_search/presentation/widgets/bible_search_entries.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class BibleSearchController;
class ReaderScrollView;
class ReadingPreferencesStore;

class BibleSearchResults final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kLoadMoreWithin = 600.0;
    static constexpr double kTopSpace = 14.0;
    static constexpr double kBottomSpace = 28.0;

    BibleSearchResults(BibleSearchController &controller, ReadingPreferencesStore &reading,
                       std::function<void(const BibleSearchTarget &)> onOpen, std::function<void(const QString &)> onTry,
                       QWidget *parent = nullptr);

    // Forms the rows anew from the state.
    void refresh(const BibleSearchSnapshot &state);
    [[nodiscard]] const QList<BibleSearchEntry> &entries() const { return _entries; }
    [[nodiscard]] ReaderScrollView *scrollView() const { return _scroll; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _maybeLoadMore();
    void _run(const BibleSearchCommand &command);
    [[nodiscard]] double _hitHeight(const SearchRowEntry &entry, double width);

    BibleSearchController &_controller;
    ReadingPreferencesStore &_reading;
    std::function<void(const BibleSearchTarget &)> _onOpen;
    std::function<void(const QString &)> _onTry;
    ReaderScrollView *_scroll;
    QList<BibleSearchEntry> _entries;
    std::optional<QString> _resetKey;
    std::optional<BibleSearchSnapshot> _state;
    QString _fontFamily;
    QHash<QString, double> _hitHeights;
    bool _loadCheckDue = false;
};

} // namespace lectorio
