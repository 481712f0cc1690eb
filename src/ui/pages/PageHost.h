#pragma once

#include <QList>
#include <QObject>
#include <QWidget>

class Page;

/// Stacks pages over a window and keeps the keyboard with the top one, so that the program needs no window
/// manager. Make it a member of the window. When several exist, pages go to the newest.
class PageHost : public QObject {
    Q_OBJECT

public:
    explicit PageHost(QWidget& window);
    ~PageHost() override;

    /// The host that pages go to, or null.
    [[nodiscard]] static PageHost* current();
    /// Whether the user can reach `widget`: it is shown and no page covers it.
    [[nodiscard]] static bool isReachable(const QWidget& widget);
    /// The control that has, or on activation of the window gets, the keys.
    [[nodiscard]] static QWidget* focusedWidget();

    [[nodiscard]] QWidget& window() const { return m_window; }
    /// The page that has the input; null while the window's own contents have it.
    [[nodiscard]] Page* topPage() const;

    /// Ends every page as cancelled, from the top down.
    void dismissAll();

    /// Moves the open pages out of the way, modal ones included, so that the user can pick on the map.
    /// Pages opened meanwhile show as usual.
    void stepAside();
    /// Brings back what the last stepAside moved.
    void comeBack();

signals:
    /// The top page changed; `page` is null when the window's own contents are uncovered.
    void topPageChanged(Page* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Page;

    void push(Page& page);
    void remove(Page& page);
    void raisePages();
    void focusTop(QWidget* beneath);
    void keepFocusOnTop(QWidget* focused);
    [[nodiscard]] bool routeKey(QObject* receiver, QKeyEvent& key) const;

    QWidget& m_window;
    QList<Page*> m_pages;
    QList<QList<Page*>> m_asideGroups;
};

/// An empty window that shows pages, for the time before the main window exists.
class HostWindow : public QWidget {
public:
    HostWindow();

private:
    PageHost m_host{*this};
};
