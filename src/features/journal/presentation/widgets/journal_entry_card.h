#pragma once

// One journal entry as a card of the home grid: the thumbnail, the date and
// marks, the title (or "Locked"), the status or a preview, and the chips. A
// tap opens the entry, a long press (or a right click, the Menu key or
// Shift+F10) offers its actions.

#include "features/journal/domain/journal_entry.h"

#include "shared/widgets/effects/box_decoration.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class KitText;

// A 16:9 picture cropped to fill, from the web or a local file; the
// placeholder while it loads and when it cannot be had.
class JournalCardThumbnail final : public QWidget {
    Q_OBJECT
public:
    explicit JournalCardThumbnail(QString address, QWidget *parent = nullptr);

    [[nodiscard]] const QString &address() const { return _address; }
    [[nodiscard]] bool showsPicture() const { return !_picture.isNull(); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return width * 9 / 16; }
    [[nodiscard]] QSize sizeHint() const override { return {320, 180}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();

    QString _address;
    QImage _picture;
    QSize _loadedFor;
};

class JournalEntryCard final : public DecoratedBox {
    Q_OBJECT
public:
    using EntryAction = std::function<void(const JournalEntry &)>;
    static constexpr int kLongPressMs = 500;

    JournalEntryCard(JournalEntry entry, EntryAction onTap, EntryAction onLongPress, QWidget *parent = nullptr);

    [[nodiscard]] const JournalEntry &entry() const { return _entry; }
    // The texts shown, top to bottom (date, title or "Locked", status or preview, chips).
    [[nodiscard]] QStringList shownTexts() const;
    [[nodiscard]] JournalCardThumbnail *thumbnail() const { return _thumbnail; }
    // The header's marks: "pin", then one of "lock", "kind" or "progress".
    [[nodiscard]] QStringList marks() const { return _marks; }
    void longPress();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    JournalEntry _entry;
    EntryAction _onTap;
    EntryAction _onLongPress;
    JournalCardThumbnail *_thumbnail = nullptr;
    QList<KitText *> _texts;
    QStringList _chips;
    QStringList _marks;
    QTimer _hold;
    bool _held = false;
};

} // namespace lectorio
