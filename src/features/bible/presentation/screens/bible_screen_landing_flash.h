#pragma once

// The reader's share of the landing flash: a build arms it from the route's
// token, the landing scroll plays it, and the verse's token items carry it
// so that their flow paints it.

#include "features/reader_core/application/verse_flow_item.h"
#include "features/bible/presentation/widgets/verse_landing_flash.h"

#include <memory>
#include <optional>

namespace lectorio {

class BibleScreenLandingFlash final {
public:
    BibleScreenLandingFlash();
    ~BibleScreenLandingFlash();

    // Without a token or a verse, nothing. The controller is made on first
    // need. True when a new token armed it: the reader then forgets the
    // verse it landed on, so that it scrolls there again.
    bool arm(const std::optional<QString> &token, const QString &bookId, int chapter, std::optional<int> verse);
    void play(const QString &bookId, int chapter, std::optional<int> verse);
    // What every token item of the verse carries while the flash is the
    // verse's: the flash colour and the controller's opacity. It stays on
    // them after the flash ends; at opacity 0 nothing is painted.
    [[nodiscard]] std::optional<VerseLandingFlash> flashFor(const QString &verseId) const;

    // The verse id the flash belongs to, none before the first arming.
    [[nodiscard]] std::optional<QString> target() const;

    [[nodiscard]] const VerseLandingFlashController *controller() const { return _controller.get(); }

private:
    std::unique_ptr<VerseLandingFlashController> _controller;
};

} // namespace lectorio
