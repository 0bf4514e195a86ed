#pragma once

// One search hit: the chapter and verse in a narrow column, the verse text in
// the reading font with the query's words marked, a tag on phrase hits and
// an optional note line under it. Texts are drawn as given, never as markup.

#include "features/bible_search/application/bible_search_text.h"
#include "features/bible_search/presentation/widgets/bible_search_entries.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class BibleSearchResultRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kInset = 12.0;
    static constexpr double kLabelColumn = 50.0;

    BibleSearchResultRow(SearchRowEntry entry, QString fontFamily, std::function<void()> onTap,
                         QWidget *parent = nullptr);

    void setEntry(SearchRowEntry entry, QString fontFamily, std::function<void()> onTap);
    [[nodiscard]] const SearchRowEntry &entry() const { return _entry; }
    // The marked ranges of the verse text.
    [[nodiscard]] const QList<SearchHighlightRange> &highlights() const { return _ranges; }
    // The row's height at a width (its 12 of inset on each side included).
    [[nodiscard]] static double heightFor(const SearchRowEntry &entry, const QString &fontFamily, double width);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    SearchRowEntry _entry;
    QString _fontFamily;
    std::function<void()> _onTap;
    QList<SearchHighlightRange> _ranges;
    bool _hovered = false;
};

} // namespace lectorio
