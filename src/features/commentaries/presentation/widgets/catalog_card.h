#pragma once

// One commentary of the catalogue: portrait, author, category and period,
// description, size, the note of recent corrections, "Browse commentary"
// when the commentator has a page, and the control for its install state.

#include "models/catalog/catalog_entry.h"
#include "shared/widgets/gestures/icon_label_surface.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

struct CatalogCardState {
    CatalogEntry entry;
    bool installed = false;
    bool updateAvailable = false;
    bool downloading = false;
    double progress = 0;
    std::function<void()> onDownload;
    std::function<void()> onRemove;
    bool removing = false;
    std::optional<qint64> correctedAt;
    std::optional<int> correctedParagraphs;
    std::function<void()> onOpen;
};

// Whether two states draw the same card (what the actions do is not compared, only which are offered).
[[nodiscard]] bool drawsAlike(const CatalogCardState &a, const CatalogCardState &b);

// The 56 × 56 leading picture: the portrait from an http or https address,
// else (and when it fails) the fallback glyph (a book unless given) on the light surface.
class CatalogCardPortrait final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 56;

    explicit CatalogCardPortrait(const std::optional<QString> &url, QString fallbackGlyph = QStringLiteral("menu_book"),
                                 QWidget *parent = nullptr);

    [[nodiscard]] bool showsFallback() const { return _image.isNull(); }
    [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage _image;
    QString _fallbackGlyph;
};

// The determinate ring of a reported download fraction, 24 × 24.
class CatalogProgressRing final : public QWidget {
    Q_OBJECT
public:
    explicit CatalogProgressRing(double progress, QWidget *parent = nullptr);
    [[nodiscard]] double progress() const { return _progress; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _progress;
};

// The elevated "Download" or "Update" button.
class CatalogDownloadButton final : public IconLabelSurface {
    Q_OBJECT
public:
    CatalogDownloadButton(bool update, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class CatalogCard final : public QWidget {
    Q_OBJECT
public:
    explicit CatalogCard(CatalogCardState state, QWidget *parent = nullptr);

    [[nodiscard]] const CatalogCardState &state() const { return _state; }
    [[nodiscard]] CatalogCardPortrait *portrait() const { return _portrait; }
    // "Download" or "Update" while that button shows, else empty.
    [[nodiscard]] QString actionLabel() const;
    [[nodiscard]] CatalogDownloadButton *downloadButton() const { return _download; }
    [[nodiscard]] QWidget *deleteButton() const { return _delete; }
    [[nodiscard]] QWidget *installedBadge() const { return _badge; }
    [[nodiscard]] bool showsProgress() const { return _ring != nullptr; }
    // The correction note's text, or empty.
    [[nodiscard]] QString noteText() const;
    // The whole card's tap surface, when it opens the commentator's page.
    [[nodiscard]] QWidget *openSurface() const { return _open; }

private:
    [[nodiscard]] QWidget *_action();

    CatalogCardState _state;
    CatalogCardPortrait *_portrait = nullptr;
    CatalogDownloadButton *_download = nullptr;
    QWidget *_delete = nullptr;
    QWidget *_badge = nullptr;
    QWidget *_ring = nullptr;
    QWidget *_note = nullptr;
    QWidget *_open = nullptr;
};

} // namespace lectorio
