#pragma once

// One card of the creed catalogue, for a live row or a queued proposal:
// eyebrow, title and status chip, summary and note, meta and count chips,
// and for live rows the "Open" button with the Text and Narration chips.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class LibraryPartChips;

enum class ConfessionCatalogStatusTone { live = 0, pending = 1, blocked = 2 };

struct ConfessionCatalogAdminCardInputs {
    QString id;
    QString eyebrow;
    QString title;
    QString statusLabel;
    ConfessionCatalogStatusTone tone = ConfessionCatalogStatusTone::live;
    QString summary;
    std::optional<QString> note;
    QStringList metaChips;
    QStringList countChips;
    bool installed = false;
    bool busy = false;
    std::function<void()> onInstall;
    std::function<void()> onRemove;
    std::function<void()> onOpen;
    // Live rows only: the narration chip.
    bool narrationAvailable = true;
    bool narrationDownloaded = false;
    bool narrationBusy = false;
    double narrationProgress = 0;
    std::function<void()> onDownloadNarration;
    std::function<void()> onRemoveNarration;
};

class ConfessionCatalogAdminCard final : public QWidget {
    Q_OBJECT
public:
    explicit ConfessionCatalogAdminCard(ConfessionCatalogAdminCardInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] const ConfessionCatalogAdminCardInputs &inputs() const { return _inputs; }
    // Null on a proposal's card.
    [[nodiscard]] LibraryPartChips *partChips() const { return _chips; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ConfessionCatalogAdminCardInputs _inputs;
    LibraryPartChips *_chips = nullptr;
};

} // namespace lectorio
