#pragma once

// The mark picker's content: the header, the marks on the text, colour,
// style and, for boxes and circles, fill and motion, then "Remove" and the
// save button. It holds the user's choices until saved and knows nothing of
// the reader or the store: everything comes and goes through callbacks.

#include "features/reader_core/application/reader_marks/mark_draft.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class MarkChipRow;
class MarkColorSwatches;
class MarkFillToggle;
class MarkPickerButton;
class MarkPickerHeader;
class MarkStyleGrid;

struct MarkPickerPanelSpec {
    QString reference;
    QString quote;
    // The mark being edited; none for a new one.
    std::optional<Markup> mark;
    // The marks on the text, in the order shown.
    QList<Markup> marks;
    std::function<void(const MarkDraft &)> onSave;
    std::function<void()> onClose;
    // Only while editing a stored mark.
    std::function<void()> onRemove;
    std::function<void(const std::optional<Markup> &)> onSelectMark;
    std::function<void(MarkupAnimation)> onPreviewMotion;
};

class MarkPickerPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr QStringView kNewMarkColor = u"#E0951F";

    explicit MarkPickerPanel(MarkPickerPanelSpec spec, QWidget *parent = nullptr);

    [[nodiscard]] MarkupType type() const { return _type; }
    [[nodiscard]] const QString &colorHex() const { return _colorHex; }
    [[nodiscard]] MarkupAnimation animation() const { return _animation; }
    [[nodiscard]] bool fill() const { return _fill; }
    // Boxes and circles alone take a fill and a motion.
    [[nodiscard]] bool _takesLabel() const;
    [[nodiscard]] MarkupAnimation _effectiveAnimation() const;
    [[nodiscard]] MarkDraft draft() const;

    [[nodiscard]] MarkPickerHeader *header() const { return _header; }
    [[nodiscard]] MarkChipRow *scopeRow() const { return _scopeRow; }
    [[nodiscard]] MarkColorSwatches *swatches() const { return _swatches; }
    [[nodiscard]] MarkStyleGrid *styleGrid() const { return _styles; }
    [[nodiscard]] MarkFillToggle *fillToggle() const { return _fillToggle; }
    [[nodiscard]] MarkChipRow *motionChips() const { return _motions; }
    [[nodiscard]] MarkPickerButton *removeButton() const { return _removeButton; }
    [[nodiscard]] MarkPickerButton *saveButton() const { return _saveButton; }
    // The section titles shown, as drawn (upper case).
    [[nodiscard]] QStringList sectionTitles() const;

    void chooseColor(const QString &hex);
    void chooseStyle(MarkupType type);
    void chooseFill(bool fill);
    void chooseMotion(MarkupAnimation motion);
    void _save();

private:
    void _buildControls();
    [[nodiscard]] QWidget *_label(const QString &title, QWidget *parent);

    MarkPickerPanelSpec _spec;
    MarkupType _type;
    QString _colorHex;
    MarkupAnimation _animation;
    bool _fill;

    QVBoxLayout *_column;
    MarkPickerHeader *_header = nullptr;
    MarkChipRow *_scopeRow = nullptr;
    QWidget *_controls = nullptr;
    MarkColorSwatches *_swatches = nullptr;
    MarkStyleGrid *_styles = nullptr;
    MarkFillToggle *_fillToggle = nullptr;
    MarkChipRow *_motions = nullptr;
    MarkPickerButton *_removeButton = nullptr;
    MarkPickerButton *_saveButton = nullptr;
};

} // namespace lectorio
