#pragma once

// Who uses a lexeme: its occurrences split among the groups of biblical
// authors in one stacked bar, then the same groups ranked by density, with a
// verdict on whether the order flips and the share's caption.

#include "features/lexeme_analysis/application/author_share.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace lectorio {

// One group's part of the stacked bar, as laid out at the bar's width.
struct LexemeShareSegment final {
    AuthorGroupStat stat;
    QRectF box;
    bool first = false;
    bool last = false;
    bool labelled = false; // wide enough for its percentage
    [[nodiscard]] QString tooltip() const;
};

class LexemeShareBar final : public QWidget {
    Q_OBJECT
public:
    explicit LexemeShareBar(QList<AuthorGroupStat> groups, QWidget *parent = nullptr);
    [[nodiscard]] QList<LexemeShareSegment> segments() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QList<AuthorGroupStat> _groups;
};

// One group of the density ranking; the bar is density ÷ the top density, 2 % at least.
class LexemeDensityRow final : public QWidget {
    Q_OBJECT
public:
    LexemeDensityRow(AuthorGroupStat stat, double topDensity, QWidget *parent = nullptr);
    [[nodiscard]] const AuthorGroupStat &stat() const { return _stat; }
    [[nodiscard]] double barFraction() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AuthorGroupStat _stat;
    double _top;
};

class LexemeAuthorShareCard final : public QWidget {
    Q_OBJECT
public:
    explicit LexemeAuthorShareCard(const AuthorShare &share, QWidget *parent = nullptr);

    [[nodiscard]] bool isEmptyShare() const { return _bar == nullptr; }
    [[nodiscard]] LexemeShareBar *bar() const { return _bar; }
    [[nodiscard]] QStringList legend() const { return _legend; }
    [[nodiscard]] const QString &verdict() const { return _verdict; }
    [[nodiscard]] const QList<LexemeDensityRow *> &densityRows() const { return _density; }

private:
    LexemeShareBar *_bar = nullptr;
    QStringList _legend;
    QString _verdict;
    QList<LexemeDensityRow *> _density;
};

} // namespace lectorio
