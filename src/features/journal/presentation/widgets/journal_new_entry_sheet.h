#pragma once

// The choices of a new journal entry: the option cards, the animated ring
// around the sermon choices, and the sheet that returns the chosen kind.

#include "features/journal/domain/journal_entry_kind.h"

#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class AnimatedGradientBorder;

struct JournalKindOption {
    JournalEntryKind kind;
    QString title;
    QString description;
    bool ringed;
};

// Note, Record Audio, YouTube Link and Upload Audio, the last three ringed.
[[nodiscard]] const QList<JournalKindOption> &journalKindOptions();
[[nodiscard]] const JournalKindOption &journalKindOption(JournalEntryKind kind);
// Offered after the sermon choices: a Bible study had no way in otherwise.
[[nodiscard]] JournalKindOption journalBibleStudyOption();
[[nodiscard]] JournalKindOption journalDrawingOption();

class JournalKindOptionCard final : public TapSurface {
    Q_OBJECT
public:
    // A card in the ring gets its space below from the ring.
    JournalKindOptionCard(JournalKindOption option, std::function<void()> onTap, bool stainedGlass,
                          QWidget *parent = nullptr);

    [[nodiscard]] const JournalKindOption &option() const { return _option; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {200, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool pressed) override;

private:
    JournalKindOption _option;
    bool _stainedGlass;
};

// The rainbow ring (radius 16, width 1.8, glow 5, one turn in 3.6 s) around a card.
[[nodiscard]] AnimatedGradientBorder *journalCtaRing(JournalKindOptionCard *card);

// The chosen kind; none when dismissed.
QCoro::Task<std::optional<JournalEntryKind>> showNewJournalEntrySheet(QPointer<QWidget> context);

} // namespace lectorio
