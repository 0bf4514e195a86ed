#pragma once

// What the two layouts of the add-reference screen have in common: a page
// that scrolls, parts found by name, and the type block they redraw in place.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AddReferenceScreen;

class AddReferenceLayout : public QWidget {
    Q_OBJECT
public:
    AddReferenceLayout(AddReferenceScreen &screen, bool animate);

    [[nodiscard]] QWidget *part(const QString &name) const { return _parts.value(name).data(); }
    [[nodiscard]] int scrollOffset() const;
    void setScrollOffset(int offset);
    // The type, its hint and "Suggest" after they changed.
    virtual void refreshTypeBlock() = 0;
    // The narrow layout's details opened or closed.
    virtual void presentDetails() {}

protected:
    template <typename Part> Part *named(const QString &name, Part *part)
    {
        _parts.insert(name, part);
        part->setObjectName(name);
        return part;
    }
    // The block revealed after the delay when the layout animates, else as it is.
    [[nodiscard]] QWidget *revealed(QWidget *block, int delayMs) const;
    // A page scrolling inside the layout; its column is returned.
    QVBoxLayout *scrollingPage(QVBoxLayout *outer, int maxWidth);

    AddReferenceScreen &_screen;
    bool _animate;
    QHash<QString, QPointer<QWidget>> _parts;
    QScrollArea *_scroll = nullptr;
};

// Empties a layout, its widgets hidden and deleted later.
void clearAddReferenceBox(QVBoxLayout *box);

[[nodiscard]] AddReferenceLayout *buildAddReferenceNarrowLayout(AddReferenceScreen &screen, bool animate);
[[nodiscard]] AddReferenceLayout *buildAddReferenceDesktopLayout(AddReferenceScreen &screen, bool animate);

} // namespace lectorio
