/*
 * Lays out a strip of book cells in two testament blocks with a line of text beneath. The
 * constructor works out the largest count and then creates the cells, which hold a reference to
 * the strip and read its books, counts and hovered index whenever they paint. Pointer enter and
 * leave go from a cell to hover(), which updates the one shared index, repaints the cells and
 * rewrites the line. The wording comes from the static readout(), as rich text for the label and
 * plain text for readoutText().
 */
#include "features/topics/presentation/widgets/map/topics_map_canon.h"

#include "features/topics/application/topic_cloud_text.h"
#include "features/topics/application/topic_map_rules.h"
#include "features/topics/presentation/widgets/map/topics_map_panel_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/reference_format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kCanonCellHeight = 30;

QString countWords(int count)
{
    return topicCloudCount(count) + (count == 1 ? QStringLiteral(" verse") : QStringLiteral(" verses"));
}

} // namespace

// One book's cell: its shade and, while the pointer is over it, an outline.
class TopicsMapCanonCell final : public QWidget {
public:
    TopicsMapCanonCell(TopicsMapCanon &strip, int index, QWidget *parent) : QWidget(parent), _strip(strip), _index(index)
    {
        setFixedHeight(kCanonCellHeight);
        // With the width hint ignored and a minimum of 1, the row's equal stretch alone sets the
        // cell widths, so many cells can shrink together in a narrow panel.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setMinimumWidth(1);
        const auto &[id, name] = strip._books[index];
        const int count = strip._versesByBook ? strip._versesByBook->value(id) : 0;
        setSemantics(this, name + QStringLiteral(": ") + (count > 0 ? countWords(count) : QStringLiteral("no verses")),
                     false);
    }

    // Tells three states apart: counts not there yet (text colour at 0.03), no verses (0.06), and
    // a blend towards the topic colour for the rest. A book id without an entry in the hash reads
    // as 0 and so falls in the second state. The blend starts from a pale tone rather than the
    // bare background, and its weight is capped at 1.
    [[nodiscard]] QColor fill() const
    {
        if (!_strip._versesByBook)
            return withAlpha(AppColors::text(), 0.03);
        const int count = _strip._versesByBook->value(_strip._books[_index].first);
        if (count <= 0)
            return withAlpha(AppColors::text(), 0.06);
        const QColor full = topicsMapTopicColour();
        const QColor pale = lerpColor(full, AppColors::background(), 0.84);
        return lerpColor(pale, full, std::min(1.0, topicsMapCanonShade(count, _strip._largest)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(_strip._hovered == _index ? QPen(AppColors::text(), 1.5) : QPen(Qt::NoPen));
        painter.setBrush(fill());
        // The inset of 0.75 is half the 1.5 pen, which keeps the whole hover outline inside the
        // cell.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 2, 2);
    }
    void enterEvent(QEnterEvent *) override { _strip.hover(_index, true); }
    void leaveEvent(QEvent *) override { _strip.hover(_index, false); }

private:
    TopicsMapCanon &_strip;
    int _index;
};

TopicsMapCanon::TopicsMapCanon(Books books, std::optional<QHash<QString, int>> versesByBook, QWidget *parent)
    : QWidget(parent), _books(std::move(books)), _versesByBook(std::move(versesByBook))
{
    // _largest starts at 1, so it stays positive when the counts are empty or all 0; counts of 3
    // and 12 raise it to 12. The cells divide their shades by this shared scale, so it is settled
    // before they exist.
    if (_versesByBook)
        for (const int count : *_versesByBook)
            _largest = std::max(_largest, count);
    const TopicsMapCanonSplit split = topicsMapCanonSplit(int(_books.size()));
    _oldCells = split.oldTestament;
    _newCells = split.newTestament;
    auto *column = flushColumn(this, 10);
    auto *blocks = new QHBoxLayout;
    blocks->setSpacing(6);
    // Builds one block for the books from first up to, but not including, end. The Old Testament
    // call runs first and the New one continues where it stopped, so a cell's position in _cells
    // equals its book's index in _books.
    auto testament = [&](int first, int end, const QString &name) {
        auto *block = new QWidget(this);
        block->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *stack = flushColumn(block, 5);
        auto *row = new QHBoxLayout;
        row->setSpacing(1);
        for (int i = first; i < end; ++i) {
            auto *cell = new TopicsMapCanonCell(*this, i, block);
            row->addWidget(cell, 1);
            _cells.append(cell);
        }
        stack->addLayout(row);
        // An empty range gets no labels, since both abbreviations index into _books and need at
        // least one book.
        if (end > first) {
            const KitTextStyle small{.font = kitFont(10), .colour = &AppColors::textMuted, .wrap = false};
            auto *labels = new QHBoxLayout;
            labels->setSpacing(4);
            labels->addWidget(new KitText(abbreviateBookName(_books[first].second), small, block));
            auto *title = new KitText(name.toUpper(), {.font = kitFont(10, 400, 0.6), .colour = &AppColors::textMuted,
                                                       .wrap = false, .alignment = Qt::AlignCenter},
                                      block);
            title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            labels->addWidget(title, 1);
            labels->addWidget(new KitText(abbreviateBookName(_books[end - 1].second), small, block));
            stack->addLayout(labels);
        }
        return block;
    };
    blocks->addWidget(testament(0, _oldCells, QStringLiteral("Old Testament")), std::max(1, split.oldTestament));
    blocks->addWidget(testament(_oldCells, _oldCells + _newCells, QStringLiteral("New Testament")),
                      split.newTestamentShare());
    column->addLayout(blocks);
    _readout = new QLabel(this);
    _readout->setWordWrap(true);
    _readout->setFont(kitFont(12.5));
    column->addWidget(_readout);
    // The label has no value until it is created just above, so the first refresh has to come
    // last.
    refreshReadout();
}

// The cases are tried in order: missing counts give the waiting text, a valid hovered index gives
// that book even with 0 verses, and anything else, including an index out of range, falls through
// to the ranking. Names are escaped only in rich form, where they sit inside markup.
QString TopicsMapCanon::readout(const Books &books, const std::optional<QHash<QString, int>> &versesByBook,
                                std::optional<int> hovered, bool rich)
{
    const auto name = [rich](const QString &text) {
        return rich ? QStringLiteral("<span style=\"color:%1; font-weight:600\">%2</span>")
                          .arg(AppColors::text().name(QColor::HexRgb), text.toHtmlEscaped())
                    : text;
    };
    if (!versesByBook)
        return QStringLiteral("Counting its verses…");
    if (hovered && *hovered >= 0 && *hovered < books.size()) {
        const auto &[id, bookName] = books[*hovered];
        const int count = versesByBook->value(id);
        return name(bookName) + (count > 0 ? QStringLiteral(" · ") + countWords(count) + QStringLiteral(" linked")
                                           : QStringLiteral(" · no verses linked"));
    }
    QList<std::pair<QString, int>> ranked;
    for (const auto &[id, bookName] : books)
        if (const int count = versesByBook->value(id); count > 0)
            ranked.append({bookName, count});
    if (ranked.isEmpty())
        return QStringLiteral("No verses linked yet.");
    // A stable sort keeps canon order among equal counts: Genesis 5, Psalms 9, Isaiah 5 and Romans
    // 5 give Psalms, Genesis, Isaiah.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QStringList parts;
    for (qsizetype i = 0; i < std::min<qsizetype>(3, ranked.size()); ++i)
        parts.append(name(ranked[i].first) + u' ' + topicCloudCount(ranked[i].second));
    return QStringLiteral("Most in ") + parts.join(QStringLiteral(" · "));
}

QString TopicsMapCanon::readoutText() const { return readout(_books, _versesByBook, _hovered, false); }

void TopicsMapCanon::hover(int index, bool inside)
{
    // A leave clears the index only if it still belongs to that cell. If the pointer moves from
    // cell 3 to cell 4 and the enter arrives first, the late leave of 3 finds 4 stored and changes
    // nothing.
    if (inside)
        _hovered = index;
    else if (_hovered == index)
        _hovered.reset();
    else
        return;
    // The previously hovered index is not kept, so all cells repaint to be sure the old outline
    // goes.
    for (QWidget *cell : _cells)
        cell->update();
    refreshReadout();
}

void TopicsMapCanon::refreshReadout()
{
    _readout->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::textSecondary().name(QColor::HexRgb)));
    _readout->setText(readout(_books, _versesByBook, _hovered, true));
}

} // namespace lectorio
