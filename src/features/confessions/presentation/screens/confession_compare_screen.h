/*
 * Holds the state of the comparison as two ConfessionCompareSide values owned by the screen. A
 * column reads one of them while it is built and reports a section choice through its callback,
 * which the screen turns into chooseSection and a fresh pair of columns. The two free functions
 * work on sides alone, without any widget.
 */
#pragma once

// "/confessions/compare": two confession documents side by side, one
// section of each; each side picks its document and section, and the sides swap.

#include "models/confessions/confession_document.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QComboBox;
class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class Router;

struct ConfessionCompareSide {
    // Unset until the load has filled both sides.
    std::optional<ConfessionDocument> document;
    std::optional<QString> sectionId; // unset: the document's first section
};

// The chosen section, else the first; null without sections.
[[nodiscard]] const ConfessionSection *confessionCompareShownSection(const ConfessionCompareSide &side);
// "label  /  label", empty when both labels are.
[[nodiscard]] QString confessionCompareHeader(const ConfessionCompareSide &first, const ConfessionCompareSide &second);

// A snapshot of one side: a changed choice is shown by building a new column, not by updating this
// one.
class ConfessionCompareColumn final : public QWidget {
    Q_OBJECT
public:
    ConfessionCompareColumn(const ConfessionCompareSide &side, std::function<void(const QString &)> onSection,
                            QWidget *parent = nullptr);
    // Null when the document has no sections.
    [[nodiscard]] QComboBox *sectionPicker() const { return _picker; }
    [[nodiscard]] QString shownText() const { return _text; }

private:
    QComboBox *_picker = nullptr;
    QString _text;
};

class ConfessionCompareScreen final : public QWidget {
    Q_OBJECT
public:
    // The width in pixels from which the columns stand next to each other; 640 itself counts.
    static constexpr int kSideBySideWidth = 640;
    using Loader = std::function<QCoro::Task<QList<ConfessionDocument>>()>;

    ConfessionCompareScreen(std::optional<QString> a, std::optional<QString> b, Router &router, Loader loader = {},
                            QWidget *parent = nullptr);

    [[nodiscard]] const ConfessionCompareSide &first() const { return _first; }
    [[nodiscard]] const ConfessionCompareSide &second() const { return _second; }
    [[nodiscard]] bool isReady() const { return _first.document && _second.document; }
    // Empty unless the load failed.
    [[nodiscard]] QString message() const { return _message; }
    [[nodiscard]] bool sideBySide() const { return _sideBySide; }
    // The pointers last until the next rebuild, so fetch them again after any choice, swap or
    // layout switch.
    [[nodiscard]] QList<ConfessionCompareColumn *> columns() const { return _columns; }
    [[nodiscard]] QString header() const { return confessionCompareHeader(_first, _second); }

    void _swap();
    void chooseDocument(int side, const QString &documentId);
    void chooseSection(int side, const QString &sectionId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> _load(QPointer<ConfessionCompareScreen> self, Loader loader);
    void _hydrate(QList<ConfessionDocument> documents);
    void _rebuild();
    [[nodiscard]] QWidget *_buildBody();

    std::optional<QString> _a;
    std::optional<QString> _b;
    // Becomes null if the router is destroyed first, which the back button checks.
    QPointer<Router> _router;
    QList<ConfessionDocument> _documents;
    ConfessionCompareSide _first;
    ConfessionCompareSide _second;
    QString _message;
    bool _failed = false;
    bool _sideBySide = false;
    // Has no initial value here; the constructor sets it before the first _rebuild.
    QVBoxLayout *_host;
    QWidget *_body = nullptr;
    QPointer<QScrollArea> _scrollArea;
    QList<ConfessionCompareColumn *> _columns;
};

} // namespace lectorio
