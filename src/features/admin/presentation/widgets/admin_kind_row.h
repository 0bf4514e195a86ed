#pragma once

// One kind of request: its name and count, a bar against the busiest kind,
// and who asked, how many tokens and what it cost.

#include <QString>
#include <QWidget>

namespace lectorio {

struct KindUsage;
class AdminValueBar;

// "12+ accounts · 1.5k tokens · $0.0400".
[[nodiscard]] QString adminKindDetail(const KindUsage &kind);

class AdminKindRow final : public QWidget {
    Q_OBJECT
public:
    AdminKindRow(const KindUsage &kind, qint64 fullScale, QWidget *parent = nullptr);
    [[nodiscard]] double fraction() const;

private:
    AdminValueBar *_bar;
};

} // namespace lectorio
