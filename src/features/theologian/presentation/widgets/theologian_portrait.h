#pragma once

// A commentator's 56-pixel round portrait: the picture at their portrait
// address, or their initials. The address comes from a file an asset pack
// may replace, so only an http or https address with a host is fetched, and
// only up to a size cap; anything else, or a failed or undecodable fetch,
// keeps the initials.

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace lectorio {

class TheologianPortrait final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 56;
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;

    TheologianPortrait(QString initials, const std::optional<QString> &portrait, QWidget *parent = nullptr);

    // The address to fetch, or none when it may not be fetched.
    [[nodiscard]] static std::optional<QUrl> fetchableAddress(const std::optional<QString> &portrait);
    [[nodiscard]] bool showsInitials() const { return _image.isNull(); }
    [[nodiscard]] bool isFetching() const { return _fetching; }
    [[nodiscard]] const QString &initials() const { return _initials; }
    // Crops the picture to the circle and ends a fetch; a null image keeps the initials.
    void showImage(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _initials;
    QImage _image;
    bool _fetching = false;
};

} // namespace lectorio
