#pragma once

// The pill that leads from a commentator, a letter writer, a confession or
// a hymn to its story in the library's history. It shows only when the
// history has a matching entry; until then, and without one, it takes no
// space. Placing one starts the one-time history load.

#include "services/library/history/library_history.h"
#include "shared/widgets/catalog/history_pressable.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class Router;

// "The hymn’s story", "Its history", "Their story" or "Its story".
[[nodiscard]] QString historyBacklinkLabel(const HistoryEntry &entry);

class HistoryBacklinkChip final : public HistoryPressable {
    Q_OBJECT
public:
    HistoryBacklinkChip(HistoryEntry entry, Router *router, QWidget *parent = nullptr);
    [[nodiscard]] const HistoryEntry &entry() const { return _entry; }
    [[nodiscard]] QString label() const { return historyBacklinkLabel(_entry); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HistoryEntry _entry;
};

class HistoryBacklink final : public QWidget {
    Q_OBJECT
public:
    using Resolve = std::function<std::optional<HistoryEntry>(const LibraryHistory &)>;

    static HistoryBacklink *commentary(const QString &authorId, Router *router, QWidget *parent = nullptr);
    static HistoryBacklink *letterAuthor(const QString &slug, Router *router, QWidget *parent = nullptr);
    static HistoryBacklink *hymn(const std::optional<QString> &hymnId, Router *router, QWidget *parent = nullptr);
    static HistoryBacklink *creed(const QString &confessionId, Router *router, QWidget *parent = nullptr);

    [[nodiscard]] HistoryBacklinkChip *chip() const { return _chip; }
    // The space it takes at its preferred size (none without a link).
    [[nodiscard]] QSize takenSize() const { return sizeHint().boundedTo(maximumSize()); }

private:
    HistoryBacklink(Resolve resolve, QMargins padding, Router *router, QWidget *parent);
    void rebuild();

    Resolve _resolve;
    QMargins _padding;
    QPointer<Router> _router;
    HistoryBacklinkChip *_chip = nullptr;
};

} // namespace lectorio
