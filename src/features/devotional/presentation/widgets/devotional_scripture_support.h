#pragma once

// The proofs under a catechism answer: "SCRIPTURE SUPPORT" with the
// translation's name, the first proof cards, and a toggle for the rest.
// Each card shows the citation and the verse text, and opens the full
// proof-text preview on a tap.

#include "features/confessions/application/confession_proof_text_preview.h"
#include "models/confessions/confession_proof_text.h"
#include "shared/navigation/router.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleJsonService;

class KitText;
class TapSurface;

class DevotionalProofCard final : public QWidget {
    Q_OBJECT
public:
    // Without the text service the card shows its citation alone.
    DevotionalProofCard(ConfessionProofText proof, QString translationId, BibleJsonService *text,
                        QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] const ConfessionProofText &proof() const { return _proof; }
    // None while loading.
    [[nodiscard]] const std::optional<ProofTextPreview> &preview() const { return _preview; }
    // The texts shown: the citation, then the note and the verse text when present.
    [[nodiscard]] QStringList texts() const;

private:
    static QCoro::Task<> _load(QPointer<DevotionalProofCard> self);
    void _showPreview();

    ConfessionProofText _proof;
    QString _translationId;
    BibleJsonService *_text;
    QPointer<Router> _router;
    std::optional<ProofTextPreview> _preview;
    QVBoxLayout *_column;
};

class DevotionalScriptureSupport final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedCount = 3;

    DevotionalScriptureSupport(QList<ConfessionProofText> proofs, QString translationId, BibleJsonService *text,
                               QPointer<Router> router, int collapsedCount = kCollapsedCount,
                               QWidget *parent = nullptr);

    // The translation's full name, else its id upper-cased.
    [[nodiscard]] static QString translationLabel(const QString &translationId);

    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] QList<DevotionalProofCard *> cards() const { return _cards; }
    // "Show <n> more" or "Show less"; none without a toggle.
    [[nodiscard]] TapSurface *toggle() const { return _toggle; }
    [[nodiscard]] QString toggleText() const;
    [[nodiscard]] QString headerLabel() const { return translationLabel(_translationId); }
    void setExpanded(bool expanded);

private:
    void _rebuild();

    QList<ConfessionProofText> _proofs;
    QString _translationId;
    BibleJsonService *_text;
    QPointer<Router> _router;
    int _collapsedCount;
    bool _expanded = false;
    QVBoxLayout *_column;
    QList<DevotionalProofCard *> _cards;
    TapSurface *_toggle = nullptr;
};

} // namespace lectorio
