#pragma once

// The connection type picker of the connect sheet: the 23 reference types
// and a card that asks the AI which one fits the two passages.

#include "services/study/cross_reference_resolver.h"
#include "models/study/reference_link.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;

namespace lectorio {

class KitText;
class KitIcon;
class LoadingRing;

// The type's label (its name without one) and colour ("#7F8C8D" without
// one; the muted text colour when it cannot be read).
[[nodiscard]] QString connectTypeLabel(ReferenceType type);
[[nodiscard]] QColor connectTypeColor(ReferenceType type);

enum class ConnectAiTone { idle, suggestion, unrelated, error };

struct ConnectTypeRequest {
    ReferenceType current = ReferenceType::related;
    QString sourceLabel;
    QString sourceText;
    QString translationId = QStringLiteral("kjv");
    ResolvedXref item;
    // Reads the target's text when the item has none; none leaves it empty.
    BibleJsonService *text = nullptr;
};

class ConnectTypeRow final : public TapSurface {
    Q_OBJECT
public:
    ConnectTypeRow(ReferenceType type, bool current, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] ReferenceType type() const { return _type; }
    [[nodiscard]] bool isCurrent() const { return _current; }
    [[nodiscard]] bool isAiPick() const { return _aiPick; }
    void setAiPick(bool aiPick);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReferenceType _type;
    bool _current;
    bool _aiPick = false;
};

class ConnectAiSuggestionCard final : public TapSurface {
    Q_OBJECT
public:
    explicit ConnectAiSuggestionCard(std::function<void()> onTap, QWidget *parent = nullptr);

    void present(bool loading, ConnectAiTone tone, std::optional<ReferenceType> suggested, std::optional<QString> message);
    [[nodiscard]] QString headline() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] bool showsUse() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QColor accent() const;

    bool _loading = false;
    ConnectAiTone _tone = ConnectAiTone::idle;
    std::optional<ReferenceType> _suggested;
    LoadingRing *_ring;
    KitIcon *_sparkle;
    KitText *_headline;
    KitText *_use;
    KitText *_message;
};

class ConnectTypeSheet final : public QWidget {
    Q_OBJECT
public:
    using Close = std::function<void(std::optional<ReferenceType>)>;

    ConnectTypeSheet(ConnectTypeRequest request, Close close, QWidget *parent = nullptr);

    [[nodiscard]] ConnectAiSuggestionCard *suggestionCard() const { return _card; }
    [[nodiscard]] const QList<ConnectTypeRow *> &rows() const { return _rows; }
    [[nodiscard]] ConnectTypeRow *rowOf(ReferenceType type) const;
    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] ConnectAiTone tone() const { return _tone; }
    [[nodiscard]] QString subtitle() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onCardTap();
    void present();
    static QCoro::Task<> _suggest(QPointer<ConnectTypeSheet> self);

    ConnectTypeRequest _request;
    Close _close;
    bool _loading = false;
    std::optional<ReferenceType> _suggested;
    std::optional<QString> _message;
    ConnectAiTone _tone = ConnectAiTone::idle;
    KitText *_subtitle;
    QScrollArea *_scroll = nullptr;
    ConnectAiSuggestionCard *_card;
    QList<ConnectTypeRow *> _rows;
};

// A bottom sheet 70 % of the window high; the chosen type, or none when closed.
QCoro::Task<std::optional<ReferenceType>> openConnectTypePicker(QPointer<QWidget> context, ConnectTypeRequest request);

} // namespace lectorio
