#pragma once

// The pieces both layouts of the add-reference screen share: the type order
// and looks, the "Suggest" pill, the type hint, the target's topics, the note
// field, the filled action button, and the screen's dialogs and type pickers.

#include "models/study/reference_link.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QTextDocument;
class QHBoxLayout;

namespace lectorio {

class BibleStudyStore;
class KitIcon;
class KitText;
class LoadingRing;

enum class TypeHintTone { suggestion, unrelated, error };

// The ten core types, then the thirteen more; every picker of the screen uses this order.
[[nodiscard]] const QList<ReferenceType> &coreReferenceTypes();
[[nodiscard]] const QList<ReferenceType> &moreReferenceTypes();
[[nodiscard]] QList<ReferenceType> addReferenceTypeOrder();
// The table's label (the type's name without one) and its opaque colour ("#00D4AA" without one).
[[nodiscard]] QString addReferenceTypeLabel(ReferenceType type);
[[nodiscard]] QColor addReferenceTypeColor(ReferenceType type);

// A small pill: a sparkle (a spinner while busy) and "Suggest"; taps are ignored while busy.
class SuggestTypeButton final : public TapSurface {
    Q_OBJECT
public:
    SuggestTypeButton(bool busy, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _busy;
    LoadingRing *_ring = nullptr;
};

// The outcome of the last type suggestion: an icon and the text, bordered in the tone's colour.
class TypeHintBox final : public QWidget {
    Q_OBJECT
public:
    TypeHintBox(QString text, TypeHintTone tone, QWidget *parent = nullptr);
    [[nodiscard]] QString text() const;
    [[nodiscard]] TypeHintTone tone() const { return _tone; }
    [[nodiscard]] static QColor toneColor(TypeHintTone tone);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TypeHintTone _tone;
    KitText *_text;
};

// The target's topics as chips (or "No topics on this passage") and "Add
// topics", which opens the passage topic picker; redraws from the store.
class TargetTopicsBox final : public DecoratedBox {
    Q_OBJECT
public:
    TargetTopicsBox(QString passageId, QPointer<BibleStudyStore> store, QWidget *parent = nullptr);
    [[nodiscard]] QStringList chipNames() const;
    [[nodiscard]] QWidget *addTopicsButton() const { return _addTopics; }

private:
    void present();

    QString _passageId;
    QPointer<BibleStudyStore> _store;
    QWidget *_chips;
    QWidget *_addTopics;
};

// A multi-line note field of a fixed number of lines over a shared document.
class ReferenceNoteField final : public DecoratedBox {
    Q_OBJECT
public:
    ReferenceNoteField(QTextDocument *document, int lines, QWidget *parent = nullptr);
    [[nodiscard]] QPlainTextEdit *editor() const { return _editor; }

private:
    QPlainTextEdit *_editor;
};

// A full-width filled button, bold; disabled it takes the light surface with muted text.
class ReferenceFilledButton final : public TapSurface {
    Q_OBJECT
public:
    ReferenceFilledButton(QString label, bool enabled, std::function<void()> onTap, int height = 50, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isEnabledLook() const { return _enabledLook; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _enabledLook;
};

// Lays a 10-pixel dot in the type's colour, its label and an expand icon out in the owner.
void typeChoiceLine(ReferenceType type, QWidget *owner, int fontSize);

// An alert "Error" with the message and "Close"; not waited for.
void showReferenceErrorDialog(QPointer<QWidget> context, const QString &message);
// "Reference added": "Not now" or the "Analyze" button; true only for the latter.
QCoro::Task<bool> promptAnalyzeReference(QPointer<QWidget> context, QString targetLabel, QString sourceLabel);
// The narrow picker: a sheet 85 % of the window high listing all types.
QCoro::Task<std::optional<ReferenceType>> openAddReferenceTypeSheet(QPointer<QWidget> context, ReferenceType selected);
// The desktop picker: a dialog at most 600 wide with the "Core" and "More" pills.
QCoro::Task<std::optional<ReferenceType>> openAddReferenceTypeDialog(QPointer<QWidget> context, ReferenceType selected);

} // namespace lectorio
