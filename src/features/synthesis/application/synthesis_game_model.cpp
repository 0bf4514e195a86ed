/*
 * Keeps the game's state as three sets of facts: the colour picked up, the colours placed on open
 * senses and the senses locked as right. Taps and drops both end in _assign, which runs the check
 * as soon as no open sense lacks a colour. A check empties the placements, so the next one needs
 * every remaining sense filled again.
 */
#include "features/synthesis/application/synthesis_game_model.h"

#include "models/analysis/interpretive_sense_colors.h"
#include "utils/seeded_random.h"
#include "utils/stable_text_hash.h"

namespace lectorio {

QString SynthesisCheck::message() const
{
    // The board size includes locked senses, so this text appears only while none has locked.
    if (misplaced == boardSize)
        return QStringLiteral("Not quite — study the highlights and try again.");
    return QStringLiteral("%1 still misplaced — the rest locked in!").arg(misplaced);
}

QList<quint32> synthesisPalette(const QList<DevotionalSenseItem> &senses, const QString &passageRef)
{
    QList<quint32> palette;
    for (const DevotionalSenseItem &sense : senses)
        palette.append(interpretiveSenseColor(sense.key));
    // Seeding from the reference gives the same passage the same order whenever the game is
    // rebuilt.
    SeededRandom random(stableTextHash(passageRef));
    seededShuffle(palette, random);
    return palette;
}

// The palette is built from _senses, not the moved-from parameter, which relies on _senses being
// declared before _palette.
SynthesisGameModel::SynthesisGameModel(QList<DevotionalSenseItem> senses, const QString &passageRef)
    : _senses(std::move(senses)), _palette(synthesisPalette(_senses, passageRef))
{
}

std::optional<quint32> SynthesisGameModel::assignedTo(const QString &key) const
{
    if (const auto found = _assigned.constFind(key); found != _assigned.constEnd())
        return *found;
    return std::nullopt;
}

bool SynthesisGameModel::isUsed(quint32 colour) const
{
    // A locked sense has no entry in _assigned, so its colour is derived from its key.
    for (const DevotionalSenseItem &sense : _senses)
        if (_locked.contains(sense.key) && interpretiveSenseColor(sense.key) == colour)
            return true;
    for (const quint32 assigned : _assigned)
        if (assigned == colour)
            return true;
    return false;
}

bool SynthesisGameModel::allAssigned() const
{
    for (const DevotionalSenseItem &sense : _senses)
        if (!_locked.contains(sense.key) && !_assigned.contains(sense.key))
            return false;
    return true;
}

void SynthesisGameModel::tapSwatch(quint32 colour)
{
    if (isUsed(colour))
        return;
    // Tapping the selected colour again puts it down.
    _selected = _selected == colour ? std::nullopt : std::optional<quint32>(colour);
}

std::optional<SynthesisCheck> SynthesisGameModel::tapLabel(const QString &key)
{
    if (_locked.contains(key))
        return std::nullopt;
    // A tap on a filled row only takes its colour back; placing the selected one needs another
    // tap.
    if (_assigned.remove(key) > 0)
        return std::nullopt;
    if (_selected)
        return _assign(key, *_selected);
    return std::nullopt;
}

bool SynthesisGameModel::acceptsDrop(const QString &key, quint32 colour) const
{
    // A row accepts the colour it already holds, though that colour counts as used.
    return !_locked.contains(key) && (!isUsed(colour) || assignedTo(key) == colour);
}

std::optional<SynthesisCheck> SynthesisGameModel::drop(const QString &key, quint32 colour)
{
    if (!acceptsDrop(key, colour))
        return std::nullopt;
    return _assign(key, colour);
}

std::optional<SynthesisCheck> SynthesisGameModel::_assign(const QString &key, quint32 colour)
{
    if (_locked.contains(key))
        return std::nullopt;
    _assigned.insert(key, colour);
    _selected.reset();
    if (allAssigned())
        return _check();
    return std::nullopt;
}

SynthesisCheck SynthesisGameModel::_check()
{
    ++_attempts;
    int misplaced = 0;
    for (const DevotionalSenseItem &sense : _senses) {
        if (_locked.contains(sense.key))
            continue;
        if (_assigned.value(sense.key) == interpretiveSenseColor(sense.key))
            _locked.insert(sense.key);
        else
            ++misplaced;
        // Right or wrong, the placement goes. With three senses and two swapped, one locks,
        // misplaced is 2, and both swapped colours are free again.
        _assigned.remove(sense.key);
    }
    return {misplaced, int(_senses.size())};
}

} // namespace lectorio
