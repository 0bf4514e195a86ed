#pragma once

// The colour-theme picker: the 35 reader palettes as swatches, five to a
// row and ten to a page, under a pager footer with page dots. A tap stores
// the palette; the sheet stays open and follows the store.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QStackedWidget;

namespace lectorio {

class PageViewController;
class PagerNavFooter;
class ReadingPreferencesStore;
class ThemeSwatch;

class ThemePickerSheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;
    static constexpr int kPerPage = 10;
    static constexpr int kGap = 12;
    static constexpr int kSidePadding = 20;

    ThemePickerSheet(ReadingPreferencesStore &store, std::function<void()> onClose, QWidget *parent = nullptr);

    // Two cell rows and one gap at the available width.
    [[nodiscard]] static int pagerHeightFor(int width);
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] int currentPage() const { return _page; }
    [[nodiscard]] QList<ThemeSwatch *> swatchesOnPage(int page) const;
    [[nodiscard]] QStackedWidget *pager() const { return _pager; }
    [[nodiscard]] PagerNavFooter *footer() const { return _footer; }
    [[nodiscard]] QWidget *dots() const { return _dots; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void followStore();
    void showPage(int page);
    void placeCells();

    ReadingPreferencesStore &_store;
    QStackedWidget *_pager;
    PageViewController *_controller;
    PagerNavFooter *_footer = nullptr;
    QWidget *_dots = nullptr;
    QList<QList<ThemeSwatch *>> _pages;
    int _page = 0;
};

// Opens the picker as a sheet from the bottom over the window of `context`.
QCoro::Task<> showThemePicker(QPointer<QWidget> context, QPointer<ReadingPreferencesStore> store);

} // namespace lectorio
