/*
 * Declares the two rails and the footer that both of them carry. Each rail keeps pointers to its
 * footer and to the object that holds its scroll state, a page controller in one and the featured
 * row in the other, and hands both out through accessors. The footer stores its dot count and
 * active dot as plain numbers, set at construction and again through setDots, while its label has
 * no setter.
 */
#pragma once

// The "Saved" band of the confessions tab: the saved documents rail (the
// featured row with dots that follow its scroll), the paged saved sections
// rail, and the strip footer under each (dots, count, "See all").

#include "features/confessions/application/confession_browse.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

// Only pointers to these two are held here, so a forward declaration is enough. Code that calls
// through controller() or row() must include their own headers.
class ConfessionsFeaturedRow;
class PageViewController;

class ConfessionsSavedStripFooter final : public QWidget {
    Q_OBJECT
public:
    ConfessionsSavedStripFooter(int dots, int active, const QString &label, std::function<void()> onSeeAll,
                                QWidget *parent = nullptr);

    void setDots(int dots, int active);
    [[nodiscard]] int dotCount() const { return _dots; }
    [[nodiscard]] int activeDot() const { return _active; }
    [[nodiscard]] QString label() const { return _label; }
    void seeAll();

private:
    class Dots;
    // Without default initialisers, these two and the pointer below must be set by the
    // constructor.
    int _dots;
    int _active;
    QString _label;
    Dots *_dotsView;
    std::function<void()> _onSeeAll;
};

class ConfessionsSavedSectionsRail final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 208;
    static constexpr int kMaxDots = 8;

    ConfessionsSavedSectionsRail(QList<ConfessionSavedSection> items,
                                 std::function<void(const ConfessionDocument &, const ConfessionSection &)> onOpen,
                                 std::function<void()> onSeeAll, QWidget *parent = nullptr);

    [[nodiscard]] PageViewController *controller() const { return _controller; }
    [[nodiscard]] ConfessionsSavedStripFooter *footer() const { return _footer; }
    [[nodiscard]] int currentPage() const { return _page; }

protected:
    // Sees events of another object only after installEventFilter was called on it. Returning true
    // swallows the event before that object gets it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(double position);

    QList<ConfessionSavedSection> _items;
    QWidget *_viewport = nullptr;
    QList<QWidget *> _cards;
    PageViewController *_controller = nullptr;
    ConfessionsSavedStripFooter *_footer = nullptr;
    int _page = 0;
    // The optional keeps "no value" apart from 0.0, which a plain double could not do.
    std::optional<double> _dragFrom;
};

class ConfessionsSavedDocumentsRail final : public QWidget {
    Q_OBJECT
public:
    ConfessionsSavedDocumentsRail(QList<ConfessionDocument> documents, bool desktop,
                                  std::function<void(const ConfessionDocument &)> onOpen,
                                  std::function<void()> onSeeAll, QWidget *parent = nullptr);

    [[nodiscard]] ConfessionsFeaturedRow *row() const { return _row; }
    [[nodiscard]] ConfessionsSavedStripFooter *footer() const { return _footer; }
    void _syncDots();

private:
    ConfessionsFeaturedRow *_row = nullptr;
    ConfessionsSavedStripFooter *_footer = nullptr;
    int _pages = 0;
    int _active = 0;
};

} // namespace lectorio
