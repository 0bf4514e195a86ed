/*
 * Keeps what the reader has chosen for one voice and turns it into the text on the card. Voice,
 * variant and opened introductions are the whole input: each change to them ends in rebuild, which
 * makes the spans anew and hands them to the text view together with the shared glossary marks.
 */
#include "features/commentaries/presentation/widgets/commentary_voice_body.h"

#include "features/commentaries/application/commentary_source_link.h"
#include "features/commentaries/application/commentary_voice_body_spans.h"
#include "features/commentaries/presentation/widgets/commentary_card_body.h"
#include "features/commentaries/presentation/widgets/commentary_citation_footer.h"
#include "features/commentaries/presentation/widgets/commentary_variant_toggle.h"
#include "features/commentaries/presentation/widgets/commentary_text_view.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

CommentaryVoiceBody::CommentaryVoiceBody(CommentaryVoice voice, bool expanded, std::function<void()> onToggleExpanded,
                                         CommentaryCardTapClaim enclosingClaim, OneShotTimers timers, QWidget *parent)
    : QWidget(parent), _voice(std::move(voice)), _expanded(expanded), _onToggleExpanded(std::move(onToggleExpanded)),
      _enclosingClaim(std::move(enclosingClaim)), _body(new CommentaryCardBody(_onToggleExpanded, std::move(timers)))
{
    auto *column = flushColumn(this, 0);
    column->addWidget(_body, 1);
    _body->setEnclosingClaim(_enclosingClaim);
    _body->setExpanded(_expanded);
    connect(_body->text(), &CommentaryTextView::introductionTapped, this, &CommentaryVoiceBody::toggleIntroduction);
    // The voice equals the stored one here, so it is the zero build count that makes this first
    // call set up the footer and the switch.
    setVoice(_voice);
}

void CommentaryVoiceBody::setVoice(CommentaryVoice voice)
{
    // Compared before the move below replaces the stored voice. An equal voice keeps the variant
    // and the opened introductions and only has its text rebuilt.
    const bool another = !(voice == _voice) || _builds == 0;
    _voice = std::move(voice);
    if (another) {
        _openIntroductions.clear();
        _variant = CommentaryTranslationVariant::modern;
        _body->setFooter(new CommentaryCitationFooter(_voice.source, commentarySourceUri(_voice), _body->claim()));
        placeToggle();
    }
    rebuild();
}

void CommentaryVoiceBody::resetState()
{
    _openIntroductions.clear();
    _variant = CommentaryTranslationVariant::modern;
    if (_toggle)
        _toggle->setVariant(_variant);
    rebuild();
}

void CommentaryVoiceBody::placeToggle()
{
    if (_toggle) {
        // Hidden at once because deleteLater waits for the event loop, and the old switch would
        // otherwise stay visible beside its successor until then.
        _toggle->hide();
        _toggle->deleteLater();
        _toggle = nullptr;
    }
    if (!_voice.hasTranslationVariants())
        return;
    _toggle = new CommentaryVariantToggle(
        _variant, [self = QPointer<CommentaryVoiceBody>(this)](CommentaryTranslationVariant variant) {
            if (self)
                self->setVariant(variant);
        },
        commentaryOriginalLabel(_voice));
    CommentaryCardTapOwner::wrap(_toggle->modern(), _enclosingClaim);
    CommentaryCardTapOwner::wrap(_toggle->original(), _enclosingClaim);
    // Index 0 puts the switch above the card body. The cast relies on the constructor having given
    // this widget a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, _toggle);
}

void CommentaryVoiceBody::setExpanded(bool expanded)
{
    _expanded = expanded;
    _body->setExpanded(expanded);
}

void CommentaryVoiceBody::setVariant(CommentaryTranslationVariant variant)
{
    // A tap on the pill already selected ends here, without a rebuild.
    if (variant == _variant)
        return;
    _variant = variant;
    if (_toggle)
        _toggle->setVariant(variant);
    rebuild();
}

void CommentaryVoiceBody::toggleIntroduction(int entry)
{
    const bool opening = !_openIntroductions.contains(entry);
    if (opening)
        _openIntroductions.insert(entry);
    else
        _openIntroductions.remove(entry);
    rebuild();
    // Opening an introduction on a collapsed card also asks the owner to expand it, after the text
    // has been rebuilt; closing one never collapses the card. With entry 2 closed, the first tap
    // inserts 2 and may expand, the second removes 2 and leaves the card as it is. _expanded
    // itself changes only through setExpanded.
    if (opening && !_expanded && _onToggleExpanded)
        _onToggleExpanded();
}

void CommentaryVoiceBody::rebuild()
{
    // Counted on every pass; setVoice reads zero as not yet built.
    ++_builds;
    _body->text()->setSpans(commentaryVoiceBodySpans(_voice, _variant, _openIntroductions, _marks), _marks);
}

} // namespace lectorio
