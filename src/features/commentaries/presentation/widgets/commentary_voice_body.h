#pragma once

// The body of a commentator card: the variant switch (for a voice with a
// modern and an original wording) above the card's text area, which shows
// every excerpt of the voice as one text with its citation footer. It keeps
// the chosen variant, the opened introductions and the glossary marks; a
// new voice starts them afresh.

#include "services/commentators/commentary_voice.h"
#include "features/commentaries/application/commentary_gloss_marks.h"
#include "shared/widgets/controls/press_surface.h"
#include "utils/one_shot_timer.h"

#include <QSet>
#include <QWidget>

#include <functional>

namespace lectorio {

class CommentaryCardBody;
class CommentaryVariantToggle;

class CommentaryVoiceBody final : public QWidget {
    Q_OBJECT
public:
    CommentaryVoiceBody(CommentaryVoice voice, bool expanded, std::function<void()> onToggleExpanded,
                        CommentaryCardTapClaim enclosingClaim, OneShotTimers timers = eventLoopTimers(),
                        QWidget *parent = nullptr);

    void setExpanded(bool expanded);
    void setVoice(CommentaryVoice voice);
    // Back to the modern wording with every introduction closed.
    void resetState();
    void setVariant(CommentaryTranslationVariant variant);
    void toggleIntroduction(int entry);

    [[nodiscard]] const CommentaryVoice &voice() const { return _voice; }
    [[nodiscard]] CommentaryTranslationVariant variant() const { return _variant; }
    [[nodiscard]] const QSet<int> &openIntroductions() const { return _openIntroductions; }
    [[nodiscard]] const CommentaryGlossMarks &marks() const { return _marks; }
    [[nodiscard]] CommentaryCardBody *cardBody() const { return _body; }
    // Null for a voice without variants.
    [[nodiscard]] CommentaryVariantToggle *variantToggle() const { return _toggle; }
    [[nodiscard]] int builds() const { return _builds; }

private:
    void rebuild();
    void placeToggle();

    CommentaryVoice _voice;
    bool _expanded;
    std::function<void()> _onToggleExpanded;
    CommentaryCardTapClaim _enclosingClaim;
    CommentaryTranslationVariant _variant = CommentaryTranslationVariant::modern;
    QSet<int> _openIntroductions;
    CommentaryGlossMarks _marks;
    CommentaryCardBody *_body;
    CommentaryVariantToggle *_toggle = nullptr;
    int _builds = 0;
};

} // namespace lectorio
