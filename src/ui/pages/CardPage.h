#pragma once

#include "ui/pages/Page.h"

class QFrame;
class QVBoxLayout;

/// A page that dims what lies beneath and shows a small card over it.
class CardPage : public Page {
    Q_OBJECT

public:
    CardPage();

protected:
    [[nodiscard]] QFrame& card() const { return *m_card; }
    [[nodiscard]] QVBoxLayout& cardLayout() const { return *m_layout; }

    /// Where the card goes; centred and as high as its contents unless overridden.
    [[nodiscard]] virtual QRect cardGeometry() const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFrame* m_card;
    QVBoxLayout* m_layout;
};
