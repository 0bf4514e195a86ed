#pragma once

// One card of the connect sheet: a check box, the target's label, votes and
// text (read lazily in "kjv"), and, while ticked, the chip of its type.

#include "services/study/cross_reference_resolver.h"
#include "models/study/reference_link.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace lectorio {

class KitText;

class ConnectTypeChip final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 118;

    explicit ConnectTypeChip(std::function<void()> onTap, QWidget *parent = nullptr);
    void setType(ReferenceType type);
    [[nodiscard]] ReferenceType type() const { return _type; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReferenceType _type = ReferenceType::related;
};

class ConnectXrefCard final : public TapSurface {
    Q_OBJECT
public:
    // The text service reads the row's text when the item has none.
    ConnectXrefCard(ResolvedXref item, BibleJsonService &text, std::function<void()> onToggle,
                    std::function<void()> onType, QWidget *parent = nullptr);

    [[nodiscard]] const ResolvedXref &item() const { return _item; }
    // None while unticked.
    void present(std::optional<ReferenceType> type);
    [[nodiscard]] bool isTicked() const { return _type.has_value(); }
    [[nodiscard]] std::optional<ReferenceType> type() const { return _type; }
    [[nodiscard]] ConnectTypeChip *typeChip() const { return _chip; }
    [[nodiscard]] QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QCoro::Task<> _loadText(QPointer<ConnectXrefCard> self);

    ResolvedXref _item;
    BibleJsonService &_bible;
    std::optional<ReferenceType> _type;
    KitText *_text;
    ConnectTypeChip *_chip;
};

} // namespace lectorio
