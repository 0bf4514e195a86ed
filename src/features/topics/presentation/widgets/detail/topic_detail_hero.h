#pragma once

// The top of a topic's page: the colour bar with the description and passage
// count, the edit and share buttons, and the AI scan button.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace lectorio {

class KitText;

// A 36 × 36 round icon button tinted with the topic colour.
class TopicHeroIconButton final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kSize = 36;

    TopicHeroIconButton(QString icon, QString tooltip, QColor color, std::function<void()> onTap, QWidget *parent = nullptr);

    // Icon, fill and border over the current surface colour.
    struct Tint {
        QColor icon;
        QColor fill;
        QColor border;
    };
    [[nodiscard]] static Tint tintFor(const QColor &topic, const QColor &surface);

protected:
    void pressChanged(bool) override { update(); }
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QColor _color;
};

class TopicHeroCard final : public QWidget {
    Q_OBJECT
public:
    // `count` says what the topic holds ("106 verses · 2 studies").
    TopicHeroCard(const std::optional<QString> &description, const QString &count, QColor color,
                  std::function<void()> onEdit, std::function<void()> onShare, QWidget *parent = nullptr);

    [[nodiscard]] QString countText() const;
    [[nodiscard]] TopicHeroIconButton *editButton() const { return _edit; }
    [[nodiscard]] TopicHeroIconButton *shareButton() const { return _share; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
    KitText *_count = nullptr;
    TopicHeroIconButton *_edit = nullptr;
    TopicHeroIconButton *_share = nullptr;
};

// "Scan with AI" over a subtitle, inside the turning rainbow ring.
class TopicScanCtaButton final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Scan with AI");
    static inline const QString kFirstScan = QStringLiteral("Find verses, letters and hymns on this topic");
    static inline const QString kRescan = QStringLiteral("Re-run against the current definition");

    TopicScanCtaButton(std::function<void()> onTap, QColor accent, QString subtitle, QWidget *parent = nullptr);

    [[nodiscard]] const QString &subtitle() const { return _subtitle; }
    [[nodiscard]] QWidget *face() const { return _face; }
    // The sparkle's colour over a surface colour.
    [[nodiscard]] static QColor iconColorFor(const QColor &accent, const QColor &surface);

private:
    QString _subtitle;
    QWidget *_face = nullptr;
};

} // namespace lectorio
