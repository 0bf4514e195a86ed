#pragma once

// The sheet of one heatmap cell's links: "References", the topic and type
// chips with the number of links, and one card per link (from ↔ to and its
// note). Built from the data of the tap; it does not follow later changes.

#include "models/study/bible_passage.h"
#include "models/study/reference_link.h"
#include "models/study/topic.h"

#include <QHash>
#include <QList>
#include <QWidget>


namespace lectorio {

// One link as the sheet shows it.
struct CellLinkCard {
    QString from;
    QString to;
    QString note;
};

// A reference reads as the passage found under its id, else the raw id.
[[nodiscard]] QList<CellLinkCard> cellLinkCards(const QList<ReferenceLink> &links,
                                                const QHash<QString, BiblePassage> &passagesById);

// The link cards, painted as one widget.
class CellLinksList final : public QWidget {
    Q_OBJECT
public:
    explicit CellLinksList(QList<CellLinkCard> cards, QWidget *parent = nullptr);
    [[nodiscard]] const QList<CellLinkCard> &cards() const { return _cards; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] double cardHeight(const CellLinkCard &card, double width) const;

    QList<CellLinkCard> _cards;
};

// The sheet's content below its handle.
class TopicReferenceSheetContent final : public QWidget {
    Q_OBJECT
public:
    TopicReferenceSheetContent(const Topic &topic, ReferenceType type, QList<CellLinkCard> cards,
                               QWidget *parent = nullptr);
    [[nodiscard]] CellLinksList *list() const { return _list; }
    [[nodiscard]] QString countText() const { return _count; }

private:
    CellLinksList *_list;
    QString _count;
};

// Opens the sheet over the context's window: 65 % of its height, its handle dragging it between 40 % and 90 %.
void openTopicReferenceSheet(QWidget *context, const Topic &topic, ReferenceType type, QList<CellLinkCard> cards);

} // namespace lectorio
