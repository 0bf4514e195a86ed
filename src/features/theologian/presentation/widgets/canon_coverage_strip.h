#pragma once

// Every book of the Bible as a small square, Old and New Testament apart,
// filled more strongly the more a commentator wrote on it; the page's book
// outlined. A covered book hands itself back on a tap.

#include "services/bible/bible_canon.h"

#include "shared/widgets/gestures/tap_surface.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class KitText;

class CanonCell final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kSize = 15;

    CanonCell(CanonBook book, int count, int highest, bool current, std::function<void()> onTap,
              QWidget *parent = nullptr);

    [[nodiscard]] const CanonBook &book() const { return _book; }
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] bool isCurrent() const { return _current; }
    // The fill's opacity: √(count ÷ highest) × 0.62 + 0.28 when covered, else 0.35 of the border colour.
    [[nodiscard]] double fillOpacity() const { return _opacity; }
    [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }

    // "Romans · 1 entry", "Romans · 12 entries", "Romans · not covered".
    [[nodiscard]] static QString tooltipOf(const QString &name, int count);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The tooltip shows after its own shorter hover delay.
    bool event(QEvent *event) override;

private:
    CanonBook _book;
    int _count;
    bool _current;
    double _opacity;
    QTimer *_tooltipDelay;
};

class CanonCoverageStrip final : public QWidget {
    Q_OBJECT
public:
    CanonCoverageStrip(QList<CanonBook> books, QHash<QString, int> counts, std::optional<QString> currentBookId,
                       std::function<void(const CanonBook &)> onTap, QWidget *parent = nullptr);

    // "Old Testament · 12 of 39", then the New Testament's when there is one.
    [[nodiscard]] QStringList headers() const;
    // The cells of the first (0) or second (1) half, in canon order.
    [[nodiscard]] QList<CanonCell *> cells(int half) const;

private:
    QWidget *_half(const QString &title, const QList<CanonBook> &books, int highest);

    QHash<QString, int> _counts;
    std::optional<QString> _current;
    std::function<void(const CanonBook &)> _onTap;
    QList<KitText *> _headers;
    QList<QWidget *> _halves;
};

} // namespace lectorio
