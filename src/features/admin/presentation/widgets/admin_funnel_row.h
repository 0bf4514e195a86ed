#pragma once

// The admin cards' row of one count measured against a base count, with a
// thin bar under its text, and the one format of average viewing times.

#include <QString>
#include <QWidget>

#include <optional>

namespace lectorio {

// "4.2s" below ten seconds, "37s" below a minute, then "2m 05s" (no hour unit).
[[nodiscard]] QString formatDwellMs(qint64 milliseconds);
// count over total within 0..1; 0 for a total of 0 or below.
[[nodiscard]] double adminFunnelRatio(qint64 count, qint64 total);

class AdminFunnelRow final : public QWidget {
    Q_OBJECT
public:
    AdminFunnelRow(QString label, qint64 count, qint64 total, bool indented = false, QWidget *trailing = nullptr,
                   std::optional<QString> detail = std::nullopt, QWidget *parent = nullptr);

    [[nodiscard]] qint64 count() const { return _count; }
    [[nodiscard]] double ratio() const { return adminFunnelRatio(_count, _total); }
    [[nodiscard]] QRectF barRect() const;
    [[nodiscard]] QRectF filledRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 _count;
    qint64 _total;
    bool _indented;
};

} // namespace lectorio
