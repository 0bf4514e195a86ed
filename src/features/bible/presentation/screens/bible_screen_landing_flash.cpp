/*
 * Turns book, chapter and verse into one verse id and passes it to a flash controller made on the
 * first arming, so that arm, play and flashFor speak of a verse in the same terms. Until then play
 * does nothing and both queries return nullopt.
 */
#include "features/bible/presentation/screens/bible_screen_landing_flash.h"

#include "features/reader_core/application/verse_interaction_id.h"

namespace lectorio {

BibleScreenLandingFlash::BibleScreenLandingFlash() = default;
BibleScreenLandingFlash::~BibleScreenLandingFlash() = default;

bool BibleScreenLandingFlash::arm(const std::optional<QString> &token, const QString &bookId, int chapter,
                                  std::optional<int> verse)
{
    if (!token || !verse)
        return false;
    if (!_controller)
        _controller = std::make_unique<VerseLandingFlashController>();
    return _controller->arm(*token, verseInteractionId(bookId, chapter, *verse));
}

void BibleScreenLandingFlash::play(const QString &bookId, int chapter, std::optional<int> verse)
{
    if (verse && _controller)
        _controller->play(verseInteractionId(bookId, chapter, *verse));
}

std::optional<QString> BibleScreenLandingFlash::target() const
{
    return _controller ? _controller->target() : std::nullopt;
}

std::optional<VerseLandingFlash> BibleScreenLandingFlash::flashFor(const QString &verseId) const
{
    if (!_controller || !_controller->isFor(verseId))
        return std::nullopt;
    // The opacity goes out as a pointer, so a holder reads its current value, and must not keep it
    // longer than the controller lives.
    return VerseLandingFlash{.color = landingFlashColor().rgba(), .opacity = &_controller->opacity()};
}

} // namespace lectorio
