#pragma once

// The controls over the topic cloud. Desktop: the legend at the bottom left
// and "Zoom in", "Zoom out" and, with a topic focused, "All topics" at the
// bottom right. Mobile: along the top, "All topics" first when a topic is
// focused, then the zoom buttons at the right. It covers the whole cloud but
// lets every press off its controls through to the cloud below.

#include <QWidget>

#include <functional>

namespace lectorio {

class OrbitGlassPill;
class TopicCloudLegend;

enum class TopicCloudChromeLayout { mobile, desktop };

class TopicCloudChrome final : public QWidget {
    Q_OBJECT
public:
    static constexpr double zoomInFactor = 0.78;
    static constexpr double zoomOutFactor = 1.28;

    TopicCloudChrome(TopicCloudChromeLayout layout, std::function<void()> onShowAll,
                     std::function<void(double factor)> onZoom, QWidget *parent = nullptr);

    // "All topics" shows only while a topic is focused.
    void setShowingAll(bool showingAll);

    [[nodiscard]] TopicCloudChromeLayout chromeLayout() const { return _layout; }
    [[nodiscard]] OrbitGlassPill *allTopicsButton() const { return _allTopics; }
    [[nodiscard]] OrbitGlassPill *zoomInButton() const { return _zoomIn; }
    [[nodiscard]] OrbitGlassPill *zoomOutButton() const { return _zoomOut; }
    [[nodiscard]] TopicCloudLegend *legend() const { return _legend; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    TopicCloudChromeLayout _layout;
    OrbitGlassPill *_allTopics;
    OrbitGlassPill *_zoomIn;
    OrbitGlassPill *_zoomOut;
    TopicCloudLegend *_legend = nullptr;
};

} // namespace lectorio
