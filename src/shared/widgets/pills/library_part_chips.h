#pragma once

// The "Text" and "Narration" chips of a library item: each says whether
// that part can be downloaded, is downloading, is downloaded or is not
// offered, and a tap downloads or opens it.

#include "shared/widgets/gestures/tap_surface.h"

#include <functional>

namespace lectorio {

class AnimationController;

enum class LibraryPartState { available, busy, installed, unavailable };

// "available to download", "downloading", "downloaded", "not available".
[[nodiscard]] QString libraryPartPhrase(LibraryPartState state);

class LibraryPartChip final : public TapSurface {
    Q_OBJECT
public:
    LibraryPartChip(QString icon, QString activeIcon, QString label, LibraryPartState state, double progress,
                    std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] LibraryPartState state() const { return _state; }
    [[nodiscard]] QColor contentColour() const;
    // While busy: the ring's share (none while it spins without a value).
    [[nodiscard]] std::optional<double> ringValue() const;
    [[nodiscard]] bool spinsWithoutValue() const { return _state == LibraryPartState::busy && !ringValue(); }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _leading(QPainter &painter, const QRectF &box) const;

    QString _icon;
    QString _activeIcon;
    QString _label;
    LibraryPartState _state;
    double _progress;
    AnimationController *_spin;
};

struct LibraryPartChipsOptions {
    LibraryPartState textState = LibraryPartState::available;
    LibraryPartState narrationState = LibraryPartState::available;
    double textProgress = 0;
    double narrationProgress = 0;
    std::function<void()> onText;
    std::function<void()> onNarration;
    QString textLabel = QStringLiteral("Text");
    QString narrationLabel = QStringLiteral("Narration");
};

class LibraryPartChips final : public QWidget {
    Q_OBJECT
public:
    explicit LibraryPartChips(LibraryPartChipsOptions options, QWidget *parent = nullptr);

    [[nodiscard]] LibraryPartChip *textChip() const { return _text; }
    [[nodiscard]] LibraryPartChip *narrationChip() const { return _narration; }

private:
    LibraryPartChip *_text;
    LibraryPartChip *_narration;
};

} // namespace lectorio
