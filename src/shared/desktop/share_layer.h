#pragma once

// The platform's share sheet. On the desktop it is a small menu at the
// anchor: "Copy" (the picture as image data, or the text, on the clipboard)
// and "Save as…" (a save dialog offering the file's own name).

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct SharedFile {
    QString path;
    QString mimeType;
    friend bool operator==(const SharedFile &, const SharedFile &) = default;
};

// Where the menu opens: below the anchor with the left edges aligned, or
// above it where the room (the window on its screen) has none below.
[[nodiscard]] QPoint shareMenuPoint(const QRect &room, const QRect &anchor, const QSize &menu);

class ShareLayer {
public:
    virtual ~ShareLayer() = default;

    // Both complete when the sheet is done; the anchor is in global coordinates.
    virtual QCoro::Task<> shareFiles(QPointer<QWidget> context, QList<SharedFile> files, QString subject,
                                     std::optional<QRect> anchor);
    virtual QCoro::Task<> shareText(QPointer<QWidget> context, QString text, QString subject,
                                    std::optional<QRect> anchor);

    // The desktop menu unless a test set its own (null restores it).
    [[nodiscard]] static ShareLayer &current();
    static void setCurrentForTesting(ShareLayer *layer);
};

} // namespace lectorio
