#pragma once

// The rules of the synthesis game without its widgets: a palette of the
// senses' colours in one fixed order per passage, colours picked by tap or
// dropped on a sense, checked once every sense has one; right ones lock.

#include "features/synthesis/application/synthesis_board.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

// What a check found: how many senses were still wrong (0: solved).
struct SynthesisCheck final {
    int misplaced = 0;
    int boardSize = 0;
    [[nodiscard]] bool solved() const { return misplaced == 0; }
    // The snack bar's text of a failed check.
    [[nodiscard]] QString message() const;
    friend bool operator==(const SynthesisCheck &, const SynthesisCheck &) = default;
};

// The palette colours in sense order, shuffled by a seed of the passage reference.
[[nodiscard]] QList<quint32> synthesisPalette(const QList<DevotionalSenseItem> &senses, const QString &passageRef);

class SynthesisGameModel final {
public:
    SynthesisGameModel(QList<DevotionalSenseItem> senses, const QString &passageRef);

    [[nodiscard]] const QList<DevotionalSenseItem> &senses() const { return _senses; }
    [[nodiscard]] const QList<quint32> &palette() const { return _palette; }
    [[nodiscard]] std::optional<quint32> selected() const { return _selected; }
    [[nodiscard]] std::optional<quint32> assignedTo(const QString &key) const;
    [[nodiscard]] bool isLocked(const QString &key) const { return _locked.contains(key); }
    [[nodiscard]] int attempts() const { return _attempts; }
    [[nodiscard]] bool isUsed(quint32 colour) const;
    [[nodiscard]] bool allAssigned() const;
    [[nodiscard]] bool isSolved() const { return _locked.size() == _senses.size(); }
    [[nodiscard]] bool showsHint(bool hintsAllowed) const { return hintsAllowed && _attempts > 1 && !isSolved(); }

    // Each gives the check it ran, if the move completed the board.
    void tapSwatch(quint32 colour);
    std::optional<SynthesisCheck> tapLabel(const QString &key);
    // False when the row refuses the colour (its sense is locked, or the colour is in use elsewhere).
    [[nodiscard]] bool acceptsDrop(const QString &key, quint32 colour) const;
    std::optional<SynthesisCheck> drop(const QString &key, quint32 colour);

private:
    std::optional<SynthesisCheck> _assign(const QString &key, quint32 colour);
    SynthesisCheck _check();

    QList<DevotionalSenseItem> _senses;
    QList<quint32> _palette;
    QHash<QString, quint32> _assigned;
    QSet<QString> _locked;
    std::optional<quint32> _selected;
    int _attempts = 0;
};

} // namespace lectorio
