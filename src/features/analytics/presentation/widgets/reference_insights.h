#pragma once

// "Reference Type Breakdown": the number of reference links and one bar per
// reference type in use, most used first.

#include <QList>
#include <QString>
#include <QWidget>

namespace lectorio {

class BibleStudyStore;
struct ReferenceLink;

struct BarItem {
    QString label;
    int count = 0;
    // "#" and hexadecimal digits.
    QString color;
};

struct BarSection {
    QString title;
    QList<BarItem> items;
};

// The reference types of the links with their numbers, most first.
[[nodiscard]] BarSection referenceTypeSection(const QList<ReferenceLink> &links);

// A titled list of bars scaled to the largest; "No data yet." without items.
class BarSectionView final : public QWidget {
    Q_OBJECT
public:
    explicit BarSectionView(const BarSection &section, QWidget *parent = nullptr);
};

class ReferenceInsights final : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceInsights(BibleStudyStore &store, QWidget *parent = nullptr);

private:
    void refresh();

    BibleStudyStore &_store;
    QWidget *_shown = nullptr;
};

} // namespace lectorio
