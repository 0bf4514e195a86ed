#pragma once

// The small pieces of the commentator comparison: section labels, the
// commentator's ringed avatar and the overlapping stack of them, one
// voice's reading row, the intro's buttons and the inline back pill.

#include "services/commentators/commentary_voice.h"
#include "features/consensus/application/commentary_consensus_model.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

using ConsensusSenseOf = std::function<std::optional<QString>(int voiceNumber)>;
using ConsensusReadingOf = std::function<std::optional<QString>(int voiceNumber)>;

class ConsensusSectionLabel final : public QWidget {
    Q_OBJECT
public:
    ConsensusSectionLabel(const QString &label, const QString &icon, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }

private:
    QString _label;
};

// Capitalised words' first letters, at most two.
[[nodiscard]] QString consensusInitials(const QString &name);

class ConsensusAvatar final : public QWidget {
    Q_OBJECT
public:
    ConsensusAvatar(const CommentaryVoice &voice, std::optional<QString> sense, int size, QWidget *parent = nullptr);
    [[nodiscard]] bool showsInitials() const { return _image.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showImage(const QImage &image);

    QString _initials;
    std::optional<QString> _sense;
    QImage _image;
};

class ConsensusVoiceStack final : public QWidget {
    Q_OBJECT
public:
    ConsensusVoiceStack(const QList<int> &voiceNumbers, const QList<CommentaryVoice> &voices, const ConsensusSenseOf &senseOf,
                        QWidget *parent = nullptr);
    [[nodiscard]] int shownAvatars() const { return _shown; }
    [[nodiscard]] QString moreText() const { return _more; }

private:
    int _shown = 0;
    QString _more;
};

// The author and period, and the source link when the voice has one.
// Inside a card, the link claims its presses so that a tap on it leaves the card as it is.
[[nodiscard]] QWidget *consensusNameLine(const CommentaryVoice &voice, double pixelSize,
                                         const std::function<void()> &claim = {});

class ConsensusReadingRow final : public QWidget {
    Q_OBJECT
public:
    ConsensusReadingRow(const CommentaryVoice &voice, const ConsensusVoiceReading &reading, QWidget *parent = nullptr);
};

// The host of a data-given address; only http and https open.
class ConsensusSourceLink final : public TapSurface {
    Q_OBJECT
public:
    explicit ConsensusSourceLink(QUrl url, QWidget *parent = nullptr);
    [[nodiscard]] const QUrl &url() const { return _url; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QUrl _url;
};

// A rounded button: filled in the primary colour, or outlined in it.
class ConsensusButton final : public TapSurface {
    Q_OBJECT
public:
    ConsensusButton(QString icon, QString label, bool filled, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isEnabledForTaps() const { return isTappable(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QString _label;
    bool _filled;
};

// "Commentaries" with a back arrow: leaves the inline comparison.
class ConsensusBackPill final : public TapSurface {
    Q_OBJECT
public:
    explicit ConsensusBackPill(std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {120, 28}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
