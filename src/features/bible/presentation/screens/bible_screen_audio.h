/*
 * Declares the adapter through which ReaderAudioFollow questions and moves a BibleScreen by way of
 * the ReaderAudioFollowHost interface. Most members are const reads, while jumpTo, scrollTo and
 * afterFrame act on the screen. Nothing is cached, so an answer holds only for the moment of the
 * call.
 */
#pragma once

// The reader as the audio follow sees it: its chapter, its study surfaces
// and its scrolling text.

#include "features/reader_core/application/reader_audio/reader_audio_follow.h"
#include "features/bible/presentation/screens/bible_screen_hooks.h"

namespace lectorio {

class BibleScreen;

class BibleScreenAudioHost final : public ReaderAudioFollowHost {
public:
    explicit BibleScreenAudioHost(BibleScreen &screen) : _screen(screen) {}

    [[nodiscard]] std::optional<QString> bookId() const override;
    [[nodiscard]] std::optional<int> chapter() const override;
    [[nodiscard]] QString loadedTranslation() const override;
    [[nodiscard]] bool isChapterOnScreen(int chapter) const override;
    [[nodiscard]] bool sourcesSurfaceOpen() const override;
    [[nodiscard]] bool wordStudySurfaceOpen() const override;
    [[nodiscard]] bool wordsSelected() const override;
    [[nodiscard]] bool textAttached() const override;
    // Empty when the verse has no built row widget; the estimate below is a separate question, so
    // a caller can tell the two apart.
    [[nodiscard]] std::optional<double> builtVerseTop(int chapter, int verse) const override;
    [[nodiscard]] std::optional<double> estimatedVerseTop(int chapter, int verse) const override;
    [[nodiscard]] double offset() const override;
    [[nodiscard]] double minOffset() const override;
    [[nodiscard]] double maxOffset() const override;
    [[nodiscard]] double viewportHeight() const override;
    void jumpTo(double offset) override;
    void scrollTo(double offset, int durationMs) override;
    void afterFrame(std::function<void()> step) override;

    // The built verse rows of a chapter with their tops.
    [[nodiscard]] QList<RevealableVerse> revealableVerses(int chapter) const;

private:
    [[nodiscard]] ReaderStudySurfaces _surfaces() const;

    // Not owned: the screen must outlive this host.
    BibleScreen &_screen;
};

} // namespace lectorio
