#pragma once

#include <QWidget>

#include <array>
#include <functional>

class CBtn;
class CGroupCodeEngine;

/// Up to twelve code buttons of the current group, laid over the map: 4 rows of 3 in landscape, 6 of 2 in
/// portrait.
class CGroupCodePanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kButtons = 12;

    /// `chosen` runs after a button made its item current.
    CGroupCodePanel(QWidget& map, std::function<void()> chosen);

    void Refresh(const CGroupCodeEngine& engine);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    std::array<CBtn*, kButtons> m_buttons{};
    std::function<void()> m_chosen;
};
