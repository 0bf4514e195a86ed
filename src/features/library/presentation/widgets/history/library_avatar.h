#pragma once

// The portrait of a history entry: the picture at its web address, or a
// lettered stand-in in the entry's era colour while it loads, when it fails
// and when there is none; the overlapping stack of the shelf tiles; and the
// timeline's person card.

#include "services/library/history/library_history.h"
#include "shared/widgets/catalog/history_pressable.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace lectorio {

class Router;

// The text and point size the lettered stand-in draws at a width.
struct HistoryStandInText final {
    QString text;
    double pixelSize = 0;
};
[[nodiscard]] HistoryStandInText historyStandInText(const HistoryEntry &entry, double width);

class LibraryAvatar final : public QWidget {
    Q_OBJECT
public:
    LibraryAvatar(HistoryEntry entry, double width, double height, std::optional<double> radius = std::nullopt,
                  std::optional<QColor> ringColor = std::nullopt, QWidget *parent = nullptr);

    [[nodiscard]] const HistoryEntry &entry() const { return _entry; }
    // Whether the portrait has arrived (the stand-in shows otherwise).
    [[nodiscard]] bool showsPortrait() const { return _portrait.has_value(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fetchPortrait();

    HistoryEntry _entry;
    double _radius;
    std::optional<QColor> _ring;
    std::optional<QImage> _portrait;
};

class LibraryAvatarStack final : public QWidget {
    Q_OBJECT
public:
    LibraryAvatarStack(const QList<HistoryEntry> &entries, QColor ringColor, double size, QWidget *parent = nullptr);
    [[nodiscard]] int shownCount() const { return _count; }
    [[nodiscard]] double avatarSize() const { return _size; }

private:
    int _count = 0;
    double _size;
};

class TimelinePersonCard final : public HistoryPressable {
    Q_OBJECT
public:
    TimelinePersonCard(const HistoryEntry &entry, Router *router, QWidget *parent = nullptr);
    // The card as wide as its column, its portrait square across it.
    void setCardWidth(int width);

private:
    LibraryAvatar *_avatar;
};

} // namespace lectorio
