#pragma once

// The frame of a word surface's content: padded for the reader's bottom
// sheet (hugging its content up to a share of the reader's height) or for
// the desktop inspector (filling the pane); the content scrolls inside it.

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace lectorio {

enum class BibleInspectorSurfaceMode { bottomSheet, desktopPanel };

class BibleInspectorSurfaceFrame final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPad = 20;

    BibleInspectorSurfaceFrame(BibleInspectorSurfaceMode mode, double heightFactor, QWidget *content,
                               QWidget *parent = nullptr);

    [[nodiscard]] BibleInspectorSurfaceMode mode() const { return _mode; }
    [[nodiscard]] QWidget *content() const { return _content; }
    // Replaces the content (the old one goes).
    void setContent(QWidget *content);
    // The share of a host's height the sheet needs: the content's, at most the factor.
    [[nodiscard]] double heightFactorFor(int hostWidth, int hostHeight) const;

Q_SIGNALS:
    // The content's height changed; a sheet asks for its share again.
    void contentHeightChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BibleInspectorSurfaceMode _mode;
    double _heightFactor;
    QScrollArea *_scroll;
    QPointer<QWidget> _content;
    bool _queued = false;
};

// Counts the reader action, then runs it.
[[nodiscard]] std::function<void()> countedReaderAction(const QString &action, std::function<void()> run);

} // namespace lectorio
