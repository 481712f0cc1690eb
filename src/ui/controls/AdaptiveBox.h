#pragma once

#include <QWidget>

class QBoxLayout;

/// Panes that stand side by side in landscape and one above the other in portrait.
class AdaptiveBox : public QWidget {
    Q_OBJECT

public:
    explicit AdaptiveBox(QWidget* parent = nullptr);

    /// Panes share the room in proportion to `stretch`; one with 0 gets what it asks for.
    template <class Widget>
    Widget* add(Widget* pane, int stretch = 1)
    {
        addPane(pane, stretch);
        return pane;
    }

protected:
    bool event(QEvent* event) override;

private:
    void addPane(QWidget* pane, int stretch);

    QBoxLayout* m_layout;
};
