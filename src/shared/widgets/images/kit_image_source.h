#pragma once

// The kit's one source of pictures named by text (portraits, covers):
// "assets/…" is a built-in asset, "http://" and "https://" addresses are
// fetched through the program's network manager, and any other text is a
// file read only when it lies inside the documents folder. Pictures are
// decoded at the size they are drawn, cropped to cover it, and kept per
// address and size; every failure answers none, so the caller shows its own
// fallback.

#include <QImage>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct KitImageLocation final {
    enum class Kind { none, asset, network, documentsFile };
    Kind kind = Kind::none;
    // The asset's file, the address or the resolved file path.
    QString location;

    friend bool operator==(const KitImageLocation &, const KitImageLocation &) = default;
};

[[nodiscard]] KitImageLocation kitImageLocation(const QString &address);

// The picture at `pixels` (device pixels), or none.
QCoro::Task<std::optional<QImage>> loadKitImage(QString address, QSize pixels);
// A picture already kept for the address and size, or none.
[[nodiscard]] std::optional<QImage> keptKitImage(const QString &address, QSize pixels);
void clearKeptKitImages();

} // namespace lectorio
