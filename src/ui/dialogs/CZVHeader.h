#pragma once

#include "services/CTYBaseApp.h"

#include <QFrame>
#include <QMap>

class CBtn;
class CStaticEx;

enum class HeaderIcon { Battery = 1, Keypad = 2, Calculator = 4, Help = 8 };
Q_DECLARE_FLAGS(HeaderIconFlags, HeaderIcon)
Q_DECLARE_OPERATORS_FOR_FLAGS(HeaderIconFlags)

/// The title bar of a dialog: its title and a row of small action buttons.
class CZVHeader : public QFrame {
    Q_OBJECT

public:
    explicit CZVHeader(QWidget* parent = nullptr);

    /// A title too long for the bar is cut short before the buttons.
    void setTitle(const QString& title);
    void setIcons(HeaderIconFlags icons);
    void SetBatteryState(BatteryLevel level);

signals:
    void iconTapped(HeaderIcon icon);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// A title too long for the bar first takes the smaller bold font, and only then loses its end.
    void fitTitle();

    CStaticEx* m_title;
    QMap<HeaderIcon, CBtn*> m_buttons;
};
