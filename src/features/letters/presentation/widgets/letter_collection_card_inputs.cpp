/*
 * Derives what a collection card shows and does from a catalogue entry and its install flags. A
 * narration size known to be zero overrides the narration state in the chip, its action and the
 * open label.
 */
#include "features/letters/presentation/widgets/letter_collection_card_inputs.h"

#include "utils/byte_size.h"

#include <QStringList>

namespace lectorio {
namespace {

// An absent size means unknown, not empty: narration is then still offered.
bool narrationKnownEmpty(const LetterCollectionCatalogEntry &entry)
{
    return entry.audioSizeBytes && *entry.audioSizeBytes == 0;
}

} // namespace

LibraryPartState LetterCollectionCardInputs::textState() const
{
    // Tested first, so an installed text being removed reads as busy.
    if (installing || removing)
        return LibraryPartState::busy;
    return installed ? LibraryPartState::installed : LibraryPartState::available;
}

LibraryPartState LetterCollectionCardInputs::shownNarrationState() const
{
    return narrationKnownEmpty(entry) ? LibraryPartState::unavailable : narrationState;
}

std::function<void()> LetterCollectionCardInputs::textAction() const { return installed ? onRemove : onInstall; }

std::function<void()> LetterCollectionCardInputs::narrationAction() const
{
    // With a known empty narration the removal isn't chosen, even if the state says installed.
    if (!narrationKnownEmpty(entry) && narrationState == LibraryPartState::installed)
        return onRemoveNarration;
    return onNarration;
}

// Withdrawn during a removal, and absent without a handler to call.
bool LetterCollectionCardInputs::showsRemoveControl() const { return installed && !removing && bool(onRemove); }

QString LetterCollectionCardInputs::openActionLabel() const
{
    return narrationKnownEmpty(entry) ? QStringLiteral("Read letters") : QStringLiteral("Read & listen");
}

QString LetterCollectionCardInputs::metaLine() const
{
    QStringList parts{entry.tradition};
    if (entry.period && !entry.period->isEmpty())
        parts.push_back(*entry.period);
    parts.push_back(QString::number(entry.letterCount) + QStringLiteral(" letters"));
    // Drops an empty tradition, which would leave a leading separator: no period and 21 letters
    // then give "21 letters".
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

QString LetterCollectionCardInputs::sizeLine() const
{
    QStringList parts;
    if (entry.fileSizeBytes)
        parts.push_back(formatByteSize(*entry.fileSizeBytes) + QStringLiteral(" text"));
    // An unknown size adds nothing, while zero is spelled out. With both sizes unknown the line is
    // empty and the card leaves it out.
    if (entry.audioSizeBytes) {
        if (*entry.audioSizeBytes < 1)
            parts.push_back(QStringLiteral("no narration"));
        else
            parts.push_back(formatByteSize(*entry.audioSizeBytes) + QStringLiteral(" narration"));
    }
    return parts.join(QStringLiteral(" · "));
}

} // namespace lectorio
