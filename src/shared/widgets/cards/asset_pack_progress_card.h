#pragma once

// The card a screen shows where its content needs an asset pack that is not
// on the device yet: what is missing, the download with its progress, and a
// retry after a failure. It follows the asset-pack store and keeps no state.

#include "services/asset_packs/asset_pack_catalog.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class AssetPackStore;
class KitIcon;
class KitText;

// What the card shows for a store state.
struct AssetPackCardView {
    // unavailable: not on the device, and no server is set up to download it from.
    enum class Kind { nothing, offer, downloading, failed, unavailable };
    Kind kind = Kind::nothing;
    QString headline;
    // While downloading: the bar's value, none while it runs without one.
    std::optional<double> progress;
    // The line under the bar, or the explanation above the button.
    QString body;
    // Empty while downloading: no second download can start from the card.
    QString buttonLabel;

    friend bool operator==(const AssetPackCardView &, const AssetPackCardView &) = default;
};

// Where the tagged text is on the device but holds no such book: "The tagged
// Greek and Hebrew text on this device has no John." and, for a downloaded
// pack, " The server offers none for it yet."
[[nodiscard]] QString taggedTextLacksBook(const QString &bookName, bool downloaded);

// pack none: the card stands for every required pack.
[[nodiscard]] AssetPackCardView assetPackCardView(const AssetPackStore &store, const std::optional<AssetPack> &pack,
                                                  const QString &message);

class AssetPackProgressCard final : public QWidget {
    Q_OBJECT
public:
    AssetPackProgressCard(AssetPackStore &store, std::optional<AssetPack> pack, QString message,
                          QWidget *parent = nullptr);

    [[nodiscard]] const AssetPackCardView &view() const { return _view; }
    // "Download" or "Try again"; hidden while a download runs.
    [[nodiscard]] QWidget *button() const { return _button; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void startDownload();

    QPointer<AssetPackStore> _store;
    std::optional<AssetPack> _pack;
    QString _message;
    AssetPackCardView _view;
    KitIcon *_icon = nullptr;
    KitText *_headline = nullptr;
    QWidget *_bar = nullptr;
    QWidget *_barGap = nullptr;
    KitText *_body = nullptr;
    QWidget *_buttonGap = nullptr;
    QWidget *_button = nullptr;
    AnimationController *_running = nullptr;
    std::function<void()> _redecideRunning;
};

} // namespace lectorio
